// The face name of the font; an option of the font.
#ifndef W2D_FONTOPTIONFONTNAME_H
#define W2D_FONTOPTIONFONTNAME_H

#include <cstdint>

#include "w2d/Option.h"
#include "w2d/ToolkitString.h"

class WT_Font_Option_Font_Name : public WT_Option {
 public:
  WT_Font_Option_Font_Name() noexcept = default;
  // The copies throw a WT_Result when the name cannot be copied.
  explicit WT_Font_Option_Font_Name(const WT_Toolkit_String& name) : m_name(name) {}
  WT_Font_Option_Font_Name& operator=(const WT_Toolkit_String& name) {
    m_name = name;
    return *this;
  }

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Font_Option_Font_Name; }
  WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                              WT_File& file) override;
  WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;

  const WT_Toolkit_String& name() const noexcept { return m_name; }
  WT_Toolkit_String& name() noexcept { return m_name; }
  // Names compare exactly: letter case counts.
  bool operator==(const WT_Font_Option_Font_Name& other) const;
  bool operator!=(const WT_Font_Option_Font_Name& other) const { return !(*this == other); }

 private:
  // Where the option's reader stands between calls (WT_Option_Values::Text_Stage).
  int32_t m_stage = 0;
  // Mutable because comparing toolkit strings converts and caches their narrow form.
  mutable WT_Toolkit_String m_name;
};

#endif
