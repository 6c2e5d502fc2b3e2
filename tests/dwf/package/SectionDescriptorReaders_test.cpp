// The section descriptor readers (global, ePlot, eModel, data, signature) over hand-written
// descriptors, through recording subclasses that own what they get: root attributes with their
// prefixes, masks and gates, colours, the grammar by depth, properties at depths 2, 4 and 6,
// coordinate systems, relationships, bookmark trees, a wrong root, the builder rows still to
// come, failed parses that leave nothing behind, and hostile nesting. Every row runs whole and
// one byte per read, once with the recorder keeping what it gets and once handing it back for
// the reader to free (LeakSanitizer sees both).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dwfcore/Exception.h"
#include "tests/dwf/package/DescriptorReaderTestSupport.h"

using namespace descriptor_test;

namespace {

// Lets a table row pick a reader at run time, while readAs needs the recorder's type at compile
// time; read() connects the two.
enum Which { kGlobal, kEPlot, kEModel, kData, kSignature };

// Lines the recorder logged, then "throws <class>" when the parse failed.
template <class Recorder>
std::vector<std::string> readAs(uint32_t mask, const std::string& document, std::size_t piece, bool handBack) {
  // Each call makes its own recorder, so no mask, depth or half-built resource carries over from
  // one run to the next. When a parse throws, the recorder is destroyed with whatever was pending,
  // which is how the failure rows exercise the cleanup.
  Recorder recorder(mask);
  // Set before the parse, because it decides for each object whether the recorder keeps it or
  // returns it to the reader for deletion.
  recorder.log.handBack = handBack;
  try {
    parse(recorder, document, piece);
  } catch (const DWFCore::DWFException& e) {
    // Lines logged before the failure stay in the list, so a row can state what was delivered
    // first and which exception class ended the parse. Only DWFException is turned into a line;
    // another exception type would leave this function and fail the test.
    recorder.log.lines.push_back("throws " + package_test::ascii(e.typeName()));
  }
  return recorder.log.lines;
}

std::vector<std::string> read(Which which, uint32_t mask, const std::string& document, std::size_t piece,
                              bool handBack) {
  // There is no default case, so a compiler can warn when a new enumerator has no branch. The
  // empty list after the switch covers a value outside the enumeration.
  switch (which) {
    case kGlobal:
      return readAs<GlobalRecorder>(mask, document, piece, handBack);
    case kEPlot:
      return readAs<EPlotRecorder>(mask, document, piece, handBack);
    case kEModel:
      return readAs<EModelRecorder>(mask, document, piece, handBack);
    case kData:
      return readAs<DataRecorder>(mask, document, piece, handBack);
    case kSignature:
      return readAs<SignatureRecorder>(mask, document, piece, handBack);
  }
  return {};
}

// One case of the table: a reader, the mask it starts with, a document, and the log it must
// produce.
struct Row {
  const char* what;
  Which reader;
  // What a bit stands for depends on the reader. Rows switch something off by clearing its bit:
  // kAll & ~0x80u is 0xFF7F, which on the ePlot reader leaves out Resources, while the Bookmark
  // row clears 0x40 on the global reader.
  uint32_t mask;
  // A std::string and not a literal, because several rows splice kGraphic in at run time. Depths
  // in the row titles count the root as 0: in Page, Resources, GraphicResource, Properties,
  // Property the last is at depth 4, and a property of a coordinate system, two levels further
  // down, is at depth 6.
  std::string document;
  // Compared as a whole and in order, so both a missing line and an extra one fail. A resource's
  // line includes its properties, coordinate systems and relationships, which means it can be
  // logged only once the resource has been read to its end.
  std::vector<std::string> expected;
};

// Sets the low sixteen bits. Rows derive their masks from it by clearing single bits.
constexpr uint32_t kAll = 0xFFFF;

// A graphic resource with a property of its own, a coordinate system with one, a relationship,
// and a property at depth 6 outside any coordinate system's properties.
const std::string kGraphic =
    R"(<GraphicResource role="2d streaming graphics" mime="application/x-w2d" href="g.w2d">)"
    R"(<Properties><Property name="p" value="1"/></Properties>)"
    R"(<CoordinateSystems><CoordinateSystem name="cs"><Properties><Property name="c" value="2"/></Properties>)"
    R"(</CoordinateSystem></CoordinateSystems>)"
    R"(<Relationships><Relationship objectId="X" type="t"/></Relationships></GraphicResource>)";

// kGraphic must stay above this table: both are initialized at run time, in order of definition
// within the file, and the rows copy its text. Colours keep the low 8 bits of each number: "-1 300
// 12abc" becomes FF2C0C, since -1 ends in FF, 300 is 256 + 44 and 44 is 2C, and 12 is 0C with the
// letters after it ignored. In "256 0 1" the first number wraps to 00.
const Row kRows[] = {
    {"an ePlot page with everything its grammar has",
     kEPlot,
     kAll,
     R"(<ePlot:Page xmlns:ePlot="DWF-ePlot:1.2" version="1.2" objectId="O" name="Sheet" plotOrder="3" color="255 128 0">)"
     R"(<ePlot:Paper units="mm" width="210" height="297" color="255 255 255"/>)"
     R"(<ePlot:Properties><ePlot:Property name="_Label" value="L"/></ePlot:Properties><ePlot:Resources>)" +
         kGraphic +
         R"(<Resource role="thumbnail" mime="image/png" href="t.png"><Properties><Property name="q" value="3"/>)"
         R"(</Properties></Resource><FontResource role="font" mime="application/x-font-ttf" href="f.ttf"/>)"
         R"(<ImageResource role="preview" mime="image/png" href="i.png"/><Unknown href="u"/></ePlot:Resources>)"
         R"(</ePlot:Page>)",
     {"Version 1.2", "ObjectID O", "Name Sheet", "PlotOrder 3", "Color FF8000", "Paper 210 x 297 FFFFFF",
      "Property _Label=L", "GraphicResource Graphic g.w2d (2d streaming graphics) {p=1} cs[cs{c=2}] rel[X t]",
      "Resource Resource t.png (thumbnail) {q=3}", "FontResource Font f.ttf (font)",
      "ImageResource Image i.png (preview)"}},
    {"root attributes with the dwf: and ePlot: prefixes; the first name wins",
     kEPlot,
     kAll,
     R"(<dwf:Page dwf:name="A" ePlot:version="2" name="B" eCommon:plotOrder="-1"/>)",
     {"Name A", "Version 2", "PlotOrder -1"}},
    {"objectId after name", kEPlot, kAll, R"(<Page name="A" objectId="O"/>)", {"Name A", "ObjectID O"}},
    {"an eModel: root on the ePlot reader: its attributes only",
     kEPlot,
     kAll,
     R"(<eModel:Page name="A" version="1"><Properties><Property name="p" value="1"/></Properties></eModel:Page>)",
     {"Name A", "Version 1"}},
    {"colours: low 8 bits, runs of spaces, signs and trailing text",
     kEPlot,
     kAll,
     R"(<Page color="256 0 1"/>)",
     {"Color 000001"}},
    {"colour with runs of spaces", kEPlot, kAll, R"(<Page color="  7   8  9 "/>)", {"Color 070809"}},
    {"colour with a sign, a large number and trailing text",
     kEPlot,
     kAll,
     R"(<Page color="-1 300 12abc"/>)",
     {"Color FF2C0C"}},
    {"a colour of two numbers takes 0 for the third", kEPlot, kAll, R"(<Page color="1 2"/>)", {"Color 010200"}},
    {"an empty colour is black", kEPlot, kAll, R"(<Page color=""/>)", {"Color 000000"}},
    {"a mask without Resources skips them and their properties",
     kEPlot,
     kAll & ~0x80u,
     R"(<Page><Resources>)" + kGraphic +
         R"(</Resources><Properties><Property name="a" value="1"/></Properties></Page>)",
     {"Property a=1"}},
    {"a mask without the root attribute bits closes the gate",
     kEPlot,
     kAll & ~0x1Fu,
     R"(<Page name="A" version="1" color="1 1 1"><Properties><Property name="a" value="1"/></Properties></Page>)",
     {"Property a=1"}},
    {"a mask without name reads the other root attributes",
     kEPlot,
     kAll & ~0x1u,
     R"(<Page name="A" version="1"/>)",
     {"Version 1"}},
    {"a mask without GraphicResource skips only graphic resources",
     kEPlot,
     kAll & ~0x400u,
     R"(<Page><Resources>)" + kGraphic + R"(<Resource href="r"/></Resources></Page>)",
     {"Resource Resource r ()"}},
    {"properties at depth 2 are provided, at 4 go to the resource, at 6 to the coordinate system",
     kEModel,
     kAll,
     R"(<eModel:Space name="M" objectId="ignored" version="1" plotOrder="2"><eModel:Units type="m"/>)"
     R"(<Properties><Property name="s" value="0"/></Properties><Resources>)" +
         kGraphic +
         R"(<Resource href="r"><CoordinateSystem name="not-graphic"/><X><Y><Property name="ignored" value="x"/></Y></X>)"
         R"(</Resource></Resources></eModel:Space>)",
     {"Name M", "Version 1", "PlotOrder 2", "Units m", "Property s=0",
      "GraphicResource Graphic g.w2d (2d streaming graphics) {p=1} cs[cs{c=2}] rel[X t]", "Resource Resource r ()"}},
    {"a property at depth 6 without a coordinate system is ignored",
     kEPlot,
     kAll,
     R"(<Page><Resources><GraphicResource href="g"><A><B><C><Property name="x" value="1"/></C></B></A>)"
     R"(</GraphicResource></Resources></Page>)",
     {"GraphicResource Graphic g ()"}},
    {"collections at depth 1 only; elements at depth 3 and 5 are not looked at",
     kEPlot,
     kAll,
     R"(<Page><Other><Properties><Property name="deep" value="1"/></Properties></Other>)"
     R"(<Resources><Resource href="r"><Anything><Property name="at4" value="1"/></Anything></Resource></Resources></Page>)",
     {"Resource Resource r () {at4=1}"}},
    {"the global reader keeps a content definition as a plain resource",
     kGlobal,
     kAll,
     R"(<ePlot:Global name="G" version="1" plotOrder="9" objectId="O"><Resources>)"
     R"(<ContentResource role="content definition" href="c.xml"/>)" +
         kGraphic + R"(</Resources></ePlot:Global>)",
     {"Name G", "Version 1", "Resource Resource c.xml (content definition)",
      "GraphicResource Graphic g.w2d (2d streaming graphics) {p=1}"}},
    {"the global reader's bookmark tree A{B{D},C}, then a second top-level bookmark",
     kGlobal,
     kAll,
     R"(<eModel:Global><Bookmark name="A"><Bookmark name="B"><Bookmark name="D"/></Bookmark><Bookmark name="C"/>)"
     R"(</Bookmark><Bookmark name="E"/></eModel:Global>)",
     {"Bookmark A(B(D),C)", "Bookmark E"}},
    {"bookmarks inside Properties or Resources, or below another element, are ignored",
     kGlobal,
     kAll,
     R"(<Global><Properties><Bookmark name="P"/></Properties><Resources><Bookmark name="R"/></Resources>)"
     R"(<Bookmark name="A"><X><Bookmark name="skipped"/></X><Bookmark name="B"/></Bookmark></Global>)",
     {"Bookmark A(B)"}},
    {"a mask without Bookmark skips the tree", kGlobal, 0xFFF & ~0x40u, R"(<Global><Bookmark name="A"/></Global>)", {}},
    {"the data reader: objectId, relationships, no graphic resources",
     kData,
     kAll,
     R"(<Data:Section objectId="D" name="N" version="1" plotOrder="4"><Data:Resources>)"
     R"(<Resource href="r"><Relationships><Relationship objectId="Y" type="u"/></Relationships>)"
     R"(<CoordinateSystems><CoordinateSystem name="no"/></CoordinateSystems></Resource>)" +
         kGraphic + R"(<FontResource href="f"/><ImageResource href="i"/></Data:Resources></Data:Section>)",
     {"ObjectID D", "Name N", "Version 1", "PlotOrder 4", "Resource Resource r () rel[Y u]", "FontResource Font f ()",
      "ImageResource Image i ()"}},
    {"the signature reader: objectId, signature resources, no relationships",
     kSignature,
     kAll,
     R"(<Signatures:Section name="S" version="1" objectId="I" plotOrder="5"><Properties><Property name="a" value="b"/>)"
     R"(</Properties><Resources><SignatureResource href="s"><Relationships><Relationship objectId="Z" type="v"/>)"
     R"(</Relationships></SignatureResource><Resource href="r"/><FontResource href="f"/></Resources></Signatures:Section>)",
     {"Name S", "Version 1", "ObjectID I", "Property a=b", "SignatureResource Signature s ()",
      "Resource Resource r ()"}},
    {"a Section root is not the eModel reader's",
     kEModel,
     kAll,
     R"(<Section name="N"><Properties><Property name="a" value="b"/></Properties></Section>)",
     {"Name N"}},
    // A section content resource looks its content up in the manifest, which these packages lack.
    {"ePlot: a content definition goes to buildSectionContentResource",
     kEPlot,
     kAll,
     R"(<Page><Resources><Resource href="a"/><ContentResource role="content definition" href="c.xml"/></Resources></Page>)",
     {"Resource Resource a ()", "throws DWFUnexpectedException"}},
    {"eModel: a content definition goes to buildSectionContentResource",
     kEModel,
     kAll,
     R"(<Space><Resources><Resource role="content definition" href="c.xml"/></Resources></Space>)",
     {"throws DWFUnexpectedException"}},
    {"data: a content definition goes to buildSectionContentResource",
     kData,
     kAll,
     R"(<Section><Resources><ContentResource role="content definition" href="c.xml"/></Resources></Section>)",
     {"throws DWFUnexpectedException"}},
    {"ePlot: a ContentPresentationResource goes to buildContentPresentationResource",
     kEPlot,
     kAll,
     R"(<Page><Resources><ContentPresentationResource href="p.xml"/></Resources></Page>)",
     {"ContentPresentationResource Resource p.xml ()"}},
    {"eModel: a ContentPresentationResource goes to buildContentPresentationResource",
     kEModel,
     kAll,
     R"(<Space><Resources><ContentPresentationResource href="p.xml"/></Resources></Space>)",
     {"ContentPresentationResource Resource p.xml ()"}},
    {"data: a ContentPresentationResource goes to buildContentPresentationResource",
     kData,
     kAll,
     R"(<Section><Resources><ContentPresentationResource href="p.xml"/></Resources></Section>)",
     {"ContentPresentationResource Resource p.xml ()"}},
    {"a parse error inside a resource frees the resource being read and its coordinate system",
     kEPlot,
     kAll,
     R"(<Page><Resources><Resource href="h"><Properties><Property name="x"/></Properties></Resource>)"
     R"(<GraphicResource href="g"><Properties><Property name="a" value="1"/></Properties>)"
     R"(<CoordinateSystems><CoordinateSystem name="c"><Properties></CoordinateSystem></GraphicResource>)",
     {"Resource Resource h () {x=}", "throws DWFIOException"}},
    {"a bookmark tree cut off by a parse error is freed",
     kGlobal,
     kAll,
     R"(<Global><Bookmark name="A"><Bookmark name="B"><Bookmark name="C"></Bookmark></Bookmark></Global>)",
     {"throws DWFIOException"}},
};

// Every row runs four times, two ways of feeding the text by two ways of treating the objects, and
// the expected log is the same for all four.
TEST(SectionDescriptorReaders, ReadTheirGrammars) {
  for (const Row& row : kRows) {
    // Adds the row's title to any failure below; without it a mismatch in this loop would not say
    // which document it came from.
    SCOPED_TRACE(row.what);
    for (bool handBack : {false, true}) {
      // A piece of 0 hands over the whole document at once. A mismatch here as well as in the next
      // check points to the grammar and not to the splitting of the input.
      EXPECT_EQ(read(row.reader, row.mask, row.document, 0, handBack), row.expected) << "whole, handBack " << handBack;
      // With one byte per read, names, attribute values and tags are all cut by read boundaries,
      // so a result that depended on receiving a token in one piece would differ from the whole
      // run.
      EXPECT_EQ(read(row.reader, row.mask, row.document, 1, handBack), row.expected) << "one byte per read";
    }
  }
}

// Space is not a root the ePlot reader accepts. Its name is still logged, its property is not, and
// the mask drops to 0. The reader does not restore the mask for a new document, so one wrong root
// affects later documents with the right root too.
TEST(SectionDescriptorReaders, AWrongRootTurnsTheReaderOffForGood) {
  EPlotRecorder reader;
  parse(reader, R"(<Space name="first"><Properties><Property name="a" value="1"/></Properties></Space>)");
  EXPECT_EQ(reader.log.lines, std::vector<std::string>{"Name first"}) << "the wrong root's attributes are read";
  EXPECT_EQ(reader.elementMask(), 0u);
  // This document would log a name and a property on a new recorder. Here neither is added, so the
  // log compared next is still the one from the first parse.
  parse(reader, R"(<Page name="second"><Properties><Property name="b" value="2"/></Properties></Page>)");
  EXPECT_EQ(reader.log.lines, std::vector<std::string>{"Name first"}) << "the cleared mask closes the attribute gate";
}

TEST(SectionDescriptorReaders, StartAfreshAfterDiscardingAFailedDocument) {
  GlobalRecorder reader;
  // The closing Global tag arrives while bookmarks A and B are open, which is a well-formedness
  // error. The end events for the open elements never come, so the reader is left below the root
  // with a partial tree.
  EXPECT_THROW(parse(reader, R"(<Global><Bookmark name="A"><Bookmark name="B"></Global>)"), DWFCore::DWFIOException);
  EXPECT_GT(reader.depth(), 0u);
  // Needed before the reader is used again: it drops the pending bookmarks and sets the depth back
  // to 0. Otherwise the next root would be counted as an element deep inside the failed document.
  reader.discardPendingDocument();
  EXPECT_EQ(reader.depth(), 0u);
  parse(reader, R"(<Global name="N"><Bookmark name="C"/></Global>)");
  // Neither A nor B appears, before or after C: the tree of the failed document is discarded and
  // not delivered late.
  EXPECT_EQ(reader.log.lines, (std::vector<std::string>{"Name N", "Bookmark C"}));
}

// The plain reader classes are used here without a recorder, so no subclass takes the objects
// over. Nothing is compared; the test runs the readers' own handling of each kind of object and
// relies on leak detection for the result.
TEST(SectionDescriptorReaders, AReaderUsedAloneKeepsNothing) {
  // The readers' own provide operations: everything built is freed (LeakSanitizer).
  DWFEPlotSectionDescriptorReader ePlot(nullptr);
  parse(ePlot, R"(<Page name="x" color="1 2 3"><Paper/><Properties><Property name="a"/></Properties><Resources>)" +
                   kGraphic + R"(<Resource href="r"/></Resources></Page>)");
  DWFGlobalSectionDescriptorReader global(nullptr);
  parse(global, R"(<Global><Bookmark name="A"><Bookmark name="B"/></Bookmark></Global>)");
  DWFEModelSectionDescriptorReader eModel(nullptr);
  parse(eModel, R"(<Space><Units type="m"/><Resources>)" + kGraphic + R"(</Resources></Space>)");
  DWFDataSectionDescriptorReader data(nullptr);
  parse(data, R"(<Section><Resources><Resource href="r"/></Resources></Section>)");
  DWFSignatureSectionDescriptorReader signature(nullptr);
  parse(signature, R"(<Section><Resources><SignatureResource href="s"/></Resources></Section>)");
  // A reader left in the middle of a resource by its caller frees it with itself.
  auto* pending = new DWFEPlotSectionDescriptorReader(nullptr);
  // An attribute list holding only the terminating null, for elements without attributes.
  const char* none[] = {nullptr};
  const char* resource[] = {"href", "g", nullptr};
  // The calls are made by hand, in the order a parser would make them, and the matching end calls
  // are left out. The reader therefore still holds the unfinished GraphicResource when it is
  // deleted.
  pending->onStartElement("Page", none);
  pending->onStartElement("Resources", none);
  pending->onStartElement("GraphicResource", resource);
  // The reader is on the heap so that its destruction is an explicit step of the test, at a point
  // where the resource is pending.
  delete pending;
}

TEST(SectionDescriptorReaders, AReceiversExceptionEndsTheParseAndLosesNothing) {
  // The receiver refuses the second resource: the first stays with it, the second is freed
  // (LeakSanitizer).
  struct Refusing : GlobalRecorder {
    // Declared inside the test because its rule depends on this one document: the first resource
    // is accepted and any later one refused.
    std::unique_ptr<DWFResource> provideResource(std::unique_ptr<DWFResource> resource) override {
      // The log is empty only for the first resource; taking that one adds a line, so the second
      // call throws. At that moment the second resource belongs to the parameter, and unwinding
      // the call frees it.
      if (!log.lines.empty()) _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"refused");
      return log.take("Resource", std::move(resource));
    }
  } reader;
  // The receiver's own exception class has to reach the caller through the parser, not an I/O
  // error or another substitute.
  EXPECT_THROW(parse(reader, R"(<Global><Resources><Resource href="a"/><Resource href="b"/></Resources></Global>)"),
               DWFCore::DWFUnexpectedException);
  EXPECT_EQ(reader.log.lines, std::vector<std::string>{"Resource Resource a ()"});
  // The recorder still holds the first resource after the exception, so ending the parse does not
  // take back what was already handed over.
  EXPECT_EQ(reader.log.kept.size(), 1u);
}

