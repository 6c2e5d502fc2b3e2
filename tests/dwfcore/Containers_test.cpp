// The core containers other than the skip list itself: vectors and their snapshot iterators,
// the sorted vector, the caching and basic iterators, the sorted list and the chained skip list.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dwfcore/BasicIteratorImpl.h"
#include "dwfcore/CachingIterator.h"
#include "dwfcore/ChainedSkipList.h"
#include "dwfcore/SortedList.h"
#include "dwfcore/Vector.h"
#include "tests/support/TestSupport.h"

using namespace DWFCore;
using dwftest::thrownMessage;

namespace {

// Reads through operator[] and size() rather than an iterator, so that checks of the contents do
// not depend on the iterator code tested separately.
template <class T>
std::vector<T> contentsOf(const DWFVector<T>& vector) {
  std::vector<T> out;
  for (std::size_t i = 0; i < vector.size(); ++i) out.push_back(vector[i]);
  return out;
}

// Distinct objects whose addresses give pointer keys a known order.
int gObjects[8];

}  // namespace

TEST(Vector, EditsKeepInsertionOrder) {
  DWFOrderedVector<int*> vector;
  // By address the order would be b, c, a. The objects are picked so that a vector which sorted
  // its elements could not pass for one that keeps insertion order.
  int* a = &gObjects[5];
  int* b = &gObjects[1];
  int* c = &gObjects[3];
  // Step by step the contents are: a; a b; c a b; c a b a; and finally c a b b a, as the last call
  // puts b at index 2 and shifts the rest along.
  vector.push_back(a);
  vector.push_back(b);
  vector.insertAt(c, 0);  // front
  vector.insertAt(a, 3);  // an index equal to the size appends
  vector.insertAt(b, 2);  // middle
  EXPECT_EQ(contentsOf(vector), (std::vector<int*>{c, a, b, b, a}));
  EXPECT_EQ(vector.front(), c);
  EXPECT_EQ(vector.back(), a);
  EXPECT_EQ(vector.count(a), 2u);
  EXPECT_EQ(vector.count(), 5u);

  // 99 is neither a valid position nor the size, so both a hit and a miss have to overwrite it.
  std::size_t index = 99;
  EXPECT_TRUE(vector.findFirst(b, index));
  EXPECT_EQ(index, 2u);
  EXPECT_FALSE(vector.findFirst(&gObjects[0], index));
  EXPECT_EQ(index, 5u) << "a miss reports the size";

  DWFVector<std::size_t> positions;
  positions.push_back(77);  // emptied first
  EXPECT_EQ(vector.findAll(a, positions), 2u);
  EXPECT_EQ(contentsOf(positions), (std::vector<std::size_t>{1, 4}));

  // One call removes every element equal to the value, here the two at indexes 2 and 3, so the
  // second call finds nothing and returns false.
  EXPECT_TRUE(vector.eraseValue(b));
  EXPECT_FALSE(vector.eraseValue(b));
  EXPECT_EQ(contentsOf(vector), (std::vector<int*>{c, a, a}));
  vector.eraseAt(1);
  EXPECT_EQ(contentsOf(vector), (std::vector<int*>{c, a}));

  DWFVector<int*> copy;
  copy.assign(vector);
  EXPECT_TRUE(copy == vector);
  copy.assign(copy);
  EXPECT_EQ(copy.size(), 2u) << "assigning itself changes nothing";
  // Writing through the copy leaves the original alone: the two compare unequal afterwards, so
  // assign copied the elements instead of sharing storage.
  copy[1] = b;
  EXPECT_FALSE(copy == vector);
}

