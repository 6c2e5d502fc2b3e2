// DWFXMLElementBuilder: the factory through which the readers of DWF XML documents make the
// object for each element they meet. The builder allocates the element's class, constructs it
// empty, lets it read the element's attribute list and hands it over; the caller owns what it
// gets and deletes it through its virtual destructor. Every operation is virtual, so a reader's
// user that must keep or replace what is built (a section keeping the resources it reads)
// derives from the builder and replaces single operations.
//
// The builder holds no state: any number of readers may share one.
#ifndef DWF_PACKAGE_XMLELEMENTBUILDER_H
#define DWF_PACKAGE_XMLELEMENTBUILDER_H

#include <cstdint>

#include "dwf/package/XMLBuildable.h"

namespace DWFToolkit {

class DWFBookmark;
class DWFClass;
class DWFContent;
class DWFContentPresentation;
class DWFContentPresentationModelViewNode;
class DWFContentPresentationNode;
class DWFContentPresentationReferenceNode;
class DWFContentPresentationResource;
class DWFContentPresentationView;
class DWFCoordinateSystem;
class DWFDefinedObject;
class DWFDefinedObjectInstance;
class DWFDependency;
class DWFEntity;
class DWFFeature;
class DWFFontResource;
class DWFGraphicResource;
class DWFGroup;
class DWFImageResource;
class DWFInstance;
class DWFInterface;
class DWFObject;
class DWFPackageContentPresentations;
class DWFPackageReader;
class DWFPaper;
class DWFProperty;
class DWFPropertyReference;
class DWFPropertySet;
class DWFResource;
class DWFResourceRelationship;
class DWFSectionContentResource;
class DWFSignatureResource;
class DWFSource;
class DWFUnits;

class DWFXMLElementBuilder {
 public:
  typedef DWFCore::DWFXMLBuildable::tUnresolvedList tUnresolvedList;

  DWFXMLElementBuilder() noexcept = default;
  virtual ~DWFXMLElementBuilder();

  // attributes: the element's list as the XML parser delivers it (name, value, ..., null). The
  // exceptions of a class's constructor and attribute reader (a null list refused with "No
  // attributes provided" by most) reach the caller unchanged, and nothing is left allocated.
  // An allocation that yields no object throws DWFMemoryException. packageReader (not owned)
  // is kept by the resources, the content and the package presentations to read their bytes.
  // unresolved receives the ids that content elements reference.
  //
  // The section content resource and the presentation classes are not part of
  // the toolkit yet: their operations throw DWFNotImplementedException, and a subclass may
  // replace them.

  virtual DWFResource* buildResource(const char** attributes, DWFPackageReader* packageReader);
  virtual DWFFontResource* buildFontResource(const char** attributes, DWFPackageReader* packageReader);
  virtual DWFImageResource* buildImageResource(const char** attributes, DWFPackageReader* packageReader);
  virtual DWFGraphicResource* buildGraphicResource(const char** attributes, DWFPackageReader* packageReader);
  virtual DWFSectionContentResource* buildSectionContentResource(const char** attributes,
                                                                 DWFPackageReader* packageReader);
  virtual DWFContentPresentationResource* buildContentPresentationResource(const char** attributes,
                                                                           DWFPackageReader* packageReader);
  virtual DWFSignatureResource* buildSignatureResource(const char** attributes, DWFPackageReader* packageReader);
  virtual DWFBookmark* buildBookmark(const char** attributes);
  virtual DWFDefinedObject* buildDefinedObject(const char** attributes);
  // sequence goes to the instance's constructor before the attributes are read: a reader's
  // running count of the instances it has met.
  virtual DWFDefinedObjectInstance* buildDefinedObjectInstance(const char** attributes, int32_t sequence);
  // Drops every attribute; a null list is no error.
  virtual DWFDependency* buildDependency(const char** attributes);
  virtual DWFInterface* buildInterface(const char** attributes);
  virtual DWFPaper* buildPaper(const char** attributes);
  // An empty property that reads its attributes; it has no content until then.
  virtual DWFProperty* buildProperty(const char** attributes);
  virtual DWFSource* buildSource(const char** attributes);
  virtual DWFUnits* buildUnits(const char** attributes);
  // Built with the reader and an empty id; the manifest's "Content" attributes give it its id
  // and href.
  virtual DWFContent* buildContent(const char** attributes, DWFPackageReader* packageReader);
  // Built with an empty id and no content, then read with the unresolved list (content model).
  virtual DWFClass* buildClass(const char** attributes, tUnresolvedList& unresolved);
  virtual DWFFeature* buildFeature(const char** attributes, tUnresolvedList& unresolved);
  virtual DWFEntity* buildEntity(const char** attributes, tUnresolvedList& unresolved);
  virtual DWFObject* buildObject(const char** attributes, tUnresolvedList& unresolved);
  virtual DWFGroup* buildGroup(const char** attributes, tUnresolvedList& unresolved);
  // A property set with an empty label; the ids it references are left in unresolved.
  virtual DWFPropertySet* buildPropertySet(const char** attributes, tUnresolvedList& unresolved);
  // Built with nothing (content model).
  virtual DWFInstance* buildInstance(const char** attributes);
  // Built with an empty label and an empty id (presentations).
  virtual DWFContentPresentation* buildContentPresentation(const char** attributes);
  virtual DWFContentPresentationView* buildContentPresentationView(const char** attributes);
  // Built with an empty id (presentations).
  virtual DWFPropertyReference* buildPropertyReference(const char** attributes);
  // Built with an empty label and an empty id (presentations).
  virtual DWFContentPresentationNode* buildContentPresentationNode(const char** attributes);
  virtual DWFContentPresentationReferenceNode* buildContentPresentationReferenceNode(const char** attributes);
  virtual DWFContentPresentationModelViewNode* buildContentPresentationModelViewNode(const char** attributes);
  virtual DWFCoordinateSystem* buildCoordinateSystem(const char** attributes);
  // Built with the reader (presentations).
  virtual DWFPackageContentPresentations* buildPackageContentPresentations(const char** attributes,
                                                                           DWFPackageReader* packageReader);
  // A relationship without a target resource; a null list is refused.
  virtual DWFResourceRelationship* buildResourceRelationship(const char** attributes);

 private:
  // The shared shape: allocate T with the arguments, read the attributes, hand it over.
  template <class T, class... Arguments>
  static T* _build(const char** attributes, Arguments&&... arguments);
  // The same shape for the rows read with the unresolved list; the allocation error names
  // operation (the calling build operation's qualified name) instead of this worker.
  template <class T, class... Arguments>
  static T* _buildReferencing(const char* operation, const char** attributes, tUnresolvedList& unresolved,
                              Arguments&&... arguments);
};

}  // namespace DWFToolkit

#endif
