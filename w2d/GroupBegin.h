// Opens a named group of the objects that follow, for target versions below 600. Reading it
// switches the current object node to the one of the group's name.
#ifndef W2D_GROUPBEGIN_H
#define W2D_GROUPBEGIN_H

#include <cstdint>

#include "w2d/Object.h"
#include "w2d/ToolkitString.h"

class WT_Group_Begin : public WT_Object {
 public:
  WT_Group_Begin() noexcept = default;
  // Throws a WT_Result when the name cannot be copied.
  explicit WT_Group_Begin(const WT_Toolkit_String& name) : m_name(name) {}
  WT_Group_Begin(const WT_Group_Begin&) = default;
  WT_Group_Begin& operator=(const WT_Group_Begin&) = default;
  ~WT_Group_Begin() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Stream_Structure; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Group_Begin; }

  // "(GroupBegin name)", in ASCII also in binary files; Result_Not_For_Target_Version from
  // target version 600 on.
  WT_Result::Enum emit(WT_File& file) override;
  // Reading switches the current object node to the one of the group's name, listing a new node
  // (numbered one above the largest listed) for a name not met before.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;

  WT_Toolkit_String& name() noexcept { return m_name; }
  const WT_Toolkit_String& name() const noexcept { return m_name; }

 protected:
  WT_Toolkit_String m_name;
  int32_t m_stage = 0;
};

#endif
