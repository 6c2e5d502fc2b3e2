// DWFContentResourceReader reading section content documents: documents written by Python's
// ElementTree (both root names) read whole and one byte per read and compared with a model of
// the reading rules in Python; the root, depth and version rules; the resource object ID and
// the chain of readers; failures that free what was pending (the tests run under
// AddressSanitizer and LeakSanitizer).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dwf/package/reader/ContentResourceReader.h"
#include "dwfcore/Exception.h"
#include "tests/dwf/package/PackageTestSupport.h"
#include "tests/dwf/package/reader/ContentReaderTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using content_reader_test::escaped;
using content_reader_test::parse;
using package_test::utf8;

namespace {

// Records one line per call and hands every instance back, so that the reader frees it.
class RecordingResourceReader : public DWFContentResourceReader {
 public:
  // The record is held by reference, so it must outlive the reader. Several readers can write into
  // one record, which shows the order of calls across a chain; the name in front of each line
  // tells them apart.
  explicit RecordingResourceReader(std::vector<std::string>& record, const char* name = "",
                                   int32_t flags = eProvideAll)
      : DWFContentResourceReader(flags), _record(record), _name(name) {}

  const char* provideVersion(const char* version) override {
    _record.push_back(_name + "version " + escaped(version));
    return version;
  }
  // The instance is described through a raw pointer and ownership goes back to the caller
  // untouched. A null instance is accepted and recorded as "(null)".
  std::unique_ptr<DWFInstance> provideInstance(std::unique_ptr<DWFInstance> instance, const DWFString& reference,
                                               const DWFString& objectID) override {
    _record.push_back(_name + "instance " + describe(instance.get()) + " ref=" + escaped(utf8(reference)) +
                      " resource=" + escaped(utf8(objectID)));
    return instance;
  }
  void onEndInstances() override { _record.push_back(_name + "endInstances"); }

  // The line holds every value the tests compare. An instance with only an id shows the defaults:
  // node 0, visible 1, transparent 0 and variation -1.
  static std::string describe(const DWFInstance* instance) {
    if (instance == nullptr) return "(null)";
    return "id=" + escaped(utf8(instance->id())) + " node=" + std::to_string(instance->getNodeID()) +
           " visible=" + std::to_string(instance->getVisibility()) + " transparent=" +
           std::to_string(instance->getTransparency()) + " variation=" +
           std::to_string(instance->getGeometricVariationIndex());
  }

