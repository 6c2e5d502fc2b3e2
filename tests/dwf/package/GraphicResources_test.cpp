// The graphic, image, font and signature resources and the coordinate systems: their attribute
// readers, their descriptor and manifest forms as golden strings (numbers as Python's '%.17g'
// gives them), what a role of "descriptor" leaves out, short number lists, owned property sets
// writing their own element, and fragments that xmllint accepts and that read back to the same
// bytes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>

#include "dwf/package/CoordinateSystem.h"
#include "dwf/package/FontResource.h"
#include "dwf/package/GraphicResource.h"
#include "dwf/package/ImageResource.h"
#include "dwf/package/PropertySet.h"
#include "dwf/package/ResourceRelationship.h"
#include "dwf/package/SignatureResource.h"
#include "tests/dwf/package/ElementTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::Attributes;
using package_test::readAttributesOf;
using package_test::throwsWith;
using package_test::utf8;
using package_test::written;
using package_test::xmllintAccepts;

namespace {

// This is the transform a graphic resource writes when none was read: sixteen numbers, row after
// row, single spaces between. The expected strings are compared whole, so the spacing counts as
// much as the values.
constexpr const char* kIdentity4 = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";
// The common attributes stand in the order the writer gives them, whatever order they were read
// in. The title and the two ids are written even when empty, while mime and href disappear when
// unset, as the font row without them shows.
constexpr const char* kResourceAttributes = R"(role="2d streaming graphics" mime="application/x-w2d" href="g.w2d" title="" objectId="" parentObjectId="")";

// Reads attributes into a new resource of class T.
template <class T>
std::unique_ptr<T> read(Attributes attributes) {
  // The resource is built from a null pointer, so these tests need no package behind it. The list
  // is taken by value and lives until parsing ends.
  auto resource = std::make_unique<T>(nullptr);
  resource->parseAttributeList(attributes.get());
  return resource;
}

// The fragment read into a new T through its element, written again with flags.
template <class T>
std::string rewritten(const std::string& fragment, const char* element, uint32_t flags) {
  auto again = std::make_unique<T>(nullptr);
  // A non-fatal check is used because gtest's ASSERT macros need a function returning void. If the
  // element is not found, the defaults of T are written and the caller's comparison fails as well.
  EXPECT_TRUE(readAttributesOf(fragment, element, [&](const char** a) { again->parseAttributeList(a); }));
  return written(*again, flags);
}

// Comparing complete elements pins the order of the attributes and the ones left out, along with
// the values. A new attribute written by default would therefore fail several rows at once.
TEST(GraphicResources, DescriptorFormsAsGoldenStrings) {
  struct Row {
    const char* what;
    // Each row carries a function instead of a finished text, so its resource is built, written
    // and freed only when the loop reaches that row.
    std::function<std::string()> write;
    std::string expected;
  };
  const std::string resource = kResourceAttributes;
  // Only these five attributes are written for an untouched graphic resource; orientation, show,
  // zOrder, clip, extents and effectiveResolution stay out until they differ from their defaults.
  // The leading space lets the text follow either the common attributes or, for the descriptor
  // role, the bare element name.
  const std::string graphicDefaults =
      R"( author="" description="" creationTime="" modificationTime="" transform=")" + std::string(kIdentity4) + "\"";
  const Row rows[] = {
      {"a graphic resource's defaults: empty texts and the identity transform",
       [] { return written(*read<DWFGraphicResource>({"role", "2d streaming graphics", "mime", "application/x-w2d", "href", "g.w2d"}), eDescriptorForm); },
       "<dwf:GraphicResource " + resource + graphicDefaults + "/>"},
      {"every graphic attribute, transform read row after row",
       [] {
         // Six numbers are given for a matrix of sixteen. The first four fill row one as 2 0 0 0,
         // the next two start row two as 7 3, and the remaining ten keep their identity values.
         // The extent 0.1 comes out as 0.10000000000000001 because numbers are printed with 17
         // significant digits.
         return written(*read<DWFGraphicResource>(
                            {"role", "2d streaming graphics", "mime", "application/x-w2d", "href", "g.w2d",
                             "show", "no", "zOrder", "-3", "clip", "0 0 0 2", "extents", "0.1 1 2 3",
                             "transform", "2 0 0 0 7 3", "effectiveResolution", "300", "orientation", "decoupled",
                             "author", "A", "description", "D", "creationTime", "c", "modificationTime", "m"}),
                        eDescriptorForm | ePrefixEPlot);
       },
       "<ePlot:GraphicResource " + resource +
           R"( author="A" description="D" creationTime="c" modificationTime="m" orientation="decoupled" show="false" zOrder="-3" clip="0 0 0 2" extents="0.10000000000000001 1 2 3" transform="2 0 0 0 7 3 0 0 0 0 1 0 0 0 0 1" effectiveResolution="300"/>)"},
      {"truth values: t, T, y, Y and 1 show; orientation names are exact",
       [] {
         // "Yes" counts as true by its first letter, and true is the default for show, so nothing
         // is written for it. The capitalised orientation name is not recognised and leaves the
         // orientation unset, which also writes nothing.
         return written(*read<DWFGraphicResource>({"role", "2d streaming graphics", "mime", "application/x-w2d",
                                                   "href", "g.w2d", "show", "Yes", "orientation", "AlwaysInSync"}),
                        eDescriptorForm);
       },
       "<dwf:GraphicResource " + resource + graphicDefaults + "/>"},
      {"an image resource's own attributes after the graphic ones, in any order read",
       [] {
         // originalExtents is read first but written last, and the scanned value "1" comes out as
         // "true": the writer follows its own order and spelling, not those of the input.
         return written(*read<DWFImageResource>({"role", "2d streaming graphics", "mime", "application/x-w2d",
                                                 "href", "g.w2d", "originalExtents", "1 2 3 4",
                                                 "scannedResolution", "600", "colorDepth", "24", "scanned", "1",
                                                 "invertColors", "true"}),
                        eDescriptorForm);
       },
       "<dwf:ImageResource " + resource + graphicDefaults +
           R"( scanned="true" invertColors="true" scannedResolution="600" colorDepth="24" originalExtents="1 2 3 4"/>)"},
      {"a colour depth no byte holds reads as none, and none is not written",
       [] {
         // The largest value a byte holds is 255, so 256 is the first depth out of range. It ends
         // up as 0, which stands for no depth and suppresses the attribute.
         return written(*read<DWFImageResource>({"role", "2d streaming graphics", "mime", "application/x-w2d",
                                                 "href", "g.w2d", "colorDepth", "256"}),
                        eDescriptorForm);
       },
       "<dwf:ImageResource " + resource + graphicDefaults + "/>"},
      {"a font resource's defaults: every font attribute always written",
       [] { return written(*read<DWFFontResource>({"role", "font", "mime", "application/x-font", "href", "f"}), eDescriptorForm); },
       R"(<dwf:FontResource role="font" mime="application/x-font" href="f" title="" objectId="" parentObjectId="" request="0" privilege="noEmbedding" characterCode="unicode" logfontName="" canonicalName=""/>)"},
      {"font names are exact: PreviewPrint and Unicode keep the defaults",
       [] {
         // characterCode is given twice. The exact name "symbol" takes effect, and the later
         // "Unicode" does not set it back. PreviewPrint is not an exact name either, so privilege
         // stays at noEmbedding. With no mime or href read, neither attribute appears.
         return written(*read<DWFFontResource>({"role", "font", "request", "12", "privilege", "PreviewPrint",
                                                "characterCode", "symbol", "logfontName", "Arial",
                                                "canonicalName", "Arial Bold", "characterCode", "Unicode"}),
                        eDescriptorForm);
       },
       R"(<dwf:FontResource role="font" title="" objectId="" parentObjectId="" request="12" privilege="noEmbedding" characterCode="symbol" logfontName="Arial" canonicalName="Arial Bold"/>)"},
      {"a signature resource's descriptor element",
       [] { return written(*read<DWFSignatureResource>({"role", "signature", "href", "s.xml", "mime", "text/xml"}), eDescriptorForm | ePrefixSignatures); },
       R"(<Signatures:SignatureResource role="signature" mime="text/xml" href="s.xml" title="" objectId="" parentObjectId=""/>)"},
      {"role descriptor: the element and its own attributes, no resource attributes",
       [] { return written(*read<DWFFontResource>({"role", "descriptor", "request", "5"}), eDescriptorForm); },
       R"(<dwf:FontResource request="5" privilege="noEmbedding" characterCode="unicode" logfontName="" canonicalName=""/>)"},
      {"role descriptor on a graphic resource",
       [] { return written(*read<DWFGraphicResource>({"role", "descriptor"}), eDescriptorForm); },
       "<dwf:GraphicResource" + graphicDefaults + "/>"},
  };
  for (const Row& row : rows) {
    // The text is produced once, so the golden comparison and xmllint judge the same bytes.
    const std::string text = row.write();
    EXPECT_EQ(text, row.expected) << row.what;
    EXPECT_TRUE(xmllintAccepts(text)) << row.what;
  }
}

