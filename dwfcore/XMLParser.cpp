// The Expat driver. Handlers catch every exception of the callback and stop Expat, and the
// exception is rethrown once XML_Parse has returned, so nothing unwinds through Expat's frames.
#include "dwfcore/XMLParser.h"

#include <expat.h>

#include <new>
#include <string>

#include "dwfcore/Exception.h"

namespace DWFCore {

namespace {

// What one call into Expat gave.
enum class FeedResult { kParsed, kSuspended, kFailed };

std::u16string WidenASCII(const char* text) {
  std::u16string out;
  if (text == nullptr) return out;
  while (*text != 0) out.push_back(static_cast<unsigned char>(*text++));
  return out;
}

}  // namespace

struct DWFXMLParser::ExpatHandlers {
  // Once a callback has failed, events that Expat still delivers for the current token are
  // dropped: the reader must not see anything after its own exception.
  static void XMLCALL StartElement(void* userData, const XML_Char* name, const XML_Char** attributes) {
    DWFXMLParser& parser = *static_cast<DWFXMLParser*>(userData);
    if (parser._callbackException) return;
    try {
      parser._callback->onStartElement(name, attributes);
    } catch (...) {
      stop(parser);
    }
  }

  static void XMLCALL EndElement(void* userData, const XML_Char* name) {
    DWFXMLParser& parser = *static_cast<DWFXMLParser*>(userData);
    if (parser._callbackException) return;
    try {
      parser._callback->onEndElement(name);
    } catch (...) {
      stop(parser);
    }
  }

  static void XMLCALL CharacterData(void* userData, const XML_Char* data, int length) {
    DWFXMLParser& parser = *static_cast<DWFXMLParser*>(userData);
    if (parser._callbackException) return;
    try {
      parser._callback->onCharacterData(data, length);
    } catch (...) {
      stop(parser);
    }
  }

  static void stop(DWFXMLParser& parser) noexcept {
    parser._callbackException = std::current_exception();
    XML_StopParser(parser._expatParser, XML_FALSE);
  }

  // Parses bytes; an exception a callback threw meanwhile is rethrown here with Expat released.
  static FeedResult feed(DWFXMLParser& parser, const char* bytes, std::size_t count, bool isFinal) {
    const XML_Status status = XML_Parse(parser._expatParser, bytes, static_cast<int>(count), isFinal ? XML_TRUE : XML_FALSE);
    if (parser._callbackException) {
      const std::exception_ptr thrown = parser._callbackException;
      parser._callbackException = nullptr;
      parser.releaseParser();
      std::rethrow_exception(thrown);
    }
    if (status == XML_STATUS_ERROR) return FeedResult::kFailed;
    return status == XML_STATUS_SUSPENDED ? FeedResult::kSuspended : FeedResult::kParsed;
  }

