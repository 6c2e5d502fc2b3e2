// The package descriptors (interface, paper, source, units): their attribute readers with the
// prefixes each strips, their one-element forms as golden strings, the copies the sections make,
// the errors of a missing list, and written fragments that xmllint accepts and that read back
// to the same bytes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "dwf/package/Interface.h"
#include "dwf/package/Paper.h"
#include "dwf/package/Source.h"
#include "dwf/package/Units.h"
#include "dwf/package/XMLSerializable.h"
#include "tests/dwf/package/ElementTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::Attributes;
using package_test::readAttributesOf;
using package_test::throwsWith;
using package_test::written;
using package_test::xmllintAccepts;

namespace {

// One element read from attributes and written in a form.
struct Row {
  // Printed with each failure, since the rows run in one loop and a line number would not tell
  // them apart.
  const char* what;
  // A factory rather than an element, because each row needs two fresh ones: one for the row's
  // attributes and one for reading back what was written.
  std::function<std::unique_ptr<DWFXMLSerializable>()> make;
  Attributes attributes;
  uint32_t flags;
  std::string expected;
};

// Hides the concrete class behind DWFXMLSerializable, which lets papers, interfaces, sources and
// units share one table.
template <class T>
std::function<std::unique_ptr<DWFXMLSerializable>()> make() {
  return [] { return std::make_unique<T>(); };
}

// Reads the attributes into a fresh element of the row's class.
std::unique_ptr<DWFXMLSerializable> built(Row& row) {
  // The element is held as a serializable but has to be read as a buildable. The cast goes across
  // from one base to the other, and as a reference cast it throws std::bad_cast for a class that
  // lacks the second base.
  std::unique_ptr<DWFXMLSerializable> element = row.make();
  dynamic_cast<DWFCore::DWFXMLBuildable&>(*element).parseAttributeList(row.attributes.get());
  return element;
}

TEST(Descriptors, ReadAndWriteTheirOneElementForms) {
  // Some values are worked out. Colour 300 keeps its low 8 bits, 300 - 256 = 44. A colour of "7"
  // sets the first component and leaves the other two at 255, while the clip "1 2" is filled up
  // with zeros to "1 2 0 0". The height 0.1 is written with 17 significant digits, as
  // 0.10000000000000001, which is enough to read back the same double.
  Row rows[] = {
      {"a default paper: inches, no size, white, no clip", make<DWFPaper>(), {}, eDescriptorForm,
       R"(<dwf:Paper units="in" width="0" height="0" color="255 255 255"/>)"},
      {"paper outside the descriptor form has no prefix", make<DWFPaper>(), {}, 0,
       R"(<Paper units="in" width="0" height="0" color="255 255 255"/>)"},
      {"paper in an ePlot descriptor", make<DWFPaper>(), {"units", "MM", "width", "8.5", "height", "0.1"},
       eDescriptorForm | ePrefixEPlot,
       R"(<ePlot:Paper units="mm" width="8.5" height="0.10000000000000001" color="255 255 255"/>)"},
      {"colour components keep their low 8 bits", make<DWFPaper>(), {"color", "300 128 0"}, eDescriptorForm,
       R"(<dwf:Paper units="in" width="0" height="0" color="44 128 0"/>)"},
      {"a clip whose only number is the last is written whole", make<DWFPaper>(), {"clip", "0 0 0 1.5"},
       eDescriptorForm, R"(<dwf:Paper units="in" width="0" height="0" color="255 255 255" clip="0 0 0 1.5"/>)"},
      {"short colour and clip lists set the numbers present", make<DWFPaper>(), {"color", "7", "clip", "1 2"},
       eDescriptorForm, R"(<dwf:Paper units="in" width="0" height="0" color="7 255 255" clip="1 2 0 0"/>)"},
      {"units neither m nor i stay unset; eModel: is not a paper prefix", make<DWFPaper>(),
       {"units", "cm", "eModel:units", "mm", "ePlot:units", "m"}, eDescriptorForm,
       R"(<dwf:Paper units="in" width="0" height="0" color="255 255 255"/>)"},
      {"the first occurrence wins, prefixed or not", make<DWFPaper>(), {"dwf:units", "inches", "units", "mm"},
       eDescriptorForm, R"(<dwf:Paper units="in" width="0" height="0" color="255 255 255"/>)"},
      {"an interface is always dwf:, without its empty href", make<DWFInterface>(),
       {"name", "ePlot", "objectId", "1d", "dwf:href", "", "eModel:name", "x"}, ePrefixEModel | eDescriptorForm,
       R"(<dwf:Interface objectId="1d" name="ePlot"/>)"},
      {"an interface strips only dwf:", make<DWFInterface>(), {"ePlot:name", "x", "dwf:name", "y"}, 0,
       R"(<dwf:Interface name="y"/>)"},
      {"a source is always dwf:, also in an eModel descriptor", make<DWFSource>(),
       {"eModel:href", "h", "provider", "p", "objectId", "o"}, eDescriptorForm | ePrefixEModel,
       R"(<dwf:Source provider="p" href="h" objectId="o"/>)"},
      {"units take eModel:type and the section's prefix", make<DWFUnits>(), {"eModel:type", "mm"},
       eDescriptorForm | ePrefixEModel, R"(<eModel:Units type="mm"/>)"},
      {"units with no section bit", make<DWFUnits>(), {"type", "in"}, 0, R"(<dwf:Units type="in"/>)"},
  };
  for (Row& row : rows) {
    std::unique_ptr<DWFXMLSerializable> element = built(row);
    const std::string text = written(*element, row.flags);
    EXPECT_EQ(text, row.expected) << row.what;
    EXPECT_TRUE(xmllintAccepts(text)) << row.what;
    // What was written reads back to the same bytes.
    Row again{row.what, row.make, {}, row.flags, ""};
    // The second element starts from defaults and sees nothing but the written text, so a value
    // that was lost in writing can't be carried over from the first.
    std::unique_ptr<DWFXMLSerializable> reread = again.make();
    // Takes the tag name from the expected text. In "<dwf:Paper units=..." the first space is at
    // index 10, so 9 characters from index 1 give "dwf:Paper".
    std::string localName(row.expected.substr(1, row.expected.find_first_of(" />") - 1));
    // Drops the prefix: the colon in "dwf:Paper" is at index 3, so the rest from index 4 is
    // "Paper". A name without a colon is kept from index 0.
    localName = localName.substr(localName.find(':') == std::string::npos ? 0 : localName.find(':') + 1);
    // ASSERT ends the test when the element isn't found, because the comparison below would then
    // be made with an element that had read nothing.
    ASSERT_TRUE(readAttributesOf(text, localName.c_str(), [&](const char** attributes) {
      dynamic_cast<DWFCore::DWFXMLBuildable&>(*reread).parseAttributeList(attributes);
    })) << row.what;
    // Compared with the text written first, not with the row's expectation, so this check concerns
    // the round trip alone.
    EXPECT_EQ(written(*reread, row.flags), text) << row.what;
  }
}

TEST(Descriptors, PaperShowAndCopies) {
  DWFPaper paper;
  // The flag starts the test by being set from an attribute. The same paper then gets a second
  // list, so that the next check is about an object whose flag is already on.
  Attributes shown{"show", "yes"};
  paper.parseAttributeList(shown.get());
  EXPECT_TRUE(paper.show());
  Attributes notShown{"show", "no"};
  paper.parseAttributeList(notShown.get());
  EXPECT_TRUE(paper.show()) << "a value that does not show keeps the flag";
  EXPECT_EQ(written(paper, 0).find("show"), std::string::npos) << "the flag is not written";

  // Each value differs from the default of a paper (inches, size 0, white, no clip), so one that
  // the copy left out would show up in the output.
  Attributes values{"units", "mm", "width", "210", "height", "297", "color", "1 2 3", "clip", "1 2 3 4"};
  paper.parseAttributeList(values.get());
  // If the copy took this namespace over, its element would not start with "dwf:", the prefix
  // chosen by the flags.
  paper.setNamespace(u"x:");
  DWFPaper copy(paper);
  EXPECT_TRUE(copy.show());
  EXPECT_EQ(written(copy, eDescriptorForm), R"(<dwf:Paper units="mm" width="210" height="297" color="1 2 3" clip="1 2 3 4"/>)")
      << "the copy has the values but not the namespace";

  // Units behave differently from paper here. With no flags a units element without a namespace is
  // written with "dwf:", so the "x:" in the output can have come from the copied namespace alone.
  DWFUnits units;
  units.setType(u"ft");
  units.setNamespace(u"x:");
  DWFUnits unitsCopy(units);
  EXPECT_EQ(written(unitsCopy, 0), R"(<x:Units type="ft"/>)") << "namespace and type copied";

  DWFSource source(u"h", u"p", u"o");
  // Declared first and assigned on the next line so that the assignment operator runs; joined into
  // one statement it would be the copy constructor. The source is built as href, provider, object
  // id, but is written with the provider first.
  DWFSource assigned;
  assigned = source;
  EXPECT_EQ(written(assigned, 0), R"(<dwf:Source provider="p" href="h" objectId="o"/>)");
}

// Each class names itself in its refusal, so the expected function text changes with the class
// while the message stays the same.
TEST(Descriptors, AMissingListIsRefusedWithTheFunctionsName) {
  DWFInterface interface;
  DWFPaper paper;
  DWFSource source;
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>([&] { interface.parseAttributeList(nullptr); },
                                                               "No attributes provided",
                                                               "DWFToolkit::DWFInterface::parseAttributeList"));
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>([&] { paper.parseAttributeList(nullptr); },
                                                               "No attributes provided",
                                                               "DWFToolkit::DWFPaper::parseAttributeList"));
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>([&] { source.parseAttributeList(nullptr); },
                                                               "No attributes provided",
                                                               "DWFToolkit::DWFSource::parseAttributeList"));
  // Units are the exception among the four: a null list is taken as one without attributes, so
  // there is no throw and the type stays empty.
  DWFUnits units;
  units.parseAttributeList(nullptr);
  EXPECT_TRUE(units.type().empty()) << "units read nothing from a missing list";
}

}  // namespace
