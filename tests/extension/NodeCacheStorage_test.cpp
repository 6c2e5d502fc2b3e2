// How the node cache stores a sheet's nodes: records stay where they are while nodes are added,
// numbers close together and far apart (or below 1) all keep their records and set names, the
// set names of every node are walked (and written into the page object definition) in
// ascending number whatever order and spread the numbers came in, a node that gains a name
// after other nodes got theirs keeps its list in order, and filling a large sheet costs a few
// allocations per thousand nodes, not several per node. Allocations are counted by this
// program's own operator new.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "dwfcore/InputStream.h"
#include "extension/ObjectNodeCache.h"
#include "platform/host/db/Database.h"
#include "tests/support/CountedAllocations.h"

namespace {

using DWFCore::DWFString;

QxDbObjectId idOf(uint64_t value) { return QxDbObjectId(value, nullptr); }
const QxDbObjectIdArray kTopLevel;

DMMNameListRecord nameList(std::initializer_list<const char16_t*> names) {
  DMMNameListRecord list;
  for (const char16_t* name : names) list.append(DMMNameListEntry{nullptr, name, nullptr});
  return list;
}

std::vector<std::u16string> namesOf(const CObjectNodeCache::NameRange& names) {
  std::vector<std::u16string> texts;
  for (const DWFString& name : names) {
    const char16_t* units = name;
    texts.emplace_back(units != nullptr ? units : u"");
  }
  return texts;
}

// Every node's number and set names, as the cache walks them.
std::vector<std::pair<int32_t, std::vector<std::u16string>>> walked(const CObjectNodeCache& cache) {
  std::vector<std::pair<int32_t, std::vector<std::u16string>>> nodes;
  for (const auto& [number, names] : cache.propertySetNames()) nodes.emplace_back(number, namesOf(names));
  return nodes;
}

TEST(NodeCacheStorage, RecordsOfNearAndFarNumbersStayPutWithTheirNames) {
  CObjectNodeCache cache;
  struct Row {
    const char* what;
    int32_t number;
    const char16_t* name;
  };
  const Row rows[] = {
      {"the first number", 1, u"Door 1"},
      {"a number just past a block of records", 257, u"Door 257"},
      {"far above every other", 2000000000, u"Far"},
      {"the largest number", INT32_MAX, u"Largest"},
      {"zero, given directly", 0, u"Zero"},
      {"below zero, given directly", -5, u"Negative"},
      {"a name longer than a quarter of a block of names", 3, nullptr},
  };
  const std::u16string longName(5000, u'n');
  std::vector<const DMMNodeRecord*> first;
  uint64_t key = 1;
  for (const Row& row : rows) {
    const char16_t* name = row.name != nullptr ? row.name : longName.c_str();
    const DMMNodeRecord record(row.number, name);
    EXPECT_TRUE(cache.addNode(&record, idOf(key++), kTopLevel)) << row.what;
    first.push_back(cache.nodeRecord(row.number));
  }
  // Many more nodes, numbered densely: no record met before moves.
  for (int32_t number = 4; number <= 5000; ++number) {
    if (number == 257) continue;
    ASSERT_TRUE(cache.addNumberedNode(number, idOf(key++), kTopLevel));
  }
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    const DMMNodeRecord* record = cache.nodeRecord(row.number);
    ASSERT_NE(record, nullptr) << row.what;
    EXPECT_EQ(record, first[i]) << row.what << ": the record moved";
    EXPECT_EQ(record->number, row.number) << row.what;
    EXPECT_EQ(std::u16string(record->name), row.name != nullptr ? std::u16string(row.name) : longName) << row.what;
  }
  EXPECT_EQ(cache.largestNumber(), INT32_MAX);
  EXPECT_EQ(std::u16string(cache.nodeRecord(4000)->name), u"") << "a numbered node's name is the empty text";
  EXPECT_EQ(cache.nodeRecord(2), nullptr);
  EXPECT_EQ(cache.nodeRecord(5001), nullptr);
  EXPECT_EQ(cache.nodeRecord(1999999999), nullptr);
  EXPECT_EQ(cache.nodeRecord(-4), nullptr);

  // Renaming: the new text, its exact length, or no name at all.
  EXPECT_TRUE(cache.setNodeName(4000, u"Room 4000 and more", 9));
  EXPECT_EQ(std::u16string(cache.nodeRecord(4000)->name), u"Room 4000");
  EXPECT_TRUE(cache.setNodeName(2000000000, nullptr, 0));
  EXPECT_EQ(cache.nodeRecord(2000000000)->name, nullptr);
  EXPECT_FALSE(cache.setNodeName(2, u"x", 1)) << "no record";
  EXPECT_FALSE(cache.addNumberedNode(1, idOf(key++), kTopLevel)) << "number 1 has a record";

