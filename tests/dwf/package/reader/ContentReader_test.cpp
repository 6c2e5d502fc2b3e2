// DWFContentReader reading content documents: the calls it makes, in order, for hand-written
// documents (read whole and one byte per read, and compared with an independent model in
// Python), provider flags, prefixes, the filter, the eight failures with their operations,
// the nesting limit, and reading on after a failed document without leaking (the tests run
// under AddressSanitizer and LeakSanitizer).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dwf/package/reader/ContentReader.h"
#include "dwfcore/Exception.h"
#include "tests/dwf/package/PackageTestSupport.h"
#include "tests/dwf/package/reader/ContentReaderTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace DWFToolkit;
using namespace content_reader_test;

namespace {

// Every kind of member, nested sets and objects, runs of blanks and a tab inside an id, forward
// references, elements with a foreign prefix (not recognised) and two spellings of "version".
constexpr char kDocument[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<dwf:Content xmlns:dwf=\"DWF-Content:1.0\" xmlns:Foo=\"urn:foo\" version=\"1.0\" dwf:version=\"1.2\">\n"
    " <dwf:SharedProperties>\n"
    "  <dwf:Properties id=\"S1\" label=\"shared\" refs=\"N1 \"><Property name=\"p\" value=\"1\" category=\"c\"/>"
    "</dwf:Properties>\n"
    " </dwf:SharedProperties>\n"
    " <dwf:Classes>\n"
    "  <dwf:Class id=\"c2\" classRefs=\"  c1  c3 \"><Foo:Class id=\"ignored\"/><Property name=\"a\" value=\"x\"/>"
    "<Property name=\"a\" value=\"y\"/><Property name=\"b\" value=\"z\" category=\"k\"/></dwf:Class>\n"
    "  <dwf:Class classRefs=\"c&#9;x\" refs=\"S1\" id=\"c1\"/>\n"
    " </dwf:Classes>\n"
    " <Foo:Classes><dwf:Class id=\"never\"><Property name=\"lost\"/></dwf:Class><Property name=\"lost\"/>"
    "</Foo:Classes>\n"
    " <dwf:Features><dwf:Feature id=\"f\" classRefs=\"c9 c1\"><dwf:Properties id=\"FS\"><Properties id=\"inner\""
    " refs=\"S1 FS\"><Property name=\"deep\" value=\"1\"/></Properties></dwf:Properties></dwf:Feature>"
    "</dwf:Features>\n"
    " <dwf:Entities><dwf:Entity id=\"e\" featureRefs=\"f\" classRefs=\"c1\" entityRefs=\"e2 \"/>"
    "<Entity id=\"e2\"/></dwf:Entities>\n"
    " <dwf:Objects><dwf:Object id=\"o\" entityRef=\"e\" featureRefs=\"f\"><Property name=\"own\" value=\"1\"/>"
    "<dwf:Object id=\"o2\" entityRef=\"e\"><dwf:Object id=\"o3\" entityRef=\"e2\"><dwf:Properties id=\"o3s\"/>"
    "</dwf:Object></dwf:Object><note><dwf:Object id=\"o4\" entityRef=\"e\"/></note></dwf:Object></dwf:Objects>\n"
    " <dwf:Groups><dwf:Group id=\"g\" contentElementRefs=\"o f g2\"/><dwf:Group id=\"g2\""
    " contentElementRefs=\" c1  \"/></dwf:Groups>\n"
    "</dwf:Content>\n";

// Containers are provided at their end tag, so nested ones come first: the set inner is listed
// before FS, and FS before feature f. The brackets hold the reference attributes still undivided,
// in the order they were written, with their blanks kept and the tab escaped ("1:c\tx"). The
// number in front of each depends on the kind of element: classRefs is 1 on a class or feature but
// 2 on an entity, whose entityRefs take 1. Of two properties with the same name and category the
// later value stands, so c2 shows a=y and not a=x.
TEST(ContentReader, ProvidesEveryElementInDocumentOrder) {
  const std::vector<std::string> expected = {
      "version 1.0",
      "version 1.2",
      "shared S1 [0:N1 ] props=c/p=1",
      "class c2 [1:  c1  c3 ] props=/a=y;k/b=z",
      "class c1 [0:S1|1:c\\tx] props=",
      "endClasses",
      "set inner [0:S1 FS] props=/deep=1 owner=FS",
      "set FS [] props= owner=f",
      "feature f [1:c9 c1] props=",
      "endFeatures",
      "entity e [3:f|2:c1|1:e2 ] props=",
      "entity e2 [] props=",
      "endEntities",
      "set o3s [] props= owner=o3",
      "child o3 [1:e2] props= parent=o2",
      "child o2 [1:e] props= parent=o",
      "child o4 [1:e] props= parent=o",
      "object o [1:e|2:f] props=/own=1",
      "endObjects",
      "group g [1:o f g2] props=",
      "group g2 [1: c1  ] props=",
      "endGroups",
      "endDocument",
  };
  // The comparison is of whole vectors, so an extra call, a missing one or two calls swapped all
  // fail. Nothing from Foo:Classes or Foo:Class may appear, while o4 must, because the note
  // element around it is passed over and o is still the nearest open object.
  EXPECT_EQ(readBothWays(kDocument), expected);
}

// Documents read with the flags given; the Python model gives the same calls.
TEST(ContentReader, FollowsTheProviderFlagsAndTheRoot) {
  // One document holding a version, a class, an object with a property and a child, and a group.
  // The first four rows read this same text, so any difference between their records comes from
  // the flags alone.
  const std::string classesAndObjects =
      R"(<Content version="2"><Classes><Class id="a"/></Classes><Objects><Object id="o"><Property name="p"/>)"
      R"(<Object id="c"/></Object></Objects><Groups><Group id="g"/></Groups></Content>)";
  // Every row is read by a new call of readBothWays, so flags and open containers from one row
  // cannot reach the next.
  struct Row {
    const char* what;
    std::string document;
    // A bit mask: 0x001 lets classes through, 0x008 objects and 0x100 the version. 0xFF7 is
    // therefore everything except objects, and 0x0FF everything except the version.
    int32_t flags;
    std::vector<std::string> expected;
  };
  // The rows show that flags choose which collections are read, while endDocument arrives even
  // when nothing else does. The last row depends on depth: x takes the place of a member of
  // Objects, so the Object inside it counts as a child although no object is open, and it is
  // provided with a null parent. The end of x is then handled as the end of a member, finds the
  // stacks empty and fails. The calls made before that point stay in the record.
  const Row rows[] = {
      {"classes only: objects and their properties are skipped", classesAndObjects, 0x001,
       {"class a [] props=", "endClasses", "endDocument"}},
      {"everything but the version", classesAndObjects, 0x0FF,
       {"class a [] props=", "endClasses", "child c [] props= parent=o", "object o [] props=/p=", "endObjects",
        "group g [] props=", "endGroups", "endDocument"}},
      {"the version alone", classesAndObjects, 0x100, {"version 2", "endDocument"}},
      {"a bit of 0xF00 without 0x100 provides no version", classesAndObjects, 0x200, {"endDocument"}},
      {"another root reads nothing",
       R"(<Contents version="1"><Classes><Class id="a"><Property name="p"/></Class></Classes></Contents>)", 0xFFF,
       {"endDocument"}},
      {"a prefixed root other than dwf: is another root",
       R"(<x:Content xmlns:x="urn:x" version="1"><Classes><Class id="a"/></Classes></x:Content>)", 0xFFF,
       {"endDocument"}},
      {"collection names are whole and case-sensitive",
       R"(<Content><classes><Class id="a"/></classes><Classes2><Class id="b"/></Classes2><Properties>)"
       R"(<Property name="p"/></Properties></Content>)",
       0xFFF, {"endDocument"}},
      {"a Property with no container is dropped: in a skipped collection, in an unknown one",
       R"(<Content><Classes><Class id="a"/></Classes><Objects><Object id="o"><Property name="p"/></Object>)"
       R"(</Objects><Other><x><Property name="q"/></x></Other></Content>)",
       0xFF7, {"class a [] props=", "endClasses", "endDocument"}},
      {"a Property inside a Property is the container's; elements in between are passed over",
       R"(<Content><Classes><Class id="a"><Property name="p"><Property name="q"/></Property><x><y>)"
       R"(<Property name="r" category="c"/></y></x></Class></Classes></Content>)",
       0xFFF, {"class a [] props=/p=;/q=;c/r=", "endClasses", "endDocument"}},
      {"a shared set with nested sets", R"(<Content><SharedProperties><Properties id="s"><Properties id="t"/>)"
       R"(</Properties></SharedProperties></Content>)",
       0xFFF, {"set t [] props= owner=s", "shared s [] props=", "endDocument"}},
      {"a child object directly in an unknown member has no parent",
       R"(<Content><Objects><Object id="o"/><x><Object id="c"><Object id="d"/></Object></x></Objects></Content>)",
       0xFFF,
       {"object o [] props=", "child d [] props= parent=c", "child c [] props= parent=(null)",
        "exception The PropertyContainer stack and UnresolvedList stack should not be empty."}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A row may end in an exception and still be compared here, because readBothWays adds the
    // failure to the record as a last line starting with "exception".
    EXPECT_EQ(readBothWays(row.document, row.flags), row.expected);
  }
}

// The failures a document can reach, each with its message and operation.
TEST(ContentReader, RefusesMisplacedElementsFromDocuments) {
  // The message alone does not identify the failing operation, since six operations share one
  // text. The row therefore names the operation as well, spelled as the exception reports it.
  struct Row {
    const char* what;
    std::string document;
    int32_t flags;
    const char* function;
    std::vector<std::string> expected;
  };
  // Raised when a direct member of a collection ends and no container was opened for it. The same
  // text comes from the class, feature, entity, object, group and shared property operations.
  const std::string empty = "exception The PropertyContainer stack and UnresolvedList stack should not be empty.";
  // Raised for a property set with no open container to belong to. A lone Property in the same
  // position is silently dropped, so a skipped collection may hold Property elements but not
  // Properties.
  const std::string noOwner =
      "exception The property container stack should have owner container for the current property set.";
  // In the stray rows the unexpected element sits directly in its collection and builds nothing,
  // so its end finds the stacks empty. Members completed earlier were already provided: class a
  // and group g appear in front of the exception. With 0xFFE classes are switched off, so class a
  // opens no container and the Properties inside it has no owner. In the last row a container is
  // open, but it is the set s, and a child object needs an object on top.
  const Row rows[] = {
      {"a stray class", R"(<Content><Classes><Class id="a"/><Foo:Class xmlns:Foo="urn:f" id="b"/></Classes></Content>)",
       0xFFF, "DWFToolkit::DWFContentReader::_provideClass", {"class a [] props=", empty}},
      {"a class with an upper-case prefix",
       R"(<Content><Classes><DWF:Class xmlns:DWF="urn:f" id="b"/></Classes></Content>)", 0xFFF,
       "DWFToolkit::DWFContentReader::_provideClass", {empty}},
      {"a stray feature", R"(<Content><Features><Class id="a"/></Features></Content>)", 0xFFF,
       "DWFToolkit::DWFContentReader::_provideFeature", {empty}},
      {"a stray entity", R"(<Content><Entities><entity/></Entities></Content>)", 0xFFF,
       "DWFToolkit::DWFContentReader::_provideEntity", {empty}},
      {"a stray object", R"(<Content><Objects><Objects/></Objects></Content>)", 0xFFF,
       "DWFToolkit::DWFContentReader::_provideObject", {empty}},
      {"a stray group", R"(<Content><Groups><Group id="g"/><Members/></Groups></Content>)", 0xFFF,
       "DWFToolkit::DWFContentReader::_provideGroup", {"group g [] props=", empty}},
      {"a stray shared set", R"(<Content><SharedProperties><Property name="p"/></SharedProperties></Content>)",
       0xFFF, "DWFToolkit::DWFContentReader::_provideSharedProperty", {empty}},
      {"Properties in a skipped collection",
       R"(<Content><Classes><Class id="a"><Properties id="p"><Property name="x"/></Properties></Class></Classes>)"
       R"(</Content>)",
       0xFFE, "DWFToolkit::DWFContentReader::_providePropertySet", {noOwner}},
      {"Properties below the second level of another root",
       R"(<Other><a><b><Properties id="p"/></b></a></Other>)", 0xFFF,
       "DWFToolkit::DWFContentReader::_providePropertySet", {noOwner}},
      {"Properties in an unknown member", R"(<Content><Groups><x><Properties id="p"/></x></Groups></Content>)",
       0xFFF, "DWFToolkit::DWFContentReader::_providePropertySet", {noOwner}},
      {"an Object in an object's Properties",
       R"(<Content><Objects><Object id="o"><Properties id="s"><Object id="x"/></Properties></Object></Objects>)"
       R"(</Content>)",
       0xFFF, "DWFToolkit::DWFContentReader::_provideChildObject",
       {"exception The container at the top of the stack should be a DWFObject."}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(readBothWays(row.document, row.flags), row.expected);
    // The document is read again because the record keeps only the message, and the operation name
    // has to be taken from the exception itself. Piece 0 reads the document whole and piece 1 one
    // byte at a time; both must fail in the same operation.
    for (std::size_t piece : {std::size_t(0), std::size_t(1)}) {
      // Each pass has its own reader, since a reader that has failed still holds the containers
      // that were open.
      RecordingReader reader(row.flags);
      std::string function;
      // The returned message is ignored here because the comparison of records above has already
      // checked it.
      dwftest::thrownMessage<DWFCore::DWFUnexpectedException>([&] { parse(reader, row.document, piece); },
                                                              &function);
      EXPECT_EQ(function, row.function);
    }
  }
}

// The failures only a caller driving the reader by hand can reach: an end whose name does not
// match its start. Each row is a run of events ("+name" starts, "-name" ends); the last throws.
TEST(ContentReader, RefusesUnbalancedEventsFromACaller) {
  // The events go to the reader's handlers directly. A parser would refuse a mismatched end tag
  // first, so no document can bring these states about.
  struct Row {
    const char* what;
    std::vector<std::string> events;
    const char* message;
    const char* function;
  };
  // Here the container on top of the stack is of another kind than the one being ended, in
  // contrast to the next message, where there is no container at all.
  const char* const kIncorrect = "Incorrect element type on property container stack.";
  const char* const kEmpty = "The stacks of propertycontainers and unresolved references should not be empty.";
  // Depth decides which operation handles an end, and the name decides whether a set is closed. In
  // the first row "-x" goes up one level without closing the set, so "-Class" arrives at the depth
  // of the class and finds the set on top. In the rows with "+x" and "+y" nothing was built, so
  // the end of a nested Object or Properties finds the stacks empty.
  const Row rows[] = {
      {"a class ending over its open set", {"+Content", "+Classes", "+Class", "+Properties", "-x", "-Class"},
       kIncorrect, "DWFToolkit::DWFContentReader::_provideClass"},
      {"an object ending over its open set", {"+Content", "+Objects", "+Object", "+Properties", "-x", "-Object"},
       kIncorrect, "DWFToolkit::DWFContentReader::_provideObject"},
      {"a child object that was never started", {"+Content", "+Objects", "+x", "+y", "-Object"}, kEmpty,
       "DWFToolkit::DWFContentReader::_provideChildObject"},
      {"a child object ending over a set", {"+Content", "+Objects", "+Object", "+Properties", "-Object"}, kIncorrect,
       "DWFToolkit::DWFContentReader::_provideChildObject"},
      {"a set that was never started", {"+Content", "+Classes", "+x", "+y", "-Properties"}, kEmpty,
       "DWFToolkit::DWFContentReader::_providePropertySet"},
  };
  // An attribute array ends with a null pointer, so this one stands for an element without
  // attributes.
  const char* attributes[] = {nullptr};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    RecordingReader reader;
    std::string function;
    const std::u16string message = dwftest::thrownMessage<DWFCore::DWFUnexpectedException>(
        [&] {
          for (const std::string& event : row.events) {
            // The first character is only the sign; the name passed on starts one character later,
            // so "+Class" becomes the start of "Class".
            if (event[0] == '+') {
              reader.onStartElement(event.c_str() + 1, attributes);
            } else {
              reader.onEndElement(event.c_str() + 1);
            }
          }
        },
        &function);
    EXPECT_EQ(dwftest::ascii(message.c_str()), row.message);
    EXPECT_EQ(function, row.function);
    // The failure comes before anything is handed to the receiver, so not even the container that
    // was open has been provided.
    EXPECT_TRUE(reader.record.empty());
    // Containers may still be open after the failure. This call releases them while the reader
    // lives on, a different path from leaving them to the destructor, and the leak check covers
    // it.
    reader.discardPendingDocument();
  }
}

// What the filter returns is what the reader's own operation receives; whatever either drops
// or replaces is freed by whoever held it.
class ReplacingFilter : public RecordingReader {
 public:
  // Holds classes that the filter takes for itself. They belong to the filter from then on and
  // outlive both the call and the document.
  std::vector<std::unique_ptr<DWFClass>> kept;
  // The result is a string literal, so the pointer stays valid after the call returns. The filter
  // records the version of the document, and the reader then records "9.9".
  const char* provideVersion(const char* version) override {
    RecordingReader::provideVersion(version);
    return "9.9";
  }
  // Null is passed to the recording so that e stays owned here; that is why the filter's record
  // reads "class (null)" for every class. The list u is the caller's own: the reader sees the
  // reference r of the class "replace" even on the element that takes its place.
  std::unique_ptr<DWFClass> provideClass(std::unique_ptr<DWFClass> e, tUnresolvedList& u) override {
    RecordingReader::provideClass(nullptr, u);
    const std::string id = utf8(e->id());
    if (id == "replace") {
      auto replacement = std::make_unique<DWFClass>(u"replacement", nullptr);
      replacement->addProperty(u"from", u"filter");
      return replacement;
    }
    // The class is freed when e goes out of scope. For the reader this looks the same as "keep", a
    // null class; the two differ only in who owns the element afterwards.
    if (id == "drop") return nullptr;
    if (id == "keep") {
      kept.push_back(std::move(e));
      return nullptr;
    }
    return e;
  }
  // Every child object is replaced, and the original is freed on return. The top-level object o is
  // untouched because provideObject is not overridden, so it reaches the reader with its own id.
  std::unique_ptr<DWFObject> provideChildObject(std::unique_ptr<DWFObject> e, DWFObject* parent,
                                                tUnresolvedList&) override {
    record.push_back("filter child " + utf8(e->id()) + " parent=" + idOf(parent));
    auto replacement = std::make_unique<DWFObject>();
    replacement->setID(u"other-child");
    return replacement;
  }
  std::unique_ptr<DWFPropertySet> providePropertySet(std::unique_ptr<DWFPropertySet> e, DWFPropertyContainer* owner,
                                                     tUnresolvedList& u) override {
    // Recorded, then dropped: the set is freed here.
    RecordingReader::providePropertySet(std::move(e), owner, u);
    return nullptr;
  }
};

TEST(ContentReader, HandsEachItemThroughTheFilter) {
  // The ids of the classes select the branches of provideClass: replaced, freed, kept, returned as
  // it came. The class "pass" also holds a set, which the filter drops.
  const std::string document =
      R"(<Content version="1"><Classes><Class id="replace" refs="r"/><Class id="drop"/><Class id="keep"/>)"
      R"(<Class id="pass"><Properties id="s"/></Class></Classes><Objects><Object id="o"><Object id="c"/>)"
      R"(</Object></Objects></Content>)";
  for (std::size_t piece : {std::size_t(0), std::size_t(1)}) {
    // The reader holds only a pointer to the filter. Declared first, the filter is destroyed last
    // and outlives the reader.
    ReplacingFilter filter;
    RecordingReader reader;
    reader.setFilter(&filter);
    parse(reader, document, piece);
    // The filter is given elements and the version but no end notices: endClasses, endObjects and
    // endDocument appear in the reader's record alone. The set s comes before the line of the
    // class "pass" because a set is provided at its own end tag.
    const std::vector<std::string> filterSaw = {
        "version 1",         "class (null) [0:r]",       "class (null) []", "class (null) []",
        "set s [] props= owner=pass", "class (null) []", "filter child c parent=o",
        "object o [] props=",
    };
    EXPECT_EQ(filter.record, filterSaw);
    // A null from the filter does not skip the reader's operation. It is still called, with
    // "(null)" for the class or set, while the reference list and the owner arrive as usual. The
    // line for the set therefore still names pass as owner.
    const std::vector<std::string> readerSaw = {
        "version 9.9",
        "class replacement [0:r] props=/from=filter",
        "class (null) []",
        "class (null) []",
        "set (null) [] owner=pass",
        "class pass [] props=",
        "endClasses",
        "child other-child [] props= parent=o",
        "object o [] props=",
        "endObjects",
        "endDocument",
    };
    EXPECT_EQ(reader.record, readerSaw);
    // The kept class is read after the document has ended, so under AddressSanitizer this also
    // shows that the reader did not free it.
    ASSERT_EQ(filter.kept.size(), 1u);
    EXPECT_EQ(utf8(filter.kept[0]->id()), "keep");
    EXPECT_EQ(reader.getFilter(), nullptr) << "the end of the document drops the filter";

    // The next document is read without the filter and with all flags again.
    filter.record.clear();
    reader.record.clear();
    // With classes alone switched on, version 2 leaves no line in the record. The flags last for
    // one document: the third one, read without setting them again, provides version 3 and its
    // group.
    reader.setProviderFlags(DWFContentReader::eProvideClasses);
    parse(reader, R"(<Content version="2"><Classes><Class id="x"/></Classes></Content>)", piece);
    EXPECT_EQ(reader.getProviderFlags(), DWFContentReader::eProvideAll);
    parse(reader, R"(<Content version="3"><Groups><Group id="g"/></Groups></Content>)", piece);
    EXPECT_TRUE(filter.record.empty());
    const std::vector<std::string> next = {"class x [] props=", "endClasses", "endDocument",
                                           "version 3",         "group g [] props=", "endGroups", "endDocument"};
    EXPECT_EQ(reader.record, next);
  }
}

// A receiver that throws, and documents that break off: what was pending is freed (the leak
// check would report it) and, after discardPendingDocument, the next document reads whole.
class ThrowingReader : public RecordingReader {
 public:
  // The child is owned by this parameter when the exception leaves, so unwinding frees it. Its
  // parent is still open in the reader at that moment and is what the reader has to release.
  std::unique_ptr<DWFObject> provideChildObject(std::unique_ptr<DWFObject> child, DWFObject*,
                                                tUnresolvedList&) override {
    if (utf8(child->id()) == "bad") _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"refused by the receiver");
    return child;
  }
};

TEST(ContentReader, FreesWhatAFailedDocumentLeavesAndReadsOn) {
  // The message is compared in full, which shows that each document failed for the intended reason
  // and not at some earlier point.
  struct Row {
    const char* what;
    std::string document;
    std::u16string message;
  };
  // Ends with the set t open inside the set s and a property already added to t, so nested
  // containers with content are pending when the input runs out.
  const std::string open =
      R"(<Content><SharedProperties><Properties id="s"><Properties id="t"><Property name="p"/>)";
  // The failures come from three sources: the parser, whose messages carry the line, the building
  // of a property while class a is open, and the receiver. In the last row "ok" has already been
  // provided when "bad" is refused, so the object o is pending with one child completed.
  const Row rows[] = {
      {"the end inside nested sets", open, u"no element found [line: 1]"},
      {"the end inside nested objects",
       R"(<Content><Objects><Object id="o"><Property name="p"/><Object id="c"><Properties id="s">)",
       u"no element found [line: 1]"},
      {"a mismatched tag inside a class",
       R"(<Content><Classes><Class id="a"><Properties id="s"></Class></Classes></Content>)",
       u"mismatched tag [line: 1]"},
      {"a property that refuses its attributes",
       R"(<Content><Classes><Class id="a"><Property name="b" x:y=""/></Class></Classes></Content>)",
       u"Attribute name and value parameters must be provided."},
      {"a receiver that throws",
       R"(<Content><Objects><Object id="o"><Object id="ok"/><Object id="bad"><Properties id="s"/></Object>)"
       R"(</Object></Objects></Content>)",
       u"refused by the receiver"},
  };
  // A depth or an open container left over from the failed document would change how this class is
  // handled, and with it the record.
  const std::string next = R"(<Content><Classes><Class id="n"><Property name="q"/></Class></Classes></Content>)";
  const std::vector<std::string> nextRecord = {"class n [] props=/q=", "endClasses", "endDocument"};
  for (const Row& row : rows) {
    for (std::size_t piece : {std::size_t(0), std::size_t(1)}) {
      SCOPED_TRACE(std::string(row.what) + (piece == 0 ? ", whole" : ", one byte per read"));
      {
        // Freed with the reader.
        ThrowingReader reader;
        EXPECT_EQ(dwftest::thrownMessage<DWFCore::DWFException>([&] { parse(reader, row.document, piece); }),
                  row.message);
      }
      ThrowingReader reader;
      // The reader serves as its own filter, which gives it a filter that the discard can be seen
      // to drop. Each element goes through its provide operations twice, so "bad" is already
      // refused in the filter's turn.
      reader.setFilter(&reader);
      // The flags cover every collection the rows use and still differ from eProvideAll, so the
      // check after the discard can tell that they were reset.
      reader.setProviderFlags(DWFContentReader::eProvideClasses | DWFContentReader::eProvideObjects |
                              DWFContentReader::eProvideSharedProperties);
      EXPECT_EQ(dwftest::thrownMessage<DWFCore::DWFException>([&] { parse(reader, row.document, piece); }),
                row.message);
      reader.discardPendingDocument();
      EXPECT_EQ(reader.getFilter(), nullptr);
      EXPECT_EQ(reader.getProviderFlags(), DWFContentReader::eProvideAll);
      // Calls made before the failure, such as the one for "ok", stay in the record after a
      // discard, so it is emptied before the next document.
      reader.record.clear();
      parse(reader, next, piece);
      EXPECT_EQ(reader.record, nextRecord);
    }
  }
}

// Objects and sets nest up to the limit; one more is refused before it is built, and nothing
// deeper is ever held. Elements the reader passes over nest as deep as the parser allows.
TEST(ContentReader, LimitsTheNestingOfObjectsAndSets) {
  // Builds count objects, each inside the one before: for 2 the result is o0 holding o1, with both
  // end tags after both start tags. The highest number is thus the innermost object.
  const auto nestedObjects = [](std::size_t count) {
    std::string document = "<Content><Objects>";
    for (std::size_t i = 0; i < count; ++i) document += "<Object id=\"o" + std::to_string(i) + "\">";
    for (std::size_t i = 0; i < count; ++i) document += "</Object>";
    return document + "</Objects></Content>";
  };
  const std::vector<std::string> atLimit = readBothWays(nestedObjects(DWFContentReader::kMaximumNesting));
  // The 512 objects give 512 lines, 511 children and the outermost object; endObjects and
  // endDocument bring the total to 514.
  ASSERT_EQ(atLimit.size(), DWFContentReader::kMaximumNesting + 2);
  // The innermost object ends first, so o511 opens the record, and o0 stands at index 511,
  // directly before the two end notices.
  EXPECT_EQ(atLimit[0], "child o511 [] props= parent=o510");
  EXPECT_EQ(atLimit[DWFContentReader::kMaximumNesting - 1], "object o0 [] props=");

  // The 513th start tag is refused before any object has ended. Nothing was provided by then, so
  // the exception is the only line.
  const std::vector<std::string> beyond = readBothWays(nestedObjects(DWFContentReader::kMaximumNesting + 1));
  const std::vector<std::string> refused = {
      "exception Object and Properties elements are nested more than 512 deep in the content document."};
  EXPECT_EQ(beyond, refused);

  // None of these elements is closed. The record shows the nesting message and not the parser's
  // complaint about a missing end, so reading stopped at the limit and never got to the end of the
  // text.
  std::string sets = "<Content><Classes><Class id=\"c\">";
  for (std::size_t i = 0; i < 2000; ++i) sets += "<Properties>";
  EXPECT_EQ(readBothWays(sets, DWFContentReader::eProvideAll, false), refused);

  std::string passedOver = "<Content><Classes><Class id=\"c\">";
  // About 39 times the limit for objects and sets. Elements without a container do not count
  // towards it, and the Property at the bottom still belongs to class c.
  constexpr int kNesting = 20000;
  for (int i = 0; i < kNesting; ++i) passedOver += "<n>";
  passedOver += "<Property name=\"deep\"/>";
  for (int i = 0; i < kNesting; ++i) passedOver += "</n>";
  passedOver += "</Class></Classes></Content>";
  const std::vector<std::string> deep = {"class c [] props=/deep=", "endClasses", "endDocument"};
  EXPECT_EQ(readBothWays(passedOver, DWFContentReader::eProvideAll, false), deep);
}

// Elements are made by the builder in use: a replaced operation is seen by the reader, and the
// own builder comes back with null.
class LabellingBuilder : public DWFXMLElementBuilder {
 public:
  // The element is built by the base class and then changed, so attributes are read in the usual
  // way. The added reference goes into the caller's list and shows up in the record as 7:added.
  // The raw pointer is handed back for the caller to take over.
  DWFClass* buildClass(const char** attributes, tUnresolvedList& unresolved) override {
    DWFClass* element = DWFXMLElementBuilder::buildClass(attributes, unresolved);
    DWFCore::DWFString id(u"built-");
    id.append(element->id());
    element->setID(id);
    unresolved.push_back({7, u"added"});
    return element;
  }
};

TEST(ContentReader, BuildsThroughTheBuilderInUse) {
  const std::string document = R"(<Content><Classes><Class id="a"/></Classes></Content>)";
  // Declared before the reader, which keeps a pointer to it, so it is destroyed after the reader.
  LabellingBuilder builder;
  RecordingReader reader;
  reader.setElementBuilder(&builder);
  parse(reader, document, 1);
  // Null brings back the reader's own builder: the same document now gives "class a" with no added
  // reference, in place of "class built-a".
  reader.setElementBuilder(nullptr);
  parse(reader, document);
  const std::vector<std::string> expected = {"class built-a [7:added] props=", "endClasses", "endDocument",
                                             "class a [] props=",              "endClasses", "endDocument"};
  EXPECT_EQ(reader.record, expected);
}

}  // namespace
