// DWFObject: its entity, features and child objects, and its nested "Object" elements.
#include "dwf/package/Object.h"

#include <algorithm>
#include <cstddef>

#include "dwf/package/IdList.h"
#include "dwf/package/XML.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

DWFObject::DWFObject() : DWFRenderable(DWFString(), nullptr), _entity(nullptr), _parent(nullptr) {}

DWFObject::~DWFObject() = default;

void DWFObject::addChildObject(DWFObject* child) {
  if (child == nullptr || child->_parent == this) return;
  // child is this object's ancestor when this object lies in child's subtree, which needs
  // children of child's own. Leaves are let through at once, so that linking a deep tree
  // top-down does not walk the whole chain each time (bottom-up, this object has no parent
  // yet). The parent chain has no cycle (every link was made here), so the walk ends.
  bool ownAncestor = child == this;
  if (!child->_children.empty()) {
    for (const DWFObject* ancestor = _parent; ancestor != nullptr && !ownAncestor; ancestor = ancestor->_parent) {
      ownAncestor = ancestor == child;
    }
  }
  if (ownAncestor) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException,
                   u"An object cannot become a child of itself or of one of its descendants");
  }
  if (child->_parent != nullptr) child->_parent->removeChildObject(child);
  child->_parent = this;
  _children.push_back(child);
}

bool DWFObject::removeChildObject(DWFObject* child) {
  const auto position = std::find(_children.begin(), _children.end(), child);
  if (position == _children.end()) return false;
  child->_parent = nullptr;
  _children.erase(position);
  return true;
}

void DWFObject::addFeature(DWFFeature* feature) {
  if (feature != nullptr) _features.push_back(feature);
}

void DWFObject::getInheritanceList(tElementList& list) { list.push_back(_entity); }

void DWFObject::parseAttributeList(const char** attributes, tUnresolvedList& unresolved) {
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  static const char* const kNames[] = {DWFXMLVocabulary::kAttributeEntityRef, DWFXMLVocabulary::kAttributeFeatureRefs};
  static const int32_t kKinds[] = {1, 2};
  parseWithReferences(attributes, unresolved, kNames, kKinds);
}

void DWFObject::_serializeAttributes(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  DWFRenderable::_serializeAttributes(serializer, flags);
  if (_entity == nullptr) {
    _DWFCORE_THROW(DWFCore::DWFNullPointerException, u"The entity reference in object should not be NULL");
  }
  static const DWFString kEntityRef(DWFXMLVocabulary::kAttributeEntityRef);
  static const DWFString kFeatureRefs(DWFXMLVocabulary::kAttributeFeatureRefs);
  serializer.addAttribute(kEntityRef, DWFWrittenId(*_entity, serializer));
  if (!_features.empty()) serializer.addAttribute(kFeatureRefs, DWFListedIds(_features, serializer));
}

void DWFObject::serializeProperties(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if ((flags & eContentDocument) == 0) return;
  static const DWFString kElement(DWFXMLVocabulary::kElementObject);
  // The objects whose elements are open, innermost last, each with the next child to write.
  struct tOpen {
    DWFObject* object;
    std::size_t nextChild;
  };
  std::vector<tOpen> open;
  startContentElement(serializer, flags, kElement);
  open.push_back(tOpen{this, 0});
  while (!open.empty()) {
    tOpen& innermost = open.back();
    if (innermost.nextChild == innermost.object->_children.size()) {
      serializer.endElement();
      open.pop_back();
      continue;
    }
    DWFObject* child = innermost.object->_children[innermost.nextChild++];
    child->startContentElement(serializer, flags, kElement);
    open.push_back(tOpen{child, 0});
  }
}

}  // namespace DWFToolkit
