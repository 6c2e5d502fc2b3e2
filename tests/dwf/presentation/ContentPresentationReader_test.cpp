// DWFContentPresentationReader: the depth grammar and the element mask, the order objects are
// handed over in (children first, chained reader first), what stands in the wrong place, the
// ownership of what no hook keeps (LeakSanitizer watches), a failed parse and the next document,
// and the node nesting limit. Every document is read whole and one byte per read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dwf/presentation/ContentPresentationReader.h"
#include "dwf/presentation/utility/ContentPresentationContainer.h"
#include "tests/dwf/presentation/PresentationTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::render;
using presentation_test::parse;
using presentation_test::utf8;

namespace {

typedef std::vector<std::string> Log;

// Shows an empty id as a dash, so that an object without an id still leaves a readable entry in
// the log.
std::string idOf(const DWFString& id) { return id.empty() ? "-" : utf8(id); }

// Keeps the presentations it reads and logs every hand-over.
class KeepingReader : public DWFContentPresentationReader {
 public:
  class Container : public DWFContentPresentationContainer {
   public:
    // Renders the presentations kept so far. With none kept the text is empty, which the tables
    // below use as the expected result.
    std::string write() {
      return render([&](DWFCore::DWFXMLSerializer& s) { _presentationsSerializer.serializeXML(s, ePresentationsDocument); });
    }
  };

  explicit KeepingReader(uint8_t mask = eProvideAll) : DWFContentPresentationReader(nullptr, mask) {}
  Log log;
  Container kept;

