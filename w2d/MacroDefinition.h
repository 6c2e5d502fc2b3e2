// A macro: a numbered group of objects drawn later, wherever a macro draw places it. Written for
// target versions above 600 only, always as text, also in binary streams:
//
//   "(Macro " index ' ' value ' ' group ")"
//
// index and value in decimal, the group the nested objects in parentheses (see
// w2d/ObjectStream.h), left out when there are none. The nested objects are written at once,
// merging off, each with the attributes it depends on. While the group is read, the fill is off
// unless the group turns it on, so that its 'P' shapes are polylines; nested fills and origins
// take effect as they are read (later shapes and relative points depend on them), every other
// object is only kept; the fill in force before the definition is restored after it, however
// the reading ends.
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
  // The newest target version that has no macros.
  static constexpr int32_t Last_Version_Without = 600;

  // The named form only (else Result_Opcode_Form_Mismatch, the fill untouched). Resumable;
  // Result_Bad_Stream_Data when the definition does not end with ')'; a nested failure is
  // passed on.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  // Result_Not_For_Target_Version for target versions up to 600, writing nothing. The pending
  // fill is switched off first; merging is switched back to what it was on every path. The
  // first failure of a nested object is returned.
  WT_Result::Enum emit(WT_File& file) override;
  // The file has no action for macro definitions: nothing to do.
  WT_Result::Enum dispatch(WT_File& file) override;
  // Fills (the first one after saving the fill in force) and origins are dispatched.
  WT_Result::Enum accept_object(WT_Object& object, WT_File& file) override;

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
  WT_Result::Enum emit_head(WT_File& file) override;

  uint16_t m_index = 0;
  int32_t m_value = 1;
  bool m_fill_saved = false;
  WT_Fill m_saved_fill;

 private:
  // The fill back as it was before the definition.
  void restore_fill(WT_File& file) noexcept;

  int32_t m_read_stage = 0;
  // The current fill was on when reading began (and has been switched off meanwhile).
  bool m_fill_was_on = false;
};

#endif
