// DWFPropertyReferenceContainer: the owning list of a view's property references.
#include "dwf/presentation/utility/PropertyReferenceContainer.h"

#include "dwf/package/XML.h"
#include "dwf/presentation/utility/CollectionWriting.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

DWFPropertyReferenceContainer::DWFPropertyReferenceContainer() : _propertyReferencesSerializer(*this) {}

DWFPropertyReferenceContainer::~DWFPropertyReferenceContainer() {
  for (DWFPropertyReference* reference : _references.snapshot()) {
    reference->_container = nullptr;
    delete reference;
  }
}

DWFPropertyReference* DWFPropertyReferenceContainer::_firstWithID(const DWFString& id) {
  if (!_recordCurrent) {
    _references.clearRecord();
    const auto& list = _references.elements();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!list[i]->id().empty()) _references.record(list[i]->id(), list[i], false);
    }
    _recordCurrent = true;
  }
  return _references.recorded(id);
}

void DWFPropertyReferenceContainer::addPropertyReference(DWFPropertyReference* reference) {
  if (reference == nullptr) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"A non-null property reference must be provided");
  }
  if (reference->_container == this) return;
  std::size_t position = _references.size();
  if (!reference->id().empty()) {
    if (DWFPropertyReference* replaced = _firstWithID(reference->id())) {
      position = _references.positionOf(replaced);
      _references.remove(replaced, replaced->id());
      replaced->_container = nullptr;
      delete replaced;
    }
  }
  _references.insertAt(reference, position);
  reference->_container = this;
  // The replaced reference was the first with this id, so the new one is now; an appended one
  // had no namesake.
  if (!reference->id().empty()) _references.record(reference->id(), reference, true);
}

DWFPropertyReferenceContainer::tPropertyReferenceIterator* DWFPropertyReferenceContainer::getPropertyReferences() {
  return _references.iterate();
}

void DWFPropertyReferenceContainer::removePropertyReference(DWFPropertyReference* reference, bool deleteReference) {
  if (reference != nullptr && reference->_container == this) {
    _references.remove(reference, reference->id());
    reference->_container = nullptr;
    // A later reference with the same id is the first one now.
    _recordCurrent = false;
  }
  if (deleteReference) delete reference;
}

void DWFPropertyReferenceContainer::_referenceDeleted(DWFPropertyReference* reference) {
  _references.remove(reference, reference->id());
  _recordCurrent = false;
}

void DWFPropertyReferenceContainer::_Serializer::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  DWFSerializeCollection(serializer, flags, *this, DWFXMLVocabulary::kElementPropertyReferences,
                         _container._references.snapshot());
}

}  // namespace DWFToolkit
