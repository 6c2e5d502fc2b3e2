// The header step over the host stand-in, checked through the recording extension object's call
// log: every field of the header record from the drawing's summary information, custom entries,
// variables and the sheet's values; the embedded-source parts; the page properties; the
// unsaved-drawing comment and message; dates against Python's calendar (under TZ=UTC); a date
// the conversion refuses; and the product format and localized keys of the resource library.
#include "extension/HeaderRecord.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "extension/DrawingProperties.h"
#include "extension/ModuleResources.h"
#include "platform/host/Variables.h"
#include "platform/host/driver/RecordingExtensionObject.h"
#include "platform/host/plot/PlotInfo.h"
#include "platform/host/sim/DrawingBuilder.h"
#include "platform/host/sim/HostSim.h"
#include "platform/windows/WinSim.h"
#include "tests/support/TestSupport.h"

namespace {

using dwftest::ascii;

// Runs sendHeaderRecord() against a simulated drawing host and compares what reaches the recording
// extension object with expected records. The fixture's prepare() builds one base state of
// drawing, host variables, registry, strings and sheet; a table row changes that state through
// RowSetup and applies the matching difference to copies of the base header and properties.
// Recorded calls, returned result and host transcript are checked together, since one change can
// show in several of them. Host, registry, resource strings and time zone are shared by the whole
// process, so table rows check for leftovers and prepare again, and ZoneScope restores TZ.
// formatProductText() is tested on its own at the end.
const std::u16string kModuleKey = u"Software\\Draftix\\R22\\Zembrax";

// Sets the time zone and puts the earlier one back.
class ZoneScope {
 public:
  // Scopes may nest: the inner one saves the zone set by the outer one and gives it back first, so
  // they must end in reverse order of creation, as locals and members do.
  explicit ZoneScope(const char* zone) {
    const char* old = std::getenv("TZ");
    // Copied before setenv(), because the pointer from getenv() may no longer be valid once the
    // environment changes.
    if (old != nullptr) _old = old;
    setenv("TZ", zone, 1);
    // The C library keeps its own copy of the zone; tzset() makes it read the changed TZ.
    tzset();
  }
  ~ZoneScope() {
    if (_old) {
      setenv("TZ", _old->c_str(), 1);
    } else {
      // TZ was not set at all before. Setting it to an empty text instead would select UTC rather
      // than the system's default zone.
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  // Without a value when TZ was unset, which differs from TZ being set but empty.
  std::optional<std::string> _old;
};

// The header record the rows expect; texts as the driver receives them.
struct Header {
  std::u16string sheetTitle, subject, drawingName, title, comments, author;
  std::u16string createdText, updatedText, plottedText;
  int64_t createdTime = 0, updatedTime = 0, plottedTime = 0;
  std::u16string keywords, copyright, product, fingerprintGuid, versionGuid, units;
  double scaleDenominator = 0, scaleNumerator = 0, sheetX1 = 0, sheetY2 = 0, sheetX2 = 0, sheetY1 = 0;
};

// The fields that differ, named, with both values.
std::string differences(const RecordedHeader& got, const Header& want) {
  // Collects the mismatches as text, so that a caller compares with "" and a failure prints the
  // differing fields together, not just the first.
  std::ostringstream out;
  auto text = [&](const char* name, const std::optional<std::u16string>& g, const std::u16string& w) {
    // A null text is reported even where an empty one is wanted: the driver must receive a pointer
    // to an empty text, not a null pointer.
    if (!g) {
      out << name << ": null, want \"" << ascii(w.c_str()) << "\"\n";
    } else if (*g != w) {
      out << name << ": \"" << ascii(g->c_str()) << "\", want \"" << ascii(w.c_str()) << "\"\n";
    }
  };
  auto value = [&](const char* name, double g, double w) {
    // Exact comparison is meant: the expected numbers are passed through without arithmetic or are
    // whole seconds, so no tolerance is needed.
    if (g != w) out << name << ": " << g << ", want " << w << "\n";
  };
  // Checked against the literal size, not against a sizeof, so a change of the record's layout
  // shows up here. Header has no such field; the size is the same for all rows.
  if (got.recordSize != 216) out << "recordSize: " << got.recordSize << "\n";
  text("sheetTitle", got.sheetTitle, want.sheetTitle);
  text("subject", got.subject, want.subject);
  text("drawingName", got.drawingName, want.drawingName);
  text("title", got.title, want.title);
  text("comments", got.comments, want.comments);
  text("author", got.author, want.author);
  text("createdText", got.createdText, want.createdText);
  // The casts let the times share the helper for doubles; whole seconds of this size convert to
  // double without loss.
  value("createdTime", static_cast<double>(got.createdTime), static_cast<double>(want.createdTime));
  text("updatedText", got.updatedText, want.updatedText);
  value("updatedTime", static_cast<double>(got.updatedTime), static_cast<double>(want.updatedTime));
  text("plottedText", got.plottedText, want.plottedText);
  value("plottedTime", static_cast<double>(got.plottedTime), static_cast<double>(want.plottedTime));
  text("keywords", got.keywords, want.keywords);
  text("copyright", got.copyright, want.copyright);
  text("product", got.product, want.product);
  text("fingerprintGuid", got.fingerprintGuid, want.fingerprintGuid);
  text("versionGuid", got.versionGuid, want.versionGuid);
  text("units", got.units, want.units);
  value("scaleDenominator", got.scaleDenominator, want.scaleDenominator);
  value("scaleNumerator", got.scaleNumerator, want.scaleNumerator);
  value("sheetX1", got.sheetX1, want.sheetX1);
  value("sheetY2", got.sheetY2, want.sheetY2);
  value("sheetX2", got.sheetX2, want.sheetX2);
  value("sheetY1", got.sheetY1, want.sheetY1);
  return out.str();
}

using Property = std::tuple<std::u16string, std::u16string, std::u16string>;  // name, value, category

// An empty DWFString gives a null pointer.
std::u16string textOf(const DWFCore::DWFString& text) {
  // The conversion to a character pointer picks the units; the pointer is tested first because
  // building a u16string from null is undefined.
  const DWFCore::DWFWChar* units = text;
  return units != nullptr ? std::u16string(units) : std::u16string();
}

// Flattens the returned property objects into comparable tuples and keeps their order. Type and
// units are expected to be empty for every property, so they are checked here and left out of the
// tuple.
std::vector<Property> propertiesOf(const HeaderStepResult& result) {
  std::vector<Property> properties;
  for (const auto& property : result.pageProperties) {
    EXPECT_EQ(textOf(property->getType()), u"");
    EXPECT_EQ(textOf(property->getUnits()), u"");
    properties.emplace_back(textOf(property->getName()), textOf(property->getValue()), textOf(property->getCategory()));
  }
  return properties;
}

// Gives one bracketed group per property, such as "[Author=jdoe ()] " for an empty category.
// Comparing these texts checks content and order at once and makes a failure readable.
std::string describe(const std::vector<Property>& properties) {
  std::string out;
  for (const auto& [name, value, category] : properties)
    out += "[" + ascii(name.c_str()) + "=" + ascii(value.c_str()) + " (" + ascii(category.c_str()) + ")] ";
  return out;
}

// What a row may change before the step runs.
struct RowSetup {
  // Refers to the fixture's current builder. prepare() replaces that builder, so a RowSetup must
  // be made after prepare() and not be kept beyond the next one.
  HostSim::DrawingBuilder& drawing;
  SheetLayout& layout;

  // Compares the key exactly, including case, and removes every entry that has it. Removing a
  // missing key changes nothing.
  void removeCustomEntry(const std::u16string& key) {
    std::erase_if(drawing.summary().custom, [&](const auto& entry) { return entry.first == key; });
  }
  // Writes under the machine's hive; the row that tests the user's hive calls WinSim itself.
  void setModuleValue(const std::u16string& name, const std::u16string& text) {
    WinSim::setStringValue(Win32::HKEY_LOCAL_MACHINE, kModuleKey, name, text);
  }
};

// Holds the objects that one call of the step needs. Tests alter the members after SetUp and then
// call send(); a test that runs several cases without prepare() carries earlier changes over and
// has to clear the call log itself.
class HeaderRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { prepare(); }
  void TearDown() override { expectNothingLeft(); }

  // The drawing, variables, strings and sheet that the rows start from.
  void prepare() {
    HostSim::reset();
    _extension.clear();
    WinSim::resetRegistry();
    WinSim::clearProcessStrings();
    setModuleResourceLibrary(nullptr);
    // The header's date texts follow the C library's locale; the "C" locale fixes them to the form
    // "Thu Jan  1 00:00:00 1970".
    std::setlocale(LC_ALL, "C");
    // The library's texts; without a library loaded the host process's strings are read.
    WinSim::setProcessString(kCopyrightKeyString, u"copyright=");
    // Filled with product name, release text and version in that order: "Draftix", "R22 Market"
    // and "R22.1" give "Draftix R22 Market (R22.1)".
    WinSim::setProcessString(kProductFormatString, u"%s %s (%s)");
    WinSim::setProcessString(kUnitsKeyString, u"dwfunits=");
    WinSim::setProcessString(kEmbedKeyString, u"dwfembed=");

    // Replaces the builder of the preceding run, so that custom entries added by one row do not
    // reach the next.
    _drawing = std::make_unique<HostSim::DrawingBuilder>(u"C:\\plans\\tower.dwg");
    _drawing->setGuids(u"{F1F1}", u"{V2V2}");
    QxDbSummaryData& summary = _drawing->summary();
    summary.title = u"Tower A";
    summary.subject = u"Floors";
    summary.author = u"Ann Architect";
    summary.keywords = u"steel; glass";
    summary.comments = u"Draft";
    // The last saver and the revision number appear in no expected header or property; they are
    // set so that a mix-up with the author or the version would show.
    summary.lastSavedBy = u"Bob";
    summary.revisionNumber = u"3";
    _drawing->addCustomSummary(u"Copyright", u"(c) 2026 Example Works");
    // The value contains an equals sign, as the library's keys do at their end. It must come out
    // whole as "Tower=B", not cut at the sign.
    _drawing->addCustomSummary(u"Project", u"Tower=B");
    _drawing->addCustomSummary(u"Phase", u"Design");

    HostSim::setTextVariable(u"LOGINNAME", u"jdoe");
    HostSim::setTextVariable(u"DWGNAME", u"tower.dwg");
    // Julian dates, whose days begin at noon: 2440587.5 is midnight of 1 January 1970. The update
    // date lies 1.25 days later, which is 108000 seconds.
    HostSim::setRealVariable(u"TDCREATE", 2440587.5);
    HostSim::setRealVariable(u"TDUPDATE", 2440588.75);
    HostSim::setRealVariable(u"DATE", 2460000.5);
    HostSim::setTextVariable(u"PRODUCT", u"Draftix");
    HostSim::setTextVariable(u"DRFXVER", u"R22.1");
    // Linear units 2 give an empty units text, so rows about units must set this variable or add a
    // units entry.
    HostSim::setInt16Variable(u"LUNITS", 2);
    HostSim::setInt16Variable(u"MEASUREMENT", 0);
    HostSim::setReleaseText(u"R22 Market");

    // Has to follow the creation of the new builder, since the info object outlives it and would
    // otherwise still refer to the earlier drawing's database.
    _info.setDatabase(_drawing->database());
    _info.setExtensionObject(&_extension);
    // The numbers select values of the sheet. Index 14 is expected as the scale denominator (48),
    // 58 as sheetX1 (1), 60 as sheetX2 (30) and 61 as sheetY2 (20); the record's order of corners
    // is not the order of the indexes.
    _info.setSheetReal(13, 2.0);
    _info.setSheetReal(14, 48.0);
    _info.setSheetReal(58, 1.0);
    _info.setSheetReal(59, 2.0);
    _info.setSheetReal(60, 30.0);
    _info.setSheetReal(61, 20.0);

    // Assigned as a whole, so that a row's drawingModified flag is cleared again.
    _layout = SheetLayout();
    // Code 1 is a quarter turn, which the driver is told as setRotation(90).
    _layout.rotationCode = 1;
    _layout.rotationAngle = rotationAngleOf(1);
    _layout.layoutName = u"A1";
    // Two cells off the diagonal with different values, so that a transposed or partly copied
    // matrix is noticed.
    _transform.matrix[3][0] = 12.5;
    _transform.matrix[0][1] = -0.5;
  }

  // Reads the counters, so it must run before prepare() resets the host. The table test calls it
  // at the start of each row, which checks what the row before it left; TearDown covers the last
  // one.
  void expectNothingLeft() {
    HostSim::Counters counters = HostSim::counters();
    EXPECT_EQ(counters.outBuffers, 0) << "a host text was not given back";
    EXPECT_EQ(counters.summaryInfos, 0) << "the summary information was not deleted";
    // Counts wrong returns of buffers, which a balanced number of open buffers alone would not
    // reveal.
    EXPECT_EQ(counters.badDelBuffers, 0);
    EXPECT_EQ(WinSim::openKeyCount(), 0) << "a registry key was left open";
    WinSim::clearProcessStrings();
  }

  // The header that the drawing of SetUp gives.
  static Header baseHeader() {
    Header h;
    // Equal to the title because the title is not empty; otherwise the layout name "A1" takes its
    // place.
    h.sheetTitle = u"Tower A";
    h.subject = u"Floors";
    h.drawingName = u"tower.dwg";
    h.title = u"Tower A";
    h.comments = u"Draft";
    // Comes from the summary information. The page property of the same name holds the login name
    // "jdoe" instead.
    h.author = u"Ann Architect";
    h.createdText = u"Thu Jan  1 00:00:00 1970";
    h.createdTime = 0;
    h.updatedText = u"Fri Jan  2 06:00:00 1970";
    h.updatedTime = 108000;
    h.plottedText = u"Sat Feb 25 00:00:00 2023";
    // 2460000.5 - 2440587.5 = 19413 days, times 86400 seconds gives 1677283200.
    h.plottedTime = 1677283200;
    h.keywords = u"steel; glass";
    h.copyright = u"(c) 2026 Example Works";
    h.product = u"Draftix R22 Market (R22.1)";
    h.fingerprintGuid = u"{F1F1}";
    h.versionGuid = u"{V2V2}";
    h.units = u"";
    h.scaleDenominator = 48.0;
    h.scaleNumerator = 2.0;
    h.sheetX1 = 1.0;
    h.sheetY2 = 20.0;
    h.sheetX2 = 30.0;
    h.sheetY1 = 2.0;
    return h;
  }
  static std::vector<Property> baseProperties() {
    return {{u"Author", u"jdoe", u""},
            {u"Project", u"Tower=B", u"Draftix Drawing"},
            {u"Phase", u"Design", u"Draftix Drawing"}};
  }

  RowSetup rowSetup() { return RowSetup{*_drawing, _layout}; }

  // Passes the fixture's own extension object. The tests for a null or failing extension call
  // sendHeaderRecord() directly.
  HeaderStepResult send() { return sendHeaderRecord(&_extension, &_info, _layout, &_transform); }

  // Declared first, so UTC is in force before the other members are built and the earlier zone
  // returns only after they are destroyed.
  ZoneScope _utc{"UTC"};
  std::unique_ptr<HostSim::DrawingBuilder> _drawing;
  QxApPlotReactorInfoImp _info;
  RecordingExtensionObject _extension;
  SheetLayout _layout;
  PlotTransform _transform;
};

struct HeaderRow {
  // Added to the failure messages, because the rows share one test and could not be told apart
  // otherwise.
  const char* what;
  // Changes the input only; the next two functions apply the expected effect to fresh copies of
  // the base header and properties. An empty function thus states that this part must stay as it
  // was.
  std::function<void(RowSetup&)> setUp;
  std::function<void(Header&)> header;
  std::function<void(std::vector<Property>&)> properties;
  // setEmbeddedSource's four texts: type, second text, source, product.
  std::vector<std::u16string> embedded;
  // The complete text the host has printed, line ends included; empty means that nothing may be
  // printed.
  std::u16string transcript;
};

// Must stay above kRows: the rows copy this vector while they are initialized, and objects in one
// source file are initialized in the order of their definitions.
const std::vector<std::u16string> kDefaultEmbedded = {u"image/vnd.dwg;", u"", u"tower.dwg",
                                                      u"Draftix R22 Market (R22.1)"};

const HeaderRow kRows[] = {
    {"the drawing as it is", [](RowSetup&) {}, [](Header&) {}, [](std::vector<Property>&) {}, kDefaultEmbedded, u""},
    {"an empty title gives the layout name as the sheet title and an empty title field",
     [](RowSetup& t) { t.drawing.summary().title.clear(); },
     [](Header& h) {
       // Only the sheet title falls back to the layout name; the title field itself stays empty.
       h.sheetTitle = u"A1";
       h.title = u"";
     },
     [](std::vector<Property>&) {}, kDefaultEmbedded, u""},
    {"a copyright key in mixed case matches; the value keeps its case and is no page property",
     [](RowSetup& t) {
       t.removeCustomEntry(u"Copyright");
       t.drawing.addCustomSummary(u"CopyRight", u"(C) Mixed=Case");
     },
     [](Header& h) { h.copyright = u"(C) Mixed=Case"; }, [](std::vector<Property>&) {}, kDefaultEmbedded, u""},
    {"an embed entry a.dwg||x gives the parts a.dwg, -, x, - and the defaults for the empty",
     [](RowSetup& t) { t.drawing.addCustomSummary(u"DwfEmbed", u"a.dwg||x"); },
     [](Header&) {},
     [](std::vector<Property>& p) {
       p.push_back({u"DwfEmbed", u"a.dwg||x", u"Draftix Drawing"});
     },
     {u"image/vnd.dwg;", u"x", u"a.dwg", u"Draftix R22 Market (R22.1)"},
     u""},
    {"blank parts are not replaced by defaults; the last part takes the rest, bars included",
     [](RowSetup& t) { t.drawing.addCustomSummary(u"dwfembed", u" a.dwg | | text/plain |p|q "); },
     [](Header&) {},
     [](std::vector<Property>& p) {
       // The property keeps the raw text with its blanks, while the parts are trimmed. The blank
       // second part becomes an empty type and not "image/vnd.dwg;", since the default replaces
       // only a part with no characters at all.
       p.push_back({u"dwfembed", u" a.dwg | | text/plain |p|q ", u"Draftix Drawing"});
     },
     {u"", u"text/plain", u"a.dwg", u"p|q"},
     u""},
    {"a units entry wins over the linear units",
     [](RowSetup& t) {
       t.drawing.addCustomSummary(u"dwfUnits", u"millimeters");
       // With the base MEASUREMENT of 0 this would give "feet and inches", so "millimeters" can
       // come only from the custom entry.
       HostSim::setInt16Variable(u"LUNITS", 4);
     },
     [](Header& h) { h.units = u"millimeters"; },
     [](std::vector<Property>& p) {
       p.push_back({u"dwfUnits", u"millimeters", u"Draftix Drawing"});
     },
     kDefaultEmbedded, u""},
    {"a custom entry the host fails to give is left out; the entries after it still count",
     [](RowSetup& t) {
       t.drawing.addCustomSummary(u"dwfUnits", u"inches");
       t.drawing.summary().unavailableCustom = {1};
     },
     [](Header& h) { h.units = u"inches"; },
     [](std::vector<Property>& p) {
       p.erase(p.begin() + 1);
       p.push_back({u"dwfUnits", u"inches", u"Draftix Drawing"});
     },
     kDefaultEmbedded, u""},
    {"linear units 4 with the metric measurement are meters",
     [](RowSetup&) {
       HostSim::setInt16Variable(u"LUNITS", 4);
       // Set as a 32-bit integer where the base uses a 16-bit one, so the reading has to accept
       // both widths.
       HostSim::setInt32Variable(u"MEASUREMENT", 1);
     },
     [](Header& h) { h.units = u"meters"; }, [](std::vector<Property>&) {}, kDefaultEmbedded, u""},
    {"linear units 4.7 as a real are truncated to 4: feet and inches",
     [](RowSetup&) { HostSim::setRealVariable(u"LUNITS", 4.7); }, [](Header& h) { h.units = u"feet and inches"; },
     [](std::vector<Property>&) {}, kDefaultEmbedded, u""},
    {"linear units as text give no units", [](RowSetup&) { HostSim::setTextVariable(u"LUNITS", u"4"); }, [](Header&) {},
     [](std::vector<Property>&) {}, kDefaultEmbedded, u""},
    {"an empty login name makes the author a blank", [](RowSetup&) { HostSim::setTextVariable(u"LOGINNAME", u""); },
     [](Header&) {}, [](std::vector<Property>& p) { std::get<1>(p[0]) = u" "; }, kDefaultEmbedded, u""},
    {"the host's user-name policy 3 makes the author a blank",
     [](RowSetup&) { qxApplicationServices()->setUserNamePolicy(3); }, [](Header&) {},
     [](std::vector<Property>& p) { std::get<1>(p[0]) = u" "; }, kDefaultEmbedded, u""},
    {"unsaved changes: the version gets a +, the comment is added and the message printed",
     [](RowSetup& t) {
       t.layout.drawingModified = true;
       t.setModuleValue(u"FileNotSavedComment", u"(not saved)");
       // The percent sequences must be printed as they stand. Were the message used as a format
       // string, %s and %n would reach for arguments that do not exist.
       t.setModuleValue(u"FileNotSavedMessage", u"Drawing has unsaved changes: %s %n %ls 100%");
     },
     [](Header& h) {
       h.versionGuid = u"{V2V2}+";
       // Two blanks separate the drawing's comment from the added one.
       h.comments = u"Draft  (not saved)";
     },
     [](std::vector<Property>&) {}, kDefaultEmbedded, u"Drawing has unsaved changes: %s %n %ls 100%\r\n"},
    {"unsaved changes with empty comments: the comment alone; the values under the user's hive",
     [](RowSetup& t) {
       t.layout.drawingModified = true;
       t.drawing.summary().comments.clear();
       WinSim::setStringValue(Win32::HKEY_CURRENT_USER, kModuleKey, u"FileNotSavedComment", u"(not saved)");
       WinSim::setStringValue(Win32::HKEY_CURRENT_USER, kModuleKey, u"FileNotSavedMessage", u"Save first");
     },
     [](Header& h) {
       h.versionGuid = u"{V2V2}+";
       // No separating blanks when there is no comment to append to.
       h.comments = u"(not saved)";
     },
     [](std::vector<Property>&) {}, kDefaultEmbedded, u"Save first\r\n"},
    {"unsaved changes while the host asks for no warnings: nothing printed",
     [](RowSetup& t) {
       t.layout.drawingModified = true;
       t.setModuleValue(u"FileNotSavedMessage", u"Save first");
       // Silences the printed message only; the version still gets its plus sign.
       qxApplicationServices()->setShowsUnsavedDrawingWarnings(false);
     },
     [](Header& h) { h.versionGuid = u"{V2V2}+"; }, [](std::vector<Property>&) {}, kDefaultEmbedded, u""},
    {"unsaved changes without the module's key: only the +", [](RowSetup& t) { t.layout.drawingModified = true; },
     [](Header& h) { h.versionGuid = u"{V2V2}+"; }, [](std::vector<Property>&) {}, kDefaultEmbedded, u""},
    {"empty registry values add and print nothing",
     [](RowSetup& t) {
       t.layout.drawingModified = true;
       t.setModuleValue(u"FileNotSavedComment", u"");
       t.setModuleValue(u"FileNotSavedMessage", u"");
     },
     [](Header& h) { h.versionGuid = u"{V2V2}+"; }, [](std::vector<Property>&) {}, kDefaultEmbedded, u""},
    {"without unsaved changes the registry values are not read",
     [](RowSetup& t) {
       t.setModuleValue(u"FileNotSavedComment", u"(not saved)");
       t.setModuleValue(u"FileNotSavedMessage", u"Save first");
     },
     [](Header&) {}, [](std::vector<Property>&) {}, kDefaultEmbedded, u""},
    {"the host's vertical product name is the product's name when it has one",
     [](RowSetup&) { HostSim::setVerticalProductName(u"Draftix Structures"); },
     [](Header& h) { h.product = u"Draftix Structures R22 Market (R22.1)"; },
     [](std::vector<Property>&) {},
     {u"image/vnd.dwg;", u"", u"tower.dwg", u"Draftix Structures R22 Market (R22.1)"},
     u""},
    {"a product format with a conversion that takes no text is refused, not run",
     [](RowSetup&) { WinSim::setProcessString(kProductFormatString, u"%s %n %s"); },
     [](Header& h) { h.product = u""; },
     [](std::vector<Property>&) {},
     {u"image/vnd.dwg;", u"", u"tower.dwg", u""},
     u""},
    {"without summary information the summary fields are empty and only the author is a property",
     [](RowSetup& t) { t.drawing.database()->setFailsSummaryInfo(true); },
     [](Header& h) {
       // With no title to read, the layout name steps in just as it does for an empty title. The
       // GUIDs, dates and product stay, as they do not depend on the summary information.
       h.sheetTitle = u"A1";
       h.subject = h.title = h.comments = h.author = h.keywords = h.copyright = u"";
     },
     [](std::vector<Property>& p) { p.resize(1); }, kDefaultEmbedded, u""},
    {"without the library's strings the literal keys still match and nothing else does",
     [](RowSetup& t) {
       // Takes away the product format along with the keys, which is why the product is expected
       // to be empty.
       WinSim::clearProcessStrings();
       t.drawing.addCustomSummary(u"dwfembed", u"a.dwg");
     },
     [](Header& h) { h.product = u""; },
     [](std::vector<Property>& p) {
       p.insert(p.begin() + 1, {u"Copyright", u"(c) 2026 Example Works", u"Draftix Drawing"});
       p.push_back({u"dwfembed", u"a.dwg", u"Draftix Drawing"});
     },
     {u"image/vnd.dwg;", u"", u"a.dwg", u""},
     u""},
    {"a localized key with capitals matches the lower-cased entries",
     [](RowSetup& t) {
       t.removeCustomEntry(u"Copyright");
       // The library's keys end in an equals sign that the entry names do not have, and case is
       // ignored on both sides: "Urheberrecht=" matches the entry "URHEBERRECHT".
       WinSim::setProcessString(kCopyrightKeyString, u"Urheberrecht=");
       WinSim::setProcessString(kUnitsKeyString, u"Einheiten=");
       t.drawing.addCustomSummary(u"URHEBERRECHT", u"(c) Beispiel");
       t.drawing.addCustomSummary(u"einheiten", u"Millimeter");
     },
     [](Header& h) {
       h.copyright = u"(c) Beispiel";
       h.units = u"Millimeter";
     },
     [](std::vector<Property>& p) {
       p.push_back({u"einheiten", u"Millimeter", u"Draftix Drawing"});
     },
     kDefaultEmbedded, u""},
};

TEST_F(HeaderRecordTest, FieldsComeFromTheDrawing) {
  for (const HeaderRow& row : kRows) {
    // Comes before prepare(), which would wipe the evidence of the preceding row. On the first row
    // it checks the state that SetUp left.
    expectNothingLeft();
    prepare();
    RowSetup changes = rowSetup();
    row.setUp(changes);
    HeaderStepResult result = send();
    EXPECT_TRUE(result.headerSent) << row.what;
    EXPECT_FALSE(result.failed) << row.what;

    const auto& calls = _extension.calls();
    // Exactly three calls in a fixed order: rotation, header, embedded source. The ASSERT guards
    // the indexing below, but a failure ends the whole test, so the later rows do not run.
    ASSERT_EQ(calls.size(), 3u) << row.what;
    EXPECT_EQ(calls[0].line, "setRotation(90)") << row.what;
    ASSERT_EQ(calls[1].operation, "setHeader") << row.what;
    ASSERT_TRUE(calls[1].header.has_value()) << row.what;
    Header expected = baseHeader();
    row.header(expected);
    EXPECT_EQ(differences(*calls[1].header, expected), "") << row.what;
    ASSERT_TRUE(calls[1].header->hasTransform) << row.what;
    EXPECT_EQ(calls[1].header->transform[3][0], 12.5) << row.what;
    EXPECT_EQ(calls[1].header->transform[0][1], -0.5) << row.what;
    // The fixture does not set this cell, so the 1 comes from the transform's initial state and
    // shows that untouched cells are copied too.
    EXPECT_EQ(calls[1].header->transform[2][2], 1.0) << row.what;

    ASSERT_EQ(calls[2].operation, "setEmbeddedSource") << row.what;
    std::vector<std::u16string> embedded;
    // Makes a null argument visible as "(null)", so it cannot pass for an empty text.
    for (const auto& text : calls[2].texts) embedded.push_back(text.value_or(u"(null)"));
    EXPECT_EQ(embedded, row.embedded) << row.what << ": " << calls[2].line;

    std::vector<Property> properties = baseProperties();
    row.properties(properties);
    EXPECT_EQ(describe(propertiesOf(result)), describe(properties)) << row.what;
    ASSERT_TRUE(result.unitsText.has_value()) << row.what;
    // The units are returned to the caller as well as sent in the header, and the two must agree.
    EXPECT_EQ(*result.unitsText, expected.units) << row.what;
    EXPECT_EQ(HostSim::transcript(), row.transcript) << row.what;
  }
}

// Codes outside 0 to 3 count as no rotation and are not wrapped round: -1 gives 0 degrees, not
// 270.
TEST_F(HeaderRecordTest, RotationCodesGiveDegrees) {
  const std::pair<int32_t, const char*> rows[] = {
      {0, "setRotation(0)"},   {1, "setRotation(90)"}, {2, "setRotation(180)"},
      {3, "setRotation(270)"}, {4, "setRotation(0)"},  {-1, "setRotation(0)"},
  };
  for (const auto& [code, line] : rows) {
    // Without this, calls()[0] would remain the call of the first code.
    _extension.clear();
    // Only the code changes; rotationAngle keeps the value for code 1. The degrees sent must
    // therefore follow from the code.
    _layout.rotationCode = code;
    send();
    ASSERT_FALSE(_extension.calls().empty());
    EXPECT_EQ(_extension.calls()[0].line, line) << "code " << code;
  }
}

TEST_F(HeaderRecordTest, TheMessageIsPrintedOncePerSheet) {
  _layout.drawingModified = true;
  rowSetup().setModuleValue(u"FileNotSavedMessage", u"Save first");
  send();
  EXPECT_EQ(HostSim::transcript(), u"Save first\r\n");
  send();
  // The transcript grows over both calls, so the second sheet repeats the message once: no memory
  // of an earlier warning holds it back.
  EXPECT_EQ(HostSim::transcript(), u"Save first\r\nSave first\r\n");
}

// Checks the conversion of Julian dates against a second, independent calculation instead of
// against hand-written results. Row and output line are matched by position.
TEST_F(HeaderRecordTest, DatesAgreeWithPythonsCalendar) {
  struct DateRow {
    const char* what;
    std::function<void()> set;
    // Given to Python in place of the variable, so it states how the stored type is to be read:
    // the 16-bit 31 becomes 31.0, which is noon of 1 February and, with the year taken as 1970,
    // 2721600 seconds.
    double julian;  // what the header should take the variable as
  };
  const DateRow rows[] = {
      {"a real as it is", [] { HostSim::setRealVariable(u"TDCREATE", 2451545.25); }, 2451545.25},
      {"a fraction of a day to the second", [] { HostSim::setRealVariable(u"TDCREATE", 2459000.123456); },
       2459000.123456},
      {"a 32-bit integer is a Julian day at noon", [] { HostSim::setInt32Variable(u"TDCREATE", 2440600); }, 2440600.0},
      {"a date in 1965 counts as the same day and time of 1970",
       [] { HostSim::setRealVariable(u"TDCREATE", 2438945.5 + 0.25); }, 2438945.75},
      {"a 16-bit integer is a day in 4713 BC, and that year counts as 1970",
       [] { HostSim::setInt16Variable(u"TDCREATE", 31); }, 31.0},
      {"a text is no date: day 0, noon of 1 January 4713 BC", [] { HostSim::setTextVariable(u"TDCREATE", u"2451545"); },
       0.0},
      {"a missing variable is day 0", [] { HostSim::removeVariable(u"TDCREATE"); }, 0.0},
  };
  // Python's calendar for the same Julian dates (Gregorian from 1582; the first days of 4713 BC
  // by counting days from its 1 January), a year before 1970 taken as 1970, the fraction of a
  // second dropped; then the seconds and the C library's "%c" text in UTC.
  std::string input;
  // std::to_string writes six decimals, just enough for 2459000.123456. Its time of day is
  // 14:57:46.598, of which the fraction of a second is dropped.
  for (const DateRow& row : rows) input += std::to_string(row.julian) + "\n";
  const std::string script = R"(
import sys, time, calendar, datetime, math
for line in sys.stdin:
    jd = float(line)
    whole = math.floor(jd + 0.5)
    ms = round((jd + 0.5 - whole) * 86400000)
    if ms >= 86400000:
        whole += 1
        ms -= 86400000
    if whole >= 2299161:
        day = datetime.date.fromordinal(whole - 1721425)
        year, month, mday = day.year, day.month, day.day
    else:
        assert whole < 59, 'only January and February of 4713 BC are counted here'
        day = datetime.date(1970, 1, 1) + datetime.timedelta(days=whole)
        year, month, mday = -4712, day.month, day.day
    moment = datetime.datetime(max(year, 1970), month, mday) + datetime.timedelta(seconds=ms // 1000)
    seconds = calendar.timegm(moment.timetuple())
    print(seconds, time.strftime('%c', time.gmtime(seconds)))
)";
  std::vector<std::string> expected = dwftest::pythonLines(script, input);
  // Stops before the loop if the script failed or printed too few lines, since expected[i] would
  // then be out of range.
  ASSERT_EQ(expected.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    // Only the log is cleared between rows. That is enough because every row sets or removes
    // TDCREATE itself.
    _extension.clear();
    rows[i].set();
    send();
    ASSERT_GE(_extension.calls().size(), 2u);
    const RecordedHeader& header = *_extension.calls()[1].header;
    std::string got = std::to_string(header.createdTime) + " " + ascii(header.createdText->c_str());
    EXPECT_EQ(got, expected[i]) << rows[i].what;
  }
}

TEST_F(HeaderRecordTest, ADateTheConversionRefusesLeavesTheHeaderWithoutIt) {
  // One hour east of UTC, 1970-01-01 00:59:59 is the second before the epoch: the time the
  // conversion takes for failure. The other dates go out as usual.
  ZoneScope east("UTC-1");
  // 3599 seconds after local midnight. In this zone that is -1 in seconds since the epoch, the
  // very value mktime() returns for an error.
  HostSim::setRealVariable(u"TDCREATE", 2440587.5 + 3599.0 / 86400.0);
  HostSim::setRealVariable(u"TDUPDATE", 2440588.5);
  HeaderStepResult result = send();
  EXPECT_TRUE(result.headerSent);
  EXPECT_FALSE(result.failed);
  ASSERT_EQ(_extension.calls().size(), 3u);
  const RecordedHeader& header = *_extension.calls()[1].header;
  EXPECT_EQ(header.createdText, std::u16string());
  // A time of 0 is also what midnight of 1 January 1970 gives, so only the empty text tells a
  // refused date from a real one.
  EXPECT_EQ(header.createdTime, 0);
  EXPECT_EQ(header.updatedText, std::u16string(u"Fri Jan  2 00:00:00 1970"));
  // Local midnight of 2 January lies one hour earlier in UTC: 86400 - 3600 = 82800.
  EXPECT_EQ(header.updatedTime, 82800);
  EXPECT_EQ(describe(propertiesOf(result)), describe(baseProperties())) << "the step went on to the end";
}

TEST_F(HeaderRecordTest, NothingWithoutAnExtensionObjectOrSheet) {
  HeaderStepResult none = sendHeaderRecord(nullptr, &_info, _layout, &_transform);
  EXPECT_FALSE(none.headerSent);
  EXPECT_TRUE(none.pageProperties.empty());
  // No units text at all, which differs from the present but empty text of a step that ran and
  // found no units.
  EXPECT_FALSE(none.unitsText.has_value());
  HeaderStepResult noSheet = sendHeaderRecord(&_extension, nullptr, _layout, &_transform);
  EXPECT_FALSE(noSheet.headerSent);
  // Covers the second call, the one with an extension object but no sheet: not even the rotation
  // may be sent.
  EXPECT_TRUE(_extension.calls().empty());
}

TEST_F(HeaderRecordTest, ADrawingWithoutDatabaseStillGetsAHeader) {
  _info.setDatabase(nullptr);
  HeaderStepResult result = send();
  EXPECT_TRUE(result.headerSent);
  ASSERT_EQ(_extension.calls().size(), 3u);
  const RecordedHeader& header = *_extension.calls()[1].header;
  // Without a database there is no title, so the layout name is used; the GUIDs are empty texts
  // and not null.
  EXPECT_EQ(header.sheetTitle, std::u16string(u"A1"));
  EXPECT_EQ(header.fingerprintGuid, std::u16string());
  EXPECT_EQ(header.versionGuid, std::u16string());
}

TEST_F(HeaderRecordTest, TheLibrarysStringsAreReadFromItsFile) {
  dwftest::TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  // Each line holds a string's number, a tab and its text. prepare() has already set other texts
  // as process strings, so the results below also show that a loaded library takes precedence over
  // them.
  std::string path = folder.write("ZembraxRes.strings",
                                  "1026\tauteursrecht=\n1027\t[%ls|%s|%ls] 100%%\n1028\teenheden=\n1029\tinbed=\n");
  // Widens byte by byte, which is correct only for a path of plain ASCII characters.
  std::u16string widePath(path.begin(), path.end());
  Win32::HMODULE library = Win32::LoadLibraryExW(widePath.c_str(), nullptr, Win32::LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(library, nullptr);
  setModuleResourceLibrary(library);
  _drawing->addCustomSummary(u"Inbed", u"b.dwg|text/x");
  send();
  // Detached before FreeLibrary(), so that the module does not go on using a handle that has been
  // released.
  setModuleResourceLibrary(nullptr);
  Win32::FreeLibrary(library);

  ASSERT_EQ(_extension.calls().size(), 3u);
  // %ls and %s are treated alike and %% becomes a single percent sign.
  EXPECT_EQ(_extension.calls()[1].header->product, std::u16string(u"[Draftix|R22 Market|R22.1] 100%"));
  // "b.dwg|text/x" has two parts, source and type; the second text stays empty and the product
  // falls back to the product text.
  EXPECT_EQ(_extension.calls()[2].line,
            "setEmbeddedSource(\"text/x\", \"\", \"b.dwg\", \"[Draftix|R22 Market|R22.1] 100%\")");
}

// A driver whose embedded-source call fails, standing for any failure inside the step.
class FailingExtension : public RecordingExtensionObject {
 public:
  // Throws without recording the call. By then the step has sent the rotation and the header, so
  // the test can tell finished work from work cut off.
  void setEmbeddedSource(const QxWChar*, const QxWChar*, const QxWChar*, const QxWChar*) override {
    throw std::runtime_error("driver failure");
  }
};

TEST_F(HeaderRecordTest, AFailureEndsTheStepWithoutReachingTheHost) {
  FailingExtension failing;
  HeaderStepResult result = sendHeaderRecord(&failing, &_info, _layout, &_transform);
  // The exception must not leave sendHeaderRecord(); it is turned into this flag, while headerSent
  // still reports that the header went out.
  EXPECT_TRUE(result.failed);
  EXPECT_TRUE(result.headerSent);
  EXPECT_EQ(describe(propertiesOf(result)), describe({{u"Author", u"jdoe", u""}}))
      << "what was made before the failure stays; the custom entries come after it";
  // The units are settled before the embedded source is sent, so they survive the failure.
  EXPECT_TRUE(result.unitsText.has_value());
}

// Needs no host or fixture, as the function works only on its arguments. A format is either taken
// completely or refused completely.
TEST(ProductFormatTest, OnlyTextPlaceholdersAreTaken) {
  const std::array<std::u16string, 3> arguments = {u"P", u"R", u"V"};
  struct Row {
    const char* what;
    std::u16string format;
    // The expected return value. When it is false the output text must be empty, even if valid
    // placeholders came before the refused one, as in "%s %d".
    bool taken;
    std::u16string text;
  };
  const Row rows[] = {
      {"three placeholders in order", u"%s %s (%s)", true, u"P R (V)"},
      {"the wide form", u"%ls-%ls-%ls", true, u"P-R-V"},
      {"fewer placeholders leave the rest unused", u"%s only", true, u"P only"},
      {"a percent sign written twice", u"100%% %s", true, u"100% P"},
      {"no placeholder at all", u"plain", true, u"plain"},
      {"a fourth placeholder has no text behind it", u"%s%s%s%s", false, u""},
      {"a number conversion", u"%s %d", false, u""},
      {"the writing conversion", u"%n", false, u""},
      {"a width", u"%10s", false, u""},
      {"a lone percent sign at the end", u"%s 100%", false, u""},
  };
  for (const Row& row : rows) {
    // Starts with leftover content, so that a refusal that leaves the output untouched, or a
    // result appended to it, is caught.
    std::u16string text = u"stale";
    EXPECT_EQ(formatProductText(row.format, arguments, text), row.taken) << row.what;
    EXPECT_EQ(text, row.text) << row.what;
  }
}

}  // namespace
