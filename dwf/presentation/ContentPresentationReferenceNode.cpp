// DWFContentPresentationReferenceNode: reading and writing reference nodes, their bindings of
// property references to URIs, and the walk to the resource holding a node's presentation.
#include "dwf/presentation/ContentPresentationReferenceNode.h"

#include "dwf/package/Content.h"
#include "dwf/package/ContentElement.h"
#include "dwf/package/Resource.h"
#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwf/presentation/ContentPresentation.h"
#include "dwf/presentation/ContentPresentationView.h"
#include "dwf/presentation/utility/ContentPresentationContainer.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;
namespace Vocabulary = DWFXMLVocabulary;

// Links a node to a content element, a resource and URIs, and writes those links in the form the
// flags select. Property bindings sit in two maps, by object address and by id; lookup and output
// go to the object map first, and the deletion guard moves a binding to the id map when its
// reference dies. A resource's URI is built only on writing, so each resource setter clears the
// string or the pointer to show which one counts. In the descriptor form the climb from node to
// view, presentation and resource finds where the content's id is registered.
DWFResource* findOwningResource(const DWFContentPresentationNode& node) {
  DWFContentPresentationNodeContainer* holder = node.parent();
  while (auto* parentNode = dynamic_cast<DWFContentPresentationNode*>(holder)) holder = parentNode->parent();
  // The loop ends at the first holder that is not a node. A detached node ends it with null, which
  // this cast passes on, so both cases leave through the test below.
  auto* view = dynamic_cast<DWFContentPresentationView*>(holder);
  if (view == nullptr) return nullptr;
  auto* presentation = dynamic_cast<DWFContentPresentation*>(view->parent());
  if (presentation == nullptr) return nullptr;
  return dynamic_cast<DWFResource*>(presentation->parent());
}

// The guard only stores the reference to this node, so it can be given one before construction has
// finished.
DWFContentPresentationReferenceNode::DWFContentPresentationReferenceNode(const DWFString& label, const DWFString& id)
    : DWFContentPresentationNode(label, id), _bindingGuard(*this) {}

DWFContentPresentationReferenceNode::~DWFContentPresentationReferenceNode() {
  // Bound references may outlive the node and would go on notifying a destroyed guard. Each key
  // here is still a live object, because a deleted reference has had its entry erased by the
  // guard.
  for (auto& [reference, uri] : _urisByReference) reference->removeDeletionListener(&_bindingGuard);
}

const DWFString& DWFContentPresentationReferenceNode::setContentElement(DWFContentElement* element) {
  _contentElement = element;
  // The id is copied now, so an id the element takes later does not show here. The pointer itself
  // serves only the registration in the descriptor form.
  _contentElementRefs = element != nullptr ? element->id() : DWFString();
  return _contentElementRefs;
}

void DWFContentPresentationReferenceNode::setResourceURI(const DWFString& uri) {
  _resourceURI = uri;
  // With the old pointer left in place, setting an empty URI would make the next write build one
  // from the former resource.
  _resource = nullptr;
}

void DWFContentPresentationReferenceNode::setResource(DWFResource* resource) {
  _resource = resource;
  _resourceURI = DWFString();
}

void DWFContentPresentationReferenceNode::setResource(DWFResource* resource, DWFSection* section) {
  _resource = resource;
  _section = section;
  _resourceURI = DWFString();
}

void DWFContentPresentationReferenceNode::setPropertyReferenceURI(const DWFString& propertyReferenceID,
                                                                  const DWFString& uri) {
  // The empty URI is what the lookup returns for "not bound", so it cannot be stored as a binding.
  if (uri.empty()) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"URI cannot be a null string");
  _urisByReferenceID[propertyReferenceID] = uri;
}

void DWFContentPresentationReferenceNode::setPropertyReferenceURI(DWFPropertyReference* reference,
                                                                  const DWFString& uri) {
  if (uri.empty()) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"URI cannot be a null string");
  // The writer names each bound reference by its id, which a null reference does not have.
  if (reference == nullptr) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"A non-null property reference must be provided");
  }
  _urisByReference[reference] = uri;
  // The map is keyed by address and the writer dereferences its keys, so the node must hear when a
  // reference is deleted.
  reference->addDeletionListener(&_bindingGuard);
}

const DWFString& DWFContentPresentationReferenceNode::getPropertyReferenceURI(
    const DWFPropertyReference* reference) const {
  if (reference == nullptr) return _emptyURI;
  // The cast only matches the key type of the map; the reference is not changed. A binding by
  // object hides one by id: with the object bound to "a" and its id to "b", the result is "a".
  auto byObject = _urisByReference.find(const_cast<DWFPropertyReference*>(reference));
  if (byObject != _urisByReference.end()) return byObject->second;
  auto byID = _urisByReferenceID.find(reference->id());
  return byID != _urisByReferenceID.end() ? byID->second : _emptyURI;
}

