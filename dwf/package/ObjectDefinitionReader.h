// DWFObjectDefinitionReader: the XML callback that reads an object definition document (the
// page, space, global or plain variant) and hands what it finds, item by item, to overridable
// provide operations: the document's version, each property set, each defined object and each
// instance. A second reader can be set as a filter that sees every item first. Objects and
// instances are made through an element builder, so a caller can replace how they are built.
//
// The reader follows the document by depth; nothing is kept per open element, so nesting of
// any depth costs nothing. What it acts on (prefixes "dwf:", "eCommon:", "ePlot:", "eModel:"
// are skipped from element and attribute names first; any other element is skipped):
//   depth 0  the root: PageObjectDefinition, SpaceObjectDefinition, ObjectDefinition or
//            GlobalObjectDefinition, with "version"; any other root turns the reader off for
//            good
//   depth 1  Properties (id, refs) | Objects | Instances
//   depth 2  Property inside Properties | Object inside Objects | Instance inside Instances
//   depth 3  Properties inside an Object or Instance: its "refs" name the object's sets
//   depth 4  Property inside that: a property of the object itself
//
// Ownership: everything the reader builds is its own until it is delivered, so an exception
// that leaves a parse half way (a refused attribute, the parser's own error) loses nothing: the
// pending items are freed with the reader or by discardPendingDocument. A provide operation
// takes what it is handed and returns what goes on to the next receiver (see below).
#ifndef DWF_PACKAGE_OBJECTDEFINITIONREADER_H
#define DWF_PACKAGE_OBJECTDEFINITIONREADER_H

#include <cstdint>
#include <memory>
#include <vector>

#include "dwf/package/DefinedObject.h"
#include "dwf/package/DefinedObjectInstance.h"
#include "dwf/package/Property.h"
#include "dwf/package/XMLElementBuilder.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLCallback.h"

namespace DWFToolkit {

class DWFPackageReader;

class DWFObjectDefinitionReader : public DWFCore::DWFXMLCallback {
 public:
  // Which items a reader delivers.
  enum teElementMask : uint8_t {
    eProvideVersion = 0x01,
    eProvideProperties = 0x02,
    eProvideObjects = 0x04,
    eProvideInstances = 0x08,
    eProvideAll = 0xFF,
  };

  // The ids a property set's "refs" names, in document order.
  typedef DWFDefinedObject::tReferenceList tReferenceList;
  // The properties of one property set, owned by whoever holds the list.
  typedef std::vector<std::unique_ptr<DWFProperty>> tPropertyList;

  // packageReader is kept for the caller's use and never owned; elementMask is a combination of
  // teElementMask bits.
  DWFObjectDefinitionReader(DWFPackageReader* packageReader, uint8_t elementMask);
  // Frees whatever a failed parse left pending. The filter is not touched.
  ~DWFObjectDefinitionReader() override;

  // The filter sees every item before this reader (see the provide operations); it stays the
  // caller's and must outlive the reading. Null removes it.
  void setFilterReader(DWFObjectDefinitionReader* filter) noexcept { _filter = filter; }
  DWFObjectDefinitionReader* filterReader() const noexcept { return _filter; }

  // The builder that makes the properties, objects and instances; it stays the caller's and
  // must outlive the reading. Null returns to the reader's own builder.
  void setElementBuilder(DWFXMLElementBuilder* builder) noexcept;
  DWFPackageReader* packageReader() const noexcept { return _packageReader; }
  uint8_t elementMask() const noexcept { return _elementMask; }

  // After a failed parse: frees what the broken document left pending and returns to the state
  // before a root, so that the next document is read from its start. What was delivered, the
  // instance count and the element mask stay.
  void discardPendingDocument() noexcept;

  void onStartElement(const char* name, const char** attributes) override;
  void onEndElement(const char* name) override;
  void onStartNamespace(const char* prefix, const char* uri) override;
  void onEndNamespace(const char* prefix) override;
  void onCharacterData(const char* data, int length) override;

  // The delivery protocol. When a filter is set, its operation is called first and what it
  // returns (or leaves) is what this reader's own operation receives.
  //
  // provideVersion: the root's "version"; returns the version to pass on.
  virtual double provideVersion(double version);
  // provideProperties: one root-level property set. A list pointer is null when the element had
  // no such content (no ids in "refs"; no Property child). A receiver keeps a list by moving it
  // out of its pointer; the reader frees whatever is left once its own operation has run, so a
  // filter that takes a list takes the set's list away from the reader.
  virtual void provideProperties(const DWFCore::DWFString& setId, std::unique_ptr<tReferenceList>& references,
                                 std::unique_ptr<tPropertyList>& properties);
  // provideObject, provideInstance: take the item (null included) and return the item to hand
  // on, ownership with it, or null. A filter returns its argument to let it through, null to
  // drop it (keeping or freeing it), or a replacement. The reader frees what its own operation
  // returns, so a receiver that keeps an item returns null. Here all three hand on what they
  // are given and keep nothing.
  virtual std::unique_ptr<DWFDefinedObject> provideObject(std::unique_ptr<DWFDefinedObject> object);
  virtual std::unique_ptr<DWFDefinedObjectInstance> provideInstance(std::unique_ptr<DWFDefinedObjectInstance> instance);

 private:
  // The list element the reader is inside.
  enum teSection : uint8_t { eNoSection = 0, ePropertiesSection = 2, eObjectsSection = 4, eInstancesSection = 8 };

  void startRoot(const char* localName, const char** attributes);
  void startListElement(const char* localName, const char** attributes);
  void startListItem(const char* localName, const char** attributes);
  void startItemProperties(const char* localName, const char** attributes);
  void startItemProperty(const char* localName, const char** attributes);
  void deliverPropertySet();
  void deliverCurrentElement();

  // Open elements; 0 before the root.
  uint32_t _depth;
  DWFPackageReader* _packageReader;
  DWFXMLElementBuilder _ownBuilder;
  DWFXMLElementBuilder* _builder;
  uint8_t _elementMask;
  teSection _section;
  // Instances met in the reader's life, across documents: the next instance's sequence.
  uint32_t _instanceCount;
  DWFObjectDefinitionReader* _filter;

  // The root-level property set being read.
  DWFCore::DWFString _setId;
  std::unique_ptr<tReferenceList> _setReferences;
  std::unique_ptr<tPropertyList> _setProperties;

  // The object or instance being read; which of the two is kept apart from the section, so
  // that delivery never depends on the document being well formed.
  std::unique_ptr<DWFDefinedObject> _currentElement;
  bool _currentIsInstance;
};

}  // namespace DWFToolkit

#endif
