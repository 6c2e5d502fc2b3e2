// Reading the relationship elements of a relationships document.
#include "dwf/opc/reader/RelationshipContainerReader.h"

#include <cstring>

#include "dwf/opc/Vocabulary.h"

namespace DWFToolkit {

OPCRelationshipContainerReader::OPCRelationshipContainerReader() noexcept
    : _builder(&_ownBuilder), _current(nullptr) {}

OPCRelationshipContainerReader::~OPCRelationshipContainerReader() { delete _current; }

void OPCRelationshipContainerReader::onStartElement(const char* name, const char** attributes) {
  if (std::strcmp(name, OPCXML::kElementRelationship) != 0) return;
  // A "Relationship" nested in another one replaces the outer one, which would otherwise be
  // lost without ever being handed on.
  delete _current;
  _current = nullptr;
  _builder->build(_current, attributes);
}

void OPCRelationshipContainerReader::onEndElement(const char* name) {
  if (std::strcmp(name, OPCXML::kElementRelationship) != 0) return;
  OPCRelationship* finished = _current;
  _current = nullptr;
  // The end of an outer element whose relationship a nested one replaced hands on nothing.
  if (finished != nullptr) _provideRelationship(finished);
}

void OPCRelationshipContainerReader::onStartNamespace(const char*, const char*) {}
void OPCRelationshipContainerReader::onEndNamespace(const char*) {}
void OPCRelationshipContainerReader::onCharacterData(const char*, int) {}

OPCRelationship* OPCRelationshipContainerReader::_provideRelationship(OPCRelationship* relationship) {
  delete relationship;
  return nullptr;
}

}  // namespace DWFToolkit
