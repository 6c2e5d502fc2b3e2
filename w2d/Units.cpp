// Copying, comparing, writing and reading units.
#include "w2d/Units.h"

#include "w2d/SameText.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

// Holds a named unit with its matrix, and copies, compares, writes and reads it. emit writes the
// name and then a local copy of the matrix adjusted by the file's heuristics, so the object itself
// keeps its values. read_operands takes the same parts in the same order, with its place kept in
// m_stage between calls; both kinds of copy carry that place over.
WT_Units::WT_Units(const WT_Units& other)
    : WT_Object(other),
      m_transform(other.m_transform),
      m_second_transform(other.m_second_transform),
      m_name(other.m_name),
      m_extra_value(other.m_extra_value),
      m_stage(other.m_stage) {}

WT_Units& WT_Units::operator=(const WT_Units& other) {
  if (this == &other) return *this;
  // The name goes first because a string copy can throw; the other members then still hold their
  // old values.
  m_name = other.m_name;
  m_materialized = other.m_materialized;
  m_transform = other.m_transform;
  m_second_transform = other.m_second_transform;
  m_extra_value = other.m_extra_value;
  m_stage = other.m_stage;
  return *this;
}

WT_Units::~WT_Units() = default;

bool WT_Units::operator==(const WT_Units& other) const {
  // The second transform, the extra value and the read stage do not count.
  return static_cast<const WT_Matrix&>(m_transform) == other.m_transform &&
         same_text(m_name, other.m_name, true);
}

WT_Result::Enum WT_Units::emit(WT_File& file) {
  if (WT_Result::Enum result = begin_named_emit(file, "Units")) return result;
  if (WT_Result::Enum result = m_name.write_to_file(file, false)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  const WT_File_Heuristics& heuristics = file.heuristics();
  const WT_Transform& transform = heuristics.transform();
  WT_Matrix_IO written(m_transform);
  if (heuristics.apply_transform()) {
    // The offset is added but not scaled: with offset 10 and scale 2, a 5 at (3, 0) becomes 15 and
    // a 1 at (0, 0) becomes 2.
    written(3, 0) += transform.m_translate.m_x;
    written(3, 1) += transform.m_translate.m_y;
    written(0, 0) *= transform.m_x_scale;
    written(1, 1) *= transform.m_y_scale;
  }
  // Rotation has its own switch, so it can apply even when the offset and scale do not; when both
  // apply, it comes last.
  if (transform.m_rotation != 0 && heuristics.apply_transform_to_units()) {
    WT_Matrix turned;
    WT_Matrix::rotated_copy(written, turned, transform.m_rotation);
    written = WT_Matrix_IO(turned);
  }
  if (WT_Result::Enum result = written.write_text(file)) return result;
  return file.write_byte(')');
}

namespace {

enum Read_Stage : int32_t {
  Read_Space = 0,
  Read_Name = 1,
  Read_Matrix = 2,
  Read_Close = 3,  // anything else up to the opcode's ')'
};

}  // namespace

WT_Result::Enum WT_Units::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  switch (m_stage) {
    case Read_Space:
      if (WT_Result::Enum result = file.skip_white_space()) return result;
      m_stage = Read_Name;
      [[fallthrough]];
    case Read_Name:
      if (WT_Result::Enum result = m_name.read_from_file(file)) return result;
      // The matrix text may leave elements out; those keep the identity's values.
      m_transform = WT_Matrix_IO();
      // From here a repeated call enters at Read_Matrix, past the reset above, which would discard
      // elements already stored.
      m_stage = Read_Matrix;
      [[fallthrough]];
    case Read_Matrix:
      if (WT_Result::Enum result = m_transform.read_text(file)) return result;
      m_stage = Read_Close;
      [[fallthrough]];
    case Read_Close:
      return finish_named_operands(opcode, file, m_stage);
    default:
      // A stage no code sets: the object's state was overwritten.
      return WT_Result::Result_Not_Supported;
  }
}

WT_Result::Enum WT_Units::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Units_Action);
}
