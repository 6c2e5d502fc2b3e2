// DWFResource: one part of a DWF package (a graphics stream, a thumbnail, a font, a section
// descriptor, an object definition document ...). It carries the part's description (title,
// role, MIME type, href), its identity in the package (object id, parent object id, internal
// id), the contents it belongs to, its relationships to other resources and its own properties,
// and it gives out its bytes: through the package reader for a resource read from a package
// (deciphered and inflated when the package stored it enciphered), or from a stream handed to
// it. It is written as a short manifest entry or as a full section descriptor element.
//
// A resource container indexes its resources by href and hears of href changes through the
// resource's notification sinks.
#ifndef DWF_PACKAGE_RESOURCE_H
#define DWF_PACKAGE_RESOURCE_H

#include <cstdint>
#include <memory>
#include <vector>

#include "dwf/package/ResourceRelationship.h"
#include "dwf/package/XMLBuildable.h"
#include "dwf/package/XMLSerializable.h"
#include "dwf/package/utility/PropertyContainer.h"
#include "dwfcore/InputStream.h"
#include "dwfcore/Ownable.h"
#include "dwfcore/String.h"
#include "dwfcore/Vector.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFPackageReader;

class DWFResource : public DWFCore::DWFXMLBuildable,
                    public DWFXMLSerializable,
                    public DWFPropertyContainer,
                    public DWFCore::DWFOwnable {
 public:
  // An observer of href changes, such as the resource container that indexes by href.
  class NotificationSink {
   public:
    virtual ~NotificationSink();
    // Before the resource's href changes, while it still has the old one.
    virtual void hrefChanging(DWFResource* resource) = 0;
    virtual void hrefChanged(DWFResource* resource) = 0;
  };

  typedef DWFCore::DWFOrderedVector<DWFCore::DWFString> tContentIDs;
  typedef DWFCore::DWFOrderedVector<DWFResourceRelationship*> tRelationships;

  // A resource of a package: its bytes are opened through packageReader, which it never owns.
  explicit DWFResource(DWFPackageReader* packageReader);
  // A resource built in memory, without a package reader.
  DWFResource(const DWFCore::DWFString& title, const DWFCore::DWFString& role, const DWFCore::DWFString& mime,
              const DWFCore::DWFString& href = DWFCore::DWFString());
  // Tells no sink; deletes the relationships and a stream never given out, then tells the
  // observers of the ownable side.
  ~DWFResource() override;

  DWFResource(const DWFResource&) = delete;
  DWFResource& operator=(const DWFResource&) = delete;

  const DWFCore::DWFString& title() const noexcept { return _title; }
  const DWFCore::DWFString& role() const noexcept { return _role; }
  // Without the suffix that marks an enciphered resource in a package.
  const DWFCore::DWFString& mime() const noexcept { return _mime; }
  const DWFCore::DWFString& href() const noexcept { return _href; }
  const DWFCore::DWFString& objectID() const noexcept { return _objectId; }
  const DWFCore::DWFString& parentObjectID() const { return details().parentObjectId; }
  const DWFCore::DWFString& internalID() const { return details().internalId; }
  const DWFCore::DWFString& packagePath() const { return details().packagePath; }
  // 0 until read from a document or computed when the descriptor form is written.
  uint64_t size() const noexcept { return _size; }
  bool isEncrypted() const noexcept { return _encrypted; }
  DWFPackageReader* packageReader() const noexcept { return _packageReader; }
  const tContentIDs& contentIDs() const { return details().contentIds; }
  const tRelationships& relationships() const { return details().relationships; }

  void setTitle(const DWFCore::DWFString& title) { _title = title; }
  void setRole(const DWFCore::DWFString& role) { _role = role; }
  void setMIME(const DWFCore::DWFString& mime) { _mime = mime; }
  // Only assigns: whoever changes the href of a resource held by a container calls
  // notifyHrefChanging before and notifyHrefChanged after.
  void setHref(const DWFCore::DWFString& href) { _href = href; }

  // "mime" (a trailing "-p" marks the resource enciphered and is dropped), "href" (the sinks
  // are told before and after), "role", "title", "size", "objectId", "parentObjectId",
  // "contentIds" or "contentId" (one mark for both), "internalId"; one of the package prefixes
  // is stripped and each name is taken at its first occurrence. A null list throws
  // DWFInvalidArgumentException.
  using DWFCore::DWFXMLBuildable::parseAttributeList;
  void parseAttributeList(const char** attributes) override;

  // Appends the id unless an equal one is there; true when appended.
  virtual bool addContentID(const DWFCore::DWFString& contentId);
  // Removes the first equal id; true when there was one.
  bool removeContentID(const DWFCore::DWFString& contentId);
  virtual void setObjectID(const DWFCore::DWFString& objectId);
  virtual void setInternalID(const DWFCore::DWFString& internalId);
  // The resource's own objectId (null clears it) becomes this one's parent object id.
  void setParentResource(const DWFResource* parent);
  // Gives the resource its place in a package being written: the objectId becomes identifier
  // when empty, and unless a fixed path is set the package path becomes
  // folder\identifier[.extension of the MIME type].
  virtual void assignPackagePath(const DWFCore::DWFString& folder, const DWFCore::DWFString& identifier);
  virtual void setFixedPath(const DWFCore::DWFString& path);
  virtual const DWFCore::DWFString& fixedPath() const;

  // A new stream over the resource's bytes, owned by the caller, or null when there are none:
  // a stream handed over with setInputStream (given out once), else the package entry named
  // by the href, deciphered with the package password and inflated when the resource is
  // enciphered. skipDecompression asks the package reader for the entry's stored bytes. The
  // stream does not depend on the resource afterwards.
  virtual DWFCore::DWFInputStream* getInputStream(bool skipDecompression = false);
  // Hands the resource a stream to give out on the next getInputStream; the resource owns it
  // until then (a stream handed over before and never given out is deleted).
  void setInputStream(DWFCore::DWFInputStream* stream);

  // The manifest form (eManifestForm: role, mime and href) or the descriptor form
  // (eDescriptorForm: every attribute, the properties and the relationships); nothing without
  // either. The descriptor form computes a missing size from the resource's bytes and keeps it.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

  // Takes ownership; null throws DWFInvalidArgumentException.
  void addRelationship(DWFResourceRelationship* relationship);

  // A sink is registered once; null is ignored. Removing drops every registration of it.
  void addNotificationSink(NotificationSink* sink);
  void removeNotificationSink(NotificationSink* sink);
  void notifyHrefChanging();
  void notifyHrefChanged();

 protected:
  // The byte count written as "size": from a handed-over stream, else by reading the bytes.
  void computeSize();
  // "Relationships" with one "Relationship" (objectId, type) per relationship, both with
  // prefix; nothing when there are none.
  void serializeRelationships(DWFCore::DWFXMLSerializer& serializer, const DWFCore::DWFString& prefix);

 private:
  // What most resources read from a descriptor never have (a package path comes only when a
  // package is written): kept apart and made on the first write, so that the many resources of
  // a large section carry one pointer in their place.
  struct tDetails {
    DWFCore::DWFString packagePath;
    DWFCore::DWFString parentObjectId;
    DWFCore::DWFString fixedPath;
    DWFCore::DWFString internalId;
    tContentIDs contentIds;
    tRelationships relationships;
  };
  // The resource's details, or empty ones shared by every resource without its own.
  const tDetails& details() const { return _details ? *_details : NoDetails(); }
  tDetails& detailsToChange();
  static const tDetails& NoDetails();
  // Tells every sink, in the order they were registered, from a copy: a sink may register or
  // drop sinks while it is told.
  template <class Tell>
  void tellSinks(Tell tell);

  uint64_t _size;
  std::unique_ptr<tDetails> _details;
  DWFPackageReader* _packageReader;
  bool _encrypted;
  DWFCore::DWFString _title;
  DWFCore::DWFString _role;
  DWFCore::DWFString _mime;
  DWFCore::DWFString _href;
  DWFCore::DWFString _objectId;
  DWFCore::DWFInputStream* _pendingStream;
  // The first sink registered (the resource container, usually the only one) and the others
  // in the order they came.
  NotificationSink* _firstSink = nullptr;
  std::vector<NotificationSink*> _moreSinks;
};

}  // namespace DWFToolkit

#endif
