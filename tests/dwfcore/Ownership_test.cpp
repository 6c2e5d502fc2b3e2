// Ownership protocol, counted objects and owning pointers: who is told what and when, the
// observer walk during deletion, the holder protocol of the reference count, and array deletion.
#include <gtest/gtest.h>

#include <atomic>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dwfcore/CountedObject.h"
#include "dwfcore/Ownable.h"
#include "dwfcore/Owner.h"
#include "dwfcore/Pointer.h"

using namespace DWFCore;

namespace {

// Appends "<name>:released" and "<name>:deleted" to a shared log; an optional action runs
// inside the deletion notice.
class RecordingOwner : public DWFOwner {
 public:
  RecordingOwner(std::string name, std::vector<std::string>& log) : name(std::move(name)), _log(log) {}

  void onOwnershipReleased(IDWFOwnable&) override { _log.push_back(name + ":released"); }
  void onOwnableDeleted(IDWFOwnable& ownable) override {
    _log.push_back(name + ":deleted");
    if (onDeleted) onDeleted(ownable);
  }

  std::string name;
  std::function<void(IDWFOwnable&)> onDeleted;

 private:
  std::vector<std::string>& _log;
};

using Log = std::vector<std::string>;

}  // namespace

TEST(Ownable, OwnershipNotifications) {
  struct Row {
    const char* what;
    std::function<void(DWFOwnable&, RecordingOwner&, RecordingOwner&, Log&)> steps;
    Log expected;
    const char* owner;  // name of the owner after the steps, or null
  } rows[] = {
      {"setOwner with the current owner says nothing",
       [](DWFOwnable& o, RecordingOwner& a, RecordingOwner&, Log&) {
         o.setOwner(&a);
         o.setOwner(&a);
       },
       {},  // the owner itself is not told of the deletion
       "A"},
      {"a new owner: only the previous one hears, and it still hears of the deletion",
       [](DWFOwnable& o, RecordingOwner& a, RecordingOwner& b, Log&) {
         o.setOwner(&a);
         o.setOwner(&b);
       },
       {"A:released", "A:deleted"},
       "B"},
      {"release keeping the observer; a second release does nothing",
       [](DWFOwnable& o, RecordingOwner& a, RecordingOwner&, Log& log) {
         o.setOwner(&a);
         EXPECT_TRUE(o.releaseOwner(&a, false));
         EXPECT_FALSE(o.releaseOwner(&a, false));
         EXPECT_FALSE(o.releaseOwner(nullptr, false));
         log.push_back("released twice");
       },
       {"A:released", "released twice", "A:deleted"},
       nullptr},
      {"release dropping the observer",
       [](DWFOwnable& o, RecordingOwner& a, RecordingOwner&, Log&) {
         o.setOwner(&a);
         EXPECT_TRUE(o.releaseOwner(&a, true));
       },
       {"A:released"},
       nullptr},
      {"release by someone who is not the owner",
       [](DWFOwnable& o, RecordingOwner& a, RecordingOwner& b, Log&) {
         o.setOwner(&a);
         EXPECT_FALSE(o.releaseOwner(&b, true));
       },
       {},
       "A"},
      {"the owner cannot be removed as an observer",
       [](DWFOwnable& o, RecordingOwner& a, RecordingOwner& b, Log&) {
         o.setOwner(&a);
         EXPECT_FALSE(o.removeObserver(&a));
         o.setOwner(&b);
         EXPECT_TRUE(o.removeObserver(&a));
         EXPECT_TRUE(o.removeObserver(&a));
       },
       {"A:released"},
       "B"},
      {"the owner is not added as an observer, nor is null",
       [](DWFOwnable& o, RecordingOwner& a, RecordingOwner& b, Log&) {
         o.addObserver(nullptr);
         o.setOwner(&a);
         o.addObserver(&a);
         o.addObserver(&b);
         o.addObserver(&b);
       },
       {"B:deleted"},
       "A"},
      {"a null owner releases the previous one",
       [](DWFOwnable& o, RecordingOwner& a, RecordingOwner&, Log&) {
         o.setOwner(&a);
         o.setOwner(nullptr);
       },
       {"A:released", "A:deleted"},
       nullptr},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.what);
    Log log;
    RecordingOwner a("A", log);
    RecordingOwner b("B", log);
    DWFOwnable ownable;
    row.steps(ownable, a, b, log);
    ownable.announceDeletion();
    EXPECT_EQ(log, row.expected);
    DWFOwner* owner = row.owner == nullptr ? nullptr : (std::string(row.owner) == "A" ? &a : &b);
    EXPECT_EQ(ownable.currentOwner(), owner);
  }
}

