// Skip lists: key order by unsigned units, replace semantics, iterators and their errors,
// position access, the level rule under scripted draws, and a randomised run against std::map.
#include "dwfcore/SkipList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

using namespace DWFCore;
using dwftest::thrownMessage;

namespace {

typedef DWFWCharKeySkipList<int> WideList;

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

template <class It>
std::vector<std::u16string> keysOf(It* it) {
  std::vector<std::u16string> keys;
  for (; it->hasCurrent(); it->advance()) keys.push_back(it->key());
  return keys;
}

// Scripted draws for the level rule: the script repeats its last value once it runs out.
std::vector<int> gScript;
std::size_t gNextDraw = 0;
int scriptedDraw() {
  const int draw = gScript[gNextDraw < gScript.size() ? gNextDraw : gScript.size() - 1];
  ++gNextDraw;
  return draw;
}

// Installs a script for the lifetime of the object.
struct ScriptedDraws {
  explicit ScriptedDraws(std::vector<int> script) {
    gScript = std::move(script);
    gNextDraw = 0;
    DWFSetRandomSource(&scriptedDraw);
  }
  void reset(std::vector<int> script) {
    gScript = std::move(script);
    gNextDraw = 0;
  }
  ~ScriptedDraws() { DWFSetRandomSource(nullptr); }
};

}  // namespace

TEST(SkipList, WideKeysIterateInUnsignedUnitOrder) {
  // Inserted shuffled; expected ascending by unsigned 16-bit units, proper prefixes first.
  const std::vector<std::u16string> inserted = {u"a",  u"\xFFFF", u"B", u"ab", u"",
                                                u"\u00E9", u"A",  u"aa", u"Z", u"\u0100a"};
  const std::vector<std::u16string> expected = {u"",   u"A",  u"B",       u"Z",       u"a",
                                                u"aa", u"ab", u"\u00E9", u"\u0100a", u"\xFFFF"};
  WideList list;
  for (std::size_t i = 0; i < inserted.size(); ++i) EXPECT_TRUE(list.insert(inserted[i].c_str(), int(i), false));
  ASSERT_EQ(list.count(), expected.size());

  std::unique_ptr<WideList::Iterator> all(list.iterateAll());
  EXPECT_EQ(keysOf(all.get()), expected);
  std::unique_ptr<WideList::ConstIterator> constAll(list.constIterateAll());
  EXPECT_EQ(keysOf(constAll.get()), expected);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(std::u16string(list.key(i)), expected[i]) << i;

  // iterateFrom starts at the key and runs on to the end.
  std::unique_ptr<WideList::Iterator> fromB(list.iterateFrom(u"aa"));
  EXPECT_EQ(keysOf(fromB.get()), std::vector<std::u16string>(expected.begin() + 5, expected.end()));
}

TEST(SkipList, InsertExistingKeyObeysReplace) {
  struct Row {
    bool replace;
    int expectedValue;
    bool keyTakesNewAddress;
  } rows[] = {{false, 1, false}, {true, 2, true}};
  for (const Row& row : rows) {
    // Equal by text, different addresses: a replace stores the new key pointer too.
    const std::u16string first = u"image/png";
    const std::u16string second = u"image/png";
    WideList list;
    EXPECT_TRUE(list.insert(first.c_str(), 1, false));
    EXPECT_FALSE(list.insert(second.c_str(), 2, row.replace));
    EXPECT_EQ(list.count(), 1u);
    ASSERT_NE(list.lookup(u"image/png"), nullptr);
    EXPECT_EQ(*list.lookup(u"image/png"), row.expectedValue) << row.replace;
    EXPECT_EQ(list.key(0) == second.c_str(), row.keyTakesNewAddress) << row.replace;
  }
}

