// DWFContentPresentation: a named set of views of a package's content (its view container
// part owns them), held by a presentation container that owns or observes it. In a
// presentation document:
//
//   <Presentation id=".." label=".."> <Views>..</Views> </Presentation>
#ifndef DWF_PRESENTATION_CONTENTPRESENTATION_H
#define DWF_PRESENTATION_CONTENTPRESENTATION_H

#include <cstdint>

#include "dwf/package/XMLBuildable.h"
#include "dwf/package/XMLSerializable.h"
#include "dwf/presentation/utility/ContentPresentationViewContainer.h"
#include "dwfcore/Ownable.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFContentPresentationContainer;

class DWFContentPresentation : public DWFContentPresentationViewContainer,
                               public DWFCore::DWFXMLBuildable,
                               public DWFXMLSerializable,
                               public DWFCore::DWFOwnable {
 public:
  explicit DWFContentPresentation(const DWFCore::DWFString& label = DWFCore::DWFString(),
                                  const DWFCore::DWFString& id = DWFCore::DWFString());
  // Tells the observers (not the owner) first, then deletes the views.
  ~DWFContentPresentation() override;

  // DWFInvalidArgumentException "A null id cannot be assigned to a content presentation" for
  // an empty id, with nothing changed.
  virtual void setID(const DWFCore::DWFString& id);
  virtual const DWFCore::DWFString& id() const { return _id; }
  virtual const DWFCore::DWFString& setLabel(const DWFCore::DWFString& label);
  virtual const DWFCore::DWFString& label() const { return _label; }
  // The presentation container holding it, or null.
  virtual DWFContentPresentationContainer* parent() const { return _parent; }

  // "id" and "label", exact names, first occurrence each. A null list throws
  // DWFInvalidArgumentException "No attributes provided".
  using DWFCore::DWFXMLBuildable::parseAttributeList;
  void parseAttributeList(const char** attributes) override;

  // In a presentation document the Presentation element; in any other form only the walk
  // through the views.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 private:
  friend class DWFContentPresentationContainer;

  DWFCore::DWFString _id;
  DWFCore::DWFString _label;
  DWFContentPresentationContainer* _parent = nullptr;
};

}  // namespace DWFToolkit

#endif
