// DWFXMLParser: reads one XML document from an input stream in fixed chunks, parses it
// incrementally with Expat (no namespace processing) and forwards the element and
// character-data events to a DWFXMLCallback. The parser keeps no document state of its own.
#ifndef DWFCORE_XMLPARSER_H
#define DWFCORE_XMLPARSER_H

#include <cstddef>
#include <exception>
#include <memory>

#include "dwfcore/Core.h"
#include "dwfcore/InputStream.h"
#include "dwfcore/XMLCallback.h"

// Expat's parser handle, declared as expat.h declares it, so that readers need not see Expat.
struct XML_ParserStruct;

namespace DWFCore {

class DWFXMLParser : public virtual DWFCoreMemory {
 public:
  // Bytes asked of the document stream per read. Memory use stays fixed whatever the
  // document's size, since Expat parses incrementally.
  static constexpr std::size_t kWorkBufferBytes = 16384;

  // The callback is not owned and must outlive the parser.
  explicit DWFXMLParser(DWFXMLCallback& callback);
  ~DWFXMLParser() override;

  DWFXMLParser(const DWFXMLParser&) = delete;
  DWFXMLParser& operator=(const DWFXMLParser&) = delete;

  // Parses the whole document; the caller keeps the stream. After a complete parse a further
  // call returns at once without reading. Parse errors throw DWFIOException (a duplicate
  // attribute DWFXMLDuplicateAttributeException) with Expat's text and " [line: N]"; an
  // exception from the stream or from the callback reaches the caller unchanged. After any
  // failure the parser is spent: a further call throws DWFIllegalStateException.
  virtual void parseDocument(DWFInputStream& document);

 private:
  struct ExpatHandlers;

  void initializeParser();
  void releaseParser() noexcept;
  // Feeds bytes to Expat; on an error (or a callback's exception) releases Expat and throws.
  // Returns false when Expat suspended the parse.
  bool feed(const char* bytes, std::size_t count, bool isFinal);
  void throwParseError();
  void noteLeadBytes(const char* bytes, std::size_t count) noexcept;
  bool documentIsUTF16() const noexcept;

  std::unique_ptr<char[]> _workBuffer;
  XML_ParserStruct* _expatParser;
  DWFXMLCallback* _callback;
  bool _finished;

  // The first two bytes of the document, to recognise UTF-16, where zero bytes are text.
  unsigned char _leadBytes[2];
  std::size_t _leadByteCount;
  // A zero byte that ended the last read, kept back from Expat until the next read tells
  // whether it was the stream's final byte (a C string's terminator, dropped) or not.
  bool _holdingZero;
  // An exception thrown by the callback inside Expat, rethrown once XML_Parse has returned.
  std::exception_ptr _callbackException;
};

}  // namespace DWFCore

#endif
