// DWFResource: reading and writing its two element forms, its byte count, opening its bytes
// through the package reader, its package path and its href sinks.
#include "dwf/package/Resource.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "dwf/package/IdList.h"
#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwfcore/DecompressingInputStream.h"
#include "dwfcore/DecryptingInputStream.h"
#include "dwfcore/Exception.h"
#include "dwfcore/MIME.h"

namespace DWFToolkit {

using DWFCore::DWFInputStream;
using DWFCore::DWFString;
using DWFCore::DWFWChar;

namespace {

struct tNames {
  DWFString resource{DWFXMLVocabulary::kElementResource};
  DWFString relationships{DWFXMLVocabulary::kElementRelationships};
  DWFString relationship{DWFXMLVocabulary::kElementRelationship};
  DWFString role{DWFXMLVocabulary::kAttributeRole};
  DWFString mime{DWFXMLVocabulary::kAttributeMime};
  DWFString href{DWFXMLVocabulary::kAttributeHref};
  DWFString title{DWFXMLVocabulary::kAttributeTitle};
  DWFString size{DWFXMLVocabulary::kAttributeSize};
  DWFString internalId{DWFXMLVocabulary::kAttributeInternalId};
  DWFString objectId{DWFXMLVocabulary::kAttributeObjectId};
  DWFString parentObjectId{DWFXMLVocabulary::kAttributeParentObjectId};
  DWFString contentIds{DWFXMLVocabulary::kAttributeContentIds};
  DWFString type{DWFXMLVocabulary::kAttributeType};
  DWFString dwfPrefix{DWFXMLVocabulary::kPrefixDWF};
};

const tNames& names() {
  static const tNames instance;
  return instance;
}

// The suffix of a MIME type in a package that marks the resource's bytes as enciphered.
constexpr DWFWChar kEncryptedSuffix[] = u"-p";
constexpr std::size_t kEncryptedSuffixUnits = 2;

// Chunk of the reads that count the deciphered, inflated bytes of an enciphered resource.
constexpr std::size_t kCountingChunk = 1024;

// A byte count: a plain decimal digit string that fits in 64 bits; anything else counts as no
// size at all (0), which the descriptor form computes again from the bytes.
uint64_t parseSize(const char* text) {
  const char* end = text + std::strlen(text);
  uint64_t value = 0;
  const std::from_chars_result parsed = std::from_chars(text, end, value, 10);
  if (parsed.ec != std::errc() || parsed.ptr != end || text == end || *text == '-' || *text == '+') return 0;
  return value;
}

DWFString formatSize(uint64_t size) {
  char text[24];
  const std::to_chars_result formatted = std::to_chars(text, text + sizeof text, size);
  return DWFString(text, std::size_t(formatted.ptr - text));
}

bool isObjectDefinitionRole(const DWFString& role) {
  return role == DWFXMLVocabulary::kRoleObjectDefinition || role == DWFXMLVocabulary::kRoleMarkupObjectDefinition;
}

}  // namespace

DWFResource::NotificationSink::~NotificationSink() = default;

DWFResource::DWFResource(DWFPackageReader* packageReader)
    : _size(0), _packageReader(packageReader), _encrypted(false), _pendingStream(nullptr) {}

DWFResource::DWFResource(const DWFString& title, const DWFString& role, const DWFString& mime, const DWFString& href)
    : _size(0),
      _packageReader(nullptr),
      _encrypted(false),
      _title(title),
      _role(role),
      _mime(mime),
      _href(href),
      _pendingStream(nullptr) {}

DWFResource::~DWFResource() {
  // Emptied first, so that nothing below tells a container about this resource any more.
  _firstSink = nullptr;
  _moreSinks.clear();
  if (_details) {
    tRelationships& relationships = _details->relationships;
    for (std::size_t i = 0; i < relationships.size(); ++i) delete relationships[i];
    relationships.clear();
  }
  delete _pendingStream;
  announceDeletion();
}

// Reading.

void DWFResource::parseAttributeList(const char** attributes) {
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  enum { kMime, kHref, kRole, kTitle, kSize, kObjectId, kParentObjectId, kContentIds, kContentId, kInternalId };
  static const char* const kKnown[] = {
      DWFXMLVocabulary::kAttributeMime,       DWFXMLVocabulary::kAttributeHref,
      DWFXMLVocabulary::kAttributeRole,       DWFXMLVocabulary::kAttributeTitle,
      DWFXMLVocabulary::kAttributeSize,       DWFXMLVocabulary::kAttributeObjectId,
      DWFXMLVocabulary::kAttributeParentObjectId, DWFXMLVocabulary::kAttributeContentIds,
      DWFXMLVocabulary::kAttributeContentId,  DWFXMLVocabulary::kAttributeInternalId};
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kPackagePrefixes, kKnown);
  // "contentIds" and "contentId" are two spellings of one attribute, taken once between them.
  bool contentIdsTaken = false;
  while (reader.next()) {
    switch (reader.known()) {
      case kMime: {
        DWFString mime(reader.value());
        const std::size_t units = mime.chars();
        // The suffix is looked at in place: most types have none, and need no substring.
        const DWFWChar* text = units >= kEncryptedSuffixUnits ? static_cast<const DWFWChar*>(mime) : nullptr;
        if (text != nullptr &&
            std::char_traits<DWFWChar>::compare(text + units - kEncryptedSuffixUnits, kEncryptedSuffix,
                                                kEncryptedSuffixUnits) == 0) {
          _encrypted = true;
          mime = mime.substring(0, units - kEncryptedSuffixUnits);
        }
        _mime = std::move(mime);
        break;
      }
      case kHref: {
        DWFString href(reader.value());
        notifyHrefChanging();
        _href = std::move(href);
        notifyHrefChanged();
        break;
      }
      case kRole:
        _role = DWFString(reader.value());
        break;
      case kTitle:
        _title = DWFString(reader.value());
        break;
      case kSize:
        _size = parseSize(reader.value());
        break;
      case kObjectId:
        _objectId = DWFString(reader.value());
        break;
      case kParentObjectId:
        detailsToChange().parentObjectId = DWFString(reader.value());
        break;
      case kContentIds:
      case kContentId:
        if (!contentIdsTaken) {
          contentIdsTaken = true;
          tContentIDs& contentIds = detailsToChange().contentIds;
          DWFForEachListedId(reader.value(), [&contentIds](const char* id, std::size_t bytes) {
            contentIds.push_back(DWFString(id, bytes));
          });
        }
        break;
      case kInternalId:
        detailsToChange().internalId = DWFString(reader.value());
        break;
      default:
        break;
    }
  }
}

