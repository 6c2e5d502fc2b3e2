// DWFProperty: construction through the string pool, the "Property" element in both
// directions, custom attributes, the ownership protocol and the paging archive of the content.
#include "dwf/package/Property.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <cstring>
#include <string>

#include "dwf/package/XMLAttributeReader.h"
#include "dwf/package/utility/PropertyContainer.h"
#include "dwfcore/Exception.h"
#include "dwfcore/InternedStrings.h"

namespace DWFToolkit {

using DWFCore::DWFOwner;
using DWFCore::DWFString;
using DWFCore::DWFWChar;

// The archive keeps addresses in 8-byte fields and its integers in the machine's order, which
// it names little-endian.
static_assert(sizeof(void*) == 8, "the property archive stores addresses in 8-byte fields");
static_assert(std::endian::native == std::endian::little, "the property archive is little-endian");

namespace {

// The string a new content refers to five times. It is not a pool entry and lives until the
// process ends, so that archives may hold its address like any pooled string's.
const DWFString* sharedEmptyString() {
  static const DWFString* const empty = new DWFString();
  return empty;
}

const DWFString* pooled(const DWFString& text) { return DWFCore::DWFInternedStrings::instance().insert(text); }
const DWFString* pooledUTF8(const char* text) { return DWFCore::DWFInternedStrings::instance().insertUTF8(text); }

// The names this class writes and reads, built once: every property written needs them.
struct tNames {
  DWFString element{DWFXMLVocabulary::kElementProperty};
  DWFString name{DWFXMLVocabulary::kAttributeName};
  DWFString value{DWFXMLVocabulary::kAttributeValue};
  DWFString category{DWFXMLVocabulary::kAttributeCategory};
  DWFString type{DWFXMLVocabulary::kAttributeType};
  DWFString units{DWFXMLVocabulary::kAttributeUnits};
  DWFString manifestPrefix{DWFXMLVocabulary::kPrefixDWF};
  // The prefix of custom attributes read without one of their own.
  DWFString unknownPrefix{"unknown"};
};

const tNames& names() {
  static const tNames instance;
  return instance;
}

// The attributes parseAttributeList knows, in the order it tests them.
enum tKnownAttribute { eName, eValue, eType, eUnits, eCategory };
constexpr const char* kKnownAttributes[] = {DWFXMLVocabulary::kAttributeName, DWFXMLVocabulary::kAttributeValue,
                                            DWFXMLVocabulary::kAttributeType, DWFXMLVocabulary::kAttributeUnits,
                                            DWFXMLVocabulary::kAttributeCategory};

// Archive writing and reading helpers. Counts are checked against the bytes that remain, so a
// damaged archive can neither run past its end nor make a huge allocation. The writer fills a
// buffer sized beforehand for the whole archive, so that encoding a content is one allocation
// at most (none when the buffer is reused).
class tArchiveWriter {
 public:
  explicit tArchiveWriter(uint8_t* bytes) noexcept : _next(bytes) {}

  void put64(uint64_t value) noexcept {
    std::memcpy(_next, &value, sizeof value);
    _next += sizeof value;
  }

  void putAddress(const void* address) noexcept { put64(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(address))); }

  void putString(const DWFString& text) noexcept {
    const std::size_t units = text.chars();
    put64(uint64_t(units) * sizeof(DWFWChar));
    // UTF-16LE, which is the machine's own order (asserted above).
    if (units != 0) std::memcpy(_next, static_cast<const DWFWChar*>(text), units * sizeof(DWFWChar));
    _next += units * sizeof(DWFWChar);
  }

 private:
  uint8_t* _next;
};

// The bytes of one archive on their way to or from the store: one buffer per thread, reused,
// since page-outs come in batches of thousands of contents. A buffer grown past 64 KiB by an
// unusually large content is let go again when its use ends.
class tArchiveBuffer {
 public:
  tArchiveBuffer() : bytes(threadBuffer()) {}
  ~tArchiveBuffer() {
    if (bytes.capacity() > kKept) std::vector<uint8_t>().swap(bytes);
  }
  tArchiveBuffer(const tArchiveBuffer&) = delete;
  tArchiveBuffer& operator=(const tArchiveBuffer&) = delete;

  std::vector<uint8_t>& bytes;

