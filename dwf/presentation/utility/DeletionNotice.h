// DWFDeletionNotice: what a presentation object carries so that those who point at it without
// owning it (a reference node bound to a property reference, a document indexing the views and
// nodes it read) hear when it is deleted, and never use the freed object. Each listener is told
// once, with the token it gave when it was added (a document gives the object's place in its
// lists, so that it needs no lookup of its own), and may remove itself or others while being
// told.
#ifndef DWF_PRESENTATION_UTILITY_DELETIONNOTICE_H
#define DWF_PRESENTATION_UTILITY_DELETIONNOTICE_H

#include <algorithm>
#include <cstddef>
#include <vector>

namespace DWFToolkit {

template <class T>
class DWFDeletionListener {
 public:
  virtual ~DWFDeletionListener() = default;
  // object is being deleted; only its identity may be relied on.
  virtual void onDeleted(T& object, std::size_t token) = 0;
};

template <class T>
class DWFDeletionNotice {
 public:
  // A listener added again keeps one entry, with the new token.
  void add(DWFDeletionListener<T>* listener, std::size_t token = 0) {
    if (Entry* entry = _find(listener)) {
      entry->token = token;
    } else if (_first.listener == nullptr) {
      _first = Entry{listener, token};
    } else {
      _more.push_back(Entry{listener, token});
    }
  }
  void remove(DWFDeletionListener<T>* listener) {
    if (_first.listener == listener) {
      _first = Entry{};
      return;
    }
    _more.erase(std::remove_if(_more.begin(), _more.end(), [&](const Entry& e) { return e.listener == listener; }),
                _more.end());
  }
  // Called first by the destructor of the object that carries the notice.
  void announce(T& object) {
    if (_first.listener != nullptr) {
      const Entry first = _first;
      _first = Entry{};
      first.listener->onDeleted(object, first.token);
    }
    while (!_more.empty()) {
      const Entry next = _more.front();
      _more.erase(_more.begin());
      next.listener->onDeleted(object, next.token);
    }
  }

 private:
  struct Entry {
    DWFDeletionListener<T>* listener = nullptr;
    std::size_t token = 0;
  };
  Entry* _find(DWFDeletionListener<T>* listener) {
    if (_first.listener == listener) return &_first;
    for (Entry& entry : _more) {
      if (entry.listener == listener) return &entry;
    }
    return nullptr;
  }

  // Usually there is one listener at most, kept here so that it costs no allocation; the
  // others wait in _more.
  Entry _first;
  std::vector<Entry> _more;
};

}  // namespace DWFToolkit

#endif
