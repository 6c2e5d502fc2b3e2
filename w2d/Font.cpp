// The font's constructors, option copies and comparison, and its three stream forms.
#include "w2d/Font.h"

#include <cstring>
#include <memory>
#include <new>

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/LittleEndian.h"
#include "w2d/stream/Opcode.h"

namespace {

// Writes, reads and compares a font made of eleven options, with m_option_mask saying which of
// them a given record carries. emit_if_changed works out the mask against the font in force, and
// emit writes the options it names in bit order, as binary values or as nested text. read_operands
// chooses between the binary, old binary and text readers by opcode and drawing version. The
// readers share m_stage, which lets a read that stops early go on in a later call, and
// option_for_bit, which links mask bits to members, serves the writer and both newer readers.
constexpr uint8_t Font_Opcode = 0x06;
constexpr char Font_Name[] = "(Font";
// Streams up to this drawing version carry the old binary layout.
constexpr int32_t Last_Old_Layout_Version = 30;
// The eleven options, lowest mask bit first.
constexpr int32_t Option_Count = 11;

// Stages of the font's reader, named for what they wait for.
enum Read_Stage : int32_t {
  Read_Start = 0,
  Read_Mask = 1,
  // Binary_Option + i: the option with mask bit 1 << i.
  Read_Binary_Option = 10,
  // The old layout's stages must stay above the binary ones. The binary loop runs from 10 and ends
  // at 21, and read_operands tells the two layouts apart by comparing the stage with 30.
  Read_Old_Name_Length = 30,
  Read_Old_Name = 31,
  Read_Old_Style = 32,
  Read_Old_Charset = 33,
  Read_Old_Pitch_And_Family = 34,
  Read_Next_Option = 40,  // the next option's name, or the font's ')'
  Read_Option = 41,       // the value of the option whose name was read
  Read_Close = 42,        // the font's ')'
  Read_Complete = 50,
  // Read_Failed + code: malformed input; the read repeats the code.
  Read_Failed = 100,
};

}  // namespace

WT_Font::WT_Font() : m_font_name(WT_Toolkit_String("Arial")) {}

// All mask bits are set, so a plain emit of this font writes all eleven options, including those
// left at their own defaults.
WT_Font::WT_Font(WT_Toolkit_String name)
    : m_font_name(name),
      m_charset(WT_Font_Option_Charset::ANSI),
      m_pitch(WT_Font_Option_Pitch::Default_Pitch),
      m_family(WT_Font_Option_Family::Unknown),
      m_height(1024),
      m_option_mask(0xFFFF) {}

// Replaces this font's option mask with the differences found, so a mask set earlier is lost. If
// only the height differs, the mask becomes Height_Bit, the record holds just the height, and just
// the height is copied to the font in force. emit may still add the rotation to the mask.
WT_Result::Enum WT_Font::emit_if_changed(WT_File& file) {
  WT_Font& in_force = file.current_rendition().modify_font();
  if (*this == in_force) return WT_Result::Result_Done;
  // Only the options that differ from the font in force are written.
  uint16_t differing = 0;
  if (!(m_font_name == in_force.m_font_name)) differing |= Name_Bit;
  if (m_charset.charset() != in_force.m_charset.charset()) differing |= Charset_Bit;
  if (m_pitch.pitch() != in_force.m_pitch.pitch()) differing |= Pitch_Bit;
  if (m_family.family() != in_force.m_family.family()) differing |= Family_Bit;
  if (!m_style.same_style(in_force.m_style)) differing |= Style_Bit;
  if (m_height.height() != in_force.m_height.height()) differing |= Height_Bit;
  if (m_width_scale.width_scale() != in_force.m_width_scale.width_scale())
    differing |= Width_Scale_Bit;
  if (m_spacing.spacing() != in_force.m_spacing.spacing()) differing |= Spacing_Bit;
  if (m_oblique.oblique() != in_force.m_oblique.oblique()) differing |= Oblique_Bit;
  if (m_flags.flags() != in_force.m_flags.flags()) differing |= Flags_Bit;
  if (m_rotation.rotation() != in_force.m_rotation.rotation()) differing |= Rotation_Bit;
  m_option_mask = differing;
  // A failed write leaves the current font as the stream has it.
  if (WT_Result::Enum result = emit(file)) return result;
  // Uses the mask as emit left it, so a rotation added there is recorded in the current font too.
  assign_set_options(in_force, *this);
  return WT_Result::Result_Done;
}

