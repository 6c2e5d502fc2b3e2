// DWFContentManager: the holder of a package's contents (DWFContent) by content id, and the
// UUID provider from which contents made in memory draw their ids.
#ifndef DWF_PACKAGE_CONTENTMANAGER_H
#define DWF_PACKAGE_CONTENTMANAGER_H

#include <memory>

#include "dwf/package/XMLSerializable.h"
#include "dwfcore/Ownable.h"
#include "dwfcore/Owner.h"
#include "dwfcore/UUID.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFContent;
class DWFPackageReader;

class DWFContentManager : public DWFCore::DWFOwner, public DWFCore::DWFOwnable, public DWFXMLSerializable {
 public:
  // packageReader (not owned, may be null) reads the contents' documents. The UUID provider is
  // the manager's own; its current UUID is drawn once here.
  explicit DWFContentManager(DWFPackageReader* packageReader = nullptr);
  ~DWFContentManager() override;

  DWFContentManager(const DWFContentManager&) = delete;
  DWFContentManager& operator=(const DWFContentManager&) = delete;

  DWFCore::DWFUUID* getUUIDProvider() noexcept { return _uuidProvider.get(); }
  DWFPackageReader* getPackageReader() const noexcept { return _packageReader; }

  // The manifest's list of contents is written with the manager's own issue; nothing yet.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 private:
  std::unique_ptr<DWFCore::DWFUUID> _uuidProvider;
  DWFPackageReader* _packageReader;
};

}  // namespace DWFToolkit

#endif
