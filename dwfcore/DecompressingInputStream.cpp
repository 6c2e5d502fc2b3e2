// Raw-inflating filter over another input stream.
#include "dwfcore/DecompressingInputStream.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "dwfcore/Exception.h"

namespace DWFCore {

namespace {

// The input buffer starts at this size and at least doubles, so that small reads do not turn
// into one source call per byte.
constexpr uint64_t kMinInputBuffer = 1024;
// Fills beyond this size gain nothing and would double the memory of a caller reading into a
// huge buffer; the output is the same whatever the input buffer's size.
constexpr uint64_t kMaxInputBuffer = 1u << 20;
// Output that does not fit the caller's buffer goes to a pending buffer of at least this size.
constexpr uint64_t kMinPendingBuffer = 16384;
// Its size is otherwise guessed from the data seen so far; the guess is capped because extra
// output simply stays in zlib until the next call.
constexpr uint64_t kMaxPendingBuffer = 4u << 20;

inline uInt zlibCount(uint64_t count) { return (count > UINT_MAX) ? UINT_MAX : static_cast<uInt>(count); }

}  // namespace

DWFDecompressingInputStream::DWFDecompressingInputStream(DWFInputStream* source, bool ownsSource)
    : _source(source),
      _ownsSource(ownsSource),
      _inflateReady(false),
      _streamEnded(false),
      _stream(),
      _inputCapacity(0),
      _input(nullptr),
      _pendingOffset(0),
      _pendingCount(0),
      _pendingCapacity(0),
      _pending(nullptr),
      _inputPending(false) {
  _stream.zalloc = Z_NULL;
  _stream.zfree = Z_NULL;
  _stream.opaque = Z_NULL;
  if (_source != nullptr) {
    // Negative window bits select a raw deflate stream without header or trailer.
    _inflateReady = (inflateInit2(&_stream, -15) == Z_OK);
  }
}

DWFDecompressingInputStream::~DWFDecompressingInputStream() {
  if (_inflateReady) inflateEnd(&_stream);
  std::free(_pending);
  std::free(_input);
  if (_ownsSource) delete _source;
}

uint64_t DWFDecompressingInputStream::available() {
  if (!_inflateReady) {
    _DWFCORE_THROW(DWFIOException, u"Decompression stream failed to initialize");
  }
  if (_pendingCount != 0) return _pendingCount;
  if (_inputPending && _stream.avail_in > 0) return _stream.avail_in;
  const uint64_t sourceBytes = _source->available();
  if (sourceBytes != 0 || _streamEnded) return sourceBytes;
  // The source is exhausted, but zlib may still hold output; answering 0 now would lose it.
  return drainHeldOutput();
}

void DWFDecompressingInputStream::ensureInputCapacity(uint64_t bytesWanted) {
  const uint64_t wanted = (bytesWanted < kMaxInputBuffer) ? bytesWanted : kMaxInputBuffer;
  if (_inputCapacity >= wanted) return;
  uint64_t capacity = (_inputCapacity > kMaxInputBuffer / 2) ? kMaxInputBuffer : 2 * _inputCapacity;
  if (capacity < kMinInputBuffer) capacity = kMinInputBuffer;
  if (capacity < wanted) capacity = wanted;
  void* grown = std::realloc(_input, capacity);
  if (grown == nullptr) {
    // A failed growth keeps the old buffer: reads then simply take smaller pieces.
    if (_input != nullptr) return;
    _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate input buffer");
  }
  _input = static_cast<unsigned char*>(grown);
  _inputCapacity = capacity;
}

int DWFDecompressingInputStream::inflateInto(unsigned char* out, uint64_t space, uint64_t& produced) {
  const uInt room = zlibCount(space);
  _stream.next_out = out;
  _stream.avail_out = room;
  const int result = inflate(&_stream, Z_NO_FLUSH);
  produced += room - _stream.avail_out;
  if (result == Z_STREAM_END) _streamEnded = true;
  return result;
}

void DWFDecompressingInputStream::fillPending(uint64_t deliveredBefore) {
  uint64_t size = kMaxPendingBuffer;
  const uint64_t seen = deliveredBefore + _stream.avail_in;
  if (seen < kMaxPendingBuffer / 2) size = 2 * seen;
  if (size < kMinPendingBuffer) size = kMinPendingBuffer;
  if (_pendingCapacity < size) {
    void* grown = std::realloc(_pending, size);
    if (grown == nullptr) {
      _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate buffer");
    }
    _pending = static_cast<unsigned char*>(grown);
    _pendingCapacity = size;
  }
  uint64_t produced = 0;
  const int result = inflateInto(_pending, _pendingCapacity, produced);
  if (result == Z_OK || result == Z_STREAM_END) {
    _pendingOffset = 0;
    _pendingCount = produced;
    _inputPending = (_stream.avail_in > 0);
  } else if (result == Z_BUF_ERROR) {
    // Nothing more could be produced from the input at hand.
    _pendingOffset = 0;
    _pendingCount = 0;
    _inputPending = false;
  } else {
    _DWFCORE_THROW(DWFIOException, u"Unexpected ZLIB error occured during inflation!");
  }
}

uint64_t DWFDecompressingInputStream::drainHeldOutput() {
  if (_pendingCapacity < kMinPendingBuffer) {
    void* grown = std::realloc(_pending, kMinPendingBuffer);
    if (grown == nullptr) {
      _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate buffer");
    }
    _pending = static_cast<unsigned char*>(grown);
    _pendingCapacity = kMinPendingBuffer;
  }
  _stream.next_in = _input;
  _stream.avail_in = 0;
  uint64_t produced = 0;
  const int result = inflateInto(_pending, _pendingCapacity, produced);
  _inputPending = false;
  _pendingOffset = 0;
  // Z_BUF_ERROR only says that no progress was possible: the stream simply holds nothing. Any
  // damage shows up as soon as more input arrives, so it is not reported from here.
  _pendingCount = (result == Z_OK || result == Z_STREAM_END) ? produced : 0;
  return _pendingCount;
}

uint64_t DWFDecompressingInputStream::read(void* buffer, uint64_t bytesWanted) {
  if (!_inflateReady) {
    _DWFCORE_THROW(DWFIOException, u"Decompression stream failed to initialize");
  }
  unsigned char* out = static_cast<unsigned char*>(buffer);
  uint64_t delivered = 0;
  if (_pendingCount > 0) {
    const uint64_t take = (bytesWanted < _pendingCount) ? bytesWanted : _pendingCount;
    std::memcpy(out, _pending + _pendingOffset, take);
    _pendingOffset += take;
    _pendingCount -= take;
    delivered = take;
  }
  while (delivered < bytesWanted) {
    if (!_inputPending) {
      ensureInputCapacity(bytesWanted);
      uint64_t got = _source->read(_input, _inputCapacity);
      if (got > _inputCapacity) got = _inputCapacity;
      if (got == 0) {
        // The source is exhausted, yet zlib may still hold the tail of the output; keep asking
        // with no new input until it says that nothing more can come.
        if (_streamEnded) break;
        _stream.next_in = _input;
        _stream.avail_in = 0;
        uint64_t produced = 0;
        const int result = inflateInto(out + delivered, bytesWanted - delivered, produced);
        delivered += produced;
        if (produced == 0 || (result != Z_OK && result != Z_STREAM_END)) break;
        continue;
      }
      _stream.next_in = _input;
      _stream.avail_in = static_cast<uInt>(got);
    }
    const uint64_t deliveredBefore = delivered;
    uint64_t produced = 0;
    const int result = inflateInto(out + delivered, bytesWanted - delivered, produced);
    switch (result) {
      case Z_OK:
      case Z_STREAM_END:
        delivered += produced;
        if (result == Z_OK && _stream.avail_out == 0) {
          if (delivered < bytesWanted) {
            // The output space was cut to zlib's 32-bit counter; carry on in the same call.
            _inputPending = (_stream.avail_in > 0);
            continue;
          }
          fillPending(deliveredBefore);
        } else {
          _inputPending = false;
        }
        break;
      case Z_STREAM_ERROR:
        _DWFCORE_THROW(DWFIOException, u"ZLIB stream error occured");
      case Z_DATA_ERROR:
        _DWFCORE_THROW(DWFZlibDataException, u"ZLIB data error occured");
      case Z_MEM_ERROR:
        _DWFCORE_THROW(DWFIOException, u"ZLIB memory error occured");
      case Z_BUF_ERROR:
        _DWFCORE_THROW(DWFIOException, u"ZLIB buffer error occured");
      default:
        _DWFCORE_THROW(DWFIOException, u"Unexpected ZLIB error occured");
    }
  }
  return delivered;
}

uint32_t DWFDecompressingInputStream::seek(int /*origin*/, int32_t /*offset*/) {
  _DWFCORE_THROW(DWFNotImplementedException, u"Seeking not permitted on this stream");
}

}  // namespace DWFCore