// Values that differ from the defaults are used on purpose: one lost on the second read would be
// written as its default, or not at all, and the texts would differ. A value lost already on the
// first read would go unnoticed here; the golden strings cover that case.
TEST(GraphicResources, WrittenFragmentsReadBackToTheSameBytes) {
  // All sixteen transform numbers are given this time, with 10 20 0 in the last row, so the matrix
  // has to survive in full. 0.5 is exact in binary and prints unchanged.
  auto image = read<DWFImageResource>({"role", "2d streaming graphics", "mime", "image/png", "href", "i.png",
                                       "clip", "1 2 3 4", "transform", "0.5 0 0 0 0 0.5 0 0 0 0 1 0 10 20 0 1",
                                       "zOrder", "4", "colorDepth", "8", "scanned", "true", "orientation",
                                       "alwaysDifferent", "objectId", "img1"});
  const std::string imageText = written(*image, eDescriptorForm | ePrefixEPlot);
  // The element is looked up by its name without the prefix, so the "ePlot:" the flags put in
  // front does not hide it. The same flags must be used for both writes, or the prefixes would
  // differ.
  EXPECT_EQ(rewritten<DWFImageResource>(imageText, "ImageResource", eDescriptorForm | ePrefixEPlot), imageText);
  auto font = read<DWFFontResource>({"role", "font", "privilege", "installable", "characterCode", "glyphIdx",
                                     "logfontName", "L", "canonicalName", "C", "request", "-7"});
  const std::string fontText = written(*font, eDescriptorForm);
  EXPECT_EQ(rewritten<DWFFontResource>(fontText, "FontResource", eDescriptorForm), fontText);
  // With no mime read, the element is written without that attribute, and the second read must
  // leave it unset too.
  auto signature = read<DWFSignatureResource>({"role", "package signature", "href", "sig.xml"});
  const std::string signatureText = written(*signature, eDescriptorForm);
  EXPECT_EQ(rewritten<DWFSignatureResource>(signatureText, "SignatureResource", eDescriptorForm), signatureText);
}

