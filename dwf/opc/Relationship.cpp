// Reading and writing one relationship element.
#include "dwf/opc/Relationship.h"

#include <cstring>

#include "dwf/opc/Part.h"
#include "dwf/opc/Vocabulary.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

// Moves a relationship between its fields and the attributes of one XML element. Parsing fills the
// target URI, type, mode and id from text and leaves the target part pointer alone; writing takes
// them back out, asking targetUri() for the address. When a part is set, its current URI replaces
// the stored one, so that part must still exist whenever the URI is asked for.
OPCRelationship::OPCRelationship() noexcept : _target(nullptr), _targetMode(eInternal) {}

OPCRelationship::OPCRelationship(OPCPart* target, const DWFString& type, teTargetMode targetMode)
    : _target(target), _type(type), _targetMode(targetMode) {}

OPCRelationship::~OPCRelationship() = default;

void OPCRelationship::parseAttributeList(const char** attributes) {
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  bool haveTarget = false, haveType = false, haveMode = false, haveId = false;
  // The list alternates names and values and ends at a null name, so each step skips two entries.
  for (const char** pair = attributes; pair[0] != nullptr; pair += 2) {
    const char* name = pair[0];
    const char* value = pair[1];
    // Once a flag is set, a repeated attribute matches no branch and is ignored: with Target="/a"
    // and then Target="/b", "/a" stays.
    if (!haveTarget && std::strcmp(name, OPCXML::kAttributeTarget) == 0) {
      haveTarget = true;
      _targetUri = value;
    } else if (!haveType && std::strcmp(name, OPCXML::kAttributeType) == 0) {
      haveType = true;
      _type = value;
    } else if (!haveMode && std::strcmp(name, OPCXML::kAttributeTargetMode) == 0) {
      haveMode = true;
      _targetMode = std::strcmp(value, OPCXML::kTargetModeExternal) == 0 ? eExternal : eInternal;
    } else if (!haveId && std::strcmp(name, OPCXML::kAttributeId) == 0) {
      haveId = true;
      _id = value;
    }
  }
}

void OPCRelationship::serializeXML(DWFCore::DWFXMLSerializer& serializer) {
  serializer.startElement(OPCXML::kElementRelationship);
  serializer.addAttribute(OPCXML::kAttributeTarget, targetUri());
  // Internal is what readers assume when the attribute is absent, so only the external mode is
  // written.
  if (_targetMode == eExternal) serializer.addAttribute(OPCXML::kAttributeTargetMode, OPCXML::kTargetModeExternal);
  if (_id.empty()) {
    // An XML id must not begin with a digit, hence the underscore before the UUID.
    DWFString id(u"_");
    id.append(serializer.nextUUID(false));
    // Stored so that a second write gives the same id.
    _id = id;
  }
  serializer.addAttribute(OPCXML::kAttributeId, _id);
  serializer.addAttribute(OPCXML::kAttributeType, _type);
  serializer.endElement();
}

const DWFString& OPCRelationship::targetUri() {
  if (_target != nullptr) _targetUri = _target->uri();
  return _targetUri;
}

}  // namespace DWFToolkit
