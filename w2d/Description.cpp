// The description text goes to the file's action for its class; reading and writing are the
// informational base's.
#include "w2d/Description.h"

#include "w2d/stream/DefaultActions.h"

WT_Description::~WT_Description() = default;

WT_Result::Enum WT_Description::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Description_Action);
}
