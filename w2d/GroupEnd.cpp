// The group end's record, and the return to node 0 that reading it makes.
#include "w2d/GroupEnd.h"

#include <new>

#include "w2d/ObjectNode.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"
#include "w2d/stream/StreamFormat.h"

// Writes the record that ends a group and, when reading one, puts the object node numbered 0 back
// in force in the file's current rendition. Reading consumes the operands first, then searches the
// file's node list, and lists a new node there only when none has the number 0.
WT_Group_End::~WT_Group_End() = default;

WT_Result::Enum WT_Group_End::emit(WT_File& file) {
  // Tested before anything is prepared or written, so a refused emit adds nothing to the output.
  if (!WT_Stream_Format::writes_block_references(file.heuristics().target_version()))
    return WT_Result::Result_Not_For_Target_Version;
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  if (WT_Result::Enum result = file.write_line_break()) return result;
  return file.write_text("(GroupEnd)");
}

WT_Result::Enum WT_Group_End::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
  m_materialized = true;
  try {
    WT_Object_Node_List& nodes = file.object_nodes();
    WT_Object_Node& in_force = file.current_rendition().modify_object_node();
    for (WT_Item* item = nodes.head(); item != nullptr; item = item->next()) {
      auto* node = static_cast<WT_Object_Node*>(item);
      // The first node numbered 0 is taken, whatever its name.
      if (node->number() != 0) continue;
      in_force.copy_from(*node);
      return WT_Result::Result_Done;
    }
    WT_Object_Node node;
    node.reset(file);
    // The new node is listed before it is copied into the rendition, so a failed listing leaves
    // the rendition's node uncopied.
    if (!nodes.add_copy(node)) return WT_Result::Result_No_Memory;
    in_force.copy_from(node);
  } catch (const WT_Result& failure) {
    return failure.code();
  } catch (const std::bad_alloc&) {
    return WT_Result::Result_No_Memory;
  }
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Group_End::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Group_End_Action);
}

WT_Result::Enum WT_Group_End::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  return opcode.skip_operands(file);
}
