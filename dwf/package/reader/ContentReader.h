// DWFContentReader: the XML callback that reads a package's content document and hands each
// element it declares, once the element has been read whole, to an overridable provide
// operation together with the references the element leaves to be resolved. The reader keeps
// nothing it has handed over: the class that keeps the elements (the content) derives from it
// and overrides the provide operations. A second reader can be set as a filter that sees every
// item first.
//
// What the reader acts on (element names are compared after "dwf:" is removed, and only that
// prefix; the elements read their own attributes):
//   depth 0   Content, with "version" (also "dwf:version"; every one is provided); any other
//             root turns the provider flags off for the rest of the document
//   depth 1   Classes | Features | Entities | Objects | Groups | SharedProperties, each read
//             only when its provider flag is set
//   depth 2   the member the open collection holds: Class | Feature | Entity | Object | Group |
//             Properties (a shared property set); anything else is not built, and its end finds
//             no element to provide
//   deeper    Object inside Objects (a child object of the object it is in) | Properties (a
//             property set of the element or set it is in) | Property (a property added to the
//             innermost open element or set; skipped when there is none)
//
// An element is provided at its end tag, after what it holds: its property sets (innermost
// first, each with its owner), then for objects its child objects (deepest first), then the
// element itself; the end-of-collection hooks follow the collection's last member, and
// onEndDocument comes last.
//
// Ownership: every element the reader builds is its own until it is handed over, so an
// exception that ends a parse half way (a refused attribute, the parser's own error, a
// receiver's) loses nothing: what is pending is freed with the reader or by
// discardPendingDocument. Objects and property sets nest at most kMaximumNesting deep, so that
// no later walk, write or delete of what was read recurses without bound.
#ifndef DWF_PACKAGE_READER_CONTENTREADER_H
#define DWF_PACKAGE_READER_CONTENTREADER_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "dwf/package/Class.h"
#include "dwf/package/Entity.h"
#include "dwf/package/Feature.h"
#include "dwf/package/Group.h"
#include "dwf/package/Object.h"
#include "dwf/package/PropertySet.h"
#include "dwf/package/XMLElementBuilder.h"
#include "dwfcore/XMLCallback.h"

namespace DWFToolkit {

class DWFContentReader : public DWFCore::DWFXMLCallback {
 public:
  // Which parts of a document are read.
  enum teProviderType : int32_t {
    eProvideNone = 0x000,
    eProvideClasses = 0x001,
    eProvideFeatures = 0x002,
    eProvideEntities = 0x004,
    eProvideObjects = 0x008,
    eProvideGroups = 0x010,
    eProvideSharedProperties = 0x020,
    eProvideVersion = 0x100,
    // The root's attributes are looked at only when one of these bits is set.
    eProvideAttributes = 0xF00,
    eProvideAll = 0xFFF,
  };

  typedef DWFXMLElementBuilder::tUnresolvedList tUnresolvedList;

  // How many Object and Properties elements may be open at once, one inside the other. Real
  // documents nest assemblies a few tens deep; the limit keeps the recursive walks, writes and
  // deletes of nested sets and objects well inside the stack.
  static constexpr std::size_t kMaximumNesting = 512;

  explicit DWFContentReader(int32_t providerFlags = eProvideAll);
  // Frees whatever a failed parse left pending. The filter is not touched.
  ~DWFContentReader() override;

  // The flags for the next document; the end of every document sets them back to eProvideAll.
  void setProviderFlags(int32_t providerFlags) noexcept { _providerFlags = providerFlags; }
  int32_t getProviderFlags() const noexcept { return _providerFlags; }
  // The filter sees every item before this reader (see the provide operations); it stays the
  // caller's and must outlive the reading. The end of every document removes it; null removes
  // it too.
  void setFilter(DWFContentReader* filter) noexcept { _filter = filter; }
  DWFContentReader* getFilter() const noexcept { return _filter; }
  // The builder that makes the elements and properties; it stays the caller's and must outlive
  // the reading. Null returns to the reader's own builder.
  void setElementBuilder(DWFXMLElementBuilder* builder) noexcept;

  // After a failed parse: frees the elements still open and returns to the state the end of a
  // document leaves (provider flags eProvideAll, no filter), so that the next document is read
  // from its start. onEndDocument is not called.
  void discardPendingDocument() noexcept;

  void onStartElement(const char* name, const char** attributes) override;
  void onEndElement(const char* name) override;
  void onStartNamespace(const char* prefix, const char* uri) override;
  void onEndNamespace(const char* prefix) override;
  void onCharacterData(const char* data, int length) override;