 protected:
  std::vector<std::string>& _record;
  std::string _name;
};

// The record of one read with the resource object ID set first; an exception that ends the
// read adds "exception <message>".
std::vector<std::string> recordOf(const std::string& document, std::size_t piece, int32_t flags = 0xFF,
                                  const char* objectID = "res-1") {
  // The record and the reader are both new for every call, so the ID and the flags are those given
  // here. A document that fails leaves its pending instance to the reader's destructor.
  std::vector<std::string> record;
  RecordingResourceReader reader(record, "", flags);
  reader.setResourceObjectID(DWFString(objectID));
  // The base exception type is caught, so a failure of any kind becomes the last line of the
  // record, behind the calls made before it, and is compared like the rest.
  try {
    parse(reader, document, piece);
  } catch (const DWFCore::DWFException& e) {
    record.push_back("exception " + dwftest::ascii(e.message()));
  }
  return record;
}

// The whole read sets the standard for the read in single bytes, where names and values are split
// across reads at every possible point. Callers then compare only the one record that is returned.
std::vector<std::string> readBothWays(const std::string& document, int32_t flags = 0xFF) {
  const std::vector<std::string> whole = recordOf(document, 0, flags);
  EXPECT_EQ(recordOf(document, 1, flags), whole) << "one byte per read gives the same calls\n" << document;
  return whole;
}

// Writes section content documents with ElementTree as the section content resource lays them
// out, and for each prints "#doc" and the document in hex, then the calls the reading rules
// make of it (resource object ID "res-1"), modelled over ElementTree again.
constexpr char kPythonDocuments[] = R"(
import io, random, xml.etree.ElementTree as ET
rng = random.Random(34)
def esc(t):
    return t.replace('\\', '\\\\').replace('\t', '\\t').replace('\n', '\\n')
def write(root_name, version, lists):
    root = ET.Element('dwf:' + root_name, {
        'xmlns:dwf': 'DWF-ContentResource:' + version,
        'xmlns:schemaLocation': 'DWF-ContentResource:%s http://www.example.org/global/dwf/sectioncontent.xsd' % version,
        'version': version})
    for name, instances in lists:
        holder = ET.SubElement(root, name)
        for attributes in instances:
            ET.SubElement(holder, 'dwf:Instance', attributes)
    return ET.tostring(root, encoding='unicode').encode('utf-8')
def random_instance(i):
    a = {'id': 'i%d-%s' % (i, rng.choice(['', 'x', '\u00e9\u4e2d']))}
    if rng.random() < 0.8:
        a['renderableRef'] = rng.choice(['o1', 'f2', 'obj \u00fc', ''])
    a['node'] = str(rng.randint(-5, 100000))
    if rng.random() < 0.3:
        a['visible'] = 'false'
    if rng.random() < 0.3:
        a['transparent'] = 'true'
    if rng.random() < 0.5:
        a['geometricVariation'] = str(rng.randint(0, 9))
    return a
documents = [
    write('SectionContent', '1.0', [('dwf:Instances', [random_instance(i) for i in range(25)])]),
    write('ContentResource', '2.5', [('dwf:Instances', [random_instance(i) for i in range(5)]),
                                     ('dwf:Other', [random_instance(i) for i in range(5, 8)])]),
    write('SectionContent', '1.0', []),
    write('SectionContent', '1.0', [('dwf:Instances', [])]),
]
def raw(tag, prefixes):
    if tag.startswith('{'):
        uri, local = tag[1:].split('}')
        return prefixes[uri] + ':' + local
    return tag
def model(data):
    out, depth, flags, prefixes, current = [], 0, 0xFF, {}, None
    for event, item in ET.iterparse(io.BytesIO(data), events=('start-ns', 'start', 'end')):
        if event == 'start-ns':
            prefixes.setdefault(item[1], item[0])
            continue
        name = raw(item.tag, prefixes)
        name = name[4:] if name.startswith('dwf:') else name
        attrs = [(raw(k, prefixes), v) for k, v in item.attrib.items()]
        get = lambda key: next((v for k, v in attrs if k == key), None)
        if event == 'start':
            if depth == 0:
                if name in ('SectionContent', 'ContentResource'):
                    if flags & 1 and get('version') is not None:
                        out.append('version ' + esc(get('version')))
                else:
                    flags = 0
            elif depth == 2 and name == 'Instance':
                current = 'id=%s node=%d visible=%d transparent=%d variation=%d ref=%s resource=res-1' % (
                    esc(get('id') or ''), int(get('node') or 0), get('visible') in (None, 'true'),
                    get('transparent') == 'true', int(get('geometricVariation') or -1),
                    esc(get('renderableRef') or ''))
            depth += 1
        else:
            depth -= 1
            if depth == 1 and name == 'Instances':
                out.append('endInstances')
            elif depth == 2 and current is not None:
                out.append('instance ' + current)
                current = None
    return out
for data in documents:
    print('#doc ' + data.hex())
    for line in model(data):
        print(line)
)";

