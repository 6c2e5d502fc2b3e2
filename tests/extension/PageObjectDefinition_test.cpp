// The page's object definition resource as the DMM entity information fills it and the node
// cache builds it: the document it serializes to is accepted by xmllint and has the structure
// the end of a sheet gives it (checked with Python's ElementTree), set names that would break
// its references are given ids that read back soundly, and nothing the cache owns leaks when a
// sheet ends early or a build stops.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dwfcore/InputStream.h"
#include "dwfcore/XMLParser.h"
#include "dwf/package/ObjectDefinition.h"
#include "extension/DMMEntityReactorInfoImp.h"
#include "extension/ObjectNodeCache.h"
#include "platform/host/db/Entities.h"
#include "platform/host/plot/PlotInfo.h"
#include "platform/host/sim/DrawingBuilder.h"
#include "platform/host/sim/HostSim.h"
#include "tests/support/TestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// The recoverable check reports what leaked and returns nonzero instead of ending the process, so
// a leak fails this expectation and the remaining tests still run.
#define EXPECT_NO_LEAKS() EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "the leak check found unreachable memory"
#else
// Without the address sanitizer the leak tests still run their steps and their other expectations,
// but this line checks nothing.
#define EXPECT_NO_LEAKS() (void)0
#endif

namespace {

using DWFCore::DWFString;

// An empty block reference path. Each node number in this file is given under it, so the keys of
// the nodes differ by object id alone.
const QxDbObjectIdArray kTopLevel;

// A folder of its own for the test's files, removed afterwards.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/eplotext-objdef-XXXXXX";
    const char* made = mkdtemp(pattern);
    // The name is copied because the array ends with the constructor. If mkdtemp fails, the path
    // stays empty, which the test asserts against and the destructor takes as nothing to remove.
    if (made != nullptr) _path = made;
  }
  ~TemporaryFolder() {
    if (!_path.empty()) std::system(("rm -rf '" + _path + "'").c_str());
  }
  const std::string& path() const { return _path; }

 private:
  std::string _path;
};

// Runs a command; gives its exit status, with what it wrote on stdout and stderr.
int run(const std::string& command, std::string& out, std::string& err, const std::string& folder) {
  // popen in read mode gives a pipe for stdout only, so stderr goes through a file, and the folder
  // must exist and be writable. Output is appended to out while err is replaced, so a caller that
  // reuses out clears it first.
  std::string errFile = folder + "/stderr.txt";
  FILE* pipe = popen((command + " 2>'" + errFile + "'").c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[4096];
  size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) out.append(buffer, count);
  // This is the wait status, not the bare exit code: on Linux an exit code of 1 arrives as 256.
  // Callers compare it with 0. The error file is read after this call, since the command has ended
  // by then and the file is complete.
  int status = pclose(pipe);
  std::ifstream errStream(errFile);
  std::stringstream text;
  text << errStream.rdbuf();
  err = text.str();
  return status;
}

// Reads the resource's serialized form to its end. The caller keeps the resource; the stream is
// owned here and goes with the function.
std::string documentOf(DWFToolkit::DWFObjectDefinitionResource& resource) {
  std::unique_ptr<DWFCore::DWFInputStream> stream(resource.getInputStream());
  std::string bytes;
  char buffer[4096];
  while (stream->available() > 0) {
    size_t count = static_cast<size_t>(stream->read(buffer, sizeof(buffer)));
    // A read that gives nothing ends the loop even if the stream still reports bytes available, so
    // a stalled stream cannot hang the test.
    if (count == 0) break;
    bytes.append(buffer, count);
  }
  return bytes;
}

DMMPropertySetRecord setRecord(const char16_t* name, std::initializer_list<DMMPropertyRecord> properties) {
  DMMPropertySetRecord record;
  record.name = name;
  for (const DMMPropertyRecord& property : properties) record.properties.append(property);
  return record;
}

// Fills the middle field of each entry, the set's name, and leaves the other two null. The order
// of the names is the order in which the references are later expected.
DMMNameListRecord nameList(std::initializer_list<const char16_t*> names) {
  DMMNameListRecord list;
  for (const char16_t* name : names) list.append(DMMNameListEntry{nullptr, name, nullptr});
  return list;
}

