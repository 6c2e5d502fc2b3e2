// The manifest reader and the manifest: manifests that a Python script writes from the
// manifest grammar (with its own reading of what each must give, through xml.dom), read whole
// and one byte per read; the manifest's lists, indexes and iterator; its document written,
// read and written again, checked by xmllint; and what happens when sections go away.
#include "dwf/package/Manifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "dwf/package/Content.h"
#include "dwf/package/ContentManager.h"
#include "dwf/package/EPlotSection.h"
#include "dwf/package/GlobalSection.h"
#include "dwf/package/XML.h"
#include "dwf/presentation/PackageContentPresentations.h"
#include "dwfcore/XMLParser.h"
#include "tests/dwf/package/MemoryPackageReader.h"
#include "tests/dwf/package/PackageTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::MemoryPackageReader;
using package_test::render;
using package_test::utf8;

namespace {

// The parser pulls bytes from the stream and reports elements to the reader, and a manifest is
// itself such a reader. A piece of 1 delivers a byte per read, which splits names, values and tags
// at every possible point; the largest size_t delivers the document whole.
void parseManifest(DWFManifestReader& reader, const std::string& document, std::size_t piece) {
  dwftest::PieceStream stream(document, piece);
  DWFCore::DWFXMLParser parser(reader);
  parser.parseDocument(stream);
}

// Every write draws its ids (the resources' package paths) from a copy of one provider, so that
// writes compare byte for byte.
std::string writtenManifest(DWFManifest& manifest) {
  // The provider is set up by the first call and kept for the whole run, so every write of any
  // test starts from the same state.
  static const DWFCore::DWFUUID kIds = [] {
    DWFCore::DWFUUID first;
    first.uuid(true);
    return first;
  }();
  // Drawing ids changes the provider, so each write works on its own copy. Sharing one would give
  // the second write different paths and break every comparison between two writes.
  DWFCore::DWFUUID ids(kIds);
  return render([&](DWFCore::DWFXMLSerializer& s) { manifest.serializeXML(s, eManifestForm); }, &ids);
}

// The manifest as the Python side describes it (see kGenerator).
std::string summarize(DWFManifest& manifest) {
  // The text must match the script's summarize character by character, including its separators
  // and the trailing commas, so a change to one side needs the same change to the other.
  char version[32];
  // This is the format the script uses as well, so 6.0 becomes "6" and 0.5 stays "0.5" on both
  // sides.
  std::snprintf(version, sizeof version, "%g", manifest.version());
  std::string text = std::string("v=") + version + " id=" + utf8(manifest.objectID()) + " | if=";
  // Interfaces in object id order: probe the ids the generator uses.
  std::vector<std::string> interfaces;
  // Probing A to D in order gives the same sequence as the script's sorted keys.
  for (const char* id : {"A", "B", "C", "D"}) {
    if (DWFInterface* found = manifest.findInterface(DWFString(id))) {
      interfaces.push_back(std::string(id) + ":" + utf8(found->name()));
    }
  }
  for (const std::string& entry : interfaces) text += entry + ",";
  // Probing by id cannot reveal an interface filed under some other id, so the total is compared
  // too.
  EXPECT_EQ(manifest.interfaceCount(), interfaces.size());
  text += " | props=";
  std::unique_ptr<DWFPropertyContainer::tOrderedIterator> properties(manifest.getPropertiesInWriteOrder());
  // The iterator may be null when there are no properties, hence the first test. The order
  // matters: the script removes an earlier property of the same category and name and appends the
  // new one, so a repeated property has to move to the end with its last value.
  for (; properties && properties->hasCurrent(); properties->advance()) {
    text += utf8(properties->get()->getName()) + "=" + utf8(properties->get()->getValue()) + ",";
  }
  const auto sections = [&](DWFManifest::SectionIterator* iterator, const char* kind) {
    // The manifest hands out new iterators, and wrapping them here frees both the global and the
    // ordinary one.
    std::unique_ptr<DWFManifest::SectionIterator> walk(iterator);
    for (; walk->hasCurrent(); walk->advance()) {
      DWFSection* section = walk->get();
      text += std::string(" | ") + kind + ":" + utf8(section->type()) + ":" + utf8(section->name()) + ":" +
              utf8(section->title()) + ":" + utf8(section->source().href()) + "[";
      std::vector<std::string> hrefs;
      std::unique_ptr<DWFResourceContainer::ResourceKVIterator> all(section->getResourcesByMIME());
      for (; all->hasCurrent(); all->advance()) hrefs.push_back(utf8(all->value()->href()));
      // The iterator's order follows the MIME types, so the paths are sorted to match the script.
      // The script collects them in a set, and the generator may repeat a path within one section,
      // so a repeated path has to show up once here too.
      std::sort(hrefs.begin(), hrefs.end());
      for (const std::string& href : hrefs) text += href + ",";
      text += "]";
    }
  };
  // Global sections are listed first on both sides, wherever they stood in the document.
  sections(manifest.getGlobalSections(), "G");
  sections(manifest.getSections(), "S");
  text += " | contents=";
  if (DWFContentManager* manager = manifest.contentManager()) {
    // The script sorts the contents by id, and this loop relies on the map giving its keys in that
    // order as well.
    std::unique_ptr<DWFContentManager::tContentMap::ConstIterator> contents(manager->contents().constIterateAll());
    for (; contents->hasCurrent(); contents->advance()) {
      text += utf8(contents->key()) + ":" + utf8(contents->value()->href()) + ",";
    }
  }
  return text;
}

// Writes manifests from the grammar and prints, for each, its bytes in hex and what it must
// give, read independently with xml.dom.minidom (which keeps prefixes and attribute order).
const char* const kGenerator = R"PY(
import random, xml.dom.minidom as minidom
HEAD = 'invalid.dwf-toolkit'
GLOBAL = {HEAD + '.dwf.ePlotGlobal', HEAD + '.dwf.eModelGlobal'}

def local(name):
    return name[4:] if name.startswith('dwf:') else name

def first(element, wanted):
    for name, value in element.attributes.items():
        if local(name) == wanted:
            return value
    return None

def children(element):
    return [c for c in element.childNodes if c.nodeType == c.ELEMENT_NODE]

def summarize(doc):
    root = minidom.parseString(doc).documentElement
    version, oid, interfaces, props, sections, contents = 0.0, '', {}, [], [], {}
    if local(root.tagName) == 'Manifest':
        if first(root, 'version') is not None:
            version = float(first(root, 'version'))
        oid = first(root, 'objectId') or ''
        for coll in children(root):
            kind = local(coll.tagName)
            for item in children(coll):
                name = local(item.tagName)
                if kind == 'Interfaces' and name == 'Interface':
                    interfaces.setdefault(item.getAttribute('objectId'), item.getAttribute('name'))
                elif kind == 'Properties' and name == 'Property':
                    key = (item.getAttribute('category'), item.getAttribute('name'))
                    props = [p for p in props if p[0] != key] + [(key, item.getAttribute('value'))]
                elif kind == 'Contents' and name == 'Content':
                    contents.setdefault(first(item, 'contentId'), first(item, 'href'))
                elif kind == 'Sections' and name == 'Section':
                    source, hrefs = '', set()
                    for part in children(item):
                        if local(part.tagName) == 'Source':
                            source = part.getAttribute('href')
                        for entry in children(part):
                            if local(entry.tagName) == 'Resource':
                                hrefs.add(entry.getAttribute('href'))
                    sections.append((first(item, 'type') or '', first(item, 'name') or '',
                                     first(item, 'title') or '', source, sorted(hrefs)))
    text = 'v=%g id=%s | if=' % (version, oid)
    text += ''.join('%s:%s,' % (k, interfaces[k]) for k in sorted(interfaces))
    text += ' | props=' + ''.join('%s=%s,' % (k[1], v) for k, v in props)
    for kind, wanted in (('G', True), ('S', False)):
        for s in sections:
            if (s[0] in GLOBAL) == wanted:
                text += ' | %s:%s:%s:%s:%s[%s]' % (kind, s[0], s[1], s[2], s[3], ''.join(h + ',' for h in s[4]))
    text += ' | contents=' + ''.join('%s:%s,' % (k, contents[k]) for k in sorted(contents))
    return text

def section(rng, p, index):
    kind = rng.choice(['.dwf.ePlot', '.dwf.eModel', '.dwf.Data', '.dwf.ePlotGlobal', '.dwf.eModelGlobal',
                       '.dwf.signatures', None, 'other'])
    type_ = '' if kind is None else ('com.example.dwf.ePlot' if kind == 'other' else HEAD + kind)
    attrs = []
    if type_:
        attrs.append('%stype="%s"' % (rng.choice(['', 'dwf:']), type_))
    attrs.append('%sname="n%d"' % (rng.choice(['', 'dwf:']), index))
    attrs.append('title="T%d"' % index)
    rng.shuffle(attrs)
    body = '<%sSource href="src%d" provider="p"/>' % (p, index)
    body += '<Resource href="depth3-%d" role="x"/>' % index
    body += '<%sToc>' % p + ''.join('<Resource role="r" mime="text/plain" href="h%d-%d"/>' % (index, rng.randrange(3))
                                   for _ in range(rng.randrange(4))) + '</%sToc>' % p
    return '<%sSection %s>%s</%sSection>' % (p, ' '.join(attrs), body, p)

def manifest(rng, root='Manifest'):
    p = rng.choice(['', 'dwf:'])
    parts = {
        'Interfaces': ''.join('<%sInterface name="i%d" href="h" objectId="%s"/>' % (p, i, rng.choice('ABCD'))
                              for i in range(rng.randrange(1, 4))),
        'Properties': ''.join('<Property name="k%d" value="v%d" category="c"/>' % (rng.randrange(3), i)
                              for i in range(rng.randrange(4))),
        'Sections': ''.join(section(rng, p, i) for i in range(rng.randrange(4))),
        'Dependencies': '<%sDependency objectId="d"/>' % p,
        'Contents': ''.join('<%sContent %scontentId="%s" href="%s.content.xml"/>' % (p, rng.choice(['', 'dwf:']), c, c + str(i))
                            for i, c in enumerate(rng.choice('XY') for _ in range(rng.randrange(3)))),
        'Other': '<Property name="outside" value="x"/>',
    }
    order = list(parts)
    rng.shuffle(order)
    body = ''.join('<%s%s>%s</%s%s>' % (p, k, parts[k], p, k) for k in order)
    attrs = ['xmlns:dwf="DWF-Manifest:6.0"', '%sversion="%s"' % (rng.choice(['', 'dwf:']), rng.choice(['6.0', '1.5', '0.5'])),
             'objectId="M%d"' % rng.randrange(100)]
    rng.shuffle(attrs)
    return '<?xml version="1.0"?><%s%s %s>%s</%s%s>' % (p, root, ' '.join(attrs), body, p, root)

fixed = {
    'prefixed': '<dwf:Manifest xmlns:dwf="u" version="6.0" objectId="M"><dwf:Interfaces>'
                '<dwf:Interface name="first" href="h" objectId="A"/><dwf:Interface name="second" href="h" objectId="A"/>'
                '</dwf:Interfaces><dwf:Sections><dwf:Section type="' + HEAD + '.dwf.ePlot" name="p" title="P">'
                '<dwf:Source href="s"/><dwf:Toc><Resource href="r1" role="descriptor"/></dwf:Toc></dwf:Section>'
                '<dwf:Section type="' + HEAD + '.dwf.ePlotGlobal" name="g" title="G"/><dwf:Section name="untyped"/>'
                '</dwf:Sections></dwf:Manifest>',
    'bare': '<Manifest xmlns:dwf="u" dwf:version="0.5" version="9" objectId="M"><Sections><Section dwf:name="a" '
            'name="b"/></Sections><Interfaces><Interface name="i" objectId="B"/></Interfaces></Manifest>',
    'other root': '<Package xmlns:dwf="u" version="6.0" objectId="M"><Interfaces><Interface name="i" objectId="A"/>'
                  '</Interfaces><Sections><Section name="s"/></Sections></Package>',
    'prefixed other root': '<dwf:Manifests xmlns:dwf="u" version="6.0"><dwf:Properties><Property name="p" value="1"/>'
                           '</dwf:Properties></dwf:Manifests>',
}
rng = random.Random(43)
cases = list(fixed.items()) + [('random %d' % i, manifest(rng)) for i in range(40)]
for name, doc in cases:
    print('CASE ' + name)
    print('DOC ' + doc.encode().hex())
    print('WANT ' + summarize(doc))
)PY";

