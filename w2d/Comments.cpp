// The comments text goes to the file's action for its class; reading and writing are the
// informational base's.
#include "w2d/Comments.h"

#include "w2d/stream/DefaultActions.h"

WT_Comments::~WT_Comments() = default;

WT_Result::Enum WT_Comments::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Comments_Action);
}
