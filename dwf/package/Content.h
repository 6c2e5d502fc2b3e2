// DWFContent: one content document of a package held in memory (its classes, features,
// entities, objects, groups and shared property sets) together with the instances that the
// package's section content resources place on those elements. The content is the reader of its
// own documents: it derives from the content reader and from the content resource reader and
// keeps what they provide, filing each element under its id and turning the id references of
// the document into links between the elements (and between them and property sets).
//
// How references resolve. An element's references to elements of collections read earlier in
// the document resolve when the element arrives; the others wait in a pending list until the
// end of their collection or of the document:
//   Class    classRefs            base classes         at the end of Classes
//   Feature  classRefs            classes              at once (later classes are dropped)
//   Entity   entityRefs           referenced entities  at the end of Entities
//            classRefs            classes              at once
//            featureRefs          features             at once
//   Object   entityRef (one id)   entity               at once; none found fails the read
//            featureRefs          features             at once
//   Group    contentElementRefs   members (any kind)   at once, the rest at the end of Groups
//   any set  refs                 referenced sets      at the end of the document, a shared
//                                                      set before a nested set of that id
// Ids that name nothing are dropped silently, except an object's entity. Every link made also
// goes into one of seven reverse indexes (what refers to an element).
//
// Ownership. The content owns every element and shared set it filed, and every instance. An
// element displaced from its id by a later one of the same id, and an instance sharing its id
// with a later one, stay owned (the links made to them stay valid) until unload or destruction.
// Child objects and nested property sets arrive before the object or container they stand in,
// which the reader still holds; the content keeps them aside and links them when that object
// or container arrives, so that nothing of the content ever points into what the reader frees
// when a parse fails (or what a filter drops): children left waiting stay top-level objects,
// sets left waiting are freed and forgotten at the end of the member they stood in.
//
// The resource references are counted by the operations that consult them but nothing adds to
// them, so unload and unloadResourceInstances never refuse.
#ifndef DWF_PACKAGE_CONTENT_H
#define DWF_PACKAGE_CONTENT_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "dwf/package/Class.h"
#include "dwf/package/ContentElement.h"
#include "dwf/package/Entity.h"
#include "dwf/package/Feature.h"
#include "dwf/package/Group.h"
#include "dwf/package/Instance.h"
#include "dwf/package/Object.h"
#include "dwf/package/PropertySet.h"
#include "dwf/package/XML.h"
#include "dwf/package/XMLBuildable.h"
#include "dwf/package/XMLSerializable.h"
#include "dwf/package/reader/ContentReader.h"
#include "dwf/package/reader/ContentResourceReader.h"
#include "dwfcore/Ownable.h"
#include "dwfcore/SkipList.h"
#include "dwfcore/String.h"
#include "dwfcore/UUID.h"
#include "dwfcore/XMLCallback.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFContentManager;
class DWFPackageReader;

// The content reader face of DWFContent. Both reader faces have a provideVersion, and the
// content keeps only the content document's version, so this face hands its version on under
// a name of its own.
class DWFContentDocumentReader : public DWFContentReader {
 public:
  DWFContentDocumentReader() : DWFContentReader(eProvideAll) {}
  const char* provideVersion(const char* version) override;

 protected:
  // The root's "version"; null when a filter dropped it.
  virtual void provideDocumentVersion(const char* version) = 0;
};