TEST(SkipList, IteratorWithoutEntryThrowsIllegalState) {
  WideList list;
  list.insert(u"b", 2);
  list.insert(u"d", 4);
  struct Row {
    const char16_t* from;  // null: iterate everything, then walk off the end
    const char* what;
  } rows[] = {{u"c", "absent key between entries"}, {u"z", "absent key after the last"}, {nullptr, "past the end"}};
  for (const Row& row : rows) {
    std::unique_ptr<WideList::Iterator> it(row.from != nullptr ? list.iterateFrom(row.from) : list.iterateAll());
    std::unique_ptr<WideList::ConstIterator> cit(row.from != nullptr ? list.constIterateFrom(row.from)
                                                                      : list.constIterateAll());
    if (row.from == nullptr) {
      while (it->advance()) {
      }
      while (cit->advance()) {
      }
      EXPECT_FALSE(it->advance()) << "stays at the end";
    }
    EXPECT_FALSE(it->hasCurrent()) << row.what;
    EXPECT_FALSE(cit->hasCurrent()) << row.what;
    std::string function;
    EXPECT_EQ(thrownMessage<DWFIllegalStateException>([&] { it->key(); }, &function), u"Cannot get key from iterator")
        << row.what;
    EXPECT_TRUE(endsWith(function, "Iterator::key")) << function;
    EXPECT_EQ(thrownMessage<DWFIllegalStateException>([&] { it->value(); }), u"Cannot get value from iterator");
    EXPECT_EQ(thrownMessage<DWFIllegalStateException>([&] { cit->key(); }), u"Cannot get key from iterator");
    EXPECT_EQ(thrownMessage<DWFIllegalStateException>([&] { cit->value(); }), u"Cannot get value from iterator");
  }
}

TEST(SkipList, IteratorRestartsAndSurvivesInserts) {
  WideList list;
  list.insert(u"m", 13);
  std::unique_ptr<WideList::Iterator> it(list.iterateFrom(u"m"));
  ASSERT_TRUE(it->hasCurrent());
  EXPECT_EQ(it->value(), 13);
  it->value() = 14;  // values change in place through the iterator
  EXPECT_EQ(*list.lookup(u"m"), 14);
  for (const char16_t* key : {u"a", u"z", u"n", u"b"}) list.insert(key, 0);
  EXPECT_EQ(keysOf(it.get()), (std::vector<std::u16string>{u"m", u"n", u"z"}));
  it->restart();
  EXPECT_EQ(std::u16string(it->key()), u"m");
}

TEST(SkipList, PositionPastTheEndThrowsOverflow) {
  WideList list;
  list.insert(u"only", 7);
  EXPECT_EQ(std::u16string(list.key(0)), u"only");
  EXPECT_EQ(list.value(0), 7);
  for (std::size_t index : {std::size_t(1), std::size_t(2), ~std::size_t(0)}) {
    std::string function;
    EXPECT_EQ(thrownMessage<DWFOverflowException>([&] { list.key(index); }, &function), u"Index exceeds list size");
    EXPECT_TRUE(endsWith(function, "::key")) << function;
    EXPECT_EQ(thrownMessage<DWFOverflowException>([&] { list.value(index); }), u"Index exceeds list size");
  }
  WideList empty;
  EXPECT_EQ(thrownMessage<DWFOverflowException>([&] { empty.key(0); }), u"Index exceeds list size");
}

TEST(SkipList, LevelRuleUnderScriptedDraws) {
  // A draw below 16383.5 (half of 32767) is a head and raises the level by one.
  struct Row {
    std::vector<int> draws;
    uint16_t level;  // the current level after inserting into a fresh list
    uint16_t limit;
  } rows[] = {
      {{16384}, 1, 5},            // first draw fails: level 1
      {{16383, 16384}, 2, 5},     // 16383 is a head, 16384 is not
      {{0, 0, 0, 16384}, 4, 5},   //
      {{0, 0, 0, 0, 16384}, 5, 6},  // level 5 reaches the limit, which becomes 6
      {{0}, 6, 7},                // all heads: the limit 5 lets the level reach 6; limit 7
      {{32767}, 1, 5},
  };
  for (const Row& row : rows) {
    ScriptedDraws script(row.draws);
    WideList list;
    list.insert(u"k", 1);
    EXPECT_EQ(list.currentLevel(), row.level) << row.draws.size();
    EXPECT_EQ(list.levelLimit(), row.limit) << row.draws.size();
  }
}

