// Building, copying, comparing and writing object nodes. Reading comes with the node forms'
// reader.
#include "w2d/ObjectNode.h"

#include <new>

#include "w2d/File.h"
#include "w2d/SameText.h"
#include "w2d/StreamFormat.h"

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

bool number_is_listed(WT_Object_Node_List& nodes, int32_t number) noexcept {
  for (WT_Item* item = nodes.head(); item != nullptr; item = item->next())
    if (static_cast<WT_Object_Node*>(item)->number() == number) return true;
  return false;
}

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
  if (!m_name.is_empty() && !number_is_listed(file.object_nodes(), m_number))
    result = emit_named(file);
  else
    result = emit_number(file, base);
  if (result != WT_Result::Result_Done) return result;
  m_previous_number_written = m_number;
  in_force.m_previous_number_written = m_number;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Object_Node::emit_named(WT_File& file) {
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(Node ")) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(m_number)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = m_name.write_to_file(file, false)) return result;
  if (WT_Result::Enum result = file.write_byte(')')) return result;
  // The name goes out once per stream; later writes of the number give it alone. A copy that
  // cannot be allocated only costs the name being written again.
  if (auto* copy = new (std::nothrow) WT_Object_Node(*this)) file.object_nodes().add_front(copy);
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