 private:
  static constexpr std::size_t kKept = 64 * 1024;
  static std::vector<uint8_t>& threadBuffer() {
    thread_local std::vector<uint8_t> buffer;
    return buffer;
  }
};

std::size_t archivedSize(const DWFString& text) { return 8 + text.chars() * sizeof(DWFWChar); }

class tArchiveReader {
 public:
  explicit tArchiveReader(const std::vector<uint8_t>& bytes) : _bytes(bytes) {}

  std::size_t remaining() const { return _bytes.size() - _position; }

  bool take64(uint64_t& value) {
    if (remaining() < 8) return false;
    std::memcpy(&value, _bytes.data() + _position, 8);
    _position += 8;
    return true;
  }

  template <class Pointer>
  bool takeAddress(Pointer& pointer) {
    uint64_t value = 0;
    if (!take64(value)) return false;
    pointer = reinterpret_cast<Pointer>(static_cast<uintptr_t>(value));
    return true;
  }

  bool takeString(DWFString& text) {
    uint64_t byteCount = 0;
    if (!take64(byteCount) || byteCount % sizeof(DWFWChar) != 0 || byteCount > remaining()) return false;
    const std::size_t units = std::size_t(byteCount / sizeof(DWFWChar));
    std::u16string data(units, u'\0');
    for (std::size_t i = 0; i < units; ++i) {
      data[i] = DWFWChar(_bytes[_position + 2 * i] | (_bytes[_position + 2 * i + 1] << 8));
    }
    _position += std::size_t(byteCount);
    text.assign(data.data(), units * sizeof(DWFWChar));
    return true;
  }

 private:
  const std::vector<uint8_t>& _bytes;
  std::size_t _position = 0;
};

}  // namespace

// Content.

DWFProperty::tPropertyContent::tPropertyContent()
    : name(sharedEmptyString()),
      category(sharedEmptyString()),
      type(sharedEmptyString()),
      units(sharedEmptyString()),
      value(sharedEmptyString()),
      owner(nullptr) {}

DWFProperty::tPropertyContent::tPropertyContent(const tPropertyContent& other, tCopy)
    : name(other.name),
      category(other.category),
      type(other.type),
      units(other.units),
      value(other.value),
      owner(nullptr),
      xmlAttributes(other.xmlAttributes) {}

// Observer sets.

bool DWFProperty::tObserverSet::contains(DWFOwner* observer) const noexcept {
  if (_many.empty()) return _hasOne && _one == observer;
  return std::binary_search(_many.begin(), _many.end(), observer, std::less<DWFOwner*>());
}

bool DWFProperty::tObserverSet::insert(DWFOwner* observer) {
  if (contains(observer)) return false;
  if (_many.empty() && !_hasOne) {
    _one = observer;
    _hasOne = true;
    return true;
  }
  if (_many.empty()) {
    _many.reserve(2);
    _many.push_back(_one);
    _hasOne = false;
    _one = nullptr;
  }
  _many.insert(std::lower_bound(_many.begin(), _many.end(), observer, std::less<DWFOwner*>()), observer);
  return true;
}

bool DWFProperty::tObserverSet::erase(DWFOwner* observer) noexcept {
  if (_many.empty()) {
    if (!_hasOne || _one != observer) return false;
    _one = nullptr;
    _hasOne = false;
    return true;
  }
  const auto found = std::lower_bound(_many.begin(), _many.end(), observer, std::less<DWFOwner*>());
  if (found == _many.end() || *found != observer) return false;
  _many.erase(found);
  if (_many.size() == 1) {
    _one = _many.front();
    _hasOne = true;
    _many.clear();
  }
  return true;
}

// Archive.

void DWFProperty::tPropertyArchive::encode(const tPropertyContent& content, std::vector<uint8_t>& bytes) {
  // Five strings, the owner, the observer count and the prefix count, then the variable parts.
  std::size_t size = 8 * 8 + 8 * content.observers.count();
  for (const auto& [prefix, pairs] : content.xmlAttributes) {
    size += archivedSize(prefix) + 8;
    for (const auto& [name, value] : pairs) size += archivedSize(name) + archivedSize(value);
  }
  bytes.resize(size);
  tArchiveWriter writer(bytes.data());
  writer.putAddress(content.name);
  writer.putAddress(content.category);
  writer.putAddress(content.type);
  writer.putAddress(content.units);
  writer.putAddress(content.value);
  writer.putAddress(content.owner);
  const std::size_t observerCount = content.observers.count();
  writer.put64(observerCount);
  for (DWFOwner* observer : content.observers) writer.putAddress(observer);
  writer.put64(content.xmlAttributes.size());
  for (const auto& [prefix, pairs] : content.xmlAttributes) {
    writer.putString(prefix);
    writer.put64(pairs.size());
    for (const auto& [name, value] : pairs) {
      writer.putString(name);
      writer.putString(value);
    }
  }
}

