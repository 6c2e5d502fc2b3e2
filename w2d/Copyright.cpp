// The copyright text goes to the file's action for its class; reading and writing are the
// informational base's.
#include "w2d/Copyright.h"

#include "w2d/stream/DefaultActions.h"

WT_Copyright::~WT_Copyright() = default;

WT_Result::Enum WT_Copyright::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Copyright_Action);
}
