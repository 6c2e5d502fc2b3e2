// DWFChainedSkipList: a two-level map. A first-level skip list maps the first key to a chain, a
// second-level skip list from the second key to the value; property indexes keyed by category,
// then name, are built on it. The list owns its chains, never the values.
#ifndef DWFCORE_CHAINEDSKIPLIST_H
#define DWFCORE_CHAINEDSKIPLIST_H

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "dwfcore/Comparator.h"
#include "dwfcore/Exception.h"
#include "dwfcore/Iterator.h"
#include "dwfcore/SkipList.h"
#include "dwfcore/String.h"

namespace DWFCore {

template <class K1, class K2, class V, class EQ1 = tDWFCompareEqual<K1>, class LT1 = tDWFCompareLess<K1>,
          class E1 = tDWFDefinedEmpty<K1>, class EQ2 = tDWFCompareEqual<K2>, class LT2 = tDWFCompareLess<K2>,
          class E2 = tDWFDefinedEmpty<K2>>
class DWFChainedSkipList : public virtual DWFCoreMemory {
 public:
  typedef DWFSkipList<K2, V, EQ2, LT2, E2> Chain;

 private:
  typedef DWFSkipList<K1, Chain*, EQ1, LT1, E1> _FirstLevel;

  // Walks a sequence of chain iterators (owned) one after the other, skipping chains that have
  // nothing left; the key is the second key.
  template <class Base, class Inner>
  class _ChainWalk : public Base {
   public:
    explicit _ChainWalk(std::vector<Inner*>&& chains) : _chains(std::move(chains)) { _settle(); }
    ~_ChainWalk() override {
      for (Inner* chain : _chains) delete chain;
    }
    _ChainWalk(const _ChainWalk&) = delete;
    _ChainWalk& operator=(const _ChainWalk&) = delete;

    void restart() override {
      _index = 0;
      if (!_chains.empty()) _chains[0]->restart();
      _settle();
    }
    bool hasCurrent() override { return _index < _chains.size() && _chains[_index]->hasCurrent(); }
    bool advance() override {
      if (!hasCurrent()) return false;
      _chains[_index]->advance();
      _settle();
      return hasCurrent();
    }
    auto key() -> decltype(std::declval<Inner&>().key()) override {
      if (!hasCurrent()) _DWFCORE_THROW(DWFDoesNotExistException, u"No more elements");
      return _chains[_index]->key();
    }
    auto value() -> decltype(std::declval<Inner&>().value()) override {
      if (!hasCurrent()) _DWFCORE_THROW(DWFDoesNotExistException, u"No more elements");
      return _chains[_index]->value();
    }

   private:
    // Moves on to the next chain with a current entry, restarting each chain as it is entered.
    void _settle() {
      while (_index < _chains.size() && !_chains[_index]->hasCurrent()) {
        if (++_index < _chains.size()) _chains[_index]->restart();
      }
    }

    std::vector<Inner*> _chains;
    std::size_t _index = 0;
  };

 public:
  typedef _ChainWalk<DWFKVIterator<K2, V>, typename Chain::Iterator> Iterator;
  typedef _ChainWalk<DWFKVConstIterator<K2, V>, typename Chain::ConstIterator> ConstIterator;

  DWFChainedSkipList() {}
  ~DWFChainedSkipList() override { _deleteChains(); }
  DWFChainedSkipList(const DWFChainedSkipList&) = delete;
  DWFChainedSkipList& operator=(const DWFChainedSkipList&) = delete;

  virtual void clear() {
    _deleteChains();
    _chains.clear();
  }
  // Entries in the chain of first, 0 when there is none.
  virtual std::size_t count(const K1& first) const {
    Chain* const* chain = _chains.lookup(first);
    return chain != nullptr ? (*chain)->count() : 0;
  }
  // Entries in all chains.
  virtual std::size_t count() const {
    std::size_t total = 0;
    _forEachChain([&](Chain* chain) { total += chain->count(); });
    return total;
  }