// Identity.

bool DWFResource::addContentID(const DWFString& contentId) {
  std::size_t position = 0;
  if (contentIDs().findFirst(contentId, position)) return false;
  detailsToChange().contentIds.push_back(contentId);
  return true;
}

bool DWFResource::removeContentID(const DWFString& contentId) {
  std::size_t position = 0;
  if (!contentIDs().findFirst(contentId, position)) return false;
  detailsToChange().contentIds.eraseAt(position);
  return true;
}

void DWFResource::setObjectID(const DWFString& objectId) { _objectId = objectId; }

void DWFResource::setInternalID(const DWFString& internalId) { detailsToChange().internalId = internalId; }

void DWFResource::setParentResource(const DWFResource* parent) {
  if (parent == nullptr) {
    detailsToChange().parentObjectId.clear();
  } else {
    detailsToChange().parentObjectId = parent->_objectId;
  }
}

void DWFResource::assignPackagePath(const DWFString& folder, const DWFString& identifier) {
  if (_objectId.empty()) _objectId = identifier;
  if (!fixedPath().empty()) return;
  // The backslash is part of the package's part names, not a separator of this file system.
  DWFString path(folder);
  path.append(u"\\");
  path.append(identifier);
  const DWFWChar* extension = DWFCore::DWFMIME::LookupExtension(_mime.empty() ? u"" : static_cast<const DWFWChar*>(_mime));
  if (extension != nullptr && *extension != 0) {
    path.append(u".");
    path.append(extension);
  }
  detailsToChange().packagePath = path;
}

