// DWFPropertySet: nesting limited to property sets, the level-by-level walks with their closed
// rules and their visited sets, and the "Properties" element with nested sets.
#include "dwf/package/PropertySet.h"

#include <cstring>
#include <memory>

#include "dwf/package/IdList.h"
#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwfcore/Exception.h"
#include "dwfcore/VectorIterator.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

// Holds the element and attribute names as ready DWFString objects, so that writing many sets does
// not convert the same constants again for each one.
struct tNames {
  DWFString element{DWFXMLVocabulary::kElementProperties};
  DWFString id{DWFXMLVocabulary::kAttributeId};
  DWFString label{DWFXMLVocabulary::kAttributeLabel};
  DWFString schemaId{DWFXMLVocabulary::kAttributeSchemaId};
  DWFString setId{DWFXMLVocabulary::kAttributeSetId};
  DWFString closed{DWFXMLVocabulary::kAttributeClosed};
  DWFString refs{DWFXMLVocabulary::kAttributeRefs};
  DWFString trueText{u"true"};
};

// The names are built on the first call and shared from then on. The language makes this
// initialization thread-safe, and no other static object can see them before they are built.
const tNames& names() {
  static const tNames instance;
  return instance;
}

// Appends to sets without clearing it. The level walks rely on this to gather the children of
// several sets in one list. Containers that are not property sets are dropped silently.
void appendSets(const DWFPropertyContainer::tList& containers, std::vector<DWFPropertySet*>& sets) {
  for (DWFPropertyContainer* container : containers) {
    DWFPropertySet* set = dynamic_cast<DWFPropertySet*>(container);
    if (set != nullptr) sets.push_back(set);
  }
}

}  // namespace

// A new set is open and belongs to no content. The content arrives through attachToContent once
// the set is added below a set that has one.
DWFPropertySet::DWFPropertySet(const DWFString& label)
    : _label(label), _closed(false), _content(nullptr), _parent(nullptr) {}

DWFPropertySet::~DWFPropertySet() = default;

void DWFPropertySet::ownedSets(std::vector<DWFPropertySet*>& sets) const {
  tList containers;
  collectOwnedContainers(containers);
  appendSets(containers, sets);
}

void DWFPropertySet::referencedSets(std::vector<DWFPropertySet*>& sets) const {
  tList containers;
  collectReferencedContainers(containers);
  appendSets(containers, sets);
}

// Nesting.

void DWFPropertySet::addPropertyContainer(DWFPropertyContainer* container) {
  // A dynamic_cast of a null pointer gives null, so a null container takes the same exception as
  // one of the wrong class.
  DWFPropertySet* set = dynamic_cast<DWFPropertySet*>(container);
  if (set == nullptr) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException,
                   u"Property sets only accept property set derived classes as containers to add.");
  }
  // Added first, so that a refused container is not attached to this set's content either.
  DWFPropertyContainer::addPropertyContainer(set);
  set->attachToContent(_content);
}

void DWFPropertySet::referencePropertyContainer(DWFPropertyContainer* container) {
  if (dynamic_cast<DWFPropertySet*>(container) == nullptr) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException,
                   u"Property sets only accept property set derived classes as containers to reference.");
  }
  DWFPropertyContainer::referencePropertyContainer(container);
}

// The base class call comes first here too: if it throws, the content and the parent of
// propertySet are left as they were.
void DWFPropertySet::addPropertySet(DWFPropertySet* propertySet) {
  DWFPropertyContainer::addPropertyContainer(propertySet);
  propertySet->attachToContent(_content);
  propertySet->_parent = this;
}

// The guard deletes the new set if adding it throws, and gives it up only after the add has
// succeeded. The returned pointer is therefore not the caller's to delete.
DWFPropertySet* DWFPropertySet::addPropertySet(const DWFString& label) {
  std::unique_ptr<DWFPropertySet> propertySet(new DWFPropertySet(label));
  addPropertySet(propertySet.get());
  return propertySet.release();
}

// A reference changes neither the content nor the parent of the set; only adding does.
void DWFPropertySet::referencePropertySet(DWFPropertySet* propertySet) {
  DWFPropertyContainer::referencePropertyContainer(propertySet);
}

