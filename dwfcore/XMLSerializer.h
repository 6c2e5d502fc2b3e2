// DWFXMLSerializer: the streaming writer of every XML document of a DWF package. It writes
// UTF-8 into an attached output stream through a 16 KB write-behind buffer, keeps the stack of
// open elements and leaves the newest start tag open so that attributes can follow; an element
// with nothing after its attributes is closed as an empty-element tag.
//
// Element names, attribute names and prefixes are written as they are (as UTF-8), since a
// character reference is not allowed inside a name; attribute values and character data are
// escaped.
#ifndef DWFCORE_XMLSERIALIZER_H
#define DWFCORE_XMLSERIALIZER_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dwfcore/BufferOutputStream.h"
#include "dwfcore/String.h"
#include "dwfcore/UTF8EncodingOutputStream.h"
#include "dwfcore/XMLEncodingOutputStream.h"

namespace DWFCore {

class DWFUUID;

class DWFXMLSerializer {
 public:
  // The provider hands out the identifiers of nextUUID; it is not owned and must outlive the
  // serializer.
  explicit DWFXMLSerializer(DWFUUID& uuidProvider) noexcept;
  // Drains what is still buffered into the target and flushes it; open elements stay open.
  virtual ~DWFXMLSerializer();

  DWFXMLSerializer(const DWFXMLSerializer&) = delete;
  DWFXMLSerializer& operator=(const DWFXMLSerializer&) = delete;

  // Makes target the destination of the following writes. An output attached before is drained
  // into its target first. The element stack is kept: finish one document before the next.
  void attach(DWFOutputStream& target);
  // Drains everything into the target, flushes it and drops the output chain; the target is not
  // closed or deleted.
  void detachOutput();

  DWFString nextUUID(bool squash);

  // The declaration <?xml version="1.0" encoding="utf-8" ?> without a line break.
  void emitXMLHeader();
  // prefix is ready-made text such as "dwf:" or empty.
  void startElement(const DWFString& name, const DWFString& prefix = DWFString());
  // Writes nothing at all when value is empty, so optional attributes need no test of their own.
  void addAttribute(const DWFString& name, const DWFString& value, const DWFString& prefix = DWFString());
  // As addAttribute, but an empty value is written too (name=""): only for the attributes whose
  // element must always carry them.
  void addAttributeAlways(const DWFString& name, const DWFString& value, const DWFString& prefix = DWFString());
  void addAttribute(const DWFString& name, int32_t value, const DWFString& prefix = DWFString());
  void addAttribute(const DWFString& name, const float& value, const DWFString& prefix = DWFString());
  // The values formatted with "%.9g" (after widening to double), separated by single blanks.
  void addAttribute(const DWFString& name, const float* values, uint64_t count,
                    const DWFString& prefix = DWFString());
  void addAttribute(const DWFString& name, const double& value, const DWFString& prefix = DWFString());
  // The values formatted with "%.17g", separated by single blanks.
  void addAttribute(const DWFString& name, const double* values, uint64_t count,
                    const DWFString& prefix = DWFString());
  // Closes the open start tag and writes text as escaped character data. Child elements may
  // follow the text; more text may not follow a child.
  void addCData(const DWFString& text);
  void endElement();

  // The serializer's own buffered end of the output chain.
  class XMLOutputStream : public DWFBufferOutputStream {
   public:
    explicit XMLOutputStream(DWFOutputStream& target) noexcept;
    ~XMLOutputStream() override;

    // Selects whether writeText passes text through the XML escaper; on by default.
    void setEscaping(bool escape) noexcept { _escape = escape; }
    // Writes wide text (bytes = 2 x units) through the escaper when escaping is on, and always
    // through the UTF-8 encoder, into this buffer.
    void writeText(const DWFWChar* text, uint64_t bytes);

   private:
    bool _escape;
    DWFXMLEncodingOutputStream _xmlEncoder;
    DWFUTF8EncodingOutputStream _utf8Encoder;
  };

 private:
  // Markup and names: written as they are, without escaping.
  void writeMarkup(const DWFWChar* text);
  void writeMarkup(const DWFString& text);
  void writeEscaped(const DWFString& text);
  // Writes ` prefix name="value"`; the value is escaped when escapeValue is set.
  void writeAttribute(const DWFString& name, const DWFString& prefix, const DWFWChar* value, bool escapeValue);
  // Number formatting into _numberBuffer; each returns false when the buffer cannot be allocated
  // or grown, so that the caller throws under its own name.
  bool formatInt(int32_t value);
  template <typename Value>
  bool formatList(const Value* values, uint64_t count, int precision);
  bool appendNumberText(std::size_t& used, const char* text, std::size_t length);
  void releaseOutput() noexcept;

  XMLOutputStream* _output;
  DWFUUID& _uuidProvider;
  // True while the start tag of the innermost element is open, that is, until the next child,
  // text or end: ending the element then closes it as an empty-element tag.
  bool _startTagOpen;
  std::vector<DWFString> _elementStack;
  DWFWChar* _numberBuffer;
  std::size_t _numberBufferCapacity;
};

}  // namespace DWFCore

#endif
