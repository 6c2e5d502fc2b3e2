// Two further font names that go with the font. A changed extension is written ahead of the
// font it belongs with.
#ifndef W2D_FONTEXTENSION_H
#define W2D_FONTEXTENSION_H

#include <cstdint>

#include "w2d/Attribute.h"
#include "w2d/ToolkitString.h"

class WT_Font_Extension : public WT_Attribute {
 public:
  WT_Font_Extension() noexcept = default;
  // The copies throw a WT_Result when a name cannot be copied.
  WT_Font_Extension(const WT_Toolkit_String& first_name, const WT_Toolkit_String& second_name);
  WT_Font_Extension(const WT_Font_Extension& other) = default;
  // Copies the two names.
  WT_Font_Extension& operator=(const WT_Font_Extension& other);

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Font_Extension; }
  // Text in both stream forms, the names always quoted: "(FontExtension 'first' 'second')".
  WT_Result::Enum emit(WT_File& file) override;
  // Resumable; only the text form exists.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  // Both names, case-sensitive.
  bool operator==(const WT_Attribute& other) const override;

  const WT_Toolkit_String& first_name() const noexcept { return m_first_name; }
  WT_Toolkit_String& first_name() noexcept { return m_first_name; }
  const WT_Toolkit_String& second_name() const noexcept { return m_second_name; }
  WT_Toolkit_String& second_name() noexcept { return m_second_name; }

 private:
  // Mutable because comparing toolkit strings converts and caches their narrow form.
  mutable WT_Toolkit_String m_first_name;
  mutable WT_Toolkit_String m_second_name;
  int32_t m_stage = 0;
};

#endif
