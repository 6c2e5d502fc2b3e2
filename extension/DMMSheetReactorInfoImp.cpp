// The DMM sheet information's forwarding to the host and its page records.
#include "extension/DMMSheetReactorInfoImp.h"

#include "platform/host/plot/PlotInfo.h"

using DWFCore::DWFWChar;

QxDMMSheetReactorInfoImp::QxDMMSheetReactorInfoImp() = default;

// The layout id is the one raw allocation owned here. The two page arrays free their records
// themselves, while the host, the logger and the navigation tree node are borrowed pointers and
// are not deleted.
QxDMMSheetReactorInfoImp::~QxDMMSheetReactorInfoImp() { DMMFreeText(_uniqueLayoutId); }

// Calls the given host operation through a member pointer, so the null test for the host sits in
// one place. The publishing flag plays no part: a host that is set is asked even while a client
// publishes. The template body is in this source file, so only code in this file can instantiate
// it.
template <class T>
T QxDMMSheetReactorInfoImp::ask(T (QxApPlotSheetReactorInfo::*operation)() const, T withoutHost) const {
  return _host != nullptr ? (_host->*operation)() : withoutHost;
}

// Like ask, but the publishing flag also selects the neutral answer. The host is then not called
// at all, even when one is set.
template <class T>
T QxDMMSheetReactorInfoImp::askUnlessPublishing(T (QxApPlotSheetReactorInfo::*operation)() const,
                                                T neutral) const {
  return _host != nullptr && !_publishing ? (_host->*operation)() : neutral;
}

const DWFWChar* QxDMMSheetReactorInfoImp::askText(const QxWChar* (QxApPlotSheetReactorInfo::*operation)() const) const {
  // The type is spelled out because a bare nullptr would make the deduction of T fail. The host's
  // pointer is passed on without a copy, so it stays valid only as long as the host keeps that
  // text.
  const DWFWChar* text = askUnlessPublishing<const QxWChar*>(operation, nullptr);
  return text != nullptr ? text : u"";
}

int32_t QxDMMSheetReactorInfoImp::askKind(int32_t (QxApPlotSheetReactorInfo::*operation)() const,
                                          int32_t largest) const {
  int32_t kind = ask(operation, 0);
  // With largest = 3, the answers 1, 2 and 3 pass, while 4, 0 and -1 all become 0. The 0 that ask
  // gives without a host takes the same way out, so a caller cannot tell "no host" from "unknown
  // kind".
  return kind >= 1 && kind <= largest ? kind : 0;
}

QxPlPlotLogger* QxDMMSheetReactorInfoImp::plotLogger() const { return _plotLogger; }
QxDbDatabase* QxDMMSheetReactorInfoImp::database() const {
  return ask<QxDbDatabase*>(&QxApPlotSheetReactorInfo::database, nullptr);
}
bool QxDMMSheetReactorInfoImp::outputKindIsNotOne() const {
  // A false answer does not prove that the kind is 1: it also stands for no host and for
  // publishing. The null test must come first, since the last operand dereferences the host.
  return _host != nullptr && !_publishing && _host->outputKind() != 1;
}

// Calls add up over a sheet: records from several reactors follow one another, duplicates
// included, until clearPageRecords. An empty array adds nothing.
void QxDMMSheetReactorInfoImp::addPageProperties(DMMPropertyRecordArray records) {
  for (int32_t i = 0; i < records.length(); ++i) _pageProperties.append(records[i]);
}
void QxDMMSheetReactorInfoImp::addPageResources(DMMResourceRecordArray records) {
  for (int32_t i = 0; i < records.length(); ++i) _pageResources.append(records[i]);
}

