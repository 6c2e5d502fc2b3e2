// DWFInternedStrings: the process-wide pool of shared DWFString values. A caller hands it a
// string and gets back the address of the one pooled copy of that value, so that the many
// objects holding the same text (property names, categories, types) share one string.
#ifndef DWFCORE_INTERNEDSTRINGS_H
#define DWFCORE_INTERNEDSTRINGS_H

#include <deque>
#include <string_view>
#include <unordered_set>

#include "dwfcore/Core.h"
#include "dwfcore/String.h"
#include "dwfcore/ThreadMutex.h"

namespace DWFCore {

class DWFInternedStrings {
 public:
  // The pool, built on the first call; concurrent first calls build it once. When building
  // fails the exception reaches the caller and the next call tries again.
  static DWFInternedStrings& instance();

  // The pooled string equal to value. The caller must neither change nor delete it; it stays
  // valid until the process ends (or an explicit purge). Pooled strings may be read from any
  // thread without a lock.
  const DWFString* insert(const DWFString& value);
  // The same for UTF-8 text, decoded as DWFString decodes it: a short text already pooled is
  // found without making a string.
  const DWFString* insertUTF8(const char* text);

  // Destroys the pool's contents. Nothing calls it at exit: the pool outlives every object that
  // can hold its strings, static ones included. A caller may purge when it knows that no pooled
  // string is held any more; pointers handed out earlier are invalid afterwards, and a later
  // insert throws DWFIllegalStateException.
  static void purge();

  DWFInternedStrings(const DWFInternedStrings&) = delete;
  DWFInternedStrings& operator=(const DWFInternedStrings&) = delete;

 private:
  // The index hashes and compares the texts' UTF-16 units, so that an insert costs one hash
  // and, for a text already pooled, one comparison.
  // Texts are also looked up by a view of their units.
  struct ValueHash {
    typedef void is_transparent;
    std::size_t operator()(const DWFString* text) const;
    std::size_t operator()(std::u16string_view units) const;
  };
  struct ValueEqual {
    typedef void is_transparent;
    bool operator()(const DWFString* left, const DWFString* right) const { return *left == *right; }
    bool operator()(const DWFString* left, std::u16string_view right) const;
    bool operator()(std::u16string_view left, const DWFString* right) const { return (*this)(right, left); }
  };

  DWFInternedStrings();
  ~DWFInternedStrings();
  void purgeContents() noexcept;
  // insertUTF8 past the thread's table of recent texts; bytes is at most kLookupBytes.
  const DWFString* lookupUTF8(const char* text, std::size_t bytes);

  // Appending to a deque never moves its elements, so handed-out addresses stay valid.
  std::deque<DWFString> _storage;
  std::unordered_set<const DWFString*, ValueHash, ValueEqual> _index;
  DWFThreadMutex* _lock;
};

// A text kept as the pool's one copy: eight bytes however long the text, for the very many
// objects that each carry one of a few texts (a namespace prefix, say). It converts to the
// pooled string, which stays valid while the process runs. The empty text is a shared empty
// string outside the pool, so that the default costs no pool lookup.
class DWFPooledString {
 public:
  DWFPooledString() noexcept : _text(emptyText()) {}
  // Not explicit: a pooled string stands wherever its text is given.
  DWFPooledString(const DWFString& text) : _text(pooled(text)) {}
  DWFPooledString& operator=(const DWFString& text) {
    _text = pooled(text);
    return *this;
  }

  operator const DWFString&() const noexcept { return *_text; }
  const DWFString& text() const noexcept { return *_text; }
  bool empty() const noexcept { return _text->empty(); }

 private:
  static const DWFString* emptyText() noexcept;
  static const DWFString* pooled(const DWFString& text);

  const DWFString* _text;
};

}  // namespace DWFCore

#endif
