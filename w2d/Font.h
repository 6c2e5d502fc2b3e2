// The font in which text is drawn. Each of its eleven values is an option object, and the option
// mask says which of them the font carries: only those are written, read and copied, so a font
// opcode usually carries just the options that changed since the last one.
#ifndef W2D_FONT_H
#define W2D_FONT_H

#include <cstdint>

#include "w2d/Attribute.h"
#include "w2d/FontOptionCharset.h"
#include "w2d/FontOptionFamily.h"
#include "w2d/FontOptionFlags.h"
#include "w2d/FontOptionFontName.h"
#include "w2d/FontOptionHeight.h"
#include "w2d/FontOptionOblique.h"
#include "w2d/FontOptionPitch.h"
#include "w2d/FontOptionRotation.h"
#include "w2d/FontOptionSpacing.h"
#include "w2d/FontOptionStyle.h"
#include "w2d/FontOptionWidthScale.h"
#include "w2d/FontOptioncode.h"
#include "w2d/ToolkitString.h"

class WT_Font : public WT_Attribute {
 public:
  // Bits of the option mask, one per option in option-number order. The bits above belong to
  // no option.
  enum Option_Bit : uint16_t {
    Name_Bit = 0x001,
    Charset_Bit = 0x002,
    Pitch_Bit = 0x004,
    Family_Bit = 0x008,
    Style_Bit = 0x010,
    Height_Bit = 0x020,
    Rotation_Bit = 0x040,
    Width_Scale_Bit = 0x080,
    Spacing_Bit = 0x100,
    Oblique_Bit = 0x200,
    Flags_Bit = 0x400,
  };
  static constexpr uint16_t All_Options = 0x7FF;

  // "Arial", charset 1, variable pitch, roman, height 1000, widths and spacing 1024; the mask is
  // empty. Throws a WT_Result when the name cannot be stored.
  WT_Font();
  // The given name with charset 0, default pitch, unknown family and height 1024, and every
  // mask bit set (the stream header's font). Throws a WT_Result when the name cannot be copied.
  explicit WT_Font(WT_Toolkit_String name);

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Font; }
  // Binary files: 0x06, the uint16 option mask, then the value of every option whose bit is
  // set, lowest bit first. ASCII files: "(Font", the options' texts, ")". A changed font
  // extension of the pending rendition goes out first; the first write under a rotating output
  // transform carries the rotation whatever the mask says.
  //
  //   06  uint16 mask  [name] [charset u8] [pitch u8] [family u8] [style u8] [height i32]
  //       [rotation u16] [width scale u16] [spacing u16] [oblique u16] [flags i32]
  //
  // Streams of drawing version 30 and below carry the old layout instead:
  //
  //   06  packed name length  name bytes  style u8 (1 bold, 2 italic)  charset i32
  //       i32 whose low byte holds the pitch (bits 0x03) and the family (bits 0x70)
  WT_Result::Enum emit(WT_File& file) override;
  // Resumable; a font reads once (a second read gives Result_Not_Supported). Only the options
  // the stream carries are read, and the mask says which they are.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  // The single-byte forms are read; "(Font ...)" is skipped to its ')'.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  // Every option value (the name case-sensitive); the masks do not count.
  bool operator==(const WT_Attribute& other) const override;

  // Copies into target the options whose bits source's mask holds, then gives target that mask.
  // Throws a WT_Result when the name cannot be copied.
  static void assign_set_options(WT_Font& target, const WT_Font& source);

  uint16_t option_mask() const noexcept { return m_option_mask; }
  void set_option_mask(uint16_t mask) noexcept { m_option_mask = mask; }
  bool rotation_forced() const noexcept { return m_rotation_forced; }
  // The option with the given bit (one of Option_Bit), null for any other value.
  WT_Option* option_for_bit(uint16_t bit) noexcept;

  WT_Font_Option_Font_Name& font_name() noexcept { return m_font_name; }
  const WT_Font_Option_Font_Name& font_name() const noexcept { return m_font_name; }
  WT_Font_Option_Charset& charset() noexcept { return m_charset; }
  const WT_Font_Option_Charset& charset() const noexcept { return m_charset; }
  WT_Font_Option_Pitch& pitch() noexcept { return m_pitch; }
  const WT_Font_Option_Pitch& pitch() const noexcept { return m_pitch; }
  WT_Font_Option_Family& family() noexcept { return m_family; }
  const WT_Font_Option_Family& family() const noexcept { return m_family; }
  WT_Font_Option_Style& style() noexcept { return m_style; }
  const WT_Font_Option_Style& style() const noexcept { return m_style; }
  WT_Font_Option_Height& height() noexcept { return m_height; }
  const WT_Font_Option_Height& height() const noexcept { return m_height; }
  WT_Font_Option_Rotation& rotation() noexcept { return m_rotation; }
  const WT_Font_Option_Rotation& rotation() const noexcept { return m_rotation; }
  WT_Font_Option_Width_Scale& width_scale() noexcept { return m_width_scale; }
  const WT_Font_Option_Width_Scale& width_scale() const noexcept { return m_width_scale; }
  WT_Font_Option_Spacing& spacing() noexcept { return m_spacing; }
  const WT_Font_Option_Spacing& spacing() const noexcept { return m_spacing; }
  WT_Font_Option_Oblique& oblique() noexcept { return m_oblique; }
  const WT_Font_Option_Oblique& oblique() const noexcept { return m_oblique; }
  WT_Font_Option_Flags& flags() noexcept { return m_flags; }
  const WT_Font_Option_Flags& flags() const noexcept { return m_flags; }

 private:
  WT_Result::Enum read_binary(const WT_Opcode& opcode, WT_File& file);
  WT_Result::Enum read_old_layout(WT_File& file);
  WT_Result::Enum read_text(const WT_Opcode& opcode, WT_File& file);
  WT_Result::Enum failed(WT_Result::Enum code) noexcept;

  WT_Font_Option_Font_Name m_font_name;
  WT_Font_Option_Charset m_charset;
  WT_Font_Option_Pitch m_pitch;
  WT_Font_Option_Family m_family;
  WT_Font_Option_Style m_style;
  WT_Font_Option_Height m_height;
  WT_Font_Option_Rotation m_rotation;
  WT_Font_Option_Width_Scale m_width_scale;
  WT_Font_Option_Spacing m_spacing;
  WT_Font_Option_Oblique m_oblique;
  WT_Font_Option_Flags m_flags;
  // The name length while a font of the old binary layout is read.
  int32_t m_old_name_length = 0;
  // Set by the first write under a rotating output transform, so that that font carries its
  // rotation once.
  bool m_rotation_forced = false;
  int32_t m_stage = 0;
  WT_Font_Optioncode m_option_code;
  uint16_t m_option_mask = 0;
};

#endif
