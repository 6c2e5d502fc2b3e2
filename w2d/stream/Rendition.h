// The set of attribute values in force at one point of a W2D stream, with a change mask of one
// bit per attribute. A file owns two: the pending one that writing clients change and the
// current one that mirrors what the stream has in force.
//
// Writing is lazy: modify_<member> marks a member changed and nothing is written then. Before an
// object is written it asks the pending rendition for the members it depends on
// (emit_changes with its mask); each changed member is compared with the current rendition's
// and written only where it differs, so an attribute opcode appears only where the value really
// changes ahead of an object that uses it.
#ifndef W2D_RENDITION_H
#define W2D_RENDITION_H

#include <cstdint>

#include "w2d/AttributeURL.h"
#include "w2d/BlockRef.h"
#include "w2d/CodePage.h"
#include "w2d/Color.h"
#include "w2d/ColorMap.h"
#include "w2d/ContrastColor.h"
#include "w2d/DashPattern.h"
#include "w2d/Delineate.h"
#include "w2d/DrawingInfo.h"
#include "w2d/Fill.h"
#include "w2d/FillPattern.h"
#include "w2d/Font.h"
#include "w2d/FontExtension.h"
#include "w2d/Layer.h"
#include "w2d/LinePattern.h"
#include "w2d/LineStyle.h"
#include "w2d/LineWeight.h"
#include "w2d/MacroIndex.h"
#include "w2d/MacroScale.h"
#include "w2d/MarkerSize.h"
#include "w2d/MarkerSymbol.h"
#include "w2d/MergeControl.h"
#include "w2d/ObjectNode.h"
#include "w2d/PenPattern.h"
#include "w2d/PlotInfo.h"
#include "w2d/Projection.h"
#include "w2d/stream/RenderingOptions.h"
#include "w2d/stream/Result.h"
#include "w2d/TextBackground.h"
#include "w2d/TextHAlign.h"
#include "w2d/TextVAlign.h"
#include "w2d/URL.h"
#include "w2d/URLList.h"
#include "w2d/UserFillPattern.h"
#include "w2d/UserHatchPattern.h"
#include "w2d/Viewport.h"
#include "w2d/Visibility.h"

class WT_File;

class WT_Rendition {
 public:
  // The change bits. They are not in member order: the order of the bits is the order in which
  // changed members are written ahead of an object, lowest first, and stored streams depend on
  // it. The macro and marker pairs share a bit each (the target version chooses which of the
  // pair is written). 0x40000000 and 0x80000000 belong to no member.
  static constexpr uint32_t Color_Bit = 0x1;
  static constexpr uint32_t Fill_Bit = 0x2;
  static constexpr uint32_t Visibility_Bit = 0x4;
  static constexpr uint32_t URL_Bit = 0x8;
  static constexpr uint32_t Line_Weight_Bit = 0x10;
  static constexpr uint32_t Line_Style_Bit = 0x20;
  static constexpr uint32_t Macro_Scale_Bit = 0x40;
  static constexpr uint32_t Marker_Size_Bit = 0x40;
  static constexpr uint32_t Macro_Index_Bit = 0x80;
  static constexpr uint32_t Marker_Symbol_Bit = 0x80;
  static constexpr uint32_t Layer_Bit = 0x100;
  static constexpr uint32_t Color_Map_Bit = 0x200;
  static constexpr uint32_t Line_Pattern_Bit = 0x400;
  // Cleared by emit_changes like the others, but the walk writes no projection for it: the
  // projection reaches the stream only through its own emit, and a projection read leaves the
  // current rendition's alone, so the comparison the walk would make means nothing.
  static constexpr uint32_t Projection_Bit = 0x800;
  static constexpr uint32_t Font_Bit = 0x1000;
  static constexpr uint32_t Viewport_Bit = 0x2000;
  static constexpr uint32_t Code_Page_Bit = 0x4000;
  static constexpr uint32_t Dash_Pattern_Bit = 0x8000;
  static constexpr uint32_t Fill_Pattern_Bit = 0x10000;
  static constexpr uint32_t Merge_Control_Bit = 0x20000;
  static constexpr uint32_t BlockRef_Bit = 0x40000;
  static constexpr uint32_t Pen_Pattern_Bit = 0x80000;
  static constexpr uint32_t Font_Extension_Bit = 0x100000;
  static constexpr uint32_t Object_Node_Bit = 0x200000;
  static constexpr uint32_t Text_Background_Bit = 0x400000;
  static constexpr uint32_t Text_HAlign_Bit = 0x800000;
  static constexpr uint32_t Text_VAlign_Bit = 0x1000000;
  static constexpr uint32_t Delineate_Bit = 0x2000000;
  static constexpr uint32_t User_Fill_Pattern_Bit = 0x4000000;
  static constexpr uint32_t User_Hatch_Pattern_Bit = 0x8000000;
  static constexpr uint32_t Contrast_Color_Bit = 0x10000000;
  // The URL attribute goes out only ahead of the member it is aimed at, never for its own bit.
  static constexpr uint32_t Attribute_URL_Bit = 0x20000000;
  // Every member bit: what macro definitions and overposts ask for.
  static constexpr uint32_t All_Member_Bits = 0x1FFFFFFF;

