// DWFDeletionNotice: what a presentation object carries so that those who point at it without
// owning it (a reference node bound to a property reference, a document indexing the views and
// nodes it read) hear when it is deleted, and never use the freed object. Each listener is told
// once, in the order added, and may remove itself or others while being told.
#ifndef DWF_PRESENTATION_UTILITY_DELETIONNOTICE_H
#define DWF_PRESENTATION_UTILITY_DELETIONNOTICE_H

#include <algorithm>
#include <vector>

namespace DWFToolkit {

template <class T>
class DWFDeletionListener {
 public:
  virtual ~DWFDeletionListener() = default;
  // object is being deleted; only its identity may be relied on.
  virtual void onDeleted(T& object) = 0;
};

template <class T>
class DWFDeletionNotice {
 public:
  // A listener added twice is told once.
  void add(DWFDeletionListener<T>* listener) {
    if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end()) _listeners.push_back(listener);
  }
  void remove(DWFDeletionListener<T>* listener) {
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
  }
  // Called first by the destructor of the object that carries the notice.
  void announce(T& object) {
    while (!_listeners.empty()) {
      DWFDeletionListener<T>* listener = _listeners.front();
      _listeners.erase(_listeners.begin());
      listener->onDeleted(object);
    }
  }

 private:
  // Usually none or one.
  std::vector<DWFDeletionListener<T>*> _listeners;
};

}  // namespace DWFToolkit

#endif
