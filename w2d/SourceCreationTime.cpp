// The source creation time goes to the file's action for its class; reading and writing are
// the time stamp base's.
#include "w2d/SourceCreationTime.h"

#include "w2d/stream/DefaultActions.h"

WT_Source_Creation_Time::~WT_Source_Creation_Time() = default;

WT_Result::Enum WT_Source_Creation_Time::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Source_Creation_Time_Action);
}