bool DWFProperty::tPropertyArchive::decode(const std::vector<uint8_t>& bytes, tPropertyContent& content) {
  tArchiveReader reader(bytes);
  const DWFString* strings[5] = {};
  for (const DWFString*& string : strings) {
    if (!reader.takeAddress(string) || string == nullptr) return false;
  }
  content.name = strings[0];
  content.category = strings[1];
  content.type = strings[2];
  content.units = strings[3];
  content.value = strings[4];
  if (!reader.takeAddress(content.owner)) return false;

  uint64_t observerCount = 0;
  if (!reader.take64(observerCount) || observerCount > reader.remaining() / 8) return false;
  for (uint64_t i = 0; i < observerCount; ++i) {
    DWFOwner* observer = nullptr;
    if (!reader.takeAddress(observer)) return false;
    content.observers.insert(observer);
  }

  // Each prefix group takes at least 16 bytes (an empty prefix string and a pair count), each
  // pair at least 16 (two empty strings).
  uint64_t prefixCount = 0;
  if (!reader.take64(prefixCount) || prefixCount > reader.remaining() / 16) return false;
  for (uint64_t i = 0; i < prefixCount; ++i) {
    DWFString prefix;
    uint64_t pairCount = 0;
    if (!reader.takeString(prefix) || !reader.take64(pairCount) || pairCount > reader.remaining() / 16) return false;
    tAttributeList& pairs = content.xmlAttributes[prefix];
    pairs.reserve(pairs.size() + std::size_t(pairCount));
    for (uint64_t j = 0; j < pairCount; ++j) {
      DWFString name;
      DWFString value;
      if (!reader.takeString(name) || !reader.takeString(value)) return false;
      pairs.emplace_back(std::move(name), std::move(value));
    }
  }
  return reader.remaining() == 0;
}

int32_t DWFProperty::tPropertyArchive::save(DWFCore::DWFOutputAdapter& adapter, const tPropertyContent& content,
                                            int32_t key) {
  tArchiveBuffer buffer;
  std::vector<uint8_t>& bytes = buffer.bytes;
  encode(content, bytes);
  return adapter.save(bytes, key);
}

void DWFProperty::tPropertyArchive::load(DWFCore::DWFInputAdapter& adapter, int32_t key, tPropertyContent& content) {
  tArchiveBuffer buffer;
  std::vector<uint8_t>& bytes = buffer.bytes;
  if (adapter.load(key, bytes) != 0 || bytes.empty() || !decode(bytes, content)) {
    _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"The Adapter returned invalid data, data source may be damaged");
  }
}

// Construction and destruction.

DWFProperty::DWFProperty() {}

DWFProperty::DWFProperty(const DWFString& name, const DWFString& value, const DWFString& category,
                         const DWFString& type, const DWFString& units) {
  const DWFString* pooledName = pooled(name);
  const DWFString* pooledCategory = pooled(category);
  const DWFString* pooledType = pooled(type);
  const DWFString* pooledUnits = pooled(units);
  const DWFString* pooledValue = pooled(value);
  tPropertyContent& content = _content.write();
  content.name = pooledName;
  content.category = pooledCategory;
  content.type = pooledType;
  content.units = pooledUnits;
  content.value = pooledValue;
}

DWFProperty::DWFProperty(const DWFProperty& other)
    : DWFXMLBuildable(), DWFXMLSerializable(), IDWFOwnable() {
  if (!other._content.hasContent()) return;
  _content.emplace(other._content.read(), tPropertyContent::tCopy{});
}

DWFProperty::~DWFProperty() {
  try {
    announceDeletion();
  } catch (...) {
    // The content could not be brought back (the store failed): there is nobody left to tell,
    // and a destructor must not throw.
  }
  _content.discard();
}