TEST(GraphicResources, ShortNumberListsSetTheNumbersPresent) {
  // "9 8" replaces only the first two matrix entries, an empty text replaces none, and blanks
  // around a number are skipped.
  auto graphic = read<DWFGraphicResource>({"transform", "9 8", "extents", "", "clip", "   5   ",
                                           "zOrder", "99999999999999999999"});
  const double* transform = graphic->transform();
  EXPECT_EQ(transform[0], 9.0);
  EXPECT_EQ(transform[1], 8.0);
  // Index 5 is the second diagonal entry of the 4x4 matrix (row 1, column 1), so a value of 1
  // shows that a short list does not clear the entries it fails to reach.
  EXPECT_EQ(transform[5], 1.0) << "the rest of the identity stays";
  EXPECT_EQ(graphic->clip()[0], 5.0);
  EXPECT_EQ(graphic->clip()[1], 0.0);
  EXPECT_EQ(graphic->zOrder(), INT32_MAX) << "a number past the range is clamped";
  // A depth of -1 must become 0, the value for none. Cast straight to a byte it would turn into
  // 255 and look like a real depth.
  auto image = read<DWFImageResource>({"originalExtents", "1", "colorDepth", "-1"});
  EXPECT_EQ(image->originalExtents()[0], 1.0);
  EXPECT_EQ(image->colorDepth(), 0);
}