// The structure a sheet's object definition must have, as Python's ElementTree reads it. It
// prints "OK" or the first difference.
const char* const kStructureCheck = R"PY(
import sys, xml.etree.ElementTree as ET
raw = open(sys.argv[1], 'rb').read()
doc = ET.fromstring(raw)
def fail(message):
    print(message); sys.exit(1)
if raw.startswith(b'<?xml'): fail('a declaration')
if doc.tag != 'PageObjectDefinition': fail('root ' + doc.tag)
if b'xmlns:x="urn:example:first"' not in raw: fail('the first URI of prefix x is not declared')
if raw.count(b'xmlns:x=') != 1 or b'urn:example:second' in raw: fail('prefix x declared twice')
children = [child.tag for child in doc]
sets = [child for child in doc if child.tag == 'Properties']
if children != ['Properties'] * len(sets) + ['Objects', 'Instances']: fail('root children ' + str(children))
ids = [s.get('id') for s in sets]
if len(set(ids)) != len(ids): fail('set ids repeat: ' + str(ids))
expected_sets = int(sys.argv[2])
if len(sets) != expected_sets: fail('%d sets, expected %d' % (len(sets), expected_sets))
for s in sets:
    if len(s) == 0 or any(p.tag != 'Property' for p in s): fail('set %s without properties' % s.get('id'))
by_id = {s.get('id'): s for s in sets}
objects = list(doc.find('Objects'))
object_ids = [o.get('id') for o in objects]
if object_ids != sys.argv[3].split(','): fail('objects ' + str(object_ids))
refs_of = {}
for o in objects:
    if o.tag != 'Object': fail('object element ' + o.tag)
    own = o.findall('Properties')
    if len(own) != 1: fail('object %s has %d Properties' % (o.get('id'), len(own)))
    refs = own[0].get('refs')
    if refs is None or not refs.endswith(' '): fail('refs of %s: %r' % (o.get('id'), refs))
    if len(own[0].get('id', '')) != 22: fail('generated id of object %s: %r' % (o.get('id'), own[0].get('id')))
    # Split as the object definition reader splits: runs of blanks separate.
    pieces = refs.split()
    for piece in pieces:
        if piece not in by_id: fail('object %s refers to %r, which no set has as id' % (o.get('id'), piece))
    refs_of[o.get('id')] = [by_id[p].find('Property').get('name') for p in pieces]
instances = list(doc.find('Instances'))
if [i.get('object') for i in instances] != object_ids: fail('instances ' + str([i.get('object') for i in instances]))
for i in instances:
    if i.tag != 'Instance' or i.get('nodes') != i.get('object') or len(i.get('id', '')) != 22:
        fail('instance ' + str(i.attrib))
for o in sys.argv[4:]:
    number, names = o.split('=')
    if refs_of.get(number) != names.split('|'): fail('object %s refers to %s' % (number, refs_of.get(number)))
attributes = [p.attrib for s in sets for p in s if p.get('name') == 'Width']
first = '{urn:example:first}'
if not attributes or attributes[0].get(first + 'unit') != 'mm' or attributes[0].get(first + 'note') != 'n':
    fail('custom attributes ' + str(attributes))
print('OK')
)PY";

