// Writing, reading and comparing the line pattern, and its name table.
#include "w2d/LinePattern.h"

#include <cstring>

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"
#include "w2d/stream/OperandReaders.h"
#include "w2d/stream/StreamFormat.h"

namespace {

// One row of the name table: emit writes the name, while pattern_of accepts either spelling. Count
// fixes the table's size, so a pattern added to the enum needs its row here at the same index; a
// missing row would hold null pointers, which strcmp cannot take.
struct Pattern_Names {
  const char* name;
  // Repeats the name where a pattern has no second spelling, and is empty for the decorated
  // patterns.
  const char* alternate;
};

// Indexed by pattern number. Spellings with blanks can be read only as quoted tokens.
const Pattern_Names pattern_names[WT_Line_Pattern::Count] = {
    {"", ""},
    {"Solid", "----"},
    {"Dashed", "- -"},
    {"Dotted", "...."},
    {"Dash_Dot", "-.-."},
    {"Short_Dash", "- - "},
    {"Medium_Dash", "Medium_Dash"},
    {"Long_Dash", "Long_Dash"},
    {"Short_Dash_X2", "..."},
    {"Medium_Dash_X2", "Medium_Dash_X2"},
    {"Long_Dash_X2", "-- --"},
    {"Medium_Long_Dash", "Medium_Long_Dash"},
    {"Medium_Dash_Short_Dash_Short_Dash", "-..."},
    {"Long_Dash_Short_Dash", "Long_Dash_Short_Dash"},
    {"Long_Dash_Dot_Dot", "-..-.."},
    {"Long_Dash_Dot", "-.."},
    {"Medium_Dash_Dot_Short_Dash_Dot", "center"},
    {"Sparse_Dot", "phantom"},
    {"ISO_Dash", "__ __"},
    {"ISO_Dash_Space", "__    __"},
    {"ISO_Long_Dash_Dot", "____ . ____"},
    {"ISO_Long_Dash_Double_Dot", "____ .. ____"},
    {"ISO_Long_Dash_Triple_Dot", "____ ... ____"},
    {"ISO_Dot", ". . . . . . ."},
    {"ISO_Long_Dash_Short_Dash", "____ __ ____"},
    {"ISO_Long_Dash_Double_Short_Dash", "____ __ __ ____"},
    {"ISO_Dash_Dot", "__ . __"},
    {"ISO_Double_Dash_Dot", "__ __ . __ __"},
    {"ISO_Dash_Double_Dot", "__ . . __ . ."},
    {"ISO_Double_Dash_Double_Dot", "__ __ . . __ __"},
    {"ISO_Dash_Triple_Dot", "__ . . . __ . . ."},
    {"ISO_Double_Dash_Triple_Dot", "__ __ . . . __ __"},
    {"Decorated_Tracks", ""},
    {"Decorated_Wide_Tracks", ""},
    {"Decorated_Circle_Fence", ""},
    {"Decorated_Square_Fence", ""},
};

constexpr uint8_t Binary_Opcode = 0xCC;

// The longest name token taken: the toolkit's limit for a token.
constexpr int32_t Max_Name_Length = 65536;

// Scans the rows in order and takes the first match, case-sensitively: "center" gives 16, while
// "dashed" matches nothing. The order matters for an empty token, which must stop at row 0 before
// it meets the empty alternates of rows 32 to 35.
int32_t pattern_of(const char* token) noexcept {
  for (int32_t pattern = 0; pattern < WT_Line_Pattern::Count; ++pattern) {
    if (std::strcmp(token, pattern_names[pattern].name) == 0 ||
        std::strcmp(token, pattern_names[pattern].alternate) == 0)
      return pattern;
  }
  return WT_Line_Pattern::Solid;
}

}  // namespace

