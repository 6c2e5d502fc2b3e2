// The source filename text goes to the file's action for its class; reading and writing are the
// informational base's.
#include "w2d/SourceFilename.h"

#include "w2d/stream/DefaultActions.h"

WT_Source_Filename::~WT_Source_Filename() = default;

WT_Result::Enum WT_Source_Filename::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Source_Filename_Action);
}
