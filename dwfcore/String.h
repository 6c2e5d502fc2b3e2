// DWFString: the text type of the DWF layers. It holds UTF-16 units with value semantics, makes
// repeated appends cheap by keeping appended pieces in a chain of pending chunks that is joined
// on the next read, and converts from and to UTF-8. The class also carries the static text
// utilities of the DWF layers: UTF-8 coding, Base64 with two alphabets, XML escaping,
// locale-independent number parsing, decimal-separator repair and search.
#ifndef DWFCORE_STRING_H
#define DWFCORE_STRING_H

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

#include "dwfcore/Core.h"

namespace DWFCore {

class DWFString : public virtual DWFCoreMemory {
 public:
  // Passed as the count of substring to take the rest of the text.
  static constexpr std::size_t kRest = ~std::size_t(0);
  // The largest buffer, its terminator included, kept in the string itself rather than on the
  // heap: texts of up to seven units (most ids, numbers and names of a document) cost no
  // allocation.
  static constexpr std::size_t kInlineUnits = 8;
  // Whether the text is kept in the string itself (for tests and diagnostics; it does not
  // collapse pending chunks, which only heap buffers have).
  bool isInline() const noexcept { return _inline != 0; }

  DWFString() noexcept = default;
  DWFString(const DWFString& other);
  DWFString(DWFString&& other) noexcept;
  // UTF-8 bytes, decoded; a null pointer or zero count gives an empty string.
  DWFString(const char* utf8, std::size_t bytes);
  // Zero-terminated UTF-8, decoded; null or "" gives an empty string.
  DWFString(const char* utf8);
  // Zero-terminated wide text, copied; null or an empty text gives an empty string.
  DWFString(const DWFWChar* text);
  // Wide text given by its byte count (twice its units), copied, not decoded.
  DWFString(const DWFWChar* text, std::size_t bytes);
  // 8-bit text kept as a fixed-ASCII string when fixedASCII is true: each byte becomes one unit
  // (bytes above 0x7F keep their value) and bytes() then counts one byte per unit. With
  // fixedASCII false it is decoded as UTF-8. Copies and assignments of the string keep the form;
  // appending anything but another fixed-ASCII string, and every other assignment, drop it.
  DWFString(const char* text, std::size_t bytes, bool fixedASCII);
  // A string that never held text (the common case of a default prefix or an empty value) has
  // nothing to free, so the destructor calls out only when there is something.
  ~DWFString() override {
    if (!_inline && (_storage.heap.buffer != nullptr || _storage.heap.chain != nullptr)) clear();
  }

  // Assignments clear the string for a null or empty source. A source that points into this
  // string's own text is safe: it is copied before the buffer is reused or released.
  DWFString& operator=(const DWFString& other);
  DWFString& operator=(DWFString&& other) noexcept;
  DWFString& operator=(const char* utf8);
  DWFString& operator=(const DWFWChar* text);
  void assign(const DWFString& other);
  void assign(const DWFWChar* text, std::size_t bytes);
  void clear() noexcept;

  // A null pointer appends nothing; an empty text appended to a string without text leaves it a
  // buffer holding only the terminator. Appending a string to itself doubles it.

  void append(const DWFString& other);
  void append(const char* utf8, std::size_t bytes);
  void append(const char* utf8);
  void append(const DWFWChar* text);
  // Wide text given by its byte count, copied, not decoded (an odd count as for assign).
  void append(const DWFWChar* text, std::size_t bytes);

  // The joined text, zero-terminated; null when the string has no buffer. Writers read the
  // same strings again and again, so a string without pending chunks answers inline.
  operator const DWFWChar*() const {
    if (_chained()) _collapse();
    return _text();
  }
  std::size_t chars() const {
    if (_chained()) _collapse();
    return _length;
  }
  // Bytes of the text: twice the units, or the units of a fixed-ASCII string.
  std::size_t bytes() const {
    if (_chained()) _collapse();
    return _fixedASCII ? _length : std::size_t(_length) * sizeof(DWFWChar);
  }
  // Pending chunks always hold text, so a string with a chain is not empty.
  bool empty() const noexcept { return _length == 0 && !_chained(); }
  // Asks the processor to bring the start of the buffer into the cache ahead of a read, for
  // writers that walk more strings than the cache holds (a short text is in the string
  // itself). Changes nothing: pending chunks stay.
  void prefetch() const noexcept {
#if defined(__GNUC__)
    if (!_inline && _storage.heap.buffer != nullptr) __builtin_prefetch(_storage.heap.buffer);
#endif
  }
  bool isFixedASCII() const noexcept { return _fixedASCII != 0; }
  // Units the buffer can hold, its terminator included (0 without a buffer). Reuse of small
  // buffers and in-place appends depend on it, so tests and diagnostics may look at it; it does
  // not collapse pending chunks. A buffer of up to kInlineUnits units lives in the string
  // itself, with the same capacity it would have on the heap.
  std::size_t capacity() const noexcept { return _capacity; }