WT_Result::Enum WT_Line_Pattern::emit(WT_File& file) {
  const bool binary = file.heuristics().binary();
  // Pattern 0's single 0 byte would read as the packed count's escape, so binary streams carry
  // it by its (empty) name.
  const bool packed = binary && m_pattern != Empty;
  // The limit depends on the form chosen: 40 passes in a binary stream, where only the number is
  // written, but is refused in an ASCII one because it has no name. Pattern 0 takes the name
  // branch in both.
  if (packed ? m_pattern < 1 || m_pattern > WT_Stream_Format::Max_Packed_Count
             : name(m_pattern) == nullptr)
    return WT_Result::Result_Not_Supported;
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (m_pattern > Solid) {
    // The line style qualifies the pattern, so a changed one goes out first.
    if (WT_Result::Enum result =
            file.pending_rendition().emit_changes(file, WT_Rendition::Line_Style_Bit))
      return result;
  }
  if (packed) {
    if (WT_Result::Enum result = file.write_byte(Binary_Opcode)) return result;
    // Pattern 5 leaves as the bytes 0xCC 0x05; 300 needs the escape, a 0 followed by the uint16
    // 44.
    return file.write_packed_count(m_pattern);
  }
  if (WT_Result::Enum result = file.write_text("(LinePattern ")) return result;
  // The name cannot be null here, since the check at the top has already refused such numbers.
  if (WT_Result::Enum result = file.write_string_token(name(m_pattern), false)) return result;
  return file.write_byte(')');
}

// An early return leaves m_materialized unset by this call, so the caller can come back with the
// same opcode. Only the named form uses m_stage to find its place again.
WT_Result::Enum WT_Line_Pattern::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() == WT_Opcode::Single_Byte) {
    // Without the cast, 0xCC would compare as a negative number where char is signed and never
    // match.
    if (static_cast<uint8_t>(opcode.text()[0]) != Binary_Opcode)
      return WT_Result::Result_Bad_Stream_Data;
    // The packed count keeps its place in the file.
    if (WT_Result::Enum result = file.read_packed_count(m_pattern)) return result;
    m_materialized = true;
    return WT_Result::Result_Done;
  }
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  if (WT_Result::Enum result = WT_Operand_Readers::read_value_then_close(
          opcode, file, m_stage, [this](WT_File& from) {
            char* token = nullptr;
            if (WT_Result::Enum read = from.read_string_token(token, Max_Name_Length)) return read;
            m_pattern = pattern_of(token);
            // The array is this lambda's to free, and pattern_of keeps no pointer into it.
            delete[] token;
            return WT_Result::Result_Done;
          }))
    return result;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Line_Pattern::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Line_Pattern_Action);
}

WT_Result::Enum WT_Line_Pattern::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  // This form has no closing mark to skip to, so the count must be decoded to find its end;
  // discarding therefore overwrites m_pattern too.
  if (opcode.form() == WT_Opcode::Single_Byte) return read_operands(opcode, file);
  if (opcode.form() == WT_Opcode::Named) return opcode.skip_operands(file);
  return WT_Result::Result_Opcode_Form_Mismatch;
}

// An object of another class is refused before the rendition is touched.
WT_Result::Enum WT_Line_Pattern::default_action(WT_Object& object, WT_File& file) {
  auto* read = dynamic_cast<WT_Line_Pattern*>(&object);
  if (read == nullptr) return WT_Result::Result_Not_Supported;
  WT_Rendition& rendition = file.current_rendition();
  rendition.modify_dash_pattern() = -1;
  rendition.modify_line_pattern() = *read;
  return WT_Result::Result_Done;
}

// The comparison belongs here because emit itself makes none: called directly, it writes the
// pattern even if it is already current.
WT_Result::Enum WT_Line_Pattern::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_line_pattern(), file);
}

// The class code is checked first because the cast below is valid only for a line pattern. Read
// progress plays no part in equality.
bool WT_Line_Pattern::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Line_Pattern) return false;
  return static_cast<const WT_Line_Pattern&>(other).m_pattern == m_pattern;
}

// emit relies on the null to refuse a number in the named form: 35 has a name, 36 and -1 do not.
const char* WT_Line_Pattern::name(int32_t pattern) noexcept {
  if (pattern < 0 || pattern >= Count) return nullptr;
  return pattern_names[pattern].name;
}

const char* WT_Line_Pattern::alternate_name(int32_t pattern) noexcept {
  if (pattern < 0 || pattern >= Count) return nullptr;
  return pattern_names[pattern].alternate;
}
