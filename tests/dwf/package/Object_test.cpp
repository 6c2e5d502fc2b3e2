// DWFObject: child links (moving, staying, removing, refusing an object as its own ancestor)
// and nested "Object" elements, also as deep as a hostile document makes them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dwf/package/Entity.h"
#include "dwf/package/Object.h"
#include "tests/dwf/package/ContentTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::throwsWith;

namespace {

TEST(ObjectChildren, AChildMovesStaysOrIsRemovedAndNeverBecomesItsOwnAncestor) {
  DWFObject a, b, c, d;
  a.addChildObject(&b);
  a.addChildObject(&c);
  a.addChildObject(nullptr);
  EXPECT_EQ(a.childObjects(), (DWFObject::tList{&b, &c}));
  EXPECT_EQ(b.getParent(), &a);

  a.addChildObject(&b);
  EXPECT_EQ(a.childObjects(), (DWFObject::tList{&b, &c})) << "a child of this object already stays where it is";

  d.addChildObject(&b);
  EXPECT_EQ(a.childObjects(), DWFObject::tList{&c}) << "moved: the former parent no longer lists it";
  EXPECT_EQ(d.childObjects(), DWFObject::tList{&b});
  EXPECT_EQ(b.getParent(), &d);

  EXPECT_FALSE(a.removeChildObject(&b));
  EXPECT_EQ(b.getParent(), &d);
  EXPECT_TRUE(d.removeChildObject(&b));
  EXPECT_EQ(b.getParent(), nullptr);
  EXPECT_TRUE(d.childObjects().empty());

  // a > c > b: neither a nor c may go below b, nor b below itself; nothing changes.
  c.addChildObject(&b);
  const char* const kMessage = "An object cannot become a child of itself or of one of its descendants";
  for (auto [parent, child] : {std::pair{&b, &b}, {&b, &a}, {&b, &c}, {&c, &a}}) {
    EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>([&] { parent->addChildObject(child); }, kMessage,
                                                                  "DWFToolkit::DWFObject::addChildObject"));
  }
  EXPECT_EQ(a.getParent(), nullptr);
  EXPECT_EQ(a.childObjects(), DWFObject::tList{&c});
  EXPECT_EQ(c.childObjects(), DWFObject::tList{&b});
  EXPECT_TRUE(b.childObjects().empty());
  b.addChildObject(&d);
  EXPECT_EQ(d.getParent(), &b) << "an unrelated object may still go anywhere";
}

TEST(ObjectXML, ChildrenNestAsDeepAsTheDocumentWithoutRecursion) {
  // A content document may nest objects as deep as it likes; writing them back must not use a
  // stack frame per level.
  constexpr int kDepth = 100000;
  DWFEntity entity(u"e", nullptr);
  std::vector<std::unique_ptr<DWFObject>> chain;
  for (int level = 0; level < kDepth; ++level) {
    chain.push_back(std::make_unique<DWFObject>());
    chain.back()->setID(u"o");
    chain.back()->setEntity(&entity);
    if (level > 0) chain[std::size_t(level) - 1]->addChildObject(chain.back().get());
  }
  // A sibling after the chain is written after every level has ended.
  DWFObject sibling;
  sibling.setID(u"s");
  sibling.setEntity(&entity);
  chain[0]->addChildObject(&sibling);
  const std::string document = content_test::written(chain[0]->getSerializable(), eContentDocument);
  const std::string open = R"(<dwf:Object id="o" entityRef="e">)";
  std::string expected;
  expected.reserve(document.size());
  for (int level = 0; level < kDepth - 1; ++level) expected += open;
  expected += R"(<dwf:Object id="o" entityRef="e"/>)";
  for (int level = 0; level < kDepth - 2; ++level) expected += "</dwf:Object>";
  expected += R"(<dwf:Object id="s" entityRef="e"/></dwf:Object>)";
  EXPECT_EQ(document.size(), expected.size());
  EXPECT_TRUE(document == expected);
}

}  // namespace