// Tests act as a DMM reactor would, through info, and then look at what arrived in cache. SetUp
// connects the two, so a test needs no wiring of its own unless it makes its own cache.
class PageObjectDefinitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostSim::reset();
    drawing = std::make_unique<HostSim::DrawingBuilder>(u"C:\\plans\\tower.dwg");
    for (int i = 0; i < 4; ++i) lines.push_back(drawing->addLine(QxGePoint3d(i, 0, 0), QxGePoint3d(i, 1, 0)));
    info.setNodeCache(&cache);
    info.setHostEntityInfo(&host);
  }

  // What reactors do during a sheet: nodes 3 and 1 with sets, node 2 without, a set shared by
  // both, a set never attached, a repeated set, and a set named with a blank.
  void fillSheet() {
    // Starting from an emptied cache lets one test fill several sheets in turn. The function
    // returns void because the ASSERT macros return from the function they stand in.
    cache.reset();
    // The next call takes no object id, unlike the setNodeNumber calls after it, so the host's
    // current entity has to be set first.
    host.setEntity(lines[0]);
    // Node 3 is numbered before node 1 on purpose: the document is expected to list the objects as
    // 1,3, by number and not in the order of these calls.
    ASSERT_TRUE(info.setCurrentNodeNumber(3, kTopLevel));
    ASSERT_TRUE(info.setNodeNumber(lines[1]->objectId(), kTopLevel, 1));
    ASSERT_TRUE(info.setNodeNumber(lines[2]->objectId(), kTopLevel, 2));
    info.setNodeName(3, u"Door 3");

    DMMPropertyRecord width(u"Width", u"900", u"double", u"mm", u"Size");
    // Both attributes use prefix x with different URIs. The document may declare x once, with the
    // first URI, so unit and note are both expected to read back under urn:example:first.
    width.attributes.append(DMMAttributeRecord(u"x", u"urn:example:first", u"unit", u"mm"));
    width.attributes.append(DMMAttributeRecord(u"x", u"urn:example:second", u"note", u"n"));
    DMMPropertySetRecord doors = setRecord(u"Doors", {width});
    // The ampersand and angle brackets have to be escaped in the document, or it would not parse.
    DMMPropertySetRecord common = setRecord(u"Common", {DMMPropertyRecord(u"Owner", u"Works & <Co>")});
    DMMPropertySetRecord fire = setRecord(u"Fire Safety", {DMMPropertyRecord(u"Rating", u"EI 30")});
    DMMPropertySetRecord unused = setRecord(u"Unused", {DMMPropertyRecord(u"Spare", u"1")});
    // Adding a second set named Doors succeeds but does not replace the first: object 3 is later
    // expected to lead to the property Width, not Ignored.
    DMMPropertySetRecord repeated = setRecord(u"Doors", {DMMPropertyRecord(u"Ignored", u"1")});
    for (DMMPropertySetRecord* record : {&doors, &common, &fire, &unused, &repeated}) {
      ASSERT_TRUE(info.addPropertySet(record));
    }
    // Missing has no stored set, yet the attach is still expected to succeed; the name is dropped
    // without disturbing Doors and Common.
    DMMNameListRecord forThree = nameList({u"Doors", u"Common", u"Missing"});
    DMMNameListRecord forOne = nameList({u"Fire Safety", u"Common"});
    int32_t three = 3;
    int32_t one = 1;
    ASSERT_TRUE(info.attachPropertySets(&forThree, &three));
    ASSERT_TRUE(info.attachPropertySets(&forOne, &one));
  }

  // Members are destroyed in reverse order, so info goes before the cache and the host it points
  // to, and the drawing goes last. Keep this order when adding members.
  std::unique_ptr<HostSim::DrawingBuilder> drawing;
  std::vector<QxDbLine*> lines;
  QxApPlotReactorInfoImp host;
  CObjectNodeCache cache;
  QxDMMEntityReactorInfoImp info;
};

