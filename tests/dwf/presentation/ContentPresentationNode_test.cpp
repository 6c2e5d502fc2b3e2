// DWFContentPresentationNode and its child container: the attribute rules, the written element
// with its icons built once from resources, replacement by id in addNode and insertAt (the
// edge-case tables), refused insertions that lose nothing, and the icon URIs as a query-string
// parser splits them.
#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include "dwf/package/Resource.h"
#include "dwf/package/Section.h"
#include "tests/dwf/presentation/PresentationTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::render;
using package_test::throwsWith;
using presentation_test::Attributes;
using presentation_test::CountedNode;
using presentation_test::idsOf;
using presentation_test::utf8;

namespace {

// Makes children as CountedNode, so CountedNode::alive shows whether replaced, removed or refused
// nodes were really freed. The caller owns the pointer until a container accepts it.
DWFContentPresentationNode* node(const char* id, const char* label = "") {
  return new CountedNode(DWFString(label), DWFString(id));
}

// The ids of the children, then the labels in brackets, so that a replaced child shows.
std::string childrenOf(DWFContentPresentationNodeContainer& container) {
  // Walks the children twice with separate iterators, one for the ids and one for the labels. An
  // empty id prints as a dash and the labels run together, so ids a and b with labels 3 and 2 give
  // "a b [32]".
  std::string text = idsOf(container.getNodes());
  auto* iterator = container.getNodes();
  text += " [";
  for (; iterator->hasCurrent(); iterator->advance()) text += utf8(iterator->get()->label());
  delete iterator;
  return text + "]";
}

TEST(ContentPresentationNode, ReadsItsAttributes) {
  DWFContentPresentationNode n;
  // The list holds three traps: a second label, which must not override Doors; hidden as True,
  // which does not count as true; and dwf:hidden, whose prefixed name must not match hidden.
  Attributes attributes{"id", "N", "label", "Doors", "hidden", "True", "exclusivity", "true", "defaultIconURI", "d",
                        "activeIconURI", "a", "expandedIconURI", "e", "label", "second", "dwf:hidden", "true"};
  n.parseAttributeList(attributes.get());
  EXPECT_EQ(utf8(n.id()) + " " + utf8(n.label()) + " " + utf8(n.defaultIconURI()) + utf8(n.activeIconURI()) +
                utf8(n.expandedIconURI()),
            "N Doors dae");
  EXPECT_FALSE(n.hidden());
  EXPECT_TRUE(n.exclusivity());
  Attributes one{"hidden", "1"};
  // Hidden is set first to show that parsing 1 actively stores false and does not just leave the
  // old value alone.
  n.setHidden(true);
  n.parseAttributeList(one.get());
  EXPECT_FALSE(n.hidden());
  Attributes emptyId{"id", ""};
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [&] { n.parseAttributeList(emptyId.get()); }, "A null id cannot be assigned to a content presentation node",
      "DWFToolkit::DWFContentPresentationNode::setID"));
  // The refused empty id must not have overwritten the earlier one.
  EXPECT_EQ(utf8(n.id()), "N");
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [&] { n.parseAttributeList(nullptr); }, "No attributes provided",
      "DWFToolkit::DWFContentPresentationNode::parseAttributeList"));
}

