// The code page's comparison and its stream form.
#include "w2d/CodePage.h"

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

WT_Result::Enum WT_Code_Page::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_code_page(), file);
}

bool WT_Code_Page::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Code_Page) return false;
  return static_cast<const WT_Code_Page&>(other).m_code_page == m_code_page;
}

namespace {

constexpr char Code_Page_Name[] = "(CodePage";

enum Read_Stage : int32_t {
  Read_Number = 0,  // the code page
  Read_Close = 1,   // the rest up to the ')'
};

}  // namespace

WT_Result::Enum WT_Code_Page::emit(WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(CodePage ")) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(m_code_page)) return result;
  return file.write_byte(')');
}

WT_Result::Enum WT_Code_Page::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (!opcode.is_named(Code_Page_Name)) return WT_Result::Result_Opcode_Form_Mismatch;
  switch (m_stage) {
    case Read_Number: {
      int32_t code_page = 0;
      if (WT_Result::Enum result = file.read_decimal_int32(code_page)) return result;
      m_code_page = code_page;
      m_stage = Read_Close;
      [[fallthrough]];
    }
    case Read_Close:
      if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
      m_stage = Read_Number;
      m_materialized = true;
      return WT_Result::Result_Done;
    default:
      return WT_Result::Result_Not_Supported;
  }
}

WT_Result::Enum WT_Code_Page::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  if (!opcode.is_named(Code_Page_Name)) return WT_Result::Result_Opcode_Form_Mismatch;
  return opcode.skip_operands(file);
}

WT_Result::Enum WT_Code_Page::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Code_Page_Action);
}