TEST(GraphicResources, ManifestFormsAndChildren) {
  auto graphic = read<DWFGraphicResource>({"role", "2d streaming graphics", "mime", "application/x-w2d", "href", "g.w2d"});
  // The manifest form is much shorter than the descriptor form: the empty title and ids are left
  // out, and so is the transform.
  EXPECT_EQ(written(*graphic, eManifestForm), R"(<dwf:Resource role="2d streaming graphics" mime="application/x-w2d" href="g.w2d"/>)");
  EXPECT_EQ(written(*graphic, eManifestForm | eDescriptorForm), written(*graphic, eManifestForm))
      << "the manifest form wins, as for every resource";
  auto signature = read<DWFSignatureResource>({"role", "signature", "href", "s.xml"});
  EXPECT_EQ(written(*signature, eManifestForm), "") << "a signature has no manifest entry";

  // An owned property set writes its own element (not only its attributes) inside each kind;
  // coordinate systems and relationships follow the properties.
  auto image = read<DWFImageResource>({"role", "2d streaming graphics", "href", "i"});
  // The test deletes none of the objects it allocates from here on; they are left to the image
  // once the add calls have taken them.
  auto* set = new DWFPropertySet(u"Scan");
  set->setID(u"S1");
  // The three empty texts leave no trace in the output: the property is expected with its name and
  // value only.
  set->addProperty(u"dpi", u"600", u"", u"", u"");
  image->addPropertyContainer(set);
  auto* coordinates = new DWFCoordinateSystem;
  coordinates->setID(u"cs");
  image->addCoordinateSystem(coordinates);
  image->addRelationship(new DWFResourceRelationship(DWFString(u"T1"), u"thumbnail"));
  const std::string text = written(*image, eDescriptorForm);
  EXPECT_NE(text.find(R"(<dwf:Properties id="S1" label="Scan"><dwf:Property name="dpi" value="600"/></dwf:Properties>)"),
            std::string::npos)
      << text;
  // The search text runs from the collection's opening tag straight into its first entry, so it
  // also checks that nothing is written between the two.
  EXPECT_NE(text.find(R"(<dwf:CoordinateSystems><dwf:CoordinateSystem type="published")"), std::string::npos) << text;
  // Both texts were found by the checks above, so this compares real positions.
  EXPECT_LT(text.find("Properties"), text.find("CoordinateSystems"));
  EXPECT_LT(text.find("CoordinateSystems"), text.find("<dwf:Relationships>"));
  EXPECT_TRUE(xmllintAccepts(text)) << text;
}

// The resource keeps raw pointers in a plain list. The same address may be listed more than once,
// yet the object must be deleted only once, both on removal and when the resource itself goes.
TEST(GraphicResources, CoordinateSystemsAreOwnedAndRemovedByAddress) {
  auto graphic = read<DWFGraphicResource>({"role", "2d streaming graphics"});
  auto* first = new DWFCoordinateSystem;
  auto* second = new DWFCoordinateSystem;
  graphic->addCoordinateSystem(first);
  graphic->addCoordinateSystem(second);
  graphic->addCoordinateSystem(first);
  // A null pointer is ignored and not listed, which is why the count below is 3: first, second,
  // first.
  graphic->addCoordinateSystem(nullptr);
  // The iterator is a new object that belongs to the caller.
  std::unique_ptr<DWFGraphicResource::tCoordinateSystemIterator> listed(graphic->coordinateSystems());
  int count = 0;
  for (; listed->hasCurrent(); listed->advance()) ++count;
  EXPECT_EQ(count, 3);
  // After the loop the iterator stands behind the last entry, where get throws instead of
  // returning a stale pointer.
  EXPECT_TRUE(throwsWith<DWFCore::DWFDoesNotExistException>([&] { listed->get(); }, "No more elements",
                                                            "DWFCore::DWFVectorIterator<T>::get"));
  graphic->removeCoordinateSystem(first, true);  // both entries go, the object is deleted once
  // A new iterator is taken because the earlier one was made before the removal. Its first entry
  // is now the second system, with no trace of the first on either side of it.
  std::unique_ptr<DWFGraphicResource::tCoordinateSystemIterator> left(graphic->coordinateSystems());
  ASSERT_TRUE(left->hasCurrent());
  EXPECT_EQ(left->get(), second);
  graphic->addCoordinateSystem(second);  // listed twice, deleted once by the resource
}

