// The element builder's content rows: buildClass, buildFeature, buildEntity, buildObject and
// buildGroup make an empty element without a content and read it with the unresolved list;
// buildInstance reads with the one-argument form. A refused list reaches the caller, leaves
// nothing allocated (LeakSanitizer watches) and nothing on the unresolved list.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "dwf/package/Class.h"
#include "dwf/package/Entity.h"
#include "dwf/package/Feature.h"
#include "dwf/package/Group.h"
#include "dwf/package/Instance.h"
#include "dwf/package/Object.h"
#include "dwf/package/XMLElementBuilder.h"
#include "tests/dwf/package/ContentTestSupport.h"

using namespace DWFToolkit;
using content_test::Attributes;
using content_test::entries;
using package_test::throwsWith;
using package_test::utf8;

namespace {
// While set, every allocation that may fail without throwing (the builder's) fails.
bool failNothrowAllocations = false;
}  // namespace

// The program's nothrow allocation: the ordinary one, unless the test asks for failure.
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  if (failNothrowAllocations) return nullptr;
  // The function is noexcept, so an exception leaving it would end the program. A failure of the
  // ordinary allocation has to become a null pointer here.
  try {
    return ::operator new(bytes);
  } catch (...) {
    return nullptr;
  }
}
// The counterpart the language calls when a constructor throws after a nothrow allocation. The
// memory came from the ordinary operator new, so it must go back through the ordinary delete.
void operator delete(void* pointer, const std::nothrow_t&) noexcept { ::operator delete(pointer); }

namespace {

using tUnresolvedList = DWFCore::DWFXMLBuildable::tUnresolvedList;

// The built element described: its dynamic class, id, label, content and the entries it left.
template <class T>
std::string described(T* built, const tUnresolvedList& unresolved) {
  // Takes ownership at once, so the element is freed on return and callers must not touch it
  // afterwards.
  std::unique_ptr<T> element(built);
  std::string text = std::string(dynamic_cast<T*>(element.get()) != nullptr ? "built " : "wrong class ") +
                     utf8(element->id()) + " [" + utf8(element->getLabel()) + "]" +
                     (element->getContent() == nullptr ? " no content" : " content");
  // Entries are added while the element still exists. Their text is kept as read, including a
  // trailing space, so "s " followed by another entry shows two spaces in the expected string.
  for (const std::string& entry : entries(unresolved)) text += " " + entry;
  return text;
}

TEST(ContentElementBuilder, EachContentRowBuildsItsClassAndReadsItsReferences) {
  DWFXMLElementBuilder builder;
  struct Row {
    const char* what;
    Attributes attributes;
    // Every row has the same signature, so one loop can run them all; the instance row takes the
    // list but ignores it.
    std::function<std::string(const char**, tUnresolvedList&)> build;
    std::string expected;
  };
  Row rows[] = {
      {"class", {"id", "c", "classRefs", "b ", "refs", "s "},
       [&](const char** a, tUnresolvedList& u) { return described(builder.buildClass(a, u), u); },
       "built c [] no content 0:s  1:b "},
      {"feature", {"classRefs", "c ", "id", "f", "label", "F"},
       [&](const char** a, tUnresolvedList& u) { return described(builder.buildFeature(a, u), u); },
       "built f [F] no content 1:c "},
      {"entity", {"featureRefs", "f", "entityRefs", "e", "classRefs", "c", "id", "e0"},
       [&](const char** a, tUnresolvedList& u) { return described(builder.buildEntity(a, u), u); },
       "built e0 [] no content 3:f 1:e 2:c"},
      {"object", {"entityRef", "e", "featureRefs", "f ", "id", "o"},
       [&](const char** a, tUnresolvedList& u) {
         // The pointer is kept in a variable because it is inspected here and only then passed to
         // described, which frees it.
         DWFObject* object = builder.buildObject(a, u);
         // Reading an entityRef only records the reference on the unresolved list. The object must
         // not be linked to an entity or a parent yet.
         const bool bare = object->getEntity() == nullptr && object->getParent() == nullptr;
         return std::string(bare ? "bare " : "linked ") + described(object, u);
       },
       "bare built o [] no content 1:e 2:f "},
      {"group", {"contentElementRefs", "a b ", "id", "g"},
       [&](const char** a, tUnresolvedList& u) { return described(builder.buildGroup(a, u), u); },
       "built g [] no content 1:a b "},
      {"instance", {"id", "i", "node", "12abc", "visible", "false", "renderableRef", "f"},
       [&](const char** a, tUnresolvedList&) {
         // This builder takes no unresolved list. The renderableRef therefore shows only as a
         // missing rendered element.
         std::unique_ptr<DWFInstance> instance(builder.buildInstance(a));
         // The node attribute is "12abc" and the expected number is 12: the leading digits are
         // used and the rest is dropped.
         return utf8(instance->id()) + " node " + std::to_string(instance->getNodeID()) +
                (instance->getVisibility() ? " visible" : " hidden") +
                (instance->getRenderedElement() == nullptr ? " unresolved" : " resolved");
       },
       "i node 12 hidden unresolved"},
  };
  for (Row& row : rows) {
    // A new list for each row keeps the entries of one element out of the next row's description.
    tUnresolvedList unresolved;
    EXPECT_EQ(row.build(row.attributes.get(), unresolved), row.expected) << row.what;
  }
}

// A null attribute list makes parseAttributeList throw after the builder has allocated the
// element, so the builder has to free it before the exception goes on.
TEST(ContentElementBuilder, ARefusedListReachesTheCallerAndLeavesNothing) {
  DWFXMLElementBuilder builder;
  // Shared by all rows and checked after each one, so an entry left by any refused element would
  // show.
  tUnresolvedList unresolved;
  struct Row {
    const char* what;
    // The delete in each row runs only if nothing was thrown, and then keeps a failing test from
    // leaking as well.
    std::function<void()> build;
    // The function named in the exception is the element's own parseAttributeList, which shows
    // that the builder passes the error on unchanged.
    const char* function;
  };
  const Row rows[] = {
      {"class", [&] { delete builder.buildClass(nullptr, unresolved); }, "DWFToolkit::DWFClass::parseAttributeList"},
      {"feature", [&] { delete builder.buildFeature(nullptr, unresolved); },
       "DWFToolkit::DWFFeature::parseAttributeList"},
      {"entity", [&] { delete builder.buildEntity(nullptr, unresolved); }, "DWFToolkit::DWFEntity::parseAttributeList"},
      {"object", [&] { delete builder.buildObject(nullptr, unresolved); }, "DWFToolkit::DWFObject::parseAttributeList"},
      {"group", [&] { delete builder.buildGroup(nullptr, unresolved); }, "DWFToolkit::DWFGroup::parseAttributeList"},
      {"instance", [&] { delete builder.buildInstance(nullptr); }, "DWFToolkit::DWFInstance::parseAttributeList"},
  };
  for (const Row& row : rows) {
    EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(row.build, "No attributes provided", row.function))
        << row.what;
    EXPECT_TRUE(unresolved.empty()) << row.what;
  }
}

