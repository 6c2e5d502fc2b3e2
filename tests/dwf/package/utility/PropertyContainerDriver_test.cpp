// Property containers, property sets and properties driven as clients drive them: properties
// made, added with and without ownership, taken over by another container or a client, copied
// between containers, removed (deleted or released), renamed (category or name), deleted by
// their owners; nested property sets added, taken over and deleted; and whole containers
// deleted, in random order. After every step each container's
// index and write order must agree: the same properties once each, every one found under the
// category and name it has now, and every one still alive. AddressSanitizer reports any use of
// a property after it was deleted and any property deleted twice; LeakSanitizer any that was
// lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dwf/package/Property.h"
#include "dwf/package/PropertySet.h"
#include "dwf/package/utility/PropertyContainer.h"
#include "dwfcore/Owner.h"
#include "tests/dwf/package/PackageTestSupport.h"
#include "tests/support/RandomRounds.h"

using namespace DWFToolkit;
using DWFCore::DWFOwner;
using DWFCore::DWFString;
using package_test::utf8;

namespace {

// Observes every property of a round and hears when one is deleted, so that the driver knows
// which are alive without asking a deleted one.
class Tracker : public DWFOwner {
 public:
  std::set<DWFProperty*> alive;

  void adopt(DWFProperty* property) {
    if (alive.insert(property).second) property->addObserver(this);
  }
  void onOwnableDeleted(DWFCore::IDWFOwnable& ownable) override {
    alive.erase(dynamic_cast<DWFProperty*>(&ownable));
  }
};

// A client that owns properties outside any container and deletes them itself.
class Client : public DWFOwner {};

const char16_t* const Names[] = {u"a", u"b", u"c", u"d"};
const char16_t* const Categories[] = {u"", u"x", u"y"};
const char* const NarrowNames[] = {"a", "b", "c", "d"};
const char* const NarrowCategories[] = {"", "x", "y"};

// The container's index against its write order; every property found is adopted by the
// tracker (a container's copies are new to it) and must be alive.
void checkConsistent(DWFPropertyContainer& container, Tracker& tracker, const std::string& where) {
  std::vector<DWFProperty*> ordered;
  {
    std::unique_ptr<DWFPropertyContainer::tOrderedIterator> walk(container.getPropertiesInWriteOrder());
    for (; walk->hasCurrent(); walk->advance()) ordered.push_back(walk->get());
  }
  std::vector<DWFProperty*> indexed;
  std::set<std::pair<std::string, std::string>> keys;
  {
    std::unique_ptr<DWFPropertyContainer::tSortedIterator> walk(container.getPropertiesSorted());
    for (; walk && walk->hasCurrent(); walk->advance()) {
      DWFProperty* property = walk->value();
      ASSERT_TRUE(tracker.alive.count(property) != 0 || property->currentOwner() == &container) << where;
      EXPECT_EQ(utf8(walk->key()), utf8(property->getName())) << where << ": indexed under an old name";
      EXPECT_TRUE(keys.insert({utf8(property->getCategory()), utf8(property->getName())}).second)
          << where << ": two properties under one key";
      EXPECT_EQ(container.findProperty(property->getName(), property->getCategory()), property)
          << where << ": not found under its own key";
      indexed.push_back(property);
    }
  }
  EXPECT_EQ(ordered.size(), container.propertyCount()) << where;
  std::vector<DWFProperty*> orderedSorted(ordered);
  std::sort(orderedSorted.begin(), orderedSorted.end());
  EXPECT_EQ(std::adjacent_find(orderedSorted.begin(), orderedSorted.end()), orderedSorted.end())
      << where << ": a property twice in the write order";
  std::sort(indexed.begin(), indexed.end());
  EXPECT_EQ(orderedSorted, indexed) << where << ": the index and the write order differ";
  for (DWFProperty* property : ordered) {
    DWFOwner* owner = property->currentOwner();
    EXPECT_NE(owner, nullptr) << where << ": a held property without an owner";
    tracker.adopt(property);
  }
}

DWFPropertyContainer* makeContainer(int which) {
  // Property sets are containers too, and take part the same way.
  if (which % 2 == 1) return new DWFPropertySet(u"set");
  return new DWFPropertyContainer;
}

}  // namespace