TEST(ContentPresentationNodeContainer, AddNodeReplacesTheRecordedChildInPlace) {
  {
    DWFContentPresentationNode parent(u"", u"P");
    EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
        [&] { parent.addNode(nullptr); }, "A non-null node must be provided",
        "DWFToolkit::DWFContentPresentationNodeContainer::addNode"));
    // The first a carries a child of its own, so the count can show that replacing it frees the
    // whole subtree: four nodes were made by then and two remain.
    DWFContentPresentationNode* first = node("a", "1");
    first->addChildNode(node("inner"));
    parent.addNode(first);
    parent.addNode(node("b", "2"));
    // The id a is already recorded, so this node takes the first position and is not appended;
    // label 3 then stands before label 2.
    parent.addNode(node("a", "3"));
    EXPECT_EQ(childrenOf(parent), "a b [32]");
    EXPECT_EQ(CountedNode::alive, 2);  // the first a went with its child
    // Empty ids do not replace each other in addNode, so both nodes are appended.
    parent.addNode(node("", "4"));
    parent.addNode(node("", "5"));
    EXPECT_EQ(childrenOf(parent), "a b - - [3245]");
    // Re-adding a held node changes nothing.
    auto* iterator = parent.getNodes();
    // The iterator is the caller's to delete, while the node it pointed to stays with the
    // container.
    DWFContentPresentationNode* held = iterator->get();
    delete iterator;
    parent.addChildNode(held);
    // The held node's id is recorded for the node itself. Replacing by id without noticing that
    // both are the same object would delete the very node being inserted.
    parent.insertAt(held, 0);
    EXPECT_EQ(childrenOf(parent), "a b - - [3245]");
    EXPECT_EQ(held->parent(), &parent);
    // Removing without delete gives it back with no parent.
    parent.removeChildNode(held, false);
    EXPECT_EQ(held->parent(), nullptr);
    EXPECT_EQ(childrenOf(parent), "b - - [245]");
    // The node has no parent any more, yet removeNode with the delete flag still frees it, which
    // takes the count from four to three. A null node is simply ignored.
    parent.removeNode(held, true);
    parent.removeNode(nullptr, true);
    EXPECT_EQ(CountedNode::alive, 3);
  }
  // The parent's destruction frees the three nodes it still held.
  EXPECT_EQ(CountedNode::alive, 0);
}

TEST(ContentPresentationNodeContainer, InsertAtTable) {
  struct Row {
    const char* what;
    const char* insertedId;
    uint64_t index;
    std::string expected;  // children after, or the message thrown
  };
  // The index is checked against the count before a namesake is taken out. With a at 3, the old a
  // leaves b and c, the target slips to 2, and the result is b c a. With a at 4, the call is
  // refused, since 4 exceeds the count of 3. With b at 1, the old b is simply replaced in its
  // place.
  const Row rows[] = {
      {"at 0", "x", 0, "x a b c [Nabc]"},
      {"at the count appends", "x", 3, "a b c x [abcN]"},
      {"past the count", "x", 4, "The insertion index is larger than the vector size"},
      {"a namesake after the index", "c", 0, "c a b [Nab]"},
      {"a namesake before the index", "a", 3, "b c a [bcN]"},
      {"a namesake before, index one past the end", "a", 4, "The insertion index is larger than the vector size"},
      {"a namesake at the index", "b", 1, "a b c [aNc]"},
  };
  for (const Row& row : rows) {
    DWFContentPresentationView view;
    view.addNode(node("a", "a"));
    view.addNode(node("b", "b"));
    view.addNode(node("c", "c"));
    // Kept as a plain pointer because its owner depends on the outcome: the view after a success,
    // this test after a refusal.
    DWFContentPresentationNode* inserted = node(row.insertedId, "N");
    try {
      view.insertAt(inserted, row.index);
      EXPECT_EQ(childrenOf(view), row.expected) << row.what;
      EXPECT_EQ(inserted->parent(), static_cast<DWFContentPresentationNodeContainer*>(&view)) << row.what;
    } catch (const DWFCore::DWFUnexpectedException& e) {
      // A row that expected success but threw also fails here, because its expected text is a list
      // of children and not a message.
      EXPECT_EQ(package_test::ascii(e.message()), row.expected) << row.what;
      // Refused before anything changed: the children are whole and the node is the caller's.
      EXPECT_EQ(childrenOf(view), "a b c [abc]") << row.what;
      EXPECT_EQ(inserted->parent(), nullptr) << row.what;
      delete inserted;
    }
  }
  // Covers both outcomes over all rows: accepted nodes went with their views, replaced ones were
  // freed, and refused ones were deleted in the handler above.
  EXPECT_EQ(CountedNode::alive, 0);
}

