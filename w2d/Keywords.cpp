// The keywords text goes to the file's action for its class; reading and writing are the
// informational base's.
#include "w2d/Keywords.h"

#include "w2d/stream/DefaultActions.h"

WT_Keywords::~WT_Keywords() = default;

WT_Result::Enum WT_Keywords::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Keywords_Action);
}
