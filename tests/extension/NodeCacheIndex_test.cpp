// The node cache's index of (entity, block-reference path) keys at the size of a very large
// sheet: a lookup compares one or two stored keys whether the cache holds a thousand keys or a
// million, and ids that share a value but not a database, or paths that share a prefix, stay
// apart. The steps are counted through the cache's own count of key comparisons, not timed.
#include <gtest/gtest.h>

#include <cstdint>

#include "extension/ObjectNodeCache.h"
#include "platform/host/db/Database.h"

namespace {

// Ids of no database: the cache takes them as the host gives them, by value.
QxDbObjectId idOf(uint64_t value) { return QxDbObjectId(value, nullptr); }

// Every tenth entity sits inside a block reference (whose id lies far above the entities').
constexpr uint64_t kReferenceBase = 10000000;
bool isNested(uint64_t entity) { return entity % 10 == 0; }
QxDbObjectIdArray pathOf(uint64_t entity) {
  QxDbObjectIdArray path;
  if (isNested(entity)) path.append(idOf(kReferenceBase + entity / 10));
  return path;
}

// Adds keys for entities from..to (inclusive), each with number entity.
void addEntities(CObjectNodeCache& cache, uint64_t from, uint64_t to) {
  for (uint64_t entity = from; entity <= to; ++entity) {
    ASSERT_TRUE(cache.addNodeKey(int32_t(entity), idOf(entity), pathOf(entity)));
  }
}

struct LookupCost {
  double perHit;
  double perMiss;
};

// The comparisons of a thousand lookups of stored keys spread over the first thousand entities,
// and of a thousand keys that are not stored (a top-level entity under a path, a path element
// of the wrong value, ids above the stored ones).
LookupCost measureLookups(const CObjectNodeCache& cache) {
  constexpr int kLookups = 1000;
  const uint64_t before = cache.keyComparisons();
  for (uint64_t entity = 1; entity <= kLookups; ++entity) {
    EXPECT_EQ(cache.findNode(idOf(entity), pathOf(entity)), int32_t(entity));
  }
  const uint64_t afterHits = cache.keyComparisons();
  for (uint64_t entity = 1; entity <= kLookups; ++entity) {
    QxDbObjectIdArray wrongPath;
    wrongPath.append(idOf(isNested(entity) ? kReferenceBase + entity / 10 + 1 : kReferenceBase));
    EXPECT_EQ(cache.findNode(idOf(entity), wrongPath), -1);
    EXPECT_EQ(cache.findNode(idOf(entity + 2000000), pathOf(entity)), -1);
  }
  const uint64_t afterMisses = cache.keyComparisons();
  return LookupCost{double(afterHits - before) / kLookups, double(afterMisses - afterHits) / (2 * kLookups)};
}

TEST(NodeCacheIndex, LookupsCompareAboutOneKeyFromAThousandToAMillionEntries) {
  CObjectNodeCache cache;
  addEntities(cache, 1, 1000);
  const LookupCost small = measureLookups(cache);
  addEntities(cache, 1001, 1000000);
  const LookupCost large = measureLookups(cache);
  // An ordered index would compare about 10 keys per lookup at a thousand entries and 20 at a
  // million; the hash index compares the keys of one bucket, about one at its load.
  EXPECT_LE(small.perHit, 2.0);
  EXPECT_LE(large.perHit, 2.0);
  EXPECT_LE(small.perMiss, 2.0);
  EXPECT_LE(large.perMiss, 2.0);
  EXPECT_LE(large.perHit, small.perHit + 0.5) << "lookups grew with the cache";
  EXPECT_LE(large.perMiss, small.perMiss + 0.5) << "lookups grew with the cache";
  // A key added twice is refused whatever the cache's size.
  EXPECT_FALSE(cache.addNodeKey(7, idOf(999999), pathOf(999999)));
  EXPECT_EQ(cache.findNode(idOf(999999), pathOf(999999)), 999999);
  cache.clear();
  EXPECT_EQ(cache.findNode(idOf(1), pathOf(1)), -1);
  EXPECT_FALSE(cache.hasNodeKeys());
}

TEST(NodeCacheIndex, KeysThatHashAlikeStayApart) {
  QxDbDatabase first;
  QxDbDatabase second;
  CObjectNodeCache cache;
  struct Row {
    const char* what;
    QxDbObjectId id;
    QxDbObjectIdArray path;
    int32_t number;
  };
  QxDbObjectIdArray inReference;
  inReference.append(QxDbObjectId(40, &first));
  QxDbObjectIdArray inReferenceOfSecond;
  inReferenceOfSecond.append(QxDbObjectId(40, &second));
  QxDbObjectIdArray deeper = inReference;
  deeper.append(QxDbObjectId(41, &first));
  QxDbObjectIdArray afterReference;
  afterReference.append(QxDbObjectId());
  const Row rows[] = {
      {"top level, first database", QxDbObjectId(7, &first), QxDbObjectIdArray(), 1},
      {"the same value in the second database", QxDbObjectId(7, &second), QxDbObjectIdArray(), 2},
      {"inside a reference", QxDbObjectId(7, &first), inReference, 3},
      {"inside the same value's reference of the second database", QxDbObjectId(7, &first), inReferenceOfSecond, 4},
      {"one level deeper", QxDbObjectId(7, &first), deeper, 5},
      {"after an ordinary block reference (a null id)", QxDbObjectId(7, &first), afterReference, 6},
  };
  for (const Row& row : rows) EXPECT_TRUE(cache.addNodeKey(row.number, row.id, row.path)) << row.what;
  for (const Row& row : rows) EXPECT_EQ(cache.findNode(row.id, row.path), row.number) << row.what;
  // The null id is one id whatever database it names.
  QxDbObjectIdArray nullOfSecond;
  nullOfSecond.append(QxDbObjectId(0, &second));
  EXPECT_EQ(cache.findNode(QxDbObjectId(7, &first), nullOfSecond), 6);
}

// The entity reactor looks each entity up right after a client gave it its node, and the cache
// answers the top-level key it stored last without a search: that answer must be the stored
// one for that key only, and go with the keys when the cache is cleared.
TEST(NodeCacheIndex, TheTopLevelKeyStoredLastIsAnsweredForItselfOnly) {
  QxDbDatabase first;
  QxDbDatabase second;
  CObjectNodeCache cache;
  QxDbObjectIdArray inReference;
  inReference.append(QxDbObjectId(40, &first));
  const QxDbObjectIdArray topLevel;
  struct Lookup {
    const char* what;
    QxDbObjectId id;
    const QxDbObjectIdArray& path;
    int32_t number;
  };
  const auto check = [&](std::initializer_list<Lookup> lookups) {
    for (const Lookup& lookup : lookups) EXPECT_EQ(cache.findNode(lookup.id, lookup.path), lookup.number) << lookup.what;
  };
  EXPECT_TRUE(cache.giveNode(1, QxDbObjectId(7, &first), topLevel));
  check({{"the key given", QxDbObjectId(7, &first), topLevel, 1},
         {"its value in another database", QxDbObjectId(7, &second), topLevel, -1},
         {"its id under a path", QxDbObjectId(7, &first), inReference, -1},
         {"another id", QxDbObjectId(8, &first), topLevel, -1}});
  // A key refused, and a key under a path stored since, leave the answers as they were.
  EXPECT_FALSE(cache.giveNode(5, QxDbObjectId(7, &first), topLevel));
  EXPECT_TRUE(cache.addNodeKey(3, QxDbObjectId(7, &first), inReference));
  EXPECT_TRUE(cache.addNodeKey(2, QxDbObjectId(8, &first), topLevel));
  check({{"the first key", QxDbObjectId(7, &first), topLevel, 1},
         {"the key under the path", QxDbObjectId(7, &first), inReference, 3},
         {"the key stored last", QxDbObjectId(8, &first), topLevel, 2}});
  cache.clear();
  check({{"the first key after the clear", QxDbObjectId(7, &first), topLevel, -1},
         {"the last key after the clear", QxDbObjectId(8, &first), topLevel, -1}});
  EXPECT_TRUE(cache.addNodeKey(4, QxDbObjectId(8, &first), inReference));
  check({{"the last key's id, now only under a path", QxDbObjectId(8, &first), topLevel, -1}});
}

}  // namespace
