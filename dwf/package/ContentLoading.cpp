// DWFContent as the reader of its documents: filing each provided element, set and instance,
// the references resolved on arrival, and the pending ones resolved at the end of their
// collection or of the document.
#include <algorithm>
#include <utility>

#include "dwf/package/Content.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

// Calls visit with the characters and the length of each id of an id list: the text split at
// U+0020 only, runs of blanks and blanks at either end giving no id (a tab or line break is part
// of an id).
template <class Visit>
void forEachIdSpan(const DWFString& text, Visit&& visit) {
  const DWFCore::DWFWChar* units = text;
  const std::size_t count = text.chars();
  std::size_t at = 0;
  while (at < count) {
    while (at < count && units[at] == u' ') ++at;
    const std::size_t start = at;
    while (at < count && units[at] != u' ') ++at;
    if (at > start) visit(units + start, at - start);
  }
}

// Calls visit with each id of an id list as a string. The ids pass through one string, whose
// buffer serves them all: a visitor that keeps an id copies it.
template <class Visit>
void forEachId(const DWFString& text, Visit&& visit) {
  DWFString id;
  forEachIdSpan(text, [&](const DWFCore::DWFWChar* units, std::size_t length) {
    id.assign(units, length * sizeof(DWFCore::DWFWChar));
    visit(static_cast<const DWFString&>(id));
  });
}

template <class Element>
Element* lookupIn(const DWFCore::DWFStringKeySkipList<Element*>& map, const DWFString& id) {
  Element** found = map.lookup(id);
  return found != nullptr ? *found : nullptr;
}

}  // namespace

// Filing.

template <class Element>
Element* DWFContent::fileElement(DWFCore::DWFStringKeySkipList<Element*>& map, std::unique_ptr<Element>& element) {
  // One search in the common case, a new id; an id filed before is looked up again.
  if (!map.insert(element->id(), element.get(), false)) {
    Element** entry = map.lookup(element->id());
    // Room for the displaced element is made first, so that filing cannot fail once the map
    // holds the new one.
    if (_displaced.size() == _displaced.capacity()) _displaced.reserve(_displaced.size() * 2 + 1);
    Element* previous = *entry;
    *entry = element.get();
    if (previous != element.get()) _displaced.emplace_back(previous);
  }
  Element* filed = element.release();
  adoptWaitingSets(filed);
  filed->attachToContent(this);
  return filed;
}

void DWFContent::adoptWaitingSets(DWFPropertyContainer* owner) {
  const auto waiting = _waitingSets.find(owner);
  if (waiting == _waitingSets.end()) return;
  std::vector<std::unique_ptr<DWFPropertySet>>& sets = waiting->second;
  std::size_t adopted = 0;
  try {
    for (; adopted < sets.size(); ++adopted) {
      owner->addPropertyContainer(sets[adopted].get());
      sets[adopted].release();
    }
  } catch (...) {
    // The sets not adopted keep waiting, still known to the maps, and go with the orphans.
    sets.erase(sets.begin(), sets.begin() + static_cast<std::ptrdiff_t>(adopted));
    throw;
  }
  _waitingSets.erase(waiting);
}

void DWFContent::addPendingSetReferences(DWFPropertyContainer* container, const tUnresolvedList& unresolved) {
  for (const auto& entry : unresolved) {
    if (entry.kind != 0) continue;
    forEachIdSpan(entry.ids, [&](const DWFCore::DWFWChar* units, std::size_t length) {
      // The characters go first: should the entry fail to be added, they are merely unused.
      const std::size_t start = _pendingSetIds.size();
      _pendingSetIds.insert(_pendingSetIds.end(), units, units + length);
      _pendingSetReferences.push_back({container, start, length});
    });
  }
}

void DWFContent::dropWaiting() {
  if (!_waitingChildren.empty()) _waitingChildren.clear();
  if (_waitingSets.empty()) {
    _pendingSetsOfMember = _pendingSetReferences.size();
    return;
  }
  // Every set below a waiting one (it adopted them when they were whole) goes with it.
  std::vector<const DWFPropertyContainer*> freed;
  for (const auto& waiting : _waitingSets) {
    for (const auto& set : waiting.second) freed.push_back(set.get());
  }
  for (std::size_t next = 0; next < freed.size(); ++next) {
    DWFPropertyContainer::tList owned;
    freed[next]->collectOwnedContainers(owned);
    freed.insert(freed.end(), owned.begin(), owned.end());
  }
  // The freed sets arrived inside the member just ended, and so did their references.
  std::sort(freed.begin(), freed.end());
  const auto kept = std::remove_if(
      _pendingSetReferences.begin() + static_cast<std::ptrdiff_t>(_pendingSetsOfMember), _pendingSetReferences.end(),
      [&](const tPendingSetReference& pending) {
        return std::binary_search(freed.begin(), freed.end(), pending.container);
      });
  _pendingSetReferences.erase(kept, _pendingSetReferences.end());
  _pendingSetsOfMember = _pendingSetReferences.size();
  for (const DWFPropertyContainer* set : freed) {
    DWFPropertySet** filed = _temporarySets.lookup(set->id());
    if (filed != nullptr && *filed == set) _temporarySets.remove(set->id());
  }
  _waitingSets.clear();
}

