// The macro draw's writer; reading and merging are the polymarker's.
#include "w2d/MacroDraw.h"

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"

WT_Macro_Draw::~WT_Macro_Draw() = default;

WT_Result::Enum WT_Macro_Draw::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Macro_Draw_Action);
}

WT_Result::Enum WT_Macro_Draw::emit(WT_File& file) {
  if (file.heuristics().target_version() <= Last_Version_Without)
    return WT_Result::Result_Not_For_Target_Version;
  WT_Rendition& pending = file.pending_rendition();
  // Called only for its effect of marking the scale; the returned reference is not needed.
  pending.modify_macro_scale();
  if (WT_Result::Enum result = pending.emit_changes(file, WT_Rendition::All_Member_Bits))
    return result;
  return file.merge_or_hold_drawable(*this);
}

WT_Result::Enum WT_Macro_Draw::hold_copy(WT_File& file) {
  WT_Macro_Draw* copy = nullptr;
  try {
    // The copy has its own points, so it does not depend on this object while it is held.
    // Exceptions from the allocation or the constructor become a result code here.
    copy = new WT_Macro_Draw(count(), points());
  } catch (...) {
    return WT_Result::Result_No_Memory;
  }
  // The file takes over the copy, so it must not be deleted here.
  file.set_held_drawable(copy);
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Macro_Draw::emit_now(WT_File& file) {
  // Another drawable still being held was drawn earlier, so it has to reach the stream before
  // these points.
  if (WT_Result::Enum result = flush_other_held_drawable(file)) return result;
  return emit_points(file, 'M', 'm', 0x8D);
}
