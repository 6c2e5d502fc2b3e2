// The section builder and the typed sections: which class each type gets, what each typed
// section keeps of its descriptor, and the descriptor as each writes it, read back into a
// fresh section of its type and written again.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "dwf/package/DataSection.h"
#include "dwf/package/EModelSection.h"
#include "dwf/package/EPlotSection.h"
#include "dwf/package/GlobalSection.h"
#include "dwf/package/SectionBuilder.h"
#include "dwf/package/SignatureSection.h"
#include "dwf/package/XML.h"
#include "dwfcore/BufferInputStream.h"
#include "tests/dwf/package/MemoryPackageReader.h"
#include "tests/dwf/package/PackageTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::MemoryPackageReader;
using package_test::packageResource;
using package_test::render;
using package_test::utf8;

namespace {

// Every write draws its ids from a copy of one provider, so that writes compare byte for byte.
const DWFCore::DWFUUID& fixedIds() {
  // The lambda runs once, on first use. The result is const, so callers can't draw from it
  // directly and must take a copy, which leaves the shared starting point where it was.
  static const DWFCore::DWFUUID ids = [] {
    DWFCore::DWFUUID first;
    first.uuid(true);
    return first;
  }();
  return ids;
}

std::string descriptorOf(DWFSection& section) {
  // A fresh copy for each call. If one provider went on from write to write, two writes of the
  // same section would get different ids.
  DWFCore::DWFUUID ids(fixedIds());
  return render([&](DWFCore::DWFXMLSerializer& s) { section.serializeXML(s, eDescriptorForm); }, &ids);
}

// Makes package hold document as the section's descriptor "d.xml" and reads it with the
// section's own reader.
DWFResource* readOwnDescriptor(MemoryPackageReader& package, DWFSection& section, const std::string& document) {
  package.entries["d.xml"] = document;
  // Tests call this again on the same section. The resource then stays as it is and just the bytes
  // behind d.xml change, so the section never holds two descriptors from here.
  if (section.findResourceByHREF(u"d.xml") == nullptr) {
    section.addResource(packageResource(package, "descriptor", "d.xml"), true);
  }
  return section.readDescriptor(static_cast<DWFCore::DWFXMLCallback*>(nullptr));
}

// ---------------------------------------------------------------------------------------------
// The builder

class CountingFactory : public DWFSection::Factory {
 public:
  // The count lives in the caller's variable, because the factory itself is handed to the builder
  // and may be gone or out of reach when the test looks.
  CountingFactory(const DWFString& type, int& builds) : Factory(type), _builds(builds) {}
  using Factory::build;
  // Declaring this overload hides the base's other build functions, which the using-declaration
  // above brings back. The work stays with the base, so the section made is the usual one.
  DWFSection* build(const DWFString& name, const DWFString& title, DWFPackageReader* reader) override {
    ++_builds;
    return Factory::build(name, title, reader);
  }