// The option masks are not compared: two fonts with equal values are equal even if they would
// write different options. The class code check has to come first, as it is what makes the
// static_cast valid.
bool WT_Font::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Font) return false;
  const auto& font = static_cast<const WT_Font&>(other);
  return m_style.same_style(font.m_style) && m_charset.charset() == font.m_charset.charset() &&
         m_pitch.pitch() == font.m_pitch.pitch() && m_family.family() == font.m_family.family() &&
         m_font_name == font.m_font_name && m_height.height() == font.m_height.height() &&
         m_rotation.rotation() == font.m_rotation.rotation() &&
         m_width_scale.width_scale() == font.m_width_scale.width_scale() &&
         m_spacing.spacing() == font.m_spacing.spacing() &&
         m_oblique.oblique() == font.m_oblique.oblique() && m_flags.flags() == font.m_flags.flags();
}

// Options outside the source's mask keep the target's values. The target's mask is replaced, not
// merged, so afterwards it names just the options copied by this call.
void WT_Font::assign_set_options(WT_Font& target, const WT_Font& source) {
  const uint16_t mask = source.m_option_mask;
  if (mask & Name_Bit) target.m_font_name = source.m_font_name;
  if (mask & Charset_Bit) target.m_charset = source.m_charset;
  if (mask & Pitch_Bit) target.m_pitch = source.m_pitch;
  if (mask & Family_Bit) target.m_family = source.m_family;
  if (mask & Style_Bit) target.m_style = source.m_style;
  if (mask & Height_Bit) target.m_height = source.m_height;
  if (mask & Rotation_Bit) target.m_rotation = source.m_rotation;
  if (mask & Width_Scale_Bit) target.m_width_scale = source.m_width_scale;
  if (mask & Spacing_Bit) target.m_spacing = source.m_spacing;
  if (mask & Oblique_Bit) target.m_oblique = source.m_oblique;
  if (mask & Flags_Bit) target.m_flags = source.m_flags;
  target.m_option_mask = mask;
}

// The pointer is to a member, so it lives as long as the font and must not be deleted. Zero, a
// combination of bits or an unlisted bit gives null. The loops and read_text use the result
// directly, so each of the low eleven bits needs a case here.
WT_Option* WT_Font::option_for_bit(uint16_t bit) noexcept {
  switch (bit) {
    case Name_Bit: return &m_font_name;
    case Charset_Bit: return &m_charset;
    case Pitch_Bit: return &m_pitch;
    case Family_Bit: return &m_family;
    case Style_Bit: return &m_style;
    case Height_Bit: return &m_height;
    case Rotation_Bit: return &m_rotation;
    case Width_Scale_Bit: return &m_width_scale;
    case Spacing_Bit: return &m_spacing;
    case Oblique_Bit: return &m_oblique;
    case Flags_Bit: return &m_flags;
    default: return nullptr;
  }
}

// ---- Writing --------------------------------------------------------------------------------

WT_Result::Enum WT_Font::emit(WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  // The extension belongs with this font: a changed one goes out just ahead of it.
  WT_Rendition& pending = file.pending_rendition();
  pending.modify_font_extension();
  if (WT_Result::Enum result = pending.emit_changes(file, WT_Rendition::Font_Extension_Bit))
    return result;
  const WT_File_Heuristics& heuristics = file.heuristics();
  if (heuristics.apply_transform() && heuristics.transform().m_rotation != 0 &&
      !m_rotation_forced) {
    // Under a rotated transform the rotation goes out even when it equals the one in force. The
    // bit has to be added before the binary form writes its mask, or the mask would not announce
    // the value that follows.
    m_option_mask |= Rotation_Bit;
    m_rotation_forced = true;
  }
  if (heuristics.binary()) {
    if (WT_Result::Enum result = file.write_byte(Font_Opcode)) return result;
    if (WT_Result::Enum result = file.write_uint16(m_option_mask)) return result;
  } else {
    if (WT_Result::Enum result = file.write_line_break()) return result;
    if (WT_Result::Enum result = file.write_text(Font_Name)) return result;
  }
  for (int32_t i = 0; i < Option_Count; ++i) {
    const auto bit = static_cast<uint16_t>(1u << i);
    // Bit order is part of the binary format: the values carry no names there, and the reader
    // matches them to options by walking the mask the same way.
    if ((m_option_mask & bit) == 0) continue;
    if (WT_Result::Enum result = option_for_bit(bit)->emit_option(*this, file)) return result;
  }
  // The binary form needs no closing byte, since the mask already tells how many values follow.
  if (!heuristics.binary()) return file.write_byte(')');
  return WT_Result::Result_Done;
}