  // Every member with its default value. Throws what a member's constructor throws when it
  // cannot allocate (Result_No_Memory: the colour map the bare code, the font a WT_Result); the
  // members built before are destroyed again.
  WT_Rendition();
  // No operation copies whole renditions; a file replaces its current one by a new one.
  WT_Rendition(const WT_Rendition&) = delete;
  WT_Rendition& operator=(const WT_Rendition&) = delete;
  virtual ~WT_Rendition();

  // The drawing-level records. Their changes are tracked by themselves (the rendering options'
  // own mask, the drawing info's own bits), not by the rendition's mask.
  virtual WT_Drawing_Info& drawing_info() { return m_drawing_info; }
  virtual WT_Rendering_Options& rendering_options() { return m_rendering_options; }
  virtual WT_Plot_Info& plot_info() { return m_plot_info; }
  // Every URL item that the stream has defined so far.
  virtual WT_URL_List& url_list() { return m_url_list; }
  WT_URL_List& url_lookup_list() { return url_list(); }

  // modify_<member> marks the member changed (the bit is only ever set here) and hands it out
  // for change; get_<member> hands it out without marking, for callers that only read. A change
  // made through get_<member> is not written until the member is marked.
  virtual WT_Attribute_URL& modify_attribute_url() {
    return marked(Attribute_URL_Bit, m_attribute_url);
  }
  virtual WT_Attribute_URL& get_attribute_url() { return m_attribute_url; }
  virtual WT_BlockRef& modify_blockref() { return marked(BlockRef_Bit, m_blockref); }
  virtual WT_BlockRef& get_blockref() { return m_blockref; }
  virtual WT_Code_Page& modify_code_page() { return marked(Code_Page_Bit, m_code_page); }
  virtual WT_Code_Page& get_code_page() { return m_code_page; }
  virtual WT_Color& modify_color() { return marked(Color_Bit, m_color); }
  virtual WT_Color& get_color() { return m_color; }
  virtual WT_Color_Map& modify_color_map() { return marked(Color_Map_Bit, m_color_map); }
  virtual WT_Color_Map& get_color_map() { return m_color_map; }
  virtual WT_Contrast_Color& modify_contrast_color() {
    return marked(Contrast_Color_Bit, m_contrast_color);
  }
  virtual WT_Contrast_Color& get_contrast_color() { return m_contrast_color; }
  virtual WT_Dash_Pattern& modify_dash_pattern() {
    return marked(Dash_Pattern_Bit, m_dash_pattern);
  }
  virtual WT_Dash_Pattern& get_dash_pattern() { return m_dash_pattern; }
  virtual WT_Delineate& modify_delineate() { return marked(Delineate_Bit, m_delineate); }
  virtual WT_Delineate& get_delineate() { return m_delineate; }
  virtual WT_Fill& modify_fill() { return marked(Fill_Bit, m_fill); }
  virtual WT_Fill& get_fill() { return m_fill; }
  virtual WT_Fill_Pattern& modify_fill_pattern() {
    return marked(Fill_Pattern_Bit, m_fill_pattern);
  }
  virtual WT_Fill_Pattern& get_fill_pattern() { return m_fill_pattern; }
  virtual WT_Font& modify_font() { return marked(Font_Bit, m_font); }
  virtual WT_Font& get_font() { return m_font; }
  virtual WT_Font_Extension& modify_font_extension() {
    return marked(Font_Extension_Bit, m_font_extension);
  }
  virtual WT_Font_Extension& get_font_extension() { return m_font_extension; }
  virtual WT_Layer& modify_layer() { return marked(Layer_Bit, m_layer); }
  virtual WT_Layer& get_layer() { return m_layer; }
  virtual WT_Line_Pattern& modify_line_pattern() {
    return marked(Line_Pattern_Bit, m_line_pattern);
  }
  virtual WT_Line_Pattern& get_line_pattern() { return m_line_pattern; }
  virtual WT_Line_Style& modify_line_style() { return marked(Line_Style_Bit, m_line_style); }
  virtual WT_Line_Style& get_line_style() { return m_line_style; }
  virtual WT_Line_Weight& modify_line_weight() { return marked(Line_Weight_Bit, m_line_weight); }
  virtual WT_Line_Weight& get_line_weight() { return m_line_weight; }
  virtual WT_Macro_Scale& modify_macro_scale() { return marked(Macro_Scale_Bit, m_macro_scale); }
  virtual WT_Macro_Scale& get_macro_scale() { return m_macro_scale; }
  virtual WT_Macro_Index& modify_macro_index() { return marked(Macro_Index_Bit, m_macro_index); }
  virtual WT_Macro_Index& get_macro_index() { return m_macro_index; }
  virtual WT_Marker_Size& modify_marker_size() { return marked(Marker_Size_Bit, m_marker_size); }
  virtual WT_Marker_Size& get_marker_size() { return m_marker_size; }
  virtual WT_Marker_Symbol& modify_marker_symbol() {
    return marked(Marker_Symbol_Bit, m_marker_symbol);
  }
  virtual WT_Marker_Symbol& get_marker_symbol() { return m_marker_symbol; }
  virtual WT_Merge_Control& modify_merge_control() {
    return marked(Merge_Control_Bit, m_merge_control);
  }
  virtual WT_Merge_Control& get_merge_control() { return m_merge_control; }
  virtual WT_Object_Node& modify_object_node() { return marked(Object_Node_Bit, m_object_node); }
  virtual WT_Object_Node& get_object_node() { return m_object_node; }
  virtual WT_Pen_Pattern& modify_pen_pattern() { return marked(Pen_Pattern_Bit, m_pen_pattern); }
  virtual WT_Pen_Pattern& get_pen_pattern() { return m_pen_pattern; }
  virtual WT_Projection& modify_projection() { return marked(Projection_Bit, m_projection); }
  virtual WT_Projection& get_projection() { return m_projection; }
  virtual WT_User_Fill_Pattern& modify_user_fill_pattern() {
    return marked(User_Fill_Pattern_Bit, m_user_fill_pattern);
  }
  virtual WT_User_Fill_Pattern& get_user_fill_pattern() { return m_user_fill_pattern; }
  virtual WT_User_Hatch_Pattern& modify_user_hatch_pattern() {
    return marked(User_Hatch_Pattern_Bit, m_user_hatch_pattern);
  }
  virtual WT_User_Hatch_Pattern& get_user_hatch_pattern() { return m_user_hatch_pattern; }
  virtual WT_Text_Background& modify_text_background() {
    return marked(Text_Background_Bit, m_text_background);
  }
  virtual WT_Text_Background& get_text_background() { return m_text_background; }
  virtual WT_Text_HAlign& modify_text_halign() { return marked(Text_HAlign_Bit, m_text_halign); }
  virtual WT_Text_HAlign& get_text_halign() { return m_text_halign; }
  virtual WT_Text_VAlign& modify_text_valign() { return marked(Text_VAlign_Bit, m_text_valign); }
  virtual WT_Text_VAlign& get_text_valign() { return m_text_valign; }
  virtual WT_URL& modify_url() { return marked(URL_Bit, m_url); }
  virtual WT_URL& get_url() { return m_url; }
  virtual WT_Viewport& modify_viewport() { return marked(Viewport_Bit, m_viewport); }
  virtual WT_Viewport& get_viewport() { return m_viewport; }
  virtual WT_Visibility& modify_visibility() { return marked(Visibility_Bit, m_visibility); }
  virtual WT_Visibility& get_visibility() { return m_visibility; }

