// The thread mutex (misuse messages, recursion, per-thread ownership) and the interned-string
// pool (one pointer per value, the built-in empty entry, concurrent inserts).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "dwfcore/Exception.h"
#include "dwfcore/InternedStrings.h"
#include "dwfcore/String.h"
#include "dwfcore/ThreadMutex.h"

using namespace DWFCore;

namespace {

// Runs action and returns the message of the DWFUnexpectedException it throws ("" if none).
std::u16string unexpectedMessage(const std::function<void()>& action, std::string* function = nullptr) {
  try {
    action();
  } catch (const DWFUnexpectedException& e) {
    if (function != nullptr) *function = e.function();
    return e.message();
  }
  return u"";
}

bool trylockFromAnotherThread(DWFThreadMutex& mutex) {
  bool taken = false;
  std::thread other([&] {
    taken = mutex.trylock();
    if (taken) mutex.unlock();
  });
  other.join();
  return taken;
}

}  // namespace

TEST(ThreadMutex, MisuseMessages) {
  struct Row {
    const char* what;
    std::function<void(DWFThreadMutex&)> action;
    std::u16string message;
    const char* function;
  } rows[] = {
      {"lock before init", [](DWFThreadMutex& m) { m.lock(); }, u"Mutex not initialized",
       "DWFCore::DWFThreadMutex::lock"},
      {"trylock before init", [](DWFThreadMutex& m) { m.trylock(); }, u"Mutex not initialized",
       "DWFCore::DWFThreadMutex::trylock"},
      {"unlock before init", [](DWFThreadMutex& m) { m.unlock(); }, u"Mutex not initialized",
       "DWFCore::DWFThreadMutex::unlock"},
      {"init twice",
       [](DWFThreadMutex& m) {
         m.init();
         m.init();
       },
       u"Mutex already initialized", "DWFCore::DWFThreadMutex::init"},
      {"lock after destroy",
       [](DWFThreadMutex& m) {
         m.init();
         m.destroy();
         m.lock();
       },
       u"Mutex not initialized", "DWFCore::DWFThreadMutex::lock"},
      {"destroy is harmless when repeated or early, and init works again",
       [](DWFThreadMutex& m) {
         m.destroy();
         m.init();
         m.destroy();
         m.destroy();
         m.init();
         m.lock();
         m.unlock();
       },
       u"", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    DWFThreadMutex mutex;
    std::string function;
    EXPECT_EQ(unexpectedMessage([&] { row.action(mutex); }, &function), row.message);
    EXPECT_EQ(function, row.function);
  }
}

TEST(ThreadMutex, RecursiveAndOwnedPerThread) {
  DWFThreadMutex mutex;
  mutex.init();
  EXPECT_TRUE(trylockFromAnotherThread(mutex));

  mutex.lock();
  EXPECT_TRUE(mutex.trylock());  // the holder takes it again
  mutex.lock();
  EXPECT_FALSE(trylockFromAnotherThread(mutex));
  mutex.unlock();
  mutex.unlock();
  EXPECT_FALSE(trylockFromAnotherThread(mutex));  // still held once
  mutex.unlock();
  EXPECT_TRUE(trylockFromAnotherThread(mutex));
}

TEST(ThreadMutex, ExcludesOtherThreads) {
  DWFThreadMutex mutex;
  mutex.init();
  // A plain counter, changed only under the lock; a lost update or a data race (under a thread
  // sanitizer) would show the lock failing.
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        mutex.lock();
        ++counter;
        mutex.unlock();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(counter, 8000);
}

TEST(InternedStrings, OnePointerPerValue) {
  DWFInternedStrings& pool = DWFInternedStrings::instance();
  EXPECT_EQ(&pool, &DWFInternedStrings::instance());

  // Every empty form finds the entry the pool holds from the start.
  const DWFString* empty = pool.insert(DWFString());
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->empty());
  EXPECT_EQ(pool.insert(DWFString(u"")), empty);
  EXPECT_EQ(pool.insert(DWFString("")), empty);

  DWFString appended;
  appended.append(u"cat");
  appended.append("egory");
  appended.append(u"-x");
  DWFString assigned;
  assigned = u"category-x";
  const DWFString* pooled = pool.insert(appended);
  EXPECT_NE(pooled, &appended);
  EXPECT_EQ(pool.insert(assigned), pooled);
  EXPECT_TRUE(*pooled == assigned);

  struct Row {
    const char16_t* text;
    const char* what;
  } others[] = {
      {u"category-y", "last unit differs"},
      {u"category-", "a prefix"},
      {u"category-xx", "one unit longer"},
      {u"Category-x", "case differs"},
  };
  for (const Row& row : others) {
    const DWFString* other = pool.insert(DWFString(row.text));
    EXPECT_NE(other, pooled) << row.what;
    EXPECT_NE(other, empty) << row.what;
    EXPECT_EQ(pool.insert(DWFString(row.text)), other) << row.what;
  }

  // The pool holds a copy: changing the original leaves the pooled value alone.
  appended.append(u"!");
  EXPECT_TRUE(*pooled == assigned);
  EXPECT_EQ(pool.insert(assigned), pooled);
}

