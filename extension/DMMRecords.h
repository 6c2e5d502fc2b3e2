// The plain records that DMM reactors (registered by other host modules) hand the module: custom
// XML attributes, properties, page resources and nodes, with the property-set and name-list
// records of the entity information; and the 3D DWF publisher that a client module may name.
//
// Every text field of the four DMM records is an owned, zero-terminated UTF-16 text allocated
// with new[] (DMMCopyText), or null. Copying a record copies every text into a new allocation
// of exactly length + 1 units (null stays null) and frees what the target held; assigning a
// record to itself changes nothing; destroying one frees its texts (and a property record's
// attribute records). The records are defined here, inline, because client modules build and
// copy them with their own code: nothing of them needs to be exported from the module.
#ifndef EXTENSION_DMMRECORDS_H
#define EXTENSION_DMMRECORDS_H

#include <cstdint>
#include <cstring>
#include <utility>

#include "dwfcore/Core.h"
#include "platform/host/Array.h"
#include "platform/host/db/ObjectId.h"

// A block-reference path: the block references through which an entity is reached, in the order
// the host gives them (outermost first).
typedef QxArray<QxDbObjectId> QxDbObjectIdArray;

// A copy of the text in a new allocation of length + 1 units; null for null. Throws
// std::bad_alloc when memory runs out.
inline DWFCore::DWFWChar* DMMCopyText(const DWFCore::DWFWChar* text) {
  if (text == nullptr) return nullptr;
  std::size_t units = DWFCore::DWFWCharLength(text) + 1;
  auto* copy = new DWFCore::DWFWChar[units];
  std::memcpy(copy, text, units * sizeof(DWFCore::DWFWChar));
  return copy;
}

inline void DMMFreeText(DWFCore::DWFWChar*& text) noexcept {
  delete[] text;
  text = nullptr;
}

// Replaces each target by a copy of its source, all or nothing: when a copy fails, the targets
// are null again and the failure is passed on.
template <std::size_t N>
void DMMCopyTexts(DWFCore::DWFWChar* (&targets)[N], const DWFCore::DWFWChar* const (&sources)[N]) {
  std::size_t done = 0;
  try {
    for (; done < N; ++done) targets[done] = DMMCopyText(sources[done]);
  } catch (...) {
    for (std::size_t i = 0; i < done; ++i) DMMFreeText(targets[i]);
    throw;
  }
}

// A custom XML attribute of a property: its namespace prefix and URI, its name and value.
struct DMMAttributeRecord {
  DWFCore::DWFWChar* nameSpace = nullptr;
  DWFCore::DWFWChar* nameSpaceUri = nullptr;
  DWFCore::DWFWChar* name = nullptr;
  DWFCore::DWFWChar* value = nullptr;

  DMMAttributeRecord() = default;
  DMMAttributeRecord(const DWFCore::DWFWChar* prefix, const DWFCore::DWFWChar* uri, const DWFCore::DWFWChar* name_,
                     const DWFCore::DWFWChar* value_) {
    DWFCore::DWFWChar* texts[4] = {};
    DMMCopyTexts(texts, {prefix, uri, name_, value_});
    take(texts);
  }
  DMMAttributeRecord(const DMMAttributeRecord& other)
      : DMMAttributeRecord(other.nameSpace, other.nameSpaceUri, other.name, other.value) {}
  DMMAttributeRecord& operator=(const DMMAttributeRecord& other) {
    if (this == &other) return *this;
    DMMAttributeRecord copy(other);
    swap(copy);
    return *this;
  }
  ~DMMAttributeRecord() {
    DMMFreeText(nameSpace);
    DMMFreeText(nameSpaceUri);
    DMMFreeText(name);
    DMMFreeText(value);
  }
  void swap(DMMAttributeRecord& other) noexcept {
    std::swap(nameSpace, other.nameSpace);
    std::swap(nameSpaceUri, other.nameSpaceUri);
    std::swap(name, other.name);
    std::swap(value, other.value);
  }

 private:
  void take(DWFCore::DWFWChar* (&texts)[4]) noexcept {
    nameSpace = texts[0];
    nameSpaceUri = texts[1];
    name = texts[2];
    value = texts[3];
  }
};

typedef QxArray<DMMAttributeRecord, QxArrayObjectCopyReallocator<DMMAttributeRecord>> DMMAttributeRecordArray;

// One property: name, value, type, units, category and its custom attributes. Whether a node's
// property carries the attributes is up to the module (page properties do not).
struct DMMPropertyRecord {
  DWFCore::DWFWChar* name = nullptr;
  DWFCore::DWFWChar* value = nullptr;
  DWFCore::DWFWChar* type = nullptr;
  DWFCore::DWFWChar* units = nullptr;
  DWFCore::DWFWChar* category = nullptr;
  DMMAttributeRecordArray attributes;