  // New iterators for the caller to delete. The keyed forms give null when the chain of first
  // is absent (or an allocation fails); the form over everything runs the chains in first-key
  // order, each in second-key order.
  virtual Iterator* iterator(const K1& first, const K2& second) {
    Chain* const* chain = _chains.lookup(first);
    return chain != nullptr ? _walk<Iterator>((*chain)->iterateFrom(second)) : nullptr;
  }
  virtual Iterator* iterator(const K1& first) {
    Chain* const* chain = _chains.lookup(first);
    return chain != nullptr ? _walk<Iterator>((*chain)->iterateAll()) : nullptr;
  }
  virtual Iterator* iterator() {
    std::vector<typename Chain::Iterator*> chains;
    bool gathered = true;
    _forEachChain([&](Chain* chain) { gathered = gathered && _gather(chains, chain->iterateAll()); });
    return gathered ? _walkAll<Iterator>(std::move(chains)) : nullptr;
  }
  virtual ConstIterator* constIterator(const K1& first, const K2& second) const {
    Chain* const* chain = _chains.lookup(first);
    return chain != nullptr ? _walk<ConstIterator>((*chain)->constIterateFrom(second)) : nullptr;
  }
  virtual ConstIterator* constIterator(const K1& first) const {
    Chain* const* chain = _chains.lookup(first);
    return chain != nullptr ? _walk<ConstIterator>((*chain)->constIterateAll()) : nullptr;
  }
  virtual ConstIterator* constIterator() const {
    std::vector<typename Chain::ConstIterator*> chains;
    bool gathered = true;
    _forEachChain([&](const Chain* chain) { gathered = gathered && _gather(chains, chain->constIterateAll()); });
    return gathered ? _walkAll<ConstIterator>(std::move(chains)) : nullptr;
  }

  // The value stored under (first, second), or null.
  virtual V* find(const K1& first, const K2& second) const {
    Chain* const* chain = _chains.lookup(first);
    return chain != nullptr ? (*chain)->lookup(second) : nullptr;
  }
  // True when the entry was removed; its chain stays, possibly empty.
  virtual bool remove(const K1& first, const K2& second) {
    Chain** chain = _chains.lookup(first);
    return chain != nullptr && (*chain)->remove(second);
  }
  // Removes and deletes the chain of first; true when there was one.
  virtual bool removeChain(const K1& first) {
    Chain** found = _chains.lookup(first);
    if (found == nullptr) return false;
    Chain* chain = *found;
    _chains.remove(first);
    delete chain;
    return true;
  }
  // Makes the chain of first when it is new, then inserts as the skip list does: true when a
  // new entry was added.
  virtual bool insert(const K1& first, const K2& second, const V& value, bool replace = true) {
    Chain** found = _chains.lookup(first);
    Chain* chain = found != nullptr ? *found : nullptr;
    if (chain == nullptr) {
      chain = new (std::nothrow) Chain;
      if (chain == nullptr) _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate chain");
      try {
        _chains.insert(first, chain, false);
      } catch (...) {
        delete chain;
        throw;
      }
    }
    return chain->insert(second, value, replace);
  }

 private:
  void _deleteChains() {
    _forEachChain([](Chain* chain) { delete chain; });
  }

  // Calls visit on every chain in first-key order. The walk by position is the fallback for
  // when no iterator can be allocated, so that the destructor never misses a chain.
  template <class Visit>
  void _forEachChain(Visit visit) const {
    typename _FirstLevel::ConstIterator* chains = _chains.constIterateAll();
    if (chains == nullptr) {
      for (std::size_t index = 0; index < _chains.count(); ++index) visit(_chains.value(index));
      return;
    }
    for (; chains->hasCurrent(); chains->advance()) visit(chains->value());
    delete chains;
  }

  // Adds a chain iterator to the list; on a failed allocation frees the list and says so.
  template <class Inner>
  static bool _gather(std::vector<Inner*>& chains, Inner* chain) {
    if (chain != nullptr) {
      try {
        chains.push_back(chain);
        return true;
      } catch (...) {
        delete chain;
      }
    }
    for (Inner* gathered : chains) delete gathered;
    chains.clear();
    return false;
  }

  template <class Walk, class Inner>
  static Walk* _walkAll(std::vector<Inner*>&& chains) {
    Walk* walk = new (std::nothrow) Walk(std::move(chains));
    if (walk == nullptr) {
      for (Inner* chain : chains) delete chain;
    }
    return walk;
  }

  template <class Walk, class Inner>
  static Walk* _walk(Inner* chain) {
    std::vector<Inner*> chains;
    if (!_gather(chains, chain)) return nullptr;
    return _walkAll<Walk>(std::move(chains));
  }

  _FirstLevel _chains;
};

template <class V>
class DWFStringKeyChainedSkipList
    : public DWFChainedSkipList<DWFString, DWFString, V, tDWFCompareEqual<DWFString>, tDWFCompareLess<DWFString>,
                                tDWFStringDefinedEmpty, tDWFCompareEqual<DWFString>, tDWFCompareLess<DWFString>,
                                tDWFStringDefinedEmpty> {
 public:
  DWFStringKeyChainedSkipList() {}
  ~DWFStringKeyChainedSkipList() override {}
};

}  // namespace DWFCore

#endif
