// DWFContentManager: the contents (DWFContent) of one package by content id, one of them the
// primary content (the one a request without an id gets), the UUID provider from which
// contents made in memory draw their ids, and the manifest's list of contents.
//
// Ownership. The manager owns the contents it makes or adopts and stays an observer of each, so
// that it hears when another owner (a section content resource) that took one over deletes it:
// the content then leaves the map. The primary content never outlives its entry: when the
// primary content leaves the map there is no primary content until the map is empty again.
// Destruction deletes the contents the manager owns and those without an owner, and leaves the
// others to their owners, which no longer see this manager as their content manager.
#ifndef DWF_PACKAGE_CONTENTMANAGER_H
#define DWF_PACKAGE_CONTENTMANAGER_H

#include <memory>

#include "dwf/package/XMLSerializable.h"
#include "dwfcore/Ownable.h"
#include "dwfcore/Owner.h"
#include "dwfcore/SkipList.h"
#include "dwfcore/String.h"
#include "dwfcore/UUID.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFContent;
class DWFPackageReader;

class DWFContentManager : public DWFCore::DWFOwner, public DWFCore::DWFOwnable, public DWFXMLSerializable {
 public:
  typedef DWFCore::DWFStringKeySkipList<DWFContent*> tContentMap;

  // packageReader (not owned, may be null) reads the contents' documents. The UUID provider is
  // the manager's own; its current UUID is drawn once here.
  explicit DWFContentManager(DWFPackageReader* packageReader = nullptr);
  ~DWFContentManager() override;

  DWFContentManager(const DWFContentManager&) = delete;
  DWFContentManager& operator=(const DWFContentManager&) = delete;

  DWFCore::DWFUUID* getUUIDProvider() noexcept { return _uuidProvider.get(); }
  DWFPackageReader* getPackageReader() const noexcept { return _packageReader; }
  DWFContent* getPrimaryContent() const noexcept { return _primaryContent; }
  // In id order.
  const tContentMap& contents() const noexcept { return _contents; }

  // With an id: the content of that id, or null. Without: the primary content; with no
  // primary content but contents DWFUnexpectedException; with none at all null when the
  // manager reads a package, else a new content made in memory (which becomes the primary).
  DWFContent* getContent(const DWFCore::DWFString& id = DWFCore::DWFString());
  // The content of the id when there is one; otherwise a new content, read through
  // packageReader when it is given, else made in memory (an empty id becomes a new UUID),
  // owned and filed here. A reader-made content with an id already filed (the empty one
  // included) is the filed one.
  DWFContent* getOrCreateContent(const DWFCore::DWFString& id = DWFCore::DWFString(),
                                 DWFPackageReader* packageReader = nullptr);
  // Files, owns and manages content unless a content of its id is filed already: then nothing
  // changes and content stays the caller's. Returns content.
  DWFContent* adoptContent(DWFContent* content);

  // A content that another owner took over is being deleted: it leaves the map.
  void onOwnableDeleted(DWFCore::IDWFOwnable& ownable) override;

  // With eManifestForm, "dwf:Contents" with the primary content's manifest reference first and
  // the others' in id order; nothing without contents. Contents without a primary content
  // throw DWFIllegalStateException once the element is open.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 private:
  // Takes content into the map under its id; the first one in an empty map becomes primary.
  void file(DWFContent* content);
  // Removes content's entry, whatever its key now is.
  void forget(const DWFContent* content);

  DWFContent* _primaryContent;
  tContentMap _contents;
  std::unique_ptr<DWFCore::DWFUUID> _uuidProvider;
  DWFPackageReader* _packageReader;
};

}  // namespace DWFToolkit

#endif