// Hands out the object's own buffer, which the next setUniqueLayoutId frees; a caller that needs
// the text longer must copy it.
const DWFWChar* QxDMMSheetReactorInfoImp::uniqueLayoutId() const { return _uniqueLayoutId; }
QxDbObjectId QxDMMSheetReactorInfoImp::layoutId() const {
  return ask(&QxApPlotSheetReactorInfo::layoutId, QxDbObjectId::kNull);
}
bool QxDMMSheetReactorInfoImp::isPlottingToFile() const {
  return ask(&QxApPlotSheetReactorInfo::isPlottingToFile, false);
}

// The host's enumerations: plot areas 1 to 5, centerings 1 to 3, orientations 1 and 2.
int32_t QxDMMSheetReactorInfoImp::plotAreaKind() const { return askKind(&QxApPlotSheetReactorInfo::plotAreaKind, 5); }
int32_t QxDMMSheetReactorInfoImp::centeringKind() const { return askKind(&QxApPlotSheetReactorInfo::centeringKind, 3); }
int32_t QxDMMSheetReactorInfoImp::orientationKind() const {
  return askKind(&QxApPlotSheetReactorInfo::orientationKind, 2);
}

// A scale of 1 : 1 is the neutral scale.
double QxDMMSheetReactorInfoImp::scaleNumerator() const {
  // Both halves of the scale fall back to 1.0 rather than 0.0, so a client that divides them gets
  // 1.0 / 1.0 = 1 and not a division by zero.
  return askUnlessPublishing(&QxApPlotSheetReactorInfo::scaleNumerator, 1.0);
}
double QxDMMSheetReactorInfoImp::scaleDenominator() const {
  return askUnlessPublishing(&QxApPlotSheetReactorInfo::scaleDenominator, 1.0);
}

// One name serves both the method and the host operation, so the two must be spelled alike and the
// host operation must return exactly Type. Type is given explicitly because a neutral value such
// as 0 is an int and would clash with intptr_t in deduction.
#define DMM_SHEET_UNLESS_PUBLISHING(Type, name, neutral)                      \
  Type QxDMMSheetReactorInfoImp::name() const {                               \
    return askUnlessPublishing<Type>(&QxApPlotSheetReactorInfo::name, neutral); \
  }
#define DMM_SHEET_FORWARD(Type, name, withoutHost) \
  Type QxDMMSheetReactorInfoImp::name() const { return ask<Type>(&QxApPlotSheetReactorInfo::name, withoutHost); }

// The macro chosen for an entry decides what clients see during publishing: with a host set,
// paperWidth then gives 0.0 while viewWindowX1 still gives the host's value. Swapping the macro
// changes the behaviour promised in the interface.
DMM_SHEET_UNLESS_PUBLISHING(double, paperWidth, 0.0)
DMM_SHEET_UNLESS_PUBLISHING(double, paperHeight, 0.0)
DMM_SHEET_UNLESS_PUBLISHING(double, printableLeft, 0.0)
DMM_SHEET_UNLESS_PUBLISHING(double, printableBottom, 0.0)
DMM_SHEET_UNLESS_PUBLISHING(double, printableRight, 0.0)
DMM_SHEET_UNLESS_PUBLISHING(double, printableTop, 0.0)
DMM_SHEET_UNLESS_PUBLISHING(int32_t, copyCount, 0)
DMM_SHEET_UNLESS_PUBLISHING(bool, isScaledToFit, false)
DMM_SHEET_UNLESS_PUBLISHING(bool, isCentered, false)
DMM_SHEET_UNLESS_PUBLISHING(bool, plotsLineweights, false)
DMM_SHEET_UNLESS_PUBLISHING(bool, removesHiddenLines, false)
DMM_SHEET_FORWARD(double, viewWindowX1, 0.0)
DMM_SHEET_FORWARD(double, viewWindowY1, 0.0)
DMM_SHEET_FORWARD(double, viewWindowX2, 0.0)
DMM_SHEET_FORWARD(double, viewWindowY2, 0.0)
DMM_SHEET_FORWARD(double, extentsMinX, 0.0)
DMM_SHEET_FORWARD(double, extentsMinY, 0.0)
DMM_SHEET_FORWARD(double, extentsMaxX, 0.0)
DMM_SHEET_FORWARD(double, extentsMaxY, 0.0)
DMM_SHEET_UNLESS_PUBLISHING(double, plotOriginX, 0.0)
DMM_SHEET_UNLESS_PUBLISHING(double, plotOriginY, 0.0)
DMM_SHEET_UNLESS_PUBLISHING(double, paperExtentX, 0.0)
DMM_SHEET_UNLESS_PUBLISHING(double, paperExtentY, 0.0)
DMM_SHEET_UNLESS_PUBLISHING(double, unitsPerInch, 0.0)
DMM_SHEET_FORWARD(intptr_t, plotSettingsHandle, 0)
DMM_SHEET_FORWARD(intptr_t, styleSheetHandle, 0)
DMM_SHEET_FORWARD(double, sheetWindowX1, 0.0)
DMM_SHEET_FORWARD(double, sheetWindowY1, 0.0)
DMM_SHEET_FORWARD(double, sheetWindowX2, 0.0)
DMM_SHEET_FORWARD(double, sheetWindowY2, 0.0)
DMM_SHEET_FORWARD(double, dwfOriginX, 0.0)
DMM_SHEET_FORWARD(double, dwfOriginY, 0.0)
DMM_SHEET_FORWARD(double, dwfScaleX, 0.0)
DMM_SHEET_FORWARD(double, dwfScaleY, 0.0)
DMM_SHEET_FORWARD(double, dwfExtentX, 0.0)
DMM_SHEET_FORWARD(double, dwfExtentY, 0.0)
DMM_SHEET_FORWARD(intptr_t, plotterHandle, 0)
DMM_SHEET_FORWARD(intptr_t, mediaHandle, 0)