TEST(PropertyContainerDriver, RandomSequencesKeepIndexOrderAndOwnershipSound) {
  constexpr uint32_t Seed = 22;
  std::mt19937 random(Seed);
  const auto pick = [&random](std::size_t count) {
    return static_cast<std::size_t>(std::uniform_int_distribution<std::size_t>(0, count - 1)(random));
  };
  const int rounds = dwftest::randomRounds(25);
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("seed " + std::to_string(Seed) + ", round " + std::to_string(round));
    Tracker tracker;
    Client clients[2];
    std::vector<std::unique_ptr<DWFPropertyContainer>> containers;
    for (int i = 0; i < 3; ++i) containers.emplace_back(makeContainer(i));
    // Property sets nested in the containers above (owned by the one at `parent`); they hold
    // properties like any container and go with their owner.
    struct Child {
      DWFPropertySet* set;
      std::size_t parent;
    };
    std::vector<Child> children;
    const auto containerAt = [&](std::size_t at) -> DWFPropertyContainer& {
      return at < containers.size() ? *containers[at] : *children[at - containers.size()].set;
    };
    const auto dropChildrenOf = [&](std::size_t parent) {
      children.erase(std::remove_if(children.begin(), children.end(),
                                    [parent](const Child& child) { return child.parent == parent; }),
                     children.end());
    };

    const auto anyAlive = [&]() -> DWFProperty* {
      if (tracker.alive.empty()) return nullptr;
      auto at = tracker.alive.begin();
      std::advance(at, static_cast<long>(pick(tracker.alive.size())));
      return *at;
    };
    const int steps = 80;
    for (int step = 0; step < steps; ++step) {
      DWFPropertyContainer& container = containerAt(pick(containers.size() + children.size()));
      DWFPropertyContainer& other = containerAt(pick(containers.size() + children.size()));
      const std::size_t action = pick(13);
      std::string where = "step " + std::to_string(step) + ", action " + std::to_string(action);
      DWFProperty* property = anyAlive();
      switch (action) {
        case 0:  // a new property, owned by the container
          tracker.adopt(container.addProperty(Names[pick(4)], u"v", Categories[pick(3)]));
          break;
        case 1: {  // a new property owned by a client
          auto* made = new DWFProperty(Names[pick(4)], u"w", Categories[pick(3)]);
          made->setOwner(&clients[pick(2)]);
          tracker.adopt(made);
          break;
        }
        case 2:  // taken: the container owns it from now on, its former owner observes it
          if (property != nullptr) container.addProperty(property, true);
          break;
        case 3:  // a copy, owned by the container
          if (property != nullptr) container.addProperty(property, false);
          break;
        case 4:  // removed, deleted or released
          if (property != nullptr) {
            // What goes is the property stored under the same key, which may be another one.
            const bool deleteIfOwned = pick(2) == 0;
            DWFProperty* stored = container.findProperty(property->getName(), property->getCategory());
            const bool released = stored != nullptr && stored->currentOwner() == &container && !deleteIfOwned;
            container.removeProperty(property, deleteIfOwned);
            // A released property has no owner left: a client takes it.
            if (released) stored->setOwner(&clients[0]);
          }
          break;
        case 5:  // renamed: a new category, or a new name through the reader's path
          if (property != nullptr) {
            if (pick(2) == 0) {
              property->setCategory(Categories[pick(3)]);
            } else {
              const char* attributes[] = {pick(2) == 0 ? "name" : "category",
                                          pick(2) == 0 ? NarrowNames[pick(4)] : NarrowCategories[pick(3)], nullptr};
              property->parseAttributeList(attributes);
            }
          }
          break;
        case 6:  // deleted by its owner
          if (property != nullptr) {
            auto* owner = dynamic_cast<DWFPropertyContainer*>(property->currentOwner());
            if (owner != nullptr) {
              owner->removeProperty(property, true);
            } else {
              delete property;
            }
          }
          break;
        case 7:  // copies of every property of another container
          container.copyProperties(other, false, false);
          break;
        case 8: {  // a container deleted, with the sets it owns, and another made in its place
          const std::size_t at = pick(containers.size());
          containers[at].reset(makeContainer(static_cast<int>(pick(2))));
          dropChildrenOf(at);
          break;
        }
        case 9: {  // a nested set added to a set
          const std::size_t at = pick(containers.size());
          if (auto* set = dynamic_cast<DWFPropertySet*>(containers[at].get())) {
            children.push_back({set->addPropertySet(u"nested"), at});
          }
          break;
        }
        case 10: {  // nested sets taken over, with copies of the properties
          const std::size_t from = pick(containers.size());
          const std::size_t to = pick(containers.size());
          if (from == to) break;
          containers[to]->copyProperties(*containers[from], true, false);
          for (Child& child : children) {
            if (child.parent == from) child.parent = to;
          }
          break;
        }
        case 11:  // a nested set deleted by itself: it leaves its owner
          if (!children.empty()) {
            const std::size_t at = pick(children.size());
            delete children[at].set;
            children.erase(children.begin() + static_cast<long>(at));
          }
          break;
        default:  // a property's other fields change; its key does not
          if (property != nullptr) property->setUnits(u"mm");
          break;
      }
      for (std::size_t i = 0; i < containers.size() + children.size(); ++i) {
        checkConsistent(containerAt(i), tracker, where + ", container " + std::to_string(i));
        if (::testing::Test::HasFatalFailure()) return;
      }
    }
    children.clear();
    containers.clear();
    // Whatever the containers did not own belongs to a client or to nobody now.
    while (!tracker.alive.empty()) {
      DWFProperty* left = *tracker.alive.begin();
      const DWFOwner* owner = left->currentOwner();
      EXPECT_TRUE(owner == nullptr || owner == &clients[0] || owner == &clients[1]);
      delete left;
    }
  }
}