  DMMPropertyRecord() = default;
  DMMPropertyRecord(const DWFCore::DWFWChar* name_, const DWFCore::DWFWChar* value_,
                    const DWFCore::DWFWChar* type_ = nullptr, const DWFCore::DWFWChar* units_ = nullptr,
                    const DWFCore::DWFWChar* category_ = nullptr) {
    DWFCore::DWFWChar* texts[5] = {};
    DMMCopyTexts(texts, {name_, value_, type_, units_, category_});
    take(texts);
  }
  DMMPropertyRecord(const DMMPropertyRecord& other)
      : DMMPropertyRecord(other.name, other.value, other.type, other.units, other.category) {
    attributes = other.attributes;
  }
  DMMPropertyRecord& operator=(const DMMPropertyRecord& other) {
    if (this == &other) return *this;
    DMMPropertyRecord copy(other);
    swap(copy);
    return *this;
  }
  ~DMMPropertyRecord() {
    DMMFreeText(name);
    DMMFreeText(value);
    DMMFreeText(type);
    DMMFreeText(units);
    DMMFreeText(category);
  }
  void swap(DMMPropertyRecord& other) noexcept {
    std::swap(name, other.name);
    std::swap(value, other.value);
    std::swap(type, other.type);
    std::swap(units, other.units);
    std::swap(category, other.category);
    DMMAttributeRecordArray mine(std::move(attributes));
    attributes = std::move(other.attributes);
    other.attributes = std::move(mine);
  }

 private:
  void take(DWFCore::DWFWChar* (&texts)[5]) noexcept {
    name = texts[0];
    value = texts[1];
    type = texts[2];
    units = texts[3];
    category = texts[4];
  }
};

typedef QxArray<DMMPropertyRecord, QxArrayObjectCopyReallocator<DMMPropertyRecord>> DMMPropertyRecordArray;

// One page resource: three texts that the module carries unchanged into the end-sheet data;
// their meaning is the client's and the host DWF writer's.
struct DMMResourceRecord {
  DWFCore::DWFWChar* first = nullptr;
  DWFCore::DWFWChar* second = nullptr;
  DWFCore::DWFWChar* third = nullptr;

  DMMResourceRecord() = default;
  DMMResourceRecord(const DWFCore::DWFWChar* first_, const DWFCore::DWFWChar* second_,
                    const DWFCore::DWFWChar* third_) {
    DWFCore::DWFWChar* texts[3] = {};
    DMMCopyTexts(texts, {first_, second_, third_});
    first = texts[0];
    second = texts[1];
    third = texts[2];
  }
  DMMResourceRecord(const DMMResourceRecord& other) : DMMResourceRecord(other.first, other.second, other.third) {}
  DMMResourceRecord& operator=(const DMMResourceRecord& other) {
    if (this == &other) return *this;
    DMMResourceRecord copy(other);
    swap(copy);
    return *this;
  }
  ~DMMResourceRecord() {
    DMMFreeText(first);
    DMMFreeText(second);
    DMMFreeText(third);
  }
  void swap(DMMResourceRecord& other) noexcept {
    std::swap(first, other.first);
    std::swap(second, other.second);
    std::swap(third, other.third);
  }
};

typedef QxArray<DMMResourceRecord, QxArrayObjectCopyReallocator<DMMResourceRecord>> DMMResourceRecordArray;

// One node: its number (1 and up; -1 means no node) and its name.
struct DMMNodeRecord {
  int32_t number = 0;
  DWFCore::DWFWChar* name = nullptr;

  DMMNodeRecord() = default;
  // A record made for a number has the empty name (an allocated empty text, not null) until a
  // reactor names the node.
  explicit DMMNodeRecord(int32_t number_) : number(number_), name(DMMCopyText(u"")) {}
  DMMNodeRecord(int32_t number_, const DWFCore::DWFWChar* name_) : number(number_), name(DMMCopyText(name_)) {}
  DMMNodeRecord(const DMMNodeRecord& other) : DMMNodeRecord(other.number, other.name) {}
  DMMNodeRecord& operator=(const DMMNodeRecord& other) {
    if (this == &other) return *this;
    DMMNodeRecord copy(other);
    swap(copy);
    return *this;
  }
  ~DMMNodeRecord() { DMMFreeText(name); }
  void swap(DMMNodeRecord& other) noexcept {
    std::swap(number, other.number);
    std::swap(name, other.name);
  }
};

// A named property set that a reactor gives the entity information; the reactor keeps the
// record and its name.
struct DMMPropertySetRecord {
  DMMPropertyRecordArray properties;
  const DWFCore::DWFWChar* name = nullptr;
};

// One entry of a name list: three pointer-sized fields, of which the module reads only the
// second, a property-set name (null counts as the empty name). The other two are the client's.
struct DMMNameListEntry {
  const void* clientData1 = nullptr;
  const DWFCore::DWFWChar* name = nullptr;
  const void* clientData2 = nullptr;
};

static_assert(sizeof(DMMNameListEntry) == 24, "a name-list entry is three pointer-sized fields");

// The names of property sets a reactor attaches to a node.
typedef QxArray<DMMNameListEntry> DMMNameListRecord;

class Qx3dDwfNavTreeNode;

// The 3D DWF publisher: an object of another module that drives a 3D DWF publication. The
// module only stores a pointer to it and passes calls through; the meaning of the calls and of
// the ready flag is the publisher's.
class Qx3dDwfPublisher {
 public:
  virtual ~Qx3dDwfPublisher() = default;
  // The publication's own navigation tree node.
  virtual Qx3dDwfNavTreeNode* navigationTreeNode() = 0;
  // The two operations the entity information forwards to, arguments passed through untouched.
  virtual bool forwardedRequest(intptr_t first, intptr_t second, intptr_t third) = 0;
  virtual bool forwardedReadyRequest(intptr_t first, intptr_t second, intptr_t third) = 0;

  // Whether the publisher takes forwardedReadyRequest calls now.
  bool ready = false;
};

// The module-wide pointer to the publisher: null at load, set (or cleared with null) by the
// export that names the publisher; never owned.
Qx3dDwfPublisher* current3dDwfPublisher();
void setCurrent3dDwfPublisher(Qx3dDwfPublisher* publisher);

#endif