void DWFProperty::announceDeletion() {
  if (!_content.hasContent()) return;
  // The observers in ascending order, taken first: a notified observer may change the set or
  // make other properties page this content out, so each step looks at the content anew.
  // The common case, a property observed by its owner alone (an owner is always among the
  // observers), has nobody to tell: that is known without bringing a paged-out content back.
  if (_observerCount == 0 || (_observerCount == 1 && _owner != nullptr)) return;
  std::vector<DWFOwner*> observers;
  {
    const tPropertyContent& content = _content.write();
    observers.assign(content.observers.begin(), content.observers.end());
  }
  for (DWFOwner* observer : observers) {
    const tPropertyContent& content = _content.write();
    if (observer == content.owner || !content.observers.contains(observer)) continue;
    observer->onOwnableDeleted(*this);
  }
}

// Fields.

const DWFString& DWFProperty::getName() const { return *_content.read().name; }
const DWFString& DWFProperty::getValue() const { return *_content.read().value; }
const DWFString& DWFProperty::getCategory() const { return *_content.read().category; }
const DWFString& DWFProperty::getType() const { return *_content.read().type; }
const DWFString& DWFProperty::getUnits() const { return *_content.read().units; }

const DWFString& DWFProperty::setCategory(const DWFString& category) {
  const DWFString* stored = pooled(category);
  changeKey(stored, _content.read().name);
  return *stored;
}

void DWFProperty::changeKey(const DWFString* category, const DWFString* name) {
  const DWFString* oldCategory = _content.read().category;
  const DWFString* oldName = _content.read().name;
  // Compared by value: a new content's shared empty string is not the pooled empty string. A
  // property nobody observes (one being read or built) is in no container.
  if ((*category == *oldCategory && *name == *oldName) || _content.read().observers.count() == 0) {
    tPropertyContent& content = _content.write();
    content.category = category;
    content.name = name;
    return;
  }
  // The containers that index this property under its present key. They are observers (the
  // owner among them); the walk is on a copy, since nothing below may change the set first.
  std::vector<DWFPropertyContainer*> holders;
  {
    const tPropertyContent& content = _content.read();
    const std::vector<DWFOwner*> observers(content.observers.begin(), content.observers.end());
    for (DWFOwner* observer : observers) {
      auto* container = dynamic_cast<DWFPropertyContainer*>(observer);
      if (container != nullptr && container->findProperty(*oldName, *oldCategory) == this) holders.push_back(container);
    }
  }
  // Room under the new key everywhere first, so that a failure leaves every container and the
  // property as they were.
  std::vector<bool> reserved(holders.size(), false);
  try {
    for (std::size_t i = 0; i < holders.size(); ++i) reserved[i] = holders[i]->reserveKey(this, *category, *name);
  } catch (...) {
    for (std::size_t i = 0; i < holders.size(); ++i) {
      if (reserved[i]) holders[i]->dropKey(*category, *name);
    }
    throw;
  }
  tPropertyContent& content = _content.write();
  content.category = category;
  content.name = name;
  // Pooled strings live as long as the process, so the old key stays readable throughout.
  for (DWFPropertyContainer* holder : holders) holder->moveKey(this, *oldCategory, *oldName, *category, *name);
}

const DWFString& DWFProperty::setType(const DWFString& type) {
  const DWFString* stored = pooled(type);
  _content.write().type = stored;
  return *stored;
}

const DWFString& DWFProperty::setUnits(const DWFString& units) {
  const DWFString* stored = pooled(units);
  _content.write().units = stored;
  return *stored;
}

// Custom attributes.

void DWFProperty::addXMLAttribute(const DWFXMLNamespace& xmlNamespace, const DWFString& name, const DWFString& value) {
  if (name.empty() || value.empty()) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"Attribute name and value parameters must be provided.");
  }
  // Written as prefix:name; anything else than an NCName would make the element malformed.
  if (!DWFIsXMLNCName(name)) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"Attribute names must be XML names without a colon.");
  }
  addXMLAttribute(xmlNamespace.prefixString(), name, value, true);
}

void DWFProperty::addXMLAttribute(const DWFString& prefix, const DWFString& name, const DWFString& value,
                                  bool replace) {
  if (name.empty() || value.empty()) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"Attribute name and value parameters must be provided.");
  }
  tAttributeList& pairs = _content.write().xmlAttributes[prefix];
  for (auto& pair : pairs) {
    if (pair.first != name) continue;
    if (replace) pair.second = value;
    return;
  }
  pairs.emplace_back(name, value);
}

DWFProperty::tAttributeMap DWFProperty::getXMLAttributes() const { return _content.read().xmlAttributes; }

// XML.

