// Copying, writing and reading time stamps, and their default action.
#include "w2d/Timestamp.h"

#include "w2d/DrawingInfo.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

// Copies, writes and reads a time value with its two texts, and files a finished stamp in the
// current drawing info. Reading fills the members in stream order under m_stage, and
// default_action then picks the drawing-info member by class code. Copies leave m_stage out, so a
// newly constructed copy starts unread.
WT_Timestamp::WT_Timestamp(const WT_Timestamp& other)
    : WT_Object(other),
      m_first_text(other.m_first_text),
      m_time_value(other.m_time_value),
      m_second_text(other.m_second_text) {}

// The target keeps its own m_stage, which describes its own read and not that of the source.
WT_Timestamp& WT_Timestamp::operator=(const WT_Timestamp& other) {
  if (this == &other) return *this;
  m_first_text = other.m_first_text;
  m_time_value = other.m_time_value;
  m_second_text = other.m_second_text;
  return *this;
}

WT_Timestamp::~WT_Timestamp() = default;

WT_Result::Enum WT_Timestamp::emit_named(WT_File& file, const char* name) {
  if (WT_Result::Enum result = begin_named_emit(file, name)) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(m_time_value)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = m_first_text.write_to_file(file, false)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = m_second_text.write_to_file(file, false)) return result;
  return file.write_byte(')');
}

namespace {

enum Read_Stage : int32_t {
  Read_Time_Value = 0,
  Read_First_Text = 1,
  Read_Second_Text = 2,
  Read_Close = 3,  // anything else up to the opcode's ')'
};

}  // namespace

// Each stage falls through to the next and is advanced only after its value is stored, so a call
// after a short read resumes at the unfinished value.
WT_Result::Enum WT_Timestamp::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  switch (m_stage) {
    case Read_Time_Value: {
      // The decimal reader skips the white space before the number.
      int32_t value = 0;
      if (WT_Result::Enum result = file.read_decimal_int32(value)) return result;
      // Stored through a local, so the member keeps its earlier value until the whole number has
      // been read.
      m_time_value = value;
      m_stage = Read_First_Text;
      [[fallthrough]];
    }
    case Read_First_Text:
      if (WT_Result::Enum result = m_first_text.read_from_file(file)) return result;
      m_stage = Read_Second_Text;
      [[fallthrough]];
    case Read_Second_Text:
      if (WT_Result::Enum result = m_second_text.read_from_file(file)) return result;
      m_stage = Read_Close;
      [[fallthrough]];
    case Read_Close:
      return finish_named_operands(opcode, file, m_stage);
    default:
      // A stage no code sets: the object's state was overwritten.
      return WT_Result::Result_Not_Supported;
  }
}

WT_Result::Enum WT_Timestamp::default_action(WT_Object& object, WT_File& file) {
  // The cast comes first because the handler accepts a WT_Object of whatever class; one that is no
  // time stamp gives null and is refused.
  auto* read = dynamic_cast<WT_Timestamp*>(&object);
  if (read == nullptr) return WT_Result::Result_Not_Supported;
  WT_Drawing_Info& info = file.current_rendition().drawing_info();
  WT_Timestamp* member = nullptr;
  uint32_t bit = 0;
  // Member and change bit are chosen together so that they cannot disagree. A time stamp of
  // another class is refused before anything is changed.
  switch (read->class_code()) {
    case WT_Class_Code::Creation_Time:
      member = &info.creation_time();
      bit = WT_Drawing_Info::Creation_Time_Bit;
      break;
    case WT_Class_Code::Modification_Time:
      member = &info.modification_time();
      bit = WT_Drawing_Info::Modification_Time_Bit;
      break;
    case WT_Class_Code::Source_Creation_Time:
      member = &info.source_creation_time();
      bit = WT_Drawing_Info::Source_Creation_Time_Bit;
      break;
    case WT_Class_Code::Source_Modification_Time:
      member = &info.source_modification_time();
      bit = WT_Drawing_Info::Source_Modification_Time_Bit;
      break;
    default:
      return WT_Result::Result_Not_Supported;
  }
  *member = *read;
  // Marked only after the assignment, which can throw; a copy that fails leaves the change bit as
  // it was.
  info.mark_changed(bit);
  return WT_Result::Result_Done;
}