// One case is built from three output lines: its name, the document's bytes in hex, and the
// summary the script expects.
struct GeneratedCase {
  std::string name;
  std::string document;
  std::string expected;
};

std::vector<GeneratedCase> generatedCases() {
  std::vector<GeneratedCase> cases;
  // The lines of a case arrive in the order CASE, DOC, WANT. Only CASE adds an entry and the other
  // two fill in the last one, so both first check that an entry exists.
  for (const std::string& line : dwftest::pythonLines(kGenerator)) {
    if (line.rfind("CASE ", 0) == 0) {
      cases.push_back({line.substr(5), "", ""});
    } else if (line.rfind("DOC ", 0) == 0 && !cases.empty()) {
      // Decoding starts behind the four characters of "DOC " and takes two digits at a time, so
      // "3c" becomes "<". Hex keeps any document on a single output line whatever bytes it
      // contains.
      for (std::size_t i = 4; i + 1 < line.size(); i += 2) {
        cases.back().document.push_back(char(std::stoi(line.substr(i, 2), nullptr, 16)));
      }
    } else if (line.rfind("WANT ", 0) == 0 && !cases.empty()) {
      cases.back().expected = line.substr(5);
    }
  }
  return cases;
}

// The documents mix prefixed and bare names, shuffle the collections and attributes, and place
// entries where they must not count: a Resource directly under a Section and a Property in an
// unknown collection. With a foreign root element nothing may be read at all, so version,
// interfaces and sections all stay empty.
TEST(Manifest, GeneratedManifestsGiveWhatTheirGrammarSays) {
  const std::vector<GeneratedCase> cases = generatedCases();
  // Four fixed documents and forty random ones make 44. The random generator has a fixed seed, so
  // a failing case comes back on the next run. Without this check, a script that printed nothing
  // would leave the loop empty and the test green.
  ASSERT_EQ(cases.size(), 44u);
  for (const GeneratedCase& row : cases) {
    for (std::size_t piece : {std::size_t(-1), std::size_t(1)}) {
      MemoryPackageReader package;
      DWFManifest manifest(&package);
      parseManifest(manifest, row.document, piece);
      // Repeated ids are settled differently by kind: the first interface and the first content of
      // an id stay, while the last property of a name replaces the earlier one.
      EXPECT_EQ(summarize(manifest), row.expected) << row.name << (piece == 1 ? " bytewise" : "") << "\n"
                                                   << row.document;
    }
  }
}

