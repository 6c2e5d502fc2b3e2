// The rendition's walk over its changed members: which member each change bit writes, and the
// class a pending URL attribute must be aimed at to go out just ahead of that member.
#include "w2d/stream/File.h"
#include "w2d/stream/Rendition.h"
#include "w2d/stream/StreamFormat.h"

namespace {

// The class code a URL attribute is matched against for each bit, lowest bit first; -1 for the
// bits that write nothing. Bits 0x40 and 0x80 match the macro classes' codes whichever member
// of their pair the target version writes.
constexpr int32_t No_Member = -1;
constexpr int32_t url_target_by_bit[32] = {
    WT_Class_Code::Color,           WT_Class_Code::Fill,
    WT_Class_Code::Visibility,      WT_Class_Code::URL,
    WT_Class_Code::Line_Weight,     WT_Class_Code::Line_Style,
    WT_Class_Code::Macro_Scale,     WT_Class_Code::Macro_Index,
    WT_Class_Code::Layer,           WT_Class_Code::Color_Map,
    WT_Class_Code::Line_Pattern,    No_Member,  // projection: written only by its own emit
    WT_Class_Code::Font,            WT_Class_Code::Viewport,
    WT_Class_Code::Code_Page,       WT_Class_Code::Dash_Pattern,
    WT_Class_Code::Fill_Pattern,    WT_Class_Code::Merge_Control,
    WT_Class_Code::BlockRef,        WT_Class_Code::Pen_Pattern,
    WT_Class_Code::Font_Extension,  WT_Class_Code::Object_Node,
    WT_Class_Code::Text_Background, WT_Class_Code::Text_HAlign,
    WT_Class_Code::Text_VAlign,     WT_Class_Code::Delineate,
    WT_Class_Code::User_Fill_Pattern, WT_Class_Code::User_Hatch_Pattern,
    WT_Class_Code::Contrast_Color,  No_Member,  // the URL attribute's own bit
    No_Member,                      No_Member,
};

int bit_position(uint32_t bit) noexcept {
  int position = 0;
  while (bit > 1) {
    bit >>= 1;
    ++position;
  }
  return position;
}

}  // namespace

WT_Result::Enum WT_Rendition::emit_changed_attributes(WT_File& file, uint32_t bits) {
  const bool macros = WT_Stream_Format::writes_macro_attributes(file.heuristics().target_version());
  // Lowest set bit first: one step per set bit, so the frequent single-bit call costs one step.
  for (uint32_t remaining = bits; remaining != 0; remaining &= remaining - 1) {
    const uint32_t bit = remaining & (~remaining + 1);
    const int32_t url_target = url_target_by_bit[bit_position(bit)];
    if (url_target == No_Member) continue;
    if (m_attribute_url.target_class() == url_target) {
      // One-shot: the URL attribute belongs to the next object of its class only, so it is
      // emptied even when its writing failed.
      const WT_Result::Enum result = m_attribute_url.emit_if_changed(file);
      m_attribute_url.clear();
      if (result != WT_Result::Result_Done) return result;
    }
    WT_Attribute* member = nullptr;
    switch (bit) {
      case Color_Bit: member = &m_color; break;
      case Fill_Bit: member = &m_fill; break;
      case Visibility_Bit: member = &m_visibility; break;
      case URL_Bit: member = &m_url; break;
      case Line_Weight_Bit: member = &m_line_weight; break;
      case Line_Style_Bit: member = &m_line_style; break;
      case Macro_Scale_Bit:
        member = macros ? static_cast<WT_Attribute*>(&m_macro_scale) : &m_marker_size;
        break;
      case Macro_Index_Bit:
        member = macros ? static_cast<WT_Attribute*>(&m_macro_index) : &m_marker_symbol;
        break;
      case Layer_Bit: member = &m_layer; break;
      case Color_Map_Bit: member = &m_color_map; break;
      case Line_Pattern_Bit: member = &m_line_pattern; break;
      case Font_Bit: member = &m_font; break;
      case Viewport_Bit: member = &m_viewport; break;
      case Code_Page_Bit: member = &m_code_page; break;
      case Dash_Pattern_Bit: member = &m_dash_pattern; break;
      case Fill_Pattern_Bit: member = &m_fill_pattern; break;
      case Merge_Control_Bit: member = &m_merge_control; break;
      case BlockRef_Bit: member = &m_blockref; break;
      case Pen_Pattern_Bit: member = &m_pen_pattern; break;
      case Font_Extension_Bit: member = &m_font_extension; break;
      case Object_Node_Bit: member = &m_object_node; break;
      case Text_Background_Bit: member = &m_text_background; break;
      case Text_HAlign_Bit: member = &m_text_halign; break;
      case Text_VAlign_Bit: member = &m_text_valign; break;
      case Delineate_Bit: member = &m_delineate; break;
      case User_Fill_Pattern_Bit: member = &m_user_fill_pattern; break;
      case User_Hatch_Pattern_Bit: member = &m_user_hatch_pattern; break;
      case Contrast_Color_Bit: member = &m_contrast_color; break;
      default: break;
    }
    if (member == nullptr) continue;
    if (WT_Result::Enum result = member->emit_if_changed(file)) return result;
  }
  return WT_Result::Result_Done;
}
