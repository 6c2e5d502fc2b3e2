// Parts: names, URIs, relationships and data.
#include "dwf/opc/Part.h"

#include <new>

#include "dwfcore/BufferInputStream.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

// A stream over bytes that it shares with the part and the other streams of the part.
class SharedBytesInputStream : public DWFCore::DWFBufferInputStream {
 public:
  explicit SharedBytesInputStream(std::shared_ptr<const std::vector<unsigned char>> bytes) noexcept
      : DWFBufferInputStream(bytes->data(), bytes->size(), false), _bytes(std::move(bytes)) {}
  ~SharedBytesInputStream() override = default;

 private:
  std::shared_ptr<const std::vector<unsigned char>> _bytes;
};

}  // namespace

OPCPart::OPCPart()
    : _dataStream(nullptr), _dataSize(0), _ownsStream(false) {}

OPCPart::~OPCPart() {
  announceDeletion();
  releaseDataStream();
}

void OPCPart::setPath(const DWFString& path) { _path = path; }

void OPCPart::setName(const DWFString& name) {
  // Part names are relative to the path: a leading "/" would make the URI absolute and a
  // leading ".." would climb out of the path.
  if (name.find(u'/') == 0 || name.find(u"..") == 0) {
    _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"A part name cannot start with '/' or '..'");
  }
  _name = name;
}

const DWFString& OPCPart::path() const { return _path; }
const DWFString& OPCPart::name() const { return _name; }

DWFString OPCPart::uri() const {
  if (_name.empty()) {
    _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"No name was provided for the part. Cannot compute the uri.");
  }
  if (_path.empty()) return _name;
  DWFString uri(_path);
  if (static_cast<const DWFCore::DWFWChar*>(_path)[_path.chars() - 1] != u'/') uri.append(u"/");
  uri.append(_name);
  return uri;
}

DWFString OPCPart::relationshipUri() const {
  const DWFString partUri = uri();
  if (partUri.empty()) _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"The URI of the part could not be determined.");
  const off_t slash = partUri.findReverse(u'/');
  DWFString result;
  DWFString file;
  if (slash < 0) {
    result = u"/";
    file = partUri;
  } else {
    result = partUri.substring(0, std::size_t(slash) + 1);
    file = partUri.substring(std::size_t(slash) + 1);
  }
  result.append(u"_rels/");
  result.append(file);
  result.append(u".rels");
  return result;
}

DWFCore::DWFInputStream* OPCPart::getInputStream() {
  if (!_data) {
    if (_dataStream == nullptr) return nullptr;
    auto bytes = std::make_shared<std::vector<unsigned char>>();
    // The size is a hint only: the bytes are read to the stream's end, in blocks.
    unsigned char block[16384];
    for (;;) {
      const uint64_t got = _dataStream->read(block, sizeof block);
      if (got == 0) break;
      bytes->insert(bytes->end(), block, block + got);
    }
    _data = std::move(bytes);
    _dataSize = _data->size();
  }
  DWFCore::DWFInputStream* stream = new (std::nothrow) SharedBytesInputStream(_data);
  if (stream == nullptr) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate stream");
  return stream;
}

DWFCore::DWFInputStream* OPCPart::getRelationshipsInputStream() { return ownRelationships().getInputStream(); }

void OPCPart::loadRelationships(DWFCore::DWFInputStream* stream) { ownRelationships().loadRelationships(stream); }

void OPCPart::setInputStream(DWFCore::DWFInputStream* stream, uint64_t size, bool own) {
  if (stream == _dataStream) {
    // The same stream again changes only its size and ownership.
    _ownsStream = own && stream != nullptr;
  } else {
    releaseDataStream();
    _dataStream = stream;
    _ownsStream = own && stream != nullptr;
    _data.reset();
  }
  _dataSize = (size == 0 && stream != nullptr) ? stream->available() : size;
}

void OPCPart::releaseDataStream() noexcept {
  if (_ownsStream) delete _dataStream;
  _dataStream = nullptr;
  _ownsStream = false;
}

}  // namespace DWFToolkit