  cache.clear();
  EXPECT_EQ(cache.nodeRecord(1), nullptr);
  EXPECT_EQ(cache.nodeRecord(INT32_MAX), nullptr);
  EXPECT_EQ(cache.nodeRecord(-5), nullptr);
  EXPECT_TRUE(cache.addNumberedNode(1, idOf(1), kTopLevel)) << "numbers start again after a clear";
  EXPECT_EQ(std::u16string(cache.nodeRecord(1)->name), u"");
}

TEST(NodeCacheStorage, SetNamesAreWalkedInAscendingNumberHoweverTheNumbersCame) {
  CObjectNodeCache cache;
  const DMMNameListRecord door = nameList({u"Door", u"Common"});
  const DMMNameListRecord room = nameList({u"Room"});
  // Numbers out of order, far apart, below 1, and one (3000) that is far ahead when it comes
  // but inside the range of the nodes that follow.
  for (int32_t number : {7, 3, 3000, 2000000000, 0, -2, 1}) ASSERT_TRUE(cache.attachPropertySets(&door, &number));
  for (int32_t number = 10; number < 2000; ++number) ASSERT_TRUE(cache.attachPropertySets(&room, &number));
  for (int32_t number = 2000; number < 3100; ++number) {
    if (number == 3000) continue;
    ASSERT_TRUE(cache.attachPropertySets(&room, &number));
  }
  // Node 3 gains a name after many lists were made; it keeps its order, and a name it has
  // already is not added again.
  const DMMNameListRecord more = nameList({u"Common", u"Window"});
  const int32_t three = 3;
  ASSERT_TRUE(cache.attachPropertySets(&more, &three));

  const auto nodes = walked(cache);
  ASSERT_EQ(nodes.size(), size_t(7 + 1990 + 1099));
  EXPECT_EQ(cache.propertySetNames().size(), nodes.size());
  for (size_t i = 1; i < nodes.size(); ++i) ASSERT_LT(nodes[i - 1].first, nodes[i].first) << "at " << i;
  using Names = std::vector<std::u16string>;
  const std::pair<int32_t, Names> expectedHead[] = {
      {-2, {u"Door", u"Common"}}, {0, {u"Door", u"Common"}}, {1, {u"Door", u"Common"}},
      {3, {u"Door", u"Common", u"Window"}}, {7, {u"Door", u"Common"}}, {10, {u"Room"}}};
  for (size_t i = 0; i < std::size(expectedHead); ++i) EXPECT_EQ(nodes[i], expectedHead[i]) << "at " << i;
  EXPECT_EQ(nodes.back(), (std::pair<int32_t, Names>{2000000000, {u"Door", u"Common"}}));

  struct Found {
    int32_t number;
    bool has;
    size_t names;
  };
  const Found finds[] = {{3000, true, 2}, {-2, true, 2}, {2000000000, true, 2}, {3, true, 3},
                         {2, false, 0},   {-1, false, 0}, {3100, false, 0}};
  for (const Found& find : finds) {
    auto found = cache.propertySetNames().find(find.number);
    ASSERT_EQ(found != cache.propertySetNames().end(), find.has) << find.number;
    if (!find.has) continue;
    EXPECT_EQ(found->first, find.number);
    EXPECT_EQ(found->second.size(), find.names) << find.number;
    // The walk goes on from there in order.
    auto next = found;
    ++next;
    if (next != cache.propertySetNames().end()) {
      EXPECT_GT(next->first, find.number);
    }
  }

  // Two nodes gaining names in turn, one at a time: each keeps its own list, in order.
  cache.clear();
  std::vector<std::u16string> texts;
  for (int i = 0; i < 100; ++i) texts.push_back(u"S" + std::u16string(1, char16_t(u'A' + i % 26)) + char16_t(u'0' + i / 26));
  for (const std::u16string& text : texts) {
    for (int32_t number : {50, 51}) {
      const DMMNameListRecord one = nameList({text.c_str()});
      ASSERT_TRUE(cache.attachPropertySets(&one, &number));
    }
  }
  for (int32_t number : {50, 51}) {
    auto found = cache.propertySetNames().find(number);
    ASSERT_NE(found, cache.propertySetNames().end());
    EXPECT_EQ(namesOf(found->second), texts) << number;
  }

  // What reaches the document: one object per node, in ascending number.
  cache.reset();
  for (int32_t number : {3000, 12, -2, 2000000000, 5}) ASSERT_TRUE(cache.attachPropertySets(&door, &number));
  ASSERT_TRUE(cache.buildDefinedObjects());
  std::unique_ptr<DWFCore::DWFInputStream> stream(cache.pageResource()->getInputStream());
  std::string document;
  char buffer[4096];
  for (size_t count; (count = size_t(stream->read(buffer, sizeof(buffer)))) > 0;) document.append(buffer, count);
  std::vector<std::string> objects;
  for (size_t at = document.find("<Object id=\""); at != std::string::npos; at = document.find("<Object id=\"", at + 1)) {
    const size_t from = at + 12;
    objects.push_back(document.substr(from, document.find('"', from) - from));
  }
  EXPECT_EQ(objects, (std::vector<std::string>{"-2", "5", "12", "3000", "2000000000"}));

  cache.clear();
  EXPECT_TRUE(cache.propertySetNames().empty());
  EXPECT_EQ(cache.propertySetNames().begin(), cache.propertySetNames().end());
}

