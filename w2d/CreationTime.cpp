// The creation time goes to the file's action for its class; reading and writing are
// the time stamp base's.
#include "w2d/CreationTime.h"

#include "w2d/stream/DefaultActions.h"

WT_Creation_Time::~WT_Creation_Time() = default;

WT_Result::Enum WT_Creation_Time::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Creation_Time_Action);
}