TEST(ContentPresentationNodeContainer, RecordsFollowInsertionsAndRemovals) {
  DWFContentPresentationView view;
  view.addNode(node("a", "a"));
  view.addNode(node("b", "b"));
  view.insertAt(node("x", "x"), 0);
  // The insertion at 0 moved b from position 1 to 2. This replacement lands correctly only if the
  // recorded positions moved along with the children.
  view.addNode(node("b", "B"));
  EXPECT_EQ(childrenOf(view), "x a b [xaB]");
  // Empty ids: addNode keeps both; insertAt replaces the first one recorded under the empty id.
  view.addNode(node("", "1"));
  view.addNode(node("", "2"));
  // Before this call the labels are x, a, B, 1, 2. The node labelled 1 goes, the new one takes the
  // front, and 2 stays at the end.
  view.insertAt(node("", "3"), 0);
  EXPECT_EQ(childrenOf(view), "- x a b - [3xaB2]");
  auto* iterator = view.getNodes();
  iterator->advance();
  DWFContentPresentationNode* x = iterator->get();
  delete iterator;
  view.removeNode(x, true);
  // With x gone the later children have each moved up by one. B differs from b in case, so it
  // counts as a new id and is appended, while b again replaces the child in its shifted position.
  view.addNode(node("B", "after"));
  view.addNode(node("b", "again"));
  EXPECT_EQ(childrenOf(view), "- a b - B [3aagain2after]");
  // A node deleted through another container leaves this one.
  DWFContentPresentationNode other;
  iterator = view.getNodes();
  DWFContentPresentationNode* firstChild = iterator->get();
  delete iterator;
  // The container called here never held the node. The other child with an empty id, labelled 2,
  // must stay, so the removal goes by the node and not by its id.
  other.removeNode(firstChild, true);
  EXPECT_EQ(childrenOf(view), "a b - B [aagain2after]");
}

TEST(ContentPresentationNode, WritesItsElementAndChildren) {
  DWFContentPresentationNode n(u"Doors & Windows", u"N");
  // Flags that are false, empty icon URIs and an empty child list are left out, and the ampersand
  // in the label is escaped.
  EXPECT_EQ(render([&](DWFCore::DWFXMLSerializer& s) { n.serializeXML(s, ePresentationsDocument); }),
            "<Node id=\"N\" label=\"Doors &amp; Windows\"/>");
  n.setHidden(true);
  n.setExclusivity(true);
  n.setExpandedIconURI(u"e");
  n.setDefaultIconURI(u"d");
  // This child starts with no id. Writing gives it one, so the id can only be read after the
  // render below.
  DWFContentPresentationNode* child = node("");
  n.addChildNode(child);
  n.addChildNode(node("c2"));
  const std::string written = render([&](DWFCore::DWFXMLSerializer& s) { n.serializeXML(s, ePresentationsDocument); });
  const std::string childId = utf8(child->id());
  EXPECT_TRUE(std::regex_match(childId, std::regex("[A-Za-z0-9+_]{22}"))) << childId;
  EXPECT_EQ(written,
            "<Node id=\"N\" label=\"Doors &amp; Windows\" exclusivity=\"true\" hidden=\"true\" defaultIconURI=\"d\" "
            "expandedIconURI=\"e\"><Nodes><Node id=\"" +
                childId + "\"/><Node id=\"c2\"/></Nodes></Node>");
  // Attributes only into the open element; the children still get their own Nodes.
  const std::string inside = render([&](DWFCore::DWFXMLSerializer& s) {
    // With eAttributesOnly the node starts no element of its own, so the caller must have one open
    // and must close it. The generated child id is the same as in the first render, because it is
    // made once and then kept.
    s.startElement(u"Open");
    n.serializeXML(s, ePresentationsDocument | eAttributesOnly);
    s.endElement();
  });
  EXPECT_EQ(inside, "<Open id=\"N\" label=\"Doors &amp; Windows\" exclusivity=\"true\" hidden=\"true\" "
                    "defaultIconURI=\"d\" expandedIconURI=\"e\"><Nodes><Node id=\"" +
                        childId + "\"/><Node id=\"c2\"/></Nodes></Open>");
  EXPECT_EQ(render([&](DWFCore::DWFXMLSerializer& s) { n.serializeXML(s, eDescriptorForm); }), "");
}