// Hands the content down to the sets below through owned children only. A null content is ignored,
// so adding to a set without content does not detach the added set from the one it has.
void DWFPropertySet::attachToContent(DWFContent* content) {
  // A set that has the content already has passed it down before, so the walk stops there.
  if (content == nullptr || content == _content) return;
  // Stored before the descent, so that a set reached again below stops at the check above.
  _content = content;
  std::vector<DWFPropertySet*> owned;
  ownedSets(owned);
  for (DWFPropertySet* set : owned) set->attachToContent(content);
}

// Lookup.

bool DWFPropertySet::identifierEquals(const DWFString& value, int32_t kind) const {
  // An unknown kind matches nothing, so a search with one runs through the sets and ends with
  // null.
  switch (kind) {
    case eUUID:
      return id() == value;
    case eSchemaID:
      return _schemaId == value;
    case eSetID:
      return _setId == value;
    default:
      return false;
  }
}

// Depth first, but with each group of siblings compared before any descent. If this set owns A and
// B, B matches and a set below A matches too, B is returned. Closed sets are searched like open
// ones. The visited set is shared by the whole recursion, which is what ends it when references
// form a cycle.
DWFPropertySet* DWFPropertySet::findNestedSet(const DWFString& value, int32_t kind, tVisited& visited) const {
  // Each group is compared whole before any of its sets is searched below, owned sets before
  // referenced ones.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<DWFPropertySet*> sets;
    if (pass == 0) {
      ownedSets(sets);
    } else {
      referencedSets(sets);
    }
    for (DWFPropertySet* set : sets) {
      if (set->identifierEquals(value, kind)) return set;
    }
    for (DWFPropertySet* set : sets) {
      if (!visited.insert(set).second) continue;
      DWFPropertySet* found = set->findNestedSet(value, kind, visited);
      if (found != nullptr) return found;
    }
  }
  return nullptr;
}

DWFPropertySet* DWFPropertySet::findPropertySet(const DWFString& value, int32_t kind) {
  // A set searched once and found wanting gives the same answer every time it is reached again.
  tVisited visited{this};
  return findNestedSet(value, kind, visited);
}

// Only the first set that matches setValue is searched. If the property is not there, other sets
// with the same identifier are not tried. Sets below a closed set are left out, because
// includeClosed is passed as false.
DWFProperty* DWFPropertySet::findPropertyInSet(const DWFString& setValue, const DWFString& name,
                                               const DWFString& category, int32_t kind) {
  DWFPropertySet* set = findPropertySet(setValue, kind);
  return set != nullptr ? set->findPropertyDeep(name, category, false) : nullptr;
}

// Breadth first, so the property nearest to this set wins within a walk. The walks do not mix: a
// set referenced by an owned set is reached by neither of them.
DWFProperty* DWFPropertySet::findPropertyDeep(const DWFString& name, const DWFString& category, bool includeClosed) {
  DWFProperty* found = findProperty(name, category);
  if (found != nullptr) return found;
  // Two walks: down the owned sets, then down the referenced ones, each level built from the
  // same kind of children. A set reached again within a walk was searched, and expanded, before.
  for (int pass = 0; pass < 2; ++pass) {
    // Each walk needs its own visited set. A set met in the owned walk had only its owned children
    // expanded, so the referenced walk must be able to expand it again.
    tVisited visited{this};
    std::vector<DWFPropertySet*> level;
    if (pass == 0) {
      ownedSets(level);
    } else {
      referencedSets(level);
    }
    while (!level.empty()) {
      std::vector<DWFPropertySet*> next;
      for (DWFPropertySet* set : level) {
        if (!visited.insert(set).second) continue;
        found = set->findProperty(name, category);
        if (found != nullptr) return found;
        // The closed test comes after the lookup: a closed set's own properties can be found, and
        // only the sets below it are held back.
        if (set->_closed && !includeClosed) continue;
        if (pass == 0) {
          set->ownedSets(next);
        } else {
          set->referencedSets(next);
        }
      }
      level.swap(next);
    }
  }
  return nullptr;
}

// Collections.

