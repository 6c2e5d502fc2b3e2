// A macro: a numbered group of objects drawn later, wherever a macro draw places it. The group's
// nested fill and origin objects take effect while it is read; the fill in force before it is
// restored afterwards.
#ifndef W2D_MACRODEFINITION_H
#define W2D_MACRODEFINITION_H

#include <cstdint>

#include "w2d/Fill.h"
#include "w2d/LogicalBox.h"
#include "w2d/ObjectStream.h"

class WT_Macro_Definition : public WT_Object_Stream {
 public:
  WT_Macro_Definition() noexcept = default;
  // value: the second number of the definition, carried through unchanged.
  explicit WT_Macro_Definition(uint16_t index, int32_t value = 1) noexcept
      : m_index(index), m_value(value) {}
  ~WT_Macro_Definition() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Definition; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Macro_Definition; }
  // Reading and writing come with the object-stream reader and writer.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum emit(WT_File& file) override;
  // The file has no action for macro definitions: nothing to do.
  WT_Result::Enum dispatch(WT_File& file) override;

  // The union of the bounds of the nested drawables, from the box (0,0)-(0,0) on, computed
  // against a fresh file so that no line weight widens them. Moves the cursor over the objects.
  virtual WT_Logical_Box bounds();

  uint16_t index() const noexcept { return m_index; }
  int32_t value() const noexcept { return m_value; }
  void set_index(uint16_t index) noexcept { m_index = index; }
  void set_value(int32_t value) noexcept { m_value = value; }
  // The fill as it was before the first nested fill was read.
  bool fill_saved() const noexcept { return m_fill_saved; }
  const WT_Fill& saved_fill() const noexcept { return m_saved_fill; }

 protected:
  uint16_t m_index = 0;
  int32_t m_value = 1;
  bool m_fill_saved = false;
  WT_Fill m_saved_fill;
};

#endif
