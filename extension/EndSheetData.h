// The end-sheet data: what a sheet produced besides its graphics, handed to the host's DWF writer
// in one record whose address the module stores in the plot device option "End Sheet Data". The
// writer reads the record's fields directly, so their order and widths are an interface:
//
//   offset  width  field
//        0      8  virtual table (the class library's object base)
//        8     24  properties: a vector of DWFProperty pointers (first, end of used, end of
//                  storage), the sheet's page properties
//       32     24  product text (VX_String): the host's release text
//       56     24  second text (VX_String): always empty
//       80      8  page resource: the sheet's DWFObjectDefinitionResource, or null
//       88     24  resource records: host array of DMMResourceRecord (storage pointer, then
//                  32-bit physical, logical and grow lengths, 4 bytes of padding)
//      112         (size)
//
// Ownership. The properties listed and the page resource belong to the writer once the record
// has been handed over; the module then only forgets them (at the next sheet, at the end of the
// plot, or when the cache is cleared). Until then they are the module's: clearing the cache
// during a sheet leaves them for the sheet's hand-over, and a sheet that never reaches it has
// them deleted at the next sheet or the plot's end. A sheet whose device has no "End Sheet
// Data" option hands nothing over, so the module deletes that sheet's properties and resource
// at once. The resource records own their texts.
#ifndef EXTENSION_ENDSHEETDATA_H
#define EXTENSION_ENDSHEETDATA_H

#include <vector>

#include "dwf/package/ObjectDefinitionResource.h"
#include "dwf/package/Property.h"
#include "extension/DMMRecords.h"
#include "platform/host/graphics/Options.h"
#include "platform/windows/ClassLibrary.h"

class QxApPlotSheetReactorInfo;
class QxDMMSheetReactorInfoImp;

class CEndSheetData : public CObject {
 public:
  // No properties, empty texts, no page resource, no resource records.
  CEndSheetData();
  // Forgets the properties handed over (they are the writer's) and deletes those never handed
  // over; deletes a page resource still pointed to, and frees the resource records.
  ~CEndSheetData() override;
  CEndSheetData(const CEndSheetData&) = delete;
  CEndSheetData& operator=(const CEndSheetData&) = delete;

  std::vector<DWFToolkit::DWFProperty*> properties;
  VX_String productText;
  VX_String secondText;
  DWFToolkit::DWFObjectDefinitionResource* pageResource = nullptr;
  DMMResourceRecordArray resourceRecords;

  // Appends a property, which the record lists from now on.
  void addProperty(DWFToolkit::DWFProperty* property);

  // The begin of a sheet: the lists of the sheet before are forgotten (not deleted), and so is
  // its page resource; the product text becomes the given release text. The record now holds
  // the sheet's output until its hand-over.
  void beginSheet(const DWFCore::DWFWChar* releaseText);
  // The end of a plot: the texts and lists emptied, the page resource forgotten.
  void endPlot();
  // The lists and the product text emptied, as the export that clears the cache does; the
  // page resource stays. Nothing changes while a sheet's output waits for its hand-over.
  void clearLists();
  // A sheet began and has not handed its output over yet.
  bool isPending() const;

  // The record no longer points to a page resource (it was handed over with an earlier sheet).
  void forgetPageResource() { pageResource = nullptr; }
  // The page resource of this sheet's build, now the record's to hand over.
  void takePageResource(DWFToolkit::DWFObjectDefinitionResource* resource);

  // Adds the "File Name" property: the name and extension of the drawing's file (empty for a
  // drawing never saved), category "Draftix Drawing". Left out when it cannot be made.
  void addFileNameProperty(const QxApPlotSheetReactorInfo* info);
  // The end of the sheet's additions: a property for each page property record of the sheet
  // info (records that give none are skipped), then a copy of each page resource record.
  void addSheetRecords(const QxDMMSheetReactorInfoImp& sheetInfo);
  // Hands the record to the writer through the option: its value becomes the record's address.
  // Without the option nothing is handed over: the sheet's properties and page resource are
  // deleted and the record lists none.
  void handOver(VX_Option* endSheetDataOption);

 private:
  void deleteProperties();
  void forgetLists();
  // Deletes what a sheet that never handed over collected.
  void discardUnhanded();
};

static_assert(sizeof(CEndSheetData) == 112, "the end-sheet data record is 112 bytes");

// The module's one end-sheet data record.
CEndSheetData& moduleEndSheetData();

#endif
