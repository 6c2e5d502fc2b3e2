// The subject text goes to the file's action for its class; reading and writing are the
// informational base's.
#include "w2d/Subject.h"

#include "w2d/stream/DefaultActions.h"

WT_Subject::~WT_Subject() = default;

WT_Result::Enum WT_Subject::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Subject_Action);
}