TEST(Ownable, DeletionIsAnnouncedInAddressOrderAndToleratesChangesDuringTheWalk) {
  Log log;
  std::vector<std::unique_ptr<RecordingOwner>> owners;
  for (int i = 0; i < 6; ++i) owners.push_back(std::make_unique<RecordingOwner>("", log));
  std::vector<RecordingOwner*> byAddress;
  for (auto& owner : owners) byAddress.push_back(owner.get());
  std::sort(byAddress.begin(), byAddress.end(), std::less<RecordingOwner*>());
  for (std::size_t i = 0; i < byAddress.size(); ++i) byAddress[i]->name = std::to_string(i);

  DWFOwnable ownable;
  for (auto& owner : owners) ownable.addObserver(owner.get());
  // 0 removes itself, 1 removes 2 (the next one), 3 deletes itself outright, 4 removes 0 again.
  byAddress[0]->onDeleted = [&](IDWFOwnable& o) { o.removeObserver(byAddress[0]); };
  byAddress[1]->onDeleted = [&](IDWFOwnable& o) { o.removeObserver(byAddress[2]); };
  byAddress[3]->onDeleted = [&](IDWFOwnable& o) {
    // This closure dies with its owner, so everything it needs is copied to the stack first.
    RecordingOwner* self = byAddress[3];
    std::vector<std::unique_ptr<RecordingOwner>>& all = owners;
    o.removeObserver(self);
    for (auto& owner : all) {
      if (owner.get() == self) {
        owner.reset();
        return;
      }
    }
  };
  byAddress[4]->onDeleted = [&](IDWFOwnable& o) { o.removeObserver(byAddress[0]); };
  ownable.announceDeletion();
  EXPECT_EQ(log, (Log{"0:deleted", "1:deleted", "3:deleted", "4:deleted", "5:deleted"}));
}

namespace {

class Counted : public DWFCountedObject {
 public:
  explicit Counted(int& destroyed) : _destroyed(destroyed) {}
  ~Counted() override { ++_destroyed; }

 private:
  int& _destroyed;
};

// A holder following the protocol: take the new reference before dropping the old one.
struct Holder {
  DWFCountedObject* object = nullptr;
  void hold(DWFCountedObject* next) {
    if (next != nullptr) next->addReference();
    drop();
    object = next;
  }
  void drop() {
    if (object != nullptr && object->dropReference() == 0) object->destroySelf();
    object = nullptr;
  }
  ~Holder() { drop(); }
};

}  // namespace

TEST(CountedObject, HolderProtocol) {
  int destroyed = 0;
  auto* counted = new Counted(destroyed);
  EXPECT_EQ(counted->referenceCount(), 0);
  EXPECT_EQ(counted->addReference(), 1);
  EXPECT_EQ(counted->dropReference(), 0);
  EXPECT_EQ(counted->referenceCount(), 0);
  EXPECT_EQ(destroyed, 0);  // dropping never deletes

  {
    Holder first;
    Holder second;
    first.hold(counted);
    second.hold(counted);
    EXPECT_EQ(counted->referenceCount(), 2);
    first.hold(counted);  // a holder given its own object keeps it alive
    EXPECT_EQ(counted->referenceCount(), 2);
    first.drop();
    EXPECT_EQ(destroyed, 0);
    // A copy is a new object that nobody holds.
    Counted copy(*counted);
    EXPECT_EQ(copy.referenceCount(), 0);
  }
  EXPECT_EQ(destroyed, 2);  // the copy, and the original when its last holder let go
}

TEST(CountedObject, ConcurrentHoldersDestroyExactlyOnce) {
  // Each round shares one object among several threads; only the holder whose own drop returned
  // 0 may destroy it, so it is destroyed exactly once (twice would be caught by the sanitizer).
  constexpr int kThreads = 4;
  constexpr int kRounds = 200;
  int destroyed = 0;
  std::atomic<int> destroyers{0};
  for (int round = 0; round < kRounds; ++round) {
    auto* counted = new Counted(destroyed);
    for (int i = 0; i < kThreads; ++i) counted->addReference();
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
      threads.emplace_back([&] {
        if (counted->dropReference() == 0) {
          destroyers.fetch_add(1);
          counted->destroySelf();
        }
      });
    }
    for (auto& thread : threads) thread.join();
  }
  EXPECT_EQ(destroyers.load(), kRounds);
  EXPECT_EQ(destroyed, kRounds);
}

namespace {

struct Tracked {
  static int destroyed;
  ~Tracked() { ++destroyed; }
  int value = 7;
};
int Tracked::destroyed = 0;

}  // namespace

TEST(Pointer, DeletesSingleObjectsAndArrays) {
  Tracked::destroyed = 0;
  { DWFPointer<Tracked> single(new Tracked, false); EXPECT_EQ(single->value, 7); }
  EXPECT_EQ(Tracked::destroyed, 1);
  {
    DWFPointer<Tracked> array(new Tracked[3], true);
    EXPECT_TRUE(array.isArray());
    EXPECT_EQ(array[2].value, 7);
  }
  EXPECT_EQ(Tracked::destroyed, 4);
  { DWFPointer<Tracked> none(nullptr, false); EXPECT_EQ(none.get(), nullptr); }
  Tracked* handedOver = nullptr;
  {
    DWFPointer<Tracked> pointer(new Tracked, false);
    handedOver = pointer.release();
    EXPECT_EQ(pointer.get(), nullptr);
  }
  EXPECT_EQ(Tracked::destroyed, 4);
  delete handedOver;
  EXPECT_EQ(Tracked::destroyed, 5);
}