// ---- Reading --------------------------------------------------------------------------------

WT_Result::Enum WT_Font::failed(WT_Result::Enum code) noexcept {
  // Only malformed data is made permanent. Other results leave the stage alone, so a read that ran
  // short can continue where it stopped.
  if (code == WT_Result::Result_Bad_Stream_Data) m_stage = Read_Failed + static_cast<int32_t>(code);
  return code;
}

WT_Result::Enum WT_Font::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (m_stage >= Read_Failed) return static_cast<WT_Result::Enum>(m_stage - Read_Failed);
  // A completed font takes no second read; the stage would have to return to Read_Start first.
  if (m_stage == Read_Complete) return WT_Result::Result_Not_Supported;
  WT_Result::Enum result;
  if (opcode.form() == WT_Opcode::Single_Byte &&
      static_cast<uint8_t>(opcode.text()[0]) == Font_Opcode) {
    // The layout is chosen once, at the start. Later calls go by the stage, so a resumed read
    // stays in the layout it began with.
    if (m_stage == Read_Start)
      m_stage = file.drawing_version() <= Last_Old_Layout_Version ? Read_Old_Name_Length
                                                                  : Read_Mask;
    result = m_stage >= Read_Old_Name_Length ? read_old_layout(file) : read_binary(opcode, file);
  } else if (opcode.form() == WT_Opcode::Named && std::strcmp(opcode.text(), Font_Name) == 0) {
    if (m_stage == Read_Start) {
      // Text has no mask of its own: it starts empty and gains a bit for each known option met.
      m_option_mask = 0;
      m_stage = Read_Next_Option;
    }
    result = read_text(opcode, file);
  } else {
    // Returned directly and not through failed, so the stage is unchanged.
    return WT_Result::Result_Opcode_Form_Mismatch;
  }
  if (result != WT_Result::Result_Done) return failed(result);
  m_stage = Read_Complete;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Font::read_binary(const WT_Opcode& opcode, WT_File& file) {
  if (m_stage == Read_Mask) {
    uint8_t bytes[2];
    if (WT_Result::Enum result = file.read_bytes(2, bytes)) return result;
    m_option_mask = WT_Little_Endian::read_uint16(bytes);
    m_stage = Read_Binary_Option;
  }
  // The options hold no opcode of their own here: each reads its binary value.
  for (; m_stage < Read_Binary_Option + Option_Count; ++m_stage) {
    const auto bit = static_cast<uint16_t>(1u << (m_stage - Read_Binary_Option));
    // Skipping still advances the stage. With mask 0x0005 the options at stages 10 and 12 are read
    // and 11 is passed over. If 12 runs short, the stage stays at 12 and the next call asks that
    // option again.
    if ((m_option_mask & bit) == 0) continue;
    if (WT_Result::Enum result = option_for_bit(bit)->read_option(*this, opcode, file))
      return result;
  }
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Font::read_old_layout(WT_File& file) {
  switch (m_stage) {
    case Read_Old_Name_Length:
      // The length is kept in a member because the name may only arrive in a later call, which
      // enters at Read_Old_Name.
      if (WT_Result::Enum result = file.read_packed_count(m_old_name_length)) return result;
      m_stage = Read_Old_Name;
      [[fallthrough]];
    case Read_Old_Name: {
      // read_bytes takes all or none, so a short read leaves nothing of the name behind here.
      const std::unique_ptr<char[]> name(new (std::nothrow) char[m_old_name_length + 1]);
      if (!name) return WT_Result::Result_No_Memory;
      if (WT_Result::Enum result = file.read_bytes(m_old_name_length, name.get())) return result;
      name[m_old_name_length] = 0;
      if (WT_Result::Enum result = m_font_name.name().set_narrow(m_old_name_length, name.get()))
        return result;
      m_stage = Read_Old_Style;
      [[fallthrough]];
    }
    case Read_Old_Style: {
      uint8_t style = 0;
      if (WT_Result::Enum result = file.read_bytes(1, &style)) return result;
      // The old layout has no underline: the flag stays as it was.
      m_style.set_bold((style & WT_Font_Option_Style::Bold_Bit) != 0);
      m_style.set_italic((style & WT_Font_Option_Style::Italic_Bit) != 0);
      m_stage = Read_Old_Charset;
      [[fallthrough]];
    }
    case Read_Old_Charset: {
      uint8_t bytes[4];
      if (WT_Result::Enum result = file.read_bytes(4, bytes)) return result;
      const int32_t charset = WT_Little_Endian::read_int32(bytes);
      // Checked before the cast to uint8_t, which would turn 256 into 0.
      if (charset < 0 || charset > 255) return WT_Result::Result_Bad_Stream_Data;
      m_charset.set_charset(static_cast<uint8_t>(charset));
      m_stage = Read_Old_Pitch_And_Family;
      [[fallthrough]];
    }
    case Read_Old_Pitch_And_Family: {
      uint8_t bytes[4];
      if (WT_Result::Enum result = file.read_bytes(4, bytes)) return result;
      // Only the first of the four bytes is used: bits 0 and 1 are the pitch, bits 4 to 6 the
      // family. A value of 0x22 gives pitch 2 and family 0x20. The other three bytes are read just
      // to move past them.
      m_pitch.set_pitch(static_cast<uint8_t>(bytes[0] & 0x03));
      m_family.set_family(static_cast<uint8_t>(bytes[0] & 0x70));
      // This layout has no mask in the stream, so the options it carries are marked here. The rest
      // keep their values and stay unmarked.
      m_option_mask = Name_Bit | Charset_Bit | Pitch_Bit | Family_Bit | Style_Bit;
      return WT_Result::Result_Done;
    }
    default:
      return WT_Result::Result_Not_Supported;
  }
}

// Alternates between finding an option's name and reading its value until the font's own close
// turns up. The stage changes only after a step succeeds, so a value cut short resumes in
// Read_Option without looking for its name again.
WT_Result::Enum WT_Font::read_text(const WT_Opcode& opcode, WT_File& file) {
  for (;;) {
    switch (m_stage) {
      case Read_Next_Option:
        if (WT_Result::Enum result = m_option_code.read_next_option(file)) return result;
        if (m_option_code.form() == WT_Opcode::Close) {
          m_stage = Read_Close;
          break;
        }
        m_stage = Read_Option;
        [[fallthrough]];
      case Read_Option: {
        const int32_t number = m_option_code.option_number();
        if (number == WT_Font_Optioncode::Unknown_Option) {
          // An unrecognised option is passed over without touching the mask, and reading goes on
          // with the next one.
          if (WT_Result::Enum result = m_option_code.skip_operands(file)) return result;
        } else if (number <= Option_Count) {
          // Option numbers start at 1 and bits at 0, so option 6 gives 1 << 5, or 0x20. Setting
          // the bit again on a resumed call changes nothing.
          const auto bit = static_cast<uint16_t>(1u << (number - 1));
          m_option_mask |= bit;
          if (WT_Result::Enum result = option_for_bit(bit)->read_option(*this, m_option_code, file))
            return result;
        } else {
          return WT_Result::Result_Not_Supported;
        }
        m_stage = Read_Next_Option;
        break;
      }
      case Read_Close:
        return opcode.skip_operands(file);
      default:
        return WT_Result::Result_Not_Supported;
    }
  }
}

WT_Result::Enum WT_Font::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  // The binary forms state no total length, so the end can only be found by reading the options.
  // Discarding one therefore fills in this font as a normal read does, while the text form is
  // skipped unread.
  if (opcode.form() == WT_Opcode::Single_Byte) return read_operands(opcode, file);
  if (opcode.form() == WT_Opcode::Named) return opcode.skip_operands(file);
  return WT_Result::Result_Opcode_Form_Mismatch;
}

WT_Result::Enum WT_Font::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Font_Action);
}