void DWFPropertySet::takeProperties(teTake take, const DWFString& category, std::vector<DWFProperty*>& result,
                                    tSeenList& seen) {
  std::vector<DWFProperty*> properties;
  if (take == teTake::eAll) {
    std::unique_ptr<tOrderedIterator> walk(getPropertiesInWriteOrder());
    for (; walk->hasCurrent(); walk->advance()) properties.push_back(walk->get());
  } else {
    // The container's sorted walk of the empty category gives every category, so the
    // properties of the empty category are picked out of it.
    std::unique_ptr<tSortedIterator> walk(getPropertiesSorted(category));
    // A null walk means there is nothing to take for this category.
    if (!walk) return;
    for (; walk->hasCurrent(); walk->advance()) {
      DWFProperty* property = walk->value();
      if (category.empty() && !property->getCategory().empty()) continue;
      properties.push_back(property);
    }
  }
  for (DWFProperty* property : properties) {
    // The first property found for a (category, name) pair wins.
    if (seen.insert(property->getCategory(), property->getName(), property, false)) result.push_back(property);
  }
}

// This set's own properties are taken first and so win over equal pairs below. The passes differ
// only in their first level; below it both follow owned and referenced sets. If this set owns A
// and references R, and A references B, then a pair in B beats the same pair in R although B lies
// deeper.
void DWFPropertySet::collect(teTake take, const DWFString& category, std::vector<DWFProperty*>& result,
                             tSeenList& seen, bool includeClosed) {
  takeProperties(take, category, result, seen);
  // A set reached twice would add nothing new (its pairs are seen), so it is taken once.
  for (int pass = 0; pass < 2; ++pass) {
    tVisited visited{this};
    std::vector<DWFPropertySet*> level;
    if (pass == 0) {
      ownedSets(level);
    } else {
      referencedSets(level);
    }
    while (!level.empty()) {
      std::vector<DWFPropertySet*> next;
      for (DWFPropertySet* set : level) {
        if (!visited.insert(set).second) continue;
        // Here a closed set is skipped whole, its own properties included, unlike in
        // findPropertyDeep. The closed state of the set the walk starts from is not looked at.
        if (set->_closed && !includeClosed) continue;
        set->takeProperties(take, category, result, seen);
        set->ownedSets(next);
        set->referencedSets(next);
      }
      level.swap(next);
    }
  }
}

void DWFPropertySet::_collectProperties(std::vector<DWFProperty*>& result, tSeenList& seen, const DWFString& category,
                                        bool includeClosed) {
  collect(teTake::eCategory, category, result, seen, includeClosed);
}

void DWFPropertySet::_collectAllProperties(std::vector<DWFProperty*>& result, tSeenList& seen, bool includeClosed) {
  // The category is not used when everything is taken, so an empty one is passed.
  collect(teTake::eAll, DWFString(), result, seen, includeClosed);
}

// The result list doubles as the queue of a breadth-first walk. This set is entered in listed at
// the start, so a reference leading back to it does not list it.
void DWFPropertySet::_collectPropertySets(std::vector<DWFPropertySet*>& result, bool includeClosed) {
  std::vector<DWFPropertySet*> children;
  ownedSets(children);
  referencedSets(children);
  if (children.empty()) return;
  // Each set is listed once, where the walk first reaches it: listing it once per path would
  // let a few shared sets in a file multiply the list without bound.
  tVisited listed{this};
  // Entries the caller already had in result are not expanded. With two there, first is 2 and the
  // walk starts at index 2.
  const std::size_t first = result.size();
  for (DWFPropertySet* set : children) {
    if (listed.insert(set).second) result.push_back(set);
  }
  // Goes by index and reads the size anew each time, because the loop body appends to result; an
  // iterator could be invalidated by that. A closed set stays in the list but is not expanded.
  for (std::size_t position = first; position < result.size(); ++position) {
    DWFPropertySet* set = result[position];
    if (set->_closed && !includeClosed) continue;
    children.clear();
    set->ownedSets(children);
    set->referencedSets(children);
    for (DWFPropertySet* child : children) {
      if (listed.insert(child).second) result.push_back(child);
    }
  }
}

// Returns null, not an empty iterator, when nothing is found, so callers must test the result. The
// iterator is newly allocated and theirs to delete. The two methods below do the same.
DWFPropertySet::tPropertyIterator* DWFPropertySet::getPropertiesDeep(const DWFString& category, bool includeClosed) {
  std::vector<DWFProperty*> result;
  tSeenList seen;
  _collectProperties(result, seen, category, includeClosed);
  if (result.empty()) return nullptr;
  return new DWFCore::DWFVectorIterator<DWFProperty*>(result);
}

