// The reading loop: each call reads one opcode, has the object factory build its object and
// reads the object's operands, and run_next_object then hands the object to the file's action
// for its class. All three steps are resumable, so a client that feeds the stream in pieces
// calls again after Result_Need_More_Input and the loop goes on where it stood.
//
// The object read last belongs to the file until the next one is built, unless the client keeps
// objects; then the client owns every object built and the file only forgets it.
#include "w2d/File.h"
#include "w2d/Object.h"
#include "w2d/ObjectFactory.h"

WT_Result::Enum WT_File::fetch_next_object() {
  // An object whose operands came up short goes on from where it stopped. A client that keeps
  // objects has taken it, so the file reads on from the stream's position instead.
  if (m_active_object != nullptr && !m_heuristics.client_keeps_objects() &&
      !m_active_object->materialized())
    return m_active_object->read_operands(m_opcode, *this);
  if (WT_Result::Enum result = build_next_object()) return result;
  return m_active_object->read_operands(m_opcode, *this);
}

WT_Result::Enum WT_File::build_next_object() {
  if (m_active_object != nullptr) {
    if (!m_heuristics.client_keeps_objects()) {
      // Its operands are consumed first, so that the next opcode is read in step. A failure
      // leaves it active: the next call tries the discard again.
      if (!m_active_object->materialized()) {
        if (WT_Result::Enum result = m_active_object->discard_operands(m_opcode, *this))
          return result;
      }
      delete m_active_object;
    }
    m_active_object = nullptr;
    // The next opcode begins here, white space before it included. Set only once the previous
    // object is done with, so that an opcode resumed after a short read keeps its start.
    m_opcode_start_position = m_logical_position;
  }
  if (WT_Result::Enum result = m_opcode.read_next(*this, false)) return result;
  ++m_opcodes_read;
  WT_Result::Enum result = WT_Result::Result_Done;
  m_active_object = WT_Object_Factory::make_object(m_opcode, current_rendition(), result, *this);
  if (m_active_object == nullptr) {
    // The opcode has been consumed all the same: the next one starts after it.
    m_opcode_start_position = m_logical_position;
    // The operands of a byte nobody reads have no known length, so nothing after it can be
    // read in step: the reading stays failed.
    if (result == WT_Result::Result_Unknown_Byte_Opcode) return fail_reading(result);
    return result == WT_Result::Result_Done ? WT_Result::Result_Not_Supported : result;
  }
  return result;
}

WT_Result::Enum WT_File::run_next_object() {
  if (WT_Result::Enum result = fetch_next_object()) return result;
  WT_Object* object = fetched_object();
  return object == nullptr ? WT_Result::Result_Not_Supported : object->dispatch(*this);
}