  // The delivery protocol. When a filter is set, its operation is called first and what it
  // returns is what this reader's own operation receives.
  //
  // provideVersion: a "version" of the root, UTF-8; returns the version to pass on.
  virtual const char* provideVersion(const char* version);
  // The element operations take the element (null included, when a filter dropped it) and
  // return the element to hand on, ownership with it, or null. A filter returns its argument
  // to let it through, null to drop it (keeping or freeing it), or a replacement (freeing or
  // keeping what it replaces). The reader frees what its own operation returns, so a receiver
  // that keeps an element returns null. Here all of them hand on what they are given.
  //
  // unresolved: the references the element's attributes name, in attribute order; the list is
  // the reader's and is dropped after the call, so a receiver copies what it needs.
  virtual std::unique_ptr<DWFClass> provideClass(std::unique_ptr<DWFClass> element, tUnresolvedList& unresolved);
  virtual std::unique_ptr<DWFFeature> provideFeature(std::unique_ptr<DWFFeature> element, tUnresolvedList& unresolved);
  virtual std::unique_ptr<DWFEntity> provideEntity(std::unique_ptr<DWFEntity> element, tUnresolvedList& unresolved);
  // Top-level objects only; objects inside objects come through provideChildObject.
  virtual std::unique_ptr<DWFObject> provideObject(std::unique_ptr<DWFObject> element, tUnresolvedList& unresolved);
  virtual std::unique_ptr<DWFGroup> provideGroup(std::unique_ptr<DWFGroup> element, tUnresolvedList& unresolved);
  virtual std::unique_ptr<DWFPropertySet> provideSharedProperty(std::unique_ptr<DWFPropertySet> set,
                                                                tUnresolvedList& unresolved);
  // parent: the object the child's element stands in, still the reader's (it is provided
  // later); null when the child stands directly in a member that was not built.
  virtual std::unique_ptr<DWFObject> provideChildObject(std::unique_ptr<DWFObject> child, DWFObject* parent,
                                                        tUnresolvedList& unresolved);
  // owner: the element or set the set's element stands in, still the reader's.
  virtual std::unique_ptr<DWFPropertySet> providePropertySet(std::unique_ptr<DWFPropertySet> set,
                                                             DWFPropertyContainer* owner, tUnresolvedList& unresolved);

  // After the last member of each collection (SharedProperties has no hook), and at the end of
  // the document.
  virtual void onEndClasses();
  virtual void onEndFeatures();
  virtual void onEndEntities();
  virtual void onEndObjects();
  virtual void onEndGroups();
  virtual void onEndDocument();

 private:
  // The collection open at depth 1; the values are the provider flags that admit them.
  enum teCollection : int32_t {
    eNoCollection = 0,
    eClassesCollection = eProvideClasses,
    eFeaturesCollection = eProvideFeatures,
    eEntitiesCollection = eProvideEntities,
    eObjectsCollection = eProvideObjects,
    eGroupsCollection = eProvideGroups,
    eSharedPropertiesCollection = eProvideSharedProperties,
  };

  // An element or property set whose element is open, with the references its attributes
  // named. Every element pushed is a property set (the content elements derive from it).
  struct _tOpenContainer {
    std::unique_ptr<DWFPropertySet> container;
    tUnresolvedList unresolved;
  };

  template <class Element>
  using tProvide = std::unique_ptr<Element> (DWFContentReader::*)(std::unique_ptr<Element>, tUnresolvedList&);

  void startRoot(const char** attributes);
  void startCollection(const char* localName);
  void startMember(const char* localName, const char** attributes);
  void startNested(const char* localName, const char** attributes);
  void addProperty(const char** attributes);
  // Builds with build(unresolved list) and pushes what it makes.
  template <class Build>
  void push(Build&& build);
  void endCollection();
  void endMember();
  void resetDocument() noexcept;

  // The six member providers: the element on top, checked to be of its class, handed through
  // the filter to provide, then dropped from the stack.
  template <class Element>
  void provideMember(const char* function, tProvide<Element> provide);
  void _provideClass();
  void _provideFeature();
  void _provideEntity();
  void _provideObject();
  void _provideGroup();
  void _provideSharedProperty();
  void _provideChildObject();
  void _providePropertySet();

  // Open elements; 0 before the root.
  uint32_t _depth;
  DWFXMLElementBuilder _ownBuilder;
  DWFXMLElementBuilder* _builder;
  teCollection _collection;
  int32_t _providerFlags;
  DWFContentReader* _filter;
  // Innermost on top.
  std::vector<_tOpenContainer> _open;
};

}  // namespace DWFToolkit

#endif
