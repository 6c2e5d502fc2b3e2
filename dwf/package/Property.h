// DWFProperty: one named value of a DWF document (name, value, category, type, units) with any
// number of custom attributes grouped by namespace prefix, written as one "Property" element.
//
// Packages can hold very many properties, so a property keeps little of its own but a proxy:
// its five strings are references into the process-wide string pool (equal texts of many
// properties share one copy), and the references, the owner, the observers and the custom
// attributes live in a content record that the core's memory manager may page out to its page
// store and that comes back on the next access. The property itself keeps a copy of the owner
// and the number of observers, so that ownership checks and the deletion of a property that
// only its owner observes never bring the content back.
//
// Archive of a paged-out content (8-byte little-endian unsigned integers, no header, no padding):
//   name, category, type, units, value   5 x 8   address of the pooled string
//   owner                                8       address, 0 for none
//   observer count N, observers          8 + 8N  addresses, ascending
//   prefix count M                       8
//   M groups, prefixes ascending:        string prefix, pair count K (8), K x (string name,
//                                        string value) in the order added
//   string                               byte count B (8, even), then B bytes of UTF-16LE
// Addresses instead of texts are sound only because the page store is private to the process
// and pooled strings live until it ends.
#ifndef DWF_PACKAGE_PROPERTY_H
#define DWF_PACKAGE_PROPERTY_H

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "dwf/package/Proxy.h"
#include "dwf/package/XML.h"
#include "dwf/package/XMLBuildable.h"
#include "dwf/package/XMLSerializable.h"
#include "dwfcore/MemoryManager.h"
#include "dwfcore/Ownable.h"
#include "dwfcore/Owner.h"
#include "dwfcore/SortedList.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

// Marked for default visibility: a module built with hidden visibility that hands properties
// to its clients can then export the class's type information (and nothing else of it).
class __attribute__((visibility("default"))) DWFProperty : public DWFCore::DWFXMLBuildable, public DWFXMLSerializable, public DWFCore::IDWFOwnable {
 public:
  // Custom attributes: per prefix (ascending DWFString order), (name, value) pairs in the
  // order added.
  typedef std::vector<std::pair<DWFCore::DWFString, DWFCore::DWFString>> tAttributeList;
  typedef std::map<DWFCore::DWFString, tAttributeList> tAttributeMap;

  // The observers of a content, each once, in ascending address order. Nearly every property
  // has one, its owner, which the set holds without an allocation.
  class tObserverSet {
   public:
    std::size_t count() const noexcept { return _many.empty() ? std::size_t(_hasOne) : _many.size(); }
    bool contains(DWFCore::DWFOwner* observer) const noexcept;
    // False when the observer was there already.
    bool insert(DWFCore::DWFOwner* observer);
    // False when the observer was not there.
    bool erase(DWFCore::DWFOwner* observer) noexcept;
    // The observers in ascending address order; valid until the set changes.
    DWFCore::DWFOwner* const* begin() const noexcept { return _many.empty() ? &_one : _many.data(); }
    DWFCore::DWFOwner* const* end() const noexcept { return begin() + count(); }

   private:
    // One observer sits in _one; two or more in _many, sorted, with _one unused.
    DWFCore::DWFOwner* _one = nullptr;
    bool _hasOne = false;
    std::vector<DWFCore::DWFOwner*> _many;
  };

  struct tPropertyContent {
    // A new content: all five strings the shared empty string, no owner, no observers.
    tPropertyContent();
    // The content of a copy: the same strings and custom attributes, no owner, no observers.
    struct tCopy {};
    tPropertyContent(const tPropertyContent& other, tCopy);
    tPropertyContent(const tPropertyContent&) = delete;
    tPropertyContent& operator=(const tPropertyContent&) = delete;

    const DWFCore::DWFString* name;
    const DWFCore::DWFString* category;
    const DWFCore::DWFString* type;
    const DWFCore::DWFString* units;
    const DWFCore::DWFString* value;
    DWFCore::DWFOwner* owner;
    // Told when the property is deleted; the owner, when there is one, is among them.
    tObserverSet observers;
    tAttributeMap xmlAttributes;
  };

