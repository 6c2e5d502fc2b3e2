// The MIME table: every registered type and its extension, exact and case-sensitive lookups, the
// "-s" variants, and null or empty input.
#include "dwfcore/MIME.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

using namespace DWFCore;

namespace {

struct Entry {
  const char16_t* mimeType;
  const char16_t* extension;
};

// The whole table, written out independently of the implementation: 30 base types followed by
// the 23 "-s" variants.
const Entry kTable[] = {
      {u"model/vnd.dwf", u"dwf"},
      {u"application/x-dwf", u"dwf"},
      {u"drawing/x-dwf", u"dwf"},
      {u"application/x-w2d", u"w2d"},
      {u"application/x-w3d", u"w3d"},
      {u"application/x-dsd", u"dsd"},
      {u"application/x-dwg-state", u"pia"},
      {u"image/bmp", u"bmp"},
      {u"image/cals", u"cals"},
      {u"image/flic", u"flc"},
      {u"image/gif", u"gif"},
      {u"image/ig4", u"ig4"},
      {u"image/jpeg", u"jpg"},
      {u"image/pcx", u"pcx"},
      {u"image/pict", u"pct"},
      {u"image/png", u"png"},
      {u"image/rlc", u"rlc"},
      {u"image/targa", u"tga"},
      {u"image/tiff", u"tif"},
      {u"text/plain", u"txt"},
      {u"text/xml", u"xml"},
      {u"application/x-font", u"ef_"},
      {u"application/vnd.openxmlformats-package.relationships+xml", u"rels"},
      {u"application/vnd.vlmr-package.dwfx-dwfdocumentsequence+xml", u"dwfseq"},
      {u"application/vnd.ms-package.xps-fixeddocumentsequence+xml", u"fdseq"},
      {u"application/vnd.ms-package.xps-fixeddocument+xml", u"fdoc"},
      {u"application/vnd.ms-package.xps-fixedpage+xml", u"fpage"},
      {u"application/vnd.ms-opentype", u"ttf"},
      {u"application/vnd.ms-package.xps-resourcedictionary+xml", u"xml"},
      {u"application/vnd.ms-package.obfuscated-opentype", u"odttf"},
      {u"application/x-w2d-s", u"w2d_s"},
      {u"application/x-w3d-s", u"w3d_s"},
      {u"application/x-dsd-s", u"dsd_s"},
      {u"application/x-dwg-state-s", u"pia_s"},
      {u"image/bmp-s", u"bmp_s"},
      {u"image/cals-s", u"cals_s"},
      {u"image/flic-s", u"flc_s"},
      {u"image/gif-s", u"gif_s"},
      {u"image/ig4-s", u"ig4_s"},
      {u"image/jpeg-s", u"jpg_s"},
      {u"image/pcx-s", u"pcx_s"},
      {u"image/pict-s", u"pct_s"},
      {u"image/png-s", u"png_s"},
      {u"image/rlc-s", u"rlc_s"},
      {u"image/targa-s", u"tga_s"},
      {u"image/tiff-s", u"tif_s"},
      {u"text/plain-s", u"txt_s"},
      {u"text/xml-s", u"xml_s"},
      {u"application/x-font-s", u"ef__s"},
      {u"application/vnd.ms-package.xps-fixedpage+xml-s", u"fpage_s"},
      {u"application/vnd.ms-opentype-s", u"ttf_s"},
      {u"application/vnd.ms-package.xps-resourcedictionary+xml-s", u"xml_s"},
      {u"application/vnd.ms-package.obfuscated-opentype-s", u"odttf_s"},
};

std::u16string orEmpty(const DWFWChar* text) { return text != nullptr ? std::u16string(text) : u"<null>"; }

}  // namespace

TEST(MIME, EveryRegisteredTypeGivesItsExtension) {
  std::map<std::u16string, std::u16string> expected;
  for (const Entry& entry : kTable) expected[entry.mimeType] = entry.extension;
  ASSERT_EQ(expected.size(), 53u) << "the test table has 53 distinct types";
  for (const Entry& entry : kTable) {
    EXPECT_EQ(orEmpty(DWFMIME::LookupExtension(entry.mimeType)), entry.extension);
  }

  // Near misses of every type (a unit more, a unit less, upper case, a second "-s") are
  // registered only when the table above says so: no stray entries around the real ones.
  auto expectedFor = [&](const std::u16string& type) {
    auto found = expected.find(type);
    return found != expected.end() ? found->second : std::u16string(u"<null>");
  };
  for (const Entry& entry : kTable) {
    const std::u16string type = entry.mimeType;
    std::u16string upper = type;
    for (char16_t& unit : upper) unit = char16_t(std::toupper(int(unit)));
    for (const std::u16string& probe : {type + u"x", type.substr(0, type.size() - 1), upper, type + u"-s"}) {
      EXPECT_EQ(orEmpty(DWFMIME::LookupExtension(probe.c_str())), expectedFor(probe))
          << std::string(probe.begin(), probe.end());
    }
  }
}

TEST(MIME, EdgeCases) {
  struct Row {
    const char16_t* mimeType;
    const char16_t* extension;  // null: not registered
    const char* why;
  } rows[] = {
      {u"image/jpeg", u"jpg", "registered"},
      {u"IMAGE/JPEG", nullptr, "lookups are case-sensitive"},
      {u"Image/jpeg", nullptr, "one upper-case unit is enough to miss"},
      {u"image/jpeg-s", u"jpg_s", "-s variant"},
      {u"image/jpeg-s-s", nullptr, "variants are not applied twice"},
      {u"model/vnd.dwf-s", nullptr, "the DWF types have no variant"},
      {u"application/x-font-s", u"ef__s", "variant of an extension ending in _"},
      {u"application/vnd.ms-opentype-s", u"ttf_s", "variant of a late base entry"},
      {u"application/vnd.ms-package.xps-fixeddocument+xml-s", nullptr, "fixed documents have no variant"},
      {u"text/xml", u"xml", "shared extension"},
      {u"application/vnd.ms-package.xps-resourcedictionary+xml", u"xml", "shared extension"},
      {u"", nullptr, "the empty text"},
      {nullptr, nullptr, "a null type"},
      {u" image/png", nullptr, "no trimming"},
  };
  for (const Row& row : rows) {
    const DWFWChar* extension = DWFMIME::LookupExtension(row.mimeType);
    if (row.extension == nullptr) {
      EXPECT_EQ(extension, nullptr) << row.why;
    } else {
      EXPECT_EQ(orEmpty(extension), row.extension) << row.why;
    }
  }
  // The extension is the table's own text: the same pointer on every lookup.
  EXPECT_EQ(DWFMIME::LookupExtension(u"image/png"), DWFMIME::LookupExtension(std::u16string(u"image/png").c_str()));
}
