// DWFContentElement: the common base of what a content document declares (classes, features,
// entities, objects and groups). An element is a property set that also inherits properties:
// each element class names, through getInheritanceList, the elements it inherits from (a
// class's base classes, a feature's or entity's classes, an object's entity), and the lookups
// and collections below fall back to them level by level: the element itself, then its list,
// then their lists, and so on. The nearest definition wins, and within one level the earlier
// element.
//
// The lists come from id references in a file, so they may form cycles (a class naming itself
// among its base classes) and diamonds (two classes sharing a base). Every walk therefore
// takes each element once, at the level where it is first reached; on lists without cycles the
// results are those of a walk that takes an element once per path, except that getPropertySets
// lists a set once instead of once per path, and the walk ends whatever the file says.
//
// An element is written only into a content document (eContentDocument): its start tag with
// the property-set attributes and the class's own id lists, its properties and owned sets as
// the property set writes them, and the end tag.
#ifndef DWF_PACKAGE_CONTENTELEMENT_H
#define DWF_PACKAGE_CONTENTELEMENT_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dwf/package/PropertySet.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFContent;

class DWFContentElement : public DWFPropertySet {
 public:
  typedef std::vector<DWFContentElement*> tElementList;

  // An element with an empty label and the id, attached to content (which may be null: the
  // element builder makes elements without a content, and the content attaches them later).
  DWFContentElement(const DWFCore::DWFString& id, DWFContent* content);
  ~DWFContentElement() override;

  // Without eContentDocument nothing is written. Otherwise a "ContentElement" element (prefixed
  // with namespacePrefix) with its attributes and children; with eAttributesOnly the caller has
  // opened its own element and only the properties and owned sets are written into it.
  void serializeProperties(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

  // The property set's form on this element, then on the inherited elements level by level.
  DWFProperty* findPropertyDeep(const DWFCore::DWFString& name, const DWFCore::DWFString& category,
                                bool includeClosed) override;
  // Collected as the property set collects them from this element, then from each inherited
  // element into the same result, one (category, name) seen-list shared by the whole walk.
  tPropertyIterator* getPropertiesDeep(const DWFCore::DWFString& category, bool includeClosed) override;
  tPropertyIterator* getAllPropertiesDeep(bool includeClosed) override;
  // As the collections; a set reached from several elements is listed once.
  tPropertySetIterator* getPropertySets(bool includeClosed) override;

  // findPropertyInSet with the schema id or set id as key: on this element's own nested sets
  // only, the inherited elements are not asked.
  virtual DWFProperty* findPropertyBySchemaID(const DWFCore::DWFString& schemaId, const DWFCore::DWFString& name,
                                              const DWFCore::DWFString& category);
  virtual DWFProperty* findPropertyBySetID(const DWFCore::DWFString& setId, const DWFCore::DWFString& name,
                                           const DWFCore::DWFString& category);
  // All properties (closed sets excluded) of the set that findPropertyInClasses finds with the
  // schema id or set id, or null.
  virtual tPropertyIterator* getPropertiesBySchemaID(const DWFCore::DWFString& schemaId);
  virtual tPropertyIterator* getPropertiesBySetID(const DWFCore::DWFString& setId);
  // The first nested set, among this element's and then the inherited elements' (level by
  // level), whose identifier of the kind (teQueryIdentifier) equals value; null when none.
  virtual DWFPropertySet* findPropertyInClasses(const DWFCore::DWFString& value, int32_t kind);

  // Appends the elements this one inherits from to list, keeping what is there; a plain
  // element inherits from nothing. Null entries (an object whose entity is not known yet) are
  // allowed and skipped by the walks.
  virtual void getInheritanceList(tElementList& list);

 protected:
  // Starts name (prefixed with namespacePrefix), writes the attributes through the virtual
  // _serializeAttributes and then the properties and owned sets; the caller writes what else
  // the element holds and ends it.
  void startContentElement(DWFCore::DWFXMLSerializer& serializer, uint32_t flags, const DWFCore::DWFString& name);
  // The whole element named name, begun as startContentElement begins it, when flags hold
  // eContentDocument; nothing otherwise. The element is opened also under eAttributesOnly.
  void writeContentElement(DWFCore::DWFXMLSerializer& serializer, uint32_t flags, const DWFCore::DWFString& name);

  // The element classes' attribute reading: the property-set attributes (the entry of "refs"
  // first), then the first occurrence of each of names, taken whole and without prefix
  // stripping, as an entry of the kind at the same position, in the order the attributes stand
  // in the list. The caller refuses a null list under its own name.
  template <std::size_t N>
  void parseWithReferences(const char** attributes, tUnresolvedList& unresolved, const char* const (&names)[N],
                           const int32_t (&kinds)[N]) {
    DWFPropertySet::parseAttributeList(attributes, unresolved);
    DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kNoPrefixes, names);
    while (reader.next()) {
      if (reader.known() != DWFXMLAttributeReader::kNotKnown) {
        unresolved.push_back(tUnresolved{kinds[reader.known()], DWFCore::DWFString(reader.value())});
      }
    }
  }

 private:
  // Calls visit on each element reached from this one's inheritance list, level by level, each
  // element once and never this one; stops when visit returns true.
  template <class Visit>
  void forEachInherited(Visit&& visit);
};

}  // namespace DWFToolkit

#endif
