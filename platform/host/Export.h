// Basic declarations shared by every header of the host SDK stand-in: the export marker, the
// host's wide text unit and the status code that host calls return.
#ifndef PLATFORM_HOST_EXPORT_H
#define PLATFORM_HOST_EXPORT_H

#include <cstdint>

#include "dwfcore/Core.h"

// Every host class and function is marked for default visibility, so that a module built with
// hidden visibility still refers to the one copy of each class's type information and virtual
// table that lives in the host library; dynamic_cast and catch then work across the boundary.
#define QX_EXPORT __attribute__((visibility("default")))

// The host's wide text is UTF-16, one unit per DWFWChar, like the DWF layers'.
using QxWChar = DWFCore::DWFWChar;

namespace Drfx {

// The result of every host call that reports a status. 0 is success; the others are the
// stand-in's own codes, distinct so that tests can tell the failures apart.
enum ErrorStatus : int32_t {
  eOk = 0,
  eNullObjectId = 1,
  eWasErased = 2,
  eNotThatKindOfClass = 3,
  eKeyNotFound = 4,
  eInvalidInput = 5,
  eDuplicateKey = 6,
  eNotApplicable = 7,
  eOutOfRange = 8,
  eNoDatabase = 9,
  eWasNotOpen = 10,
};

}  // namespace Drfx

#endif