// Runs the same builder calls, and buildPropertySet with them, while nothrow allocations fail. The
// error must become an exception, not a null pointer returned to the caller.
TEST(ContentElementBuilder, EachRowNamesItselfWhenItsElementCannotBeAllocated) {
  DWFXMLElementBuilder builder;
  tUnresolvedList unresolved;
  // The list is valid, so the failed allocation is the only reason a row can throw.
  Attributes attributes{"id", "x"};
  struct Row {
    std::function<void()> build;
    // Each content row reports its own function name. The instance row reports _build instead.
    const char* function;
  };
  const Row rows[] = {
      {[&] { delete builder.buildClass(attributes.get(), unresolved); },
       "DWFToolkit::DWFXMLElementBuilder::buildClass"},
      {[&] { delete builder.buildFeature(attributes.get(), unresolved); },
       "DWFToolkit::DWFXMLElementBuilder::buildFeature"},
      {[&] { delete builder.buildEntity(attributes.get(), unresolved); },
       "DWFToolkit::DWFXMLElementBuilder::buildEntity"},
      {[&] { delete builder.buildObject(attributes.get(), unresolved); },
       "DWFToolkit::DWFXMLElementBuilder::buildObject"},
      {[&] { delete builder.buildGroup(attributes.get(), unresolved); },
       "DWFToolkit::DWFXMLElementBuilder::buildGroup"},
      {[&] { delete builder.buildPropertySet(attributes.get(), unresolved); },
       "DWFToolkit::DWFXMLElementBuilder::buildPropertySet"},
      {[&] { delete builder.buildInstance(attributes.get()); }, "DWFToolkit::DWFXMLElementBuilder::_build"},
  };
  for (const Row& row : rows) {
    // Set just before the call and cleared right after it, as the flag affects every nothrow
    // allocation in the program. Ordinary allocations still work, so the exception and its message
    // can be created.
    failNothrowAllocations = true;
    // The result is stored, not checked at once, so that the flag is already cleared when the test
    // framework evaluates and prints it.
    const ::testing::AssertionResult thrown = throwsWith<DWFCore::DWFMemoryException>(
        row.build, "Failed to allocate DWFXMLBuildable object", row.function);
    failNothrowAllocations = false;
    EXPECT_TRUE(thrown) << row.function;
    // An element that was never allocated must not have put references on the list.
    EXPECT_TRUE(unresolved.empty()) << row.function;
  }
}

}  // namespace
