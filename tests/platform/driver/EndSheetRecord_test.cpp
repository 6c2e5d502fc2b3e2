// The host DWF writer's reading of the end-sheet data record: its layout against the module's
// class, a record laid out with the module's own member types (a vector of properties, the
// graphics system's strings, the host array of resource records) read back whole, its properties
// written through their own serialization and its page resource through its stream (checked with
// Python's ElementTree), and malformed records refused with the reason before anything is taken.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "dwf/package/ObjectDefinitionResource.h"
#include "dwf/package/Property.h"
#include "dwf/package/XML.h"
#include "extension/DMMRecords.h"
#include "extension/EndSheetData.h"
#include "platform/driver/EndSheetRecord.h"
#include "platform/host/graphics/Options.h"

namespace {

using HostSim::EndSheetContents;
using HostSim::EndSheetRecordLayout;

// The writer's copy of the layout and the module's record agree field by field.
static_assert(sizeof(CEndSheetData) == sizeof(EndSheetRecordLayout));
// Equal sizes alone would let two members trade places unnoticed, so the members are compared by
// offset as well. A mismatch stops the build instead of letting the writer read one member's bytes
// as another's.
static_assert(offsetof(CEndSheetData, properties) == offsetof(EndSheetRecordLayout, propertiesBegin));
static_assert(offsetof(CEndSheetData, productText) == offsetof(EndSheetRecordLayout, productText));
static_assert(offsetof(CEndSheetData, secondText) == offsetof(EndSheetRecordLayout, secondText));
static_assert(offsetof(CEndSheetData, pageResource) == offsetof(EndSheetRecordLayout, pageResource));
static_assert(offsetof(CEndSheetData, resourceRecords) == offsetof(EndSheetRecordLayout, resourceRecords));

// A record made of the module's member types in the module's order, behind a virtual table as
// the class library's object base puts one; it owns nothing the writer takes.
struct ModuleShapedRecord {
  // The virtual destructor matters for the table pointer it puts at the front of the object. That
  // pointer fills the first slot of the layout, the one that `good` in the second test sets to
  // nullptr.
  virtual ~ModuleShapedRecord() = default;
  // The vector is read through its begin, end and storage-end pointers, which must line up with
  // the three property pointers of the layout. Its elements are raw pointers, so destroying the
  // record frees no property.
  std::vector<DWFToolkit::DWFProperty*> properties;
  VX_String productText;
  VX_String secondText;
  DWFToolkit::DWFObjectDefinitionResource* pageResource = nullptr;
  DMMResourceRecordArray resourceRecords;
};
// This compares the size only. That the members also sit in the right order shows when the first
// test reads such a record back.
static_assert(sizeof(ModuleShapedRecord) == sizeof(EndSheetRecordLayout));

// Puts the script and the data into a temporary file each and runs python3 with the data file's
// path as sys.argv[1]. The result is 0 only when the script ran to its end: a failed Python assert
// makes the status nonzero, and a file that could not be made or fully written gives -1.
int runPython(const std::string& script, const std::string& argument) {
  char path[] = "/tmp/endsheet_check_XXXXXX";
  // mkstemp writes the chosen name over the XXXXXX, so the path has to be a writable array and not
  // a pointer to a literal.
  const int descriptor = mkstemp(path);
  if (descriptor < 0) return -1;
  const bool written = write(descriptor, script.data(), script.size()) == static_cast<ssize_t>(script.size());
  close(descriptor);
  // The document travels in a file because its quotes, ampersands and angle brackets would mean
  // something to the shell if they stood on the command line.
  char data[] = "/tmp/endsheet_data_XXXXXX";
  const int dataDescriptor = mkstemp(data);
  if (dataDescriptor < 0) return -1;
  const bool dataWritten =
      write(dataDescriptor, argument.data(), argument.size()) == static_cast<ssize_t>(argument.size());
  close(dataDescriptor);
  // Python runs only when both files hold all their bytes. A script cut short could otherwise lose
  // its last asserts and still exit with 0.
  const int status = written && dataWritten ? std::system(("python3 " + std::string(path) + " " + data).c_str()) : -1;
  unlink(path);
  unlink(data);
  return status;
}

// Takes one record through the whole path: read it, compare the contents with the record, write
// both documents, parse the end-sheet document with Python, then release the contents.
TEST(EndSheetRecord, ARecordOfTheModulesShapeIsReadAndWrittenWhole) {
  ModuleShapedRecord record;
  record.properties.push_back(new DWFToolkit::DWFProperty(u"File Name", u"tower.dwg", u"Draftix Drawing"));
  // The ampersand and the angle brackets must be escaped in XML. The script gets 'Q&A <1>' back
  // from the parser only if the writer did so.
  record.properties.push_back(new DWFToolkit::DWFProperty(u"Reviewed By", u"Q&A <1>", u"Review", u"", u""));
  record.productText = u"22.0";
  record.pageResource = new DWFToolkit::DWFObjectDefinitionResource(
      u"PageObjectDefinition", DWFToolkit::DWFXMLVocabulary::kRoleObjectDefinition);
  // The third text is null on purpose. It has to come back as an empty string in
  // contents.resources[0][2] and as the attribute third='' in the document.
  record.resourceRecords.append(DMMResourceRecord(u"schedule.csv", u"text/csv", nullptr));

  EndSheetContents contents;
  std::string problem;
  ASSERT_TRUE(HostSim::readEndSheetRecord(&record, contents, problem)) << problem;
  EXPECT_EQ(contents.productText, u"22.0");
  EXPECT_EQ(contents.secondText, u"");
  // This compares pointers, not property values: the contents refer to the very objects the record
  // lists. The same holds for the page resource below.
  EXPECT_EQ(contents.properties, record.properties);
  EXPECT_EQ(contents.pageResource, record.pageResource);
  ASSERT_EQ(contents.resources.size(), 1u);
  EXPECT_EQ(contents.resources[0][2], u"");

  const std::string document = HostSim::endSheetDocument(contents);
  const std::string page = HostSim::pageResourceDocument(contents.pageResource);
  EXPECT_EQ(page, "<PageObjectDefinition/>");
  const std::string script = R"(
import sys, xml.etree.ElementTree as ET
root = ET.fromstring(open(sys.argv[1], 'rb').read())
assert root.tag == 'EndSheetData' and root.attrib == {'product': '22.0', 'second': ''}, root.attrib
kids = list(root)
assert [k.tag for k in kids] == ['Property', 'Property', 'Resource'], [k.tag for k in kids]
assert kids[0].attrib == {'name': 'File Name', 'value': 'tower.dwg', 'category': 'Draftix Drawing'}, kids[0].attrib
assert kids[1].get('value') == 'Q&A <1>' and kids[1].get('category') == 'Review'
assert kids[2].attrib == {'first': 'schedule.csv', 'second': 'text/csv', 'third': ''}, kids[2].attrib
)";
  EXPECT_EQ(runPython(script, document), 0) << document;

