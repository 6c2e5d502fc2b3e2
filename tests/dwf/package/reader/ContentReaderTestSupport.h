// Helpers shared by the content reader's tests: a reader that records every call it receives,
// one line per call, reading a document whole or one byte per read into it, and the same record
// made by an independent model of the reading rules in Python over ElementTree.
#ifndef TESTS_DWF_PACKAGE_READER_CONTENTREADERTESTSUPPORT_H
#define TESTS_DWF_PACKAGE_READER_CONTENTREADERTESTSUPPORT_H

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "dwf/package/reader/ContentReader.h"
#include "dwfcore/Exception.h"
#include "dwfcore/XMLParser.h"
#include "tests/dwf/package/PackageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace content_reader_test {

using namespace DWFToolkit;
using package_test::utf8;

// Tabs and line breaks inside ids are kept by the reader; the record shows them escaped so that
// one call stays one line.
inline std::string escaped(const std::string& text) {
  // The backslash is doubled as well, so a tab (written \t) stays distinct from a backslash
  // followed by the letter t (written \\t). The model's esc must apply the same three
  // replacements, or equal calls would compare as different.
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

// Gives, for example, "[0:r|2:c]" for an Entity with refs="r" and classRefs="c". In the model kind
// 0 is refs and the other kinds are positions in the element's own list plus one, so the numbers
// of DWFContentReader and the order of OWN must agree. List order is kept, so a change in the
// order of references shows up as a difference.
inline std::string describe(const DWFContentReader::tUnresolvedList& unresolved) {
  std::string text = "[";
  for (std::size_t i = 0; i < unresolved.size(); ++i) {
    text += (i == 0 ? "" : "|") + std::to_string(unresolved[i].kind) + ":" + escaped(utf8(unresolved[i].ids));
  }
  return text + "]";
}

// id [references] props=category/name=value;... (the properties in write order)
inline std::string describe(DWFPropertySet* set, const DWFContentReader::tUnresolvedList& unresolved) {
  // A null element becomes visible text in the record and is not dereferenced.
  if (set == nullptr) return "(null) " + describe(unresolved);
  std::string text = escaped(utf8(set->id())) + " " + describe(unresolved) + " props=";
  // The iterator is owned here and freed on return; the loop condition also accepts a null one,
  // which gives an empty property list.
  std::unique_ptr<DWFPropertyContainer::tOrderedIterator> properties(set->getPropertiesInWriteOrder());
  // Order matters in the comparison. When a category and name come again, the model drops the
  // earlier property and appends the new one: a/n=1, b/m=2, a/n=3 must read "b/m=2;a/n=3".
  for (bool first = true; properties && properties->hasCurrent(); properties->advance(), first = false) {
    DWFProperty* property = properties->get();
    text += (first ? "" : ";") + escaped(utf8(property->getCategory())) + "/" + escaped(utf8(property->getName())) +
            "=" + escaped(utf8(property->getValue()));
  }
  return text;
}

// An absent container gives "(null)" and a container with an empty id gives nothing after the
// equals sign, so the two cases stay apart in the record.
inline std::string idOf(DWFPropertyContainer* container) {
  return container != nullptr ? escaped(utf8(container->id())) : "(null)";
}

// Records one line per call and hands every element back, so that the reader frees it.
class RecordingReader : public DWFContentReader {
 public:
  // The flags go to the base reader, which decides what is provided; this class filters nothing,
  // so the record shows exactly the calls made.
  explicit RecordingReader(int32_t flags = eProvideAll) : DWFContentReader(flags) {}
  // Public so that recordOf can append the line for an exception after the reader's own lines.
  std::vector<std::string> record;

  // The version must not be null, because a std::string is built from it. Returning the same
  // pointer leaves the value unchanged.
  const char* provideVersion(const char* version) override {
    record.push_back("version " + escaped(version));
    return version;
  }
  // The element is described while e still owns it, and the return then moves it out. In the model
  // an element is written at its end tag, after its contents, so the sets inside a class come
  // before the class line. The reference list is only read.
  std::unique_ptr<DWFClass> provideClass(std::unique_ptr<DWFClass> e, tUnresolvedList& u) override {
    record.push_back("class " + describe(e.get(), u));
    return e;
  }
  std::unique_ptr<DWFFeature> provideFeature(std::unique_ptr<DWFFeature> e, tUnresolvedList& u) override {
    record.push_back("feature " + describe(e.get(), u));
    return e;
  }
  std::unique_ptr<DWFEntity> provideEntity(std::unique_ptr<DWFEntity> e, tUnresolvedList& u) override {
    record.push_back("entity " + describe(e.get(), u));
    return e;
  }
  std::unique_ptr<DWFObject> provideObject(std::unique_ptr<DWFObject> e, tUnresolvedList& u) override {
    record.push_back("object " + describe(e.get(), u));
    return e;
  }
  std::unique_ptr<DWFGroup> provideGroup(std::unique_ptr<DWFGroup> e, tUnresolvedList& u) override {
    record.push_back("group " + describe(e.get(), u));
    return e;
  }
  // In the model this call is for a Properties element directly inside SharedProperties; one
  // nested deeper is reported through providePropertySet.
  std::unique_ptr<DWFPropertySet> provideSharedProperty(std::unique_ptr<DWFPropertySet> e,
                                                        tUnresolvedList& u) override {
    record.push_back("shared " + describe(e.get(), u));
    return e;
  }
  // The parent is still open at this point: its id is known from its start tag, but its own line
  // comes later. It can be null: in the model, an Object below a member of Objects that is not
  // itself an Object has nothing on the stack beneath it, and the line ends in parent=(null).
  std::unique_ptr<DWFObject> provideChildObject(std::unique_ptr<DWFObject> e, DWFObject* parent,
                                                tUnresolvedList& u) override {
    record.push_back("child " + describe(e.get(), u) + " parent=" + idOf(parent));
    return e;
  }
  // The owner is the nearest enclosing container, which can itself be a property set when
  // Properties elements are nested.
  std::unique_ptr<DWFPropertySet> providePropertySet(std::unique_ptr<DWFPropertySet> e, DWFPropertyContainer* owner,
                                                     tUnresolvedList& u) override {
    record.push_back("set " + describe(e.get(), u) + " owner=" + idOf(owner));
    return e;
  }
  // In the model a collection's end is reported even when it has no members, but not when its
  // provider flag is off. SharedProperties has no end call, so its closing leaves no line.
  void onEndClasses() override { record.push_back("endClasses"); }
  void onEndFeatures() override { record.push_back("endFeatures"); }
  void onEndEntities() override { record.push_back("endEntities"); }
  void onEndObjects() override { record.push_back("endObjects"); }
  void onEndGroups() override { record.push_back("endGroups"); }
  // The model expects this for any root element. A root other than Content clears the flags, so
  // endDocument is then the only line. After an exception it does not appear.
  void onEndDocument() override { record.push_back("endDocument"); }
};

// Reads document into reader, piece bytes per read of the stream (0: all at once).
inline void parse(DWFCore::DWFXMLCallback& reader, const std::string& document, std::size_t piece = 0) {
  // Size plus one is larger than the document, so one read can take all of it, and it stays above
  // zero for an empty document.
  dwftest::PieceStream stream(document, piece == 0 ? document.size() + 1 : piece);
  DWFCore::DWFXMLParser parser(reader);
  parser.parseDocument(stream);
}

// The record of one read with flags; a DWF exception that ends it adds "exception <message>".
inline std::vector<std::string> recordOf(const std::string& document, int32_t flags, std::size_t piece) {
  // Each read gets a new reader, so nothing carries over between runs. That matters because the
  // model resets the flags to 0xFFF when the root closes, and a reused reader would no longer have
  // the flags asked for.
  RecordingReader reader(flags);
  try {
    parse(reader, document, piece);
  } catch (const DWFCore::DWFException& e) {
    // Lines recorded before the failure are kept, so a comparison also checks how far the read
    // got. The message must match the model's text exactly: with 512 containers open, the next one
    // must give the nesting message on both sides. Exceptions of other types pass through to the
    // test.
    reader.record.push_back("exception " + dwftest::ascii(e.message()));
  }
  return reader.record;
}

// The reading rules modelled over ElementTree. ElementTree resolves namespaces, so the names
// the reader sees (prefix included) are put back from the prefixes declared; each prefix is
// declared once in the test documents. The first input line holds the provider flags.
inline constexpr char kPythonModel[] = R"(
import io, sys, xml.etree.ElementTree as ET
raw_input = sys.stdin.buffer.read()
first, data = raw_input.split(b'\n', 1)
flags = int(first, 0)
prefixes = {}
def raw(tag):
    if tag.startswith('{'):
        uri, local = tag[1:].split('}')
        p = prefixes[uri]
        return p + ':' + local if p else local
    return tag
def strip_dwf(n):
    return n[4:] if n.startswith('dwf:') else n
def strip_package(n):
    for p in ('dwf:', 'eCommon:', 'ePlot:', 'eModel:'):
        if n.startswith(p):
            return n[len(p):]
    return n
def esc(t):
    return t.replace('\\', '\\\\').replace('\t', '\\t').replace('\n', '\\n')
OWN = {'Class': ['classRefs'], 'Feature': ['classRefs'], 'Entity': ['entityRefs', 'classRefs', 'featureRefs'],
       'Object': ['entityRef', 'featureRefs'], 'Group': ['contentElementRefs'], 'Properties': []}
def first_of(attrs, name, strip=lambda n: n):
    for n, v in attrs:
        if strip(n) == name:
            return v
    return None
def build(kind, attrs):
    unresolved = []
    refs = first_of(attrs, 'refs')
    if refs is not None:
        unresolved.append((0, refs))
    taken = set()
    for n, v in attrs:
        if n in OWN[kind] and n not in taken:
            taken.add(n)
            unresolved.append((OWN[kind].index(n) + 1, v))
    return {'kind': kind, 'id': first_of(attrs, 'id') or '', 'unresolved': unresolved, 'props': []}
def add_property(container, attrs):
    get = lambda k: first_of(attrs, k, strip_package) or ''
    key = (get('category'), get('name'))
    container['props'] = [p for p in container['props'] if p[0] != key] + [(key, get('value'))]
def describe(c):
    refs = '[' + '|'.join('%d:%s' % (k, esc(v)) for k, v in c['unresolved']) + ']'
    props = ';'.join('%s/%s=%s' % (esc(k[0]), esc(k[1]), esc(v)) for k, v in c['props'])
    return '%s %s props=%s' % (esc(c['id']), refs, props)
class Failure(Exception):
    pass
COLLECTIONS = {'Classes': 1, 'Features': 2, 'Entities': 4, 'Objects': 8, 'Groups': 16, 'SharedProperties': 32}
MEMBERS = {1: ('Class', 'class'), 2: ('Feature', 'feature'), 4: ('Entity', 'entity'), 8: ('Object', 'object'),
           16: ('Group', 'group'), 32: ('Properties', 'shared')}
HOOKS = {1: 'endClasses', 2: 'endFeatures', 4: 'endEntities', 8: 'endObjects', 16: 'endGroups'}
out = []
depth, collection, stack = 0, 0, []
def push(kind, attrs):
    if len(stack) >= 512:
        raise Failure('Object and Properties elements are nested more than 512 deep in the content document.')
    stack.append(build(kind, attrs))
try:
    for event, item in ET.iterparse(io.BytesIO(data), events=('start-ns', 'start', 'end')):
        if event == 'start-ns':
            prefixes.setdefault(item[1], item[0])
            continue
        name = strip_dwf(raw(item.tag))
        attrs = [(raw(k), v) for k, v in item.attrib.items()]
        if event == 'start':
            d = depth
            depth += 1
            if d == 0:
                if name != 'Content':
                    flags = 0
                elif flags & 0xF00:
                    for n, v in attrs:
                        if flags & 0x100 and strip_dwf(n) == 'version':
                            out.append('version ' + esc(v))
            elif d == 1:
                collection = COLLECTIONS.get(name, 0)
                if not flags & collection:
                    collection = 0
            elif d == 2:
                if collection and name == MEMBERS[collection][0]:
                    push(name, attrs)
            elif collection == 8 and name == 'Object':
                push('Object', attrs)
            elif name == 'Properties':
                push('Properties', attrs)
            elif name == 'Property':
                if stack:
                    add_property(stack[-1], attrs)
        else:
            depth -= 1
            if depth == 0:
                out.append('endDocument')
                flags, collection, stack = 0xFFF, 0, []
            elif depth == 1:
                if collection in HOOKS:
                    out.append(HOOKS[collection])
                collection = 0
            elif depth == 2:
                if collection:
                    if not stack:
                        raise Failure('The PropertyContainer stack and UnresolvedList stack should not be empty.')
                    expected, label = MEMBERS[collection]
                    if collection != 32 and stack[-1]['kind'] != expected:
                        raise Failure('Incorrect element type on property container stack.')
                    out.append(label + ' ' + describe(stack.pop()))
            elif collection == 8 and name == 'Object':
                child = stack.pop()
                if stack and stack[-1]['kind'] != 'Object':
                    raise Failure('The container at the top of the stack should be a DWFObject.')
                out.append('child %s parent=%s' % (describe(child), esc(stack[-1]['id']) if stack else '(null)'))
            elif name == 'Properties':
                s = stack.pop()
                if not stack:
                    raise Failure('The property container stack should have owner container for the current property set.')
                out.append('set %s owner=%s' % (describe(s), esc(stack[-1]['id'])))
except Failure as failure:
    out.append('exception ' + str(failure))
for line in out:
    print(line)
)";