TEST(ContentResourceReader, ReadsTheDocumentsPythonWrites) {
  const std::vector<std::string> lines = dwftest::pythonLines(kPythonDocuments);
  // Pairs each document with the calls the model makes of it. The script prints a "#doc" line
  // first and the calls below it, so every other line belongs to the latest document.
  std::vector<std::pair<std::string, std::vector<std::string>>> documents;
  for (const std::string& line : lines) {
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix test.
    if (line.rfind("#doc ", 0) == 0) {
      // The five characters of "#doc " are cut off and the rest is hex, which keeps a document
      // with non-ASCII ids on one plain line.
      documents.push_back({dwftest::fromHexString(line.substr(5)), {}});
    } else {
      // A line of calls before the first document would make back() run on an empty vector, so the
      // test stops here instead.
      ASSERT_FALSE(documents.empty());
      documents.back().second.push_back(line);
    }
  }
  // A script that printed nothing would leave the loop below with nothing to compare and the test
  // would pass, so the count is required first.
  ASSERT_EQ(documents.size(), 4u);
  EXPECT_EQ(documents[0].second.size(), 27u) << "the version, 25 instances and the end of the list";
  // The second document has 5 instances in Instances and 3 in Other and gives 10 lines: the
  // version, 5 instances, endInstances, then 3 more instances with no end notice, because only a
  // list named Instances has one.
  for (const auto& [document, expected] : documents) {
    EXPECT_EQ(readBothWays(document), expected) << document;
  }
}

