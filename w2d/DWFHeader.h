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
};

#endif
