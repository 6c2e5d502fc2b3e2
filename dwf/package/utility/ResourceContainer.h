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
// The container keeps, per resource, one record: a copy of the href and the object id it filed
// the resource under (the href and object id indexes are open-addressing hash tables of
// records, keyed by these copies, as the records themselves are found by resource), and the resource's links in its role bucket and its MIME bucket, where each role or
// MIME text is kept once for all of its resources. Adding a resource therefore costs one record
// with its two key copies and two hash entries, however many resources share a role or type.
// Removing a resource erases only that resource's entries, whatever it is called now: a second
// resource with an href or object id that is already taken is found by role and MIME type and
// leaves the first one findable when it goes, and a resource whose object id, role or MIME type
// changed while indexed is still removed cleanly. Destruction visits every resource in the order
// they were added, the ones without an href entry included, and withdraws the container from
// each one it does not delete.
#ifndef DWF_PACKAGE_UTILITY_RESOURCECONTAINER_H
#define DWF_PACKAGE_UTILITY_RESOURCECONTAINER_H

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dwf/package/Resource.h"
#include "dwf/package/XMLSerializable.h"
#include "dwfcore/Iterator.h"
#include "dwfcore/Owner.h"
#include "dwfcore/String.h"
#include "dwfcore/UUID.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFResourceContainer : public DWFCore::DWFOwner, public DWFResource::NotificationSink {
 private:
  struct tRecord;
  // The resources filed under one role or MIME text, in the order they were added.
  struct tTextBucket {
    tRecord* first = nullptr;
    tRecord* last = nullptr;
  };
  // Role and MIME indexes: one bucket per text (the empty text included), in text order.
  typedef std::map<DWFCore::DWFString, tTextBucket> tTextIndex;

 public:
  typedef DWFCore::DWFIterator<DWFResource*> tResourceIterator;

  // The resources of one role, in the order they were added.
  class ResourceIterator : public DWFCore::DWFIterator<DWFResource*> {
   public:
    ~ResourceIterator() override;
    void restart() override { _current = _first; }
    bool hasCurrent() override { return _current != nullptr; }
    bool advance() override;
    // Past the end: DWFDoesNotExistException "No more elements".
    DWFResource*& get() override;

   private:
    friend class DWFResourceContainer;
    explicit ResourceIterator(tRecord* first) noexcept : _first(first), _current(first) {}
    tRecord* _first;
    tRecord* _current;
  };

  // Every resource with its MIME type as the key, in MIME order (resources of one type in the
  // order they were added).
  class ResourceKVIterator : public DWFCore::DWFKVIterator<DWFCore::DWFString, DWFResource*> {
   public:
    ~ResourceKVIterator() override;
    void restart() override;
    bool hasCurrent() override { return _current != nullptr; }
    bool advance() override;
    // Past the end: DWFDoesNotExistException "No more elements". The key is the index's own
    // copy and must not be changed.
    DWFCore::DWFString& key() override;
    DWFResource*& value() override;

   private:
    friend class DWFResourceContainer;
    explicit ResourceKVIterator(tTextIndex& index) noexcept : _index(&index) { restart(); }
    tTextIndex* _index;
    tTextIndex::iterator _bucket;
    tRecord* _current = nullptr;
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
  bool holdsResource(DWFResource* resource) const;

 private:
  typedef std::multimap<const DWFResource*, DWFResource*> tParentIndex;

  // What the container filed one resource under: the key copies of its href and object id
  // (whose entries may belong to another resource of the same key), its places in the role and
  // MIME buckets, and its parent entry.
  struct tRecord {
    DWFResource* resource = nullptr;
    std::u16string href;
    std::u16string objectId;
    tTextIndex::iterator byRole;
    tTextIndex::iterator byMIME;
    tRecord* previousOfRole = nullptr;
    tRecord* nextOfRole = nullptr;
    tRecord* previousOfMIME = nullptr;
    tRecord* nextOfMIME = nullptr;
    tRecord* previousAdded = nullptr;
    tRecord* nextAdded = nullptr;
    tParentIndex::iterator byParent;
    bool roleFiled = false;
    bool mimeFiled = false;
    bool hasParentEntry = false;
  };

  // A hash table of records keyed by a part of each record (Key::of), with linear probing: an
  // entry is the key's hash and the record, so that a key that is absent costs one look at the
  // slots and no visit to any record. At most half the slots are used.
  template <class Key>
  class tRecordTable {
   public:
    typedef typename Key::tValue tValue;
    tRecordTable() = default;
    tRecordTable(const tRecordTable&) = delete;
    tRecordTable& operator=(const tRecordTable&) = delete;

    tRecord* find(tValue key) const noexcept;
    // Files record under its own key when no record has that key; returns the record filed
    // there now (record itself, or the other one).
    tRecord* insert(tRecord& record);
    // Files record under its own key in place of any other record there.
    void assign(tRecord& record);
    // Takes out the entry of key when it belongs to record; false when it does not.
    bool erase(tValue key, const tRecord& record) noexcept;
    void clear() noexcept;
    std::size_t size() const noexcept { return _count; }

   private:
    struct tSlot {
      std::size_t hash = 0;
      tRecord* record = nullptr;
    };
    // The slot of key, or the empty slot where the probe for it ended.
    std::size_t probe(tValue key, std::size_t hash) const noexcept;
    // Makes room for one more entry.
    void reserveOne();

    std::vector<tSlot> _slots;
    std::size_t _count = 0;
  };
  struct tByResource {
    typedef const DWFResource* tValue;
    static tValue of(const tRecord& record) noexcept { return record.resource; }
    static std::size_t hash(tValue resource) noexcept;
  };
  struct tByHref {
    typedef std::u16string_view tValue;
    static tValue of(const tRecord& record) noexcept { return record.href; }
    static std::size_t hash(tValue text) noexcept { return std::hash<std::u16string_view>()(text); }
  };
  struct tByObjectId {
    typedef std::u16string_view tValue;
    static tValue of(const tRecord& record) noexcept { return record.objectId; }
    static std::size_t hash(tValue text) noexcept { return std::hash<std::u16string_view>()(text); }
  };
  typedef tRecordTable<tByResource> tRecords;

  static std::u16string_view viewOf(const DWFCore::DWFString& text);
  // Files a resource that has no record yet.
  void fileResource(DWFResource* resource, bool replace, const DWFResource* parent);
  // Erases the resource's entries and its record; false when it had none.
  bool unfileResource(DWFResource* resource);
  // Drops the entries that name parent as the parent of filed resources.
  void forgetChildrenOf(const DWFResource* parent);
  // Appends record to the bucket of text, made when the text has none yet; the bucket list's
  // links are the record's own (role or MIME).
  static tTextIndex::iterator joinBucket(tTextIndex& index, const DWFCore::DWFString& text, tRecord& record,
                                         tRecord* tRecord::*previous, tRecord* tRecord::*next);
  static void leaveBucket(tTextIndex& index, tTextIndex::iterator bucket, tRecord& record,
                          tRecord* tRecord::*previous, tRecord* tRecord::*next);
  // The records in the order their resources were (last) added, which is the order in which the
  // destructor deals with them.
  void joinAddingOrder(tRecord& record) noexcept;
  void leaveAddingOrder(tRecord& record) noexcept;
  // Unlinks the record from the adding order, takes it out of the records and frees it.
  void eraseRecord(tRecord* record) noexcept;
  void serializeManifestForm(DWFCore::DWFXMLSerializer& serializer, uint32_t flags);
  void serializeDescriptorForm(DWFCore::DWFXMLSerializer& serializer, uint32_t flags);

  DWFCore::DWFUUID _uuidProvider;
  tRecordTable<tByHref> _byHref;
  tRecordTable<tByObjectId> _byObjectId;
  tTextIndex _byRole;
  tTextIndex _byMIME;
  tParentIndex _byParent;
  // Parents named by filed resources while not filed themselves: observed, so that their
  // deletion takes their entries out and a later resource at the same address is not taken for
  // them.
  std::set<DWFResource*> _observedParents;
  tRecords _records;
  tRecord* _firstAdded = nullptr;
  tRecord* _lastAdded = nullptr;
  DWFCore::DWFString _publishingName;
  _Serializer _serializer;
  // Set by the destructor, which has emptied the indexes: only the records are kept up.
  bool _destroying = false;
};

}  // namespace DWFToolkit

#endif
