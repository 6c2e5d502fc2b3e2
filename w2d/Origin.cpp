// The origin's writer is not built yet.
#include "w2d/Origin.h"

WT_Origin::~WT_Origin() = default;

WT_Result::Enum WT_Origin::emit_origin(WT_File&, bool) { return WT_Result::Result_Not_Supported; }
