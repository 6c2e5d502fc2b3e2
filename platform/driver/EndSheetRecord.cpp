// The host DWF writer's reading of the end-sheet data record.
//
// The properties and the page resource were made by the module's own copy of the DWF toolkit,
// whose process-wide state (the string pool, the memory manager that pages property contents)
// is not this library's. So the writer reaches them only through their virtual operations
// (serializeXML, getInputStream, the destructors), which run the module's code on the module's
// state; it never calls their non-virtual accessors.
#include "platform/driver/EndSheetRecord.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "dwf/package/ObjectDefinitionResource.h"
#include "dwf/package/Property.h"
#include "dwfcore/Exception.h"
#include "dwfcore/OutputStream.h"
#include "dwfcore/UUID.h"
#include "dwfcore/XMLSerializer.h"
#include "platform/driver/TextOutput.h"

namespace HostSim {

namespace {

// Sane caps for what one sheet hands over: far above any plot, low enough that a damaged
// record cannot make the writer walk or copy without end.
constexpr size_t kMaximumProperties = 1 << 20;
constexpr int32_t kMaximumResourceRecords = 1 << 20;
constexpr uint64_t kMaximumTextUnits = 1 << 24;
// The page resource's document is read in pieces of this size, up to the cap.
constexpr size_t kReadPiece = 64 * 1024;
constexpr size_t kMaximumDocumentBytes = size_t(256) << 20;

bool copyText(const EndSheetRecordLayout::Text& text, std::u16string& out, const char* field, std::string& problem) {
  if (text.length > kMaximumTextUnits || text.length > text.capacity || (text.length > 0 && text.units == nullptr)) {
    problem = std::string("the record's ") + field + " is malformed (length " + std::to_string(text.length) +
              ", capacity " + std::to_string(text.capacity) + ")";
    return false;
  }
  out.assign(text.units == nullptr ? u"" : text.units, static_cast<size_t>(text.length));
  return true;
}

std::u16string textOf(const QxWChar* text) { return text == nullptr ? std::u16string() : std::u16string(text); }

class StringOutput : public DWFCore::DWFOutputStream {
 public:
  void flush() override {}
  uint64_t write(const void* buffer, uint64_t bytesToWrite) override {
    bytes.append(static_cast<const char*>(buffer), static_cast<size_t>(bytesToWrite));
    return bytesToWrite;
  }
  std::string bytes;
};

std::string describe(const DWFCore::DWFException& exception) {
  return utf8(textOf(exception.typeName())) + ": " + utf8(textOf(exception.message()));
}

}  // namespace

bool readEndSheetRecord(const void* record, EndSheetContents& contents, std::string& problem) {
  contents = EndSheetContents();
  if (record == nullptr) {
    problem = "the record's address is null";
    return false;
  }
  EndSheetRecordLayout layout;
  std::memcpy(&layout, record, sizeof layout);
  const auto begin = reinterpret_cast<uintptr_t>(layout.propertiesBegin);
  const auto end = reinterpret_cast<uintptr_t>(layout.propertiesEnd);
  const auto storageEnd = reinterpret_cast<uintptr_t>(layout.propertiesStorageEnd);
  const bool noStorage = begin == 0 && end == 0 && storageEnd == 0;
  if (!noStorage && (begin == 0 || end < begin || storageEnd < end || (end - begin) % sizeof(void*) != 0 ||
                     (end - begin) / sizeof(void*) > kMaximumProperties)) {
    problem = "the record's property list is malformed";
    return false;
  }
  if (layout.resourceLogicalLength < 0 || layout.resourceLogicalLength > layout.resourcePhysicalLength ||
      layout.resourceLogicalLength > kMaximumResourceRecords ||
      (layout.resourceLogicalLength > 0 && layout.resourceRecords == nullptr)) {
    problem = "the record's resource records are malformed (length " + std::to_string(layout.resourceLogicalLength) +
              " of " + std::to_string(layout.resourcePhysicalLength) + ")";
    return false;
  }
  EndSheetContents taken;
  if (!copyText(layout.productText, taken.productText, "product text", problem)) return false;
  if (!copyText(layout.secondText, taken.secondText, "second text", problem)) return false;
  for (int32_t i = 0; i < layout.resourceLogicalLength; ++i) {
    const EndSheetRecordLayout::ResourceRecord& entry = layout.resourceRecords[i];
    taken.resources.push_back({textOf(entry.first), textOf(entry.second), textOf(entry.third)});
  }
  if (!noStorage) {
    for (DWFToolkit::DWFProperty* const* at = layout.propertiesBegin; at != layout.propertiesEnd; ++at) {
      if (*at != nullptr) taken.properties.push_back(*at);
    }
  }
  taken.pageResource = layout.pageResource;
  contents = std::move(taken);
  return true;
}

std::string endSheetDocument(const EndSheetContents& contents) {
  StringOutput output;
  DWFCore::DWFUUID uuids;
  try {
    DWFCore::DWFXMLSerializer serializer(uuids);
    serializer.attach(output);
    serializer.startElement(u"EndSheetData");
    serializer.addAttributeAlways(u"product", contents.productText.c_str());
    serializer.addAttributeAlways(u"second", contents.secondText.c_str());
    // Flags 0: each property writes its plain "Property" element with its custom attributes.
    for (DWFToolkit::DWFProperty* property : contents.properties) property->serializeXML(serializer, 0);
    for (const auto& resource : contents.resources) {
      serializer.startElement(u"Resource");
      serializer.addAttributeAlways(u"first", resource[0].c_str());
      serializer.addAttributeAlways(u"second", resource[1].c_str());
      serializer.addAttributeAlways(u"third", resource[2].c_str());
      serializer.endElement();
    }
    serializer.endElement();
    serializer.detachOutput();
  } catch (const DWFCore::DWFException& exception) {
    throw std::runtime_error("writing the end-sheet data: " + describe(exception));
  }
  return output.bytes;
}

DWFCore::DWFInputStream* pageResourceStream(DWFToolkit::DWFObjectDefinitionResource* resource) {
  if (resource == nullptr) return nullptr;
  DWFCore::DWFInputStream* stream = nullptr;
  try {
    stream = resource->getInputStream();
  } catch (const DWFCore::DWFException& exception) {
    throw std::runtime_error("reading the page resource: " + describe(exception));
  }
  if (stream == nullptr) throw std::runtime_error("the page resource gave no stream");
  return stream;
}

uint64_t readPageDocumentInPieces(DWFCore::DWFInputStream& stream,
                                  const std::function<void(const char*, size_t)>& piece) {
  uint64_t total = 0;
  try {
    std::string buffer(kReadPiece, '\0');
    for (;;) {
      const uint64_t read = stream.read(buffer.data(), buffer.size());
      if (read == 0) break;
      if (read > buffer.size() || total + read > kMaximumDocumentBytes)
        throw std::runtime_error("the page resource's document is larger than the writer takes");
      piece(buffer.data(), static_cast<size_t>(read));
      total += read;
    }
  } catch (const DWFCore::DWFException& exception) {
    throw std::runtime_error("reading the page resource: " + describe(exception));
  }
  return total;
}

std::string pageResourceDocument(DWFToolkit::DWFObjectDefinitionResource* resource) {
  std::unique_ptr<DWFCore::DWFInputStream> stream(pageResourceStream(resource));
  if (!stream) return std::string();
  std::string bytes;
  try {
    // The stream knows its length: the bytes are taken in one block, not grown by doubling.
    bytes.reserve(static_cast<size_t>(std::min<uint64_t>(stream->available(), kMaximumDocumentBytes)));
  } catch (const DWFCore::DWFException& exception) {
    throw std::runtime_error("reading the page resource: " + describe(exception));
  }
  readPageDocumentInPieces(*stream, [&](const char* piece, size_t count) { bytes.append(piece, count); });
  return bytes;
}

void releaseEndSheetContents(EndSheetContents& contents) {
  for (DWFToolkit::DWFProperty* property : contents.properties) delete property;
  contents.properties.clear();
  deletePageResource(contents.pageResource);
  contents.pageResource = nullptr;
}

void deletePageResource(DWFToolkit::DWFObjectDefinitionResource* resource) { delete resource; }

}  // namespace HostSim
