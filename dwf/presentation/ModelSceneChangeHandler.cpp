// User attributes of a recorded scene change, and the writing of them.
#include "dwf/presentation/ModelSceneChangeHandler.h"

#include <memory>

#include "dwf/package/XML.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

// A prefix followed by exactly one colon, as it goes in front of an attribute name.
bool isAttributePrefix(const DWFString& text) {
  const std::size_t length = text.chars();
  if (length < 2) return false;
  const DWFCore::DWFWChar* units = static_cast<const DWFCore::DWFWChar*>(text);
  return units[length - 1] == u':' && DWFIsXMLNCName(text.substring(0, length - 1));
}

}  // namespace

DWFModelSceneChangeHandler::DWFModelSceneChangeHandler() = default;

DWFModelSceneChangeHandler::~DWFModelSceneChangeHandler() {
  for (std::size_t i = 0; i < _userAttributes.size(); ++i) delete _userAttributes[i];
}

void DWFModelSceneChangeHandler::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t) {
  if (_userAttributes.size() == 0) return;
  serializer.startElement(DWFXMLVocabulary::kElementUserAttributes);
  for (std::size_t i = 0; i < _userAttributes.size(); ++i) {
    const UserAttribute& attribute = *_userAttributes[i];
    serializer.addAttribute(attribute.name(), attribute.value(), attribute.namespaceString());
  }
  serializer.endElement();
}

void DWFModelSceneChangeHandler::addUserAttribute(const DWFString& name, const DWFString& value,
                                                  const DWFString& nameSpace) {
  if (name.empty() || value.empty() || nameSpace.empty()) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException,
                   u"The namespace, attribute and value must all be non null strings");
  }
  // Written as namespace + name: anything else would make the UserAttributes element malformed.
  if (!DWFIsXMLNCName(name) || !isAttributePrefix(nameSpace)) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException,
                   u"The attribute must be an XML name without a colon and the namespace such a name followed by a colon");
  }
  std::unique_ptr<UserAttribute> attribute(new UserAttribute(name, value, nameSpace));
  _userAttributes.push_back(attribute.get());
  attribute.release();
}

DWFModelSceneChangeHandler::tUserAttributeIterator* DWFModelSceneChangeHandler::getUserAttributes() {
  return _userAttributes.iterateAll();
}

}  // namespace DWFToolkit
