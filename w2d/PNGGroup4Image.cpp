// The PNG and group-4 image's reader and writer, through the shared image forms.
#include "w2d/PNGGroup4Image.h"

#include "w2d/ColorMap.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"

namespace {

// Visibility, URL, layer, viewport, block reference and object node.
constexpr uint32_t Attribute_Mask = 0x0024210C;

}  // namespace

WT_PNG_Group4_Image::~WT_PNG_Group4_Image() = default;

const WT_Raster_Image::Form_Rules& WT_PNG_Group4_Image::form_rules() noexcept {
  static constexpr Format_Name names[] = {
      {Group4X_Mapped, "group 4X"}, {Group4, "Group4"}, {PNG, "PNG"}};
  static constexpr Form_Rules rules = {"(Group4PNGImage ", names, 3, {Group4X_Mapped, 0}, true,
                                       0};
  return rules;
}

WT_Result::Enum WT_PNG_Group4_Image::read_operands(const WT_Opcode& opcode, WT_File& file) {
  return read_image(opcode, file, form_rules(), 0);
}

WT_Result::Enum WT_PNG_Group4_Image::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::PNG_Group4_Image_Action);
}

WT_Result::Enum WT_PNG_Group4_Image::emit(WT_File& file) {
  if (WT_Result::Enum result = file.flush_held_drawable()) return result;
  switch (m_format) {
    case Group4:
    case PNG:
      break;
    case Group4X_Mapped:
      if (WT_Result::Enum result = check_map(file)) return result;
      break;
    default:
      return WT_Result::Result_Not_Supported;
  }
  return emit_checked(file, form_rules(), Attribute_Mask);
}
