// DWFPropertySet: a labelled property container (label, schema id, set id, closed flag) whose
// nested containers are property sets only, owned or referenced. It is the base of the content
// model's elements and is read from and written as a "Properties" element with the nested sets
// inside it. Lookups and collections walk the tree of nested sets level by level; a closed set
// is searched when reached, but the walks do not descend below it unless asked to.
//
// Referenced sets come from files (a content document's "refs"), so the graph of sets may reach
// a set again, itself included. Every walk therefore visits each set at most once: on graphs
// without such loops the results are those of a plain walk, and on graphs with them the walk
// still ends.
#ifndef DWF_PACKAGE_PROPERTYSET_H
#define DWF_PACKAGE_PROPERTYSET_H

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "dwf/package/Property.h"
#include "dwf/package/XMLBuildable.h"
#include "dwf/package/utility/PropertyContainer.h"
#include "dwfcore/ChainedSkipList.h"
#include "dwfcore/Iterator.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFContent;

class DWFPropertySet : public DWFPropertyContainer, public DWFCore::DWFXMLBuildable {
 public:
  // Which identifier findPropertySet compares.
  enum teQueryIdentifier : int32_t { eUUID = 0, eSchemaID = 1, eSetID = 2 };

  typedef DWFCore::DWFIterator<DWFProperty*> tPropertyIterator;
  typedef DWFCore::DWFIterator<DWFPropertySet*> tPropertySetIterator;
  // Decides which (category, name) pairs a collection has taken already.
  typedef DWFCore::DWFStringKeyChainedSkipList<DWFProperty*> tSeenList;

  explicit DWFPropertySet(const DWFCore::DWFString& label = DWFCore::DWFString());
  ~DWFPropertySet() override;

  const DWFCore::DWFString& getLabel() const noexcept { return _label; }
  void setLabel(const DWFCore::DWFString& label) { _label = label; }
  const DWFCore::DWFString& getSchemaId() const noexcept { return _schemaId; }
  void setSchemaId(const DWFCore::DWFString& schemaId) { _schemaId = schemaId; }
  const DWFCore::DWFString& getSetId() const noexcept { return _setId; }
  void setSetId(const DWFCore::DWFString& setId) { _setId = setId; }
  bool isClosed() const noexcept { return _closed; }
  void setClosed(bool closed) noexcept { _closed = closed; }
  DWFContent* getContent() const noexcept { return _content; }
  DWFPropertySet* getParent() const noexcept { return _parent; }

  // Only property sets are accepted; anything else (null included) throws
  // DWFInvalidArgumentException and nothing is added. An added set joins this set's content.
  void addPropertyContainer(DWFPropertyContainer* container) override;
  void referencePropertyContainer(DWFPropertyContainer* container) override;

  // The "Properties" element: this set's attributes, its properties, then its owned sets as
  // nested elements; referenced sets appear only as ids in "refs". With eAttributesOnly the
  // caller has opened the element and ends it, and only the children are written.
  void serializeProperties(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

  // findPropertySet (setValue, kind), then that set's findPropertyDeep without closed sets.
  virtual DWFProperty* findPropertyInSet(const DWFCore::DWFString& setValue, const DWFCore::DWFString& name,
                                         const DWFCore::DWFString& category, int32_t kind);
  // This set's own property, else the first found level by level below it: the owned sets,
  // then (in a walk of its own) the referenced sets.
  virtual DWFProperty* findPropertyDeep(const DWFCore::DWFString& name, const DWFCore::DWFString& category,
                                        bool includeClosed);
  // New iterators (the caller deletes them) over what the collection workers gather, or null
  // when they gather nothing.
  virtual tPropertyIterator* getPropertiesDeep(const DWFCore::DWFString& category, bool includeClosed);
  virtual tPropertyIterator* getAllPropertiesDeep(bool includeClosed);
  // The first nested set whose identifier of the kind equals value, or null; closed sets are
  // searched like any other.
  virtual DWFPropertySet* findPropertySet(const DWFCore::DWFString& value, int32_t kind);
  virtual tPropertySetIterator* getPropertySets(bool includeClosed);
  // Takes the set in as owned, joins it to this set's content and becomes its parent.
  virtual void addPropertySet(DWFPropertySet* propertySet);
  // A new owned set with the label, as above.
  virtual DWFPropertySet* addPropertySet(const DWFCore::DWFString& label);
  virtual void referencePropertySet(DWFPropertySet* propertySet);

  // Records the content and passes it to the owned sets; a null content or the set's own
  // content changes nothing. Referenced sets are not attached.
  void attachToContent(DWFContent* content);

  // "id", "label", "schemaId", "setId", "closed" ("true" exactly closes the set) and "refs",
  // compared without stripping prefixes, each at its first occurrence. "refs" is left in
  // unresolved as one entry of kind 0 holding the whole text. A null list throws
  // DWFInvalidArgumentException.
  void parseAttributeList(const char** attributes, tUnresolvedList& unresolved) override;
  // Reads nothing: a property set is read with its unresolved references.
  void parseAttributeList(const char** attributes) override;

 protected:
  typedef std::unordered_set<const DWFPropertySet*> tVisited;

  // "id" (generated and kept when empty), "label", "schemaId", "setId", "closed" and "refs".
  virtual void _serializeAttributes(DWFCore::DWFXMLSerializer& serializer, uint32_t flags);
  // The workers behind getPropertiesDeep and getAllPropertiesDeep: append every property not
  // yet in seen (by category and name) to result, the set's own first, then level by level.
  virtual void _collectProperties(std::vector<DWFProperty*>& result, tSeenList& seen,
                                  const DWFCore::DWFString& category, bool includeClosed);
  virtual void _collectAllProperties(std::vector<DWFProperty*>& result, tSeenList& seen, bool includeClosed);
  // Appends the nested sets level by level (owned before referenced at each set), each once;
  // a closed set is listed but its nested sets are not unless includeClosed.
  virtual void _collectPropertySets(std::vector<DWFPropertySet*>& result, bool includeClosed);

  // The nested containers that are property sets, in order. Only property sets go in through
  // this class's operations, but the container's own copy and release operations do not ask.
  void ownedSets(std::vector<DWFPropertySet*>& sets) const;
  void referencedSets(std::vector<DWFPropertySet*>& sets) const;

 private:
  // Which properties of one set a collection takes.
  enum class teTake { eCategory, eAll };

  void takeProperties(teTake take, const DWFCore::DWFString& category, std::vector<DWFProperty*>& result,
                      tSeenList& seen);
  void collect(teTake take, const DWFCore::DWFString& category, std::vector<DWFProperty*>& result, tSeenList& seen,
               bool includeClosed);
  bool identifierEquals(const DWFCore::DWFString& value, int32_t kind) const;
  DWFPropertySet* findNestedSet(const DWFCore::DWFString& value, int32_t kind, tVisited& visited) const;

  DWFCore::DWFString _label;
  DWFCore::DWFString _schemaId;
  DWFCore::DWFString _setId;
  bool _closed;
  DWFContent* _content;
  DWFPropertySet* _parent;
};

}  // namespace DWFToolkit

#endif