// Reads the document whole and one byte per read with flags; both records must agree, and,
// with checkModel, equal the Python model's. Returns the record.
inline std::vector<std::string> readBothWays(const std::string& document, int32_t flags = DWFContentReader::eProvideAll,
                                             bool checkModel = true) {
  // The whole read is the reference for both comparisons and is also what the caller gets back.
  const std::vector<std::string> whole = recordOf(document, flags, 0);
  // Single bytes split tags, attribute values and multi-byte characters across reads, so state
  // lost between reads changes the record. EXPECT lets the model check run even when this one
  // fails.
  EXPECT_EQ(recordOf(document, flags, 1), whole) << "one byte per read gives the same calls\n" << document;
  // The model catches only its own Failure, so a document that ElementTree cannot parse ends the
  // script with an error. Pass false for documents that are not well-formed XML.
  if (checkModel) {
    char first[32];
    // The model splits its input at the first newline and reads that part with int(first, 0),
    // which needs the 0x to take it as hexadecimal; 0xFFF is sent as "0xfff" and a newline. The
    // longest result is 0x, eight digits, the newline and the null, 12 bytes of the 32.
    std::snprintf(first, sizeof first, "0x%x\n", static_cast<unsigned>(flags));
    // The model prints one line per call, which is why the escaping of line breaks matters: an id
    // with a raw newline would split into two entries here. Both the order and the text of the
    // lines must agree.
    EXPECT_EQ(dwftest::pythonLines(kPythonModel, first + document), whole) << document;
  }
  return whole;
}

}  // namespace content_reader_test

#endif
