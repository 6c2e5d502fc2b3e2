// The code page by which the narrow strings of a stream are to be read. URL writers let a
// changed code page out ahead of their own text.
#ifndef W2D_CODEPAGE_H
#define W2D_CODEPAGE_H

#include <cstdint>

#include "w2d/Attribute.h"

class WT_Code_Page : public WT_Attribute {
 public:
  // 1252, the Western European code page, is what a stream without the opcode is read with.
  static constexpr int32_t Default_Code_Page = 1252;

  WT_Code_Page() noexcept = default;
  explicit WT_Code_Page(int32_t code_page) noexcept : m_code_page(code_page) {}

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Code_Page; }
  // "(CodePage n)" in both stream forms.
  WT_Result::Enum emit(WT_File& file) override;
  // The first number; anything after it up to the ')' is skipped.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;

  int32_t code_page() const noexcept { return m_code_page; }
  void set_code_page(int32_t code_page) noexcept { m_code_page = code_page; }

 private:
  int32_t m_stage = 0;
  int32_t m_code_page = Default_Code_Page;
};

#endif