  bool operator==(const DWFString& other) const;
  bool operator!=(const DWFString& other) const { return !(*this == other); }
  bool operator==(const DWFWChar* text) const;
  bool operator!=(const DWFWChar* text) const { return !(*this == text); }
  bool operator<(const DWFString& other) const;

  // Search as Find below, on the joined text. The last occurrence: findReverse.
  off_t find(DWFWChar ch, off_t offset = 0, bool reverse = false) const;
  off_t find(const DWFWChar* sub, off_t offset = 0) const;
  off_t findReverse(DWFWChar ch) const;
  // At most count units from start (kRest or any count past the end takes the rest); the result
  // ends at the first zero unit of the range. A start at or past the length throws.
  DWFString substring(std::size_t start, std::size_t count = kRest) const;

  // Writes the UTF-8 form (as EncodeUTF8) and a terminating zero byte; returns the bytes written
  // without it. An empty string writes nothing and returns 0.
  std::size_t getUTF8(char* out, std::size_t capacity) const;
  // Allocates 6 x units + 1 zero-filled bytes (the caller frees them with delete[]) and fills
  // them as above.
  std::size_t getUTF8(char** out) const;

  // Static text utilities. Byte counts of wide text are twice their units. Encoders given a null
  // output only measure; an output that runs out of room throws DWFOverflowException, and what
  // was written before stays.

  // UTF-8 of up to inBytes / 2 units or up to the first zero unit, each unit on its own (a
  // surrogate pair becomes two three-byte sequences), then a zero byte; outCapacity counts it.
  // Returns the bytes without the terminator.
  static std::size_t EncodeUTF8(const DWFWChar* in, std::size_t inBytes, char* out, std::size_t outCapacity);
  // One unit per sequence of inBytes bytes, continuation bytes unchecked; a well-formed four-byte
  // sequence gives its surrogate pair and a sequence cut off by the end of the input gives
  // U+FFFD. A zero unit follows. out must be given; inBytes + 1 units always suffice. Returns the
  // bytes of the units without the terminator.
  static std::size_t DecodeUTF8(const char* in, std::size_t inBytes, DWFWChar* out, std::size_t outBytes);
  // Padded: the RFC 4648 alphabet with "=" padding. Unpadded: "_" in place of "/" and no padding.
  // No terminator is written. Returns the characters.
  static std::size_t EncodeBase64(const void* in, std::size_t inBytes, char* out, std::size_t outCapacity,
                                  bool padded);
  // The same characters as units of wide text; outUnits counts units.
  static std::size_t EncodeBase64Wide(const void* in, std::size_t inBytes, DWFWChar* out, std::size_t outUnits,
                                      bool padded);
  // Escapes zero-terminated wide text (inBytes, its size, only guards the arguments) into ASCII:
  // the five entities, printable ASCII as is, other characters as "&#x%04X;" (a surrogate pair as
  // "&#x%08X;" of its code point), and the characters XML 1.0 allows no reference to as
  // "&#xFFFD;". outBytes must also hold the terminating zero unit. Returns the bytes written
  // without it.
  static std::size_t EncodeXML(const DWFWChar* in, std::size_t inBytes, DWFWChar* out, std::size_t outBytes);
  // The same for inBytes bytes of 8-bit text, byte by byte ("&#x%02X;"; zero bytes dropped).
  static std::size_t EncodeXML(const char* in, std::size_t inBytes, char* out, std::size_t outBytes);
  // Reads a number from the start of a zero-terminated text without regard to the locale: an
  // optional "-", digits, any one non-digit other than "E"/"e" as the decimal point, digits,
  // then "E"/"e", one character taken as the sign ("-" or not) and exponent digits.
  static double ParseDouble(const char* text);
  static double ParseDouble(const DWFWChar* text);
  // Replaces, in place, each printable non-digit standing alone between two digits with ".".
  static DWFWChar* NormalizeDecimalSeparators(DWFWChar* text);
  // Index of ch at or after offset; backwards, the offset counts from the end. -1 when absent,
  // for a null text and for an offset at or past the end; a negative offset throws.
  static off_t Find(const DWFWChar* text, DWFWChar ch, off_t offset = 0, bool reverse = false);
  // Index of the first occurrence of sub at or after offset, or -1 (a null or empty sub included).
  static off_t Find(const DWFWChar* text, const DWFWChar* sub, off_t offset = 0);

