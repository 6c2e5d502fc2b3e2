// The group begin's record, and the switch of the current object node that reading it makes.
#include "w2d/GroupBegin.h"

#include <new>

#include "w2d/ObjectNode.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"
#include "w2d/stream/StreamFormat.h"

namespace {

// Writes a group's name as a record and, on reading one, makes the object node of that name the
// current one, creating it if the file's list has none. Reading is resumable in two stages, name
// and closing parenthesis, and the node is switched only after both are through.
enum Stage : int32_t { Stage_Name = 0, Stage_Close = 1 };

}  // namespace

WT_Group_Begin::~WT_Group_Begin() = default;

WT_Result::Enum WT_Group_Begin::emit(WT_File& file) {
  if (!WT_Stream_Format::writes_block_references(file.heuristics().target_version()))
    return WT_Result::Result_Not_For_Target_Version;
  // A name the reader would refuse leaves nothing behind.
  if (WT_Result::Enum result = m_name.check_writable(file)) return result;
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(GroupBegin ")) return result;
  if (WT_Result::Enum result = m_name.write_to_file(file, false)) return result;
  return file.write_byte(')');
}

WT_Result::Enum WT_Group_Begin::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  if (m_stage == Stage_Name) {
    if (WT_Result::Enum result = m_name.read_from_file(file)) return result;
    // Keeps a call that resumes at the ')' from reading the name a second time.
    m_stage = Stage_Close;
  }
  if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
  // Reset before the node work, so the object can read another record even if that work fails.
  m_stage = Stage_Name;
  m_materialized = true;
  try {
    WT_Object_Node_List& nodes = file.object_nodes();
    WT_Object_Node& in_force = file.current_rendition().modify_object_node();
    if (WT_Object_Node* found = nodes.find_by_name(m_name)) {
      // A known name reuses its node, number included; the list does not grow.
      in_force.copy_from(*found);
      return WT_Result::Result_Done;
    }
    int32_t number = 0;
    // A new name gets the number after the largest in the list, so 8 when the largest is 7; if no
    // number can be given, the current node stays as it was.
    if (!nodes.number_after_largest(number)) return WT_Result::Result_Not_Supported;
    const WT_Object_Node node(file, number, m_name.wide_text());
    // The node joins the list before it comes into force, so a failed addition leaves the current
    // node unchanged.
    if (!nodes.add_copy(node)) return WT_Result::Result_No_Memory;
    in_force.copy_from(node);
  } catch (const WT_Result& failure) {
    return failure.code();
  } catch (const std::bad_alloc&) {
    return WT_Result::Result_No_Memory;
  }
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Group_Begin::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Group_Begin_Action);
}

WT_Result::Enum WT_Group_Begin::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  return opcode.skip_operands(file);
}