TEST(SkipList, LevelsStopAtTheHeadersTopLinkAndRemoveKeepsTheLimit) {
  ScriptedDraws script({0});  // every draw a head
  std::deque<std::u16string> keys;
  WideList list;
  // Each all-heads node goes two levels above the previous limit: 6, 8, 10, ... up to 31.
  const uint16_t expectedLevels[] = {6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 31, 31};
  for (uint16_t expected : expectedLevels) {
    keys.push_back(u"k" + std::u16string(1, char16_t(u'a' + keys.size())));
    list.insert(keys.back().c_str(), int(keys.size()));
    EXPECT_EQ(list.currentLevel(), expected);
  }
  EXPECT_EQ(list.levelLimit(), 32);

  // Short nodes in between, then everything out: level and count drop to 0, the limit stays.
  script.reset({16384});
  for (char16_t c = u'A'; c <= u'Z'; ++c) {
    keys.push_back(std::u16string(1, c));
    list.insert(keys.back().c_str(), 0);
  }
  for (const std::u16string& key : keys) EXPECT_TRUE(list.remove(key.c_str())) << std::string(key.begin(), key.end());
  EXPECT_FALSE(list.remove(u"ka"));
  EXPECT_EQ(list.count(), 0u);
  EXPECT_EQ(list.currentLevel(), 0);
  EXPECT_EQ(list.levelLimit(), 32);
  std::unique_ptr<WideList::Iterator> it(list.iterateAll());
  EXPECT_FALSE(it->hasCurrent());

  list.clear();
  EXPECT_EQ(list.levelLimit(), 5);
  EXPECT_EQ(list.currentLevel(), 0);
  EXPECT_TRUE(list.insert(u"again", 1));
  EXPECT_EQ(list.count(), 1u);
}

TEST(SkipList, EachListTypeSeedsTheSharedSourceOnce) {
  // A list type used by no other test: its first draw seeds the source from the ticks.
  typedef DWFSkipList<int, int> IntList;
  IntList first;
  first.insert(1, 1);

  // Later draws of the same type continue the sequence instead of seeding again: with the
  // source restarted from a known seed, an insert into a fresh list consumes draws up to the
  // first tail (at most 6 while the limit is 5) and the next draw is the one after those. Seed
  // 12 starts with three heads.
  DWFSeedRandom(12);
  std::vector<int> draws;
  for (int i = 0; i < 10; ++i) draws.push_back(DWFRandom());
  std::size_t heads = 0;
  while (heads < draws.size() && draws[heads] < 16383.5) ++heads;
  const std::size_t consumed = std::min<std::size_t>(heads + 1, 6);
  const uint16_t level = uint16_t(1 + std::min<std::size_t>(heads, 5));
  DWFSeedRandom(12);
  IntList second;
  second.insert(2, 2);
  EXPECT_EQ(DWFRandom(), draws[consumed]);
  EXPECT_EQ(second.currentLevel(), level);
}

TEST(SkipList, ClearEmptiesAndTheListStaysUsable) {
  WideList list;
  for (const char16_t* key : {u"x", u"y", u"z"}) list.insert(key, 1);
  list.clear();
  EXPECT_EQ(list.count(), 0u);
  EXPECT_EQ(list.lookup(u"x"), nullptr);
  list.insert(u"y", 5);
  EXPECT_EQ(*list.lookup(u"y"), 5);
  EXPECT_EQ(list.count(), 1u);
}

