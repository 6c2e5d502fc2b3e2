// The creator text goes to the file's action for its class; reading and writing are the
// informational base's.
#include "w2d/Creator.h"

#include "w2d/stream/DefaultActions.h"

WT_Creator::~WT_Creator() = default;

WT_Result::Enum WT_Creator::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Creator_Action);
}
