// DWFContentPresentationView: one tree of presentation nodes with the property references it
// shows for the content behind them, and where those properties come from (a property set id
// or a property schema id, with whether a default property stands in for a missing one). It
// owns its references and its top-level nodes. In a presentation document:
//
//   <View id=".." label=".." setId=".." schemaId=".." useDefaultPropertyIfMissing="true|false"
//         hidden="true"> <PropertyReferences>..</PropertyReferences> <Nodes>..</Nodes> </View>
//
// the flag only with a set or schema id, hidden only when true, empty attributes left out.
#ifndef DWF_PRESENTATION_CONTENTPRESENTATIONVIEW_H
#define DWF_PRESENTATION_CONTENTPRESENTATIONVIEW_H

#include <cstdint>

#include "dwf/package/XMLBuildable.h"
#include "dwf/package/XMLSerializable.h"
#include "dwf/presentation/utility/ContentPresentationNodeContainer.h"
#include "dwf/presentation/utility/DeletionNotice.h"
#include "dwf/presentation/utility/PropertyReferenceContainer.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFContentPresentationViewContainer;

class DWFContentPresentationView : public DWFPropertyReferenceContainer,
                                   public DWFContentPresentationNodeContainer,
                                   public DWFCore::DWFXMLBuildable,
                                   public DWFXMLSerializable {
 public:
  explicit DWFContentPresentationView(const DWFCore::DWFString& label = DWFCore::DWFString(),
                                      const DWFCore::DWFString& id = DWFCore::DWFString());
  // Tells the deletion listeners, then deletes the node tree and the property references; a
  // view still held by a container leaves it.
  ~DWFContentPresentationView() override;

  // Listeners (a document indexing the view) are not owned.
  void addDeletionListener(DWFDeletionListener<DWFContentPresentationView>* listener, std::size_t token = 0) {
    _deletionNotice.add(listener, token);
  }
  void removeDeletionListener(DWFDeletionListener<DWFContentPresentationView>* listener) {
    _deletionNotice.remove(listener);
  }

  // DWFInvalidArgumentException "A null id cannot be assigned to a content presentation view"
  // for an empty id, with nothing changed.
  virtual void setID(const DWFCore::DWFString& id);
  virtual const DWFCore::DWFString& id() const { return _id; }
  virtual const DWFCore::DWFString& setLabel(const DWFCore::DWFString& label);
  virtual const DWFCore::DWFString& label() const { return _label; }
  // Each stores its id with the flag and clears the other id. DWFInvalidArgumentException
  // "Property Set ID cannot be NULL" / "Property Schema ID cannot be NULL" for an empty id.
  virtual void setPropertySetID(const DWFCore::DWFString& setId, bool useDefaultPropertyIfMissing);
  virtual const DWFCore::DWFString& propertySetID() const { return _setId; }
  virtual void setPropertySchemaID(const DWFCore::DWFString& schemaId, bool useDefaultPropertyIfMissing);
  virtual const DWFCore::DWFString& propertySchemaID() const { return _schemaId; }
  virtual bool useDefaultPropertyIfMissing() const { return _useDefaultPropertyIfMissing; }
  virtual void setHidden(bool hidden) { _hidden = hidden; }
  virtual bool hidden() const { return _hidden; }
  // The view container holding the view, or null.
  virtual DWFContentPresentationViewContainer* parent() const { return _parent; }

  // "id", "label" and "hidden" at once; then "setId" (the flag defaulting to true) and
  // "schemaId" (defaulting to false), in that order, with "useDefaultPropertyIfMissing" (true
  // only for exactly "true"). Exact names, first occurrence each. A null list throws
  // DWFInvalidArgumentException "No attributes provided".
  using DWFCore::DWFXMLBuildable::parseAttributeList;
  void parseAttributeList(const char** attributes) override;

  // In a presentation document the View element; in any other form only the walk through the
  // property references and the nodes.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 private:
  friend class DWFContentPresentationViewContainer;

  DWFCore::DWFString _id;
  DWFCore::DWFString _label;
  DWFCore::DWFString _setId;
  DWFCore::DWFString _schemaId;
  bool _useDefaultPropertyIfMissing = false;
  bool _hidden = false;
  DWFContentPresentationViewContainer* _parent = nullptr;
  DWFDeletionNotice<DWFContentPresentationView> _deletionNotice;
};

}  // namespace DWFToolkit

#endif
