// A string drawn at an insertion point in the current font, with optional overscored and
// underscored character positions and an optional bounding quadrilateral.
#ifndef W2D_TEXT_H
#define W2D_TEXT_H

#include <cstdint>
#include <memory>
#include <vector>

#include "dwfcore/Core.h"
#include "w2d/Drawable.h"
#include "w2d/LogicalPoint.h"
#include "w2d/TextOptionBounds.h"
#include "w2d/TextOptionOverscore.h"
#include "w2d/TextOptionReserved.h"
#include "w2d/TextOptionUnderscore.h"
#include "w2d/TextOptioncode.h"
#include "w2d/ToolkitString.h"

class WT_Font;
class WT_Transform;

class WT_Text : public WT_Drawable {
 public:
  WT_Text() noexcept;
  // Throws a WT_Result when the string cannot be copied.
  WT_Text(const WT_Logical_Point& position, const WT_Toolkit_String& string);
  // With the bounds (four points, or null for none) and the scored positions; throws a
  // WT_Result when the string or a position list cannot be copied.
  WT_Text(const WT_Logical_Point& position, const WT_Toolkit_String& string,
          const WT_Logical_Point* bounds, uint16_t overscore_count,
          const uint16_t* overscore_positions, uint16_t underscore_count,
          const uint16_t* underscore_positions);
  // The old-format reader's work fields are not copied: a copy is never in the middle of a read.
  WT_Text(const WT_Text& other);
  WT_Text& operator=(const WT_Text& other);
  ~WT_Text() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Text; }
  // The text's attributes first; the pending font is always compared with the font in force
  // (its mask is widened by the rotation, but the comparison writes only what differs). Binary
  // files: 'x' for a text without options, 0x18 with them; the position is a delta from the
  // file's base point, the string always quoted. ASCII files: "(Text x,y string options)".
  //
  //   78  int32 dx  int32 dy  string
  //   18  int32 dx  int32 dy  string  overscore  underscore  bounds  [reserved, target 600 on]
  //
  // The 0x18 form's bounds have no empty form: a text with scored positions and no bounds is
  // refused with Result_Not_For_Target_Version before anything is written. A text that is not
  // relative yet stays absolute: the deltas are worked out on the side.
  WT_Result::Enum emit(WT_File& file) override;
  // Resumable; a text reads once. Streams older than drawing version 32 carry the old forms,
  // whose font values go to the file's font action once the text is read.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  // The single-byte forms are read; "(Text ...)" is skipped to its ')'.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // The bounds option's first two points when it has them; otherwise the position and, for a
  // string, the far corner of its extent measured in the current font through the platform's
  // text metrics (platform/gdi). A failed measurement leaves the position alone.
  void recompute_bounds(WT_File& file) override;

  // The position, then the bounds' points in order: the first bounds point becomes a delta
  // from the position.
  virtual WT_Result::Enum make_relative(WT_File& file);
  virtual WT_Result::Enum make_absolute(WT_File& file);
  // Once per text: the position and the bounds' points through the transform.
  virtual WT_Result::Enum apply_transform(const WT_Transform& transform);

  const WT_Logical_Point& position() const noexcept { return m_position; }
  void set_position(const WT_Logical_Point& position) noexcept {
    m_position = position;
    invalidate_bounds();
  }
  WT_Toolkit_String& string() noexcept { return m_string; }
  const WT_Toolkit_String& string() const noexcept { return m_string; }
  WT_Text_Option_Bounds& bounds_option() noexcept { return m_bounds_option; }
  const WT_Text_Option_Bounds& bounds_option() const noexcept { return m_bounds_option; }
  WT_Text_Option_Overscore& overscore() noexcept { return m_overscore; }
  const WT_Text_Option_Overscore& overscore() const noexcept { return m_overscore; }
  WT_Text_Option_Underscore& underscore() noexcept { return m_underscore; }
  const WT_Text_Option_Underscore& underscore() const noexcept { return m_underscore; }
  WT_Text_Option_Reserved& reserved() noexcept { return m_reserved; }
  const WT_Text_Option_Reserved& reserved() const noexcept { return m_reserved; }
  bool transformed() const noexcept { return m_transformed; }
  bool relative() const noexcept { return m_relative; }
  // The font of a text read from a stream older than drawing version 32, while it is read.
  const WT_Font* old_font() const noexcept { return m_old_font.get(); }

 protected:
  WT_Result::Enum read_text_form(const WT_Opcode& opcode, WT_File& file);
  WT_Result::Enum read_binary_form(uint8_t code, WT_File& file);
  WT_Result::Enum read_old_form(uint8_t code, WT_File& file);
  WT_Result::Enum read_old_string(WT_File& file);
  WT_Result::Enum finish_read(WT_File& file);

  WT_Logical_Point m_position;
  WT_Toolkit_String m_string;
  WT_Text_Option_Bounds m_bounds_option;
  WT_Text_Option_Overscore m_overscore;
  WT_Text_Option_Underscore m_underscore;
  WT_Text_Option_Reserved m_reserved;
  int32_t m_read_stage = 0;
  bool m_transformed = false;
  bool m_relative = false;
  WT_Text_Optioncode m_option_code;
  // Work fields of the reader of streams older than drawing version 32.
  std::unique_ptr<WT_Font> m_old_font;
  int32_t m_old_string_length = 0;
  std::vector<DWFCore::DWFWChar> m_old_string_units;
};

#endif