 private:
  struct Chunk;
  struct Chain;

  // Replaces the text, appends to it, and joins the pending chunks into the buffer; every
  // constructor, assignment and append comes down to these.
  void _store(const void* data, std::size_t bytes, bool decodeUTF8);
  void _append(const void* data, std::size_t bytes, bool decodeUTF8);
  void _collapse() const;
  void _joinChunks(DWFWChar* target) const noexcept;
  void _freeChunks() const noexcept;
  bool _appendToTailChunk(const DWFWChar* units, std::size_t count) noexcept;
  void _takeFrom(DWFString& other) noexcept;
  // Copies other's text kept in place (not empty) into this string when it holds no storage,
  // exactly as storing its units would; false, changing nothing, in every other case.
  bool _copyTextInPlace(const DWFString& other) noexcept;
  // The copy of every other text (this string holds no storage): its units stored.
  void _copyStored(const DWFString& other);
  // Frees the heap buffer and the chunks and leaves the string without a buffer, in the heap
  // form; the counts and the fixed-ASCII flag are the caller's to set.
  void _releaseStorage() const noexcept;
  // Replaces the buffer by one of exactly length + 1 units holding the bytes given (which may
  // lie in the old buffer) and a terminator; false, with nothing changed, when it cannot be had.
  bool _replaceBuffer(const void* data, std::size_t bytes, std::size_t length);
  // A buffer of capacity units for a string that holds none, or null when it cannot be had.
  DWFWChar* _freshBuffer(std::size_t capacity) noexcept;
  // Moves a text kept in the string to a heap buffer of the same capacity, so that chunks can
  // follow it; data, when it points into the text, is moved along. False, with nothing
  // changed, when the buffer cannot be had.
  bool _moveToHeap(const void*& data) noexcept;
  // A text kept in the string stays readable through a pointer taken before it moved to the
  // heap (for the string's own operations, as a source into its own text is): such a pointer
  // into the storage is answered with the same place in the heap buffer, any other as it is.
  const void* _inPlaceSource(const void* data) const noexcept;

  DWFWChar* _text() const noexcept { return _inline ? _storage.units : _storage.heap.buffer; }
  bool _chained() const noexcept { return !_inline && _storage.heap.chain != nullptr; }

  // Reading joins the pending chunks, so the representation changes under const operations.
  // The text is the first _length units of the buffer followed by the text of each chunk; the
  // units of the buffer after the text are zero. A document holds hundreds of thousands of
  // strings, most of them short and never appended to, so the string is kept to 32 bytes: the
  // counts are 32-bit (no text may reach 2^31 units; a longer one is a failed allocation), the
  // chain of pending chunks, with its tail and its count, lives out of line in the block of its
  // first chunk, and a buffer of up to kInlineUnits units takes the place of the pointers to the
  // heap buffer and the chain (a string with chunks always has its buffer on the heap).
  struct Heap {
    DWFWChar* buffer;
    Chain* chain;
  };
  union Storage {
    Storage() noexcept : heap{nullptr, nullptr} {}
    Heap heap;
    DWFWChar units[kInlineUnits];
  };
  static_assert(sizeof(Storage) == sizeof(Heap), "the text kept in place fills the two pointers exactly");
  mutable Storage _storage;
  mutable uint32_t _length : 31 = 0;
  mutable uint32_t _inline : 1 = 0;
  mutable uint32_t _capacity : 31 = 0;
  uint32_t _fixedASCII : 1 = 0;
};

// Inline, since a document copies very many short ids: their copy is a few moves.
inline bool DWFString::_copyTextInPlace(const DWFString& other) noexcept {
  // A text in place has no chunks; this string, holding no storage, has none either.
  if (!other._inline || other._length == 0 || _inline || _storage.heap.buffer != nullptr) return false;
  // As storing the units would leave it: in place, zero after the text, capacity one past it.
  // The units after other's text are zero already, so the place is copied whole.
  _storage = other._storage;
  _inline = 1;
  _length = other._length;
  _capacity = other._length + 1;
  _fixedASCII = other._fixedASCII;
  return true;
}

inline DWFString::DWFString(const DWFString& other) : DWFCoreMemory() {
  if (!_copyTextInPlace(other)) _copyStored(other);
}

}  // namespace DWFCore

#endif