  // The number prints as 1.000000 and is cut to its first three characters, giving version:1.0. It
  // is returned unchanged.
  double provideVersion(double version) override {
    log.push_back("version:" + std::to_string(version).substr(0, 3));
    return version;
  }
  // Takes the presentation out of the reader's hands: the pointer is released into the container
  // and null is returned, so just one owner remains. The null checks here and in the other hooks
  // allow for a chained reader that has already kept or dropped the object.
  std::unique_ptr<DWFContentPresentation> provideContentPresentation(
      std::unique_ptr<DWFContentPresentation> presentation) override {
    if (presentation) log.push_back("presentation:" + idOf(presentation->id()));
    if (presentation) kept.addPresentation(presentation.release(), true);
    return nullptr;
  }
  // Returning the object gives it back to the reader, which attaches it to its parent. The
  // remaining hooks work the same way, so they log without changing the tree.
  std::unique_ptr<DWFContentPresentationView> provideView(std::unique_ptr<DWFContentPresentationView> view) override {
    if (view) log.push_back("view:" + idOf(view->id()));
    return view;
  }
  std::unique_ptr<DWFPropertyReference> providePropertyReference(
      std::unique_ptr<DWFPropertyReference> reference) override {
    if (reference) log.push_back("reference:" + idOf(reference->id()));
    return reference;
  }
  std::unique_ptr<DWFContentPresentationNode> provideNode(std::unique_ptr<DWFContentPresentationNode> node) override {
    if (node) log.push_back("node:" + idOf(node->id()));
    return node;
  }
  std::unique_ptr<DWFContentPresentationReferenceNode> provideReferenceNode(
      std::unique_ptr<DWFContentPresentationReferenceNode> node) override {
    if (node) log.push_back("referenceNode:" + idOf(node->id()));
    return node;
  }
  std::unique_ptr<DWFContentPresentationModelViewNode> provideModelViewNode(
      std::unique_ptr<DWFContentPresentationModelViewNode> node) override {
    if (node) log.push_back("modelViewNode:" + idOf(node->id()));
    return node;
  }
};

// Reads the document whole and one byte per read; both must give the same log and tree.
struct Result {
  Log log;
  std::string written;
};
// Parses the same text with two fresh readers, so nothing carries over from one run to the other.
// Splitting every tag and value across reads has to leave the log and the tree unchanged.
Result read(const std::string& document, uint8_t mask = DWFContentPresentationReader::eProvideAll) {
  Result results[2];
  // The value serves twice: as the piece size, where 0 means the whole document and 1 a single
  // byte, and as the slot for the result.
  for (std::size_t piece : {0, 1}) {
    KeepingReader reader(mask);
    parse(reader, document, piece);
    results[piece] = Result{reader.log, reader.kept.write()};
  }
  EXPECT_EQ(results[0].log, results[1].log);
  EXPECT_EQ(results[0].written, results[1].written);
  return results[0];
}

// Wraps the views in the levels the reader expects above them. Documents built this way have
// version 1.0 and one presentation with the id P, which is why their logs usually begin and end
// with those two entries.
std::string inPresentation(const std::string& views) {
  return "<ContentPresentation version=\"1.0\"><Presentations><Presentation id=\"P\"><Views>" + views +
         "</Views></Presentation></Presentations></ContentPresentation>";
}

TEST(ContentPresentationReader, HandsChildrenOverBeforeTheirParents) {
  // An object is handed over when its element ends, so the innermost node C comes before B and A.
  // R2 stands after C's Nodes but still inside B, and is therefore logged between node:C and
  // node:B.
  const Result result = read(inPresentation(
      "<View id=\"V\"><PropertyReferences><PropertyReference id=\"R\" name=\"n\"/></PropertyReferences>"
      "<Nodes><Node id=\"A\"><Nodes><Node id=\"B\"><Nodes><Node id=\"C\"/></Nodes>"
      "<PropertyReference id=\"R2\" name=\"m\"/></Node></Nodes></Node></Nodes></View>"));
  EXPECT_EQ(result.log, (Log{"version:1.0", "reference:R", "node:C", "reference:R2", "node:B", "node:A", "view:V",
                             "presentation:P"}));
  // The reference read inside a node belongs to the view.
  EXPECT_EQ(result.written,
            "<Presentations><Presentation id=\"P\"><Views><View id=\"V\"><PropertyReferences>"
            "<PropertyReference id=\"R\" name=\"n\"/><PropertyReference id=\"R2\" name=\"m\"/></PropertyReferences>"
            "<Nodes><Node id=\"A\"><Nodes><Node id=\"B\"><Nodes><Node id=\"C\"/></Nodes></Node></Nodes></Node></Nodes>"
            "</View></Views></Presentation></Presentations>");
}

TEST(ContentPresentationReader, TheMaskSwitchesKindsOff) {
  // One document with a reference and a node of each of the three kinds serves every mask, so a
  // difference between rows can come only from the mask.
  const std::string document = inPresentation(
      "<View id=\"V\"><PropertyReferences><PropertyReference id=\"R\" name=\"n\"/></PropertyReferences>"
      "<Nodes><Node id=\"A\"/><ReferenceNode id=\"B\"/><ModelViewNode id=\"C\"/></Nodes></View>");
  struct Row {
    uint8_t mask;
    Log log;
    std::string written;
  };
  // The first four rows add one kind at a time: 0x02 gives the presentation alone, 0x03 adds the
  // version, 0x07 the view and 0x0F the property reference. 0x65 lacks 0x02, so everything below
  // the presentation disappears although the view is switched on. 0x66 drops the version and the
  // plain node but still attaches the other two node kinds to the view.
  const Row rows[] = {
      {0x02, {"presentation:P"}, "<Presentations><Presentation id=\"P\"/></Presentations>"},
      {0x03, {"version:1.0", "presentation:P"}, "<Presentations><Presentation id=\"P\"/></Presentations>"},
      {0x07,
       {"version:1.0", "view:V", "presentation:P"},
       "<Presentations><Presentation id=\"P\"><Views><View id=\"V\"/></Views></Presentation></Presentations>"},
      {0x0F,
       {"version:1.0", "reference:R", "view:V", "presentation:P"},
       "<Presentations><Presentation id=\"P\"><Views><View id=\"V\"><PropertyReferences><PropertyReference id=\"R\" "
       "name=\"n\"/></PropertyReferences></View></Views></Presentation></Presentations>"},
      {0x65,
       {"version:1.0"},
       ""},
      {0x66,
       {"referenceNode:B", "modelViewNode:C", "view:V", "presentation:P"},
       "<Presentations><Presentation id=\"P\"><Views><View id=\"V\"><Nodes><ReferenceNode id=\"B\"/>"
       "<ModelViewNode id=\"C\"><ModelScene/></ModelViewNode></Nodes></View></Views></Presentation></Presentations>"},
  };
  for (const Row& row : rows) {
    const Result result = read(document, row.mask);
    // The mask is cast to int because a uint8_t would be printed as a character.
    EXPECT_EQ(result.log, row.log) << int(row.mask);
    EXPECT_EQ(result.written, row.written) << int(row.mask);
  }
}

TEST(ContentPresentationReader, IgnoresWhatStandsInTheWrongPlace) {
  struct Row {
    const char* what;
    std::string document;
    Log log;
    std::string written;
  };
  // The first row has no version attribute, which is reported as 0.0, while a prefixed root in the
  // second gives no version call at all. In the third, C is complete and is handed over, but its
  // parent B has no view to go to, so neither reaches the written tree.
  const Row rows[] = {
      {"a View under another depth-2 element, with its nodes",
       "<ContentPresentation><Presentations><Other><Views><View id=\"V\"><Nodes><Node id=\"A\"/></Nodes></View>"
       "</Views></Other></Presentations></ContentPresentation>",
       {"version:0.0"},
       ""},
      {"prefixed names match nothing",
       "<dwf:ContentPresentation xmlns:dwf=\"u\"><Presentations><dwf:Presentation id=\"P\"/></Presentations>"
       "</dwf:ContentPresentation>",
       {},
       ""},
      {"nodes with no view: a Node is not built, a ReferenceNode is built and freed",
       inPresentation("<Other><Node id=\"A\"/><ReferenceNode id=\"B\"><Nodes><Node id=\"C\"/></Nodes></ReferenceNode>"
                      "</Other>"),
       {"version:1.0", "node:C", "presentation:P"},
       "<Presentations><Presentation id=\"P\"/></Presentations>"},
      {"a reference after its view has ended goes to no view",
       inPresentation("<View id=\"V\"/><Other><PropertyReference id=\"R\" name=\"n\"/></Other>"),
       {"version:1.0", "view:V", "reference:R", "presentation:P"},
       "<Presentations><Presentation id=\"P\"><Views><View id=\"V\"/></Views></Presentation></Presentations>"},
      {"property reference URIs: only on reference nodes, only with both attributes",
       inPresentation("<View id=\"V\"><Nodes><Node id=\"A\"><PropertyReferenceURI propertyReferenceID=\"x\" uri=\"u\"/>"
                      "</Node><ReferenceNode id=\"B\"><PropertyReferenceURIs><PropertyReferenceURI uri=\"only\"/>"
                      "<PropertyReferenceURI propertyReferenceID=\"R\" uri=\"u\"/></PropertyReferenceURIs>"
                      "</ReferenceNode></Nodes></View>"),
       {"version:1.0", "node:A", "referenceNode:B", "view:V", "presentation:P"},
       "<Presentations><Presentation id=\"P\"><Views><View id=\"V\"><Nodes><Node id=\"A\"/><ReferenceNode id=\"B\">"
       "<PropertyReferenceURIs><PropertyReferenceURI propertyReferenceID=\"R\" uri=\"u\"/></PropertyReferenceURIs>"
       "</ReferenceNode></Nodes></View></Views></Presentation></Presentations>"},
  };
  for (const Row& row : rows) {
    const Result result = read(row.document);
    // The log and the tree are checked separately because they can differ: the reference after its
    // view appears in the log but nowhere in the output.
    EXPECT_EQ(result.log, row.log) << row.what;
    EXPECT_EQ(result.written, row.written) << row.what;
  }
}

// Replaces every plain node it is given by one of its own, and drops views with the id "drop".
class ReplacingReader : public DWFContentPresentationReader {
 public:
  std::unique_ptr<DWFContentPresentationNode> provideNode(std::unique_ptr<DWFContentPresentationNode> node) override {
    // The node passed in is destroyed when the function returns, so its id is copied into the
    // replacement first. The new label is what shows in the output that the exchange took place.
    return std::make_unique<DWFContentPresentationNode>(u"replaced", node->id());
  }
  std::unique_ptr<DWFContentPresentationView> provideView(std::unique_ptr<DWFContentPresentationView> view) override {
    // Returning null destroys the view together with the nodes already attached to it.
    if (utf8(view->id()) == "drop") return nullptr;
    return view;
  }
};

TEST(ContentPresentationReader, AChainedReaderSeesEachObjectFirstAndMayReplaceIt) {
  // A chained reader must behave the same whether the document arrives whole or byte by byte, so
  // both sizes are run, each with a new pair of readers.
  for (std::size_t piece : {0, 1}) {
    KeepingReader reader;
    ReplacingReader chained;
    // The chained reader is a local object, so the outer reader only borrows it.
    reader.setChainedReader(&chained);
    parse(reader,
          inPresentation("<View id=\"V\"><Nodes><Node id=\"A\"/></Nodes></View><View id=\"drop\"><Nodes>"
                         "<Node id=\"B\"/></Nodes></View>"),
          piece);
    // There is no entry for the dropped view, because the outer reader logs only what the chained
    // one returns. Its node B was complete earlier and is therefore still logged.
    EXPECT_EQ(reader.log, (Log{"version:1.0", "node:A", "view:V", "node:B", "presentation:P"}));
    EXPECT_EQ(reader.kept.write(),
              "<Presentations><Presentation id=\"P\"><Views><View id=\"V\"><Nodes><Node id=\"A\" label=\"replaced\"/>"
              "</Nodes></View></Views></Presentation></Presentations>");
  }
}

TEST(ContentPresentationReader, AFailedParseFreesWhatWasOpenAndTheNextDocumentStartsClean) {
  // One reader is used for all three documents on purpose, since the point is what a failure
  // leaves behind in it.
  KeepingReader reader;
  // Cut off inside a model-view node with a pending colour change; then an empty node id.
  EXPECT_THROW(parse(reader, inPresentation("<View id=\"V\"><Nodes><Node id=\"A\"><Nodes><ModelViewNode id=\"M\">"
                                            "<InstanceAttributes id=\"i\"/><Color mask=\"1\">")
                                 .substr(0, 200)),
               DWFCore::DWFIOException);
  // Drops the objects the failed parse had under construction. It has to come before the reader is
  // used again, so that the next document does not start inside the old one.
  reader.discardPendingDocument();
  // This failure comes from the node refusing an empty id, not from the XML, and so leaves the
  // reader in the middle of a document for a different reason.
  EXPECT_THROW(parse(reader, inPresentation("<View id=\"V\"><Nodes><Node id=\"\"/></Nodes></View>")),
               DWFCore::DWFInvalidArgumentException);
  reader.discardPendingDocument();
  // The log gathers entries across documents, including those made before the failures, so it is
  // cleared to show the third document alone.
  reader.log.clear();
  parse(reader, inPresentation("<View id=\"W\"/>"));
  EXPECT_EQ(reader.log, (Log{"version:1.0", "view:W", "presentation:P"}));
  // The container was not cleared. Finding only the presentation with view W in it proves that
  // neither failed document handed over a presentation.
  EXPECT_EQ(reader.kept.write(),
            "<Presentations><Presentation id=\"P\"><Views><View id=\"W\"/></Views></Presentation></Presentations>");
  // And a reader destroyed in the middle of a document frees what it holds.
  KeepingReader abandoned;
  // No discard follows here, which leaves the freeing of the open view and node to the reader's
  // destructor.
  EXPECT_THROW(parse(abandoned, inPresentation("<View id=\"V\"><Nodes><Node id=\"A\">")),
               DWFCore::DWFIOException);
}

TEST(ContentPresentationReader, NodesNestToALimit) {
  // Builds a single chain of nodes without ids, each inside the Nodes element of the one before,
  // so the depth equals the number of nodes.
  auto nested = [](std::size_t depth) {
    std::string nodes;
    for (std::size_t i = 0; i < depth; ++i) nodes += "<Node><Nodes>";
    for (std::size_t i = 0; i < depth; ++i) nodes += "</Nodes></Node>";
    return inPresentation("<View id=\"V\"><Nodes>" + nodes + "</Nodes></View>");
  };
  KeepingReader reader;
  parse(reader, nested(DWFContentPresentationReader::kMaximumNodeNesting));
  // Each nested node gives one entry, and the version, the view and the presentation add three
  // more: 512 levels make 515. The limit itself is thus still accepted.
  EXPECT_EQ(reader.log.size(), DWFContentPresentationReader::kMaximumNodeNesting + 3);
  KeepingReader refusing;
  // Written as a try block rather than EXPECT_THROW so that the message can be compared too. The
  // failure after the parse catches the case where one level past the limit is accepted.
  try {
    parse(refusing, nested(DWFContentPresentationReader::kMaximumNodeNesting + 1));
    ADD_FAILURE() << "no exception";
  } catch (const DWFCore::DWFUnexpectedException& e) {
    EXPECT_EQ(package_test::ascii(e.message()), "Node elements are nested more than 512 deep in the presentation document.");
  }
}

}  // namespace