TEST(Manifest, WrittenReadAndWrittenAgainIsTheSame) {
  for (const GeneratedCase& row : generatedCases()) {
    MemoryPackageReader package;
    DWFManifest manifest(&package);
    parseManifest(manifest, row.document, std::size_t(-1));
    // A manifest without an interface refuses to be written. This skips the fixed documents with a
    // foreign root, since the random ones have at least one interface each.
    if (manifest.interfaceCount() == 0) continue;
    const std::string written = writtenManifest(manifest);
    EXPECT_TRUE(package_test::xmllintAccepts(written)) << row.name;
    DWFManifest again(&package);
    parseManifest(again, written, std::size_t(-1));
    // The resources come back under the package paths the manifest form gives them.
    EXPECT_EQ(again.interfaceCount(), manifest.interfaceCount()) << row.name;
    // The second manifest was read from the first one's output, so an identical text means that
    // nothing the writer emits is lost or changed by the reader.
    EXPECT_EQ(writtenManifest(again), written) << row.name;
  }
}

TEST(Manifest, TheDocumentAsWritten) {
  MemoryPackageReader package;
  DWFManifest manifest(&package);
  // A manifest just created has no interface, so the write fails. The same object is then filled
  // and written, which shows that the failed attempt did not spoil it.
  dwftest::expectThrow<DWFCore::DWFDoesNotExistException>([&] { writtenManifest(manifest); },
                                                          u"There must be at least one document interface",
                                                          "DWFToolkit::DWFManifest::serializeXML");
  // A version never set is written as 0.0; global sections come first.
  parseManifest(manifest,
                "<Manifest><Interfaces><Interface name=\"ePlot\" href=\"h\" objectId=\"A\"/></Interfaces>"
                "<Sections><Section type=\"invalid.dwf-toolkit.dwf.ePlot\" name=\"p\" title=\"P\"/>"
                "<Section type=\"invalid.dwf-toolkit.dwf.eModelGlobal\" name=\"g\"/></Sections></Manifest>",
                std::size_t(-1));
  // The eModelGlobal section was read second but is written first. An empty Properties collection
  // still appears, as do empty Source and Toc elements, while the empty title of the global
  // section and the absent contents and dependencies leave nothing behind.
  EXPECT_EQ(writtenManifest(manifest),
            "<dwf:Manifest xmlns:dwf=\"DWF-Manifest:0.0\" version=\"0.0\"><dwf:Interfaces>"
            "<dwf:Interface objectId=\"A\" name=\"ePlot\" href=\"h\"/></dwf:Interfaces><dwf:Properties/>"
            "<dwf:Sections><dwf:Section type=\"invalid.dwf-toolkit.dwf.eModelGlobal\" name=\"g\"><dwf:Source/>"
            "<dwf:Toc/></dwf:Section><dwf:Section type=\"invalid.dwf-toolkit.dwf.ePlot\" name=\"p\" title=\"P\">"
            "<dwf:Source/><dwf:Toc/></dwf:Section></dwf:Sections></dwf:Manifest>");
  EXPECT_TRUE(package_test::xmllintAccepts(writtenManifest(manifest)));
  // This is the same call the reader makes when it meets the version attribute. The number goes
  // into both the namespace and the attribute, so 6 has to change both.
  manifest.provideVersion(6);
  EXPECT_EQ(writtenManifest(manifest).find("<dwf:Manifest xmlns:dwf=\"DWF-Manifest:6.0\" version=\"6.0\">"), 0u);
}

