// The nested-object array of object streams. The group reader and writer are not built yet.
#include "w2d/ObjectStream.h"

#include <new>
#include <utility>

WT_Object_Stream::~WT_Object_Stream() = default;

WT_Result::Enum WT_Object_Stream::read_operands(const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_For_Target_Version;
}

WT_Result::Enum WT_Object_Stream::dispatch(WT_File&) {
  return WT_Result::Result_Not_For_Target_Version;
}

WT_Result::Enum WT_Object_Stream::emit(WT_File&) {
  return WT_Result::Result_Not_For_Target_Version;
}

WT_Result::Enum WT_Object_Stream::add_object(std::unique_ptr<WT_Object> object) {
  try {
    if (m_objects.size() == m_objects.capacity()) m_objects.reserve(m_objects.capacity() + Growth);
    m_objects.push_back(std::move(object));
  } catch (const std::bad_alloc&) {
    throw WT_Result::Result_No_Memory;
  }
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Object_Stream::emit_objects(WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Object_Stream::read_objects(const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Object_Stream::accept_object(WT_Object&, WT_File&) {
  return WT_Result::Result_Done;
}
