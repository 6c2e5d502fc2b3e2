// DWFSection: one section of a DWF package (a sheet, a model, a data or signature section, a
// global section), as the manifest lists it and as its descriptor describes it. The section is
// at once the manifest "Section" element's object, a serializable element (the manifest form and
// the contents of the descriptor form), an ownable object, the container of its resources, the
// container of its descriptor properties, and the element builder through which its descriptor
// reader builds what the descriptor holds: the four resource builders first drop a resource
// of the same href that the section already holds, so that a descriptor's resource replaces the
// manifest's.
//
//   manifest form:   <dwf:Section type=".." name=".." title=".."> <dwf:Source/> [<dwf:Toc>]
//   descriptor form: the hidden properties "_Label", "_LabelIconResourceID", "_InitialURI",
//                    the section's Properties and its Resources, inside the root element that
//                    the typed section writes around them
//
// The section also keeps, per resource, the content ids it refers to; addResource and
// _removeResource keep that map in step with the resources.
//
// Reading: the section opens its resources through their package reader and parses them with
// the reader it is given (or, for a typed section's descriptor, with itself): the descriptor,
// the content definitions (into the content model), the object definitions and the content
// presentations. Every stream the section opens is its own and is deleted after the parse,
// also when the parse throws. Resources of a role are taken in the order the section filed them.
#ifndef DWF_PACKAGE_SECTION_H
#define DWF_PACKAGE_SECTION_H

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

#include "dwf/package/FontResource.h"
#include "dwf/package/GraphicResource.h"
#include "dwf/package/ImageResource.h"
#include "dwf/package/Interface.h"
#include "dwf/package/Property.h"
#include "dwf/package/Resource.h"
#include "dwf/package/Source.h"
#include "dwf/package/XMLBuildable.h"
#include "dwf/package/XMLElementBuilder.h"
#include "dwf/package/XMLSerializable.h"
#include "dwf/package/utility/PropertyContainer.h"
#include "dwf/package/utility/ResourceContainer.h"
#include "dwfcore/InputStream.h"
#include "dwfcore/Iterator.h"
#include "dwfcore/Ownable.h"
#include "dwfcore/SkipList.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLCallback.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFContent;
class DWFContentManager;
class DWFContentPresentationReader;
class DWFContentResourceReader;
class DWFObjectDefinition;
class DWFObjectDefinitionReader;
class DWFPackageReader;