TEST_F(PageObjectDefinitionTest, TheBuiltDocumentIsWellFormedAndReadsBackSoundly) {
  fillSheet();
  ASSERT_TRUE(cache.buildDefinedObjects());
  // The release hands the resource over to the test, which frees it; until then it belongs to the
  // cache.
  std::unique_ptr<DWFToolkit::DWFObjectDefinitionResource> resource(cache.releaseResource());
  ASSERT_NE(resource, nullptr);
  EXPECT_EQ(resource->objectCount(), 2u) << "node 2 has no set and gets no object";
  EXPECT_EQ(resource->instanceCount(), 2u);
  std::string document = documentOf(*resource);

  TemporaryFolder folder;
  ASSERT_FALSE(folder.path().empty());
  std::string file = folder.path() + "/objdef.xml";
  // The unnamed stream closes at the end of the statement, so the file is complete before xmllint
  // opens it.
  std::ofstream(file, std::ios::binary) << document;
  std::string out;
  std::string err;
  EXPECT_EQ(run("xmllint --noout '" + file + "'", out, err, folder.path()), 0) << err;
  // Checked apart from the status, because xmllint can print a warning and still exit with 0.
  EXPECT_EQ(err, "") << document;

  std::string script = folder.path() + "/check.py";
  std::ofstream(script) << kStructureCheck;
  // The script takes the file, the number of sets, the object ids in document order, and then for
  // each object the first property name of each set it refers to. So 1=Rating|Owner means that
  // object 1 refers to Fire Safety and then Common.
  out.clear();
  // Three sets are adopted (Doors, Common, Fire Safety); Unused is never referred to.
  EXPECT_EQ(run("python3 '" + script + "' '" + file + "' 3 1,3 '1=Rating|Owner' '3=Width|Owner'", out, err,
                folder.path()),
            0)
      << out << err << "\n" << document;
  EXPECT_EQ(out, "OK\n") << document;
  EXPECT_EQ(document.find("Fire Safety\""), std::string::npos) << "the blank name is not written as an id";
  EXPECT_EQ(document.find("Missing"), std::string::npos) << "a name without a stored set is skipped";
  EXPECT_EQ(document.find("Unused"), std::string::npos) << "a set no object refers to is not written";

  // The toolkit's own object definition reader gets the same objects and set references back,
  // fed whole and one byte at a time.
  for (size_t piece : {document.size() + 1, size_t{1}}) {
    SCOPED_TRACE(piece);
    DWFToolkit::DWFObjectDefinition definition(nullptr);
    dwftest::PieceStream stream(document, piece);
    DWFCore::DWFXMLParser parser(definition);
    parser.parseDocument(stream);
    ASSERT_EQ(definition.objectCount(), 2u);
    ASSERT_EQ(definition.instanceCount(), 2u);
    std::vector<std::string> references[2];
    const char* const ids[2] = {"1", "3"};
    for (int i = 0; i < 2; ++i) {
      DWFToolkit::DWFDefinedObject* object = definition.findObject(DWFCore::DWFString(ids[i]));
      ASSERT_NE(object, nullptr) << ids[i];
      for (const DWFCore::DWFString& reference : object->propertySetReferences()) {
        // Generated ids cannot be foretold, so each reference is checked by looking up the set it
        // names.
        EXPECT_NE(definition.findPropertySet(reference), nullptr) << "every reference names a set read";
        references[i].push_back(dwftest::utf8(std::u16string(static_cast<const DWFCore::DWFWChar*>(reference))));
      }
    }
    ASSERT_EQ(references[0].size(), 2u);
    // The first reference of object 1 is the generated id of Fire Safety, so only its presence is
    // checked, in the loop above; Common keeps its name as id.
    EXPECT_EQ(references[0][1], "Common");
    EXPECT_EQ(references[1], (std::vector<std::string>{"Doors", "Common"}));
    std::unique_ptr<DWFToolkit::tDefinedObjectInstanceMap::Iterator> instances(definition.getInstances());
    for (; instances->hasCurrent(); instances->advance()) {
      EXPECT_EQ(instances->get()->objectID(), instances->get()->nodes());
      EXPECT_NE(definition.findObject(instances->get()->objectID()), nullptr);
    }
  }
}

TEST_F(PageObjectDefinitionTest, SetNamesThatAreNoUsableIdsGetGeneratedIds) {
  struct Row {
    const char* what;
    const char16_t* name;
    bool keptAsId;
  };
  const Row rows[] = {
      {"a plain name", u"Doors", true},
      {"punctuation and letters above 127", u"T\u00FCren-2_a.b:c", true},
      {"a surrogate pair", u"\U0001F6AA", true},
      {"a blank would split the reference", u"Fire Safety", false},
      {"a tab", u"Fire\tSafety", false},
      {"a line break", u"Fire\nSafety", false},
      {"a control character XML cannot carry", u"A\x01", false},
      {"an unpaired surrogate", u"A\xD800", false},
      {"a noncharacter", u"A\xFFFF", false},
      {"the empty name", u"", false},
  };
  for (const Row& row : rows) {
    cache.reset();
    DMMPropertySetRecord record = setRecord(row.name, {DMMPropertyRecord(u"P", u"v")});
    ASSERT_TRUE(info.addPropertySet(&record)) << row.what;
    DWFToolkit::DWFPropertyContainer* set = cache.propertySet(DWFString(row.name));
    ASSERT_NE(set, nullptr) << row.what << ": still found under its name";
    // An empty id equals an empty name, so equality alone would count the empty name as kept; the
    // second condition rules that out.
    EXPECT_EQ(set->id() == DWFString(row.name) && !set->id().empty(), row.keptAsId) << row.what;
    if (!row.keptAsId) {
      EXPECT_TRUE(set->id().empty()) << row.what << ": the document generates the id";
    }
  }
}