TEST(NodeCacheStorage, ANameBufferTheClientRewritesNamesWhatItHoldsEachTime) {
  // A client that writes each set name into one buffer of its own: the same pointer brings
  // "Door", then texts that share its start, are longer or shorter, or empty; a second buffer
  // alternates with it. Each node gets the name its buffer held when attached, also after the
  // cache was reset.
  char16_t buffer[16] = {};
  char16_t other[16] = {};
  const auto put = [](char16_t* into, const std::u16string& text) {
    std::fill(into, into + 16, u'\0');
    std::copy(text.begin(), text.end(), into);
  };
  const std::vector<std::pair<std::u16string, std::u16string>> rows = {
      {u"Door", u"Room"}, {u"Door", u"Door"}, {u"Doors", u"Room"}, {u"Doo", u"Common"},
      {u"", u"Room"},     {u"Door", u""},     {u"Window", u"Rooms"}, {u"Door", u"Room"}};
  for (int round = 0; round < 2; ++round) {
    CObjectNodeCache cache;
    if (round == 1) {
      put(buffer, u"Stale");
      DMMNameListRecord stale;
      stale.append(DMMNameListEntry{nullptr, buffer, nullptr});
      int32_t first = 1;
      ASSERT_TRUE(cache.attachPropertySets(&stale, &first));
      cache.clear();
    }
    std::vector<std::pair<int32_t, std::vector<std::u16string>>> expected;
    int32_t number = 1;
    for (const auto& [first, second] : rows) {
      put(buffer, first);
      put(other, second);
      DMMNameListRecord names;
      names.append(DMMNameListEntry{nullptr, buffer, nullptr});
      names.append(DMMNameListEntry{nullptr, other, nullptr});
      ASSERT_TRUE(cache.attachPropertySets(&names, &number));
      // A new node's list keeps every entry, a repeated name too.
      expected.push_back({number, {first, second}});
      ++number;
    }
    EXPECT_EQ(walked(cache), expected) << "round " << round;
  }
}

TEST(NodeCacheStorage, ALargeSheetCostsAFewAllocationsPerThousandNodes) {
  CObjectNodeCache cache;
  const DMMNameListRecord names = nameList({u"Door", u"Common"});
  const std::u16string nodeName = u"Door of a room far down the corridor";
  QxDbObjectIdArray nested;
  nested.append(idOf(90000000));
  // The set names pooled once, as the first sheet meets them.
  const int32_t warm = 1;
  ASSERT_TRUE(cache.attachPropertySets(&names, &warm));
  cache.clear();

  constexpr int32_t kNodes = 20000;
  dwftest::AllocationWatch watch;
  for (int32_t number = 1; number <= kNodes; ++number) {
    const QxDbObjectIdArray& path = number % 10 == 0 ? nested : kTopLevel;
    if (!cache.addNumberedNode(number, idOf(uint64_t(number)), path)) break;
    if (!cache.setNodeName(number, nodeName.c_str(), nodeName.size())) break;
    if (!cache.attachPropertySets(&names, &number)) break;
  }
  watch.stop();
  const long allocations = long(watch.count());
  ASSERT_EQ(cache.largestNumber(), kNodes);
  EXPECT_LT(allocations, kNodes / 50) << "the cache allocates per node";
  for (int32_t number = 1; number <= kNodes; number += 997) {
    const QxDbObjectIdArray& path = number % 10 == 0 ? nested : kTopLevel;
    EXPECT_EQ(cache.findNode(idOf(uint64_t(number)), path), number);
    EXPECT_EQ(std::u16string(cache.nodeRecord(number)->name), nodeName);
  }
}

}  // namespace