void DWFResource::setFixedPath(const DWFString& path) { detailsToChange().fixedPath = path; }

const DWFString& DWFResource::fixedPath() const { return details().fixedPath; }

// Bytes.

void DWFResource::setInputStream(DWFInputStream* stream) {
  if (stream == _pendingStream) return;
  delete _pendingStream;
  _pendingStream = stream;
}

DWFInputStream* DWFResource::getInputStream(bool skipDecompression) {
  if (_pendingStream != nullptr) {
    DWFInputStream* stream = _pendingStream;
    _pendingStream = nullptr;
    return stream;
  }
  if (_packageReader == nullptr) return nullptr;
  if (_encrypted) {
    DWFString password;
    _packageReader->getPackagePassword(this, password);
    std::unique_ptr<DWFInputStream> entry(_packageReader->openEntryStream(_href, skipDecompression));
    if (entry) {
      // The deciphering stream owns its source from the moment its constructor runs (it deletes
      // it itself when it fails), so the memory is taken first: a failed allocation still
      // leaves the entry to the unique_ptr.
      void* place = ::operator new(sizeof(DWFCore::DWFDecryptingInputStream));
      DWFInputStream* deciphering = nullptr;
      try {
        deciphering = new (place) DWFCore::DWFDecryptingInputStream(entry.release(), password);
      } catch (...) {
        ::operator delete(place);
        throw;
      }
      std::unique_ptr<DWFInputStream> decipheringOwner(deciphering);
      DWFInputStream* inflating = new DWFCore::DWFDecompressingInputStream(deciphering, true);
      decipheringOwner.release();
      return inflating;
    }
  }
  return _packageReader->openEntryStream(_href, skipDecompression);
}

void DWFResource::computeSize() {
  if (_size != 0) return;
  if (_pendingStream != nullptr) {
    _size = _pendingStream->available();
    return;
  }
  std::unique_ptr<DWFInputStream> stream(getInputStream(false));
  if (!stream) return;
  if (!_encrypted) {
    _size = stream->available();
    return;
  }
  // The inflater's available() tells only whether more may follow, so the bytes are counted by
  // reading them. A read that gives nothing ends the count too: bytes after the end of the
  // deflate stream keep available() above 0 while no read ever consumes them.
  unsigned char chunk[kCountingChunk];
  uint64_t total = 0;
  while (stream->available() != 0) {
    const uint64_t got = stream->read(chunk, sizeof chunk);
    if (got == 0) break;
    total += got;
  }
  _size = total;
}

// Writing.

void DWFResource::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  const bool manifestForm = (flags & eManifestForm) != 0;
  const bool descriptorForm = (flags & eDescriptorForm) != 0;
  if (!manifestForm && !descriptorForm) return;

  const tNames& known = names();
  const DWFString prefix = descriptorForm ? namespacePrefix(flags) : known.dwfPrefix;
  const tDetails& more = details();
  const DWFString& hrefOut = more.packagePath.empty() ? _href : more.packagePath;

  if (manifestForm) {
    serializer.startElement(known.resource, prefix);
    serializer.addAttribute(known.role, _role);
    serializer.addAttribute(known.mime, _mime);
    serializer.addAttribute(known.href, hrefOut);
    serializer.endElement();
    return;
  }
  // A section's descriptor resource is the descriptor being written, not an entry of it.
  if (_role == DWFXMLVocabulary::kRoleDescriptor) return;

  // Before anything is written, so that a failure to read the bytes leaves no half element.
  computeSize();
  const bool attributesOnly = (flags & eAttributesOnly) != 0;
  if (!attributesOnly) serializer.startElement(known.resource, prefix);
  serializer.addAttribute(known.role, _role);
  serializer.addAttribute(known.mime, _mime);
  serializer.addAttribute(known.href, hrefOut);
  serializer.addAttributeAlways(known.title, _title);
  // Unsigned decimal, so that parts of 2 GiB and more keep their size.
  if (_size > 0) serializer.addAttribute(known.size, formatSize(_size));
  serializer.addAttribute(known.internalId, more.internalId);
  serializer.addAttributeAlways(known.objectId, _objectId);
  serializer.addAttributeAlways(known.parentObjectId, more.parentObjectId);
  if (!more.contentIds.empty()) {
    DWFString joined;
    for (std::size_t i = 0; i < more.contentIds.size(); ++i) {
      joined.append(more.contentIds[i]);
      joined.append(u" ");
    }
    serializer.addAttribute(known.contentIds, joined);
  }
  if (attributesOnly) return;

  // An object definition's properties are in its own document, not in the descriptor.
  if (!isObjectDefinitionRole(_role)) serializeProperties(serializer, flags);
  serializeRelationships(serializer, prefix);
  serializer.endElement();
}

