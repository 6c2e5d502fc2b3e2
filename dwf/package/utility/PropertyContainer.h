// DWFPropertyContainer: the properties of a DWF element, addressed by (category, name) and kept
// also in the order they were added (the order they are written in), plus child containers that
// the container owns and others it only refers to. Resources, coordinate systems, defined
// objects and instances, property sets (and through them the content elements), sections and
// the manifest all hold their properties through it. It writes itself as one "Properties"
// element whose "refs" name the referenced containers; owned containers write their own
// elements before it, as siblings.
#ifndef DWF_PACKAGE_UTILITY_PROPERTYCONTAINER_H
#define DWF_PACKAGE_UTILITY_PROPERTYCONTAINER_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "dwf/package/Property.h"
#include "dwf/package/SquashedId.h"
#include "dwf/package/XMLSerializable.h"
#include "dwfcore/ChainedSkipList.h"
#include "dwfcore/Iterator.h"
#include "dwfcore/Owner.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFPropertyContainer : public DWFCore::DWFOwner {
 public:
  typedef std::vector<DWFPropertyContainer*> tList;
  // Key: the property's name; value: the property. The caller deletes the iterators.
  typedef DWFCore::DWFKVIterator<DWFCore::DWFString, DWFProperty*> tSortedIterator;
  typedef DWFCore::DWFIterator<DWFProperty*> tOrderedIterator;

  // The container's face as a serializable object, so that an element holding a container can
  // write it like any other child; it also holds the container's own id, which the "Properties"
  // element carries even where a subclass gives id() another meaning.
  class _Serializer : public DWFXMLSerializable {
   public:
    explicit _Serializer(DWFPropertyContainer& container) noexcept;
    _Serializer(DWFPropertyContainer& container, const DWFCore::DWFString& id);
    ~_Serializer() override;
    _Serializer(const _Serializer&) = delete;
    _Serializer& operator=(const _Serializer&) = delete;

    // Writes the container through its (virtual) serializeProperties.
    void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

   private:
    friend class DWFPropertyContainer;
    DWFPropertyContainer* _container;
    // The id, or (while it is empty) the id generated at the first write, kept in place until
    // asked for as a string: either may change under a const request for the id.
    mutable DWFCore::DWFString _id;
    mutable detail::tSquashedId _generatedId;
  };

  // Without an id (the id generated at its first write, as for every object of a document).
  DWFPropertyContainer() noexcept;
  explicit DWFPropertyContainer(const DWFCore::DWFString& id);
  // Deletes the properties it owns and stops observing the others, then deletes the owned
  // containers. Referenced containers are left alone.
  ~DWFPropertyContainer() override;
  DWFPropertyContainer(const DWFPropertyContainer&) = delete;
  DWFPropertyContainer& operator=(const DWFPropertyContainer&) = delete;

  // An observed property is being deleted by its owner: it leaves the index and the order.
  void onOwnableDeleted(DWFCore::IDWFOwnable& ownable) override;

  virtual const DWFCore::DWFString& id() const;

  // The property stored under (category, name), or null; the empty category is a category of
  // its own.
  virtual DWFProperty* findProperty(const DWFCore::DWFString& name,
                                    const DWFCore::DWFString& category = DWFCore::DWFString()) const;
  // A category's properties by name (null when the category was never used), or with the empty
  // category all properties, by category and then name.
  virtual tSortedIterator* getPropertiesSorted(const DWFCore::DWFString& category = DWFCore::DWFString());
  // The properties in the order they were added, all of them or those of one category; the
  // iterator holds its own copy of the pointers.
  virtual tOrderedIterator* getPropertiesInWriteOrder(const DWFCore::DWFString& category = DWFCore::DWFString());

  // Makes a property, adds it as owned and returns it.
  virtual DWFProperty* addProperty(const DWFCore::DWFString& name, const DWFCore::DWFString& value,
                                   const DWFCore::DWFString& category = DWFCore::DWFString(),
                                   const DWFCore::DWFString& type = DWFCore::DWFString(),
                                   const DWFCore::DWFString& units = DWFCore::DWFString());
  // own: the container takes the property itself; otherwise it stores and owns a copy and the
  // property stays as it was. Either way the stored property becomes owned by this container.
  // A property stored under the same (category, name) is replaced (deleted when owned here) and
  // the new one goes to the end of the write order. Adding, with own, a property that this
  // container already holds changes nothing but its ownership.
  virtual void addProperty(DWFProperty* property, bool own);
  // Removes the property stored under the given property's (category, name), which may be
  // another object; an owned one is deleted when deleteIfOwned, else released.
  virtual void removeProperty(DWFProperty* property, bool deleteIfOwned);

  // Takes ownership of a child container, written before this one. A container already owned
  // here is not added again; one owned by another container, this container itself or one that
  // owns it (directly or further up) is refused with DWFInvalidArgumentException, since either
  // would be deleted twice or own itself.
  virtual void addPropertyContainer(DWFPropertyContainer* container);
  // Refers to another container by its id, which this container's "refs" name.
  virtual void referencePropertyContainer(DWFPropertyContainer* container);

  // Append this container's children, in order, to list; the owned ones before the referenced.
  virtual void collectOwnedContainers(tList& list) const;
  virtual void collectReferencedContainers(tList& list) const;
  virtual void collectAllContainers(tList& list) const;
  // Hand the children over to the caller (who then owns the owned ones) and forget them;
  // keepAsReferences keeps each released owned container as a reference.
  virtual void releaseOwnedContainers(tList& list, bool keepAsReferences);
  virtual void releaseReferencedContainers(tList& list);
  virtual void releaseAllContainers(tList& list);

  // Stores copies of the source's properties (replacing equal keys). With takeContainers the
  // source's owned containers move here as owned ones, otherwise they become references here;
  // the source's referenced containers become references here. Copying from itself does nothing.
  virtual void copyProperties(DWFPropertyContainer& source, bool takeContainers = false,
                              bool keepReferencesInSource = false);

  virtual void setID(const DWFCore::DWFString& id);

  // Writes the owned containers, then this container's "Properties" element when it holds a
  // property or a reference. An empty own id, and the empty id of a referenced container, is
  // replaced by a new squashed UUID that the container keeps.
  virtual void serializeProperties(DWFCore::DWFXMLSerializer& serializer, uint32_t flags);

  // For writers that walk very many containers: ask early for what a write of the container
  // reads beyond the container itself. prefetchLists asks for its lists, and once they are in
  // the cache, prefetchReferences for the list of referenced containers. Only addresses are
  // read; nothing else changes.
  void prefetchLists() const noexcept {
    // The references hang off the container itself, so they can be asked for at once.
    _references.prefetch();
    if (!_lists) return;
    // The lists a write reads span two cache lines wherever the block lands.
    __builtin_prefetch(_lists.get());
    __builtin_prefetch(reinterpret_cast<const char*>(_lists.get()) + 64);
  }
  void prefetchReferences() const noexcept { _references.prefetch(); }
  // Where the fields a write reads begin, for prefetching ahead of a write; nothing is read.
  const void* writtenFields() const noexcept { return &_lists; }

  DWFXMLSerializable& getSerializable() noexcept { return _serializer; }
  std::size_t propertyCount() const noexcept { return _lists ? _lists->order.size() : 0; }

 private:
  typedef DWFCore::DWFStringKeyChainedSkipList<DWFProperty*> tPropertyIndex;

  // A held property whose category or name changes tells its containers, so that the index
  // keys it by what it is called now (see DWFProperty::changeKey): first every container makes
  // room under the new key (the only step that allocates; true when it added an entry, which
  // dropKey takes back when another container fails), then the key changes, then each moves
  // the property over. A property stored under the new key before is replaced as addProperty
  // replaces one (deleted when owned here, else no longer observed); the renamed property keeps
  // its place in the write order.
  friend class DWFProperty;
  bool reserveKey(DWFProperty* property, const DWFCore::DWFString& category, const DWFCore::DWFString& name);
  void dropKey(const DWFCore::DWFString& category, const DWFCore::DWFString& name) noexcept;
  void moveKey(DWFProperty* property, const DWFCore::DWFString& oldCategory, const DWFCore::DWFString& oldName,
               const DWFCore::DWFString& category, const DWFCore::DWFString& name);

  void forgetProperty(DWFProperty* property);
  void adoptContainer(DWFPropertyContainer* container);
  bool isThisOrOwnerOfThis(const DWFPropertyContainer* container) const noexcept;

  // One key of the short index: the pooled category and name a property is stored under (a
  // property being renamed is stored under its new key a moment before it takes it). A key
  // without a property (and name) only marks a category that held keys and holds none now: the
  // skip list keeps a category once used, and so does the short index, so that a category's
  // sorted walk is the same either way.
  struct tKey {
    const DWFCore::DWFString* category;
    const DWFCore::DWFString* name;
    DWFProperty* property;
  };
  // Up to this many properties the keys are searched one by one; the next one moves them into
  // the skip list.
  static constexpr std::size_t kShortIndex = 8;

  // The keys of the short index, in no particular order: the first two in place (most
  // containers hold one or two properties, and so need no list of their own), all of them in a
  // list once there are more.
  class tShortKeys {
   public:
    tKey* begin() noexcept { return _spilled ? _more.data() : _few; }
    tKey* end() noexcept { return _spilled ? _more.data() + _more.size() : _few + _fewCount; }
    const tKey* begin() const noexcept { return _spilled ? _more.data() : _few; }
    const tKey* end() const noexcept { return _spilled ? _more.data() + _more.size() : _few + _fewCount; }
    std::size_t size() const noexcept { return _spilled ? _more.size() : _fewCount; }
    void push_back(const tKey& key);
    // Removes the key at (one of this list's), moving the last key into its place.
    void erase(tKey* at) noexcept;
    void clear() noexcept;

   private:
    static constexpr std::size_t kFew = 2;
    tKey _few[kFew];
    std::size_t _fewCount = 0;
    bool _spilled = false;
    std::vector<tKey> _more;
  };

  // The containers referred to, in the order given. Most objects of a document refer to a set
  // or two and hold nothing else, so the first two are kept in place; a third moves them all
  // into one block holding its count, its room and the pointers, which doubles as it fills.
  // In place, an empty slot is null (a reference never is); the block is told by a tag in the
  // second slot, which a container's address, being aligned, never carries.
  class tReferences {
   public:
    tReferences() noexcept = default;
    ~tReferences() {
      if (spilled()) ::operator delete(block());
    }
    tReferences(const tReferences&) = delete;
    tReferences& operator=(const tReferences&) = delete;

    DWFPropertyContainer* const* begin() const noexcept {
      return spilled() ? block()->items() : reinterpret_cast<DWFPropertyContainer* const*>(_slots);
    }
    DWFPropertyContainer* const* end() const noexcept { return begin() + size(); }
    std::size_t size() const noexcept {
      if (spilled()) return block()->count;
      return std::size_t(_slots[0] != 0) + std::size_t(_slots[1] != 0);
    }
    bool empty() const noexcept { return size() == 0; }
    // Room for count more, so that the appends that follow cannot fail.
    void reserveMore(std::size_t count);
    void push_back(DWFPropertyContainer* container) {
      if (!spilled()) {
        for (uintptr_t& slot : _slots) {
          if (slot == 0) {
            slot = reinterpret_cast<uintptr_t>(container);
            return;
          }
        }
      }
      reserveMore(1);
      tBlock* held = block();
      held->items()[held->count++] = container;
    }
    // Appends containers (none of them null).
    void append(const tList& containers);
    // Forgets every reference; a block stays for the next ones.
    void clear() noexcept {
      if (spilled()) {
        block()->count = 0;
      } else {
        _slots[0] = _slots[1] = 0;
      }
    }
    void prefetch() const noexcept {
      if (spilled()) __builtin_prefetch(block());
    }

   private:
    struct tBlock {
      uint32_t count;
      uint32_t room;
      DWFPropertyContainer** items() noexcept { return reinterpret_cast<DWFPropertyContainer**>(this + 1); }
    };
    static constexpr uintptr_t kSpilled = 1;
    bool spilled() const noexcept { return (_slots[1] & kSpilled) != 0; }
    tBlock* block() const noexcept { return reinterpret_cast<tBlock*>(_slots[0]); }

    // Two references in place, or the block and the tag.
    uintptr_t _slots[2] = {0, 0};
  };
  static_assert(sizeof(tReferences) == 2 * sizeof(void*));

  // What a container holds beyond its references. A document can hold hundreds of thousands
  // of containers (every defined object and instance is one), most of them with nothing but a
  // reference or two or a couple of properties, so the lists are made on first use, and the
  // index is a short list of keys until it outgrows it: an empty container costs no
  // allocation, and one with one or two properties no more than its lists and write order.
  struct tLists {
    // What a write reads comes first, so that it shares the lines prefetchLists asks for.
    std::vector<DWFProperty*> order;
    tList owned;
    // (category, name) -> property; every property in it is in order once, and nothing else
    // is. The keys while the index is short, the skip list (and no keys) after.
    tShortKeys keys;
    std::unique_ptr<tPropertyIndex> index;
    // The container whose owned list holds this one; lets a container refuse a second owner
    // and leave its owner's list when it is deleted. Only owned containers have one, and they
    // are few, so it waits here rather than in every container.
    DWFPropertyContainer* owningContainer = nullptr;
  };
  // The lists, made when missing.
  tLists& lists();
  // The property stored under (category, name), or null; allocates nothing.
  DWFProperty** findStored(const DWFCore::DWFString& category, const DWFCore::DWFString& name) const;
  // Stores property under (category, name), which must be pooled strings, unless a property is
  // stored there already: true when it was stored.
  bool insertKey(const DWFCore::DWFString& category, const DWFCore::DWFString& name, DWFProperty* property);
  // Removes the entry under (category, name), if any; allocates nothing.
  void removeKey(const DWFCore::DWFString& category, const DWFCore::DWFString& name) noexcept;
  // Replaces the short index by the skip list.
  void growIndex();

  // The owner, or null; never makes the lists.
  DWFPropertyContainer* owningContainer() const noexcept { return _lists ? _lists->owningContainer : nullptr; }

  std::unique_ptr<tLists> _lists;
  tReferences _references;
  _Serializer _serializer;
};

}  // namespace DWFToolkit

#endif
