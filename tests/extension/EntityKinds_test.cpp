// The class questions the entity reactor asks of every entity, answered once per class: each
// host class gets the answers its parents give, classes made after the first answers (a
// module's own) too, and a cache holding more classes than it keeps still answers right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extension/EntityKinds.h"
#include "platform/host/db/Entities.h"
#include "platform/host/db/Tables.h"

namespace {

struct KindRow {
  QxRxClass* rxClass;
  uint32_t kinds;
};

// Each host entity class with what its parents make it, written out by hand.
std::vector<KindRow> hostClasses() {
  return {
      {QxDbEntity::desc(), 0},
      {QxDbLine::desc(), 0},
      {QxDbPolyline::desc(), 0},
      {QxDb3dSolid::desc(), 0},
      {QxDbArc::desc(), kDerivesFromArc},
      {QxDbCircle::desc(), kDerivesFromCircle},
      {QxDbText::desc(), kDerivesFromText},
      {QxDbAttribute::desc(), kDerivesFromText | kDerivesFromAttribute},
      {QxDbMText::desc(), kDerivesFromMText},
      {QxDbMLeader::desc(), kDerivesFromMLeader},
      {QxDbHatch::desc(), kDerivesFromHatch},
      {QxDbBlockReference::desc(), kDerivesFromBlockReference | kIsBlockReference},
      {QxDbMInsertBlock::desc(), kDerivesFromBlockReference | kIsMInsertBlock},
      {QxDbViewRepBlockReference::desc(), kDerivesFromBlockReference | kIsViewRepBlockReference},
      {QxDbDynamicBlockReference::desc(), kDerivesFromBlockReference},
      {QxDbBlockEnd::desc(), kDerivesFromBlockEnd | kIsBlockEnd},
      {QxDbSequenceEnd::desc(), kDerivesFromSequenceEnd},
      {QxDb3dPolylineVertex::desc(), kDerivesFrom3dPolylineVertex},
      {QxDbLayerTableRecord::desc(), 0},
  };
}

TEST(EntityKinds, EachHostClassHasTheKindsOfItsParents) {
  EntityKindCache cache;
  // Asked twice in turn and then again in reverse order, so that answers come both freshly
  // found and kept.
  for (int round = 0; round < 2; ++round) {
    std::vector<KindRow> rows = hostClasses();
    if (round == 1) rows.assign(rows.rbegin(), rows.rend());
    for (const KindRow& row : rows) {
      const std::u16string name = row.rxClass->name();
      SCOPED_TRACE(std::string(name.begin(), name.end()));
      EXPECT_EQ(entityKindsOfClass(row.rxClass), row.kinds);
      EXPECT_EQ(cache.ofClass(row.rxClass), row.kinds);
      EXPECT_EQ(cache.ofClass(row.rxClass), row.kinds);
    }
  }
  EXPECT_EQ(cache.ofClass(nullptr), 0u);
  EXPECT_EQ(cache.of(nullptr), 0u);
}

TEST(EntityKinds, ClassesMadeLaterAndMoreThanTheCacheKeepsAreAnsweredRight) {
  EntityKindCache cache;
  // A hundred classes of a module's own, each under a host class or under the previous one,
  // asked of the same cache: past the ones it keeps it finds the answers each time.
  const std::vector<KindRow> parents = hostClasses();
  std::vector<KindRow> made;
  for (int i = 0; i < 100; ++i) {
    const std::u16string name = u"TestEntityKind" + std::u16string(1, char16_t(u'A' + i / 26)) +
                                std::u16string(1, char16_t(u'a' + i % 26));
    const KindRow parent = i % 3 == 2 ? made.back() : parents[size_t(i) % parents.size()];
    // A subclass is never exactly the class its parent is.
    const uint32_t exact = kIsBlockReference | kIsMInsertBlock | kIsViewRepBlockReference | kIsBlockEnd;
    made.push_back({qxrxRegisterClass(name.c_str(), parent.rxClass), parent.kinds & ~exact});
  }
  for (int round = 0; round < 3; ++round) {
    for (const KindRow& row : made) EXPECT_EQ(cache.ofClass(row.rxClass), row.kinds);
    for (const KindRow& row : parents) EXPECT_EQ(cache.ofClass(row.rxClass), row.kinds);
    if (round == 1) cache.clear();
  }
}

// The per-class table behind the kinds and the hyperlink extensions keeps the first classes met,
// up to its limit, whatever slots their addresses fall on (neighbouring records, and records a
// slot table's width apart), answers each with its own answer, keeps none past the limit, and
// forgets them all when cleared. The records are only compared, never read.
TEST(EntityKinds, ThePerClassTableKeepsEveryClassUpToItsLimit) {
  alignas(16) static char records[4096 * 16];
  std::vector<const QxRxClass*> classes;
  for (size_t i = 0; i < 48; ++i) classes.push_back(reinterpret_cast<const QxRxClass*>(records + 16 * i));
  for (size_t i = 0; i < 48; ++i) classes.push_back(reinterpret_cast<const QxRxClass*>(records + 2048 * (i + 1)));
  PerClassAnswers<size_t> table;
  for (size_t i = 0; i < classes.size(); ++i) {
    EXPECT_EQ(table.find(classes[i]), nullptr) << i;
    table.keep(classes[i], i);
  }
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < classes.size(); ++i) {
      const size_t* kept = table.find(classes[i]);
      if (i < 64) {
        ASSERT_NE(kept, nullptr) << i;
        EXPECT_EQ(*kept, i);
      } else {
        EXPECT_EQ(kept, nullptr) << "past the limit: " << i;
      }
    }
    // Keeping a class kept already changes nothing but its answer.
    table.keep(classes[0], 0);
  }
  EXPECT_EQ(table.find(nullptr), nullptr);
  table.clear();
  for (const QxRxClass* rxClass : classes) EXPECT_EQ(table.find(rxClass), nullptr);
  table.keep(classes[70], 70);
  ASSERT_NE(table.find(classes[70]), nullptr);
  EXPECT_EQ(*table.find(classes[70]), 70u);
}

}  // namespace
