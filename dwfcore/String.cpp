// DWFString's storage: replacing the text (_store), appending through the chain of pending
// chunks (_append), joining the chunks on the next read (_collapse), and the operations built on
// them (construction, assignment, comparison, search and substring). The coders and the UTF-8
// output of a string live in StringCodecs.cpp, the number helpers in StringNumbers.cpp.
#include "dwfcore/String.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "dwfcore/Exception.h"

namespace DWFCore {

namespace {

// Buffers of at most this many units are reused when a shorter text is stored; larger ones are
// released, so that a string given a short value does not keep a large allocation.
constexpr std::size_t kReuseLimitUnits = 64;

// No allocation of more units than this is attempted. The bound keeps every unit count and
// capacity within the string's 31-bit fields, and the sums of pending counts and byte counts
// far from wrapping a size_t; a request above it is reported as a failed allocation.
constexpr std::size_t kMaxUnits = (std::size_t(1) << 31) - 1;

// UTF-8 input of up to this many bytes is decoded on the stack instead of in a heap array; most
// strings (names, attribute values) are that short.
constexpr std::size_t kStackDecodeBytes = 256;

// Pending appends are packed into chunks with spare room, so that a series of small appends
// costs one allocation per chunk rather than one per append. A new chunk is made as large as
// the text pending so far (at least kFirstChunkUnits), which keeps the number of chunks
// logarithmic, but no larger than kMaxChunkUnits, which bounds the unused tail.
constexpr std::size_t kFirstChunkUnits = 64;
constexpr std::size_t kMaxChunkUnits = std::size_t(1) << 20;

DWFWChar* allocateUnits(std::size_t units) noexcept {
  if (units == 0 || units > kMaxUnits) return nullptr;
  return static_cast<DWFWChar*>(std::malloc(units * sizeof(DWFWChar)));
}

// Copies byte-counted wide data; source and target may overlap. An odd count leaves a last unit
// whose high byte (the byte after the data, units being little-endian) is zero.
void copyWideBytes(DWFWChar* target, const void* source, std::size_t bytes) noexcept {
  std::memmove(target, source, bytes);
  if (bytes & 1) reinterpret_cast<unsigned char*>(target)[bytes] = 0;
}

// UTF-8 decoded into units: on the stack for short input, else in a heap array that _store can
// adopt as its buffer. Each input byte gives at most one unit, so bytes + 1 units suffice.
class DecodedUTF8 {
 public:
  DecodedUTF8() = default;
  DecodedUTF8(const DecodedUTF8&) = delete;
  DecodedUTF8& operator=(const DecodedUTF8&) = delete;
  ~DecodedUTF8() {
    if (_units != _stack) std::free(_units);
  }

  // False when the array cannot be had; nothing is decoded then.
  bool decode(const char* utf8, std::size_t bytes) {
    if (bytes >= kMaxUnits) return false;
    if (bytes > kStackDecodeBytes) {
      _units = allocateUnits(bytes + 1);
      if (_units == nullptr) return false;
    }
    _count = DWFString::DecodeUTF8(utf8, bytes, _units, (bytes + 1) * sizeof(DWFWChar)) / sizeof(DWFWChar);
    return true;
  }
  const DWFWChar* units() const noexcept { return _units; }
  std::size_t count() const noexcept { return _count; }
  std::size_t bytes() const noexcept { return _count * sizeof(DWFWChar); }

  // Hands over the heap array shrunk to the text and its terminator, or null when the units
  // are on the stack or the array cannot be shrunk.
  DWFWChar* releaseShrunk() noexcept {
    if (_units == _stack) return nullptr;
    void* shrunk = std::realloc(_units, (_count + 1) * sizeof(DWFWChar));
    if (shrunk == nullptr) return nullptr;
    _units = _stack;
    return static_cast<DWFWChar*>(shrunk);
  }