TEST_F(PageObjectDefinitionTest, NothingLeaksWhenASheetEndsEarly) {
  fillSheet();
  // The next sheet begins without this one's build: the resource, the sets and the records go.
  cache.reset();
  EXPECT_NO_LEAKS();
  fillSheet();
  // The same filled and unbuilt sheet is dropped through clear this time, so both ways of emptying
  // the cache are covered.
  cache.clear();
  EXPECT_NO_LEAKS();
}

TEST_F(PageObjectDefinitionTest, NothingLeaksWhenABuildStopsOrIsNotHandedOver) {
  fillSheet();
  ASSERT_TRUE(cache.buildDefinedObjects());
  // A build that is not handed over leaves the resource, with the sets it adopted, in the cache.
  cache.reset();
  EXPECT_NO_LEAKS();

  fillSheet();
  // A set that another container owns makes the resource refuse it: the build stops at node 3,
  // after node 1's object and instance went in.
  DWFToolkit::DWFPropertyContainer* doors = cache.propertySet(DWFString(u"Doors"));
  ASSERT_NE(doors, nullptr);
  DWFToolkit::DWFPropertyContainer stranger;
  // Doors is the set to take because node 1 refers only to Fire Safety and Common: its object can
  // go in before the build meets the foreign owner.
  stranger.addPropertyContainer(doors);
  EXPECT_ANY_THROW(cache.buildDefinedObjects());
  ASSERT_NE(cache.pageResource(), nullptr) << "the resource stays with the cache";
  EXPECT_EQ(cache.pageResource()->objectCount(), 1u) << "what was inserted stays";
  DWFToolkit::DWFPropertyContainer::tList released;
  // The set is taken back from stranger before the cache is reset. Otherwise stranger's destructor
  // would also free a set that the cache frees.
  stranger.releaseOwnedContainers(released, false);
  ASSERT_EQ(released.size(), 1u);
  cache.reset();
  EXPECT_NO_LEAKS();
}

TEST_F(PageObjectDefinitionTest, NothingLeaksWhenTheCacheGoesWithItsSheet) {
  {
    CObjectNodeCache doomed;
    QxDMMEntityReactorInfoImp other;
    other.setNodeCache(&doomed);
    other.setHostEntityInfo(&host);
    doomed.reset();
    DMMPropertySetRecord record = setRecord(u"Doors", {DMMPropertyRecord(u"P", u"v")});
    other.addPropertySet(&record);
    other.setNodeNumber(lines[0]->objectId(), kTopLevel, 1);
    DMMNameListRecord names = nameList({u"Doors"});
    int32_t one = 1;
    other.attachPropertySets(&names, &one);
    // The built resource is deliberately not released, so the cache's destructor has to free it
    // together with the set it adopted. The leak check stands after the closing brace for that
    // reason.
    doomed.buildDefinedObjects();
  }
  EXPECT_NO_LEAKS();
}

TEST_F(PageObjectDefinitionTest, AnEmptySheetBuildsAnEmptyDocument) {
  cache.reset();
  ASSERT_TRUE(cache.buildDefinedObjects());
  std::unique_ptr<DWFToolkit::DWFObjectDefinitionResource> resource(cache.releaseResource());
  // With no nodes the root is written as a single empty element, without Objects or Instances and
  // without an XML declaration.
  EXPECT_EQ(documentOf(*resource), "<PageObjectDefinition/>");
}

}  // namespace
