// The numbered layer on which the objects that follow lie. A layer is named once per stream:
// the first write of a number carries the name and puts a copy in the file's layer list, and
// later writes carry the number alone.
//
//   0xAC           packed count: the number (1..255), or 0 and a uint16 of number - 256
//   "(Layer"       decimal number, name ")"     the first write of a number, in both forms
//   "(Layer"       decimal number ")"           a later write in ASCII streams, and in binary
//                                               streams for numbers the packed count cannot
//                                               carry (0, negative, above 65,791)
#ifndef W2D_LAYER_H
#define W2D_LAYER_H

#include <cstdint>

#include "w2d/Attribute.h"
#include "w2d/Item.h"
#include "w2d/ToolkitString.h"

class WT_Layer : public WT_Item, public WT_Attribute {
 public:
  WT_Layer() noexcept = default;
  // The copies throw a WT_Result when the name cannot be copied.
  WT_Layer(int32_t number, const WT_Toolkit_String& name);
  // Name, number, flag byte and serial; not in any list, not materialized, stage 0.
  WT_Layer(const WT_Layer& other);
  // Name, number, flag byte and serial.
  WT_Layer& operator=(const WT_Layer& other);
  ~WT_Layer() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Layer; }
  // The name goes out with a number the file's layer list does not hold yet, and the layer is
  // then listed; a listed number goes out alone (a renamed layer keeps the name first written).
  WT_Result::Enum emit(WT_File& file) override;
  // Resumable. Each call takes the file's next object serial. Result_Opcode_Form_Mismatch for
  // any form but 0xAC and "(Layer".
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // The packed count, or the text form read through to the opcode's ')' (a wide name in a
  // binary stream defeats a plain skip); the file's layer list is not touched.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  // Number and name (case-sensitive); flag byte and serial do not count.
  bool operator==(const WT_Attribute& other) const override;

  int32_t number() const noexcept { return m_number; }
  void set_number(int32_t number) noexcept { m_number = number; }
  const WT_Toolkit_String& name() const noexcept { return m_name; }
  WT_Toolkit_String& name() noexcept { return m_name; }
  // A byte kept with the layer and its copies, never written to a stream.
  uint8_t flags() const noexcept { return m_flags; }
  void set_flags(uint8_t flags) noexcept { m_flags = flags; }
  // The file's object serial taken when the layer was read; -1 for a layer built in memory.
  int32_t serial() const noexcept { return m_serial; }
  void set_serial(int32_t serial) noexcept { m_serial = serial; }

  // What a reading file does with a layer read: it becomes the current rendition's layer, and
  // the file's layer list learns its number (and its name, when it carries one).
  static WT_Result::Enum default_action(WT_Object& object, WT_File& file);

  // The file's layer list owns its copies and deletes them.
  void free_item() override;

 private:
  // Mutable because comparing toolkit strings converts and caches their narrow form.
  mutable WT_Toolkit_String m_name;
  int32_t m_number = 0;
  uint8_t m_flags = 255;
  int32_t m_serial = -1;
  int32_t m_stage = 0;
};

#endif
