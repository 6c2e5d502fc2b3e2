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
#ifndef DWF_PACKAGE_SECTION_H
#define DWF_PACKAGE_SECTION_H

#include <cstdint>
#include <map>

#include "dwf/package/FontResource.h"
#include "dwf/package/GraphicResource.h"
#include "dwf/package/ImageResource.h"
#include "dwf/package/Interface.h"
#include "dwf/package/Resource.h"
#include "dwf/package/Source.h"
#include "dwf/package/XMLBuildable.h"
#include "dwf/package/XMLElementBuilder.h"
#include "dwf/package/XMLSerializable.h"
#include "dwf/package/utility/PropertyContainer.h"
#include "dwf/package/utility/ResourceContainer.h"
#include "dwfcore/Ownable.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFContentManager;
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

  DWFSection(const DWFCore::DWFString& type, const DWFCore::DWFString& name, const DWFCore::DWFString& title,
             DWFPackageReader* packageReader);
  // Tells the observers first, then frees the section's data, its properties and the
  // resources it owns.
  ~DWFSection() override;
  DWFSection(const DWFSection&) = delete;
  DWFSection& operator=(const DWFSection&) = delete;

  // "name", "type" and "title" of a manifest "Section" element, "dwf:" stripped, each at its
  // first occurrence. A null list throws DWFInvalidArgumentException "No attributes provided".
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

 private:
  template <class Kind>
  Kind* replacingHeldResource(Kind* built);
  void eraseContentEntries(DWFResource* resource);
  void serializeDescriptorContents(DWFCore::DWFXMLSerializer& serializer, uint32_t flags);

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
  [[maybe_unused]] bool _presentationsLoaded;
};

}  // namespace DWFToolkit

#endif