TEST(ContentPresentationNode, IconURIsAreBuiltOnceFromResourcesAndSections) {
  // The three resources differ only in their ids: the first has one, and the others start without.
  DWFResource named(u"icon", u"icon", u"image/png");
  named.setObjectID(u"R1");
  DWFResource unnamed(u"icon", u"icon", u"image/png");
  DWFResource third(u"icon", u"icon", u"image/png");
  DWFSection namedSection(u"ePlot", u"s&1", u"", nullptr);
  DWFSection unnamedSection(u"eModel", u"", u"", nullptr);
  DWFContentPresentationNode n(u"", u"N");
  n.setDefaultIconResource(&named, &namedSection);
  n.setActiveIconResource(&unnamed, &unnamedSection);
  // A URI that is already set wins over the resource given next. The resource is then never
  // consulted, which is why the third one still has no id after writing.
  n.setExpandedIconURI(u"kept");
  n.setExpandedIconResource(&third);
  // The URIs are read back only after this render, because writing is what builds them and gives
  // the unnamed resource and section their names.
  render([&](DWFCore::DWFXMLSerializer& s) { n.serializeXML(s, ePresentationsDocument); });
  EXPECT_EQ(utf8(n.defaultIconURI()), "section=s&1&resource=R1");
  EXPECT_EQ(utf8(n.expandedIconURI()), "kept");
  EXPECT_TRUE(third.objectID().empty());
  const std::string active = utf8(n.activeIconURI());
  const std::string sectionName = utf8(unnamedSection.name());
  const std::string resourceId = utf8(unnamed.objectID());
  // A section without a name gets its type, an underscore and 22 generated characters; a resource
  // gets the generated characters alone.
  EXPECT_TRUE(std::regex_match(sectionName, std::regex("eModel_[A-Za-z0-9+_]{22}"))) << sectionName;
  EXPECT_TRUE(std::regex_match(resourceId, std::regex("[A-Za-z0-9+_]{22}"))) << resourceId;
  // Python's query-string parser splits the URI into the section's and the resource's names
  // (keep_blank_values; no percent-decoding is expected, so the raw text is compared).
  const auto lines = dwftest::pythonLines(
      "import sys, urllib.parse\n"
      "for line in sys.stdin.read().split('\\n'):\n"
      "    q = urllib.parse.parse_qs(line, keep_blank_values=True, separator='&')\n"
      "    print(len(q), q.get('section', [''])[0].replace(' ', '+'), q['resource'][0].replace(' ', '+'))\n",
      active);
  ASSERT_EQ(lines.size(), 1u);
  // The leading 2 says that the URI split into exactly two keys. The script turns blanks back into
  // plus signs because the parser reads a plus as a blank, and generated names may contain one.
  EXPECT_EQ(lines[0], "2 " + sectionName + " " + resourceId);
  // Written again: the same URIs, nothing made anew.
  const std::string again = render([&](DWFCore::DWFXMLSerializer& s) { n.serializeXML(s, ePresentationsDocument); });
  // The URI is stored raw but written as an XML attribute, so its ampersand has to be escaped
  // before searching for it in the output.
  const std::string escaped = std::regex_replace(active, std::regex("&"), "&amp;");
  EXPECT_NE(again.find("activeIconURI=\"" + escaped + "\""), std::string::npos) << again;
  EXPECT_EQ(utf8(unnamed.objectID()), resourceId);

  // The string starts with old text to show that the function replaces it and does not append.
  // With no section only the resource part is written.
  DWFString uri(u"old");
  render([&](DWFCore::DWFXMLSerializer& s) { makeResourceURI(s, &named, nullptr, uri); });
  EXPECT_EQ(utf8(uri), "resource=R1");
  // Without a resource there is nothing to point to, and the result is cleared even though a
  // section is given.
  render([&](DWFCore::DWFXMLSerializer& s) { makeResourceURI(s, nullptr, &namedSection, uri); });
  EXPECT_TRUE(uri.empty());
}

}  // namespace
