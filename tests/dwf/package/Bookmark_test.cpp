// Bookmark trees: the root's element without attributes, nodes with name and href also when
// empty, a tree read back through the parser in the same order, and trees far deeper than any
// call stack written and freed (a hostile descriptor nests as deep as it likes).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dwf/package/Bookmark.h"
#include "dwf/package/XMLSerializable.h"
#include "tests/dwf/package/ElementTestSupport.h"

using namespace DWFToolkit;
using package_test::Attributes;
using package_test::ElementCollector;
using package_test::throwsWith;
using package_test::utf8;
using package_test::written;
using package_test::xmllintAccepts;

namespace {

// Builds bookmark trees by hand, writes them with written and compares the text, then rebuilds a
// tree from the parser's element events and writes it again. A node made here is a raw pointer
// that passes to its parent through addChildBookmark, so destroying the root frees the tree. Only
// the root is held by the test itself.
DWFBookmark* node(const char16_t* name, const char16_t* href) {
  auto* bookmark = new DWFBookmark;
  bookmark->setName(name);
  bookmark->setHref(href);
  return bookmark;
}

TEST(Bookmark, WritesTheTreeUnderAnAttributelessRoot) {
  DWFBookmark root;
  EXPECT_EQ(written(root, eDescriptorForm), "") << "a root without children writes nothing";
  // A null child is ignored and not stored.
  root.addChildBookmark(nullptr);
  EXPECT_TRUE(root.getChildBookmarks().empty());
  DWFBookmark* first = node(u"Sheets", u"#s");
  first->addChildBookmark(node(u"A1", u"#a1"));
  root.addChildBookmark(first);
  root.addChildBookmark(node(u"", u""));
  // The root's name is kept out of the output, so it is lost when the text is read back.
  root.setName(u"ignored");
  const std::string text = written(root, eDescriptorForm);
  EXPECT_EQ(text,
            R"(<dwf:Bookmark><dwf:Bookmark name="Sheets" href="#s"><dwf:Bookmark name="A1" href="#a1"/></dwf:Bookmark>)"
            R"(<dwf:Bookmark name="" href=""/></dwf:Bookmark>)");
  EXPECT_EQ(written(root, ePrefixEPlot).rfind("<ePlot:Bookmark>", 0), 0u) << "the prefix also outside the descriptor form";
  EXPECT_TRUE(xmllintAccepts(text));

  // Read back as a descriptor reader does: each element's bookmark hangs under the enclosing one.
  DWFBookmark readRoot;
  // The chain of open bookmarks, indexed by depth: position 0 is the root and the last entry is
  // the innermost one.
  std::vector<DWFBookmark*> open;
  ElementCollector collector;
  collector.onElement = [&](const char*, const char** attributes) {
    const std::size_t depth = std::size_t(collector.elements.back().depth);
    if (depth == 0) {
      readRoot.parseAttributeList(attributes);
      open.assign(1, &readRoot);
      return;
    }
    auto* child = new DWFBookmark;
    child->parseAttributeList(attributes);
    // Drops finished siblings and their children, leaving the ancestors. For "A1" at depth 2 root
    // and "Sheets" remain; for the unnamed node at depth 1 only the root does.
    open.resize(depth);
    open.back()->addChildBookmark(child);
    open.push_back(child);
  };
  package_test::parseDocument(text, collector);
  EXPECT_TRUE(readRoot.name().empty());
  ASSERT_EQ(readRoot.getChildBookmarks().size(), 2u);
  EXPECT_EQ(utf8(readRoot.getChildBookmarks()[0]->getChildBookmarks()[0]->name()), "A1");
  EXPECT_EQ(written(readRoot, eDescriptorForm), text) << "the same tree, in the same order";

  // A prefixed name is accepted, and the plain name that follows does not replace it.
  Attributes attributes{"ePlot:name", "n", "name", "m", "href", "h"};
  DWFBookmark parsed;
  parsed.parseAttributeList(attributes.get());
  EXPECT_EQ(utf8(parsed.name()), "n");
  EXPECT_EQ(utf8(parsed.href()), "h");
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>([&] { parsed.parseAttributeList(nullptr); },
                                                               "No attributes provided",
                                                               "DWFToolkit::DWFBookmark::parseAttributeList"));
}

TEST(Bookmark, DeepTreesAreWrittenAndFreedWithoutRecursion) {
  // Deep enough that one nested call per level would be likely to exhaust the stack.
  constexpr int kDepth = 100000;
  auto root = std::make_unique<DWFBookmark>();
  DWFBookmark* deepest = root.get();
  for (int level = 0; level < kDepth; ++level) {
    DWFBookmark* child = node(u"n", u"h");
    deepest->addChildBookmark(child);
    deepest = child;
  }
  const std::string text = written(*root, eDescriptorForm);
  const std::string opening = R"(<dwf:Bookmark name="n" href="h">)";
  std::size_t count = 0;
  for (std::size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at + 1)) ++count;
  // The root has no attributes and the deepest node ends in "/>", so neither matches the opening
  // text: 100000 nodes give 99999 matches.
  EXPECT_EQ(count, std::size_t(kDepth - 1)) << "the deepest node is written as an empty element";
  // 15 is the length of the closing tag.
  EXPECT_EQ(text.substr(text.size() - 15), "</dwf:Bookmark>");
  // Frees the whole chain inside the test, where a recursive destructor would fail.
  root.reset();
}

}  // namespace
