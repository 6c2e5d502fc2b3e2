// Blocks of one size that a host class hands out again once they are freed, for the small
// objects the host makes for every call and its caller deletes at once (reactor iterators,
// hyperlink collections): the class's operator new and delete go through its own list, so that
// a plot of many entities asks the allocator for none of them after the first few. Each thread
// keeps its own list (a block freed on another thread joins that thread's list); at most
// kKeptBlocks wait in a list, the rest go back to the allocator. Under AddressSanitizer every
// block comes from the allocator and goes back to it, so that a use after delete is still
// caught.
#ifndef PLATFORM_HOST_RECYCLEDBLOCKS_H
#define PLATFORM_HOST_RECYCLEDBLOCKS_H

#include <cstddef>
#include <new>

// Whether blocks are kept for reuse: not under AddressSanitizer (gcc names it one way, clang
// another).
#if defined(__SANITIZE_ADDRESS__)
#define HOSTSIM_RECYCLES_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOSTSIM_RECYCLES_BLOCKS 0
#endif
#endif
#ifndef HOSTSIM_RECYCLES_BLOCKS
#define HOSTSIM_RECYCLES_BLOCKS 1
#endif

namespace HostSim::detail {

template <class Owner>
class RecycledBlocks {
 public:
  static void* take(std::size_t size) {
#if HOSTSIM_RECYCLES_BLOCKS
    if (size == sizeof(Owner)) {
      List& list = threadList();
      if (list.first != nullptr) {
        Free* block = list.first;
        list.first = block->next;
        --list.count;
        return block;
      }
    }
#endif
    return ::operator new(size);
  }

  static void give(void* block, [[maybe_unused]] std::size_t size) noexcept {
    if (block == nullptr) return;
#if HOSTSIM_RECYCLES_BLOCKS
    if (size == sizeof(Owner)) {
      List& list = threadList();
      if (list.count < kKeptBlocks) {
        if (!list.emptiedAtExit) emptyAtExit();
        list.first = ::new (block) Free{list.first};
        ++list.count;
        return;
      }
    }
#endif
    ::operator delete(block);
  }

 private:
  static constexpr std::size_t kKeptBlocks = 64;
  static_assert(sizeof(Owner) >= sizeof(void*), "a free block holds the link to the next");

  struct Free {
    Free* next;
  };
  // Plain data, so that finding a thread's list needs no check that it was made.
  struct List {
    Free* first;
    std::size_t count;
    // Whether the list is emptied when its thread ends (arranged with the first block kept).
    bool emptiedAtExit;
  };
  // Gives the thread's kept blocks back to the allocator when the thread ends, and keeps none
  // after that.
  struct Emptier {
    Emptier() = default;
    Emptier(const Emptier&) = delete;
    Emptier& operator=(const Emptier&) = delete;
    ~Emptier() {
      List& list = threadList();
      while (list.first != nullptr) {
        Free* next = list.first->next;
        ::operator delete(static_cast<void*>(list.first));
        list.first = next;
      }
      list.count = kKeptBlocks;
    }
  };

  static void emptyAtExit() noexcept {
    thread_local Emptier emptier;
    threadList().emptiedAtExit = true;
  }

  static List& threadList() noexcept {
    // The host library is loaded with the program or its modules, never on its own later, so its
    // lists can sit in the threads' static blocks: found from the thread pointer, with no call.
    thread_local List list __attribute__((tls_model("initial-exec"))) = {nullptr, 0, false};
    return list;
  }
};

}  // namespace HostSim::detail

#endif
