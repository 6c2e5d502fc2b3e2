// The source modification time goes to the file's action for its class; reading and writing are
// the time stamp base's.
#include "w2d/SourceModificationTime.h"

#include "w2d/stream/DefaultActions.h"

WT_Source_Modification_Time::~WT_Source_Modification_Time() = default;

WT_Result::Enum WT_Source_Modification_Time::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Source_Modification_Time_Action);
}
