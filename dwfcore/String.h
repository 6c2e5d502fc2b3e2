// DWFString: the text type of the DWF layers. It holds UTF-16 units with value semantics, makes
// repeated appends cheap by keeping appended pieces in a chain of pending chunks that is joined
// on the next read, and converts from and to UTF-8. The class also carries the static text
// utilities of the DWF layers: UTF-8 coding, Base64 with two alphabets, XML escaping,
// locale-independent number parsing, decimal-separator repair and search.
#ifndef DWFCORE_STRING_H
#define DWFCORE_STRING_H

#include <sys/types.h>

#include <cstddef>

#include "dwfcore/Core.h"

namespace DWFCore {

class DWFString : public virtual DWFCoreMemory {
 public:
  // Passed as the count of substring to take the rest of the text.
  static constexpr std::size_t kRest = ~std::size_t(0);

  DWFString() noexcept;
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
  // and bytes() then counts one byte per unit. With fixedASCII false it is decoded as UTF-8.
  DWFString(const char* text, std::size_t bytes, bool fixedASCII);
  ~DWFString() override;

  DWFString& operator=(const DWFString& other);
  DWFString& operator=(DWFString&& other) noexcept;
  DWFString& operator=(const char* utf8);
  DWFString& operator=(const DWFWChar* text);
  void assign(const DWFString& other);
  void assign(const DWFWChar* text, std::size_t bytes);
  void clear() noexcept;

  void append(const DWFString& other);
  void append(const char* utf8, std::size_t bytes);
  void append(const char* utf8);
  void append(const DWFWChar* text);

  // The joined text, zero-terminated; null when the string has no buffer.
  operator const DWFWChar*() const;
  std::size_t chars() const;
  // Bytes of the text: twice the units, or the units of a fixed-ASCII string.
  std::size_t bytes() const;
  bool empty() const noexcept { return _length == 0 && _pending == 0; }
  bool isFixedASCII() const noexcept { return _fixedASCII; }
  // Units the buffer can hold, its terminator included (0 without a buffer). Reuse of small
  // buffers and in-place appends depend on it, so tests and diagnostics may look at it; it does
  // not collapse pending chunks.
  std::size_t capacity() const noexcept { return _capacity; }

  bool operator==(const DWFString& other) const;
  bool operator!=(const DWFString& other) const { return !(*this == other); }
  bool operator==(const DWFWChar* text) const;
  bool operator!=(const DWFWChar* text) const { return !(*this == text); }
  bool operator<(const DWFString& other) const;

  off_t find(DWFWChar ch, off_t offset = 0, bool reverse = false) const;
  off_t find(const DWFWChar* sub, off_t offset = 0) const;
  off_t findReverse(DWFWChar ch) const;
  DWFString substring(std::size_t start, std::size_t count = kRest) const;

  // Writes the UTF-8 form and a terminating zero byte; returns the bytes written without it.
  std::size_t getUTF8(char* out, std::size_t capacity) const;
  // Allocates 6 x units + 1 zero-filled bytes (the caller frees them with delete[]) and fills
  // them as above.
  std::size_t getUTF8(char** out) const;

  // Static text utilities. Byte counts of wide text are twice their units.
  static std::size_t EncodeUTF8(const DWFWChar* in, std::size_t inBytes, char* out, std::size_t outCapacity);
  static std::size_t DecodeUTF8(const char* in, std::size_t inBytes, DWFWChar* out, std::size_t outBytes);
  static std::size_t EncodeBase64(const void* in, std::size_t inBytes, char* out, std::size_t outCapacity,
                                  bool padded);
  static std::size_t EncodeXML(const DWFWChar* in, std::size_t inBytes, DWFWChar* out, std::size_t outBytes);
  static std::size_t EncodeXML(const char* in, std::size_t inBytes, char* out, std::size_t outBytes);
  static double ParseDouble(const char* text);
  static double ParseDouble(const DWFWChar* text);
  static DWFWChar* NormalizeDecimalSeparators(DWFWChar* text);
  static off_t Find(const DWFWChar* text, DWFWChar ch, off_t offset = 0, bool reverse = false);
  static off_t Find(const DWFWChar* text, const DWFWChar* sub, off_t offset = 0);

 private:
  struct Chunk;

  void _store(const void* data, std::size_t bytes, bool decodeUTF8);
  void _append(const void* data, std::size_t bytes, bool decodeUTF8);
  void _collapse() const;

  // Reading joins the pending chunks, so the representation changes under const operations.
  mutable DWFWChar* _buffer = nullptr;
  mutable std::size_t _capacity = 0;
  mutable std::size_t _length = 0;
  mutable Chunk* _chunkHead = nullptr;
  mutable Chunk* _chunkTail = nullptr;
  mutable std::size_t _pending = 0;
  bool _fixedASCII = false;
};

}  // namespace DWFCore

#endif