  // Writes to the file the changed members among `mask`, lowest bit first, each only where it
  // differs from the file's current rendition, and the changed rendering options ahead of them
  // whatever the mask. The selected bits are cleared before the first member is written, so a
  // failure (returned at once) leaves the members not yet written unmarked.
  virtual WT_Result::Enum emit_changes(WT_File& file, uint32_t mask);
  // The walk over bits already cleared from the mask (w2d/RenditionChangeWriters.cpp): each
  // member through its emit_if_changed, with a URL attribute aimed at the member's class ahead
  // of it.
  WT_Result::Enum emit_changed_attributes(WT_File& file, uint32_t bits);

  uint32_t changes() const noexcept { return m_changes; }
  // What every modify accessor does besides handing out its member.
  void mark_changed(uint32_t bits) noexcept { m_changes |= bits; }

  // Makes the default colour map of the version the map in force and marks it changed. Throws
  // WT_Result::Result_No_Memory (the bare code) when the palette cannot be allocated.
  void adopt_default_color_map(int32_t version);
  // The version whose default palette was last adopted (38 for a fresh rendition, whose map is
  // the version-38 palette whatever the file's version).
  int32_t default_color_map_version() const noexcept { return m_default_color_map_version; }

  // For the pending rendition when its file closes a stream: what the closed stream has
  // written means nothing to the next one, whose current rendition starts from the defaults.
  // Every member and rendering option is marked changed, so that each one that differs from
  // the defaults goes out again ahead of the first object that depends on it, and the URL
  // items lose their marks of having been defined.
  void forget_stream_written();