TEST(Manifest, ListsIndexesAndTheIterator) {
  MemoryPackageReader package;
  DWFManifest manifest(&package);
  parseManifest(manifest,
                "<Manifest><Sections><Section type=\"invalid.dwf-toolkit.dwf.ePlot\" name=\"same\" title=\"1\"/>"
                "<Section type=\"invalid.dwf-toolkit.dwf.ePlot\" name=\"same\" title=\"2\"/>"
                "<Section type=\"t\" name=\"other\"/></Sections></Manifest>",
                std::size_t(-1));
  // Both sections stay in the list, but the name index has one entry for each name, and the later
  // section takes it over from the earlier one.
  DWFSection* second = manifest.findSectionByName(u"same");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->title(), u"2");
  // The type text decides the class that is built: this one gives an ePlot section and not just a
  // plain section.
  EXPECT_NE(dynamic_cast<DWFEPlotSection*>(second), nullptr);
  // The cast names the way to the owner base, through the property container, so that both
  // pointers refer to the same base object. Addresses of different bases of one object may differ.
  EXPECT_EQ(second->currentOwner(), static_cast<DWFCore::DWFOwner*>(static_cast<DWFPropertyContainer*>(&manifest)));
  std::unique_ptr<DWFManifest::SectionIterator> plots(manifest.findSectionsByType(u"invalid.dwf-toolkit.dwf.ePlot"));
  int count = 0;
  for (; plots->hasCurrent(); plots->advance()) ++count;
  EXPECT_EQ(count, 2);
  // The list keeps reading order, which for these sections, none of them global, is the order in
  // the document.
  std::unique_ptr<DWFManifest::SectionIterator> all(manifest.getSections());
  EXPECT_EQ(all->get()->title(), u"1");
  // advance tells whether there is an element at the new position. With three sections the first
  // two calls succeed and the third runs off the end; calling it again stays there and does no
  // harm.
  EXPECT_TRUE(all->advance());
  EXPECT_TRUE(all->advance());
  EXPECT_FALSE(all->advance());
  EXPECT_FALSE(all->advance());
  dwftest::expectThrow<DWFCore::DWFDoesNotExistException>([&] { all->get(); }, u"No more elements",
                                                          "DWFToolkit::DWFManifest::SectionIterator::get");
  // Even after the end was reached and get has thrown, restart makes the iterator usable again
  // from the first section.
  all->restart();
  EXPECT_EQ(all->get()->title(), u"1");
}

