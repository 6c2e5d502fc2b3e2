// DWFResourceContainer: the resources of one package section, indexed five ways at once (by
// href, object id, role, MIME type and parent resource), and written either as the section's
// table of contents in the manifest or as the "Resources" list of its descriptor. DWFSection
// derives from it and keeps its resource-to-content map in step through the add and remove
// hooks.
//
// Ownership: a resource added with own belongs to the container, which deletes it; any other
// is only observed, so the container hears of its deletion and drops it. Either way the
// container is one of the resource's notification sinks and follows its href changes.
//
// Every index keeps its own copy of the keys it files a resource under, and the container
// keeps, per resource, the entries it made for it. Removing a resource therefore erases only
// that resource's entries, whatever it is called now: a second resource with an href or object
// id that is already taken is found by role and MIME type and leaves the first one findable
// when it goes, and a resource whose object id, role or MIME type changed while indexed is
// still removed cleanly. Destruction visits every resource, the ones without an href entry
// included, and withdraws the container from each one it does not delete.
#ifndef DWF_PACKAGE_UTILITY_RESOURCECONTAINER_H
#define DWF_PACKAGE_UTILITY_RESOURCECONTAINER_H

#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>

#include "dwf/package/Resource.h"
#include "dwf/package/XMLSerializable.h"
#include "dwfcore/Iterator.h"
#include "dwfcore/Owner.h"
#include "dwfcore/String.h"
#include "dwfcore/UUID.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFResourceContainer : public DWFCore::DWFOwner, public DWFResource::NotificationSink {
 public:
  // Role and MIME indexes: every resource under its text (the empty text included); equal keys
  // keep the order in which their resources were added.
  typedef std::multimap<DWFCore::DWFString, DWFResource*> tTextIndex;
  typedef DWFCore::DWFIterator<DWFResource*> tResourceIterator;

  // The resources of one role, in the order they were added.
  class ResourceIterator : public DWFCore::DWFIterator<DWFResource*> {
   public:
    ResourceIterator(tTextIndex::iterator first, tTextIndex::iterator end) noexcept
        : _first(first), _end(end), _current(first) {}
    ~ResourceIterator() override;
    void restart() override { _current = _first; }
    bool hasCurrent() override { return _current != _end; }
    bool advance() override;
    // Past the end: DWFDoesNotExistException "No more elements".
    DWFResource*& get() override;

   private:
    tTextIndex::iterator _first;
    tTextIndex::iterator _end;
    tTextIndex::iterator _current;
  };

  // Every resource with its MIME type as the key, in MIME order.
  class ResourceKVIterator : public DWFCore::DWFKVIterator<DWFCore::DWFString, DWFResource*> {
   public:
    ResourceKVIterator(tTextIndex::iterator first, tTextIndex::iterator end) noexcept
        : _first(first), _end(end), _current(first) {}
    ~ResourceKVIterator() override;
    void restart() override { _current = _first; }
    bool hasCurrent() override { return _current != _end; }
    bool advance() override;
    // Past the end: DWFDoesNotExistException "No more elements". The key is the index's own
    // copy and must not be changed.
    DWFCore::DWFString& key() override;
    DWFResource*& value() override;

   private:
    tTextIndex::iterator _first;
    tTextIndex::iterator _end;
    tTextIndex::iterator _current;
  };

  // The container's face as a serializable object: the manifest form writes the "dwf:Toc"
  // element, the descriptor form the "Resources" list; any other flags write nothing.
  class _Serializer : public DWFXMLSerializable {
   public:
    explicit _Serializer(DWFResourceContainer& container) noexcept : _container(&container) {}
    ~_Serializer() override;
    _Serializer(const _Serializer&) = delete;
    _Serializer& operator=(const _Serializer&) = delete;

    void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

   private:
    DWFResourceContainer* _container;
  };

  DWFResourceContainer();
  // Deletes the resources it owns; every other resource loses the container as observer and
  // as sink, so that a resource outliving the container never calls it.
  ~DWFResourceContainer() override;
  DWFResourceContainer(const DWFResourceContainer&) = delete;
  DWFResourceContainer& operator=(const DWFResourceContainer&) = delete;

  // Adds resource (null: nothing, null returned). own makes the container its owner, else an
  // observer. An empty href is replaced by a new UUID. With replace, a resource already filed
  // under the same href is removed first (through _removeResource, deleted when owned and
  // deleteReplacedIfOwned) and returned unless deleted; without, the first keeps the href and
  // object id entries and the new one is filed by role and MIME type only. parent, when given,
  // is the resource whose object id the new one's parent object id takes in the manifest form.
  // Adding a resource that the container already holds files it again under what it is called
  // now; it is never taken for the resource it replaces.
  virtual DWFResource* addResource(DWFResource* resource, bool own, bool replace = true,
                                   bool deleteReplacedIfOwned = true, const DWFResource* parent = nullptr);
  // Takes the resource out of every index (nothing when the container does not hold it).
  // Returns null when it was owned here and deleteIfOwned deleted it, else the resource, which
  // the container neither owns nor observes any more.
  virtual DWFResource* _removeResource(DWFResource* resource, bool deleteIfOwned);
  // As _removeResource for the resource filed under resource's href: null when none is;
  // DWFTypeMismatchException "Resource with matching HREF was found but was not the same
  // object" when another one is, and nothing changes.
  DWFResource* removeResource(DWFResource& resource, bool deleteIfOwned);
  // Removes every resource of the role. Returns null when there were none or deleteIfOwned is
  // set; otherwise a new iterator, standing past its end, over the removed resources, which
  // the caller now keeps or deletes (restart it to walk them).
  virtual tResourceIterator* removeResourcesByRole(const DWFCore::DWFString& role, bool deleteIfOwned);

  DWFResource* findResourceByHREF(const DWFCore::DWFString& href) const;
  DWFResource* findResourceByObjectID(const DWFCore::DWFString& objectId) const;
  // Never null; empty when no resource has the role. The caller deletes it; it is valid until
  // the container changes.
  ResourceIterator* findResourcesByRole(const DWFCore::DWFString& role);
  // Never null; as findResourcesByRole.
  ResourceKVIterator* getResourcesByMIME();

  // An observed resource is being deleted: it leaves every index.
  void onOwnableDeleted(DWFCore::IDWFOwnable& ownable) override;
  // The href entry follows the resource's href.
  void hrefChanging(DWFResource* resource) override;
  void hrefChanged(DWFResource* resource) override;

  DWFXMLSerializable& getSerializable() noexcept { return _serializer; }
  // The folder name that the manifest form gives the resources' package paths; a section sets
  // its name here before it writes itself.
  void setPublishingName(const DWFCore::DWFString& name) { _publishingName = name; }
  const DWFCore::DWFString& publishingName() const noexcept { return _publishingName; }
  std::size_t resourceCount() const noexcept { return _records.size(); }
  bool holdsResource(DWFResource* resource) const { return _records.count(resource) != 0; }

 private:
  typedef std::map<DWFCore::DWFString, DWFResource*> tUniqueIndex;
  typedef std::multimap<const DWFResource*, DWFResource*> tParentIndex;

  // What the container filed one resource under: the key copies, whether the href and object
  // id entries are this resource's, and the positions of its multimap entries.
  struct tRecord {
    DWFCore::DWFString href;
    DWFCore::DWFString objectId;
    tTextIndex::iterator byRole;
    tTextIndex::iterator byMIME;
    tParentIndex::iterator byParent;
    bool hasParentEntry = false;
  };
  typedef std::unordered_map<DWFResource*, tRecord> tRecords;

  void fileResource(DWFResource* resource, bool replace, const DWFResource* parent);
  // Erases the resource's entries and its record; false when it had none.
  bool unfileResource(DWFResource* resource);
  // Drops the entries that name parent as the parent of filed resources.
  void forgetChildrenOf(const DWFResource* parent);
  void eraseUniqueEntry(tUniqueIndex& index, const DWFCore::DWFString& key, const DWFResource* resource);
  void serializeManifestForm(DWFCore::DWFXMLSerializer& serializer, uint32_t flags);
  void serializeDescriptorForm(DWFCore::DWFXMLSerializer& serializer, uint32_t flags);

  DWFCore::DWFUUID _uuidProvider;
  tUniqueIndex _byHref;
  tUniqueIndex _byObjectId;
  tTextIndex _byRole;
  tTextIndex _byMIME;
  tParentIndex _byParent;
  // Parents named by filed resources while not filed themselves: observed, so that their
  // deletion takes their entries out and a later resource at the same address is not taken for
  // them.
  std::set<DWFResource*> _observedParents;
  tRecords _records;
  DWFCore::DWFString _publishingName;
  _Serializer _serializer;
  // Set by the destructor, which has emptied the indexes: only the records are kept up.
  bool _destroying = false;
};

}  // namespace DWFToolkit

#endif
