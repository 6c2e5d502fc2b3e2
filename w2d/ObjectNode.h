// Tags the drawables that follow with a node number (and, the first time the number is used, a
// name), so that a viewer can relate the graphics to objects of the drawing. It is a rendition
// attribute, written lazily before the next drawable when it differs from the node in force.
#ifndef W2D_OBJECTNODE_H
#define W2D_OBJECTNODE_H

#include <cstdint>

#include "dwfcore/Core.h"
#include "w2d/Attribute.h"
#include "w2d/Item.h"
#include "w2d/ToolkitString.h"

class WT_Object_Node : public WT_Item, public WT_Attribute {
 public:
  // The serial of a node that no client has built, and the previous number of a node that has
  // written nothing yet.
  static constexpr int32_t No_Serial = -1;
  static constexpr int32_t None_Written = -1;

  WT_Object_Node() noexcept = default;
  // Takes the file's next object serial; the name is the wide text up to its terminating 0 (none
  // for null). Throws a WT_Result when the name cannot be stored.
  WT_Object_Node(WT_File& file, int32_t number, const DWFCore::DWFWChar* name);
  // Number, serial and name; the copy has written nothing and is in no list. Throws a
  // WT_Result when the name cannot be copied.
  WT_Object_Node(const WT_Object_Node& other);
  // As copy_from.
  WT_Object_Node& operator=(const WT_Object_Node& other);
  // As the copies, but the name is taken from the other node, which is left without one; they
  // cannot fail.
  WT_Object_Node(WT_Object_Node&& other) noexcept;
  WT_Object_Node& operator=(WT_Object_Node&& other) noexcept;
  ~WT_Object_Node() override;

  // A list owns its nodes.
  void free_item() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Object_Node; }
  // Nothing below target version 600. The first time the stream meets a named node's number:
  // "(Node n name)" in both stream forms, and the file lists a copy. Otherwise the number alone:
  // ASCII "(Node n)"; binary 0x0E for the number after the last one the stream wrote, 'n' and an
  // int16 difference from it, or 'N' and the int32 number.
  //
  //   0E                 number = last written + 1
  //   6E  int16 delta    number = last written + delta
  //   4E  int32 number
  WT_Result::Enum emit(WT_File& file) override;
  // Resumable. "(Node n name)", the name possibly missing, or one of the three byte forms
  // above, whose base on reading is the current rendition's node: the node the stream read
  // last. Result_Opcode_Form_Mismatch for any other opcode; Result_Bad_Stream_Data for a
  // relative number outside int32, which no writer can have meant.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  // Another node with the same serial, number and (case-sensitive) name.
  bool operator==(const WT_Attribute& other) const override;

  // Copies serial, number and name; the previous number written stays, since it is the base of
  // this node's next relative write. Throws a WT_Result when the name cannot be copied.
  void copy_from(const WT_Object_Node& other);
  // A new serial from the file, number 0 and no name.
  void reset(WT_File& file);

  int32_t number() const noexcept { return m_number; }
  void set_number(int32_t number) noexcept { m_number = number; }
  WT_Toolkit_String& name() noexcept { return m_name; }
  const WT_Toolkit_String& name() const noexcept { return m_name; }
  int32_t serial() const noexcept { return m_serial; }
  void set_serial(int32_t serial) noexcept { m_serial = serial; }
  int32_t previous_number_written() const noexcept { return m_previous_number_written; }

 protected:
  WT_Result::Enum emit_named(WT_File& file);
  WT_Result::Enum emit_number(WT_File& file, int32_t last_written);
  WT_Result::Enum read_named(const WT_Opcode& opcode, WT_File& file);
  WT_Result::Enum read_number_form(const WT_Opcode& opcode, WT_File& file);

  WT_Toolkit_String m_name;
  int32_t m_number = 0;
  int32_t m_previous_number_written = None_Written;
  int32_t m_serial = No_Serial;
  int32_t m_stage = 0;
};

#endif