// UTF-8 text finds the entry of the string DWFString makes of it, pooled before or after,
// whether it is found in the thread's table of recent texts, decoded on the stack or (past 256
// bytes) decoded through a string.
TEST(InternedStrings, UTF8TextFindsTheEntryOfItsDecodedString) {
  DWFInternedStrings& pool = DWFInternedStrings::instance();
  const std::string longText(300, 'z');
  const std::string edgeText(256, 'q');
  // Either side of the longest text a thread's table of recent texts holds.
  const std::string tableText(48, 'm');
  const std::string pastTableText(49, 'm');
  const char* rows[] = {"",
                        tableText.c_str(),
                        pastTableText.c_str(),
                        "utf8-plain",
                        "\xc3\xa9t\xc3\xa9-utf8",
                        "\xf0\x9f\x98\x80 four bytes",
                        "cut off \xe2\x82",
                        "\xff\xfe stray bytes",
                        edgeText.c_str(),
                        longText.c_str()};
  for (const char* text : rows) {
    SCOPED_TRACE(text);
    const DWFString* first = pool.insertUTF8(text);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pool.insert(DWFString(text)), first);
    EXPECT_EQ(pool.insertUTF8(text), first);
    EXPECT_TRUE(*first == DWFString(text));
  }
  // Pooled first as a string, then found by its text.
  const DWFString* made = pool.insert(DWFString("\xc3\xa0 pooled as a string first"));
  EXPECT_EQ(pool.insertUTF8("\xc3\xa0 pooled as a string first"), made);
}

TEST(InternedStrings, ConcurrentInsertsAgreeOnOnePointer) {
  constexpr int kThreads = 4;
  constexpr int kValues = 200;
  std::vector<std::vector<const DWFString*>> results(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &results] {
      DWFInternedStrings& pool = DWFInternedStrings::instance();
      for (int i = 0; i < kValues; ++i) {
        // Each thread builds the value its own way, and in its own order.
        const int value = (t % 2 == 0) ? i : kValues - 1 - i;
        DWFString text;
        if (t < 2) {
          text.append(u"concurrent-");
          text.append(std::to_string(value).c_str());
        } else {
          text = ("concurrent-" + std::to_string(value)).c_str();
        }
        const DWFString* pooled = pool.insert(text);
        // Reading pooled text from several threads at once needs no lock.
        EXPECT_EQ(pooled->chars(), text.chars());
        results[t].push_back(pooled);
      }
      if (t % 2 != 0) std::reverse(results[t].begin(), results[t].end());
    });
  }
  for (auto& thread : threads) thread.join();
  for (int t = 1; t < kThreads; ++t) EXPECT_EQ(results[t], results[0]) << "thread " << t;
}

// Threads find texts they pooled before (from their own table of recent texts) and texts other
// threads pooled, through the same pointer; a table slot shared by two texts never hands one
// the other's string.
TEST(InternedStrings, ConcurrentUTF8InsertsAgreeWithThePool) {
  constexpr int kThreads = 4;
  constexpr int kValues = 1500;  // more than the per-thread table holds
  const auto textOf = [](int value) { return "utf8-concurrent-" + std::to_string(value); };
  std::vector<std::vector<const DWFString*>> results(kThreads, std::vector<const DWFString*>(kValues));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &results, &textOf] {
      DWFInternedStrings& pool = DWFInternedStrings::instance();
      for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < kValues; ++i) {
          const int value = (t + round) % 2 == 0 ? i : kValues - 1 - i;
          const std::string text = textOf(value);
          const DWFString* pooled = pool.insertUTF8(text.c_str());
          if (round == 0) results[t][value] = pooled;
          EXPECT_EQ(pooled, results[t][value]) << text;
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  DWFInternedStrings& pool = DWFInternedStrings::instance();
  for (int i = 0; i < kValues; ++i) {
    const DWFString* expected = pool.insert(DWFString(textOf(i).c_str()));
    ASSERT_TRUE(*expected == DWFString(textOf(i).c_str()));
    for (int t = 0; t < kThreads; ++t) ASSERT_EQ(results[t][i], expected) << "thread " << t << ", value " << i;
  }
}

TEST(InternedStringsDeathTest, InsertAfterPurgeIsRefused) {
  // Run in a child process, since purging empties the one pool of this process.
  EXPECT_EXIT(
      {
        DWFInternedStrings& pool = DWFInternedStrings::instance();
        pool.insert(DWFString(u"before purge"));
        // Texts found by this thread and by another before the purge: neither is found after it.
        pool.insertUTF8("recent text");
        pool.insertUTF8("recent text");
        std::thread([&pool] { pool.insertUTF8("recent elsewhere"); }).join();
        DWFInternedStrings::purge();
        DWFInternedStrings::purge();
        int refused = 0;
        const auto attempt = [&refused](const auto& insert) {
          try {
            insert();
          } catch (const DWFIllegalStateException&) {
            ++refused;
          }
        };
        attempt([&pool] { pool.insert(DWFString(u"after purge")); });
        attempt([&pool] { pool.insertUTF8("recent text"); });
        attempt([&pool] { pool.insertUTF8("recent elsewhere"); });
        std::thread([&pool, &attempt] {
          attempt([&pool] { pool.insertUTF8("recent elsewhere"); });
        }).join();
        std::exit(refused == 4 ? 3 : 4);
      },
      ::testing::ExitedWithCode(3), "");
}

// An object in static storage made before the pool's first insert is destroyed after
// everything registered later; it still reads the pooled strings it holds, so the pool must
// not be emptied at exit. The child runs this test alone (re-executed, not forked), so that the
// holder really comes before the pool.
TEST(InternedStringsDeathTest, PooledStringsOutliveStaticHolders) {
  const std::string previousStyle = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        struct Holder {
          const DWFString* held = nullptr;
          ~Holder() {
            // Read every unit, as a destructor writing or comparing the string would.
            const DWFWChar* units = *held;
            if (held->chars() != 12 || std::u16string(units, held->chars()) != u"held at exit") std::_Exit(5);
          }
        };
        static Holder holder;
        holder.held = DWFInternedStrings::instance().insert(DWFString(u"held at exit"));
        std::exit(3);
      },
      ::testing::ExitedWithCode(3), "");
  GTEST_FLAG_SET(death_test_style, previousStyle);
}