// Guards the reader, and the destruction of the tree, against using one stack frame per level: at
// 100000 levels recursion could exhaust the stack.
TEST(SectionDescriptorReaders, A100000LevelBookmarkTreeIsOneTree) {
  constexpr int kLevels = 100000;
  std::string document = "<Global>";
  // Each bookmark opens inside the one before, so the document is a single chain with one child
  // per level, and the second loop closes the levels in turn.
  for (int i = 0; i < kLevels; ++i) document += "<Bookmark name=\"b\">";
  for (int i = 0; i < kLevels; ++i) document += "</Bookmark>";
  document += "</Global>";
  // Derives from the plain reader and not from a recorder, so it counts levels without turning the
  // tree into text.
  struct Counter : DWFGlobalSectionDescriptorReader {
    Counter() : DWFGlobalSectionDescriptorReader(nullptr) {}
    int trees = 0;
    std::size_t depth = 0;
    // Called with a complete tree: the loop can walk down to the last level from the top bookmark
    // it is given. A nested bookmark is not provided separately, which is why trees must end at 1.
    std::unique_ptr<DWFBookmark> provideBookmark(std::unique_ptr<DWFBookmark> bookmark) override {
      ++trees;
      // Follows the first child of each level in a loop, without recursion, and stops at a
      // bookmark with no children. The top bookmark counts as 1, so a chain of 100000 gives a
      // depth of exactly 100000.
      for (const DWFBookmark* level = bookmark.get(); level != nullptr;
           level = level->getChildBookmarks().empty() ? nullptr : level->getChildBookmarks()[0]) {
        ++depth;
      }
      return bookmark;  // freed by the reader, without recursion
    }
  } counter;
  parse(counter, document);
  EXPECT_EQ(counter.trees, 1);
  EXPECT_EQ(counter.depth, std::size_t(kLevels));
}

// The x elements start at depth 3, below the resource, and pass through depths 4 and 6, where the
// reader looks for properties. As none of them is a Property, the resource is logged without any.
TEST(SectionDescriptorReaders, AMillionNestedUnknownElementsCostTheReaderNothing) {
  constexpr int kLevels = 1000000;
  std::string document = "<Page><Resources><Resource href=\"r\">";
  for (int i = 0; i < kLevels; ++i) document += "<x>";
  for (int i = 0; i < kLevels; ++i) document += "</x>";
  document += "</Resource></Resources></Page>";
  EPlotRecorder reader;
  parse(reader, document);
  EXPECT_EQ(reader.log.lines, std::vector<std::string>{"Resource Resource r ()"});
  // Every start has been matched by an end, so the level count returns to 0 after a million levels
  // down and up.
  EXPECT_EQ(reader.depth(), 0u);
}

}  // namespace