// Owns sections for the manifest to observe.
struct OtherOwner : DWFCore::DWFOwner {};

TEST(Manifest, ObservedSectionsThatGoAwayLeaveItsIndexes) {
  MemoryPackageReader package;
  // The owner and the package are declared before the sections, so they are destroyed after them
  // and stay valid for as long as a section may refer to them.
  OtherOwner owner;
  auto first = std::make_unique<DWFSection>(u"t", u"same", u"1", &package);
  auto second = std::make_unique<DWFSection>(u"t", u"same", u"2", &package);
  // The owner has to be set before the section is handed over: a section that already belongs to
  // someone is only observed by the manifest, not taken.
  first->setOwner(&owner);
  second->setOwner(&owner);
  {
    DWFManifest manifest(&package);
    // Two unique_ptr objects briefly hold the same section here. That works only because the
    // manifest gives up the passed pointer without deleting when the section has another owner.
    // The null result means that nothing is passed on to a further reader.
    EXPECT_EQ(manifest.provideSection(std::unique_ptr<DWFSection>(first.get())), nullptr);
    EXPECT_EQ(manifest.provideSection(std::unique_ptr<DWFSection>(second.get())), nullptr);
    // The earlier section of the name goes: the later one keeps the name's entry.
    first.reset();
    EXPECT_EQ(manifest.findSectionByName(u"same"), second.get());
    // The type index held both sections, so exactly one may remain.
    std::unique_ptr<DWFManifest::SectionIterator> left(manifest.findSectionsByType(u"t"));
    EXPECT_EQ(left->get(), second.get());
    EXPECT_FALSE(left->advance());
    second.reset();
    EXPECT_EQ(manifest.findSectionByName(u"same"), nullptr);
    std::unique_ptr<DWFManifest::SectionIterator> none(manifest.getSections());
    EXPECT_FALSE(none->hasCurrent());
  }
  // A section still observed when the manifest goes is left to its owner, unobserved.
  auto kept = std::make_unique<DWFSection>(u"t", u"k", u"", &package);
  kept->setOwner(&owner);
  {
    DWFManifest manifest(&package);
    manifest.provideSection(std::unique_ptr<DWFSection>(kept.get()));
  }
  // The manifest is already gone at this point. Had it stayed registered as an observer, deleting
  // the section would call into a destroyed object.
  kept.reset();
}

