// The body of every default handler-builder operation (private to the three builders): none has
// a handler to give, and each names its own operation in the exception.
#ifndef DWF_PUBLISHER_MODEL_HANDLERNOTAVAILABLE_H
#define DWF_PUBLISHER_MODEL_HANDLERNOTAVAILABLE_H

#include "dwfcore/Exception.h"

#define DWF_HANDLER_NOT_AVAILABLE() \
  _DWFCORE_THROW(DWFCore::DWFNotImplementedException, u"Handler not available in this builder")

#endif
