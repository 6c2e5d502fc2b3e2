// The author text goes to the file's action for its class; reading and writing are the
// informational base's.
#include "w2d/Author.h"

#include "w2d/stream/DefaultActions.h"

WT_Author::~WT_Author() = default;

WT_Result::Enum WT_Author::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Author_Action);
}
