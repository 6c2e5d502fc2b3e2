// The opening of every stream, "(W2D V06.01)" or "(DWF Vxx.yy)": it names the stream's version,
// which a reader stores as the drawing version of the current rendition's drawing info. The
// version written is the file's target version.
#ifndef W2D_DWFHEADER_H
#define W2D_DWFHEADER_H

#include "w2d/Object.h"

class WT_DWF_Header : public WT_Object {
 public:
  WT_DWF_Header() noexcept = default;
  WT_DWF_Header(const WT_DWF_Header&) noexcept = default;
  WT_DWF_Header& operator=(const WT_DWF_Header&) noexcept = default;
  ~WT_DWF_Header() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Stream_Structure; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::DWF_Header; }

  // The 12 header bytes for the file's target version, the same in both stream forms and never
  // compressed; below version 42 it also sets the fonts that such streams begin with. A target
  // version the header cannot state (outside 0 to 9999) is refused with
  // Result_Not_For_Target_Version.
  WT_Result::Enum emit(WT_File& file) override;

  // Reading (the opcode reader has taken the six bytes "(W2D V" or "(DWF V"): the version text,
  // two digits, '.', two digits and ')'. The version becomes the drawing version of the current
  // rendition's drawing info (and of the file's readers); versions below 38 bring the older
  // default colour map. A malformed version text gives Result_Not_W2D_Stream; a "(DWF V" header
  // of version 6.00 or above gives Result_Header_Version_Mismatch, with the version already
  // set. A failure repeats itself on later calls, since its bytes are gone.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  // The file's action for the header; by default it does nothing.
  WT_Result::Enum dispatch(WT_File& file) override;
  // Skips to the ')' that closes the header.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;

 private:
  WT_Result::Enum m_failure = WT_Result::Result_Done;
};

#endif
