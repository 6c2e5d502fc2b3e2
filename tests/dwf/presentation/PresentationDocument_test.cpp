// A whole presentation tree written as presentation document markup: two views with property
// references and nested nodes with icons, in the document form and in the section descriptor
// form (prefixed wrappers, unprefixed elements). xmllint must accept both silently, Python's
// ElementTree must find exactly the model built here independently, and writing again must give
// the same text (the ids assigned on the first write are kept).
#include <gtest/gtest.h>

#include <memory>

#include "dwf/package/Resource.h"
#include "dwf/package/Section.h"
#include "dwf/presentation/utility/ContentPresentationContainer.h"
#include "tests/dwf/presentation/PresentationTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::render;
using package_test::utf8;

namespace {

// Compares the document on standard input (its root, or the root's first child when wrapped)
// with the model; "*" stands for a generated 22-character id. Prints "same" or the difference.
const char* const kModelScript = R"PY(
import re, sys
import xml.etree.ElementTree as ET

wrapped = sys.argv[1] == 'wrapped' if len(sys.argv) > 1 else False
text = sys.stdin.read()
mode, document = text.split('\n', 1)
root = ET.fromstring(document)
if mode == 'wrapped':
    root = root[0]
W = '{urn:test:eModel}' if mode == 'wrapped' else ''

def E(tag, attrib, *children, wrapper=False):
    e = ET.Element((W if wrapper else '') + tag, attrib)
    e.extend(children)
    return e

def icons(**kw):
    return {k + 'IconURI': v for k, v in kw.items()}

model = E('Presentation', {'id': 'P', 'label': 'Plan & Section'},
  E('Views', {},
    E('View', {'id': 'V1', 'label': 'By set', 'setId': 'S1', 'useDefaultPropertyIfMissing': 'true'},
      E('PropertyReferences', {},
        E('PropertyReference', {'id': 'R1', 'setId': 'S1', 'name': 'Width', 'category': 'Size', 'label': 'W'}),
        E('PropertyReference', {'id': '*', 'name': 'Height'}),
        wrapper=True),
      E('Nodes', {},
        E('Node', dict({'id': 'N1', 'label': 'Doors', 'exclusivity': 'true'},
                       **icons(default='section=sheet1&resource=ICON1', active='resource=ICON1')),
          E('Nodes', {},
            E('Node', {'id': 'N2', 'label': '<inner>', 'hidden': 'true'},
              E('Nodes', {}, E('Node', {'id': '*'}), wrapper=True)),
            wrapper=True)),
        E('Node', {'id': 'N3', 'expandedIconURI': 'x.png'}),
        wrapper=True)),
    E('View', {'id': 'V2', 'schemaId': 'C1', 'useDefaultPropertyIfMissing': 'false', 'hidden': 'true'},
      E('PropertyReferences', {},
        E('PropertyReference', {'id': 'R2', 'schemaId': 'C1', 'name': 'Area'}),
        wrapper=True)),
    wrapper=True))

def diff(expected, found, path):
    if expected.tag != found.tag:
        return '%s: tag %s != %s' % (path, found.tag, expected.tag)
    if set(expected.attrib) != set(found.attrib):
        return '%s: attributes %s != %s' % (path, sorted(found.attrib), sorted(expected.attrib))
    for k, v in expected.attrib.items():
        got = found.attrib[k]
        if v == '*' and re.fullmatch(r'[A-Za-z0-9+_]{22}', got):
            continue
        if v != got:
            return '%s@%s: %r != %r' % (path, k, got, v)
    if len(expected) != len(found):
        return '%s: %d children != %d' % (path, len(found), len(expected))
    for i, (e, f) in enumerate(zip(expected, found)):
        d = diff(e, f, path + '/' + e.tag + '[%d]' % i)
        if d:
            return d
    return None

d = diff(model, root, model.tag)
print(d if d else 'same')
)PY";