// Runs while the dying reference can still give its id. The erase comes last because the URI is
// copied out of the entry first. If the object is bound to "a" and its id already to "b", emplace
// changes nothing, so "b" stays and "a" goes.
void DWFContentPresentationReferenceNode::BindingGuard::onDeleted(DWFPropertyReference& reference, std::size_t) {
  auto binding = _node._urisByReference.find(&reference);
  if (binding == _node._urisByReference.end()) return;
  // A binding made by id stays as it is; otherwise the URI goes on under the id the reference
  // was known by, which a reader of the written document also binds by.
  if (!reference.id().empty()) _node._urisByReferenceID.emplace(reference.id(), binding->second);
  _node._urisByReference.erase(binding);
}

void DWFContentPresentationReferenceNode::parseAttributeList(const char** attributes) {
  DWFContentPresentationNode::parseAttributeList(attributes);
  // The enumerators are the positions of the names in kKnown, so both lists must keep the same
  // order.
  enum { kContentElementRefs, kResourceURI, kURI };
  static const char* const kKnown[] = {Vocabulary::kAttributeContentElementRefs, Vocabulary::kAttributeResourceURI,
                                       Vocabulary::kAttributeUri};
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kNoPrefixes, kKnown);
  while (reader.next()) {
    switch (reader.known()) {
      case kContentElementRefs:
        _contentElementRefs = DWFString(reader.value());
        break;
      case kResourceURI:
        // Going through the setter drops any resource object, so the URI read is the one written
        // later.
        setResourceURI(DWFString(reader.value()));
        break;
      case kURI:
        setURI(DWFString(reader.value()));
        break;
      default:
        break;
    }
  }
}

void DWFContentPresentationReferenceNode::_serializeReferenceAttributes(DWFCore::DWFXMLSerializer& serializer) {
  serializer.addAttribute(Vocabulary::kAttributeContentElementRefs, _contentElementRefs);
  // The built URI is kept in _resourceURI, so later writes reuse it until a setter empties it
  // again.
  if (_resourceURI.empty() && _resource != nullptr) makeResourceURI(serializer, _resource, _section, _resourceURI);
  serializer.addAttribute(Vocabulary::kAttributeResourceURI, _resourceURI);
  serializer.addAttribute(Vocabulary::kAttributeUri, _uri);
}

void DWFContentPresentationReferenceNode::_serializePropertyReferenceURIs(DWFCore::DWFXMLSerializer& serializer) {
  if (_urisByReference.empty() && _urisByReferenceID.empty()) return;
  serializer.startElement(Vocabulary::kElementPropertyReferenceURIs);
  for (auto& [reference, uri] : _urisByReference) {
    serializer.startElement(Vocabulary::kElementPropertyReferenceURI);
    // The id is given to the reference object itself, not just to the output, so that the binding
    // and the reference carry the same id wherever they are written.
    if (reference->id().empty()) reference->assignID(serializer.nextUUID(true));
    serializer.addAttribute(Vocabulary::kAttributePropertyReferenceID, reference->id());
    serializer.addAttribute(Vocabulary::kAttributeUri, uri);
    serializer.endElement();
  }
  for (const auto& [id, uri] : _urisByReferenceID) {
    serializer.startElement(Vocabulary::kElementPropertyReferenceURI);
    serializer.addAttribute(Vocabulary::kAttributePropertyReferenceID, id);
    serializer.addAttribute(Vocabulary::kAttributeUri, uri);
    serializer.endElement();
  }
  serializer.endElement();
}

void DWFContentPresentationReferenceNode::_registerContentWithOwningResource() {
  // An element read from a file is named by contentElementRefs only and has no pointer here.
  if (_contentElement == nullptr) return;
  const DWFContent* content = _contentElement->getContent();
  if (content == nullptr) return;
  // addContentID adds an id once.
  if (DWFResource* resource = findOwningResource(*this)) resource->addContentID(content->id());
}

void DWFContentPresentationReferenceNode::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if ((flags & ePresentationsDocument) != 0) {
    if ((flags & eAttributesOnly) != 0) {
      // These attributes must come before the base call, which goes on to write child nodes into
      // the same element. The property reference URIs are left to the derived node.
      _serializeReferenceAttributes(serializer);
      DWFContentPresentationNode::serializeXML(serializer, flags);
      return;
    }
    serializer.startElement(Vocabulary::kElementReferenceNode);
    _serializeReferenceAttributes(serializer);
    // The added flag keeps the base from opening an element of its own inside this one.
    DWFContentPresentationNode::serializeXML(serializer, flags | eAttributesOnly);
    _serializePropertyReferenceURIs(serializer);
    serializer.endElement();
    return;
  }
  if ((flags & eDescriptorForm) != 0) {
    _registerContentWithOwningResource();
    DWFContentPresentationNode::serializeXML(serializer, flags);
  }
}

}  // namespace DWFToolkit
