// Building, copying, comparing, writing and reading object nodes.
#include "w2d/ObjectNode.h"

#include <utility>

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"
#include "w2d/stream/OperandReaders.h"
#include "w2d/stream/OperandWriters.h"
#include "w2d/SameText.h"
#include "w2d/stream/StreamFormat.h"
#include "w2d/stream/LittleEndian.h"

WT_Object_Node::WT_Object_Node(WT_File& file, int32_t number, const DWFCore::DWFWChar* name)
    : m_number(number), m_serial(file.take_next_object_serial()) {
  int32_t length = 0;
  if (name != nullptr)
    while (name[length] != 0) ++length;
  if (WT_Result::Enum result = m_name.set_wide(length, name)) throw WT_Result(result);
}

WT_Object_Node::WT_Object_Node(const WT_Object_Node& other)
    : WT_Item(), WT_Attribute(other), m_name(other.m_name), m_number(other.m_number),
      m_serial(other.m_serial) {}

WT_Object_Node& WT_Object_Node::operator=(const WT_Object_Node& other) {
  if (this != &other) copy_from(other);
  return *this;
}

WT_Object_Node::WT_Object_Node(WT_Object_Node&& other) noexcept
    : WT_Item(), WT_Attribute(other), m_name(std::move(other.m_name)), m_number(other.m_number),
      m_serial(other.m_serial) {}

WT_Object_Node& WT_Object_Node::operator=(WT_Object_Node&& other) noexcept {
  if (this != &other) {
    m_name = std::move(other.m_name);
    m_serial = other.m_serial;
    m_number = other.m_number;
  }
  return *this;
}

WT_Object_Node::~WT_Object_Node() = default;

void WT_Object_Node::free_item() { delete this; }

namespace {

// The single-byte opcodes of the number-only binary forms.
constexpr uint8_t Next_Number_Opcode = 0x0E;
constexpr uint8_t Relative_Number_Opcode = 'n';
constexpr uint8_t Absolute_Number_Opcode = 'N';
// The relative form carries differences of at most this size either way in its int16; any
// other goes out as the absolute form.
constexpr int64_t Largest_Relative_Step = 32767;

}  // namespace

WT_Result::Enum WT_Object_Node::emit(WT_File& file) {
  // Like the header, a node lets out no pending block reference: streams that carry nodes have
  // no block references.
  if (WT_Result::Enum result = file.flush_held_drawable()) return result;
  if (!WT_Stream_Format::writes_object_nodes(file.heuristics().target_version()))
    return WT_Result::Result_Done;
  // A reader counts the relative forms from the number the stream last carried. This node's
  // own last number is that only when the stream's last node went out through this very node
  // in this very stream; the stream's last number is kept in the current rendition's node,
  // which the file builds afresh for every stream. Otherwise (another node object wrote since,
  // or the last write was in an earlier stream on the same file) the absolute form is written.
  WT_Object_Node& in_force = file.current_rendition().get_object_node();
  const int32_t base = m_previous_number_written == in_force.m_previous_number_written
                           ? m_previous_number_written
                           : None_Written;
  WT_Result::Enum result;
  if (!m_name.is_empty() && file.object_nodes().find_named(m_number) == nullptr)
    result = emit_named(file);
  else
    result = emit_number(file, base);
  if (result != WT_Result::Result_Done) return result;
  m_previous_number_written = m_number;
  in_force.m_previous_number_written = m_number;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Object_Node::emit_named(WT_File& file) {
  // A name the reader would refuse leaves no part of the node in the stream.
  if (WT_Result::Enum result = m_name.check_writable(file)) return result;
  if (WT_Result::Enum result =
          WT_Operand_Writers::write_number_and_name(file, "(Node ", m_number, &m_name))
    return result;
  // The name goes out once per stream; later writes of the number give it alone. A copy that
  // cannot be allocated only costs the name being written again.
  file.object_nodes().add_copy(*this);
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Object_Node::emit_number(WT_File& file, int32_t last_written) {
  if (!file.heuristics().binary()) {
    if (WT_Result::Enum result = file.write_line_break()) return result;
    if (WT_Result::Enum result = file.write_text("(Node ")) return result;
    if (WT_Result::Enum result = file.write_decimal_int32(m_number)) return result;
    return file.write_byte(')');
  }
  const int64_t step = static_cast<int64_t>(m_number) - last_written;
  if (last_written >= 0 && step == 1) return file.write_byte(Next_Number_Opcode);
  if (last_written >= 0 && step >= -Largest_Relative_Step && step <= Largest_Relative_Step) {
    if (WT_Result::Enum result = file.write_byte(Relative_Number_Opcode)) return result;
    return file.write_int16(static_cast<int16_t>(step));
  }
  if (WT_Result::Enum result = file.write_byte(Absolute_Number_Opcode)) return result;
  return file.write_int32(m_number);
}

WT_Result::Enum WT_Object_Node::emit_if_changed(WT_File& file) {
  // Refused before the rendition takes this node as the one in force, so that the node is
  // still owed to the stream when the caller gives it a name the stream can carry.
  if (WT_Result::Enum result = m_name.check_writable(file)) return result;
  // The copy keeps the current node's record of the last number written.
  return emit_when_different(*this, file.current_rendition().modify_object_node(), file);
}

bool WT_Object_Node::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Object_Node) return false;
  const auto& node = static_cast<const WT_Object_Node&>(other);
  return node.m_serial == m_serial && node.m_number == m_number &&
         same_text(m_name, node.m_name, true);
}