TEST(ContentResourceReader, FollowsTheRootAndDepthRules) {
  struct Row {
    const char* what;
    std::string document;
    int32_t flags;
    std::vector<std::string> expected;
  };
  // The record of an instance that has an id and nothing else. "res-1" is the resource ID that
  // recordOf sets by default.
  const char* const kDefault = "id=a node=0 visible=1 transparent=0 variation=-1 ref= resource=res-1";
  // Instances are found by depth, as members of any element in the root, so they are read under an
  // unknown root and in a list named x. The flags decide about the version only. The last row
  // traces the values: "12abc" gives node 12, "TRUE" is not "true" and so gives visible 0, and
  // 99999999999 is held at 2147483647, the largest 32-bit integer.
  const Row rows[] = {
      {"the first version only; a prefixed version is another attribute",
       R"(<ContentResource xmlns:dwf="urn:d" dwf:version="0" version="1" Version="2"><Instances/></ContentResource>)",
       0xFF, {"version 1", "endInstances"}},
      {"no version with the flags off, the instances all the same",
       R"(<SectionContent version="1"><Instances><Instance id="a"/></Instances></SectionContent>)", 0x00,
       {std::string("instance ") + kDefault, "endInstances"}},
      {"a flag outside the low four bits reads no version",
       R"(<SectionContent version="1"><Instances/></SectionContent>)", 0xF0, {"endInstances"}},
      {"another root: no version, instances read",
       R"(<dwf:Section xmlns:dwf="urn:d" version="1"><x><dwf:Instance id="a"/></x></dwf:Section>)", 0xFF,
       {std::string("instance ") + kDefault}},
      {"an Instance directly in the root, or deeper than the list, is passed over",
       R"(<SectionContent><Instance id="r"/><Instances><x><Instance id="deep"/></x></Instances></SectionContent>)",
       0xFF, {"endInstances"}},
      {"another element in the list provides nothing; Instance names are case-sensitive",
       R"(<SectionContent><Instances><Note/><instance id="b"/><Instance id="a"><Instance id="inner"/>)"
       R"(</Instance></Instances></SectionContent>)",
       0xFF, {std::string("instance ") + kDefault, "endInstances"}},
      {"the first renderableRef; attributes compared whole",
       R"(<SectionContent xmlns:dwf="urn:d"><Instances><Instance id="a" dwf:renderableRef="x" renderableRef="o1")"
       R"( node="12abc" visible="TRUE" transparent="true" geometricVariation="99999999999"/></Instances>)"
       R"(</SectionContent>)",
       0xFF,
       {"instance id=a node=12 visible=0 transparent=1 variation=2147483647 ref=o1 resource=res-1", "endInstances"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(readBothWays(row.document, row.flags), row.expected);
  }
}

TEST(ContentResourceReader, NeedsTheResourceObjectIDForEveryDocument) {
  // Two instances, so a successful read makes three calls: one for each instance and the end of
  // the list.
  const std::string document =
      R"(<SectionContent><Instances><Instance id="a" renderableRef="o"/><Instance id="b"/></Instances>)"
      R"(</SectionContent>)";
  for (std::size_t piece : {std::size_t(0), std::size_t(1)}) {
    std::vector<std::string> record;
    // No ID is set before the first read, which must therefore fail at the first instance.
    RecordingResourceReader reader(record);
    std::string function;
    // The instance just built is freed with the failure.
    EXPECT_EQ(dwftest::thrownMessage<DWFCore::DWFUnexpectedException>([&] { parse(reader, document, piece); },
                                                                      &function),
              u"The object ID of the resource needs to be set on the reader before using it.");
    EXPECT_EQ(function, "DWFToolkit::DWFContentResourceReader::_provideInstance");
    // The ID is checked before the receiver is called, so the first instance never appears in the
    // record.
    EXPECT_TRUE(record.empty());

    // The failed document is dropped before the same reader is used again; otherwise its open
    // state would carry over into the next read.
    reader.discardPendingDocument();
    reader.setResourceObjectID(u"r");
    parse(reader, document, piece);
    EXPECT_EQ(record.size(), 3u);
    EXPECT_TRUE(reader.getResourceObjectID().empty()) << "the end of the document clears the ID";
    // The read before this one succeeded with the ID "r", and its end cleared it. A caller who
    // reads several documents has to set the ID before each of them.
    EXPECT_EQ(dwftest::thrownMessage<DWFCore::DWFUnexpectedException>([&] { parse(reader, document, piece); }),
              u"The object ID of the resource needs to be set on the reader before using it.")
        << "a second document needs the ID again";
    // Left pending by the failure; freed with the reader.
  }
}

// Replaces instance "a" with its own and drops instance "d".
class ReplacingReader : public RecordingResourceReader {
 public:
  using RecordingResourceReader::RecordingResourceReader;
  // The base class records the call with a null instance, so the instance stays owned here and can
  // be examined, returned or dropped. The reference and the object ID are constant inputs: a
  // replacement is passed on with the reference of the instance it replaces.
  std::unique_ptr<DWFInstance> provideInstance(std::unique_ptr<DWFInstance> instance, const DWFString& reference,
                                               const DWFString& objectID) override {
    RecordingResourceReader::provideInstance(nullptr, reference, objectID);
    if (instance && utf8(instance->id()) == "a") {
      auto replacement = std::make_unique<DWFInstance>();
      replacement->setID(u"replacement");
      replacement->setNodeID(7);
      return replacement;
    }
    // Returning null frees the instance here. The reader's own operation is still called, with a
    // null instance.
    if (instance && utf8(instance->id()) == "d") return nullptr;
    return instance;
  }
  // The literal outlives the call, and its text is what the first reader then records as the
  // version.
  const char* provideVersion(const char* version) override {
    RecordingResourceReader::provideVersion(version);
    return "chained";
  }
};

TEST(ContentResourceReader, HandsEachInstanceThroughTheChain) {
  // All three readers write here, so the order of the lines is the order of calls across the whole
  // chain.
  std::vector<std::string> record;
  RecordingResourceReader first(record, "first ");
  ReplacingReader second(record, "second ");
  RecordingResourceReader third(record, "third ");
  // This link is made before any reader has an ID. The ID set on the first reader below has to
  // travel through two links to reach the third.
  second.setChainedReader(&third);
  first.setResourceObjectID(u"early");
  first.setChainedReader(&second);
  EXPECT_EQ(utf8(second.getResourceObjectID()), "early") << "chaining passes the ID down";
  EXPECT_EQ(utf8(third.getResourceObjectID()), "early");
  first.setResourceObjectID(u"res");
  EXPECT_EQ(utf8(third.getResourceObjectID()), "res") << "and so does setting it";

  // Only the chained reader's own operations are called; the third reader sees nothing.
  const std::string document =
      R"(<SectionContent version="3"><Instances><Instance id="a" renderableRef="o"/><Instance id="d"/>)"
      R"(<Instance id="k" renderableRef="f"/></Instances></SectionContent>)";
  parse(first, document, 1);
  // For each item the chained reader goes first, and the reader that parses then receives what it
  // returned. Instance "a" arrives as the replacement with node 7 but still with ref=o, "d"
  // arrives as null, and "k" passes unchanged. The end of the list is reported to the first reader
  // only.
  const std::vector<std::string> expected = {
      "second version 3",
      "first version chained",
      "second instance (null) ref=o resource=res",
      "first instance id=replacement node=7 visible=1 transparent=0 variation=-1 ref=o resource=res",
      "second instance (null) ref= resource=res",
      "first instance (null) ref= resource=res",
      "second instance (null) ref=f resource=res",
      "first instance id=k node=0 visible=1 transparent=0 variation=-1 ref=f resource=res",
      "first endInstances",
  };
  EXPECT_EQ(record, expected);
  // The end of the document clears the ID only on the reader that parsed it, so setting an ID
  // passes down the chain but clearing it does not.
  EXPECT_TRUE(first.getResourceObjectID().empty());
  EXPECT_EQ(utf8(second.getResourceObjectID()), "res") << "the chained readers keep theirs";
  EXPECT_EQ(first.getChainedReader(), &second) << "and stay chained";

  // A chain that leads back to the reader is refused and changes nothing.
  EXPECT_EQ(dwftest::thrownMessage<DWFCore::DWFInvalidArgumentException>([&] { third.setChainedReader(&first); }),
            u"A reader cannot be chained behind itself.");
  EXPECT_EQ(dwftest::thrownMessage<DWFCore::DWFInvalidArgumentException>([&] { first.setChainedReader(&first); }),
            u"A reader cannot be chained behind itself.");
  // The refused call left the third reader without a chained reader, as it was before.
  EXPECT_EQ(third.getChainedReader(), nullptr);
  first.setChainedReader(nullptr);
  EXPECT_EQ(first.getChainedReader(), nullptr);
}

TEST(ContentResourceReader, FreesWhatAFailedDocumentLeavesAndReadsOn) {
  // The first document breaks off inside an open instance. The second closes the list while the
  // instance is still open, so the parser refuses the tag. In both cases the instance has been
  // built but has not reached its end.
  const char* const broken[] = {
      R"(<SectionContent><Instances><Instance id="a" renderableRef="o">)",
      R"(<SectionContent><Instances><Instance id="a"></Instances></SectionContent>)",
  };
  const std::string next = R"(<SectionContent><Instances><Instance id="n"/></Instances></SectionContent>)";
  for (const char* document : broken) {
    for (std::size_t piece : {std::size_t(0), std::size_t(1)}) {
      SCOPED_TRACE(document);
      // Shared by both readers below and never emptied, so any call made for a broken document
      // would still be there at the final comparison.
      std::vector<std::string> record;
      {
        // This reader gets no discard; its destructor alone has to free the pending instance,
        // which the leak check verifies.
        RecordingResourceReader reader(record);
        reader.setResourceObjectID(u"r");
        // "<no exception>" is the text that stands for a read that did not throw. Any other
        // message is accepted, so the test depends on the type of the exception and not on the
        // parser's wording.
        EXPECT_NE(dwftest::thrownMessage<DWFCore::DWFIOException>([&] { parse(reader, document, piece); }),
                  u"<no exception>");
      }
      RecordingResourceReader reader(record);
      reader.setResourceObjectID(u"r");
      EXPECT_NE(dwftest::thrownMessage<DWFCore::DWFIOException>([&] { parse(reader, document, piece); }),
                u"<no exception>");
      reader.discardPendingDocument();
      // Discarding clears the ID just as a completed document does, so a new one is needed before
      // the next read. The different value "r2" shows in the record that the old ID is gone.
      EXPECT_TRUE(reader.getResourceObjectID().empty());
      reader.setResourceObjectID(u"r2");
      parse(reader, next, piece);
      const std::vector<std::string> expected = {
          "instance id=n node=0 visible=1 transparent=0 variation=-1 ref= resource=r2", "endInstances"};
      EXPECT_EQ(record, expected) << "the pending instance of the broken document is not provided";
    }
  }
}

}  // namespace
