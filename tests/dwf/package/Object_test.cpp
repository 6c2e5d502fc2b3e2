// DWFObject: child links (moving, staying, removing, refusing an object as its own ancestor)
// and nested "Object" elements, also as deep as a hostile document makes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dwf/package/Entity.h"
#include "dwf/package/Object.h"
#include "tests/dwf/package/ContentTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::throwsWith;

namespace {

// The steps build on each other: every block starts from the links the one before it left, so
// moving or removing a block changes what the later ones should expect.
TEST(ObjectChildren, AChildMovesStaysOrIsRemovedAndNeverBecomesItsOwnAncestor) {
  DWFObject a, b, c, d;
  a.addChildObject(&b);
  a.addChildObject(&c);
  // Adding null is accepted and has no effect, as the list checked next holds only b and c.
  a.addChildObject(nullptr);
  EXPECT_EQ(a.childObjects(), (DWFObject::tList{&b, &c}));
  EXPECT_EQ(b.getParent(), &a);

  // Adding b again must not move it to the end: the list stays b, c and does not become c, b.
  a.addChildObject(&b);
  EXPECT_EQ(a.childObjects(), (DWFObject::tList{&b, &c})) << "a child of this object already stays where it is";

  d.addChildObject(&b);
  EXPECT_EQ(a.childObjects(), DWFObject::tList{&c}) << "moved: the former parent no longer lists it";
  EXPECT_EQ(d.childObjects(), DWFObject::tList{&b});
  EXPECT_EQ(b.getParent(), &d);

  // Only the current parent can remove a child. Since b now belongs to d, the call on a returns
  // false and leaves the link to d alone.
  EXPECT_FALSE(a.removeChildObject(&b));
  EXPECT_EQ(b.getParent(), &d);
  EXPECT_TRUE(d.removeChildObject(&b));
  EXPECT_EQ(b.getParent(), nullptr);
  EXPECT_TRUE(d.childObjects().empty());

  // a > c > b: neither a nor c may go below b, nor b below itself; nothing changes.
  c.addChildObject(&b);
  const char* const kMessage = "An object cannot become a child of itself or of one of its descendants";
  // Each pair is a parent and the child it must refuse: b itself, its grandparent a, its parent c,
  // and then a under its own child c. The first entry spells out std::pair so that the type of the
  // other braced entries can be deduced.
  for (auto [parent, child] : {std::pair{&b, &b}, {&b, &a}, {&b, &c}, {&c, &a}}) {
    EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>([&] { parent->addChildObject(child); }, kMessage,
                                                                  "DWFToolkit::DWFObject::addChildObject"));
  }
  // A refused call must leave both ends of every link as they were. Unlinking the child from its
  // former parent before the check would show up here, for instance as c missing from a's list.
  EXPECT_EQ(a.getParent(), nullptr);
  EXPECT_EQ(a.childObjects(), DWFObject::tList{&c});
  EXPECT_EQ(c.childObjects(), DWFObject::tList{&b});
  EXPECT_TRUE(b.childObjects().empty());
  b.addChildObject(&d);
  EXPECT_EQ(d.getParent(), &b) << "an unrelated object may still go anywhere";
}

