// The current macro (the macro index in force, sized by the macro scale) drawn at each of its
// points, in streams from drawing version 6.01 on. It is the polymarker of those streams: the
// same opcodes, the same point-list forms (see w2d/PointSet.h) with 'M', 'm' and 0x8D, the same
// reading and merging (consecutive macro draws merge into one), but its own writer and action.
#ifndef W2D_MACRODRAW_H
#define W2D_MACRODRAW_H

#include <cstdint>

#include "w2d/Polymarker.h"

class WT_Macro_Draw : public WT_Polymarker {
 public:
  // The newest target version that has no macros.
  static constexpr int32_t Last_Version_Without = 600;

  WT_Macro_Draw() noexcept = default;
  // Always an owned copy of the points (see WT_Point_Set_Data::set_points).
  WT_Macro_Draw(int32_t count, const WT_Logical_Point* points) : WT_Polymarker(count, points) {}
  WT_Macro_Draw(const WT_Macro_Draw&) = default;
  WT_Macro_Draw& operator=(const WT_Macro_Draw&) = default;
  ~WT_Macro_Draw() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Macro_Draw; }
  WT_Result::Enum dispatch(WT_File& file) override;
  // Result_Not_For_Target_Version for target versions up to 600, writing nothing: older streams
  // take a polymarker. The macro scale is marked, so that it goes out ahead of the first draw
  // where the stream's differs.
  WT_Result::Enum emit(WT_File& file) override;
  WT_Result::Enum hold_copy(WT_File& file) override;
  WT_Result::Enum emit_now(WT_File& file) override;
};

#endif
