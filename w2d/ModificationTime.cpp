// The modification time goes to the file's action for its class; reading and writing are
// the time stamp base's.
#include "w2d/ModificationTime.h"

#include "w2d/stream/DefaultActions.h"

WT_Modification_Time::~WT_Modification_Time() = default;

WT_Result::Enum WT_Modification_Time::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Modification_Time_Action);
}
