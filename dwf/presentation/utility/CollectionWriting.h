// The one way the presentation containers write what they hold. In a presentation document a
// collection is one wrapper element ("PropertyReferences", "Nodes", "Views", "Presentations")
// around its elements, left out when there are none; the wrapper carries a namespace prefix only
// in the section descriptor form, its elements never. In every other form there is no wrapper,
// but each element is still asked to write itself, so that a walk through the tree (a section
// descriptor collecting content ids) reaches every descendant.
#ifndef DWF_PRESENTATION_UTILITY_COLLECTIONWRITING_H
#define DWF_PRESENTATION_UTILITY_COLLECTIONWRITING_H

#include <cstdint>
#include <vector>

#include "dwf/package/XMLSerializable.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

// wrapper is the container's serializer object, whose namespacePrefix gives the prefix.
template <class T>
void DWFSerializeCollection(DWFCore::DWFXMLSerializer& serializer, uint32_t flags, const DWFXMLSerializable& wrapper,
                            const char* elementName, const std::vector<T*>& elements) {
  const bool wrapped = (flags & ePresentationsDocument) != 0;
  if (wrapped && elements.empty()) return;
  if (wrapped) {
    serializer.startElement(elementName,
                            (flags & eDescriptorForm) != 0 ? wrapper.namespacePrefix(flags) : DWFCore::DWFString());
  }
  for (T* element : elements) element->serializeXML(serializer, flags);
  if (wrapped) serializer.endElement();
}

}  // namespace DWFToolkit

#endif