DWFObject* DWFContent::fileObject(std::unique_ptr<DWFObject>& element, tUnresolvedList& unresolved) {
  DWFObject* object = fileElement(_objects, element);
  const auto children = _waitingChildren.find(object);
  if (children != _waitingChildren.end()) {
    const std::vector<DWFObject*> waiting = std::move(children->second);
    _waitingChildren.erase(children);
    // The object has no parent yet, so no child can be its ancestor.
    for (DWFObject* child : waiting) object->addChildObject(child);
  }
  addPendingSetReferences(object, unresolved);
  for (const auto& entry : unresolved) {
    if (entry.kind == 1) {
      DWFEntity* entity = lookupIn(_entities, entry.ids);
      if (entity == nullptr) {
        // Named after the operation that files every object, child objects included.
        throw DWFCore::DWFIllegalStateException(u"An entity could not be found for the object.",
                                                "DWFToolkit::DWFContent::provideObject", u"" __FILE__, __LINE__);
      }
      object->setEntity(entity);
      link(eEntityToObject, entity, object);
    } else if (entry.kind == 2) {
      forEachId(entry.ids, [&](const DWFString& id) {
        if (DWFFeature* feature = lookupIn(_features, id)) {
          object->addFeature(feature);
          link(eFeatureToObject, feature, object);
        }
      });
    }
  }
  return object;
}

// The provide operations. Each member ends with what waits for a container that did not
// arrive: everything inside the member has arrived by then.

template <class Element, class Resolve>
std::unique_ptr<Element> DWFContent::fileMember(DWFCore::DWFStringKeySkipList<Element*>& map,
                                                std::unique_ptr<Element> element, const tUnresolvedList& unresolved,
                                                Resolve&& resolve) {
  if (element) {
    Element* filed = fileElement(map, element);
    addPendingSetReferences(filed, unresolved);
    for (const auto& entry : unresolved) resolve(filed, entry);
  }
  dropWaiting();
  return nullptr;
}

std::unique_ptr<DWFClass> DWFContent::provideClass(std::unique_ptr<DWFClass> element, tUnresolvedList& unresolved) {
  return fileMember(_classes, std::move(element), unresolved, [&](DWFClass* filed, const tUnresolved& entry) {
    if (entry.kind != 1) return;
    forEachId(entry.ids, [&](const DWFString& id) { _pendingClassReferences.emplace(filed, id); });
  });
}

std::unique_ptr<DWFFeature> DWFContent::provideFeature(std::unique_ptr<DWFFeature> element,
                                                       tUnresolvedList& unresolved) {
  return fileMember(_features, std::move(element), unresolved, [&](DWFFeature* filed, const tUnresolved& entry) {
    if (entry.kind != 1) return;
    forEachId(entry.ids, [&](const DWFString& id) {
      if (DWFClass* found = lookupIn(_classes, id)) {
        filed->addClass(found);
        link(eClassToFeature, found, filed);
      }
    });
  });
}

std::unique_ptr<DWFEntity> DWFContent::provideEntity(std::unique_ptr<DWFEntity> element, tUnresolvedList& unresolved) {
  return fileMember(_entities, std::move(element), unresolved, [&](DWFEntity* filed, const tUnresolved& entry) {
    switch (entry.kind) {
      case 1:
        forEachId(entry.ids, [&](const DWFString& id) { _pendingEntityReferences.emplace(filed, id); });
        break;
      case 2:
        forEachId(entry.ids, [&](const DWFString& id) {
          if (DWFClass* found = lookupIn(_classes, id)) {
            filed->addClass(found);
            link(eClassToEntity, found, filed);
          }
        });
        break;
      case 3:
        forEachId(entry.ids, [&](const DWFString& id) {
          if (DWFFeature* found = lookupIn(_features, id)) {
            filed->addFeature(found);
            link(eFeatureToEntity, found, filed);
          }
        });
        break;
      default:
        break;
    }
  });
}

std::unique_ptr<DWFObject> DWFContent::provideObject(std::unique_ptr<DWFObject> element, tUnresolvedList& unresolved) {
  if (element) fileObject(element, unresolved);
  dropWaiting();
  return nullptr;
}

std::unique_ptr<DWFGroup> DWFContent::provideGroup(std::unique_ptr<DWFGroup> element, tUnresolvedList& unresolved) {
  return fileMember(_groups, std::move(element), unresolved, [&](DWFGroup* filed, const tUnresolved& entry) {
    if (entry.kind != 1) return;
    forEachId(entry.ids, [&](const DWFString& id) {
      if (DWFContentElement* member = getElement(id)) {
        filed->addMember(member);
        link(eElementToGroup, member, filed);
      } else {
        _pendingGroupReferences.emplace(filed, id);
      }
    });
  });
}

