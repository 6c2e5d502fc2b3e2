// OPCRelationshipContainer: the relationships of one source, in insertion order, all owned,
// with their relationships document written and read:
//   <?xml version="1.0" encoding="utf-8" ?>
//   <Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
//     Relationship...                        in list order
//   </Relationships>
#ifndef DWF_OPC_RELATIONSHIPCONTAINER_H
#define DWF_OPC_RELATIONSHIPCONTAINER_H

#include <cstdint>

#include "dwf/opc/RelationshipContainerInterface.h"
#include "dwf/opc/reader/RelationshipContainerReader.h"
#include "dwfcore/InputStream.h"
#include "dwfcore/Vector.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class OPCRelationshipContainer : public OPCRelationshipContainerInterface, public OPCRelationshipContainerReader {
 public:
  OPCRelationshipContainer() noexcept;
  ~OPCRelationshipContainer() override;

  OPCRelationship* addRelationship(OPCPart* target, const DWFCore::DWFString& type,
                                   OPCRelationship::teTargetMode targetMode = OPCRelationship::eInternal) override;
  bool deleteRelationship(OPCRelationship* relationship) override;
  uint64_t relationshipCount() const override;
  tIterator* relationships() override;
  tIterator* relationshipsByTarget(OPCPart* target) override;
  tIterator* relationshipsByTargetUri(const DWFCore::DWFString& uri) override;
  tIterator* relationshipsByType(const DWFCore::DWFString& type) override;
  void deleteRelationshipsByTarget(OPCPart* target) override;

  // Parses a relationships document into the container, which must be empty
  // (DWFUnexpectedException otherwise). What was read before a parse error stays.
  virtual void loadRelationships(DWFCore::DWFInputStream* stream);
  virtual void serializeXML(DWFCore::DWFXMLSerializer& serializer);

  // Appends the relationship read and takes it over.
  OPCRelationship* _provideRelationship(OPCRelationship* relationship) override;

  // The relationships document, written anew, in a new stream owned by the caller. Each stream
  // owns the bytes of its own write, so it stays readable after later calls and after the
  // container is gone.
  DWFCore::DWFInputStream* getInputStream();

 private:
  typedef DWFCore::DWFOrderedVector<OPCRelationship*> tList;
  // Null when nothing matches, so that callers need not iterate to learn it.
  template <class Match>
  tIterator* matching(Match match);

  tList _relationships;
};

}  // namespace DWFToolkit

#endif
