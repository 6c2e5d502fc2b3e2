// The overpost's resumable reader and its writer.
#include "w2d/Overpost.h"

#include <cstring>
#include <memory>

#include "w2d/stream/File.h"

namespace {

// The longest word the reader takes for the mode or a flag; longer ones are malformed.
constexpr int32_t Max_Word_Length = 256;

constexpr const char* Mode_Names[] = {"All", "AllFit", "FirstFit"};

// Where the reader stands between calls.
enum Read_Stage : int32_t {
  Reading_Mode = 0,
  Reading_First_Flag = 1,
  Reading_Second_Flag = 2,
  Reaching_Group = 3,  // the white space before the group
  Reading_Group = 4,
  Reading_Close = 5,
};

struct Word_Deleter {
  void operator()(char* word) const noexcept { delete[] word; }
};

}  // namespace

WT_Overpost::~WT_Overpost() = default;

WT_Result::Enum WT_Overpost::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) {
    m_materialized = false;
    return WT_Result::Result_Opcode_Form_Mismatch;
  }
  for (;;) {
    switch (m_read_stage) {
      case Reading_Mode:
      case Reading_First_Flag:
      case Reading_Second_Flag: {
        char* text = nullptr;
        if (WT_Result::Enum result = file.read_string_token(text, Max_Word_Length)) return result;
        const std::unique_ptr<char[], Word_Deleter> word(text);
        if (m_read_stage == Reading_Mode) {
          for (int32_t mode = All; mode <= First_Fit; ++mode)
            if (std::strcmp(word.get(), Mode_Names[mode]) == 0)
              m_fit_mode = static_cast<Fit_Mode>(mode);
        } else {
          bool& flag = m_read_stage == Reading_First_Flag ? m_first_flag : m_second_flag;
          if (std::strcmp(word.get(), "True") == 0) flag = true;
          if (std::strcmp(word.get(), "False") == 0) flag = false;
        }
        ++m_read_stage;
        break;
      }
      case Reaching_Group:
        if (WT_Result::Enum result = file.skip_white_space()) return result;
        m_read_stage = Reading_Group;
        [[fallthrough]];
      case Reading_Group:
        if (WT_Result::Enum result = read_objects(opcode, file)) return result;
        m_read_stage = Reading_Close;
        break;
      case Reading_Close: {
        if (WT_Result::Enum result = file.skip_white_space()) return result;
        uint8_t byte = 0;
        if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
        if (byte != ')') {
          m_materialized = false;
          return WT_Result::Result_Bad_Stream_Data;
        }
        // The ')' closes the opcode's own parenthesis.
        file.set_nesting_depth(opcode.opening_depth());
        m_read_stage = Reading_Mode;
        m_materialized = true;
        return WT_Result::Result_Done;
      }
      default:
        return WT_Result::Result_Not_Supported;
    }
  }
}

WT_Result::Enum WT_Overpost::emit(WT_File& file) {
  if (file.heuristics().target_version() <= Last_Version_Without)
    return WT_Result::Result_Not_For_Target_Version;
  if (WT_Result::Enum result =
          file.pending_rendition().emit_changes(file, WT_Rendition::All_Member_Bits))
    return result;
  return emit_group(file);
}

WT_Result::Enum WT_Overpost::emit_head(WT_File& file) {
  if (WT_Result::Enum result = file.write_text("(Overpost ")) return result;
  const int32_t mode = m_fit_mode >= All && m_fit_mode <= First_Fit ? m_fit_mode : All;
  if (WT_Result::Enum result = file.write_text(Mode_Names[mode])) return result;
  if (WT_Result::Enum result = file.write_text(m_first_flag ? " True " : " False ")) return result;
  return file.write_text(m_second_flag ? "True " : "False ");
}

WT_Result::Enum WT_Overpost::dispatch(WT_File&) { return WT_Result::Result_Done; }

WT_Result::Enum WT_Overpost::accept_object(WT_Object& object, WT_File& file) {
  return object.dispatch(file);
}