TEST(Vector, EmptyAndOutOfRangeAccessThrowUnexpected) {
  DWFVector<int*> empty;
  DWFVector<int*> one;
  one.push_back(&gObjects[0]);
  // The const reference selects the const overload of operator[], which needs a range check of its
  // own.
  const DWFVector<int*>& constOne = one;
  // The calls capture the vectors by reference and run one after another on the same objects, so
  // an edit that failed halfway would show up in the size check at the end. Index 2 is the first
  // one insertAt refuses here, since 1 equals the size and would append.
  struct Row {
    const char* what;
    std::function<void()> call;
    const char16_t* message;
  } rows[] = {
      {"front of empty", [&] { empty.front(); }, u"The vector has no elements"},
      {"back of empty", [&] { empty.back(); }, u"The vector has no elements"},
      {"index at the size", [&] { one[1]; }, u"Vector index is past the end of range"},
      {"const index at the size", [&] { constOne[1]; }, u"Vector index is past the end of range"},
      {"eraseAt at the size", [&] { one.eraseAt(1); }, u"Vector index is past the end of range"},
      {"insertAt past the size", [&] { one.insertAt(nullptr, 2); }, u"The insertion index is larger than the vector size"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(thrownMessage<DWFUnexpectedException>(row.call), row.message) << row.what;
  }
  EXPECT_EQ(one.size(), 1u) << "failed edits change nothing";
}

TEST(Vector, StringsCompareByValue) {
  DWFOrderedVector<DWFString> names;
  names.push_back(DWFString("Width"));
  // Keys built from narrow and from UTF-16 literals are mixed on purpose: equal text must match
  // whichever constructor made it. Case still counts, so "width" is not found.
  names.push_back(DWFString(u"Height"));
  names.push_back(DWFString(u"Width"));
  std::size_t index = 0;
  EXPECT_TRUE(names.findFirst(DWFString(u"Height"), index));
  EXPECT_EQ(index, 1u);
  EXPECT_EQ(names.count(DWFString("Width")), 2u);
  EXPECT_FALSE(names.findFirst(DWFString("width"), index));
  EXPECT_TRUE(names.eraseValue(DWFString("Width")));
  // Both "Width" entries went in the one eraseValue call, leaving "Height".
  EXPECT_EQ(names.size(), 1u);
}

TEST(Vector, IteratorsSeeASnapshot) {
  DWFVector<int*> vector;
  vector.push_back(&gObjects[0]);
  vector.push_back(&gObjects[1]);
  // The caller owns the iterators, hence the unique_ptr. Both are taken before the vector is
  // cleared and refilled, so an iterator that looked at the live vector would show &gObjects[7] or
  // nothing at all.
  std::unique_ptr<DWFVector<int*>::Iterator> it(vector.iterateAll());
  std::unique_ptr<DWFVector<int*>::ConstIterator> cit(vector.constIterateAll());
  vector.clear();
  vector.push_back(&gObjects[7]);

  std::vector<int*> seen;
  for (; it->hasCurrent(); it->advance()) seen.push_back(it->get());
  EXPECT_EQ(seen, (std::vector<int*>{&gObjects[0], &gObjects[1]}));
  EXPECT_FALSE(it->advance()) << "stays at the end";
  EXPECT_EQ(thrownMessage<DWFDoesNotExistException>([&] { it->get(); }), u"No more elements");
  // restart goes back to the start of the snapshot, not to the vector's present contents.
  it->restart();
  EXPECT_EQ(it->get(), &gObjects[0]);

  // advance tells whether there is a current element after the move. With two elements the first
  // call reaches the second one and returns true, and the next one runs off the end.
  EXPECT_TRUE(cit->advance());
  EXPECT_FALSE(cit->advance());
  EXPECT_EQ(thrownMessage<DWFDoesNotExistException>([&] { cit->get(); }), u"No more elements");

  DWFVector<int*> empty;
  std::unique_ptr<DWFVector<int*>::Iterator> none(empty.iterateAll());
  EXPECT_FALSE(none->hasCurrent());
  EXPECT_EQ(thrownMessage<DWFDoesNotExistException>([&] { none->get(); }), u"No more elements");
}

// The elements are pointers into one array, whose addresses rise with the index, so ascending
// order of the pointers is ascending order of the numbers in the rows. The first row inserts index
// 1 twice and keeps both; the second drops every repeat.
TEST(SortedVector, KeepsAscendingOrderAndObeysTheDuplicatesFlag) {
  struct Row {
    bool allowDuplicates;
    std::vector<int> inserted;  // indexes into gObjects
    std::vector<int> expected;
  } rows[] = {
      {true, {5, 1, 3, 1, 7, 0}, {0, 1, 1, 3, 5, 7}},
      {false, {5, 1, 3, 1, 7, 0, 5}, {0, 1, 3, 5, 7}},
  };
  for (const Row& row : rows) {
    DWFSortedVector<int*> vector(row.allowDuplicates);
    for (int object : row.inserted) vector.insert(&gObjects[object]);
    std::vector<int*> expected;
    for (int object : row.expected) expected.push_back(&gObjects[object]);
    std::vector<int*> seen;
    std::unique_ptr<DWFSortedVector<int*>::ConstIterator> it(vector.constIterateAll());
    for (; it->hasCurrent(); it->advance()) seen.push_back(it->get());
    EXPECT_EQ(seen, expected) << row.allowDuplicates;

    std::size_t index = 99;
    EXPECT_TRUE(vector.findFirst(&gObjects[3], index));
    EXPECT_EQ(vector[index], &gObjects[3]);
    EXPECT_FALSE(vector.findFirst(&gObjects[2], index));
    // A miss reports the size as the index, the same rule as in the insertion-ordered vector, so
    // the index is usable as a position only when findFirst returns true.
    EXPECT_EQ(index, vector.size());
    EXPECT_TRUE(vector.findFirst(&gObjects[1], index));
    // With duplicates kept, the order is 0, 1, 1, 3, 5, 7, and the search must stop at the first
    // of the two equal elements rather than at whichever one it meets.
    EXPECT_EQ(index, 1u) << "the first of equal elements";
  }
  DWFSortedVector<int*> empty;
  EXPECT_EQ(thrownMessage<DWFUnexpectedException>([&] { empty[0]; }), u"Vector index is past the end of range");
}

TEST(CachingIterator, GrowsByTheLargerOfDoublingAndTheStep) {
  // Starting from nothing, doubling gives 0 and the step decides: 16. Later doubling is at least
  // as large: the 17th element takes 16 to 32, and the 33rd takes 32 to 64 instead of 32 + 16 =
  // 48. With a step of 4 the 9th element takes 8 to 16.
  struct Row {
    std::size_t growthStep;
    std::size_t adds;
    std::size_t capacity;
  } rows[] = {
      {16, 1, 16}, {16, 16, 16}, {16, 17, 32}, {16, 33, 64}, {16, 65, 128},
      {4, 5, 8},   {4, 9, 16},   {100, 101, 200},
  };
  for (const Row& row : rows) {
    DWFBasicIteratorImpl<std::size_t> it(row.growthStep);
    // Each element holds its own index, so the walk below also proves that growing kept all the
    // elements, and in order.
    for (std::size_t i = 0; i < row.adds; ++i) it.add(i);
    EXPECT_EQ(it.capacity(), row.capacity) << row.growthStep << " " << row.adds;
    std::size_t expected = 0;
    for (; it.hasCurrent(); it.advance()) EXPECT_EQ(it.get(), expected++);
    EXPECT_EQ(expected, row.adds);
  }
  DWFCachingIterator<int*> caching;
  caching.add(nullptr);
  // With no argument, the step is 16.
  EXPECT_EQ(caching.capacity(), 16u);

  // A step whose size cannot be counted in bytes fails before anything is allocated.
  DWFBasicIteratorImpl<int*> huge(~std::size_t(0));
  // The constructor accepts the step and the failure comes with the first add. The step times the
  // size of a pointer does not fit in size_t, and a wrapped product could pass for a small, valid
  // allocation.
  EXPECT_EQ(thrownMessage<DWFMemoryException>([&] { huge.add(nullptr); }), u"Failed to allocate buffer");
  EXPECT_EQ(huge.size(), 0u);
}

TEST(CachingIterator, FirstAddBecomesCurrentAndGetWithoutOneThrows) {
  DWFCachingIterator<int*> it;
  EXPECT_FALSE(it.hasCurrent());
  EXPECT_EQ(thrownMessage<DWFDoesNotExistException>([&] { it.get(); }), u"No element");
  // Adding to an empty iterator makes the new element current without a restart. A later add does
  // not move the current position, which is why advance is needed to reach the second element.
  it.add(&gObjects[0]);
  ASSERT_TRUE(it.hasCurrent());
  EXPECT_EQ(it.get(), &gObjects[0]);
  it.add(&gObjects[1]);
  EXPECT_TRUE(it.advance());
  EXPECT_FALSE(it.advance());
  EXPECT_FALSE(it.advance()) << "stays past the last element";
  EXPECT_EQ(thrownMessage<DWFDoesNotExistException>([&] { it.get(); }), u"No element");
  it.restart();
  EXPECT_EQ(it.get(), &gObjects[0]);
}

TEST(SortedList, IsAnAscendingSet) {
  DWFSortedList<int*> list;
  // Five inserts give four elements, as the second 2 is refused. Inserting an element that is
  // already there returns false, also when the second argument is left out.
  for (int object : {4, 2, 6, 2, 0}) list.insert(&gObjects[object], false);
  EXPECT_EQ(list.count(), 4u);
  EXPECT_FALSE(list.insert(&gObjects[4]));
  EXPECT_TRUE(list.contains(&gObjects[6]));
  EXPECT_FALSE(list.contains(&gObjects[5]));

  std::unique_ptr<DWFSortedList<int*>::Iterator> it(list.iterateAll());
  std::vector<int*> seen;
  for (; it->hasCurrent(); it->advance()) seen.push_back(it->get());
  EXPECT_EQ(seen, (std::vector<int*>{&gObjects[0], &gObjects[2], &gObjects[4], &gObjects[6]}));

  // The walk starts at the given element, included, and goes on to the end: 4, then 6.
  std::unique_ptr<DWFSortedList<int*>::ConstIterator> from(list.constIterateFrom(&gObjects[4]));
  ASSERT_TRUE(from->hasCurrent());
  EXPECT_EQ(from->get(), &gObjects[4]);
  EXPECT_TRUE(from->advance());
  EXPECT_FALSE(from->advance());
  // The exception type differs from the vector iterators: running off the end of this list gives
  // DWFIllegalStateException, not DWFDoesNotExistException.
  EXPECT_EQ(thrownMessage<DWFIllegalStateException>([&] { from->get(); }), u"Cannot get value from iterator");

  EXPECT_TRUE(list.erase(&gObjects[2]));
  EXPECT_FALSE(list.erase(&gObjects[2]));
  EXPECT_EQ(list.count(), 3u);
  list.clear();
  EXPECT_EQ(list.count(), 0u);
}

namespace {

// The first key selects a chain and the second one orders the entries within it.
typedef DWFChainedSkipList<int, int, const char*> IntChains;

// A template so that it takes Iterator and ConstIterator alike. It walks from the current position
// without restarting, so an iterator that has already been used up yields nothing until restart is
// called. Null is accepted and gives an empty result.
template <class It>
std::vector<std::pair<int, std::string>> entriesOf(It* it) {
  std::vector<std::pair<int, std::string>> out;
  if (it == nullptr) return out;
  for (; it->hasCurrent(); it->advance()) out.emplace_back(it->key(), it->value());
  return out;
}

}  // namespace

TEST(ChainedSkipList, TwoLevelsOfKeys) {
  IntChains chains;
  EXPECT_TRUE(chains.insert(2, 20, "b20"));
  EXPECT_TRUE(chains.insert(1, 15, "a15"));
  EXPECT_TRUE(chains.insert(2, 10, "b10"));
  EXPECT_TRUE(chains.insert(3, 30, "c30"));
  // Both calls return false because the pair of keys exists, but the last argument decides what
  // happens to the value: false keeps "b10", true replaces "a15" with "A15".
  EXPECT_FALSE(chains.insert(2, 10, "ignored", false));
  EXPECT_FALSE(chains.insert(1, 15, "A15", true));
  EXPECT_EQ(chains.count(), 4u);
  EXPECT_EQ(chains.count(2), 2u);
  EXPECT_EQ(chains.count(9), 0u);
  ASSERT_NE(chains.find(1, 15), nullptr);
  EXPECT_STREQ(*chains.find(1, 15), "A15");
  EXPECT_STREQ(*chains.find(2, 10), "b10");
  EXPECT_EQ(chains.find(2, 11), nullptr);
  EXPECT_EQ(chains.find(9, 10), nullptr);

  typedef std::vector<std::pair<int, std::string>> Entries;
  // Entries come in order of the first key and then of the second, whatever the order of
  // insertion: (2, 20) went in first but follows (2, 10). key() gives the second key, so the first
  // one does not appear here.
  const Entries all = {{15, "A15"}, {10, "b10"}, {20, "b20"}, {30, "c30"}};
  std::unique_ptr<IntChains::Iterator> it(chains.iterator());
  EXPECT_EQ(entriesOf(it.get()), all);
  it->restart();
  EXPECT_EQ(entriesOf(it.get()), all) << "after restart";
  std::unique_ptr<IntChains::ConstIterator> cit(chains.constIterator());
  EXPECT_EQ(entriesOf(cit.get()), all);

  std::unique_ptr<IntChains::Iterator> chain(chains.iterator(2));
  EXPECT_EQ(entriesOf(chain.get()), (Entries{{10, "b10"}, {20, "b20"}}));
  std::unique_ptr<IntChains::Iterator> from(chains.iterator(2, 20));
  EXPECT_EQ(entriesOf(from.get()), (Entries{{20, "b20"}}));
  // The second key must match exactly. 15 lies between 10 and 20, and the iterator does not move
  // on to 20.
  std::unique_ptr<IntChains::ConstIterator> constFrom(chains.constIterator(2, 15));
  EXPECT_EQ(entriesOf(constFrom.get()), Entries{}) << "absent second key";
  // An unknown first key gives null rather than an empty iterator, so callers must test the
  // pointer. The temporary unique_ptr frees the iterator should one be returned after all.
  EXPECT_EQ(std::unique_ptr<IntChains::Iterator>(chains.iterator(9)), nullptr);
  EXPECT_EQ(std::unique_ptr<IntChains::Iterator>(chains.iterator(9, 1)), nullptr);
  EXPECT_EQ(std::unique_ptr<IntChains::ConstIterator>(chains.constIterator(9)), nullptr);

  // A removed entry leaves its chain, empty, and the walk over everything skips it.
  EXPECT_TRUE(chains.remove(1, 15));
  EXPECT_FALSE(chains.remove(1, 15));
  EXPECT_FALSE(chains.remove(9, 15));
  EXPECT_EQ(chains.count(1), 0u);
  std::unique_ptr<IntChains::Iterator> afterRemove(chains.iterator(1));
  ASSERT_NE(afterRemove, nullptr) << "the chain stays";
  EXPECT_FALSE(afterRemove->hasCurrent());
  std::unique_ptr<IntChains::Iterator> skipping(chains.iterator());
  EXPECT_EQ(entriesOf(skipping.get()), (Entries{{10, "b10"}, {20, "b20"}, {30, "c30"}}));

  EXPECT_TRUE(chains.removeChain(2));
  EXPECT_FALSE(chains.removeChain(2));
  // count() adds up entries, not chains: chain 1 is still there but empty, chain 2 is gone with
  // both its entries, and only (3, 30) is left.
  EXPECT_EQ(chains.count(), 1u);
  chains.clear();
  EXPECT_EQ(chains.count(), 0u);
  EXPECT_TRUE(chains.insert(2, 10, "again"));
}

TEST(ChainedSkipList, FinishedIteratorThrowsDoesNotExist) {
  IntChains chains;
  chains.insert(1, 1, "x");
  chains.insert(1, 2, "y");  // leaves an empty chain at the end once removed
  chains.insert(5, 1, "z");
  // Chain 5 stays behind as an empty last chain. Leaving chain 1, advance must not stop on it as
  // though it had a current element.
  chains.remove(5, 1);
  std::unique_ptr<IntChains::Iterator> it(chains.iterator());
  while (it->advance()) {
  }
  EXPECT_FALSE(it->hasCurrent());
  EXPECT_EQ(thrownMessage<DWFDoesNotExistException>([&] { it->key(); }), u"No more elements");
  EXPECT_EQ(thrownMessage<DWFDoesNotExistException>([&] { it->value(); }), u"No more elements");
  IntChains empty;
  std::unique_ptr<IntChains::ConstIterator> none(empty.constIterator());
  // Iterating over everything in an empty container gives a finished iterator, not null as a
  // missing chain does.
  ASSERT_NE(none, nullptr);
  EXPECT_FALSE(none->hasCurrent());
  EXPECT_EQ(thrownMessage<DWFDoesNotExistException>([&] { none->key(); }), u"No more elements");
}

TEST(StringKeyChainedSkipList, CategoryThenName) {
  int width = 0, height = 0, title = 0;
  DWFStringKeyChainedSkipList<int*> properties;
  EXPECT_TRUE(properties.insert(DWFString("Size"), DWFString("Width"), &width));
  EXPECT_TRUE(properties.insert(DWFString("Size"), DWFString("Height"), &height));
  EXPECT_TRUE(properties.insert(DWFString(), DWFString("Title"), &title));  // the empty category
  // The keys equal the narrow ones inserted above, and false keeps the stored value, so the lookup
  // below must still give &width and not &height.
  EXPECT_FALSE(properties.insert(DWFString(u"Size"), DWFString(u"Width"), &height, false));
  EXPECT_EQ(properties.count(), 3u);
  ASSERT_NE(properties.find(DWFString(u"Size"), DWFString(u"Width")), nullptr);
  EXPECT_EQ(*properties.find(DWFString(u"Size"), DWFString(u"Width")), &width);
  EXPECT_EQ(properties.find(DWFString(u"size"), DWFString(u"Width")), nullptr);

  std::unique_ptr<DWFStringKeyChainedSkipList<int*>::Iterator> it(properties.iterator());
  std::vector<int*> order;
  for (; it->hasCurrent(); it->advance()) order.push_back(it->value());
  EXPECT_EQ(order, (std::vector<int*>{&title, &height, &width})) << "empty category first, then by name";
  EXPECT_TRUE(properties.removeChain(DWFString("Size")));
  // The whole "Size" chain went with both its entries, leaving the title in the empty category.
  EXPECT_EQ(properties.count(), 1u);
}
