// The MIME table's entries and its one-time build.
#include "dwfcore/MIME.h"

#include <new>

#include "dwfcore/Exception.h"

namespace DWFCore {

namespace {

struct MIMEEntry {
  const DWFWChar* mimeType;
  const DWFWChar* extension;
};

// A type with a "-s" variant stores that variant's resources under the extension plus "_s".
// The literals are joined at compile time, so every text has static lifetime.
#define DWF_MIME_ENTRY(type, extension) {u"" type, u"" extension}
#define DWF_MIME_ENTRY_WITH_S(type, extension) \
  DWF_MIME_ENTRY(type, extension), DWF_MIME_ENTRY(type "-s", extension "_s")

// 30 base types, 23 of them with a "-s" variant: 53 entries. The DWF package types themselves,
// the relationship part and the two document-sequence and fixed-document types have no variant.
const MIMEEntry kEntries[] = {
    DWF_MIME_ENTRY("model/vnd.dwf", "dwf"),
    DWF_MIME_ENTRY("application/x-dwf", "dwf"),
    DWF_MIME_ENTRY("drawing/x-dwf", "dwf"),
    DWF_MIME_ENTRY_WITH_S("application/x-w2d", "w2d"),
    DWF_MIME_ENTRY_WITH_S("application/x-w3d", "w3d"),
    DWF_MIME_ENTRY_WITH_S("application/x-dsd", "dsd"),
    DWF_MIME_ENTRY_WITH_S("application/x-dwg-state", "pia"),
    DWF_MIME_ENTRY_WITH_S("image/bmp", "bmp"),
    DWF_MIME_ENTRY_WITH_S("image/cals", "cals"),
    DWF_MIME_ENTRY_WITH_S("image/flic", "flc"),
    DWF_MIME_ENTRY_WITH_S("image/gif", "gif"),
    DWF_MIME_ENTRY_WITH_S("image/ig4", "ig4"),
    DWF_MIME_ENTRY_WITH_S("image/jpeg", "jpg"),
    DWF_MIME_ENTRY_WITH_S("image/pcx", "pcx"),
    DWF_MIME_ENTRY_WITH_S("image/pict", "pct"),
    DWF_MIME_ENTRY_WITH_S("image/png", "png"),
    DWF_MIME_ENTRY_WITH_S("image/rlc", "rlc"),
    DWF_MIME_ENTRY_WITH_S("image/targa", "tga"),
    DWF_MIME_ENTRY_WITH_S("image/tiff", "tif"),
    DWF_MIME_ENTRY_WITH_S("text/plain", "txt"),
    DWF_MIME_ENTRY_WITH_S("text/xml", "xml"),
    DWF_MIME_ENTRY_WITH_S("application/x-font", "ef_"),
    DWF_MIME_ENTRY("application/vnd.openxmlformats-package.relationships+xml", "rels"),
    DWF_MIME_ENTRY("application/vnd.vlmr-package.dwfx-dwfdocumentsequence+xml", "dwfseq"),
    DWF_MIME_ENTRY("application/vnd.ms-package.xps-fixeddocumentsequence+xml", "fdseq"),
    DWF_MIME_ENTRY("application/vnd.ms-package.xps-fixeddocument+xml", "fdoc"),
    DWF_MIME_ENTRY_WITH_S("application/vnd.ms-package.xps-fixedpage+xml", "fpage"),
    DWF_MIME_ENTRY_WITH_S("application/vnd.ms-opentype", "ttf"),
    DWF_MIME_ENTRY_WITH_S("application/vnd.ms-package.xps-resourcedictionary+xml", "xml"),
    DWF_MIME_ENTRY_WITH_S("application/vnd.ms-package.obfuscated-opentype", "odttf"),
};

#undef DWF_MIME_ENTRY_WITH_S
#undef DWF_MIME_ENTRY

static_assert(sizeof(kEntries) / sizeof(kEntries[0]) == 53, "the MIME table has 53 entries");

}  // namespace

std::unique_ptr<DWFMIME::_Table> DWFMIME::_Build() {
  std::unique_ptr<_Table> table(new (std::nothrow) _Table);
  if (!table) _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate object");
  for (const MIMEEntry& entry : kEntries) table->insert(entry.mimeType, entry.extension, true);
  return table;
}

const DWFWChar* DWFMIME::LookupExtension(const DWFWChar* mimeType) {
  // A function-local static makes the first build safe when lookups start on several threads;
  // a build that throws is retried by the next lookup.
  static const std::unique_ptr<_Table> table = _Build();
  if (mimeType == nullptr) return nullptr;
  const DWFWChar* const* extension = table->lookup(mimeType);
  return extension != nullptr ? *extension : nullptr;
}

}  // namespace DWFCore
