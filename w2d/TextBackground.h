// What is drawn behind the text that follows: nothing, a ghosted or a solid box, and how far
// the box reaches beyond the text.
#ifndef W2D_TEXTBACKGROUND_H
#define W2D_TEXTBACKGROUND_H

#include <cstdint>

#include "w2d/Attribute.h"

class WT_Text_Background : public WT_Attribute {
 public:
  enum Background : int32_t {
    None = 0,
    Ghosted = 1,
    Solid = 2,
  };

  WT_Text_Background() noexcept = default;
  WT_Text_Background(int32_t background, int32_t offset) noexcept
      : m_background(background), m_offset(offset) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Text_Background; }
  // "(TextBackground <keyword> <offset>)", or the extended binary record 375 (w2d/TextAttributeForms.h).
  WT_Result::Enum emit(WT_File& file) override;
  // Resumable; either form.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;

  int32_t background() const noexcept { return m_background; }
  void set_background(int32_t background) noexcept { m_background = background; }
  int32_t offset() const noexcept { return m_offset; }
  void set_offset(int32_t offset) noexcept { m_offset = offset; }
  // The keyword written for a value; a value that is no background is written as "None".
  static const char* keyword(int32_t background) noexcept;

 private:
  int32_t m_background = None;
  int32_t m_offset = 0;
  int32_t m_stage = 0;
};

#endif