TEST(CoordinateSystem, ReadsAndWritesItsElement) {
  // Nothing is read into this object, so it shows the defaults: published, origin zero, a 3x3
  // identity rotation and an empty name. The id is generated, so it can be checked only by its
  // shape, 22 characters of a fixed alphabet.
  DWFCoordinateSystem fresh;
  const std::string text = written(fresh, 0);
  std::smatch match;
  // The raw string needs its own delimiter: the pattern contains a closing bracket followed by a
  // quote, which would end a plain raw string early.
  ASSERT_TRUE(std::regex_match(text, match, std::regex(
      R"re(<CoordinateSystem type="published" originX="0" originY="0" originZ="0" rotation="1 0 0 0 1 0 0 0 1" name="" id="([A-Za-z0-9+_]{22})"/>)re")))
      << text;
  EXPECT_EQ(written(fresh, 0), text) << "the generated id is kept";
  // Searching backwards from position 0 can match only at the very start, so this is a "begins
  // with" test. With flags of 0, as above, the element has no prefix at all.
  EXPECT_EQ(written(fresh, eDescriptorForm | ePrefixEPlot).rfind("<ePlot:CoordinateSystem ", 0), 0u);

  struct Row {
    const char* what;
    Attributes attributes;
    std::string expected;
  };
  // In the first row the prefixed dwf:originY is read like the bare name, 1e3 is written as 1000,
  // and the tenth rotation number, 7, is dropped because the matrix holds nine. In the second row
  // only the first two entries change and the other diagonal entries stay 1. The array is not
  // const because Attributes::get is not.
  Row rows[] = {
      {"any type but exactly published is markedup, numbers and names read",
       {"type", "Published", "originX", "1.5", "dwf:originY", "-2", "originZ", "1e3", "rotation",
        "0 1 0 -1 0 0 0 0 1 7", "name", "plan", "id", "c1"},
       R"(<CoordinateSystem type="markedup" originX="1.5" originY="-2" originZ="1000" rotation="0 1 0 -1 0 0 0 0 1" name="plan" id="c1"/>)"},
      {"a short rotation sets what it has", {"type", "published", "rotation", "2 3", "id", "c2"},
       R"(<CoordinateSystem type="published" originX="0" originY="0" originZ="0" rotation="2 3 0 0 1 0 0 0 1" name="" id="c2"/>)"},
  };
  for (Row& row : rows) {
    DWFCoordinateSystem system;
    system.parseAttributeList(row.attributes.get());
    const std::string out = written(system, 0);
    EXPECT_EQ(out, row.expected) << row.what;
    // Reading back is stable for the type as well: "markedup" is not exactly "published", so it is
    // read as markedup again.
    DWFCoordinateSystem again;
    ASSERT_TRUE(readAttributesOf(out, "CoordinateSystem", [&](const char** a) { again.parseAttributeList(a); }));
    EXPECT_EQ(written(again, 0), out) << row.what;
  }
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>([&] { fresh.parseAttributeList(nullptr); },
                                                               "No attributes provided",
                                                               "DWFToolkit::DWFCoordinateSystem::parseAttributeList"));
}

}  // namespace