DWFPropertySet::tPropertyIterator* DWFPropertySet::getAllPropertiesDeep(bool includeClosed) {
  std::vector<DWFProperty*> result;
  tSeenList seen;
  _collectAllProperties(result, seen, includeClosed);
  if (result.empty()) return nullptr;
  return new DWFCore::DWFVectorIterator<DWFProperty*>(result);
}

DWFPropertySet::tPropertySetIterator* DWFPropertySet::getPropertySets(bool includeClosed) {
  std::vector<DWFPropertySet*> result;
  _collectPropertySets(result, includeClosed);
  if (result.empty()) return nullptr;
  return new DWFCore::DWFVectorIterator<DWFPropertySet*>(result);
}

// XML.

void DWFPropertySet::serializeProperties(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  // With this flag the start tag, the attributes and the end tag are all left out, and only the
  // children are written, into whatever element the caller has open.
  const bool attributesOnly = (flags & eAttributesOnly) != 0;
  if (!attributesOnly) {
    DWFString prefix;
    if ((flags & kPrefixedPropertyForms) != 0) prefix = getSerializable().namespacePrefix(flags);
    serializer.startElement(names().element, prefix);
    _serializeAttributes(serializer, flags);
  }
  // The flag applies to this set alone. It is cleared for the children, since nobody has opened an
  // element for them.
  const uint32_t childFlags = flags & ~uint32_t(eAttributesOnly);
  {
    std::unique_ptr<tOrderedIterator> walk(getPropertiesInWriteOrder());
    for (; walk->hasCurrent(); walk->advance()) walk->get()->serializeXML(serializer, childFlags);
  }
  tList owned;
  collectOwnedContainers(owned);
  // Every owned container is written in full, property set or not. Referenced ones are not nested
  // here; they appear only as ids in the refs attribute.
  for (DWFPropertyContainer* container : owned) container->getSerializable().serializeXML(serializer, childFlags);
  if (!attributesOnly) serializer.endElement();
}

// Must run between startElement and the first child, while the element can still take attributes.
void DWFPropertySet::_serializeAttributes(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  (void)flags;
  const tNames& known = names();
  serializer.addAttribute(known.id, DWFWrittenId(*this, serializer));
  serializer.addAttribute(known.label, _label);
  serializer.addAttribute(known.schemaId, _schemaId);
  serializer.addAttribute(known.setId, _setId);
  // Written only when true. A missing attribute leaves the reader's set at its initial open state,
  // so both directions agree.
  if (_closed) serializer.addAttribute(known.closed, known.trueText);
  tList referenced;
  collectReferencedContainers(referenced);
  if (!referenced.empty()) serializer.addAttribute(known.refs, DWFListedIds(referenced, serializer));
}

// Attributes that are absent leave their fields unchanged, and unknown ones are ignored.
void DWFPropertySet::parseAttributeList(const char** attributes, tUnresolvedList& unresolved) {
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  // The values index kKnown, so both lists must keep the same order: kSetId is 3, and kKnown[3] is
  // the set id attribute. A new name goes into both at the same position.
  enum { kId, kLabel, kSchemaId, kSetId, kClosed, kRefs };
  static const char* const kKnown[] = {DWFXMLVocabulary::kAttributeId,       DWFXMLVocabulary::kAttributeLabel,
                                       DWFXMLVocabulary::kAttributeSchemaId, DWFXMLVocabulary::kAttributeSetId,
                                       DWFXMLVocabulary::kAttributeClosed,   DWFXMLVocabulary::kAttributeRefs};
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kNoPrefixes, kKnown);
  while (reader.next()) {
    switch (reader.known()) {
      case kId:
        setID(DWFString(reader.value()));
        break;
      case kLabel:
        _label = DWFString(reader.value());
        break;
      case kSchemaId:
        _schemaId = DWFString(reader.value());
        break;
      case kSetId:
        _setId = DWFString(reader.value());
        break;
      case kClosed:
        // Only the exact text "true" closes the set; "TRUE" or "1" leaves it open.
        _closed = std::strcmp(reader.value(), "true") == 0;
        break;
      case kRefs:
        // The referenced sets may not have been read yet, so the text is queued unparsed for the
        // caller to resolve later.
        unresolved.push_back(tUnresolved{0, DWFString(reader.value())});
        break;
      default:
        break;
    }
  }
}

// Ignores its input. The refs attribute needs a list to queue into, so attributes are read by the
// overload that takes one.
void DWFPropertySet::parseAttributeList(const char** attributes) { (void)attributes; }

}  // namespace DWFToolkit