class DWFSection : public DWFCore::DWFXMLBuildable,
                   public DWFXMLSerializable,
                   public DWFCore::DWFOwnable,
                   public DWFResourceContainer,
                   public DWFPropertyContainer,
                   public DWFXMLElementBuilder {
 public:
  // Builds sections of one type. The typed factories derive from it and replace the form
  // without a type; the form with a type always builds a general section.
  class Factory {
   public:
    explicit Factory(const DWFCore::DWFString& type);
    virtual ~Factory();
    Factory(const Factory&) = delete;
    Factory& operator=(const Factory&) = delete;

    // A new general section of the given type; "Failed to allocate new section"
    // (DWFMemoryException) when none could be allocated.
    virtual DWFSection* build(const DWFCore::DWFString& type, const DWFCore::DWFString& name,
                              const DWFCore::DWFString& title, DWFPackageReader* packageReader);
    // As above with the factory's own type.
    virtual DWFSection* build(const DWFCore::DWFString& name, const DWFCore::DWFString& title,
                              DWFPackageReader* packageReader);

    const DWFCore::DWFString& type() const noexcept { return _type; }

   private:
    DWFCore::DWFString _type;
  };

  // The factory, with an empty type, for section types without a factory of their own. It
  // lives until the program ends.
  static Factory& DefaultFactory();

  // What the two written forms include; the first flag is kept for the caller and not looked
  // at by the section.
  struct tSerializationFlags {
    bool reserved = true;
    bool descriptorContents = true;
    bool manifestResources = true;
  };

  // Resource -> each content id it refers to, in the order of its content id list.
  typedef std::multimap<DWFResource*, DWFCore::DWFString> tResourceContentMap;

  // The root element a typed section writes around the descriptor contents.
  struct tDescriptorRoot {
    const char* element;
    // Declared as xmlns:<namespaceName>="<namespaceHead><version>".
    const char* namespaceName;
    const char* namespaceHead;
    bool writesObjectID;
    bool writesPlotOrder;
    // The global sections write their name as "name", the others their title.
    bool namedBySectionName;
  };

  DWFSection(const DWFCore::DWFString& type, const DWFCore::DWFString& name, const DWFCore::DWFString& title,
             DWFPackageReader* packageReader);
  // Tells the observers first, then frees the section's data, its properties and the
  // resources it owns.
  ~DWFSection() override;
  DWFSection(const DWFSection&) = delete;
  DWFSection& operator=(const DWFSection&) = delete;

  // What a manifest "Section" element names, "dwf:" stripped, each at its first occurrence
  // (a string the list does not name is left as it is); a null list reads as empty.
  static void ReadManifestAttributes(const char** attributes, DWFCore::DWFString& name, DWFCore::DWFString& type,
                                     DWFCore::DWFString& title);
  // The same into the section; a null list throws DWFInvalidArgumentException "No attributes
  // provided".
  using DWFCore::DWFXMLBuildable::parseAttributeList;
  void parseAttributeList(const char** attributes) override;

  const DWFCore::DWFString& type() const noexcept { return _type; }
  virtual const DWFCore::DWFString& name() const { return _name; }
  // The name becomes the type, "_" and suffix.
  virtual void composeName(const DWFCore::DWFString& suffix);
  virtual const DWFCore::DWFString& title() const { return _title; }
  virtual void setTitle(const DWFCore::DWFString& title) { _title = title; }
  virtual void setLabel(const DWFCore::DWFString& label) { _label = label; }
  virtual const DWFCore::DWFString& label() const { return _label; }
  // Not owned; the caller keeps it alive while it is set.
  virtual void setLabelIconResource(DWFResource* resource) { _labelIconResource = resource; }
  DWFResource* labelIconResource() const noexcept { return _labelIconResource; }
  virtual void setLabelIconResourceID(const DWFCore::DWFString& id) { _labelIconResourceID = id; }
  virtual const DWFCore::DWFString& labelIconResourceID() const { return _labelIconResourceID; }
  virtual const DWFCore::DWFString& initialURI() const { return _initialURI; }
  virtual void setInitialURI(const DWFCore::DWFString& uri) { _initialURI = uri; }
  virtual const DWFSource& source() const { return _source; }
  // Copies the source's href, provider and object id.
  virtual void setSource(const DWFSource& source) { _source = source; }
  // The interface the section's type offers, owned by the caller; null for a general section.
  using DWFXMLElementBuilder::buildInterface;
  virtual DWFInterface* buildInterface();
  virtual const DWFCore::DWFString& objectID() const { return _objectID; }
  virtual double version() const { return _version; }
  virtual double plotOrder() const { return _plotOrder; }
  virtual void setPlotOrder(double plotOrder) { _plotOrder = plotOrder; }
  // Not owned.
  virtual void setContentManager(DWFContentManager* contentManager) { _contentManager = contentManager; }
  virtual DWFContentManager* contentManager() const { return _contentManager; }

  // Reading. parseDescriptor, parseContent, parseObjectDefinition and parseContentPresentations
  // parse one document with the callback (each its own operation, one per kind of document);
  // the parser's errors pass unchanged and the stream stays the caller's.
  virtual void parseDescriptor(DWFCore::DWFXMLCallback& reader, DWFCore::DWFInputStream& stream);
  // Parses the resource's document with reader.
  virtual void readDescriptor(DWFCore::DWFXMLCallback& reader, DWFResource& resource);
  // Parses the first "descriptor" resource with reader and returns it (after the parse: a
  // descriptor that names its own href replaces the resource it was read from). A null reader
  // throws DWFInvalidArgumentException "A section descriptor reader interface must be
  // provided" (the typed sections read with themselves instead), a section without a
  // descriptor DWFDoesNotExistException "This section does not have a descriptor".
  virtual DWFResource* readDescriptor(DWFCore::DWFXMLCallback* reader);
  virtual void parseContent(DWFCore::DWFXMLCallback& reader, DWFCore::DWFInputStream& stream);
  // Reads the resource, or every "content definition" resource when it is null, with reader,
  // which is told the object id of the resource being read.
  virtual void readContentResource(DWFContentResourceReader& reader, DWFResource* resource = nullptr);
  typedef DWFCore::DWFStringKeySkipList<DWFContent*> tContentList;
  typedef DWFCore::DWFIterator<DWFContent*> tContentIterator;
  // Each content definition resource's content under the resource's object id (replacing).
  virtual void collectContentDefinitions(tContentList& contents, DWFContentResourceReader* chainedReader, bool load);
  // A new iterator over the contents in object id order, or null when there are none.
  virtual tContentIterator* getContentDefinitions(DWFContentResourceReader* chainedReader, bool load);
  // The content a "content definition" resource belongs to, with the resource's instances read
  // into it once; null for another resource, and, without load, for a content not loaded yet.
  // chainedReader (not kept) also receives the instances.
  virtual DWFContent* getContentDefinition(DWFResource* resource, DWFContentResourceReader* chainedReader, bool load);
  // Object id -> content id.
  typedef std::multimap<DWFCore::DWFString, DWFCore::DWFString> tObjectContentMap;
  // Adds (object id, content id) for every entry of the resource content map; existing entries stay.
  virtual void getResourceContentMapping(tObjectContentMap& mapping) const;
  // Takes oldID off the resource and the map (when not empty) and gives it newID (when not
  // empty and new to it). A null resource throws DWFNullPointerException "The resource should
  // not be null.".
  virtual void updateResourceContentMapping(DWFResource* resource, const DWFCore::DWFString& oldID,
                                            const DWFCore::DWFString& newID);
  // The same for the resource of that object id; without one DWFNullPointerException "A
  // resource with the given object ID was not found.".
  virtual void updateResourceContentMapping(const DWFCore::DWFString& objectID, const DWFCore::DWFString& oldID,
                                            const DWFCore::DWFString& newID);
  virtual void parseObjectDefinition(DWFCore::DWFXMLCallback& reader, DWFCore::DWFInputStream& stream);
  // Reads the resource (whatever its role), or every "markup object definition" and "object
  // definition" resource when it is null, with reader.
  virtual void readObjectDefinitions(DWFObjectDefinitionReader& reader, DWFResource* resource = nullptr);
  // A new object definition, the caller's, read from the resource or from every object
  // definition resource; filter (may be null) sees each object first.
  virtual DWFObjectDefinition* getObjectDefinition(DWFObjectDefinitionReader* filter, DWFResource* resource);
  virtual DWFObjectDefinition* getObjectDefinition();
  virtual void parseContentPresentations(DWFCore::DWFXMLCallback& reader, DWFCore::DWFInputStream& stream);
  // Reads the resource, or every "content presentation" and "markup content presentation"
  // resource when it is null, with reader.
  virtual void readContentPresentationResources(DWFContentPresentationReader& reader, DWFResource* resource = nullptr);
  // Reads a content presentation resource's presentations into it, passing them on to
  // chainedReader (not kept).
  virtual void readContentPresentations(DWFContentPresentationReader* chainedReader, DWFResource* resource);
  // Reads every content presentation resource into itself, once per section.
  virtual void loadContentPresentations();

  virtual tSerializationFlags serializationFlags() const { return _serializationFlags; }
  virtual void setSerializationFlags(bool reserved, bool descriptorContents, bool manifestResources);

  DWFPackageReader* packageReader() const noexcept { return _packageReader; }
  const tResourceContentMap& resourceContentMap() const noexcept { return _resourceContents; }

  // The manifest form (eManifestForm) or, with the second serialization flag, the contents of
  // the descriptor form (eDescriptorForm); nothing for other flags.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

  // The container's operations, keeping the resource content map: one entry per content id of
  // the resource on adding, all of its entries gone on removal.
  DWFResource* addResource(DWFResource* resource, bool own, bool replace = true, bool deleteReplacedIfOwned = true,
                           const DWFResource* parent = nullptr) override;
  DWFResource* _removeResource(DWFResource* resource, bool deleteIfOwned) override;

  // Build the resource as the general builder does, after removing (and deleting, when the
  // section owns it) a resource the section holds under the new one's href. The new resource
  // is not added: the descriptor reader adds it when its element ends.
  DWFResource* buildResource(const char** attributes, DWFPackageReader* packageReader) override;
  DWFFontResource* buildFontResource(const char** attributes, DWFPackageReader* packageReader) override;
  DWFImageResource* buildImageResource(const char** attributes, DWFPackageReader* packageReader) override;
  DWFGraphicResource* buildGraphicResource(const char** attributes, DWFPackageReader* packageReader) override;

 protected:
  // For the typed sections' descriptor readers.
  void setObjectID(const DWFCore::DWFString& objectId) { _objectID = objectId; }
  void setVersion(double version) noexcept { _version = version; }
  // A descriptor's property joins the section's own properties, which own it; with
  // readsHiddenProperties "_Label", "_LabelIconResourceID" and "_InitialURI" also set the
  // label, the label icon resource id and the initial URI.
  void keepDescriptorProperty(std::unique_ptr<DWFProperty> property, bool readsHiddenProperties);
  // A descriptor's resource is added, owned, in place of a resource of its href.
  void keepDescriptorResource(std::unique_ptr<DWFResource> resource);

  // Opens the root with the prefix that flags choose and writes its attributes; the start tag
  // stays open for more.
  void startDescriptorRoot(DWFCore::DWFXMLSerializer& serializer, const tDescriptorRoot& root, uint32_t flags);
  // A new interface (the caller's) pointing at the viewers page; "Failed to allocate
  // interface" (DWFMemoryException) when none could be allocated.
  static DWFInterface* newInterface(const DWFCore::DWFWChar* name, const DWFCore::DWFWChar* objectId);

 private:
  template <class Kind>
  Kind* replacingHeldResource(Kind* built);
  void eraseContentEntries(DWFResource* resource);
  void serializeDescriptorContents(DWFCore::DWFXMLSerializer& serializer, uint32_t flags);
  // Opens the resource's stream and hands it to one of the parse operations.
  void parseResource(DWFCore::DWFXMLCallback& reader, DWFResource& resource,
                     void (DWFSection::*parse)(DWFCore::DWFXMLCallback&, DWFCore::DWFInputStream&));
  // The section's resources of the roles, in ascending role order, each in filing order.
  std::vector<DWFResource*> resourcesOfRoles(std::initializer_list<const DWFCore::DWFWChar*> roles);

  DWFCore::DWFString _type;
  DWFCore::DWFString _name;
  DWFCore::DWFString _title;
  DWFCore::DWFString _label;
  DWFCore::DWFString _labelIconResourceID;
  DWFResource* _labelIconResource;
  DWFCore::DWFString _initialURI;
  DWFCore::DWFString _objectID;
  double _version;
  double _plotOrder;
  DWFSource _source;
  DWFPackageReader* _packageReader;
  DWFContentManager* _contentManager;
  tResourceContentMap _resourceContents;
  tSerializationFlags _serializationFlags;
  bool _presentationsLoaded;
};

}  // namespace DWFToolkit

#endif