void WT_Object_Node::copy_from(const WT_Object_Node& other) {
  m_name = other.m_name;
  m_serial = other.m_serial;
  m_number = other.m_number;
}

void WT_Object_Node::reset(WT_File& file) {
  m_serial = file.take_next_object_serial();
  m_number = 0;
  m_name.set_narrow(0, nullptr);
}

// ---- Reading --------------------------------------------------------------------------------

namespace {

// The named form's stages are read_number_and_name's, and the node adds one after them; the
// byte forms read all their operand bytes in one call.
enum Read_Stage : int32_t {
  // A number no stream can mean: the node repeats Result_Bad_Stream_Data.
  Read_Failed = WT_Operand_Readers::Number_And_Name_Close + 1,
};

}  // namespace

WT_Result::Enum WT_Object_Node::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (m_stage == Read_Failed) return WT_Result::Result_Bad_Stream_Data;
  WT_Result::Enum result = WT_Result::Result_Opcode_Form_Mismatch;
  if (opcode.form() == WT_Opcode::Named)
    result = read_named(opcode, file);
  else if (opcode.form() == WT_Opcode::Single_Byte)
    result = read_number_form(opcode, file);
  if (result == WT_Result::Result_Done) m_materialized = true;
  return result;
}

WT_Result::Enum WT_Object_Node::read_named(const WT_Opcode& opcode, WT_File& file) {
  return WT_Operand_Readers::read_number_and_name(opcode, file, m_stage, m_number, m_name);
}

WT_Result::Enum WT_Object_Node::read_number_form(const WT_Opcode& opcode, WT_File& file) {
  const auto code = static_cast<uint8_t>(opcode.text()[0]);
  if (code != Next_Number_Opcode && code != Relative_Number_Opcode &&
      code != Absolute_Number_Opcode)
    return WT_Result::Result_Opcode_Form_Mismatch;
  // All operand bytes or none: the file keeps a short read's bytes for the next call, so the
  // node needs no stage of its own here.
  uint8_t bytes[4] = {};
  const int32_t operand_count =
      code == Absolute_Number_Opcode ? 4 : code == Relative_Number_Opcode ? 2 : 0;
  if (WT_Result::Enum result = file.read_bytes(operand_count, bytes)) return result;
  // The number alone: a name, if the number has one, was given where the stream first named it.
  m_name.set_narrow(0, nullptr);
  if (code == Absolute_Number_Opcode) {
    m_number = WT_Little_Endian::read_int32(bytes);
    return WT_Result::Result_Done;
  }
  // The relative forms count from the node in force, that is the one the stream read last.
  const int64_t base = file.current_rendition().modify_object_node().number();
  const int64_t step = code == Next_Number_Opcode
                           ? 1
                           : WT_Little_Endian::read_int16(bytes);
  const int64_t number = base + step;
  // A writer counts only to numbers that an int32 holds.
  if (number < INT32_MIN || number > INT32_MAX) {
    m_stage = Read_Failed;
    return WT_Result::Result_Bad_Stream_Data;
  }
  m_number = static_cast<int32_t>(number);
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Object_Node::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Object_Node_Action);
}