// Drops the sections whose name begins with "x" and counts what it saw.
class DroppingFilter : public DWFManifestReader {
 public:
  // The filter only passes judgement on objects that another reader has built, so it needs no
  // package of its own.
  DroppingFilter() : DWFManifestReader(nullptr) {}
  int seen = 0;
  // Ownership passes through this call. Returning the section hands it on, while returning null
  // lets the parameter delete it on the way out, so that the manifest never gets to see it.
  std::unique_ptr<DWFSection> provideSection(std::unique_ptr<DWFSection> section) override {
    ++seen;
    if (utf8(section->name()).rfind("x", 0) == 0) return nullptr;
    return section;
  }
  // Doubling makes the filter's effect visible: the 3 in the document below reaches the manifest
  // as 6.
  double provideVersion(double version) override { return version * 2; }
};

TEST(Manifest, AFilterSeesEachObjectFirst) {
  MemoryPackageReader package;
  DWFManifest manifest(&package);
  DroppingFilter filter;
  manifest.setFilter(&filter);
  parseManifest(manifest,
                "<Manifest version=\"3\"><Sections><Section name=\"x1\"/><Section name=\"k\"/></Sections></Manifest>",
                1);
  // The count includes the section that was dropped, so the filter was asked about both.
  EXPECT_EQ(filter.seen, 2);
  EXPECT_EQ(manifest.version(), 6.0);
  EXPECT_EQ(manifest.findSectionByName(u"x1"), nullptr);
  EXPECT_NE(manifest.findSectionByName(u"k"), nullptr);
}

