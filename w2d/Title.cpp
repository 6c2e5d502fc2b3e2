// The title text goes to the file's action for its class; reading and writing are the
// informational base's.
#include "w2d/Title.h"

#include "w2d/stream/DefaultActions.h"

WT_Title::~WT_Title() = default;

WT_Result::Enum WT_Title::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Title_Action);
}