// Each test gets a tree built here by hand, parallel to the Python model in kModelScript, so a
// change to one needs the same change in the other. Most ids are fixed. The Height reference and
// the node under N2 are left without one, and the model marks those two places with "*" because
// their ids are generated during the first write.
class PresentationDocument : public ::testing::Test {
 protected:
  PresentationDocument()
      : icon(u"icon", u"icon", u"image/png"), section(u"ePlot", u"sheet1", u"Sheet", nullptr) {
    // The icon URIs in the model name the resource by this id, as in "resource=ICON1".
    icon.setObjectID(u"ICON1");
    // The ampersand, like the angle brackets in the label of N2, must be escaped on writing, or
    // the text would not parse back to the same label.
    presentation = std::make_unique<DWFContentPresentation>(u"Plan & Section", u"P");
    auto* bySet = new DWFContentPresentationView(u"By set", u"V1");
    // The flag ends up as useDefaultPropertyIfMissing, which the model expects as "true" here and
    // as an explicit "false" on V2, so a false value must be written too.
    bySet->setPropertySetID(u"S1", true);
    auto* width = new DWFPropertyReference(u"R1");
    width->setReferenceWithSetID(u"S1", u"Width", u"Size", u"W");
    bySet->addPropertyReference(width);
    // No id, and an empty category and label: the model expects a generated id and the name, with
    // no attribute for the empty values.
    auto* height = new DWFPropertyReference;
    height->setReference(u"Height", DWFString(), DWFString());
    bySet->addPropertyReference(height);
    auto* doors = new DWFContentPresentationNode(u"Doors", u"N1");
    doors->setExclusivity(true);
    // With a section the URI becomes "section=sheet1&resource=ICON1"; the active icon on the next
    // line is given none and becomes just "resource=ICON1".
    doors->setDefaultIconResource(&icon, &section);
    doors->setActiveIconResource(&icon);
    auto* inner = new DWFContentPresentationNode(u"<inner>", u"N2");
    inner->setHidden(true);
    // A node with nothing set still has to appear as an element, carrying a generated id as its
    // single attribute.
    inner->addChildNode(new DWFContentPresentationNode);
    doors->addChildNode(inner);
    bySet->addNode(doors);
    // The empty label must leave out the attribute altogether, since diff compares the sets of
    // attribute names before their values.
    auto* last = new DWFContentPresentationNode(u"", u"N3");
    last->setExpandedIconURI(u"x.png");
    bySet->addNode(last);
    presentation->addView(bySet);
    auto* bySchema = new DWFContentPresentationView(u"", u"V2");
    bySchema->setPropertySchemaID(u"C1", false);
    bySchema->setHidden(true);
    auto* area = new DWFPropertyReference(u"R2");
    area->setReferenceWithSchemaID(u"C1", u"Area", DWFString(), DWFString());
    bySchema->addPropertyReference(area);
    presentation->addView(bySchema);
  }

  // The tree lives on between calls, so an id assigned during one write is still there in the
  // next.
  std::string write(uint32_t flags) {
    return render([&](DWFCore::DWFXMLSerializer& s) { presentation->serializeXML(s, flags); });
  }

  // The mode travels as the first line of standard input, where the script splits it off before
  // parsing the rest as XML. When the script prints nothing, "no output" is returned, so the
  // comparison with "same" fails with a readable text instead of indexing an empty list.
  static std::string compare(const std::string& mode, const std::string& document) {
    const auto lines = dwftest::pythonLines(kModelScript, mode + "\n" + document);
    return lines.empty() ? "no output" : lines[0];
  }

  // The nodes are handed the addresses of icon and section. Members are destroyed in reverse order
  // of declaration, so presentation has to stay declared after both for the tree to go first.
  DWFResource icon;
  DWFSection section;
  std::unique_ptr<DWFContentPresentation> presentation;
};

TEST_F(PresentationDocument, TheDocumentFormMatchesTheModelAndIsWrittenAgainIdentically) {
  const std::string first = write(ePresentationsDocument);
  int status = 0;
  // xmllint's output and its exit status are checked separately: a warning with status 0 fails
  // just as an error does.
  EXPECT_EQ(dwftest::xmllint(first, status), "") << first;
  EXPECT_EQ(status, 0);
  EXPECT_EQ(compare("plain", first), "same") << first;
  // Text equality is stricter than the model here, which accepts any 22-character id at "*"; ids
  // generated afresh on a second write would show up only in this line.
  EXPECT_EQ(write(ePresentationsDocument), first);
}

TEST_F(PresentationDocument, TheDescriptorFormPrefixesOnlyTheWrappers) {
  const std::string fragment = write(ePresentationsDocument | eDescriptorForm | ePrefixEModel);
  // The wrapper carries the prefix while the View inside it does not, and nothing stands between
  // the two tags.
  EXPECT_NE(fragment.find("<eModel:Views><View "), std::string::npos) << fragment;
  EXPECT_TRUE(package_test::xmllintAccepts(fragment));
  // The fragment uses the eModel prefix without being a whole document, so it is compared inside a
  // wrapping root. In "wrapped" mode the script steps down to that root's first child and expects
  // the wrappers in the namespace urn:test:eModel.
  EXPECT_EQ(compare("wrapped", package_test::wrap(fragment)), "same") << fragment;
  // The same ids as the document form.
  const std::string document = write(ePresentationsDocument);
  EXPECT_EQ(compare("plain", document), "same");
}

TEST_F(PresentationDocument, OtherFormsWriteNothingButStillWalkTheTree) {
  // Neither set of flags contains ePresentationsDocument, and without it the descriptor form that
  // worked in the test above yields no text at all.
  EXPECT_EQ(write(eDescriptorForm), "");
  EXPECT_EQ(write(eManifestForm | eAttributesOnly), "");
}

}  // namespace