 private:
  int& _builds;
};

TEST(SectionBuilder, FactoriesAreRegisteredPerTypeAndTheLaterWins) {
  DWFSectionBuilder builder;
  dwftest::expectThrow<DWFCore::DWFInvalidArgumentException>(
      [&] { builder.addFactory(nullptr); }, u"No factory provided", "DWFToolkit::DWFSectionBuilder::addFactory");
  int firstBuilds = 0;
  int secondBuilds = 0;
  auto* first = new CountingFactory(u"t", firstBuilds);
  // addFactory returns the factory that was pushed out, for the caller to delete, and null when
  // none was.
  EXPECT_EQ(builder.addFactory(first), nullptr);
  // The registered factory again: still registered, still the builder's.
  EXPECT_EQ(builder.addFactory(first), nullptr);
  auto* second = new CountingFactory(u"t", secondBuilds);
  // A different factory for the same type does push the first out, and it comes back owned by the
  // caller. Had adding the same one again returned it too, a caller following this rule would
  // delete a factory still registered.
  std::unique_ptr<DWFSection::Factory> handedBack(builder.addFactory(second));
  EXPECT_EQ(handedBack.get(), first);
  MemoryPackageReader package;
  // Names and values alternate and a null ends the list, the form in which the XML parser passes
  // attributes.
  const char* attributes[] = {"type", "t", nullptr};
  std::unique_ptr<DWFSection> section(builder.build(attributes, package));
  // A count of zero shows that the replaced factory is not consulted at all, not merely that its
  // section was dropped.
  EXPECT_EQ(firstBuilds, 0);
  EXPECT_EQ(secondBuilds, 1);
  EXPECT_EQ(section->type(), u"t");
  EXPECT_EQ(section->packageReader(), &package);
}

TEST(SectionBuilder, AttributesGiveTypeNameAndTitle) {
  struct Row {
    const char* what;
    std::vector<const char*> attributes;
    const char16_t* type;
    const char16_t* name;
    const char16_t* title;
  };
  // Between a bare name and its dwf: form the place in the list decides, not the prefix:
  // {"dwf:type", "first", "type", "second"} gives "first", and {"name", "a", "dwf:name", "b", ...}
  // gives "a". With another prefix a name doesn't count at all.
  const Row rows[] = {
      {"none", {}, u"", u"", u""},
      {"bare", {"type", "x.y", "name", "n", "title", "T"}, u"x.y", u"n", u"T"},
      {"dwf: first wins", {"dwf:type", "first", "type", "second"}, u"first", u"", u""},
      {"bare first wins", {"name", "a", "dwf:name", "b", "name", "c"}, u"", u"a", u""},
      {"other prefix ignored", {"ePlot:name", "p", "x:title", "q", "title", "t"}, u"", u"", u"t"},
      {"other attributes ignored", {"objectId", "o", "title", "caf\xc3\xa9"}, u"", u"", u"caf\u00e9"},
  };
  DWFSectionBuilder builder;
  MemoryPackageReader package;
  for (const Row& row : rows) {
    std::vector<const char*> list = row.attributes;
    // The rows leave out the closing null, so it is added to a copy here. For the row "none" the
    // list is then a lone null, a different case from the null pointer tried at the end.
    list.push_back(nullptr);
    std::unique_ptr<DWFSection> section(builder.build(list.data(), package));
    // typeid compares the exact class. No factory was added to this builder, so even a typed
    // section derived from DWFSection would be wrong here.
    EXPECT_EQ(typeid(*section), typeid(DWFSection)) << row.what;
    EXPECT_EQ(utf8(section->type()), utf8(row.type)) << row.what;
    EXPECT_EQ(utf8(section->name()), utf8(row.name)) << row.what;
    EXPECT_EQ(utf8(section->title()), utf8(row.title)) << row.what;
  }
  // A null list counts as one without attributes and still gives a section.
  std::unique_ptr<DWFSection> fromNull(builder.build(nullptr, package));
  EXPECT_TRUE(fromNull->type().empty());
}

TEST(SectionBuilder, ThePackageReadersBuilderKnowsTheSixTypes) {
  MemoryPackageReader package;
  DWFSectionBuilder& builder = package.getSectionBuilder();
  // The reader must give the same builder each time, or a factory added through one call would be
  // missing from the next.
  EXPECT_EQ(&builder, &package.getSectionBuilder());
  struct Row {
    // Holds a reference because type_info can't be copied; what typeid refers to lasts as long as
    // the program.
    const char16_t* type;
    const std::type_info& made;
  };
  const Row rows[] = {
      {DWFXMLVocabulary::kSectionTypeEPlot, typeid(DWFEPlotSection)},
      {DWFXMLVocabulary::kSectionTypeEModel, typeid(DWFEModelSection)},
      {DWFXMLVocabulary::kSectionTypeData, typeid(DWFDataSection)},
      {DWFXMLVocabulary::kSectionTypeSignatures, typeid(DWFSignatureSection)},
      {DWFXMLVocabulary::kSectionTypeEPlotGlobal, typeid(DWFEPlotGlobalSection)},
      {DWFXMLVocabulary::kSectionTypeEModelGlobal, typeid(DWFEModelGlobalSection)},
      // Another maker's head, and the tail alone, name none of our types.
      {u"com.example.dwf.ePlot", typeid(DWFSection)},
      {u".dwf.ePlot", typeid(DWFSection)},
  };
  for (const Row& row : rows) {
    // Must stay a named variable: the attribute list below points into its buffer until build
    // returns.
    const std::string type = utf8(row.type);
    const char* attributes[] = {"name", "n", "title", "t", "type", type.c_str(), nullptr};
    std::unique_ptr<DWFSection> section(builder.build(attributes, package));
    // The last two rows expect the plain class, so the whole type string has to match and not just
    // its ending.
    EXPECT_EQ(typeid(*section), row.made) << type;
    EXPECT_EQ(section->type(), row.type);
    EXPECT_EQ(section->name(), u"n");
    EXPECT_EQ(section->title(), u"t");
    EXPECT_EQ(section->packageReader(), &package);
  }
  // The tails of the six types, after one head of our own.
  EXPECT_EQ(utf8(DWFXMLVocabulary::kSectionTypeEPlot), "invalid.dwf-toolkit.dwf.ePlot");
  EXPECT_EQ(utf8(DWFXMLVocabulary::kSectionTypeSignatures), "invalid.dwf-toolkit.dwf.signatures");
  EXPECT_EQ(utf8(DWFXMLVocabulary::kSectionTypeEModelGlobal), "invalid.dwf-toolkit.dwf.eModelGlobal");
}

// ---------------------------------------------------------------------------------------------
// Version text

TEST(VersionText, IsPrintfsAlternateGeneralFormInAnyLocale) {
  // The values sit around the points where the form changes. With two significant digits 9.96
  // rounds up to "10.", 100.0 turns to "1.0e+02", 0.0001 stays "0.00010" and 0.00001 becomes
  // "1.0e-05". Negative zero keeps its sign.
  const double values[] = {0.0,  1.0,   6.0,    1.2,    1.25,    0.5,  0.05, 9.96, 10.0,
                           12.5, 100.0, 1234.5, 0.0001, 0.00001, -1.0, -0.0, 7.25};
  std::vector<std::string> expected;
  for (double value : values) {
    char text[64];
    // The expected texts are made before the locale is touched; under the decimal comma snprintf
    // itself would write a comma and the comparison would be worthless.
    std::snprintf(text, sizeof text, "%#0.2g", value);
    expected.push_back(text);
    char padded[64];
    // A minimum width of 2 changes nothing, because the alternate form with two digits and a point
    // is at least three characters long, as in "0.0" or "10.".
    std::snprintf(padded, sizeof padded, "%#2.2g", value);
    EXPECT_STREQ(text, padded);
  }
  EXPECT_EQ(expected[0], "0.0");
  // The point stays although no digit follows it; the alternate form keeps it.
  EXPECT_EQ(expected[8], "10.");
  EXPECT_EQ(expected[10], "1.0e+02");
  // With a decimal comma in force the text stays the same.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  // Null means that this locale isn't installed. The loop then runs in the old locale and proves
  // less, and a failure message shows which case it was by the " de_DE" mark.
  const char* comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  for (std::size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(utf8(DWFVersionText(values[i])), expected[i]) << values[i] << (comma != nullptr ? " de_DE" : "");
  }
  // The locale belongs to the whole process, so it is put back for the tests that follow. The loop
  // uses EXPECT and not ASSERT, so a failed value doesn't skip this line.
  std::setlocale(LC_NUMERIC, before.c_str());
}

// ---------------------------------------------------------------------------------------------
// Typed sections: what they write

TEST(TypedSections, NewSectionsWriteTheirRoots) {
  MemoryPackageReader package;
  struct Row {
    // A function and not a section, so that a section is made when its row is reached; the loop
    // takes ownership of the pointer.
    std::function<DWFSection*()> make;
    const char* written;
  };
  // These are the values before a descriptor or a caller sets them: version 0.0, which also goes
  // into the namespace, and plot order -1. The signature section starts at 1.0 and writes no plot
  // order, and neither do the globals.
  const Row rows[] = {
      {[&] { return new DWFEPlotSection(u"s", u"Sheet", &package); },
       R"(<ePlot:Page xmlns:ePlot="DWF-ePlot:0.0" version="0.0" name="Sheet" plotOrder="-1" color="0 0 0"/>)"},
      {[&] { return new DWFEModelSection(u"s", u"Model", &package); },
       R"(<eModel:Space xmlns:eModel="DWF-eModel:0.0" version="0.0" name="Model" plotOrder="-1"/>)"},
      {[&] { return new DWFDataSection(u"s", u"D", &package); },
       R"(<Data:Section xmlns:Data="DWF-Data:0.0" version="0.0" name="D" plotOrder="-1"/>)"},
      {[&] { return new DWFSignatureSection(u"s", u"S", &package); },
       R"(<Signatures:Section xmlns:Signatures="DWF-Signatures:1.0" version="1.0" name="S"/>)"},
      // The globals write their name, not their title.
      {[&] { return new DWFEPlotGlobalSection(u"g", u"G", &package); },
       R"(<ePlot:Global xmlns:ePlot="DWF-ePlot:0.0" version="0.0" name="g"/>)"},
      {[&] { return new DWFEModelGlobalSection(u"g", u"G", &package); },
       R"(<eModel:Global xmlns:eModel="DWF-eModel:0.0" version="0.0" name="g"/>)"},
  };
  for (const Row& row : rows) {
    std::unique_ptr<DWFSection> section(row.make());
    EXPECT_EQ(descriptorOf(*section), row.written);
    EXPECT_TRUE(package_test::xmllintAccepts(descriptorOf(*section)));
  }
  DWFSignatureSection signature(u"s", u"S", &package);
  EXPECT_FALSE(signature.serializationFlags().reserved);
  EXPECT_TRUE(signature.serializationFlags().descriptorContents);
  EXPECT_TRUE(signature.serializationFlags().manifestResources);

  DWFEPlotSection white(u"s", u"W", &package);
  // White is expressed by leaving the attribute out, whereas the untouched colour is written as "0
  // 0 0".
  white.provideColor(0xFFFFFF);
  EXPECT_EQ(descriptorOf(white).find("color"), std::string::npos);
  // The high byte is written first: 0xFF8000 becomes "255 128 0".
  white.provideColor(0xFF8000);
  // 12.0 is written as "12.", with the bare point, both in the version attribute and at the end of
  // the namespace.
  white.provideVersion(12.0);
  EXPECT_EQ(descriptorOf(white),
            R"(<ePlot:Page xmlns:ePlot="DWF-ePlot:12." version="12." name="W" plotOrder="-1" color="255 128 0"/>)");
}

TEST(TypedSections, OtherFormsAreTheGeneralSections) {
  MemoryPackageReader package;
  DWFEPlotSection eplot(u"s", u"Sheet", &package);
  DWFEPlotGlobalSection global(u"g", u"G", &package);
  DWFSection plain(u"t", u"g", u"G", &package);
  const auto manifestOf = [](DWFSection& section) {
    return render([&](DWFCore::DWFXMLSerializer& s) { section.serializeXML(s, eManifestForm); });
  };
  // In the manifest form the root is the general dwf:Section, with the type as an attribute. Name
  // and title are both there, while plot order and colour are not.
  EXPECT_EQ(manifestOf(eplot),
            "<dwf:Section type=\"invalid.dwf-toolkit.dwf.ePlot\" name=\"s\" title=\"Sheet\"><dwf:Source/><dwf:Toc/>"
            "</dwf:Section>");
  // Position 0 means that the text starts with this; what follows the name is left open.
  EXPECT_EQ(manifestOf(global).find("<dwf:Section type=\"invalid.dwf-toolkit.dwf.ePlotGlobal\" name=\"g\""), 0u);
}

TEST(TypedSections, InterfacesOfTheFourKinds) {
  MemoryPackageReader package;
  struct Row {
    std::function<DWFSection*()> make;
    const char16_t* name;
    const char16_t* objectId;
  };
  // The ids for Data and Signatures differ in their first digit alone, so a slip between them is
  // easy to overlook.
  const Row rows[] = {
      {[&] { return new DWFEPlotSection(u"", u"", &package); }, u"ePlot", u"715941D4-1AC2-4545-8185-BC40E053B551"},
      {[&] { return new DWFEModelSection(u"", u"", &package); }, u"eModel", u"75E513A9-6C41-4C91-BAA6-81E593FAAC10"},
      {[&] { return new DWFDataSection(u"", u"", &package); }, u"Data", u"12D1F3EE-1178-4C8F-A706-F27E156F7522"},
      {[&] { return new DWFSignatureSection(u"", u"", &package); }, u"Signatures",
       u"22D1F3EE-1178-4C8F-A706-F27E156F7522"},
  };
  for (const Row& row : rows) {
    std::unique_ptr<DWFSection> section(row.make());
    // The caller owns the interface returned. For the global sections it is null, as checked below
    // the loop.
    std::unique_ptr<DWFInterface> built(section->buildInterface());
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->name(), row.name);
    EXPECT_EQ(built->objectID(), row.objectId);
    EXPECT_EQ(utf8(built->href()), "http://schemas.dwf-toolkit.invalid/viewers");
  }
  DWFEPlotGlobalSection global(u"", u"", &package);
  EXPECT_EQ(global.buildInterface(), nullptr);
  DWFEModelGlobalSection modelGlobal(u"", u"", &package);
  EXPECT_EQ(modelGlobal.buildInterface(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Typed sections: written, read into a fresh section, written again

// Fills what every section carries in its descriptor contents.
void fillCommon(DWFSection& section, MemoryPackageReader& package) {
  section.setLabel(u"Label");
  // The ampersand has to be escaped when written and come back as one character, so this address
  // tests both directions.
  section.setInitialURI(u"http://x/y?a=1&b=2");
  section.addProperty(u"Scale", u"1:50", u"Sheet");
  // These hrefs get no bytes in the package; the descriptor only lists the resources. The round
  // trip counts on there being two of them, in its total of 3 and in the text "resources=2".
  section.addResource(packageResource(package, "2d streaming graphics", "g.w2d", "G1"), true);
  section.addResource(packageResource(package, "thumbnail", "t.png", "T1"), true);
}

// Puts the readable state of a section into one line, so that two sections compare as strings and
// a failure prints what differs. The parts for a typed section follow where the cast succeeds, and
// "-" stands for a part that is absent.
struct Members {
  std::string text;
  explicit Members(DWFSection& section) {
    text = "title=" + utf8(section.title()) + " objectId=" + utf8(section.objectID()) +
           " version=" + std::to_string(section.version()) + " plotOrder=" + std::to_string(section.plotOrder()) +
           " label=" + utf8(section.label()) + " uri=" + utf8(section.initialURI()) +
           " icon=" + utf8(section.labelIconResourceID()) + " properties=";
    std::unique_ptr<DWFPropertyContainer::tOrderedIterator> properties(section.getPropertiesInWriteOrder());
    // The iterator itself may be null, so it is tested before use. The names come in write order,
    // which makes a changed order count as a difference.
    for (; properties && properties->hasCurrent(); properties->advance()) {
      text += utf8(properties->get()->getName()) + ",";
    }
    text += " resources=" + std::to_string(section.resourceCount());
    if (auto* eplot = dynamic_cast<DWFEPlotSection*>(&section)) {
      text += " color=" + std::to_string(eplot->color());
      text += " paper=" + (eplot->paper() != nullptr ? std::to_string(eplot->paper()->width()) : std::string("-"));
    }
    if (auto* emodel = dynamic_cast<DWFEModelSection*>(&section)) {
      text += " units=" + (emodel->units() != nullptr ? utf8(emodel->units()->type()) : std::string("-"));
    }
    if (auto* global = dynamic_cast<DWFGlobalSection*>(&section)) {
      // Just the name of the top bookmark is shown; its children don't enter into this comparison.
      text += " bookmark=" + (global->bookmark() != nullptr ? utf8(global->bookmark()->name()) : std::string("-"));
    }
  }
};

TEST(TypedSections, DescriptorsRoundTrip) {
  struct Row {
    const char* what;
    std::function<DWFSection*(MemoryPackageReader&)> make;
    std::function<void(DWFSection&)> fill;
    // What the fresh section keeps of the first one's members, where it differs.
    std::function<void(DWFSection&)> expectRead;
  };
  const Row rows[] = {
      {"ePlot", [](MemoryPackageReader& p) { return new DWFEPlotSection(u"s", u"Sheet", &p); },
       [](DWFSection& s) {
         // A cast to a reference throws if a row pairs make and fill for different classes, so a
         // mistake in the table can't pass unnoticed.
         auto& e = dynamic_cast<DWFEPlotSection&>(s);
         e.provideObjectID("O-1");
         e.provideVersion(1.5);
         e.providePlotOrder(2.5);
         e.provideColor(0x102030);
         DWFPaper paper;
         paper.setSize(210, 297);
         // The paper is a local that ends with this function, and the section is written later, so
         // the test relies on setPaper keeping a copy. The units in the next row are moved in
         // instead.
         e.setPaper(&paper);
       },
       nullptr},
      {"eModel", [](MemoryPackageReader& p) { return new DWFEModelSection(u"s", u"Model", &p); },
       [](DWFSection& s) {
         // No object id is set in this row: the eModel reader doesn't take one in, and the full
         // comparison below would then fail on it.
         auto& e = dynamic_cast<DWFEModelSection&>(s);
         e.provideVersion(1.0);
         e.providePlotOrder(3);
         auto units = std::make_unique<DWFUnits>();
         units->setType(u"meters");
         e.provideUnits(std::move(units));
       },
       nullptr},
      {"data", [](MemoryPackageReader& p) { return new DWFDataSection(u"s", u"Data", &p); },
       [](DWFSection& s) {
         auto& e = dynamic_cast<DWFDataSection&>(s);
         e.provideObjectID("D-1");
         e.provideVersion(2.0);
         e.providePlotOrder(0);
       },
       nullptr},
      {"signature", [](MemoryPackageReader& p) { return new DWFSignatureSection(u"s", u"Signed", &p); },
       [](DWFSection& s) { dynamic_cast<DWFSignatureSection&>(s).provideObjectID("S-1"); },
       // The signature section reads no hidden properties: they stay properties only.
       [](DWFSection& s) {
         EXPECT_TRUE(s.label().empty());
         EXPECT_TRUE(s.initialURI().empty());
       }},
      {"ePlot global", [](MemoryPackageReader& p) { return new DWFEPlotGlobalSection(u"globalName", u"T", &p); },
       [](DWFSection& s) {
         auto& g = dynamic_cast<DWFGlobalSection&>(s);
         g.provideVersion(1.0);
         auto top = std::make_unique<DWFBookmark>();
         top->setName(u"Top");
         auto child = std::make_unique<DWFBookmark>();
         child->setName(u"Child");
         // The parent takes over the raw pointer, so the child must be released and not left to
         // its unique_ptr as well.
         top->addChildBookmark(child.release());
         g.provideBookmark(std::move(top));
       },
       [](DWFSection& s) {
         // The name comes back as the title; hidden properties stay properties only.
         EXPECT_EQ(s.title(), u"globalName");
         EXPECT_TRUE(s.label().empty());
       }},
      {"eModel global", [](MemoryPackageReader& p) { return new DWFEModelGlobalSection(u"gm", u"T", &p); },
       [](DWFSection& s) { dynamic_cast<DWFGlobalSection&>(s).provideVersion(3.5); },
       [](DWFSection& s) { EXPECT_EQ(s.title(), u"gm"); }},
  };
  for (const Row& row : rows) {
    for (std::size_t piece : {std::size_t(-1), std::size_t(1)}) {
      SCOPED_TRACE(std::string(row.what) + (piece == 1 ? " bytewise" : ""));
      // A new package for each pass, so that no stream count or stored descriptor carries over
      // from the one before.
      MemoryPackageReader package;
      package.piece = piece;
      std::unique_ptr<DWFSection> first(row.make(package));
      fillCommon(*first, package);
      row.fill(*first);
      const std::string written = descriptorOf(*first);
      EXPECT_TRUE(package_test::xmllintAccepts(written));

      // Built like the first but not filled. It starts with the same name and title, so the proof
      // of reading lies in the members that fill set.
      std::unique_ptr<DWFSection> fresh(row.make(package));
      DWFResource* descriptor = readOwnDescriptor(package, *fresh, written);
      EXPECT_EQ(package.alive, 0);
      // The descriptor lists none of "d.xml", so the manifest's descriptor stays.
      ASSERT_NE(descriptor, nullptr);
      EXPECT_EQ(descriptor->href(), u"d.xml");
      // Two resources listed in the descriptor, g.w2d and t.png, and the descriptor d.xml, which
      // was added by hand.
      EXPECT_EQ(fresh->resourceCount(), 3u);
      // Rows with a check of their own test just what they name. The others compare the whole
      // text, after the first one's "resources=2", 11 characters long, has been replaced by
      // "resources=3". If fillCommon adds another resource, that search finds nothing and the
      // replace throws.
      if (row.expectRead) {
        row.expectRead(*fresh);
      } else {
        // The first one's resources are two; the fresh one holds its descriptor too.
        EXPECT_EQ(Members(*fresh).text,
                  Members(*first).text.replace(Members(*first).text.find("resources=2"), 11, "resources=3"));
      }
      // Written again: the same bytes once the fresh section's own descriptor is left out.
      std::unique_ptr<DWFResource> removed(fresh->removeResource(*descriptor, false));
      // Equal bytes require that properties and resources kept their order and that both writes
      // drew the same ids. The fresh section's descriptor has to go first, since it would be
      // listed as a third resource.
      EXPECT_EQ(descriptorOf(*fresh), written);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Typed sections: reading edge cases

TEST(TypedSections, WhatEachKindKeepsOfItsDescriptor) {
  MemoryPackageReader package;
  // The title starts empty, so the one found later can only have come from the descriptor.
  DWFEPlotSection eplot(u"s", u"", &package);
  readOwnDescriptor(package, eplot,
                    R"(<ePlot:Page xmlns:ePlot="x" objectId="O" name="N" version="1.5" plotOrder="4" color="1 2 3">)"
                    R"(<ePlot:Paper width="1"/><ePlot:Paper width="2"/><Properties>)"
                    R"(<Property name="_Label" value="L" category="hidden"/>)"
                    R"(<Property name="_LabelIconResourceID" value="I" category="hidden"/>)"
                    R"(<Property name="_InitialURI" value="U" category="hidden"/></Properties></ePlot:Page>)");
  EXPECT_EQ(eplot.title(), u"N");
  EXPECT_EQ(eplot.objectID(), u"O");
  EXPECT_EQ(eplot.version(), 1.5);
  EXPECT_EQ(eplot.plotOrder(), 4.0);
  // The three numbers go from the high byte down: 1, 2 and 3 give 0x010203, the reverse of the way
  // a colour is written.
  EXPECT_EQ(eplot.color(), 0x010203u);
  ASSERT_NE(eplot.paper(), nullptr);
  // Two papers are given, of widths 1 and 2, and the later one replaces the earlier.
  EXPECT_EQ(eplot.paper()->width(), 2.0);
  EXPECT_EQ(eplot.label(), u"L");
  EXPECT_EQ(eplot.labelIconResourceID(), u"I");
  EXPECT_EQ(eplot.initialURI(), u"U");
  // A hidden property fills its member and also remains a property, so it can be found both ways.
  EXPECT_NE(eplot.findProperty(u"_Label", u"hidden"), nullptr);

  // The eModel descriptor's objectId is not read; the global one's neither.
  DWFEModelSection emodel(u"s", u"", &package);
  readOwnDescriptor(package, emodel, R"(<eModel:Space xmlns:eModel="x" objectId="O" name="M"/>)");
  EXPECT_EQ(emodel.title(), u"M");
  // The title M was read from the same root element, so the empty id isn't a sign that the
  // attributes were skipped altogether.
  EXPECT_TRUE(emodel.objectID().empty());
  DWFEPlotGlobalSection global(u"g", u"", &package);
  readOwnDescriptor(package, global,
                    R"(<ePlot:Global xmlns:ePlot="x" objectId="O" name="G"><Properties>)"
                    R"(<Property name="_Label" value="L"/></Properties><Bookmark name="A"/>)"
                    R"(<Bookmark name="B"><Bookmark name="C"/></Bookmark></ePlot:Global>)");
  EXPECT_TRUE(global.objectID().empty());
  EXPECT_TRUE(global.label().empty());
  // The property did arrive; the empty label above therefore means that this kind of section
  // doesn't turn it into one.
  EXPECT_NE(global.findProperty(u"_Label"), nullptr);
  ASSERT_NE(global.bookmark(), nullptr);
  // As with the papers, the later of two top-level bookmarks is kept: A gives way to B.
  EXPECT_EQ(global.bookmark()->name(), u"B");
  // C lies inside B and becomes its child; it does not count as a third top-level bookmark that
  // would replace B.
  EXPECT_EQ(global.bookmark()->getChildBookmarks().size(), 1u);
}

TEST(TypedSections, ADescriptorsResourceReplacesTheManifestsOfTheSameHref) {
  MemoryPackageReader package;
  DWFDataSection data(u"s", u"", &package);
  // Present before the descriptor is read, as a resource from the manifest would be, with the href
  // that the descriptor lists again.
  data.addResource(packageResource(package, "thumbnail", "t.png", "OLD"), true);
  readOwnDescriptor(package, data,
                    R"(<Data:Section xmlns:Data="x"><Resources><Resource role="thumbnail" href="t.png")"
                    R"( objectId="NEW" contentIds="c1 c2"/></Resources></Data:Section>)");
  DWFResource* kept = data.findResourceByHREF(u"t.png");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->objectID(), u"NEW");
  // The replaced resource must vanish from the lookup by object id as well, or that lookup would
  // lead to an object no longer in the section.
  EXPECT_EQ(data.findResourceByObjectID(u"OLD"), nullptr);
  // The blank in "c1 c2" separates two ids, and each makes an entry of its own for the resource.
  EXPECT_EQ(data.resourceContentMap().count(kept), 2u);
  // A descriptor that lists its own href replaces the resource it was read from.
  DWFResource* descriptor =
      readOwnDescriptor(package, data,
                        R"(<Data:Section xmlns:Data="x"><Resources><Resource role="descriptor" href="d.xml")"
                        R"( objectId="D2"/></Resources></Data:Section>)");
  // The resource being read is itself replaced during the parse, so the pointer returned has to be
  // the new one; its object id D2 shows that it is.
  ASSERT_NE(descriptor, nullptr);
  EXPECT_EQ(descriptor->objectID(), u"D2");
}

TEST(TypedSections, AWrongRootClearsTheReadersMaskForGood) {
  MemoryPackageReader package;
  DWFEPlotSection eplot(u"s", u"", &package);
  // The section expects ePlot:Page, and the document is an eModel:Space.
  readOwnDescriptor(package, eplot,
                    R"(<eModel:Space xmlns:eModel="x" name="Root"><Properties><Property name="p"/></Properties>)"
                    R"(</eModel:Space>)");
  // The root's attributes were read; nothing after them.
  EXPECT_EQ(eplot.title(), u"Root");
  EXPECT_EQ(eplot.findProperty(u"p"), nullptr);
  readOwnDescriptor(package, eplot, R"(<ePlot:Page xmlns:ePlot="x" name="Second"/>)");
  // This document has the right root, yet the title remains "Root": the reader belongs to the
  // section, and its cleared mask carries over into later reads.
  EXPECT_EQ(eplot.title(), u"Root");
}

TEST(TypedSections, AFailedParseDeletesItsStreamAndTheNextDescriptorReadsWhole) {
  MemoryPackageReader package;
  DWFEPlotSection eplot(u"s", u"", &package);
  // Broken inside a resource, so that the reader is in the middle of one when the parse ends.
  EXPECT_THROW(readOwnDescriptor(package, eplot,
                                 R"(<ePlot:Page xmlns:ePlot="x"><Resources><Resource href="r"><Properties>)"
                                 R"(</Resource></ePlot:Page>)"),
               DWFCore::DWFIOException);
  EXPECT_EQ(package.alive, 0);
  // One stream was opened for the broken document, so none being alive is the result of deletion.
  EXPECT_EQ(package.opened, 1);
  // The section and its reader are the same as before; only the bytes of d.xml change.
  readOwnDescriptor(
      package, eplot,
      R"(<ePlot:Page xmlns:ePlot="x" name="N"><Resources><Resource href="r2"/></Resources></ePlot:Page>)");
  EXPECT_EQ(eplot.title(), u"N");
  // The failed parse stopped inside the resource r. Finding r2 as a resource of the section shows
  // that the reader did not start this document still inside the old one.
  EXPECT_NE(eplot.findResourceByHREF(u"r2"), nullptr);
  EXPECT_EQ(package.alive, 0);
}

}  // namespace
