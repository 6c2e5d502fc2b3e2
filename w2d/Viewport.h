// The region the graphics that follow are clipped to: a name, a clip given as a contour set and
// a units option. Its opcode nests the clip's own opcode and the options.
#ifndef W2D_VIEWPORT_H
#define W2D_VIEWPORT_H

#include <cstdint>

#include "w2d/Attribute.h"
#include "w2d/ToolkitString.h"
#include "w2d/ViewportOptionViewportUnits.h"
#include "w2d/ViewportOptioncode.h"

class WT_Contour_Set;
class WT_Opcode;
class WT_Point_Set;

class WT_Viewport : public WT_Attribute {
 public:
  // Bits of the option flags.
  static constexpr int32_t Units_Option_Flag = 0x1;

  // No name, no clip, units with identity transforms.
  WT_Viewport() = default;
  // A viewport clipped to a copy of the contours. Throws a WT_Result when the name or the clip
  // cannot be copied.
  WT_Viewport(const WT_Toolkit_String& name, const WT_Contour_Set* clip);
  // The copies take the other's read serial, units (when it carries them), option flags (added
  // to the target's), name and a copy of its clip. They throw a WT_Result carrying
  // Result_No_Memory when the clip cannot be copied, and a WT_Result when the name cannot.
  WT_Viewport(const WT_Viewport& other);
  WT_Viewport& operator=(const WT_Viewport& other);
  ~WT_Viewport() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Viewport; }
  // Resumable: "(Viewport" name, the clip (a contour set's own opcode, or in streams before
  // drawing version 0.42 a point list) and the options. Each call takes the file's next object
  // serial as the read serial. An option that is no named opcode is malformed.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Always in the ASCII form, also in binary files (whose form is back after it). The name and
  // the units go out only with a clip of at least one contour, the units only when they differ
  // from the current viewport's; up to target version 41 the clip is its first contour as a
  // point list of at most 65,791 points.
  WT_Result::Enum emit(WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  // The same read serial (not -1), else equal names, units and clips (both absent or equal).
  bool operator==(const WT_Attribute& other) const override;

  const WT_Toolkit_String& name() const noexcept { return m_name; }
  WT_Toolkit_String& name() noexcept { return m_name; }
  const WT_Contour_Set* clip() const noexcept { return m_clip; }
  // Replaces the clip by a copy of the contours (null for none); Result_No_Memory when the copy
  // cannot be had, the clip then staying as it was.
  WT_Result::Enum set_clip(const WT_Contour_Set* clip);
  int32_t option_flags() const noexcept { return m_option_flags; }
  const WT_Viewport_Option_Viewport_Units& units() const noexcept { return m_units; }
  // Gives the viewport units (sets the units flag). Throws a WT_Result when the name cannot be
  // copied.
  void set_units(const WT_Units& units);
  // The file's object serial taken by the last read; -1 for a viewport built in memory.
  int32_t read_serial() const noexcept { return m_read_serial; }

 private:
  void delete_reading_state() noexcept;
  WT_Result::Enum read_stage(const WT_Opcode& opcode, WT_File& file);
  WT_Result::Enum emit_clip(WT_File& file, bool units_differ);

  int32_t m_stage = 0;
  WT_Contour_Set* m_clip = nullptr;
  // Held only while an older stream's point list is read.
  WT_Point_Set* m_point_list = nullptr;
  // The clip's opcode while it is read.
  WT_Opcode* m_nested_opcode = nullptr;
  int32_t m_option_flags = 0;
  WT_Viewport_Optioncode m_option_code;
  // Mutable because comparing toolkit strings converts and caches their narrow form.
  mutable WT_Toolkit_String m_name;
  int32_t m_read_serial = -1;
  WT_Viewport_Option_Viewport_Units m_units;
};

#endif
