// The end-sheet data record as the host's DWF writer reads it: a module stores the record's
// address in the page device's "End Sheet Data" option at the end of a sheet, and the writer
// reads the record's fields directly. The layout is the interface between the two, so the writer
// keeps its own plain copy of it rather than the module's class:
//
//   offset  width  field
//        0      8  virtual table of the record's class (the class library's object base)
//        8     24  properties: first, end of used, end of storage (DWFProperty pointers)
//       32     24  product text: units, length, capacity (the graphics system's string)
//       56     24  second text, the same way
//       80      8  page resource: the sheet's DWFObjectDefinitionResource, or null
//       88     24  resource records: storage, then 32-bit physical, logical and grow lengths
//                  and 4 bytes of padding; each record three UTF-16 text pointers
//      112         (size)
//
// Once handed over, the listed properties and the page resource are the writer's: it writes
// them and deletes them (through their virtual destructors, so the module's code frees what the
// module's code made). The record itself and its resource records stay the module's.
#ifndef PLATFORM_DRIVER_ENDSHEETRECORD_H
#define PLATFORM_DRIVER_ENDSHEETRECORD_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/Export.h"

namespace DWFCore {
class DWFInputStream;
}

namespace DWFToolkit {
class DWFProperty;
class DWFObjectDefinitionResource;
}  // namespace DWFToolkit

namespace HostSim {

struct EndSheetRecordLayout {
  struct Text {
    const QxWChar* units;  // null for the empty text
    uint64_t length;
    uint64_t capacity;
  };
  struct ResourceRecord {
    const QxWChar* first;
    const QxWChar* second;
    const QxWChar* third;
  };

  const void* objectTable;
  DWFToolkit::DWFProperty* const* propertiesBegin;
  DWFToolkit::DWFProperty* const* propertiesEnd;
  DWFToolkit::DWFProperty* const* propertiesStorageEnd;
  Text productText;
  Text secondText;
  DWFToolkit::DWFObjectDefinitionResource* pageResource;
  const ResourceRecord* resourceRecords;
  int32_t resourcePhysicalLength;
  int32_t resourceLogicalLength;
  int32_t resourceGrowLength;
  int32_t padding;
};

static_assert(sizeof(EndSheetRecordLayout) == 112, "the end-sheet data record is 112 bytes");
static_assert(offsetof(EndSheetRecordLayout, propertiesBegin) == 8);
static_assert(offsetof(EndSheetRecordLayout, productText) == 32);
static_assert(offsetof(EndSheetRecordLayout, secondText) == 56);
static_assert(offsetof(EndSheetRecordLayout, pageResource) == 80);
static_assert(offsetof(EndSheetRecordLayout, resourceRecords) == 88);
static_assert(offsetof(EndSheetRecordLayout, resourceLogicalLength) == 100);
static_assert(sizeof(EndSheetRecordLayout::ResourceRecord) == 24, "a resource record is three text pointers");

// What the writer took from one record.
struct EndSheetContents {
  std::u16string productText;
  std::u16string secondText;
  // Owned by the writer from now on.
  std::vector<DWFToolkit::DWFProperty*> properties;
  DWFToolkit::DWFObjectDefinitionResource* pageResource = nullptr;
  std::vector<std::array<std::u16string, 3>> resources;
};

// Copies the record's fields. False, with the reason, when they do not hang together (the
// property pointers out of order, lengths out of range, a text without units): the writer then
// takes nothing, since a record it cannot trust cannot be owned either.
QX_EXPORT bool readEndSheetRecord(const void* record, EndSheetContents& contents, std::string& problem);

// The record's contents as one XML document (UTF-8, no declaration):
//   <EndSheetData product="..." second="..."><Property .../>...<Resource first=.. second=..
//   third=../>...</EndSheetData>
// The properties write themselves. Throws std::runtime_error with what went wrong.
QX_EXPORT std::string endSheetDocument(const EndSheetContents& contents);

// The page resource's document, read through its input stream. Throws std::runtime_error.
QX_EXPORT std::string pageResourceDocument(DWFToolkit::DWFObjectDefinitionResource* resource);
// Its two steps. The resource's stream (null for a null resource; the caller deletes it), then
// the stream read through, each piece handed to the function as it comes; gives the length.
// Both throw std::runtime_error.
QX_EXPORT DWFCore::DWFInputStream* pageResourceStream(DWFToolkit::DWFObjectDefinitionResource* resource);
QX_EXPORT uint64_t readPageDocumentInPieces(DWFCore::DWFInputStream& stream,
                                            const std::function<void(const char*, size_t)>& piece);

// Deletes the properties and the page resource the writer took, and forgets them.
QX_EXPORT void releaseEndSheetContents(EndSheetContents& contents);

// Deletes one page resource the writer took (null is ignored).
QX_EXPORT void deletePageResource(DWFToolkit::DWFObjectDefinitionResource* resource);

}  // namespace HostSim

#endif