std::unique_ptr<DWFPropertySet> DWFContent::provideSharedProperty(std::unique_ptr<DWFPropertySet> set,
                                                                  tUnresolvedList& unresolved) {
  // Shared sets name other sets only ("refs"), which every member's filing takes care of.
  return fileMember(_sharedSets, std::move(set), unresolved, [](DWFPropertySet*, const tUnresolved&) {});
}

std::unique_ptr<DWFObject> DWFContent::provideChildObject(std::unique_ptr<DWFObject> child, DWFObject* parent,
                                                          tUnresolvedList& unresolved) {
  if (!child) return nullptr;
  // The parent is still the reader's: the child is filed now and linked to it when it arrives.
  if (parent != nullptr) {
    std::vector<DWFObject*>& waiting = _waitingChildren[parent];
    waiting.reserve(waiting.size() + 1);
    DWFObject* filed = fileObject(child, unresolved);
    waiting.push_back(filed);
  } else {
    fileObject(child, unresolved);
  }
  return nullptr;
}

std::unique_ptr<DWFPropertySet> DWFContent::providePropertySet(std::unique_ptr<DWFPropertySet> set,
                                                               DWFPropertyContainer* owner,
                                                               tUnresolvedList& unresolved) {
  if (!set || owner == nullptr) return nullptr;
  // The owner is still the reader's: the set waits here, owned by the content, until it arrives.
  std::vector<std::unique_ptr<DWFPropertySet>>& waiting = _waitingSets[owner];
  waiting.reserve(waiting.size() + 1);
  DWFPropertySet* held = set.get();
  waiting.push_back(std::move(set));
  adoptWaitingSets(held);
  _temporarySets.insert(held->id(), held, true);
  addPendingSetReferences(held, unresolved);
  return nullptr;
}

// Resolution at the end of the collections and of the document.

void DWFContent::onEndClasses() {
  for (const auto& pending : _pendingClassReferences) {
    if (DWFClass* base = lookupIn(_classes, pending.second)) {
      pending.first->addBaseClass(base);
      link(eBaseClassToClass, base, pending.first);
    }
  }
  _pendingClassReferences.clear();
}

void DWFContent::onEndEntities() {
  for (const auto& pending : _pendingEntityReferences) {
    if (DWFEntity* referenced = lookupIn(_entities, pending.second)) pending.first->addReferencedEntity(referenced);
  }
  _pendingEntityReferences.clear();
}

void DWFContent::onEndGroups() {
  for (const auto& pending : _pendingGroupReferences) {
    if (DWFContentElement* member = getElement(pending.second)) {
      pending.first->addMember(member);
      link(eElementToGroup, member, pending.first);
    }
  }
  _pendingGroupReferences.clear();
}

void DWFContent::onEndDocument() {
  dropWaiting();
  DWFString id;
  for (const tPendingSetReference& pending : _pendingSetReferences) {
    id.assign(_pendingSetIds.data() + pending.start, pending.length * sizeof(DWFCore::DWFWChar));
    DWFPropertySet* set = lookupIn(_sharedSets, id);
    if (set == nullptr) set = lookupIn(_temporarySets, id);
    if (set != nullptr) pending.container->referencePropertyContainer(set);
  }
  _pendingSetReferences.clear();
  _pendingSetIds.clear();
  _pendingSetsOfMember = 0;
  _temporarySets.clear();
}

// Instances.

std::unique_ptr<DWFInstance> DWFContent::provideInstance(std::unique_ptr<DWFInstance> instance,
                                                         const DWFString& renderableReference,
                                                         const DWFString& resourceObjectID) {
  if (!instance) return nullptr;
  DWFRenderable* rendered = lookupIn(_objects, renderableReference);
  if (rendered == nullptr) rendered = lookupIn(_features, renderableReference);
  if (rendered == nullptr) {
    // The instance goes with the unwinding: nothing refers to it.
    _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"The renderable element for the instance could not be determined.");
  }
  instance->setRenderedElement(rendered);
  const bool newResource = !hasResourceInstances(resourceObjectID);
  tResourceInstances* list = nullptr;
  tResourceInstances::iterator entry;
  bool listed = false;
  try {
    list = &_resourceInstances[resourceObjectID];
    entry = list->emplace(rendered, instance.get());
    listed = true;
    _instances.insert(instance->id(), instance.get(), true);
  } catch (...) {
    // Nothing may keep the instance that the unwinding frees.
    if (listed) list->erase(entry);
    if (newResource) _resourceInstances.erase(resourceObjectID);
    throw;
  }
  // The resource's list owns it; an instance displaced from its id stays there.
  instance.release();
  return nullptr;
}

}  // namespace DWFToolkit
