// DWFProxy: the pageable home of one object's content. The content lives apart from its object
// and is reached only through the proxy, which keeps a bookkeeping record of the core's memory
// manager while the content is in memory. When too many records are in use the manager's
// strategy asks the proxy to page the content out: it is written to the page store through the
// archive (only when it changed since it was last stored) and freed, and the next access
// brings it back. The content is therefore valid only until the next operation that may take
// a record (making, copying or paging in any proxied content): callers go through the proxy
// again before each use.
//
// Archive is a class with
//   static int32_t save(DWFOutputAdapter&, const T&, int32_t key)  -> the key stored under
//   static void load(DWFInputAdapter&, int32_t key, T&)             -> fills an empty content
// and page key 0 means "never stored".
#ifndef DWF_PACKAGE_PROXY_H
#define DWF_PACKAGE_PROXY_H

#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "dwfcore/Exception.h"
#include "dwfcore/MemoryManager.h"

namespace DWFCore {

template <class T, class Allocator, class Archive>
class DWFProxy {
 public:
  // The memory manager's view of one proxied content.
  class tInfoHolderImp : public DWFMemoryManager::tInfoHolderBase {
   public:
    tInfoHolderImp() noexcept {}
    ~tInfoHolderImp() override { discard(); }
    tInfoHolderImp(const tInfoHolderImp&) = delete;
    tInfoHolderImp& operator=(const tInfoHolderImp&) = delete;

    int32_t holderValue() override { return _resident; }

    // Called only by the paging strategy, with the manager's lock held.
    void pageOut() override {
      if (_resident == 0) return;
      DWFMemoryManager::tPageRecord* record = _record;
      T* content = static_cast<T*>(record->content);
      int32_t key = record->pageKey;
      if (record->dirty) {
        DWFPagingAdapter* store = DWFMemoryManager::pagingAdapter();
        if (store == nullptr) _DWFCORE_THROW(DWFIllegalStateException, u"No page store to save the content in");
        // A failed save leaves the content resident and whole.
        key = Archive::save(*store, *content, key);
      }
      _destroy(content);
      record->content = nullptr;
      record->pageKey = 0;
      record->dirty = false;
      DWFMemoryManager::releaseInfoHolder(record);
      _record = nullptr;
      _pageKey = key;
      _resident = 0;
    }

    // Brings the content back from the store, or makes an empty one when it was never stored.
    void pageIn() override {
      if (_resident != 0) return;
      T* content = _create();
      if (_pageKey != 0) {
        try {
          DWFPagingAdapter* store = DWFMemoryManager::pagingAdapter();
          if (store == nullptr) _DWFCORE_THROW(DWFIllegalStateException, u"No page store to load the content from");
          Archive::load(*store, _pageKey, *content);
        } catch (...) {
          // The content stays paged out under its key, so the next access tries again.
          _destroy(content);
          throw;
        }
      }
      // A content made here has never been stored: it must be written when paged out.
      _attach(content, _pageKey, _pageKey == 0);
    }

    // The resident content, paged in first when needed, stamped as just used; write access
    // also marks it changed.
    T& access(bool write) {
      if (_resident == 0) pageIn();
      _record->lastUse = DWFMemoryManager::nextTimestamp();
      if (write) _record->dirty = true;
      return *static_cast<T*>(_record->content);
    }

    // Replaces what the holder held by a content constructed from args, resident and changed.
    // args are used before any record is taken, so they may refer to another proxied content.
    template <class... Args>
    T& emplace(Args&&... args) {
      T* content = _create(std::forward<Args>(args)...);
      discard();
      _pageKey = 0;
      _attach(content, 0, true);
      return *content;
    }

    // Frees the resident content and gives its record back. A copy in the page store is left
    // there: the store is private to the process and dies with it.
    void discard() noexcept {
      if (_resident == 0) return;
      _destroy(static_cast<T*>(_record->content));
      _record->content = nullptr;
      DWFMemoryManager::releaseInfoHolder(_record);
      _record = nullptr;
      _resident = 0;
    }

    bool hasContent() const noexcept { return _resident != 0 || _pageKey != 0; }
    bool isResident() const noexcept { return _resident != 0; }
    // The key of the stored copy; 0 when the content was never stored.
    int32_t pageKey() const noexcept { return _resident != 0 ? _record->pageKey : _pageKey; }

   private:
    template <class... Args>
    static T* _create(Args&&... args) {
      Allocator allocator;
      T* content = nullptr;
      try {
        content = std::allocator_traits<Allocator>::allocate(allocator, 1);
      } catch (const std::bad_alloc&) {
        _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate content");
      }
      try {
        std::allocator_traits<Allocator>::construct(allocator, content, std::forward<Args>(args)...);
      } catch (const std::bad_alloc&) {
        std::allocator_traits<Allocator>::deallocate(allocator, content, 1);
        _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate content");
      } catch (...) {
        std::allocator_traits<Allocator>::deallocate(allocator, content, 1);
        throw;
      }
      return content;
    }

    static void _destroy(T* content) noexcept {
      if (content == nullptr) return;
      Allocator allocator;
      std::allocator_traits<Allocator>::destroy(allocator, content);
      std::allocator_traits<Allocator>::deallocate(allocator, content, 1);
    }

    // Taking the record may page out other contents, never this one, which has none yet.
    void _attach(T* content, int32_t key, bool dirty) {
      DWFMemoryManager::tPageRecord* record = nullptr;
      try {
        record = DWFMemoryManager::acquireInfoHolder(this);
      } catch (...) {
        _destroy(content);
        throw;
      }
      record->pageKey = key;
      record->dirty = dirty;
      record->lastUse = DWFMemoryManager::nextTimestamp();
      record->content = content;
      record->holder = this;
      _record = record;
      _resident = 1;
    }

    // _resident: 1 while the content is in memory (and _record is its record), else 0 (and
    // _pageKey says where its last stored copy is). The two small fields share one word.
    DWFMemoryManager::tPageRecord* _record = nullptr;
    int32_t _pageKey = 0;
    uint16_t _resident = 0;
  };

  DWFProxy() noexcept {}
  DWFProxy(const DWFProxy&) = delete;
  DWFProxy& operator=(const DWFProxy&) = delete;

  const T& read() { return _holder.access(false); }
  T& write() { return _holder.access(true); }
  template <class... Args>
  T& emplace(Args&&... args) {
    return _holder.emplace(std::forward<Args>(args)...);
  }
  void discard() noexcept { _holder.discard(); }

  bool hasContent() const noexcept { return _holder.hasContent(); }
  bool isResident() const noexcept { return _holder.isResident(); }
  int32_t pageKey() const noexcept { return _holder.pageKey(); }

 private:
  // The manager keeps the holder's address in its record, so the proxy never moves.
  tInfoHolderImp _holder;
};

}  // namespace DWFCore

#endif
