// The stream's view: a rectangle in logical coordinates, or the name of a view the stream has
// defined. A rendering option, not one of the rendition's own members. Its only form is the text
// "(View x,y x,y)", the corners normalised, or "(View 'name')", written into binary streams too.
#ifndef W2D_VIEW_H
#define W2D_VIEW_H

#include <cstdint>

#include "w2d/Attribute.h"
#include "w2d/LogicalBox.h"
#include "w2d/ToolkitString.h"

class WT_View : public WT_Attribute {
 public:
  // An all-zero box and no name.
  WT_View() noexcept = default;
  explicit WT_View(const WT_Logical_Box& box) noexcept : m_box(box) {}
  // A view given by name. Throws a WT_Result when the name cannot be copied.
  explicit WT_View(const WT_Toolkit_String& name);

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::View; }
  // The box through the output transform and normalised, or the name in quotes.
  WT_Result::Enum emit(WT_File& file) override;
  // The named form only (else Result_Opcode_Form_Mismatch); resumable. A quoted name takes the
  // box of the first named view of that name in the current rendition's drawing info, which
  // must hold it (else Result_Bad_Stream_Data); an empty name keeps the box. The box read goes
  // through the output transform.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  // The same form read without looking the name up: a discarding reader has kept no named
  // views, and a name read as a string (not skipped) keeps wide units in binary streams from
  // being taken for brackets.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // A view given by name first writes the named view that defines it, from the pending
  // rendition's drawing info; Result_Named_View_Not_Found, with nothing written, when there is
  // none.
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  // The four box coordinates only; names do not count.
  bool operator==(const WT_Attribute& other) const override;

  const WT_Logical_Box& box() const noexcept { return m_box; }
  void set_box(const WT_Logical_Box& box) noexcept { m_box = box; }
  const WT_Toolkit_String& name() const noexcept { return m_name; }
  WT_Toolkit_String& name() noexcept { return m_name; }
  // True when the view is given by its name rather than by its box.
  bool named() const noexcept { return m_named; }
  void set_named(bool named) noexcept { m_named = named; }

 private:
  // Both readers: with look_up, a name takes the box of its definition.
  WT_Result::Enum read_form(const WT_Opcode& opcode, WT_File& file, bool look_up);

  WT_Logical_Box m_box;
  WT_Toolkit_String m_name;
  bool m_named = false;
  int32_t m_stage = 0;
};

#endif