class DWFContent : public DWFContentDocumentReader,
                   public DWFContentResourceReader,
                   public DWFCore::DWFOwnable,
                   public DWFCore::DWFXMLBuildable,
                   public DWFXMLSerializable {
 public:
  typedef DWFContentReader::tUnresolvedList tUnresolvedList;
  typedef DWFCore::DWFXMLBuildable::tUnresolved tUnresolved;
  typedef DWFCore::DWFStringKeySkipList<DWFClass*> tClassMap;
  typedef DWFCore::DWFStringKeySkipList<DWFFeature*> tFeatureMap;
  typedef DWFCore::DWFStringKeySkipList<DWFEntity*> tEntityMap;
  typedef DWFCore::DWFStringKeySkipList<DWFObject*> tObjectMap;
  typedef DWFCore::DWFStringKeySkipList<DWFGroup*> tGroupMap;
  typedef DWFCore::DWFStringKeySkipList<DWFInstance*> tInstanceMap;
  typedef DWFCore::DWFStringKeySkipList<DWFPropertySet*> tPropertySetMap;
  // One resource's instances by the element they render; one element's in reading order.
  typedef std::multimap<const DWFRenderable*, DWFInstance*> tResourceInstances;
  typedef std::map<DWFCore::DWFString, tResourceInstances> tResourceInstanceIndex;

  // The reverse indexes: for a referenced element, the elements whose references reached it.
  enum teReverseIndex : int32_t {
    eBaseClassToClass = 0,
    eClassToEntity,
    eClassToFeature,
    eEntityToObject,
    eFeatureToEntity,
    eFeatureToObject,
    eElementToGroup,
    kReverseIndexCount,
  };

  // A content made in memory, loaded from the start. An empty id becomes the manager's next
  // UUID (the 36-character form); the href is the id and ".content.xml". A null manager throws
  // DWFInvalidArgumentException.
  DWFContent(DWFContentManager* contentManager, const DWFCore::DWFString& id);
  // A content to be read through packageReader (not owned), not loaded. An empty id leaves id and
  // href empty until the manifest's "Content" element is read. A null reader throws
  // DWFInvalidArgumentException.
  DWFContent(DWFPackageReader* packageReader, const DWFCore::DWFString& id);
  // Deletes everything the content owns, then tells its observers (its owner excepted).
  ~DWFContent() override;

  DWFContent(const DWFContent&) = delete;
  DWFContent& operator=(const DWFContent&) = delete;

  const DWFCore::DWFString& id() const noexcept { return _id; }
  // The href, made from the id (and kept) when it is empty.
  DWFCore::DWFString href();
  const DWFCore::DWFString& version() const noexcept { return _version; }
  bool isLoaded() const noexcept { return _loaded; }
  DWFContentManager* getContentManager() const noexcept { return _contentManager; }
  // The content manager files a content it adopts or makes through the reader constructor.
  void setContentManager(DWFContentManager* contentManager) noexcept { _contentManager = contentManager; }
  DWFPackageReader* getPackageReader() const noexcept { return _packageReader; }
  // The manager's UUID provider; without a manager DWFNullPointerException.
  DWFCore::DWFUUID* getIDProvider();

  // The element of the id: an object, else a group, an entity, a feature, a class; null when
  // none has it. Shared property sets and instances are not elements.
  DWFContentElement* getElement(const DWFCore::DWFString& id) const;

  const tClassMap& classes() const noexcept { return _classes; }
  const tFeatureMap& features() const noexcept { return _features; }
  const tEntityMap& entities() const noexcept { return _entities; }
  const tObjectMap& objects() const noexcept { return _objects; }
  const tGroupMap& groups() const noexcept { return _groups; }
  const tInstanceMap& instances() const noexcept { return _instances; }
  const tPropertySetMap& sharedPropertySets() const noexcept { return _sharedSets; }
  // Appends the elements whose references reached element through the index, in the order the
  // links were made.
  void getReferringElements(teReverseIndex index, const DWFContentElement* element,
                            DWFContentElement::tElementList& referring) const;

  // Section content resources, by their object ID.
  bool hasResourceInstances(const DWFCore::DWFString& resourceObjectID) const;
  // The instances read from the resource, or null.
  const tResourceInstances* getResourceInstances(const DWFCore::DWFString& resourceObjectID) const;
  // Moves the instances filed under oldID to newID; onto an ID that has instances already the
  // two lists are merged. Nothing happens when oldID has none.
  void rekeyResourceInstances(const DWFCore::DWFString& oldID, const DWFCore::DWFString& newID);
  // How often the resource is counted as referenced (nothing counts one yet, so 0).
  std::size_t resourceReferenceCount(const DWFCore::DWFString& resourceObjectID) const;

  // Reads the content document once, into this content: providerFlags for the read (see
  // DWFContentReader), filter (may be null, stays the caller's) sees every element first. The
  // content is loaded only once the whole document was read; after an exception the reader
  // faces are reset, what was filed stays filed and the exception reaches the caller. Without a
  // package reader DWFIllegalStateException; without the document in the package
  // DWFDoesNotExistException naming the href.
  virtual void load(DWFContentReader* filter = nullptr, int32_t providerFlags = DWFContentReader::eProvideAll);
  // Reads the content document into reader instead; the content itself is not changed (unless
  // it is the reader).
  virtual void load(DWFCore::DWFXMLCallback& reader);
  // Deletes every element, set and instance and empties every map, index and pending list,
  // leaving the content not loaded; id, href, version, manager, reader and namespaces stay.
  // With keepIfReferenced, a content whose resources are referenced is left alone (false).
  virtual bool unload(bool keepIfReferenced);
  // Deletes the instances read from one resource; false when it has none (or, with
  // keepIfReferenced, when the resource is referenced once).
  virtual bool unloadResourceInstances(const DWFCore::DWFString& resourceObjectID, bool keepIfReferenced);

  // The manifest's "Content" element: the first "href" and "contentId" ("dwf:" prefixes
  // ignored); without "contentId" the id is the href before ".content.xml", and an href without
  // it throws DWFUnexpectedException. A null list throws DWFInvalidArgumentException.
  using DWFCore::DWFXMLBuildable::parseAttributeList;
  void parseAttributeList(const char** attributes) override;

  // The first form the flags hold decides, and the flags reach every element unchanged:
  //   eManifestForm            the manifest's "dwf:Content" (href, contentId, mime "text/xml")
  //   eContentDocument         the whole content document: the root "Content" with the "dwf"
  //                            namespace and schema location for the version, the added
  //                            namespaces and "version"; then SharedProperties, Classes,
  //                            Features, Entities, Objects (those without a parent, each with
  //                            its children inside) and Groups, each when not empty, in id order
  //   eSectionContentDocument  "Instances" with the instances of the serialized resource ID,
  //                            nothing when it is empty or has none
  // An element's own exception (an object without entity) ends the write where it stands.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;
  // Declares a namespace on the content document's root and returns it. A prefix declared
  // before is refused with DWFUnexpectedException and the first stays; "dwf" and
  // "schemaLocation", which the root declares itself, are refused with
  // DWFInvalidArgumentException, and so is what DWFXMLNamespace refuses.
  DWFXMLNamespace& addNamespace(const DWFCore::DWFString& prefix, const DWFCore::DWFString& uri) override;
  // The resource whose instances eSectionContentDocument writes; the section content resource
  // sets it around its own write and clears it afterwards.
  void setSerializedResourceID(const DWFCore::DWFString& resourceObjectID) { _serializedResourceID = resourceObjectID; }
  const DWFCore::DWFString& serializedResourceID() const noexcept { return _serializedResourceID; }

  // The content document's elements, kept (each returns null: nothing is left to free).
  std::unique_ptr<DWFClass> provideClass(std::unique_ptr<DWFClass> element, tUnresolvedList& unresolved) override;
  std::unique_ptr<DWFFeature> provideFeature(std::unique_ptr<DWFFeature> element,
                                             tUnresolvedList& unresolved) override;
  std::unique_ptr<DWFEntity> provideEntity(std::unique_ptr<DWFEntity> element, tUnresolvedList& unresolved) override;
  std::unique_ptr<DWFObject> provideObject(std::unique_ptr<DWFObject> element, tUnresolvedList& unresolved) override;
  std::unique_ptr<DWFGroup> provideGroup(std::unique_ptr<DWFGroup> element, tUnresolvedList& unresolved) override;
  std::unique_ptr<DWFPropertySet> provideSharedProperty(std::unique_ptr<DWFPropertySet> set,
                                                        tUnresolvedList& unresolved) override;
  std::unique_ptr<DWFObject> provideChildObject(std::unique_ptr<DWFObject> child, DWFObject* parent,
                                                tUnresolvedList& unresolved) override;
  std::unique_ptr<DWFPropertySet> providePropertySet(std::unique_ptr<DWFPropertySet> set, DWFPropertyContainer* owner,
                                                     tUnresolvedList& unresolved) override;
  void onEndClasses() override;
  void onEndEntities() override;
  void onEndGroups() override;
  void onEndDocument() override;

  // A section content resource's instance: renders the object, else the feature, of the id;
  // filed under the resource. An id naming neither throws DWFUnexpectedException.
  std::unique_ptr<DWFInstance> provideInstance(std::unique_ptr<DWFInstance> instance,
                                               const DWFCore::DWFString& renderableReference,
                                               const DWFCore::DWFString& resourceObjectID) override;

 protected:
  void provideDocumentVersion(const char* version) override;

 private:
  // What refers to each referenced element, in the order the links were made. Nothing in the
  // toolkit walks an index in key order, so the keys are hashed.
  typedef std::unordered_map<const DWFContentElement*, DWFContentElement::tElementList> tReverseIndex;

  // Sets handed over before the container they stand in, with the container they wait for.
  typedef std::unordered_map<const DWFPropertyContainer*, std::vector<std::unique_ptr<DWFPropertySet>>>
      tWaitingSets;
  typedef std::unordered_map<const DWFObject*, std::vector<DWFObject*>> tWaitingChildren;

  // Filing (ContentLoading.cpp). fileElement takes the element into its map (the one it
  // displaces stays owned), gives it the sets and children that wait for it and attaches it.
  template <class Element>
  Element* fileElement(DWFCore::DWFStringKeySkipList<Element*>& map, std::unique_ptr<Element>& element);
  // A member of a collection: filed, its "refs" pending, each of its references handed to
  // resolve (filed element, entry); then what still waits is dropped.
  template <class Element, class Resolve>
  std::unique_ptr<Element> fileMember(DWFCore::DWFStringKeySkipList<Element*>& map, std::unique_ptr<Element> element,
                                      const tUnresolvedList& unresolved, Resolve&& resolve);
  void adoptWaitingSets(DWFPropertyContainer* owner);
  void addPendingSetReferences(DWFPropertyContainer* container, const tUnresolvedList& unresolved);
  DWFObject* fileObject(std::unique_ptr<DWFObject>& element, tUnresolvedList& unresolved);
  // At the end of each member, and when a document ends or fails: sets still waiting stood in
  // a container that never arrived (a filter dropped or replaced it, or the read failed); they
  // are forgotten by the temporary map and the pending list, then freed. Waiting children stay
  // top-level.
  void dropWaiting();
  // After a failed read into this content.
  void abandonDocument() noexcept;
  void link(teReverseIndex index, DWFContentElement* referenced, DWFContentElement* referring);

  DWFCore::DWFInputStream* openDocument();

  // Writing (ContentWriting.cpp).
  void serializeManifestReference(DWFCore::DWFXMLSerializer& serializer);
  void serializeDocument(DWFCore::DWFXMLSerializer& serializer, uint32_t flags);
  void serializeInstances(DWFCore::DWFXMLSerializer& serializer, uint32_t flags);

  DWFCore::DWFString _id;
  DWFCore::DWFString _href;
  DWFContentManager* _contentManager;
  DWFPackageReader* _packageReader;

  tClassMap _classes;
  tFeatureMap _features;
  tEntityMap _entities;
  tObjectMap _objects;
  tGroupMap _groups;
  tInstanceMap _instances;
  tPropertySetMap _sharedSets;
  // Sets nested in elements and sets, while a document is read; not owned.
  tPropertySetMap _temporarySets;
  // Elements and shared sets displaced from their id.
  std::vector<std::unique_ptr<DWFPropertySet>> _displaced;

  tReverseIndex _reverseIndexes[kReverseIndexCount];
  // The owner of the instances: each is in the list of the resource it was read from.
  tResourceInstanceIndex _resourceInstances;
  bool _loaded;
  DWFCore::DWFString _version;
  std::multiset<DWFCore::DWFString> _resourceReferences;
  DWFCore::DWFString _serializedResourceID;

  std::multimap<DWFClass*, DWFCore::DWFString> _pendingClassReferences;
  std::multimap<DWFEntity*, DWFCore::DWFString> _pendingEntityReferences;
  std::multimap<DWFGroup*, DWFCore::DWFString> _pendingGroupReferences;
  // The set references resolved at the end of the document, in the order they were read: each
  // names its container and its id's place in one buffer of the ids' characters. Those read
  // since the last end of a member lie from _pendingSetsOfMember on.
  struct tPendingSetReference {
    DWFPropertyContainer* container;
    std::size_t start;
    std::size_t length;
  };
  std::vector<tPendingSetReference> _pendingSetReferences;
  std::vector<DWFCore::DWFWChar> _pendingSetIds;
  std::size_t _pendingSetsOfMember = 0;
  tWaitingSets _waitingSets;
  tWaitingChildren _waitingChildren;

  // Extra namespaces of the document root, by prefix.
  std::map<DWFCore::DWFString, std::unique_ptr<DWFXMLNamespace>> _namespaces;
};

}  // namespace DWFToolkit

#endif