void DWFResource::serializeRelationships(DWFCore::DWFXMLSerializer& serializer, const DWFString& prefix) {
  const tNames& known = names();
  bool relationshipsOpen = false;
  const tRelationships& all = relationships();
  for (std::size_t i = 0; i < all.size(); ++i) {
    DWFResourceRelationship* relationship = all[i];
    if (relationship == nullptr) continue;
    if (!relationshipsOpen) {
      serializer.startElement(known.relationships, prefix);
      relationshipsOpen = true;
    }
    serializer.startElement(known.relationship, prefix);
    serializer.addAttribute(known.objectId, relationship->resourceID());
    serializer.addAttribute(known.type, relationship->type());
    serializer.endElement();
  }
  if (relationshipsOpen) serializer.endElement();
}

// Relationships and sinks.

void DWFResource::addRelationship(DWFResourceRelationship* relationship) {
  if (relationship == nullptr) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No resource relationship object provided");
  }
  detailsToChange().relationships.push_back(relationship);
}

void DWFResource::addNotificationSink(NotificationSink* sink) {
  if (sink == nullptr || sink == _firstSink) return;
  if (std::find(_moreSinks.begin(), _moreSinks.end(), sink) != _moreSinks.end()) return;
  if (_firstSink == nullptr) {
    _firstSink = sink;
  } else {
    _moreSinks.push_back(sink);
  }
}

void DWFResource::removeNotificationSink(NotificationSink* sink) {
  if (sink == nullptr) return;
  if (sink == _firstSink) {
    // The next oldest takes the first place, so that the order of registration stays.
    _firstSink = nullptr;
    if (!_moreSinks.empty()) {
      _firstSink = _moreSinks.front();
      _moreSinks.erase(_moreSinks.begin());
    }
    return;
  }
  _moreSinks.erase(std::remove(_moreSinks.begin(), _moreSinks.end(), sink), _moreSinks.end());
}

template <class Tell>
void DWFResource::tellSinks(Tell tell) {
  NotificationSink* const first = _firstSink;
  const std::vector<NotificationSink*> more(_moreSinks);
  if (first != nullptr) tell(first);
  for (NotificationSink* sink : more) tell(sink);
}

void DWFResource::notifyHrefChanging() {
  tellSinks([this](NotificationSink* sink) { sink->hrefChanging(this); });
}

void DWFResource::notifyHrefChanged() {
  tellSinks([this](NotificationSink* sink) { sink->hrefChanged(this); });
}

// Details.

DWFResource::tDetails& DWFResource::detailsToChange() {
  if (!_details) _details = std::make_unique<tDetails>();
  return *_details;
}

const DWFResource::tDetails& DWFResource::NoDetails() {
  // Never destroyed, so that resources in static storage may still read it while the program
  // ends.
  static const tDetails* const none = new tDetails();
  return *none;
}

}  // namespace DWFToolkit