TEST(SkipList, RandomOperationsAgreeWithStdMap) {
  // Keys come from a pool with stable addresses; texts are short so that collisions are common.
  std::mt19937 rng(20240611);
  std::deque<std::u16string> pool;
  for (int i = 0; i < 400; ++i) {
    std::u16string key;
    const int length = int(rng() % 4);
    for (int k = 0; k < length; ++k) key.push_back(char16_t(u"aB\u00E9\xFFFF"[rng() % 4]));
    pool.push_back(key);
  }
  WideList list;
  std::map<std::u16string, int> model;
  uint16_t tallest = 0;  // before the forced nodes
  uint16_t highest = 0;
  for (int step = 0; step < 4000; ++step) {
    if (step >= 2000 && step % 125 == 0) {
      // In the second half, now and then a node of all heads, one level above the limit, makes
      // the header grow while the list is large enough to reuse the last insert's path.
      const std::u16string* fresh = &pool[rng() % pool.size()];
      while (model.count(*fresh) != 0) fresh = &pool[rng() % pool.size()];
      const uint16_t expected =
          std::max(list.currentLevel(), std::min<uint16_t>(uint16_t(list.levelLimit() + 1), 31));
      {
        ScriptedDraws heads({0});
        ASSERT_TRUE(list.insert(fresh->c_str(), step));
      }
      model[*fresh] = step;
      ASSERT_EQ(list.currentLevel(), expected) << step;
    }
    const std::u16string& key = pool[rng() % pool.size()];
    const int value = int(rng() % 1000);
    switch (rng() % 4) {
      case 0:
      case 1: {
        const bool replace = rng() % 2 == 0;
        const bool added = model.find(key) == model.end();
        ASSERT_EQ(list.insert(key.c_str(), value, replace), added) << step;
        if (added || replace) model[key] = value;
        break;
      }
      case 2:
        ASSERT_EQ(list.remove(key.c_str()), model.erase(key) == 1) << step;
        break;
      default: {
        const int* found = list.lookup(key.c_str());
        auto expected = model.find(key);
        ASSERT_EQ(found != nullptr, expected != model.end()) << step;
        if (found != nullptr) {
          ASSERT_EQ(*found, expected->second) << step;
        }
        break;
      }
    }
    ASSERT_EQ(list.count(), model.size());
    ASSERT_LE(list.currentLevel(), 31);
    if (step < 2000) tallest = std::max(tallest, list.currentLevel());
    highest = std::max(highest, list.currentLevel());
    if (step % 250 == 0 || step == 3999) {
      std::unique_ptr<WideList::ConstIterator> it(list.constIterateAll());
      auto expected = model.begin();
      std::size_t index = 0;
      for (; it->hasCurrent(); it->advance(), ++expected, ++index) {
        ASSERT_NE(expected, model.end());
        ASSERT_EQ(std::u16string(it->key()), expected->first);
        ASSERT_EQ(it->value(), expected->second);
        ASSERT_EQ(list.value(index), expected->second);
      }
      ASSERT_EQ(expected, model.end());
    }
  }
  // With a fair coin the list grows levels; a source of the wrong range would leave it flat.
  EXPECT_GE(tallest, 4);
  // The forced nodes took the header to its top link.
  EXPECT_EQ(highest, 31);
}

TEST(StringKeySkipList, OrdersByStringOrderAndMatchesByValue) {
  DWFStringKeySkipList<int> list;
  // The empty string is an ordinary key and sorts first; "B" before "a" by unsigned units.
  const char16_t* inserted[] = {u"a", u"", u"B", u"ab", u"\u00E9", u"A"};
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(list.insert(DWFString(inserted[i]), i, false));
  std::unique_ptr<DWFStringKeySkipList<int>::ConstIterator> it(list.constIterateAll());
  std::vector<std::u16string> seen;
  for (; it->hasCurrent(); it->advance()) {
    const DWFWChar* text = it->key();
    seen.push_back(text != nullptr ? text : u"");
  }
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"", u"A", u"B", u"a", u"ab", u"\u00E9"}));

  // Keys are matched by value: a string decoded from UTF-8 finds the wide-built key.
  ASSERT_NE(list.lookup(DWFString("\xC3\xA9")), nullptr);
  EXPECT_EQ(*list.lookup(DWFString("\xC3\xA9")), 4);
  EXPECT_FALSE(list.insert(DWFString("ab"), 40, true));
  EXPECT_EQ(*list.lookup(DWFString(u"ab")), 40);
  EXPECT_FALSE(list.insert(DWFString("ab"), 41, false));
  EXPECT_EQ(*list.lookup(DWFString(u"ab")), 40);
  EXPECT_EQ(list.lookup(DWFString("abc")), nullptr);
  EXPECT_TRUE(list.remove(DWFString()));
  EXPECT_EQ(list.lookup(DWFString()), nullptr);
  EXPECT_EQ(list.count(), 5u);
  std::unique_ptr<DWFStringKeySkipList<int>::Iterator> from(list.iterateFrom(DWFString("a")));
  ASSERT_TRUE(from->hasCurrent());
  EXPECT_EQ(from->value(), 0);
}