const char* const kPresentations =
    "<ContentPresentation version=\"1.0\"><Presentations><Presentation id=\"P\"/></Presentations>"
    "</ContentPresentation>";

TEST(Manifest, PresentationsAreLoadedWhileTheManifestIsRead) {
  for (std::size_t piece : {std::size_t(-1), std::size_t(1)}) {
    MemoryPackageReader package;
    package.piece = piece;
    package.entries["a.presentations.xml"] = kPresentations;
    package.entries["b.presentations.xml"] = kPresentations;
    DWFManifest manifest(&package);
    // The second element replaces the first, which is freed (ASan sees a leak otherwise).
    parseManifest(manifest,
                  "<Manifest><Interfaces><Interface objectId=\"A\"/></Interfaces>"
                  "<dwf:Presentations href=\"a.presentations.xml\"/><Presentations href=\"b.presentations.xml\"/>"
                  "</Manifest>",
                  piece);
    DWFPackageContentPresentations* presentations = manifest.packageContentPresentations();
    ASSERT_NE(presentations, nullptr);
    EXPECT_EQ(utf8(presentations->href()), "b.presentations.xml");
    EXPECT_TRUE(presentations->loaded());
    // Both parts were opened, the replaced one as well, so each element loads its part as soon as
    // it is read. None of the opened streams may still be alive afterwards.
    EXPECT_EQ(package.opened, 2);
    EXPECT_EQ(package.alive, 0);
    const std::string written = writtenManifest(manifest);
    EXPECT_NE(written.find("Presentations href="), std::string::npos) << written;
    EXPECT_TRUE(package_test::xmllintAccepts(written));
  }
  // A part the package does not have ends the read.
  MemoryPackageReader package;
  DWFManifest manifest(&package);
  // The package here has no entries. The failure to find the part passes through the parser and
  // reaches the caller of the parse, so a missing presentation is not silently skipped.
  EXPECT_THROW(parseManifest(manifest, "<Manifest><Presentations href=\"none.xml\"/></Manifest>", std::size_t(-1)),
               DWFCore::DWFDoesNotExistException);
}