void DWFProperty::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  const tNames& known = names();
  DWFString prefix;
  if ((flags & kPrefixedPropertyForms) != 0) {
    prefix = namespacePrefix(flags);
  } else if ((flags & eManifestForm) != 0) {
    prefix = known.manifestPrefix;
  }
  serializer.startElement(known.element, prefix);
  // Nothing below takes a page record, so the content stays put while it is written.
  const tPropertyContent& content = _content.read();
  serializer.addAttribute(known.name, *content.name);
  serializer.addAttribute(known.value, *content.value);
  serializer.addAttribute(known.category, *content.category);
  serializer.addAttribute(known.type, *content.type);
  serializer.addAttribute(known.units, *content.units);
  for (const auto& [attributePrefix, pairs] : content.xmlAttributes) {
    DWFString qualifier(attributePrefix);
    qualifier.append(u":");
    for (const auto& [name, value] : pairs) serializer.addAttribute(name, value, qualifier);
  }
  serializer.endElement();
}

void DWFProperty::parseAttributeList(const char** attributes) {
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kPackagePrefixes, kKnownAttributes);
  while (reader.next()) {
    const std::size_t known = reader.known();
    if (known == DWFXMLAttributeReader::kNotKnown) {
      addParsedAttribute(reader.localName(), reader.value());
      continue;
    }
    const DWFString* stored = pooledUTF8(reader.value());
    // The name and the category are the key containers hold the property under.
    if (known == eName) {
      changeKey(_content.read().category, stored);
      continue;
    }
    if (known == eCategory) {
      changeKey(stored, _content.read().name);
      continue;
    }
    tPropertyContent& content = _content.write();
    switch (known) {
      case eValue: content.value = stored; break;
      case eType: content.type = stored; break;
      case eUnits: content.units = stored; break;
      default: break;
    }
  }
}

void DWFProperty::addParsedAttribute(const char* localName, const char* value) {
  // a:b:c is prefix a with local name b:c; a name without a colon after its first character
  // (foo, or :foo) goes under "unknown" whole. The name came from a document, so it is kept as
  // it was read, even where it is no NCName.
  const char* colon = localName[0] != 0 ? std::strchr(localName + 1, ':') : nullptr;
  if (colon != nullptr) {
    addXMLAttribute(DWFString(localName, std::size_t(colon - localName)), DWFString(colon + 1), DWFString(value),
                    false);
  } else {
    addXMLAttribute(names().unknownPrefix, DWFString(localName), DWFString(value), false);
  }
}

// Ownership.

void DWFProperty::setOwner(DWFOwner* owner) {
  // Bring the content in first: a property made empty gets its content here, as on any access.
  _content.read();
  DWFOwner* previous = _owner;
  if (owner == previous) return;
  if (owner != nullptr) {
    tPropertyContent& content = _content.write();
    content.observers.insert(owner);
    _observerCount = content.observers.count();
  }
  // The former owner hears of the loss while it is still the owner, and stays an observer.
  if (previous != nullptr) previous->onOwnershipReleased(*this);
  _content.write().owner = owner;
  _owner = owner;
}

bool DWFProperty::releaseOwner(DWFOwner* owner, bool removeFromObservers) {
  if (owner == nullptr || _owner != owner) return false;
  if (removeFromObservers) {
    tPropertyContent& content = _content.write();
    content.observers.erase(owner);
    _observerCount = content.observers.count();
  }
  owner->onOwnershipReleased(*this);
  // The notified owner may already have handed the property on; that choice stands.
  tPropertyContent& content = _content.write();
  if (content.owner == owner) {
    content.owner = nullptr;
    _owner = nullptr;
  }
  return true;
}

DWFOwner* DWFProperty::currentOwner() const { return _owner; }

void DWFProperty::addObserver(DWFOwner* observer) {
  if (observer == nullptr || observer == _owner) return;
  const tPropertyContent& content = _content.read();
  if (content.observers.contains(observer)) return;
  tPropertyContent& changed = _content.write();
  changed.observers.insert(observer);
  _observerCount = changed.observers.count();
}

bool DWFProperty::removeObserver(DWFOwner* observer) {
  if (observer == _owner) return false;
  const tPropertyContent& content = _content.read();
  if (content.observers.contains(observer)) {
    tPropertyContent& changed = _content.write();
    changed.observers.erase(observer);
    _observerCount = changed.observers.count();
  }
  return true;
}

}  // namespace DWFToolkit