 private:
  template <class Member>
  Member& marked(uint32_t bit, Member& member) noexcept {
    m_changes |= bit;
    return member;
  }

  uint32_t m_changes = 0;
  WT_Rendering_Options m_rendering_options;
  WT_Drawing_Info m_drawing_info;
  WT_Plot_Info m_plot_info;
  WT_URL_List m_url_list;
  WT_Attribute_URL m_attribute_url;
  WT_BlockRef m_blockref;
  WT_Code_Page m_code_page;
  WT_Color m_color;
  WT_Color_Map m_color_map;
  WT_Contrast_Color m_contrast_color;
  WT_Dash_Pattern m_dash_pattern;
  WT_Delineate m_delineate;
  WT_Fill m_fill;
  WT_Fill_Pattern m_fill_pattern;
  WT_Font m_font;
  WT_Font_Extension m_font_extension;
  WT_Layer m_layer;
  WT_Line_Pattern m_line_pattern;
  WT_Line_Style m_line_style;
  WT_Line_Weight m_line_weight;
  WT_Macro_Scale m_macro_scale;
  WT_Macro_Index m_macro_index;
  WT_Marker_Size m_marker_size;
  WT_Marker_Symbol m_marker_symbol;
  WT_Merge_Control m_merge_control;
  WT_Object_Node m_object_node;
  WT_Pen_Pattern m_pen_pattern;
  WT_Projection m_projection;
  WT_User_Fill_Pattern m_user_fill_pattern;
  WT_User_Hatch_Pattern m_user_hatch_pattern;
  WT_Text_Background m_text_background;
  WT_Text_HAlign m_text_halign;
  WT_Text_VAlign m_text_valign;
  WT_URL m_url;
  WT_Viewport m_viewport;
  WT_Visibility m_visibility;
  int32_t m_default_color_map_version = WT_Color_Map::Newer_Palette_Version;
};

#endif
