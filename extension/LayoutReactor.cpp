// The layout reactor's steps at a layout's information and at the begin and end of each sheet.
// Every step is guarded: a failing step (a DMM reactor's or the toolkit's exception) ends that
// step only, so an exception never unwinds into the host's plot thread and the sheet's end still
// runs its notifications.
#include "extension/LayoutReactor.h"

#include "extension/DMMReactorManagerImp.h"
#include "extension/EndSheetData.h"
#include "extension/EntityReactor.h"
#include "extension/GuardedStep.h"
#include "extension/HeaderRecord.h"
#include "extension/HostGuards.h"
#include "extension/NamedViews.h"
#include "extension/SheetOutput.h"
#include "platform/host/Variables.h"
#include "platform/host/db/Database.h"
#include "platform/host/db/Tables.h"
#include "platform/host/driver/ExtensionObject.h"
#include "platform/host/graphics/Options.h"
#include "platform/host/plot/PlotInfo.h"

namespace {

// The host reserved-name id of the model layout's name.
constexpr int32_t kModelLayoutReservedName = 10;

// Only the driver's own extension object understands the header record and the view lists.
constexpr const QxWChar* kHeaderExtensionName = u"DErur Extension Object";

// A lookup that fails counts as an option not set.
bool optionByteSet(VX_Plot_Device* device, const QxWChar* name) {
  bool set = false;
  runGuarded([&] {
    VX_Option* option = device->option_table()->find(name);
    set = option != nullptr && option->has_value() && option->value()->as_byte() != 0;
  });
  return set;
}

void setStringOption(VX_Option* option, const QxWChar* text) {
  VX_Option_Value* value = VX_Option_Value::create_string(text != nullptr ? text : u"");
  option->set(value);
  value->release();
}

}  // namespace

LayoutReactor::LayoutReactor(EntityReactor& entityReactor) : _entityReactor(&entityReactor) {}

LayoutReactor::~LayoutReactor() = default;

// Nothing the module relies on happens when a layout starts; the override keeps the host's
// order of callbacks visible in this class.
void LayoutReactor::layoutStarting(QxApPlotLayoutInfo*) {}

void LayoutReactor::layoutInfoReady(QxApPlotLayoutInfo* info) {
  if (info == nullptr) return;
  runGuarded([&] {
    OpenedObject<QxDbLayout> layout(info->layoutId());
    if (!layout) return;
    const QxWChar* name = nullptr;
    if (layout->getLayoutName(name) == Drfx::eOk && name != nullptr) _layout.layoutName = name;
    _layout.isModelLayout = layout->modelType();
    if (_layout.isModelLayout) {
      const QxWChar* reserved = qxdbGetReservedString(kModelLayoutReservedName, true);
      _layout.layoutName = reserved != nullptr ? reserved : u"";
    }
  });
  _layout.rotationCode = info->rotationCode();
  _layout.rotationAngle = rotationAngleOf(_layout.rotationCode);
}

void LayoutReactor::sheetStarting(QxApPlotSheetReactorInfo* info) {
  if (info == nullptr) return;
  beginSheetOutput(QxDMMReactorManagerImp::instance(), moduleEndSheetData(), info);
  _entityReactor->beginSheet(pdfShxValue());
  VX_Plot_Device* pageDevice = info->pageDevice();

  _extension = info->isSheetSkipped() ? nullptr : info->extensionObject();
  _entityReactor->setExtensionObject(_extension);
  if (_extension == nullptr) return;
  runGuarded([&] {
    _extension->setFeedback(&_feedback);
    _extension->setColor(qxedGetRGB(0));
  });
  const QxWChar* name = nullptr;
  runGuarded([&] { name = _extension->name(); });
  if (name != nullptr && std::u16string_view(name) == kHeaderExtensionName) runGuarded([&] { sendSheetHeader(info); });

  if (pageDevice != nullptr) {
    _entityReactor->setOmitLayers(optionByteSet(pageDevice, u"Omit Layers"));
    _entityReactor->setOmitHyperlinks(optionByteSet(pageDevice, u"Omit Hyperlinks"));
  } else {
    _entityReactor->setOmitLayers(false);
    _entityReactor->setOmitHyperlinks(false);
  }
  setSheetNameOptions(info, pageDevice);
  setSheetNameOptions(info, info->plotDevice());
  info->addEntityReactor(_entityReactor);
}

void LayoutReactor::sendSheetHeader(QxApPlotSheetReactorInfo* info) {
  // The sheet's transform comes from the plot information that also answers as entity
  // information (the host hands the same object for both), as the header needs it before any
  // entity is plotted; without it the header goes without a transform.
  PlotTransform transform{};
  const PlotTransform* sheetTransform = nullptr;
  if (auto* both = dynamic_cast<QxApPlotReactorInfoImp*>(info); both != nullptr) {
    if (runGuarded([&] { buildPlotTransform(transform, static_cast<QxApPlotEntityReactorInfo*>(both)); }))
      sheetTransform = &transform;
  }
  HeaderStepResult header = sendHeaderRecord(_extension, info, _layout, sheetTransform);
  CEndSheetData& record = moduleEndSheetData();
  for (auto& property : header.pageProperties) {
    DWFToolkit::DWFProperty* owned = property.release();
    if (!runGuarded([&] { record.addProperty(owned); })) delete owned;
  }
  if (header.unitsText) _entityReactor->setUnitsText(header.unitsText->c_str());
  sendNamedViews(info, _layout);
  sendViewExtents(info, _layout);
}

void LayoutReactor::setSheetNameOptions(QxApPlotSheetReactorInfo* info, VX_Plot_Device* device) {
  if (device == nullptr) return;
  runGuarded([&] {
    if (VX_Option* tab = device->option_table()->find(u"Tab Name"); tab != nullptr)
      setStringOption(tab, _layout.layoutName.c_str());
    VX_Option* current = device->option_table()->find(u"CurrentDwg");
    if (current == nullptr) return;
    const QxWChar* fileName = nullptr;
    QxDbDatabase* database = info->database();
    if (database == nullptr || database->getFilename(fileName) != Drfx::eOk || fileName == nullptr) {
      QxApDocManager* manager = qxDocManagerPtr();
      fileName = manager != nullptr ? manager->currentDocumentName() : nullptr;
    }
    // A name the driver or the user already put there wins over the drawing's.
    // A value of another kind reads as the empty text, and is replaced.
    if (current->has_value() && current->value()->as_string()[0] != 0) return;
    setStringOption(current, fileName);
  });
}

void LayoutReactor::sheetFinished(QxApPlotSheetReactorInfo* info) {
  if (info == nullptr) return;
  if (_extension != nullptr) info->removeEntityReactor(_entityReactor);
  _extension = nullptr;
  _entityReactor->setExtensionObject(nullptr);
  // The driver closes and deletes the sheet's streams once the sheet is written: the reactor
  // writes no node after this, whoever asks (a client at the end-sheet notification, at the next
  // sheet's begin, or after the plot).
  _entityReactor->endSheet();
  finishSheetOutput(QxDMMReactorManagerImp::instance(), moduleEndSheetData(), info);
}

LayoutReactor& moduleLayoutReactor() {
  static LayoutReactor reactor(moduleEntityReactor());
  return reactor;
}

int16_t pdfShxValue() {
  // The dictionary answers the default for a variable it does not hold.
  constexpr int16_t kAbsent = -1;
  int16_t value = QxRxVariablesDictionary::getInt16(u"PDFSHX", kAbsent);
  return value == kAbsent ? 1 : value;
}
