// DWFCachingIterator: an iterator that caches the elements handed to it through add, growing by
// the default step; containers return it when the elements they list are gathered on the fly.
#ifndef DWFCORE_CACHINGITERATOR_H
#define DWFCORE_CACHINGITERATOR_H

#include "dwfcore/BasicIteratorImpl.h"

namespace DWFCore {

template <class T>
class DWFCachingIterator : public DWFBasicIteratorImpl<T> {
 public:
  DWFCachingIterator() : DWFBasicIteratorImpl<T>(DWFBasicIteratorImpl<T>::kDefaultGrowthStep) {}
  ~DWFCachingIterator() override {}
};

}  // namespace DWFCore

#endif