  class tPropertyArchive {
   public:
    // Stores the content's archive under key (0 asks the store for a new key); returns the key.
    static int32_t save(DWFCore::DWFOutputAdapter& adapter, const tPropertyContent& content, int32_t key);
    // Fills an empty content from the archive stored under key. Throws DWFUnexpectedException
    // when the store has nothing there or the bytes are not a whole archive.
    static void load(DWFCore::DWFInputAdapter& adapter, int32_t key, tPropertyContent& content);

    static void encode(const tPropertyContent& content, std::vector<uint8_t>& bytes);
    // False when the bytes are not exactly one archive; every count and length is checked
    // against the bytes that remain before it is used.
    static bool decode(const std::vector<uint8_t>& bytes, tPropertyContent& content);
  };

  // An empty property for a reader to fill; it has no content until its first access.
  DWFProperty();
  DWFProperty(const DWFCore::DWFString& name, const DWFCore::DWFString& value,
              const DWFCore::DWFString& category = DWFCore::DWFString(),
              const DWFCore::DWFString& type = DWFCore::DWFString(),
              const DWFCore::DWFString& units = DWFCore::DWFString());
  // The same five strings and custom attributes; no owner, no observers, an empty namespace.
  DWFProperty(const DWFProperty& other);
  DWFProperty& operator=(const DWFProperty&) = delete;
  // Tells every observer except the owner, in ascending address order, then frees the content.
  ~DWFProperty() override;

  // The pooled strings; they stay valid while the process runs.
  const DWFCore::DWFString& getName() const;
  const DWFCore::DWFString& getValue() const;
  const DWFCore::DWFString& getCategory() const;
  const DWFCore::DWFString& getType() const;
  const DWFCore::DWFString& getUnits() const;

  // Each returns the pooled copy now held. A property held by containers keeps its place in
  // each when its category changes; one stored there under the new key is replaced.
  const DWFCore::DWFString& setCategory(const DWFCore::DWFString& category);
  const DWFCore::DWFString& setType(const DWFCore::DWFString& type);
  const DWFCore::DWFString& setUnits(const DWFCore::DWFString& units);

  // Adds prefix:name="value" under the namespace's prefix; a name already present under that
  // prefix takes the new value in its place, since an element may not repeat an attribute.
  // Throws DWFInvalidArgumentException when name or value is empty or name is not an XML name
  // without a colon; nothing is added then.
  void addXMLAttribute(const DWFXMLNamespace& xmlNamespace, const DWFCore::DWFString& name,
                       const DWFCore::DWFString& value);
  // A copy of the custom attributes.
  tAttributeMap getXMLAttributes() const;

  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;
  using DWFCore::DWFXMLBuildable::parseAttributeList;
  void parseAttributeList(const char** attributes) override;

  void setOwner(DWFCore::DWFOwner* owner) override;
  bool releaseOwner(DWFCore::DWFOwner* owner, bool removeFromObservers) override;
  DWFCore::DWFOwner* currentOwner() const override;
  void addObserver(DWFCore::DWFOwner* observer) override;
  bool removeObserver(DWFCore::DWFOwner* observer) override;

  // Paging state, for tests and diagnostics: whether the content is in memory, and the key of
  // its stored copy (0 when never stored).
  bool isResident() const noexcept { return _content.isResident(); }
  int32_t pageKey() const noexcept { return _content.pageKey(); }

 private:
  // Stores a custom attribute; a repeated name is replaced when replace is set, else the first
  // stays (the reading convention).
  void addXMLAttribute(const DWFCore::DWFString& prefix, const DWFCore::DWFString& name,
                       const DWFCore::DWFString& value, bool replace);
  void addParsedAttribute(const char* localName, const char* value);
  void announceDeletion();
  // Gives the property a new category and name (pooled strings), re-keying it in every
  // container that holds it, so that their indexes always key it by what it is called.
  void changeKey(const DWFCore::DWFString* category, const DWFCore::DWFString* name);

  // Reading pages the content in, so even the const operations go through a mutable proxy.
  mutable DWFCore::DWFProxy<tPropertyContent, std::allocator<tPropertyContent>, tPropertyArchive> _content;
  // Copies of the content's owner and of its number of observers, kept in step with it, so
  // that the owner can be asked for, and a property observed by its owner alone deleted,
  // without bringing a paged-out content back.
  DWFCore::DWFOwner* _owner = nullptr;
  std::size_t _observerCount = 0;
};

}  // namespace DWFToolkit

#endif