TEST(StringKeySkipList, RunsOfNeighbouringKeysAgreeWithStdMap) {
  // Large enough lists that inserts reuse the last insert's path: runs that ascend, runs that
  // descend (a parent after its children), keys landing just before or after the last one,
  // repeats, random keys between, removes and a clear.
  std::mt19937 rng(20261229);
  DWFStringKeySkipList<int> list;
  std::map<std::u16string, int> model;
  auto text = [](int number, int child) {
    std::u16string key = u"o";
    for (char c : std::to_string(number)) key.push_back(char16_t(c));
    if (child > 0) key += u"." + std::u16string(1, char16_t(u'0' + child));
    return key;
  };
  auto insert = [&](const std::u16string& key, int value) {
    // Half the keys are built by appending, so that some arrive with pending chunks.
    DWFString stored;
    if (value % 2 == 0) {
      stored = DWFString(key.c_str());
    } else {
      stored.append(key.substr(0, 1).c_str());
      if (key.size() > 1) stored.append(key.substr(1).c_str());
    }
    const bool added = model.emplace(key, value).second;
    ASSERT_EQ(list.insert(stored, value, false), added) << std::string(key.begin(), key.end());
  };
  auto check = [&] {
    ASSERT_EQ(list.count(), model.size());
    std::unique_ptr<DWFStringKeySkipList<int>::ConstIterator> it(list.constIterateAll());
    auto expected = model.begin();
    for (; it->hasCurrent(); it->advance(), ++expected) {
      ASSERT_NE(expected, model.end());
      const DWFWChar* key = it->key();
      ASSERT_EQ(std::u16string(key != nullptr ? key : u""), expected->first);
      ASSERT_EQ(it->value(), expected->second);
    }
    ASSERT_EQ(expected, model.end());
    for (const auto& entry : model) {
      const int* found = list.lookup(DWFString(entry.first.c_str()));
      ASSERT_NE(found, nullptr);
      ASSERT_EQ(*found, entry.second);
    }
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (int step = 0; step < 600; ++step) {
      const int number = int(rng() % 400);
      switch (rng() % 5) {
        case 0:  // a tree: children first, deepest first, then the parent
          for (int child = 2; child >= 0; --child) insert(text(number, child), step);
          break;
        case 1:  // an ascending run
          for (int next = number; next < number + 4; ++next) insert(text(next, 0), step);
          break;
        case 2:  // the same key again, then one random key
          insert(text(number, 1), step);
          insert(text(number, 1), step + 1);
          insert(text(int(rng() % 5000), 0), step);
          break;
        case 3: {
          const std::u16string key = text(number, int(rng() % 3));
          ASSERT_EQ(list.remove(DWFString(key.c_str())), model.erase(key) == 1);
          break;
        }
        default:
          insert(text(number, 0).substr(0, 1 + rng() % 3), step);
          break;
      }
      if (step % 100 == 99) check();
    }
    check();
    list.clear();
    model.clear();
    EXPECT_EQ(list.lookup(DWFString(u"o1")), nullptr);
  }
}