  // The writer owns what it took; the record only forgets it.
  HostSim::releaseEndSheetContents(contents);
  EXPECT_TRUE(contents.properties.empty());
  EXPECT_EQ(contents.pageResource, nullptr);
  record.properties.clear();
  record.pageResource = nullptr;
}

// Each row spoils one thing in a copy of a good record and expects a refusal with the exact
// message. The good record is read first, so a refusal can only come from the row's own damage.
TEST(EndSheetRecord, MalformedRecordsAreRefusedWithTheReason) {
  const QxWChar text[] = u"abc";
  // Two null entries give the list a real length without needing property objects, and leave room
  // to move its end pointers by one.
  DWFToolkit::DWFProperty* slots[2] = {nullptr, nullptr};
  const EndSheetRecordLayout::ResourceRecord resource = {text, nullptr, nullptr};
  // A text is its units, length and capacity, so {text, 3, 3} is exactly full. The two ones after
  // &resource are the length and the room of the resource records, so raising the length to 2
  // gives "length 2 of 1".
  const EndSheetRecordLayout good = {nullptr, slots, slots + 2, slots + 2, {text, 3, 3}, {nullptr, 0, 0},
                                     nullptr, &resource, 1, 1, 8, 0};
  struct Row {
    const char* shows;
    // The lambdas in the table capture nothing, so they convert to this plain function pointer.
    void (*damage)(EndSheetRecordLayout&);
    const char* problem;
  };
  const Row rows[] = {
      {"the list ends before it begins", [](EndSheetRecordLayout& r) { std::swap(r.propertiesBegin, r.propertiesEnd); },
       "the record's property list is malformed"},
      {"the storage ends before the list", [](EndSheetRecordLayout& r) { r.propertiesStorageEnd = r.propertiesBegin + 1; },
       "the record's property list is malformed"},
      {"a list without its start", [](EndSheetRecordLayout& r) { r.propertiesBegin = nullptr; },
       "the record's property list is malformed"},
      {"a list of half a pointer",
       [](EndSheetRecordLayout& r) {
         // The end lands 4 bytes after the start, half of an 8-byte pointer, so the list is no
         // whole number of entries. The detour through uintptr_t is needed because arithmetic on
         // the pointer itself moves by whole entries.
         r.propertiesEnd = reinterpret_cast<DWFToolkit::DWFProperty* const*>(reinterpret_cast<uintptr_t>(r.propertiesBegin) + 4);
       },
       "the record's property list is malformed"},
      {"more resource records than room", [](EndSheetRecordLayout& r) { r.resourceLogicalLength = 2; },
       "the record's resource records are malformed (length 2 of 1)"},
      {"a negative count of resource records", [](EndSheetRecordLayout& r) { r.resourceLogicalLength = -1; },
       "the record's resource records are malformed (length -1 of 1)"},
      {"resource records without storage", [](EndSheetRecordLayout& r) { r.resourceRecords = nullptr; },
       "the record's resource records are malformed (length 1 of 1)"},
      {"a text longer than its room", [](EndSheetRecordLayout& r) { r.productText.length = 4; },
       "the record's product text is malformed (length 4, capacity 3)"},
      {"a text without units", [](EndSheetRecordLayout& r) { r.secondText = {nullptr, 2, 2}; },
       "the record's second text is malformed (length 2, capacity 2)"},
  };
  // The same contents object serves the good record and then every row, so the checks for
  // emptiness also show that a refused read keeps nothing from an earlier one.
  EndSheetContents contents;
  std::string problem;
  ASSERT_TRUE(HostSim::readEndSheetRecord(&good, contents, problem)) << problem;
  EXPECT_TRUE(contents.properties.empty());  // null entries are left out
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    // A fresh copy for each row keeps the damage of one row out of the next.
    EndSheetRecordLayout damaged = good;
    row.damage(damaged);
    // Without this, the message of the previous row could pass for this one's, as several rows
    // expect the same text.
    problem.clear();
    EXPECT_FALSE(HostSim::readEndSheetRecord(&damaged, contents, problem));
    EXPECT_EQ(problem, row.problem);
    EXPECT_TRUE(contents.properties.empty());
    EXPECT_TRUE(contents.resources.empty());
  }
  EXPECT_FALSE(HostSim::readEndSheetRecord(nullptr, contents, problem));
  EXPECT_EQ(problem, "the record's address is null");
}

}  // namespace