TEST(ObjectChildren, RandomLinkingKeepsAForestAsAModelPredicts) {
  constexpr int kObjects = 10;
  // Declared before the objects, so it is destroyed after them; they are given its address.
  DWFEntity entity(u"e", nullptr);
  std::vector<std::unique_ptr<DWFObject>> objects;
  for (int i = 0; i < kObjects; ++i) {
    objects.push_back(std::make_unique<DWFObject>());
    objects.back()->setID(DWFString(std::to_string(i).c_str()));
    objects.back()->setEntity(&entity);
  }
  // The model: each object's parent index (-1 for none) and children in order.
  std::vector<int> parent(kObjects, -1);
  std::vector<std::vector<int>> children(kObjects);
  // Walks up the model's parent links from the second object to its root. It ends because the
  // model only gains links that passed this test. With 0 above 1 above 2, asking whether 0 is
  // above 2 visits 2, 1, 0 and gives true.
  const auto isAncestorOrSelf = [&](int candidate, int of) {
    for (int at = of; at != -1; at = parent[std::size_t(at)]) {
      if (at == candidate) return true;
    }
    return false;
  };
  // The seed is fixed and the C++ standard defines this generator's output, so a failing step
  // number can be reached again on any platform. Taking remainders avoids the library's
  // distributions, whose results may differ between implementations.
  std::mt19937 random(33);
  for (int step = 0; step < 3000; ++step) {
    const int p = int(random() % kObjects);
    const int c = int(random() % kObjects);
    DWFObject& parentObject = *objects[std::size_t(p)];
    DWFObject* child = objects[std::size_t(c)].get();
    if (random() % 3 == 0) {
      const bool isChild = parent[std::size_t(c)] == p;
      EXPECT_EQ(parentObject.removeChildObject(child), isChild);
      if (isChild) {
        auto& list = children[std::size_t(p)];
        list.erase(std::find(list.begin(), list.end(), c));
        parent[std::size_t(c)] = -1;
      }
    } else if (isAncestorOrSelf(c, p)) {
      EXPECT_THROW(parentObject.addChildObject(child), DWFCore::DWFInvalidArgumentException) << step;
    } else {
      parentObject.addChildObject(child);
      // Adding to the current parent leaves the model as it is, order included. Otherwise the
      // child leaves its former list first, while parent still names that list, and then goes to
      // the end of the new one.
      if (parent[std::size_t(c)] != p) {
        if (parent[std::size_t(c)] != -1) {
          auto& former = children[std::size_t(parent[std::size_t(c)])];
          former.erase(std::find(former.begin(), former.end(), c));
        }
        parent[std::size_t(c)] = p;
        children[std::size_t(p)].push_back(c);
      }
    }
    // All objects are compared after each step, not just the two involved, so a wrong link
    // elsewhere is caught at the step that made it. ASSERT stops there, because later steps would
    // build on the broken state.
    for (int i = 0; i < kObjects; ++i) {
      DWFObject::tList expected;
      for (int k : children[std::size_t(i)]) expected.push_back(objects[std::size_t(k)].get());
      ASSERT_EQ(objects[std::size_t(i)]->childObjects(), expected) << "step " << step << " object " << i;
      const int up = parent[std::size_t(i)];
      ASSERT_EQ(objects[std::size_t(i)]->getParent(), up == -1 ? nullptr : objects[std::size_t(up)].get());
    }
  }
  // Every root's element holds each object of its tree once; together they hold all objects.
  std::size_t elements = 0;
  for (int i = 0; i < kObjects; ++i) {
    if (parent[std::size_t(i)] != -1) continue;
    const std::string document = content_test::written(objects[std::size_t(i)]->getSerializable(), eContentDocument);
    EXPECT_TRUE(package_test::xmllintAccepts(document));
    // End tags are not counted, since they begin with "</". Objects with a parent were skipped
    // above because they are written inside their root's element.
    for (std::size_t at = document.find("<dwf:Object"); at != std::string::npos;
         at = document.find("<dwf:Object", at + 1)) {
      ++elements;
    }
  }
  EXPECT_EQ(elements, std::size_t(kObjects));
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
  // The deepest object has no children and closes itself, so one start tag fewer than the depth is
  // needed. The outermost object stays open for the sibling, which leaves two end tags fewer than
  // the depth here. With a depth of 3 that is two start tags, the closed leaf, one end tag, the
  // sibling and the last end tag.
  for (int level = 0; level < kDepth - 1; ++level) expected += open;
  expected += R"(<dwf:Object id="o" entityRef="e"/>)";
  for (int level = 0; level < kDepth - 2; ++level) expected += "</dwf:Object>";
  expected += R"(<dwf:Object id="s" entityRef="e"/></dwf:Object>)";
  // The texts run to several megabytes, so they are compared inside EXPECT_TRUE, which does not
  // print them on failure. The separate size check still gives a readable hint.
  EXPECT_EQ(document.size(), expected.size());
  EXPECT_TRUE(document == expected);
}

}  // namespace
