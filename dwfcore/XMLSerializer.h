// DWFXMLSerializer: the streaming writer of every XML document of a DWF package. It writes
// UTF-8 into an attached output stream through a 16 KB write-behind buffer, keeps the stack of
// open elements and leaves the newest start tag open so that attributes can follow; an element
// with nothing after its attributes is closed as an empty-element tag.
//
// Element names, attribute names and prefixes are written as they are (as UTF-8), since a
// character reference is not allowed inside a name; attribute values and character data are
// escaped. Every piece goes into the buffer in its final form in one pass: markup as ready-made
// bytes, names encoded, values escaped and numbers formatted straight into the free space.
#ifndef DWFCORE_XMLSERIALIZER_H
#define DWFCORE_XMLSERIALIZER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dwfcore/Core.h"
#include "dwfcore/OutputStream.h"
#include "dwfcore/String.h"
// The stream classes of the former output chain, still reached through this header by its users.
#include "dwfcore/BufferOutputStream.h"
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
  // The same identifier's text as the provider holds it, valid until the provider's next call:
  // a writer that keeps the id copies it straight where it is kept, with no string in between.
  const DWFString& nextUUIDText(bool squash);
  // The next identifier's squashed text as DWFUUIDImpl::kSquashedChars ASCII bytes at out, for
  // a writer that keeps ids as bytes.
  void nextSquashedUUID(char* out);

  // Buffers the serializer keeps for writers that build an attribute value just before writing
  // it (a list of ids, say): reused from value to value, so the usual value costs no allocation.
  // They belong to the document being written, not to the thread or the process, so nothing of
  // them outlives the serializer. A writer must not use them across a call that may write.
  std::u16string& scratchUnits() { return _scratchUnits; }
  DWFString& scratchText() { return _scratchText; }

  // The empty prefix that the prefix parameters default to: one shared string, so that a call
  // without a prefix makes and destroys no string of its own. It is never destroyed, so that it
  // also serves writers running in destructors of static objects.
  static const DWFString& NoPrefix() {
    static const DWFString* const empty = new DWFString();
    return *empty;
  }

  // The declaration <?xml version="1.0" encoding="utf-8" ?> without a line break.
  void emitXMLHeader();
  // prefix is ready-made text such as "dwf:" or empty.
  void startElement(const DWFString& name, const DWFString& prefix = NoPrefix());
  // Writes nothing at all when value is empty, so optional attributes need no test of their own.
  // A value holding a high surrogate without its partner is refused ("Not a valid Unicode
  // string") with nothing of the attribute written.
  void addAttribute(const DWFString& name, const DWFString& value, const DWFString& prefix = NoPrefix());
  // Writes name="v1 v2 ... vn " (each of the count values escaped and followed by one blank),
  // the form of the documents' id lists, straight from the values: a list costs no joined copy.
  // Writes nothing when count is 0. A value holding a high surrogate without its partner is
  // refused ("Not a valid Unicode string") with nothing of the attribute written.
  void addListAttribute(const DWFString& name, const DWFString* const* values, std::size_t count,
                        const DWFString& prefix = NoPrefix());
  // As addAttribute, but an empty value is written too (name=""): only for the attributes whose
  // element must always carry them.
  void addAttributeAlways(const DWFString& name, const DWFString& value, const DWFString& prefix = NoPrefix());
  void addAttribute(const DWFString& name, int32_t value, const DWFString& prefix = NoPrefix());
  void addAttribute(const DWFString& name, const float& value, const DWFString& prefix = NoPrefix());
  // The values formatted with "%.9g" (after widening to double), separated by single blanks.
  void addAttribute(const DWFString& name, const float* values, uint64_t count,
                    const DWFString& prefix = NoPrefix());
  void addAttribute(const DWFString& name, const double& value, const DWFString& prefix = NoPrefix());
  // The values formatted with "%.17g", separated by single blanks.
  void addAttribute(const DWFString& name, const double* values, uint64_t count,
                    const DWFString& prefix = NoPrefix());
  // Closes the open start tag and writes text as escaped character data. Child elements may
  // follow the text; more text may not follow a child. Text that escaping refuses (as for
  // addAttribute) is refused before anything is written, and the start tag stays open.
  void addCData(const DWFString& text);
  void endElement();

  // A name that a writer uses for very many elements or attributes (its vocabulary), encoded to
  // UTF-8 once when it is made, so that each use only copies bytes. Writing through one gives
  // exactly the bytes of the same name and prefix passed as strings.
  class ElementName {
   public:
    explicit ElementName(const DWFString& name, const DWFString& prefix = NoPrefix());

   private:
    friend class DWFXMLSerializer;
    std::string _utf8;
  };
  class AttributeName {
   public:
    explicit AttributeName(const DWFString& name, const DWFString& prefix = NoPrefix());

   private:
    friend class DWFXMLSerializer;
    // The blank, the name and the opening of its value: ` prefix:name="`.
    std::string _markup;
  };
  // As the forms above with the name and prefix as strings. An element started with an
  // ElementName keeps pointing at its bytes until it ends, so the name must outlive the element
  // (writers keep theirs as static constants).
  void startElement(const ElementName& name);
  void addAttribute(const AttributeName& name, const DWFString& value);
  void addListAttribute(const AttributeName& name, const DWFString* const* values, std::size_t count);
  // name="text" from count bytes of ASCII that stand for themselves in a value (printable ASCII
  // and DEL, less the five with entities), copied as they are: for values a writer keeps as
  // bytes, such as generated ids; the bytes are those addAttribute writes for the same units. Writes nothing when count is 0. Any other byte is refused with
  // DWFInvalidArgumentException, with nothing of the attribute written.
  void addASCIIAttribute(const AttributeName& name, const char* text, std::size_t count);

  // A target that lends the serializer its own memory (a document built in memory, say), so
  // that the bytes are written there in their final place instead of being copied over from the
  // serializer's block. An attached target that is also a DirectTarget is written this way; it
  // then sees no write calls, only these.
  class DirectTarget {
   public:
    virtual ~DirectTarget() = default;
    // Room of at least minimum bytes after the bytes written so far; available is set to its
    // size. Throws when the room cannot be had.
    virtual char* room(std::size_t minimum, std::size_t& available) = 0;
    // The first count bytes of the last room given are written and belong to the target now.
    virtual void wrote(std::size_t count) noexcept = 0;
  };

  // The serializer's own buffered end of the output chain: a 16 KB block that reaches the
  // target in one write whenever the next piece does not fit, and on flush (or, for a direct
  // target, room in the target's memory that is handed over the same way).
  class XMLOutputStream : public DWFOutputStream, public virtual DWFCoreMemory {
   public:
    // Output is batched so that the target sees few, large writes.
    static constexpr std::size_t kCapacity = 16384;

    explicit XMLOutputStream(DWFOutputStream& target) noexcept;
    // Passes the held bytes to the target and flushes it; no failure of the target escapes.
    ~XMLOutputStream() override;

    XMLOutputStream(const XMLOutputStream&) = delete;
    XMLOutputStream& operator=(const XMLOutputStream&) = delete;

    // Passes the held bytes to the target and flushes it. When the target throws, the bytes
    // stay held. Before anything was written the target is left alone.
    void flush() override;
    // Bytes as they are.
    uint64_t write(const void* bytes, uint64_t bytesToWrite) override;

    // Selects whether writeText escapes text; on by default.
    void setEscaping(bool escape) noexcept { _escape = escape; }
    // Writes wide text (bytes = 2 x units, ending early at a zero unit) escaped when escaping is
    // on, and always as UTF-8. Escaped text that escaping refuses throws before anything of it
    // is written.
    void writeText(const DWFWChar* text, uint64_t bytes);

   private:
    friend class DWFXMLSerializer;

    std::size_t freeBytes() const noexcept { return static_cast<std::size_t>(_end - _cursor); }
    // The cursor, with at least count (at most kCapacity) bytes free after it: the held bytes go
    // to the target first when they would not fit otherwise.
    char* room(std::size_t count) {
      if (count > freeBytes()) makeRoom();
      return _cursor;
    }
    // Hands the held bytes to the target.
    void drain();
    // Drains, then makes at least kCapacity bytes free.
    void makeRoom();
    // The slow forms of the writes, for pieces that may not fit in the free space: each fills
    // the block, drains it and goes on.
    void putBytes(const char* bytes, std::size_t count);
    // Returns true when a zero unit ended the text before unitCount.
    bool putUTF8(const DWFWChar* text, std::size_t unitCount);
    // The text must hold no lone high surrogate (see detail::FindLoneHighSurrogate).
    void putEscaped(const DWFWChar* text, std::size_t unitCount);

    DWFOutputStream& _target;
    // The target itself when it is a direct one, else null.
    DirectTarget* _direct;
    // The room being filled, [_begin, _end): the block below, or room lent by the direct target
    // (empty, at the block, until the first piece).
    char* _begin;
    char* _end;
    char* _cursor;
    bool _escape;
    // Set when bytes went to the target since its last flush: a flush with nothing held and
    // nothing drained leaves the target alone.
    bool _drained;
    char _data[kCapacity];
  };

 private:
  // The writers behind the public operations; the values are validated, the output attached.
  // writeStringAttribute returns false, with nothing written, for a value that escaping refuses.
  bool writeStringAttribute(const DWFString& name, const DWFString& prefix, const DWFString& value);
  bool writeListAttribute(const DWFString& name, const DWFString& prefix, const DWFString* const* values,
                          std::size_t count);
  // The fast forms of the string and list attributes for a ready-made name: false when the
  // piece might not fit in the free space (nothing written), or, through refused, when escaping
  // refuses a value.
  bool putStringAttribute(const std::string& markup, const DWFString& value, bool& refused);
  bool putListAttribute(const std::string& markup, const DWFString* const* values, std::size_t count,
                        bool& refused);
  // The qualified name of an element as UTF-8, prefix and name being one text.
  static void encodeQualifiedName(const DWFString& name, const DWFString& prefix, std::string& out);
  template <typename Value>
  void writeNumberAttribute(const DWFString& name, const DWFString& prefix, const Value* values, uint64_t count);
  void releaseOutput() noexcept;

  XMLOutputStream* _output;
  DWFUUID& _uuidProvider;
  // True while the start tag of the innermost element is open, that is, until the next child,
  // text or end: ending the element then closes it as an empty-element tag.
  bool _startTagOpen;
  // The qualified names of the open elements, innermost last, already in UTF-8, so that end
  // tags are copied as they are: each the bytes of an ElementName, or (bytes null) the last
  // length bytes of _openNames, where names given as strings go one after another. The stacks
  // allocate only while the document grows deeper or its names longer than before.
  struct tOpenName {
    const char* bytes;
    std::size_t length;
  };
  std::string _openNames;
  std::vector<tOpenName> _openNameStack;
  std::u16string _scratchUnits;
  DWFString _scratchText;
};

}  // namespace DWFCore

#endif