#undef DMM_SHEET_UNLESS_PUBLISHING
#undef DMM_SHEET_FORWARD

const DWFWChar* QxDMMSheetReactorInfoImp::deviceName() const { return askText(&QxApPlotSheetReactorInfo::deviceName); }
const DWFWChar* QxDMMSheetReactorInfoImp::mediaName() const { return askText(&QxApPlotSheetReactorInfo::mediaName); }

bool QxDMMSheetReactorInfoImp::isPublishingTo3DDwf() const { return _publishing; }

bool QxDMMSheetReactorInfoImp::setNavigationTreeNode(Qx3dDwfNavTreeNode* node) {
  // The first node that is not null stays for the life of this object. Passing null while none is
  // set returns true but leaves the place free for a later node.
  if (_navigationTreeNode != nullptr) return false;
  _navigationTreeNode = node;
  return true;
}

Qx3dDwfNavTreeNode* QxDMMSheetReactorInfoImp::navigationTreeNode() const {
  if (_navigationTreeNode != nullptr) return _navigationTreeNode;
  // The publisher is looked up on every call and not remembered here, so setting or clearing it
  // takes effect with the next question. A node set by a client wins over it.
  Qx3dDwfPublisher* publisher = current3dDwfPublisher();
  return publisher != nullptr ? publisher->navigationTreeNode() : nullptr;
}

void QxDMMSheetReactorInfoImp::setHostSheetInfo(QxApPlotSheetReactorInfo* host) {
  // A null does not detach the current host; only forgetHostSheetInfo does that.
  if (host != nullptr) _host = host;
}

void QxDMMSheetReactorInfoImp::setUniqueLayoutId(const DWFWChar* id) {
  // The copy is made before the old text is freed. If memory runs out the old id stays intact, and
  // the id passed in may even be the pointer that uniqueLayoutId returned.
  DWFWChar* copy = DMMCopyText(id);
  DMMFreeText(_uniqueLayoutId);
  _uniqueLayoutId = copy;
}

// Only the collected records go; the host, the layout id, the logger, the node and the publishing
// flag keep their values.
void QxDMMSheetReactorInfoImp::clearPageRecords() {
  _pageProperties.removeAll();
  _pageResources.removeAll();
}
