// Properties and property containers made from DMM records.
#include "extension/NodeProperties.h"

#include <new>
#include <string>

using DWFCore::DWFString;
using DWFCore::DWFWChar;
using DWFToolkit::DWFProperty;
using DWFToolkit::DWFPropertyContainer;
using DWFToolkit::DWFXMLNamespace;

namespace {

DWFString textOrEmpty(const DWFWChar* text) { return text != nullptr ? DWFString(text) : DWFString(); }

// A client's text as a document can carry it: a surrogate without its partner becomes U+FFFD,
// as the serializer writes the other characters XML forbids; any other text is kept as given.
DWFString documentText(const DWFWChar* text) {
  if (text == nullptr) return DWFString();
  std::u16string screened;
  bool changed = false;
  for (size_t i = 0; text[i] != 0; ++i) {
    const DWFWChar unit = text[i];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    // Reading one unit ahead stays inside the text: after the last unit it meets the terminator,
    // which is no low surrogate, so a high one at the end falls to the replacement below. The
    // units D83D DE00 are copied as a pair, while D83D 0041 becomes FFFD 0041.
    if (high && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      screened += unit;
      screened += text[++i];
    } else if (high || low) {
      screened += u'\xFFFD';
      changed = true;
    } else {
      screened += unit;
    }
  }
  return changed ? DWFString(screened.c_str()) : DWFString(text);
}

}  // namespace

NamespaceRegistry::NamespaceRegistry(DWFToolkit::DWFObjectDefinitionResource& resource) : _resource(resource) {}

const DWFXMLNamespace& NamespaceRegistry::namespaceFor(const DWFString& prefix, const DWFString& uri) {
  // Only the prefix is looked up, so on a hit the URI passed in is ignored.
  auto found = _namespaces.find(prefix);
  if (found != _namespaces.end()) return *found->second;
  // Declared before it is recorded: when the resource throws, the map has no entry and the next
  // call with this prefix tries again. The map keeps just the address; the namespace stays the
  // resource's.
  const DWFXMLNamespace& declared = _resource.addNamespace(prefix, uri);
  _namespaces.emplace(prefix, &declared);
  return declared;
}

std::unique_ptr<DWFProperty> makeNodeProperty(const DMMPropertyRecord& record) {
  // Only running out of memory turns into null; any other exception reaches the caller.
  try {
    auto property = std::make_unique<DWFProperty>(documentText(record.name), documentText(record.value));
    if (record.type != nullptr) property->setType(documentText(record.type));
    if (record.category != nullptr) property->setCategory(documentText(record.category));
    if (record.units != nullptr) property->setUnits(documentText(record.units));
    return property;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void addNodePropertyAttributes(NamespaceRegistry& registry, const DMMPropertyRecord& record, DWFProperty& property) {
  for (int32_t i = 0; i < record.attributes.length(); ++i) {
    const DMMAttributeRecord& attribute = record.attributes[i];
    const DWFXMLNamespace& space =
        registry.namespaceFor(textOrEmpty(attribute.nameSpace), textOrEmpty(attribute.nameSpaceUri));
    property.addXMLAttribute(space, textOrEmpty(attribute.name), documentText(attribute.value));
  }
}

bool isUsableSetId(const DWFString& name) {
  const DWFWChar* text = name;
  for (size_t i = 0; text != nullptr && text[i] != 0; ++i) {
    DWFWChar unit = text[i];
    // The bound 0x20 takes in the blank and the control characters below it, so "Door 1" is
    // refused and "Door_1" passes.
    if (unit <= 0x20 || unit == 0xFFFE || unit == 0xFFFF) return false;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
      // Steps over the low half of a checked pair, which the next pass would otherwise refuse as a
      // stray one.
      ++i;
    }
  }
  // A null or empty name also ends here; the container then gets the same empty id as for a
  // refused name.
  return true;
}

std::unique_ptr<DWFPropertyContainer> makePropertySetContainer(const DMMPropertySetRecord& record,
                                                               NamespaceRegistry* registry) {
  DWFString name = textOrEmpty(record.name);
  auto container = std::make_unique<DWFPropertyContainer>(isUsableSetId(name) ? name : DWFString());
  for (int32_t i = 0; i < record.properties.length(); ++i) {
    const DMMPropertyRecord& propertyRecord = record.properties[i];
    std::unique_ptr<DWFProperty> property = makeNodeProperty(propertyRecord);
    if (!property) continue;
    // Done while the local pointer still owns the property, so an exception here frees it together
    // with the unfinished container.
    if (registry != nullptr) addNodePropertyAttributes(*registry, propertyRecord, *property);
    container->addProperty(property.get(), true);
    // Ownership is given up only after the container has accepted the property; releasing earlier
    // would leak it if the call above threw.
    property.release();
  }
  return container;
}
