// The named-view and view-extent steps.
#include "extension/NamedViews.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "extension/GuardedStep.h"
#include "extension/HostGuards.h"
#include "extension/SystemVariables.h"
#include "platform/host/db/Database.h"
#include "platform/host/driver/ExtensionObject.h"
#include "platform/host/plot/PlotInfo.h"
#include "platform/windows/ClassLibrary.h"

namespace {

constexpr const QxWChar* kInitialViewName = u"INITIAL";
// Twists of up to this many turns are reduced by subtracting full turns one at a time, which
// gives the same doubles as always; only a damaged drawing holds more, and those are reduced in
// one step instead of billions.
constexpr double kTurnsReducedBySubtraction = 64.0;

// An axis-aligned rectangle in drawing coordinates.
struct Window {
  double left = 0.0;
  double right = 0.0;
  double bottom = 0.0;
  double top = 0.0;
};

Window windowOf(double x1, double y1, double x2, double y2) {
  return Window{std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
}

// The overlap of two windows; false when it has no area (touching edges included).
bool intersect(const Window& a, const Window& b, Window& overlap) {
  overlap.left = std::max(a.left, b.left);
  overlap.right = std::min(a.right, b.right);
  overlap.top = std::min(a.top, b.top);
  overlap.bottom = std::max(a.bottom, b.bottom);
  return overlap.left < overlap.right && overlap.bottom < overlap.top;
}

// The view the sheet is plotted in: the normalised VIEWDIR and the sheet's twist.
struct SheetView {
  QxGeVector3d direction;
  double twist = 0.0;
};

SheetView currentSheetView(double rotationAngle) {
  SheetView view;
  view.direction = sysVarVector(u"VIEWDIR").normalized();
  view.twist = sheetTwist(sysVarReal(u"VIEWTWIST"), rotationAngle);
  return view;
}

bool matchesSheetView(const QxGeVector3d& direction, double twist, const SheetView& sheet) {
  return direction.equals(sheet.direction) && std::fabs(twist - sheet.twist) < kTwistTolerance;
}

// Turns a window's corners (left, top) and (right, bottom) into the sheet's DWF coordinates
// and sends them as a named view. False, sending nothing, when the host cannot convert them.
bool emitWindow(QxApPlotSheetReactorInfo& info, EPlotExtensionObject& extension, const QxWChar* name,
                const Window& window, double rotationAngle, bool& initialSent) {
  QxGePoint3d first(window.left, window.top, 0.0);
  QxGePoint3d second(window.right, window.bottom, 0.0);
  first.rotateAboutZ(-rotationAngle);
  second.rotateAboutZ(-rotationAngle);
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;
  if (info.toDwfPoint(first, x1, y1) != Drfx::eOk || info.toDwfPoint(second, x2, y2) != Drfx::eOk) return false;
  if (emitNamedView(extension, name, x1, y1, x2, y2)) initialSent = true;
  return true;
}

// The drawing text of the named-view list: the host's own text when the sheet information is
// the host's implementation, else the drawing's file name.
std::u16string drawingTextOf(QxApPlotSheetReactorInfo& info, QxDbDatabase* database) {
  if (auto* own = dynamic_cast<QxApPlotReactorInfoImp*>(&info)) {
    const QxWChar* text = own->drawingText();
    return text != nullptr ? std::u16string(text) : std::u16string();
  }
  const QxWChar* fileName = nullptr;
  if (database != nullptr && database->getFilename(fileName) == Drfx::eOk && fileName != nullptr) return fileName;
  return std::u16string();
}

// One view table record: listed, and sent when it falls on the sheet.
void visitRecord(QxApPlotSheetReactorInfo& info, EPlotExtensionObject& extension, const SheetLayout& layout,
                 const QxDbViewTableRecord& record, const std::u16string& drawingText, const SheetView& sheet,
                 const Window& sheetWindow, QxApNamedViewList& list, bool& initialSent) {
  QxGePoint2d centre = record.center();
  Window rectangle = windowOf(centre.x - record.width() / 2, centre.y + record.height() / 2,
                              centre.x + record.width() / 2, centre.y - record.height() / 2);
  QxGeVector3d direction = record.direction().normalized();
  double twist = record.twist();
  const QxWChar* name = nullptr;
  if (record.getName(name) != Drfx::eOk || name == nullptr) name = u"";

  if (info.namedViewContext() != nullptr)
    list.append(QxApNamedViewEntry(drawingText.c_str(), name, !record.isPaperSpace()));

  if (!matchesSheetView(direction, twist, sheet) || record.isPaperSpace() == layout.isModelLayout) return;
  Window overlap;
  if (!intersect(rectangle, sheetWindow, overlap)) return;
  emitWindow(info, extension, name, overlap, layout.rotationAngle, initialSent);
}

void runNamedViews(QxApPlotSheetReactorInfo& info, EPlotExtensionObject& extension, const SheetLayout& layout) {
  QxDbDatabase* database = info.database();
  OpenedObject<QxDbViewTable> table;
  if (database != nullptr) {
    QxDbViewTable* opened = nullptr;
    if (database->openViewTable(opened, QxDb::kForRead) == Drfx::eOk) table.adopt(opened);
  }
  std::unique_ptr<QxDbViewTableIterator> iterator;
  if (table) {
    QxDbViewTableIterator* made = nullptr;
    if (table->newIterator(made, true, true) == Drfx::eOk) iterator.reset(made);
  }

  const std::u16string drawingText = drawingTextOf(info, database);
  const SheetView sheet = currentSheetView(layout.rotationAngle);
  const Window sheetWindow =
      windowOf(info.sheetWindowX1(), info.sheetWindowY1(), info.sheetWindowX2(), info.sheetWindowY2());

  QxApNamedViewList list;
  bool initialSent = false;
  for (; iterator && !iterator->done(); iterator->step()) {
    OpenedObject<QxDbViewTableRecord> record;
    QxDbViewTableRecord* opened = nullptr;
    if (iterator->openRecord(opened, QxDb::kForRead) != Drfx::eOk || opened == nullptr) continue;
    record.adopt(opened);
    visitRecord(info, extension, layout, *record.get(), drawingText, sheet, sheetWindow, list, initialSent);
  }
  extension.setNamedViews(&list);
  if (initialSent) return;

  // The current view read again, as the host may have moved it while the views were sent.
  const SheetView current = currentSheetView(layout.rotationAngle);
  const Window currentWindow =
      windowOf(info.viewWindowX1(), info.viewWindowY1(), info.viewWindowX2(), info.viewWindowY2());
  Window initial = sheetWindow;
  Window overlap;
  if (matchesSheetView(current.direction, current.twist, sheet) && intersect(currentWindow, sheetWindow, overlap))
    initial = overlap;
  emitWindow(info, extension, kInitialViewName, initial, layout.rotationAngle, initialSent);
}

void runViewExtents(QxApPlotSheetReactorInfo& info, EPlotExtensionObject& extension, const SheetLayout& layout) {
  int32_t flag = info.extentsKind() == 1 ? 0 : 1;
  double a = info.extentsMinX();
  double b = info.extentsMinY();
  double c = info.extentsMaxX();
  double d = info.extentsMaxY();
  double e = info.paperExtentX();
  double f = info.paperExtentY();
  // a, d, c, b shift by one place per quarter turn; e and f swap for the odd turns.
  switch (layout.rotationCode) {
    case 1:
      extension.setViewExtents(f, e, d, c, b, a, flag);
      break;
    case 2:
      extension.setViewExtents(e, f, c, b, a, d, flag);
      break;
    case 3:
      extension.setViewExtents(f, e, b, a, d, c, flag);
      break;
    default:
      extension.setViewExtents(e, f, a, d, c, b, flag);
      break;
  }
}

}  // namespace

double sheetTwist(double viewTwist, double rotationAngle) {
  double twist = viewTwist + rotationAngle;
  if (!std::isfinite(twist)) return twist;
  if (twist >= kTurnsReducedBySubtraction * kFullTurnAngle) twist = std::fmod(twist, kFullTurnAngle);
  while (twist >= kFullTurnAngle) twist -= kFullTurnAngle;
  return twist;
}

bool emitNamedView(EPlotExtensionObject& extension, const QxWChar* name, int32_t x1, int32_t y1, int32_t x2,
                   int32_t y2) {
  extension.addNamedView(name, x1, y1, x2, y2);
  if (name == nullptr || CString(name).CompareNoCase(kInitialViewName) != 0) return false;
  extension.setInitialView(x1, y1, x2, y2);
  return true;
}

// Each step ends where it fails, and the layout reactor goes on with the sheet.
void sendNamedViews(QxApPlotSheetReactorInfo* info, const SheetLayout& layout) noexcept {
  if (info == nullptr) return;
  runGuarded([&] {
    EPlotExtensionObject* extension = info->extensionObject();
    if (extension != nullptr) runNamedViews(*info, *extension, layout);
  });
}

void sendViewExtents(QxApPlotSheetReactorInfo* info, const SheetLayout& layout) noexcept {
  if (info == nullptr) return;
  runGuarded([&] {
    EPlotExtensionObject* extension = info->extensionObject();
    if (extension != nullptr) runViewExtents(*info, *extension, layout);
  });
}
