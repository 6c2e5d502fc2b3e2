// Writing, reading and comparing the layer, and the file's list of layers it keeps up to date.
#include "w2d/Layer.h"

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"
#include "w2d/stream/OperandReaders.h"
#include "w2d/stream/OperandWriters.h"
#include "w2d/stream/StreamFormat.h"

namespace {

constexpr uint8_t Binary_Opcode = 0xAC;

}  // namespace

WT_Layer::WT_Layer(int32_t number, const WT_Toolkit_String& name)
    : m_name(name), m_number(number) {}

WT_Layer::WT_Layer(const WT_Layer& other)
    : WT_Item(other),
      WT_Attribute(other),
      m_name(other.m_name),
      m_number(other.m_number),
      m_flags(other.m_flags),
      m_serial(other.m_serial) {
  m_materialized = false;
}

WT_Layer& WT_Layer::operator=(const WT_Layer& other) {
  m_name = other.m_name;
  m_number = other.m_number;
  m_flags = other.m_flags;
  m_serial = other.m_serial;
  return *this;
}

WT_Layer::~WT_Layer() = default;

WT_Result::Enum WT_Layer::emit(WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  WT_Layer_List& listed = file.layers();
  const bool named_before = listed.find_layer(m_number) != nullptr;
  if (named_before && file.heuristics().binary() && m_number >= 1 &&
      m_number <= WT_Stream_Format::Max_Packed_Count) {
    if (WT_Result::Enum result = file.write_byte(Binary_Opcode)) return result;
    return file.write_packed_count(m_number);
  }
  // The text form: the first write of a number in both stream forms, and the references that
  // the packed count cannot carry (a 0 byte would read as its escape).
  if (WT_Result::Enum result = WT_Operand_Writers::write_number_and_name(
          file, "(Layer ", m_number, named_before ? nullptr : &m_name))
    return result;
  // Listed only once written whole, so that a failed first write names the layer again.
  if (!named_before) listed.add_layer(*this);
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Layer::read_operands(const WT_Opcode& opcode, WT_File& file) {
  m_serial = file.take_next_object_serial();
  if (opcode.form() == WT_Opcode::Single_Byte) {
    if (static_cast<uint8_t>(opcode.text()[0]) != Binary_Opcode)
      return WT_Result::Result_Opcode_Form_Mismatch;
    // The packed count keeps its place in the file.
    if (WT_Result::Enum result = file.read_packed_count(m_number)) return result;
    m_materialized = true;
    return WT_Result::Result_Done;
  }
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  // A reference written as text has no name: the ')' ends an empty token.
  if (WT_Result::Enum result =
          WT_Operand_Readers::read_number_and_name(opcode, file, m_stage, m_number, m_name))
    return result;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Layer::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Layer_Action);
}

WT_Result::Enum WT_Layer::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() == WT_Opcode::Single_Byte) {
    int32_t number = 0;
    return file.read_packed_count(number);
  }
  // The text form is read, not skipped: the units of a wide name in a binary stream may hold
  // bytes that a skip to the ')' takes for quotes, escapes or brackets.
  if (opcode.form() == WT_Opcode::Named)
    return WT_Operand_Readers::read_number_and_name(opcode, file, m_stage, m_number, m_name);
  return WT_Result::Result_Opcode_Form_Mismatch;
}

WT_Result::Enum WT_Layer::default_action(WT_Object& object, WT_File& file) {
  auto* read = dynamic_cast<WT_Layer*>(&object);
  if (read == nullptr) return WT_Result::Result_Not_Supported;
  try {
    file.current_rendition().modify_layer() = *read;
    // One entry per number: a stream refers to its layers by number over and over, and the
    // list would otherwise grow by one entry per reference. A name read replaces the listed one.
    WT_Layer_List& listed = file.layers();
    if (WT_Layer* known = listed.find_layer(read->m_number)) {
      if (!read->m_name.is_empty()) *known = *read;
    } else {
      listed.add_layer(*read);
    }
  } catch (const WT_Result& failure) {
    return failure.code();
  }
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Layer::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_layer(), file);
}

bool WT_Layer::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Layer) return false;
  const auto& layer = static_cast<const WT_Layer&>(other);
  return layer.m_number == m_number && m_name.same_as(layer.m_name, true);
}

void WT_Layer::free_item() { delete this; }
