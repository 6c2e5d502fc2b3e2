// Writing, reading and comparing the projection.
#include "w2d/Projection.h"

#include "w2d/stream/OperandReaders.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

namespace {

// The longest keyword token taken: the toolkit's limit for a token.
constexpr int32_t Max_Keyword_Length = 65536;

}  // namespace

WT_Result::Enum WT_Projection::emit(WT_File& file) {
  // Refused before anything is written, so that no unclosed opcode is left in the stream.
  const char* const projection_keyword = keyword(m_projection);
  if (projection_keyword == nullptr) return WT_Result::Result_Not_Supported;
  // Each write is checked in turn, and the closing parenthesis goes out only after the keyword has
  // been written.
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  if (WT_Result::Enum result = file.write_text("(Projection ")) return result;
  if (WT_Result::Enum result = file.write_string_token(projection_keyword, false)) return result;
  return file.write_byte(')');
}

WT_Result::Enum WT_Projection::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  // The stage is kept in a member, so progress between the value and the closing parenthesis
  // outlasts a call that returns early. The object is marked materialized only once both have been
  // read.
  if (WT_Result::Enum result = WT_Operand_Readers::read_value_then_close(
          opcode, file, m_stage, [this](WT_File& from) {
            bool found = false;
            // Matching uses the same keyword function as emit, so the words written are the words
            // accepted.
            if (WT_Result::Enum read = WT_Operand_Readers::read_keyword(
                    from, Max_Keyword_Length, keyword, Normal, Chop, m_projection, found))
              return read;
            // A token that was read but names no projection is an error in the stream; no default
            // is put in its place.
            return found ? WT_Result::Result_Done : WT_Result::Result_Bad_Stream_Data;
          }))
    return result;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Projection::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Projection_Action);
}

WT_Result::Enum WT_Projection::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  // Only the named form is accepted here, as in read_operands; the opcode itself then skips to its
  // end.
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  return opcode.skip_operands(file);
}

WT_Result::Enum WT_Projection::emit_if_changed(WT_File& file) {
  // The comparison is with the projection in force in the file's current rendition, so an equal
  // one adds nothing to the stream.
  return emit_when_different(*this, file.current_rendition().modify_projection(), file);
}

bool WT_Projection::operator==(const WT_Attribute& other) const {
  // The class code must match before the cast, since other may be any attribute.
  if (other.class_code() != WT_Class_Code::Projection) return false;
  return static_cast<const WT_Projection&>(other).m_projection == m_projection;
}

// Serves both directions, so a new projection needs a case here and must lie within the Normal to
// Chop bounds given to read_keyword. The null for other values is what makes emit refuse them.
const char* WT_Projection::keyword(int32_t projection) noexcept {
  switch (projection) {
    case Normal: return "normal";
    case Stretch: return "stretch";
    case Chop: return "chop";
    default: return nullptr;
  }
}
