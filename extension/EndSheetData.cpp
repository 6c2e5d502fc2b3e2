// The end-sheet data record and what the end of a sheet adds to it.
#include "extension/EndSheetData.h"

#include <memory>
#include <new>
#include <set>

#include "extension/DMMSheetReactorInfoImp.h"
#include "extension/NodeProperties.h"
#include "platform/host/db/Database.h"
#include "platform/host/plot/PlotInfo.h"
#include "platform/windows/Crt.h"

using DWFCore::DWFString;
using DWFToolkit::DWFProperty;

namespace {

// The C runtime's path splitting fills buffers of this size; no file name of the host is longer.
constexpr size_t kPathPartUnits = 256;

// The records whose sheet began and has not handed its output over yet. The record cannot carry
// this itself: its layout is what the writer reads. Never destroyed, so that a record destroyed
// with the module's statics can still leave it.
std::set<const CEndSheetData*>& pendingRecords() {
  static auto* records = new std::set<const CEndSheetData*>();
  return *records;
}

}  // namespace

CEndSheetData::CEndSheetData() = default;

CEndSheetData::~CEndSheetData() {
  // Properties never handed over are the record's own; those handed over are the writer's.
  if (isPending()) deleteProperties();
  pendingRecords().erase(this);
  properties.clear();
  delete pageResource;
  pageResource = nullptr;
}

void CEndSheetData::addProperty(DWFProperty* property) {
  if (property != nullptr) properties.push_back(property);
}

void CEndSheetData::beginSheet(const DWFCore::DWFWChar* releaseText) {
  discardUnhanded();
  forgetLists();
  // The resource of the sheet before went to the writer with that sheet; kept here it would be
  // handed over again with this one.
  forgetPageResource();
  productText = releaseText != nullptr ? releaseText : u"";
  pendingRecords().insert(this);
}

void CEndSheetData::endPlot() {
  discardUnhanded();
  forgetLists();
  forgetPageResource();
}

void CEndSheetData::clearLists() {
  // What the sheet in progress collected is still the module's, to be handed over at its end.
  if (isPending()) return;
  forgetLists();
}

bool CEndSheetData::isPending() const { return pendingRecords().count(this) != 0; }

void CEndSheetData::forgetLists() {
  productText = u"";
  properties.clear();
  resourceRecords.removeAll();
}

void CEndSheetData::discardUnhanded() {
  if (!isPending()) return;
  // A sheet that never reached its hand-over: nobody else owns what it collected.
  pendingRecords().erase(this);
  deleteProperties();
  delete pageResource;
  pageResource = nullptr;
}

void CEndSheetData::takePageResource(DWFToolkit::DWFObjectDefinitionResource* resource) { pageResource = resource; }

void CEndSheetData::addFileNameProperty(const QxApPlotSheetReactorInfo* info) {
  try {
    QxDbDatabase* database = info != nullptr ? info->database() : nullptr;
    const QxWChar* path = nullptr;
    if (database == nullptr || database->getFilename(path) != Drfx::eOk) path = nullptr;
    QxWChar name[kPathPartUnits] = {};
    QxWChar extension[kPathPartUnits] = {};
    // A part that does not fit leaves both buffers empty: the value is then empty.
    if (path != nullptr)
      Win32::_wsplitpath_s(path, nullptr, 0, nullptr, 0, name, kPathPartUnits, extension, kPathPartUnits);
    DWFString value(name);
    value.append(extension);
    auto property = std::make_unique<DWFProperty>(DWFString(u"File Name"), value);
    property->setCategory(DWFString(u"Draftix Drawing"));
    properties.push_back(property.get());
    property.release();
  } catch (...) {
    // Memory: the sheet goes without the property.
  }
}

void CEndSheetData::addSheetRecords(const QxDMMSheetReactorInfoImp& sheetInfo) {
  const DMMPropertyRecordArray& pageProperties = sheetInfo.pageProperties();
  for (int32_t i = 0; i < pageProperties.length(); ++i) {
    std::unique_ptr<DWFProperty> property = makeNodeProperty(pageProperties[i]);
    if (!property) continue;
    properties.push_back(property.get());
    property.release();
  }
  const DMMResourceRecordArray& pageResources = sheetInfo.pageResources();
  for (int32_t i = 0; i < pageResources.length(); ++i) resourceRecords.append(pageResources[i]);
}

void CEndSheetData::handOver(VX_Option* endSheetDataOption) {
  pendingRecords().erase(this);
  VX_Option_Value* value = nullptr;
  if (endSheetDataOption != nullptr) {
    try {
      value = VX_Option_Value::create_pointer(this);
    } catch (...) {
      value = nullptr;
    }
  }
  if (value == nullptr) {
    // Nobody takes this sheet's output; what the record lists is the module's to delete.
    deleteProperties();
    delete pageResource;
    pageResource = nullptr;
    return;
  }
  endSheetDataOption->set(value);
  value->release();
}

void CEndSheetData::deleteProperties() {
  for (DWFProperty* property : properties) delete property;
  properties.clear();
}

CEndSheetData& moduleEndSheetData() {
  static CEndSheetData record;
  return record;
}
