// DWFMIME: the table from MIME types to the file extensions under which resources of those
// types are stored in a package. The table is built on the first lookup and lives until the
// process ends.
#ifndef DWFCORE_MIME_H
#define DWFCORE_MIME_H

#include <memory>

#include "dwfcore/Core.h"
#include "dwfcore/SkipList.h"

namespace DWFCore {

class DWFMIME : public virtual DWFCoreMemory {
 public:
  // The extension (without the dot) registered for mimeType, or null when there is none or
  // mimeType is null. The comparison is exact and case-sensitive.
  static const DWFWChar* LookupExtension(const DWFWChar* mimeType);

 private:
  typedef DWFWCharKeySkipList<const DWFWChar*> _Table;

  // Makes the table with every entry; keys and extensions are literals, neither copied nor
  // owned.
  static std::unique_ptr<_Table> _Build();
};

}  // namespace DWFCore

#endif
