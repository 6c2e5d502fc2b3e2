// A group of objects (typically texts) whose drawing may overlap: the viewer draws all of them,
// or only those that fit, or only the first that fits. Written for target versions above 600
// only, always as text, also in binary streams:
//
//   "(Overpost " mode ' ' flag ' ' flag ' ' group ")"
//
// mode is "All", "AllFit" or "FirstFit", each flag "True" or "False", and the group the nested
// objects in parentheses (see w2d/ObjectStream.h), left out when there are none.
#ifndef W2D_OVERPOST_H
#define W2D_OVERPOST_H

#include <cstdint>

#include "w2d/ObjectStream.h"

class WT_Overpost : public WT_Object_Stream {
 public:
  enum Fit_Mode : int32_t {
    All = 0,        // "All"
    All_Fit = 1,    // "AllFit"
    First_Fit = 2,  // "FirstFit"
  };
  // The newest target version that has no overposts.
  static constexpr int32_t Last_Version_Without = 600;

  WT_Overpost() noexcept = default;
  WT_Overpost(Fit_Mode fit_mode, bool first_flag, bool second_flag) noexcept
      : m_fit_mode(fit_mode), m_first_flag(first_flag), m_second_flag(second_flag) {}
  ~WT_Overpost() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Definition; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Overpost; }
  // The named form only (else Result_Opcode_Form_Mismatch). A word that names no mode or flag
  // leaves the value as it was. Resumable; every nested object is dispatched as it is read.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  // Result_Not_For_Target_Version for target versions up to 600, writing nothing. Merging is
  // off while the group is written, so that its drawables go out inside it.
  WT_Result::Enum emit(WT_File& file) override;
  // The file has no action for overposts: their nested objects are dispatched as they are read.
  WT_Result::Enum dispatch(WT_File& file) override;
  // Dispatches the nested object to the file's action for its class.
  WT_Result::Enum accept_object(WT_Object& object, WT_File& file) override;

  Fit_Mode fit_mode() const noexcept { return m_fit_mode; }
  // Each written "True" or "False".
  bool first_flag() const noexcept { return m_first_flag; }
  bool second_flag() const noexcept { return m_second_flag; }
  void set_fit_mode(Fit_Mode fit_mode) noexcept { m_fit_mode = fit_mode; }
  void set_first_flag(bool flag) noexcept { m_first_flag = flag; }
  void set_second_flag(bool flag) noexcept { m_second_flag = flag; }

 protected:
  WT_Result::Enum emit_head(WT_File& file) override;

  Fit_Mode m_fit_mode = All;
  bool m_first_flag = true;
  bool m_second_flag = true;
  int32_t m_read_stage = 0;
};

#endif