TEST(Manifest, SectionsShareItsContentManagerWhileItLasts) {
  MemoryPackageReader package;
  DWFManifest manifest(&package);
  // The contents stand after the sections, so both sections exist before the first content is
  // read. They must still end up with the very manager that receives it.
  parseManifest(manifest,
                "<Manifest><Sections><Section name=\"a\"/><Section name=\"b\" type=\"invalid.dwf-toolkit.dwf."
                "ePlotGlobal\"/></Sections><Contents><Content href=\"C.content.xml\"/></Contents></Manifest>",
                1);
  DWFContentManager* manager = manifest.contentManager();
  ASSERT_NE(manager, nullptr);
  // The element has no contentId, so the id is taken from the path: "C.content.xml" without its
  // ending gives "C".
  EXPECT_NE(manager->getContent(u"C"), nullptr);
  EXPECT_EQ(manifest.findSectionByName(u"a")->contentManager(), manager);
  EXPECT_EQ(manifest.findSectionByName(u"b")->contentManager(), manager);
  // Taken over by another owner and deleted there: neither the manifest nor a section keeps it.
  OtherOwner owner;
  // Setting a new owner takes the manager out of the manifest's hands, which makes the delete
  // below the only one.
  manager->setOwner(&owner);
  delete manager;
  // The manifest and its sections all held the manager's address, and each has to let go when it
  // is deleted. Otherwise the next lookup of a content would follow a dangling pointer.
  EXPECT_EQ(manifest.contentManager(), nullptr);
  EXPECT_EQ(manifest.findSectionByName(u"a")->contentManager(), nullptr);
  EXPECT_EQ(manifest.findSectionByName(u"b")->contentManager(), nullptr);
}

TEST(Manifest, ContentsTheManagerKeepsAndThoseItRefuses) {
  MemoryPackageReader package;
  DWFManifest manifest(&package);
  // The second has the first's id and is dropped; the third has the empty id, which is no
  // request for the primary content here (a fuzzer's finding: it was freed while filed).
  parseManifest(manifest,
                "<Manifest><Interfaces><Interface objectId=\"A\"/></Interfaces><Contents>"
                "<Content href=\"A.content.xml\"/><Content contentId=\"A\" href=\"again.xml\"/>"
                "<Content href=\".content.xml\"/></Contents></Manifest>",
                std::size_t(-1));
  const DWFContentManager::tContentMap& contents = manifest.contentManager()->contents();
  // Three contents were read and two are kept: one under "A", and one under the empty id, whose
  // path has nothing in front of its ending.
  EXPECT_EQ(contents.count(), 2u);
  // The path shows which of the two contents with id A has stayed: the first, not "again.xml".
  EXPECT_EQ(utf8(manifest.contentManager()->getContent(u"A")->href()), "A.content.xml");
  const std::string written = writtenManifest(manifest);
  EXPECT_NE(written.find("<dwf:Contents><dwf:Content href=\"A.content.xml\""), std::string::npos) << written;
}

TEST(Manifest, ObservedSectionsOutlivingTheManifestForgetItsManager) {
  MemoryPackageReader package;
  OtherOwner owner;
  auto section = std::make_unique<DWFSection>(u"t", u"s", u"", &package);
  section->setOwner(&owner);
  {
    DWFManifest manifest(&package);
    manifest.provideSection(std::unique_ptr<DWFSection>(section.get()));
    // The manifest gives its manager to a section it merely observes, just as it does to those it
    // owns.
    EXPECT_EQ(section->contentManager(), manifest.contentManager());
  }
  // The manager goes together with the manifest, while the section lives on with its own owner, so
  // the section's pointer must have been cleared by then.
  EXPECT_EQ(section->contentManager(), nullptr);
}

// Used without a derived class, the reader builds each object, offers it to its own provide
// methods, and has to free whatever nobody takes. The document therefore contains one of nearly
// every kind, so that a leak checker would notice an object left behind.
TEST(Manifest, AReaderAloneKeepsNothing) {
  MemoryPackageReader package;
  DWFManifestReader reader(&package);
  parseManifest(reader,
                "<Manifest version=\"6\"><Interfaces><Interface objectId=\"A\"/></Interfaces><Properties>"
                "<Property name=\"p\"/></Properties><Sections><Section name=\"s\"><Toc><Resource href=\"r\"/></Toc>"
                "</Section></Sections><Dependencies><Dependency/></Dependencies></Manifest>",
                1);
  // A mask without sections builds none.
  DWFManifestReader some(&package, DWFManifestReader::eProvideVersion);
  parseManifest(some, "<Manifest version=\"6\"><Sections><Section name=\"s\"/></Sections></Manifest>", 1);
  // Reading a Resource entry only records its path; neither document may cause the package to open
  // a part.
  EXPECT_EQ(package.opened, 0);
}

}  // namespace