 private:
  DWFWChar _stack[kStackDecodeBytes + 1];
  DWFWChar* _units = _stack;
  std::size_t _count = 0;
};

}  // namespace

static_assert(sizeof(DWFString) == 32, "a string is its vtable pointer, its buffer and chain (or its text), and two counts");

struct DWFString::Chunk {
  Chunk* next;
  std::size_t count;  // units of text
  std::size_t room;   // units the chunk can hold, its terminator included
  DWFWChar* text() noexcept { return reinterpret_cast<DWFWChar*>(this + 1); }
};

// The pending appends: the last chunk and the units pending in all of them. It is allocated in
// one block with the first chunk, which follows it, so that starting a chain costs one
// allocation as a chunk alone did.
struct DWFString::Chain {
  Chunk* tail;
  std::size_t pending;
  Chunk* first() noexcept { return reinterpret_cast<Chunk*>(this + 1); }
};

// Every operation that takes wide text asks this first, so the common answer (a source
// elsewhere) costs a subtraction and a comparison.
inline const void* DWFString::_inPlaceSource(const void* data) const noexcept {
  // An offset past the storage (or a source before it, which wraps) is not a place in it.
  const uintptr_t offset = reinterpret_cast<uintptr_t>(data) - reinterpret_cast<uintptr_t>(&_storage);
  if (offset >= sizeof _storage || _inline || _storage.heap.buffer == nullptr) return data;
  return reinterpret_cast<const unsigned char*>(_storage.heap.buffer) + offset;
}

// ---------------------------------------------------------------------------------------------
// Construction, assignment, destruction

void DWFString::_copyStored(const DWFString& other) {
  if (!other.empty()) {
    other._collapse();
    _store(other._text(), std::size_t(other._length) * sizeof(DWFWChar), false);
  }
  _fixedASCII = other._fixedASCII;
}

DWFString::DWFString(DWFString&& other) noexcept : DWFCoreMemory() { _takeFrom(other); }

// Takes other's text and form, leaving it empty; this string holds nothing before.
void DWFString::_takeFrom(DWFString& other) noexcept {
  // A text kept in place moves with the storage, a heap buffer and chain by their pointers.
  _storage = other._storage;
  _inline = other._inline;
  _length = other._length;
  _capacity = other._capacity;
  _fixedASCII = other._fixedASCII;
  other._storage.heap = Heap{nullptr, nullptr};
  other._inline = 0;
  other._length = 0;
  other._capacity = 0;
  other._fixedASCII = 0;
}

DWFString::DWFString(const char* utf8, std::size_t bytes) {
  if (utf8 != nullptr && bytes > 0) _store(utf8, bytes, true);
}

DWFString::DWFString(const char* utf8) {
  if (utf8 != nullptr && *utf8 != 0) _store(utf8, std::strlen(utf8), true);
}

DWFString::DWFString(const DWFWChar* text) {
  const std::size_t units = DWFWCharLength(text);
  if (units > 0) _store(text, units * sizeof(DWFWChar), false);
}

DWFString::DWFString(const DWFWChar* text, std::size_t bytes) {
  if (text == nullptr || bytes == 0) return;
  const std::size_t length = bytes / 2 + (bytes & 1);
  if (length + 1 <= kInlineUnits) {
    // A short text goes straight into the place, which a new string holds zeroed: the text
    // cannot lie in it, so nothing needs staging or releasing first.
    copyWideBytes(_storage.units, text, bytes);
    _inline = 1;
    _length = static_cast<uint32_t>(length);
    _capacity = static_cast<uint32_t>(length + 1);
    return;
  }
  _store(text, bytes, false);
}

DWFString::DWFString(const char* text, std::size_t bytes, bool fixedASCII) {
  if (!fixedASCII) {
    if (text != nullptr && bytes > 0) _store(text, bytes, true);
    return;
  }
  _fixedASCII = 1;
  if (text == nullptr || bytes == 0) return;
  DWFWChar* buffer = bytes < kMaxUnits ? _freshBuffer(bytes + 1) : nullptr;
  if (buffer == nullptr) _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate new heap buffer");
  const unsigned char* source = reinterpret_cast<const unsigned char*>(text);
  for (std::size_t i = 0; i < bytes; ++i) buffer[i] = source[i];
  buffer[bytes] = 0;
  _capacity = static_cast<uint32_t>(bytes + 1);
  _length = static_cast<uint32_t>(bytes);
}

DWFString& DWFString::operator=(const DWFString& other) {
  assign(other);
  return *this;
}

DWFString& DWFString::operator=(DWFString&& other) noexcept {
  if (this != &other) {
    clear();
    _takeFrom(other);
  }
  return *this;
}

DWFString& DWFString::operator=(const char* utf8) {
  if (utf8 == nullptr || *utf8 == 0) {
    clear();
  } else {
    _store(utf8, std::strlen(utf8), true);
  }
  return *this;
}

DWFString& DWFString::operator=(const DWFWChar* text) {
  text = static_cast<const DWFWChar*>(_inPlaceSource(text));
  const std::size_t units = DWFWCharLength(text);
  if (units == 0) {
    clear();
  } else {
    _store(text, units * sizeof(DWFWChar), false);
  }
  return *this;
}

void DWFString::assign(const DWFString& other) {
  if (&other == this || _copyTextInPlace(other)) return;
  if (other.empty()) {
    clear();
  } else {
    other._collapse();
    _store(other._text(), std::size_t(other._length) * sizeof(DWFWChar), false);
  }
  _fixedASCII = other._fixedASCII;
}

void DWFString::assign(const DWFWChar* text, std::size_t bytes) {
  text = static_cast<const DWFWChar*>(_inPlaceSource(text));
  if (text == nullptr || bytes == 0) {
    clear();
  } else {
    _store(text, bytes, false);
  }
}

void DWFString::clear() noexcept {
  _releaseStorage();
  _capacity = 0;
  _length = 0;
  _fixedASCII = 0;
}

void DWFString::_releaseStorage() const noexcept {
  if (!_inline) {
    std::free(_storage.heap.buffer);
    _freeChunks();
  }
  _storage.heap = Heap{nullptr, nullptr};
  _inline = 0;
}

void DWFString::_freeChunks() const noexcept {
  if (!_chained()) return;
  Chain* chain = _storage.heap.chain;
  // The first chunk lives in the chain's block.
  for (Chunk* chunk = chain->first()->next; chunk != nullptr;) {
    Chunk* next = chunk->next;
    std::free(chunk);
    chunk = next;
  }
  std::free(chain);
  _storage.heap.chain = nullptr;
}

DWFWChar* DWFString::_freshBuffer(std::size_t capacity) noexcept {
  if (capacity <= kInlineUnits) {
    _storage.heap = Heap{nullptr, nullptr};
    std::memset(_storage.units, 0, sizeof _storage.units);
    _inline = 1;
    return _storage.units;
  }
  DWFWChar* buffer = allocateUnits(capacity);
  _storage.heap = Heap{buffer, nullptr};
  _inline = 0;
  return buffer;
}

bool DWFString::_replaceBuffer(const void* data, std::size_t bytes, std::size_t length) {
  if (length + 1 <= kInlineUnits) {
    // Staged, since the source may lie in the pointers that the text is about to replace.
    DWFWChar staged[kInlineUnits] = {};
    copyWideBytes(staged, data, bytes);
    _releaseStorage();
    std::memcpy(_storage.units, staged, sizeof staged);
    _inline = 1;
  } else {
    DWFWChar* fresh = length < kMaxUnits ? allocateUnits(length + 1) : nullptr;
    if (fresh == nullptr) return false;
    // Copied before the old buffer is freed, for the same reason.
    copyWideBytes(fresh, data, bytes);
    fresh[length] = 0;
    _releaseStorage();
    _storage.heap.buffer = fresh;
  }
  _capacity = static_cast<uint32_t>(length + 1);
  return true;
}

bool DWFString::_moveToHeap(const void*& data) noexcept {
  DWFWChar* buffer = allocateUnits(_capacity);
  if (buffer == nullptr) return false;
  std::memcpy(buffer, _storage.units, std::size_t(_capacity) * sizeof(DWFWChar));
  _storage.heap = Heap{buffer, nullptr};
  _inline = 0;
  data = _inPlaceSource(data);
  return true;
}


// ---------------------------------------------------------------------------------------------
// Appending

// Appends units while some are pending already: the piece goes to a chunk too, straight into
// the tail chunk when it has room for the units and their terminator. This is the path of long
// series of small appends, so it avoids everything else _append does.
inline bool DWFString::_appendToTailChunk(const DWFWChar* units, std::size_t count) noexcept {
  if (!_chained()) return false;
  Chain* chain = _storage.heap.chain;
  Chunk* tail = chain->tail;
  if (count >= tail->room - tail->count) return false;
  DWFWChar* target = tail->text() + tail->count;
  std::memcpy(target, units, count * sizeof(DWFWChar));
  target[count] = 0;
  tail->count += count;
  chain->pending += count;
  return true;
}

void DWFString::append(const DWFString& other) {
  if (other._chained()) other._collapse();
  const DWFWChar* units = other._text();
  if (units == nullptr) return;
  const uint32_t fixedASCII = empty() ? other._fixedASCII : (_fixedASCII & other._fixedASCII);
  if (!_appendToTailChunk(units, other._length)) {
    _append(units, std::size_t(other._length) * sizeof(DWFWChar), false);
  }
  _fixedASCII = fixedASCII;
}

void DWFString::append(const char* utf8, std::size_t bytes) {
  if (utf8 == nullptr) return;
  _append(utf8, bytes, true);
  _fixedASCII = 0;
}

void DWFString::append(const char* utf8) {
  if (utf8 == nullptr) return;
  _append(utf8, std::strlen(utf8), true);
  _fixedASCII = 0;
}

void DWFString::append(const DWFWChar* text, std::size_t bytes) {
  if (text == nullptr) return;
  text = static_cast<const DWFWChar*>(_inPlaceSource(text));
  if ((bytes & 1) != 0 || !_appendToTailChunk(text, bytes / sizeof(DWFWChar))) _append(text, bytes, false);
  _fixedASCII = 0;
}

void DWFString::append(const DWFWChar* text) {
  if (text == nullptr) return;
  text = static_cast<const DWFWChar*>(_inPlaceSource(text));
  const std::size_t units = DWFWCharLength(text);
  if (!_appendToTailChunk(text, units)) _append(text, units * sizeof(DWFWChar), false);
  _fixedASCII = 0;
}

// ---------------------------------------------------------------------------------------------
// The three primitives

void DWFString::_store(const void* data, std::size_t bytes, bool decodeUTF8) {
  if (decodeUTF8) {
    DecodedUTF8 decoded;
    if (!decoded.decode(static_cast<const char*>(data), bytes)) {
      _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate decoding buffer");
    }
    const std::size_t units = decoded.count();
    const bool reuse = _text() != nullptr && units < _capacity && _capacity <= kReuseLimitUnits;
    // A long text's decoding array becomes the buffer itself, which saves copying it again.
    DWFWChar* adopted = reuse ? nullptr : decoded.releaseShrunk();
    if (adopted != nullptr) {
      clear();
      _storage.heap.buffer = adopted;
      _capacity = static_cast<uint32_t>(units + 1);
      _length = static_cast<uint32_t>(units);
      return;
    }
    _store(decoded.units(), decoded.bytes(), false);
    return;
  }

  const std::size_t length = bytes / 2 + (bytes & 1);
  DWFWChar* buffer = _text();
  if (buffer != nullptr && length < _capacity && _capacity <= kInlineUnits && !_inline) {
    // A buffer that went to the heap for chunks goes back into the string, at its capacity.
    DWFWChar staged[kInlineUnits] = {};
    copyWideBytes(staged, data, bytes);
    _releaseStorage();
    std::memcpy(_storage.units, staged, sizeof staged);
    _inline = 1;
  } else if (buffer != nullptr && length < _capacity && _capacity <= kReuseLimitUnits) {
    // The source may lie in this buffer (assignment from the string's own text): move it first,
    // then zero what follows it.
    copyWideBytes(buffer, data, bytes);
    std::memset(buffer + length, 0, (_capacity - length) * sizeof(DWFWChar));
  } else if (!_replaceBuffer(data, bytes, length)) {
    clear();
    _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate new heap buffer");
  }
  _length = static_cast<uint32_t>(length);
  _fixedASCII = 0;
  _freeChunks();
}

void DWFString::_append(const void* data, std::size_t bytes, bool decodeUTF8) {
  if (empty()) {
    _store(data, bytes, decodeUTF8);
    return;
  }
  DecodedUTF8 decoded;
  if (decodeUTF8) {
    if (!decoded.decode(static_cast<const char*>(data), bytes)) {
      _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate decoding buffer");
    }
    data = decoded.units();
    bytes = decoded.bytes();
  }
  const std::size_t units = bytes / 2 + (bytes & 1);
  // An empty piece changes nothing that a reader could see, so it makes no chunk.
  if (units == 0) return;
  if (!_chained() && _length + units + 2 <= _capacity) {
    // The units after the text are zero, so the terminator is already in place.
    copyWideBytes(_text() + _length, data, bytes);
    _length += static_cast<uint32_t>(units);
    return;
  }
  const std::size_t pending = _chained() ? _storage.heap.chain->pending : 0;
  if (units >= kMaxUnits - _length - pending) {
    _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate new heap buffer");
  }
  // Chunks follow a heap buffer only.
  if (_inline && !_moveToHeap(data)) _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate new heap buffer");
  Chain*& chain = _storage.heap.chain;
  Chunk* tail = chain != nullptr ? chain->tail : nullptr;
  if (tail == nullptr || tail->room - tail->count < units + 1) {
    const std::size_t room = std::max(units + 1, std::clamp(pending, kFirstChunkUnits, kMaxChunkUnits));
    const std::size_t chunkBytes = sizeof(Chunk) + room * sizeof(DWFWChar);
    if (chain == nullptr) {
      Chain* started = static_cast<Chain*>(std::malloc(sizeof(Chain) + chunkBytes));
      if (started == nullptr) _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate new heap buffer");
      tail = started->first();
      started->tail = tail;
      started->pending = 0;
      chain = started;
    } else {
      tail = static_cast<Chunk*>(std::malloc(chunkBytes));
      if (tail == nullptr) _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate new heap buffer");
      chain->tail->next = tail;
      chain->tail = tail;
    }
    tail->next = nullptr;
    tail->count = 0;
    tail->room = room;
  }
  DWFWChar* target = tail->text() + tail->count;
  copyWideBytes(target, data, bytes);
  target[units] = 0;
  tail->count += units;
  chain->pending += units;
}

// Copies the text of the chunks after target, then a terminator.
void DWFString::_joinChunks(DWFWChar* target) const noexcept {
  for (Chunk* chunk = _storage.heap.chain->first(); chunk != nullptr; chunk = chunk->next) {
    std::memcpy(target, chunk->text(), chunk->count * sizeof(DWFWChar));
    target += chunk->count;
  }
  *target = 0;
}

void DWFString::_collapse() const {
  if (!_chained()) return;
  const std::size_t total = _length + _storage.heap.chain->pending;
  // The capacity is exactly the text and its terminator, as if a new array had been allocated;
  // a text that short moves into the string itself.
  if (total + 1 <= kInlineUnits) {
    DWFWChar staged[kInlineUnits] = {};
    std::memcpy(staged, _storage.heap.buffer, std::size_t(_length) * sizeof(DWFWChar));
    _joinChunks(staged + _length);
    _releaseStorage();
    std::memcpy(_storage.units, staged, sizeof staged);
    _inline = 1;
  } else {
    // Growing the buffer in place keeps its text where it is.
    DWFWChar* joined = static_cast<DWFWChar*>(std::realloc(_storage.heap.buffer, (total + 1) * sizeof(DWFWChar)));
    if (joined == nullptr) _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate new heap buffer");
    _joinChunks(joined + _length);
    _storage.heap.buffer = joined;
    _freeChunks();
  }
  _length = static_cast<uint32_t>(total);
  _capacity = static_cast<uint32_t>(total + 1);
}

// ---------------------------------------------------------------------------------------------
// Reading

bool DWFString::operator==(const DWFString& other) const {
  _collapse();
  other._collapse();
  if (_length != other._length) return false;
  return _length == 0 || std::memcmp(_text(), other._text(), std::size_t(_length) * sizeof(DWFWChar)) == 0;
}

bool DWFString::operator==(const DWFWChar* text) const {
  if (empty()) return text == nullptr;
  if (text == nullptr) return false;
  _collapse();
  const DWFWChar* mine = _text();
  for (std::size_t i = 0; i < _length; ++i) {
    // A zero in text ends it before this string ends (equal zeros included).
    if (text[i] != mine[i] || text[i] == 0) return false;
  }
  return text[_length] == 0;
}

bool DWFString::operator<(const DWFString& other) const {
  if (empty()) return !other.empty();
  if (other.empty()) return false;
  _collapse();
  other._collapse();
  const std::size_t common = std::min<std::size_t>(_length, other._length);
  const DWFWChar* mine = _text();
  const DWFWChar* theirs = other._text();
  for (std::size_t i = 0; i < common; ++i) {
    if (mine[i] != theirs[i]) return mine[i] < theirs[i];
  }
  return _length < other._length;
}

off_t DWFString::find(DWFWChar ch, off_t offset, bool reverse) const {
  if (offset < 0) _DWFCORE_THROW(DWFInvalidArgumentException, u"iOffset must be greater than or equal to zero.");
  _collapse();
  return Find(_text(), ch, offset, reverse);
}

off_t DWFString::find(const DWFWChar* sub, off_t offset) const {
  if (offset < 0) _DWFCORE_THROW(DWFInvalidArgumentException, u"iOffset must be greater than or equal to zero.");
  _collapse();
  return Find(_text(), sub, offset);
}

off_t DWFString::findReverse(DWFWChar ch) const {
  _collapse();
  return Find(_text(), ch, 0, true);
}

DWFString DWFString::substring(std::size_t start, std::size_t count) const {
  _collapse();
  if (start >= _length) _DWFCORE_THROW(DWFInvalidArgumentException, u"Invalid starting position");
  // The count is clamped before anything is added to it: the default count is all ones.
  count = std::min(count, std::size_t(_length) - start);
  // The result is built as from a zero-terminated text: it ends at the first zero of the range.
  const DWFWChar* from = _text() + start;
  std::size_t units = 0;
  while (units < count && from[units] != 0) ++units;
  DWFString result;
  if (units == 0) return result;
  DWFWChar* buffer = result._freshBuffer(units + 1);
  if (buffer == nullptr) _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate buffer");
  std::memcpy(buffer, from, units * sizeof(DWFWChar));
  buffer[units] = 0;
  result._capacity = static_cast<uint32_t>(units + 1);
  result._length = static_cast<uint32_t>(units);
  return result;
}

// ---------------------------------------------------------------------------------------------
// Search

off_t DWFString::Find(const DWFWChar* text, DWFWChar ch, off_t offset, bool reverse) {
  if (offset < 0) _DWFCORE_THROW(DWFInvalidArgumentException, u"iOffset must be greater than or equal to zero.");
  if (text == nullptr) return -1;
  const std::size_t length = DWFWCharLength(text);
  if (static_cast<std::size_t>(offset) >= length) return -1;
  if (!reverse) {
    for (std::size_t i = static_cast<std::size_t>(offset); i < length; ++i) {
      if (text[i] == ch) return static_cast<off_t>(i);
    }
    return -1;
  }
  // Backwards, the offset counts from the end.
  for (std::size_t i = length - static_cast<std::size_t>(offset); i-- > 0;) {
    if (text[i] == ch) return static_cast<off_t>(i);
  }
  return -1;
}

off_t DWFString::Find(const DWFWChar* text, const DWFWChar* sub, off_t offset) {
  if (offset < 0) _DWFCORE_THROW(DWFInvalidArgumentException, u"iOffset must be greater than or equal to zero.");
  if (text == nullptr || sub == nullptr) return -1;
  const std::size_t length = DWFWCharLength(text);
  const std::size_t subLength = DWFWCharLength(sub);
  // An empty sub has no first unit to look for, so it is found nowhere.
  if (subLength == 0) return -1;
  for (std::size_t i = static_cast<std::size_t>(offset); i < length; ++i) {
    if (text[i] != sub[0]) continue;
    if (length - i < subLength) return -1;
    if (std::memcmp(text + i, sub, subLength * sizeof(DWFWChar)) == 0) return static_cast<off_t>(i);
  }
  return -1;
}

}  // namespace DWFCore