  // Expat's text for its error code followed by the line, e.g. "mismatched tag [line: 12]".
  static std::u16string errorMessage(DWFXMLParser& parser, bool& duplicateAttribute) {
    const XML_Error code = XML_GetErrorCode(parser._expatParser);
    duplicateAttribute = code == XML_ERROR_DUPLICATE_ATTRIBUTE;
    std::u16string message = WidenASCII(XML_ErrorString(code));
    message += u" [line: ";
    message += WidenASCII(std::to_string(XML_GetCurrentLineNumber(parser._expatParser)).c_str());
    message += u"]";
    return message;
  }
};

DWFXMLParser::DWFXMLParser(DWFXMLCallback& callback)
    : _expatParser(nullptr),
      _callback(&callback),
      _finished(false),
      _leadBytes{0, 0},
      _leadByteCount(0),
      _holdingZero(false) {
  initializeParser();
}

DWFXMLParser::~DWFXMLParser() { releaseParser(); }

void DWFXMLParser::initializeParser() {
  if (_callback == nullptr) _DWFCORE_THROW(DWFNullPointerException, u"Callback Pointer is Null ");
  if (!_workBuffer) {
    // One byte in front of the chunk carries a zero byte kept back from the previous read.
    _workBuffer.reset(new (std::nothrow) char[kWorkBufferBytes + 1]);
    if (!_workBuffer) _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate work buffer");
  }
  releaseParser();
  _finished = false;
  _leadByteCount = 0;
  _holdingZero = false;
  _callbackException = nullptr;

  _expatParser = XML_ParserCreate(nullptr);
  if (_expatParser == nullptr) _DWFCORE_THROW(DWFMemoryException, u"Failed to create XML parser");
  XML_SetUserData(_expatParser, this);
  XML_SetElementHandler(_expatParser, ExpatHandlers::StartElement, ExpatHandlers::EndElement);
  XML_SetCharacterDataHandler(_expatParser, ExpatHandlers::CharacterData);
}

void DWFXMLParser::releaseParser() noexcept {
  if (_expatParser == nullptr) return;
  XML_ParserFree(_expatParser);
  _expatParser = nullptr;
}

void DWFXMLParser::noteLeadBytes(const char* bytes, std::size_t count) noexcept {
  for (std::size_t i = 0; i < count && _leadByteCount < 2; ++i) {
    _leadBytes[_leadByteCount++] = static_cast<unsigned char>(bytes[i]);
  }
}

// A byte order mark, or "<" as a 16-bit unit (how Expat recognises UTF-16 without a mark).
bool DWFXMLParser::documentIsUTF16() const noexcept {
  if (_leadByteCount < 2) return false;
  const unsigned first = _leadBytes[0];
  const unsigned second = _leadBytes[1];
  return (first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF) ||
         (first == 0x3C && second == 0x00) || (first == 0x00 && second == 0x3C);
}

void DWFXMLParser::parseDocument(DWFInputStream& document) {
  if (_expatParser == nullptr) {
    _DWFCORE_THROW(DWFIllegalStateException, u"The parser cannot be used again after a failed parse");
  }

  FeedResult result = FeedResult::kParsed;
  XML_ParsingStatus status;
  XML_GetParsingStatus(_expatParser, &status);
  if (status.parsing == XML_SUSPENDED) {
    const XML_Status resumed = XML_ResumeParser(_expatParser);
    if (resumed == XML_STATUS_SUSPENDED) return;
    if (resumed == XML_STATUS_ERROR) result = FeedResult::kFailed;
    XML_GetParsingStatus(_expatParser, &status);
  }
  if (result == FeedResult::kParsed && (_finished || status.parsing == XML_FINISHED)) {
    _finished = true;
    return;
  }

  DWFInputStream* source = &document;
  if (DWFBufferInputStream* filter = _callback->inputFilter()) {
    filter->setChainedSource(&document, false);
    source = filter;
  }

  char* const chunk = _workBuffer.get() + 1;
  while (result == FeedResult::kParsed) {
    uint64_t got = 0;
    try {
      got = source->read(chunk, kWorkBufferBytes);
    } catch (...) {
      releaseParser();
      throw;
    }
    // A stream never gives more than asked; the clamp keeps a faulty one from taking Expat
    // past the buffer.
    std::size_t count = static_cast<std::size_t>(got < kWorkBufferBytes ? got : kWorkBufferBytes);
    noteLeadBytes(chunk, count);

    // The trailing-zero rule: one zero byte that ends the whole stream is a C string's
    // terminator and is dropped. It is applied only at the end, since a zero that ends a
    // chunk elsewhere is data, and never in UTF-16, whose text is full of zero bytes.
    const bool atEnd = count == 0;
    const char* start = chunk;
    if (_holdingZero && (!atEnd || documentIsUTF16())) {
      _workBuffer[0] = 0;
      start = _workBuffer.get();
      ++count;
    }
    _holdingZero = false;
    if (!atEnd && start[count - 1] == 0) {
      _holdingZero = true;
      --count;
    }
    // The end reaches Expat as a final buffer, empty unless a UTF-16 zero was kept back.
    if (count > 0 || atEnd) result = ExpatHandlers::feed(*this, start, count, atEnd);
    if (atEnd) {
      if (result == FeedResult::kParsed) _finished = true;
      break;
    }
  }

  if (result == FeedResult::kFailed) {
    bool duplicateAttribute = false;
    const std::u16string message = ExpatHandlers::errorMessage(*this, duplicateAttribute);
    releaseParser();
    if (duplicateAttribute) _DWFCORE_THROW(DWFXMLDuplicateAttributeException, message.c_str());
    _DWFCORE_THROW(DWFIOException, message.c_str());
  }
}

}  // namespace DWFCore
