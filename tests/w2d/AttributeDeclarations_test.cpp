// The attribute classes and their options: numbers, defaults, comparisons and copies, the data
// operations they have beside reading and writing (palettes, colour mapping, shared pattern
// data, list and option copies, option names), and that every one reads and writes itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/w2d/W2DTestSupport.h"
#include "w2d/AttributeURL.h"
#include "w2d/Background.h"
#include "w2d/CodePage.h"
#include "w2d/Color.h"
#include "w2d/ColorMap.h"
#include "w2d/ContrastColor.h"
#include "w2d/DashPattern.h"
#include "w2d/Delineate.h"
#include "w2d/Fill.h"
#include "w2d/FillPattern.h"
#include "w2d/Font.h"
#include "w2d/FontExtension.h"
#include "w2d/InkedArea.h"
#include "w2d/Layer.h"
#include "w2d/LinePattern.h"
#include "w2d/LineStyle.h"
#include "w2d/LineWeight.h"
#include "w2d/MacroIndex.h"
#include "w2d/MacroScale.h"
#include "w2d/MarkerSize.h"
#include "w2d/MarkerSymbol.h"
#include "w2d/MergeControl.h"
#include "w2d/PatternScale.h"
#include "w2d/PenPatOptions.h"
#include "w2d/PenPattern.h"
#include "w2d/PlotOptimized.h"
#include "w2d/Projection.h"
#include "w2d/stream/RenderingOptions.h"
#include "w2d/TextBackground.h"
#include "w2d/TextHAlign.h"
#include "w2d/TextVAlign.h"
#include "w2d/URL.h"
#include "w2d/UserFillPattern.h"
#include "w2d/UserHatchPattern.h"
#include "w2d/View.h"
#include "w2d/Viewport.h"
#include "w2d/ViewportOptionViewportUnits.h"
#include "w2d/ViewportOptioncode.h"
#include "w2d/Visibility.h"

namespace {

using w2d_test::Memory_Stream;

WT_Toolkit_String text(const char* value) { return WT_Toolkit_String(value); }

// Gives the string's narrow text as a std::string. value is const, so narrow_text() is called on a
// local copy, and the bytes are copied out before that copy goes. A null answer becomes an empty
// string, because building a std::string from a null pointer is undefined.
std::string narrow(const WT_Toolkit_String& value) {
  WT_Toolkit_String copy(value);
  const char* bytes = copy.narrow_text();
  return bytes == nullptr ? std::string() : std::string(bytes);
}

// One declared class: its name in the class-code table, its numbers, its defaults, and
// for attributes a change of one compared member and, where the class has one, a change of a
// member that does not take part in the comparison.
struct Declaration {
  // Serves both as the trace label and as the key handed to for_class_name(), so it has to be
  // spelled just as the class table spells it, with the outer class for nested ones, such as
  // WT_Line_Style::WT_Line_Join.
  std::string name;
  // Not unique among the rows: WT_Pattern_Scale and the option classes nested in WT_Line_Style all
  // have 47.
  int32_t code;
  WT_Object_Kind::Enum kind;
  // Makes a new default object on each call, which the caller owns, so what one test does to an
  // object cannot reach another test.
  std::function<std::unique_ptr<WT_Object>()> make;
  // Casts the object to the row's class without a check, so it may only be given an object that
  // the same row's make produced.
  std::function<void(const WT_Object&)> check_defaults;
  // Builds the objects it compares itself. Empty for options, so it has to be tested before it is
  // called: calling an empty std::function throws.
  std::function<void()> check_comparison;
};

// Turns checks written for the class T into a row that knows only WT_Object. change must alter
// something that operator== looks at, and change_not_compared something that it ignores; leaving
// the latter out skips that part of the check.
template <class T>
Declaration attribute(const char* name, int32_t code, std::function<void(const T&)> defaults,
                      std::function<void(T&)> change,
                      std::function<void(T&)> change_not_compared = nullptr) {
  Declaration row{name,
                  code,
                  WT_Object_Kind::Attribute,
                  [] { return std::make_unique<T>(); },
                  [defaults](const WT_Object& object) { defaults(static_cast<const T&>(object)); },
                  nullptr};
  // The functions are captured by value because the row outlives this call. name is captured as a
  // bare pointer, which holds good because the callers pass string literals.
  row.check_comparison = [name, change, change_not_compared] {
    SCOPED_TRACE(name);
    const T original{};
    T copy(original);
    EXPECT_TRUE(copy == original);
    change(copy);
    // Inequality is asked both ways round, so an operator== that looks at the changed member on
    // one side only is found out.
    EXPECT_FALSE(copy == original);
    EXPECT_FALSE(original == copy);
    // Assignment brings a changed object back to the original.
    copy = original;
    EXPECT_TRUE(copy == original);
    // A std::function made from nullptr tests false, so rows without a member of this kind stop
    // here.
    if (change_not_compared) {
      T other(original);
      change_not_compared(other);
      EXPECT_TRUE(other == original);
    }
  };
  return row;
}

// Options are reached through their option side: the viewport's units option is also a units
// object, so it holds two object parts.
template <class T>
Declaration option(const char* name, int32_t code, std::function<void(const T&)> defaults) {
  // The object is handled as a WT_Object, and the way there leads through WT_Option. For a class
  // with two WT_Object parts a direct conversion would be ambiguous and would not compile; naming
  // WT_Option picks one part.
  return Declaration{name,
                     code,
                     WT_Object_Kind::Option,
                     [] { return std::unique_ptr<WT_Object>(static_cast<WT_Option*>(new T)); },
                     [defaults](const WT_Object& object) {
                       // Goes back down the path that make went up, from the WT_Object part to
                       // WT_Option and then to T. Another path could not be told apart in a class
                       // that holds WT_Object twice.
                       defaults(static_cast<const T&>(static_cast<const WT_Option&>(object)));
                     },
                     nullptr};
}

// Takes the channels as int so that callers can write plain numbers. The checks are not fatal, so
// one wrong channel does not hide the others.
void expect_rgba(const WT_RGBA32& color, int r, int g, int b, int a) {
  EXPECT_EQ(color.m_r, r);
  EXPECT_EQ(color.m_g, g);
  EXPECT_EQ(color.m_b, b);
  EXPECT_EQ(color.m_a, a);
}

// A rectangle 100 wide and 50 high, its corners in order round the edge. LayersAndInkedAreas
// relies on corner 2 being (100, 50).
const WT_Logical_Point corners[4] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};

// Builds the table afresh on each call. Three tests walk it: numbers with defaults and
// comparisons, comparisons between classes, and reading with writing. A row added here is
// therefore covered by all of them. They tell attributes from options by kind, not by position.
std::vector<Declaration> declarations() {
  std::vector<Declaration> rows;
  rows.push_back(attribute<WT_Attribute_URL>(
      "WT_Attribute_URL", 116,
      [](const WT_Attribute_URL& url) {
        EXPECT_TRUE(url.items().is_empty());
        EXPECT_EQ(url.target_class(), -1);
        EXPECT_EQ(url.serial(), -1);
      },
      [](WT_Attribute_URL& url) { url.set_target_class(52); }));
  rows.push_back(attribute<WT_URL>(
      "WT_URL", 63,
      [](const WT_URL& url) {
        EXPECT_TRUE(url.items().is_empty());
        EXPECT_EQ(url.items().read_serial(), -1);
      },
      [](WT_URL& url) { url.add_item(0, text("http://a/b"), text("Link")); }));
  // The mapping mode stays out of the comparison: a default colour switched to Map_To_Cube still
  // equals a default one, while index 7 in place of -1 makes it different.
  rows.push_back(attribute<WT_Color>(
      "WT_Color", 5,
      [](const WT_Color& color) {
        expect_rgba(color.rgba(), 255, 255, 255, 255);
        EXPECT_EQ(color.index(), -1);
        EXPECT_EQ(color.mapping_mode(), WT_Color::No_Mapping);
      },
      [](WT_Color& color) { color.set_index(7); },
      [](WT_Color& color) { color.set_mapping_mode(WT_Color::Map_To_Cube); }));
  // Entry 1 shows which palette a default map starts with: it is 128,0,0 here and in the
  // version-38 palette, but 255,0,0 in the map made for version 37. clear() must make the map
  // unequal, so its serial cannot stay at the default -1, which would count as the same map.
  rows.push_back(attribute<WT_Color_Map>(
      "WT_Color_Map", 6,
      [](const WT_Color_Map& map) {
        EXPECT_EQ(map.count(), 256);
        EXPECT_EQ(map.serial(), -1);
        expect_rgba(map.entry(1), 128, 0, 0, 255);
        expect_rgba(map.entry(255), 255, 255, 255, 255);
      },
      [](WT_Color_Map& map) { map.clear(); }));
  // Assigning a WT_Color replaces the background's colour. The mapping mode of that inner colour
  // is ignored here just as it is when two colours are compared directly.
  rows.push_back(attribute<WT_Background>(
      "WT_Background", 3,
      [](const WT_Background& background) {
        expect_rgba(background.color().rgba(), 0, 0, 0, 255);
        EXPECT_EQ(background.color().index(), -1);
      },
      [](WT_Background& background) { background = WT_Color(1, 2, 3); },
      [](WT_Background& background) {
        background.color().set_mapping_mode(WT_Color::Map_To_Cube_Or_Closest);
      }));
  // Only alpha changes, from 0 to 1, so a comparison that looked at red, green and blue alone
  // would fail this row.
  rows.push_back(attribute<WT_Contrast_Color>(
      "WT_Contrast_Color", 115,
      [](const WT_Contrast_Color& color) { expect_rgba(color.color(), 0, 0, 0, 0); },
      [](WT_Contrast_Color& color) { color.set_color(WT_RGBA32(0, 0, 0, 1)); }));
  rows.push_back(attribute<WT_Code_Page>(
      "WT_Code_Page", 4, [](const WT_Code_Page& page) { EXPECT_EQ(page.code_page(), 1252); },
      [](WT_Code_Page& page) { page.set_code_page(932); }));
  rows.push_back(attribute<WT_Dash_Pattern>(
      "WT_Dash_Pattern", 13,
      [](const WT_Dash_Pattern& pattern) {
        EXPECT_EQ(pattern.number(), -1);
        EXPECT_EQ(pattern.count(), 0);
        EXPECT_EQ(pattern.values(), nullptr);
        EXPECT_TRUE(pattern == WT_Dash_Pattern::no_dash_pattern());
      },
      [](WT_Dash_Pattern& pattern) {
        const int16_t values[] = {10, 5};
        // The number stays -1 and only the dashes change, so the comparison has to look at them.
        // ASSERT_EQ leaves just this lambda when it fails; the caller goes on, and its inequality
        // checks then fail as well.
        ASSERT_EQ(pattern.set_dashes(-1, 2, values), WT_Result::Result_Done);
      }));
  rows.push_back(attribute<WT_Delineate>(
      "WT_Delineate", 112, [](const WT_Delineate& delineate) { EXPECT_FALSE(delineate.on()); },
      [](WT_Delineate& delineate) { delineate.set_on(true); }));
  rows.push_back(attribute<WT_Fill>(
      "WT_Fill", 20, [](const WT_Fill& fill) { EXPECT_FALSE(fill.on()); },
      [](WT_Fill& fill) { fill = true; }));
  rows.push_back(attribute<WT_Fill_Pattern>(
      "WT_Fill_Pattern", 21,
      [](const WT_Fill_Pattern& pattern) {
        EXPECT_EQ(pattern.pattern_id(), WT_Fill_Pattern::Solid);
        EXPECT_EQ(pattern.option_flags(), 0);
        EXPECT_EQ(pattern.scale().scale(), 0.0);
      },
      // The same scale value, but now carried: the option flags differ.
      [](WT_Fill_Pattern& pattern) { pattern.set_scale(0.0); }));
  // These are the defaults of a font made without a name. One made from a name starts differently,
  // for instance with height 1024 and charset 0, as AssignSetOptionsCopiesTheMaskedOptions shows.
  // The change from Arial to arial makes letter case count, while the option mask does not.
  rows.push_back(attribute<WT_Font>(
      "WT_Font", 69,
      [](const WT_Font& font) {
        EXPECT_EQ(narrow(font.font_name().name()), "Arial");
        EXPECT_EQ(font.charset().charset(), 1);
        EXPECT_EQ(font.pitch().pitch(), 2);
        EXPECT_EQ(font.family().family(), 0x10);
        EXPECT_FALSE(font.style().bold() || font.style().italic() || font.style().underlined());
        EXPECT_EQ(font.height().height(), 1000);
        EXPECT_EQ(font.rotation().rotation(), 0);
        EXPECT_EQ(font.width_scale().width_scale(), 1024);
        EXPECT_EQ(font.spacing().spacing(), 1024);
        EXPECT_EQ(font.oblique().oblique(), 0);
        EXPECT_EQ(font.flags().flags(), 0);
        EXPECT_EQ(font.option_mask(), 0);
        EXPECT_FALSE(font.rotation_forced());
      },
      [](WT_Font& font) { font.font_name().name().set_narrow(5, "arial"); },
      [](WT_Font& font) { font.set_option_mask(WT_Font::Height_Bit); }));
  // The second name is the one changed, so a comparison that stopped after the first name would be
  // caught.
  rows.push_back(attribute<WT_Font_Extension>(
      "WT_Font_Extension", 102,
      [](const WT_Font_Extension& extension) {
        EXPECT_TRUE(extension.first_name().is_empty());
        EXPECT_TRUE(extension.second_name().is_empty());
      },
      [](WT_Font_Extension& extension) { extension.second_name().set_narrow(4, "Bold"); }));
  // Flags and serial travel with a copied layer but do not count when two layers are compared.
  // Number and name do count; the name is covered in LayersAndInkedAreas.
  rows.push_back(attribute<WT_Layer>(
      "WT_Layer", 28,
      [](const WT_Layer& layer) {
        EXPECT_EQ(layer.number(), 0);
        EXPECT_TRUE(layer.name().is_empty());
        EXPECT_EQ(layer.flags(), 255);
        EXPECT_EQ(layer.serial(), -1);
      },
      [](WT_Layer& layer) { layer.set_number(7); },
      [](WT_Layer& layer) {
        layer.set_flags(1);
        layer.set_serial(9);
      }));
  rows.push_back(attribute<WT_Line_Pattern>(
      "WT_Line_Pattern", 32,
      [](const WT_Line_Pattern& pattern) { EXPECT_EQ(pattern.pattern(), WT_Line_Pattern::Solid); },
      [](WT_Line_Pattern& pattern) { pattern = WT_Line_Pattern::Dash_Dot; }));
  rows.push_back(attribute<WT_Line_Style>(
      "WT_Line_Style", 33,
      [](const WT_Line_Style& style) {
        EXPECT_EQ(style.option_mask(), 0);
        EXPECT_EQ(style.pattern_scale().scale(), 0.0);
        EXPECT_FALSE(style.adapt_patterns().value());
        EXPECT_EQ(style.line_join().value(), WT_Line_Style::Miter_Join);
        EXPECT_EQ(style.dash_start_cap().value(), WT_Line_Style::Butt_Cap);
        EXPECT_EQ(style.dash_end_cap().value(), WT_Line_Style::Butt_Cap);
        EXPECT_EQ(style.line_start_cap().value(), WT_Line_Style::Butt_Cap);
        EXPECT_EQ(style.line_end_cap().value(), WT_Line_Style::Butt_Cap);
        EXPECT_EQ(style.miter_angle().value(), 10);
        EXPECT_EQ(style.miter_length().value(), 6);
      },
      // Unlike the font's, the style's mask takes part in its comparison.
      [](WT_Line_Style& style) { style.set_option_mask(WT_Line_Style::Line_Join_Bit); }));
  rows.push_back(attribute<WT_Line_Weight>(
      "WT_Line_Weight", 35, [](const WT_Line_Weight& weight) { EXPECT_EQ(weight.weight(), 0); },
      [](WT_Line_Weight& weight) { weight.set_weight(50); }));
  rows.push_back(attribute<WT_Macro_Scale>(
      "WT_Macro_Scale", 106, [](const WT_Macro_Scale& scale) { EXPECT_EQ(scale.scale(), 0); },
      [](WT_Macro_Scale& scale) { scale.set_scale(5); }));
  rows.push_back(attribute<WT_Macro_Index>(
      "WT_Macro_Index", 107, [](const WT_Macro_Index& index) { EXPECT_EQ(index.index(), 0); },
      [](WT_Macro_Index& index) { index.set_index(3); }));
  rows.push_back(attribute<WT_Marker_Size>(
      "WT_Marker_Size", 36, [](const WT_Marker_Size& size) { EXPECT_EQ(size.size(), 0); },
      [](WT_Marker_Size& size) { size.set_size(5); }));
  rows.push_back(attribute<WT_Marker_Symbol>(
      "WT_Marker_Symbol", 37, [](const WT_Marker_Symbol& symbol) { EXPECT_EQ(symbol.symbol(), 0); },
      [](WT_Marker_Symbol& symbol) { symbol.set_symbol(3); }));
  rows.push_back(attribute<WT_Merge_Control>(
      "WT_Merge_Control", 38,
      [](const WT_Merge_Control& control) { EXPECT_EQ(control.mode(), 309); },
      [](WT_Merge_Control& control) { control.set_mode(WT_Merge_Control::Merge); }));
  rows.push_back(attribute<WT_Pen_Pattern>(
      "WT_Pen_Pattern", 99,
      [](const WT_Pen_Pattern& pattern) {
        EXPECT_EQ(pattern.pattern(), 1);
        EXPECT_EQ(pattern.value(), 0u);
        EXPECT_EQ(pattern.color_map(), nullptr);
        EXPECT_FALSE(pattern.owns_color_map());
      },
      [](WT_Pen_Pattern& pattern) { pattern.set_value(40); }));
  rows.push_back(attribute<WT_PenPat_Options>(
      "WT_PenPat_Options", 103,
      [](const WT_PenPat_Options& options) {
        EXPECT_TRUE(options.flag(1) && options.flag(2) && options.flag(3));
        EXPECT_FALSE(options.flag(4));
      },
      [](WT_PenPat_Options& options) { options.set_flag(4, true); }));
  rows.push_back(attribute<WT_Inked_Area>(
      "WT_Inked_Area", 26, [](const WT_Inked_Area& area) { EXPECT_EQ(area.points(), nullptr); },
      [](WT_Inked_Area& area) { ASSERT_EQ(area.set_points(corners), WT_Result::Result_Done); }));
  rows.push_back(attribute<WT_Plot_Optimized>(
      "WT_Plot_Optimized", 86,
      [](const WT_Plot_Optimized& plot) { EXPECT_FALSE(plot.optimized()); },
      [](WT_Plot_Optimized& plot) { plot.set_optimized(true); }));
  rows.push_back(attribute<WT_Projection>(
      "WT_Projection", 55,
      [](const WT_Projection& projection) {
        EXPECT_EQ(projection.projection(), WT_Projection::Normal);
      },
      [](WT_Projection& projection) { projection.set_projection(WT_Projection::Stretch); }));
  rows.push_back(attribute<WT_Text_HAlign>(
      "WT_Text_HAlign", 109, [](const WT_Text_HAlign& align) { EXPECT_EQ(align.alignment(), 0); },
      [](WT_Text_HAlign& align) { align.set_alignment(WT_Text_HAlign::Right); }));
  rows.push_back(attribute<WT_Text_VAlign>(
      "WT_Text_VAlign", 110, [](const WT_Text_VAlign& align) { EXPECT_EQ(align.alignment(), 1); },
      [](WT_Text_VAlign& align) { align.set_alignment(WT_Text_VAlign::Capline); }));
  rows.push_back(attribute<WT_Text_Background>(
      "WT_Text_Background", 108,
      [](const WT_Text_Background& background) {
        EXPECT_EQ(background.background(), 0);
        EXPECT_EQ(background.offset(), 0);
      },
      [](WT_Text_Background& background) { background.set_offset(10); }));
  // The call set_scale(0.0) must leave two of these patterns equal, whereas the same call on a
  // WT_Fill_Pattern makes it differ. Do not carry the comparison of one class over to the other.
  rows.push_back(attribute<WT_User_Fill_Pattern>(
      "WT_User_Fill_Pattern", 113,
      [](const WT_User_Fill_Pattern& pattern) {
        EXPECT_EQ(pattern.pattern_number(), -1);
        EXPECT_EQ(pattern.fill_pattern(), nullptr);
        EXPECT_EQ(pattern.scale().scale(), 0.0);
        EXPECT_FALSE(pattern.scale_present());
      },
      [](WT_User_Fill_Pattern& pattern) { pattern.set_pattern_number(3); },
      [](WT_User_Fill_Pattern& pattern) { pattern.set_scale(0.0); }));
  rows.push_back(attribute<WT_User_Hatch_Pattern>(
      "WT_User_Hatch_Pattern", 114,
      [](const WT_User_Hatch_Pattern& pattern) {
        EXPECT_EQ(pattern.pattern_number(), -1);
        EXPECT_EQ(pattern.first_size(), 0);
        EXPECT_EQ(pattern.second_size(), 0);
        EXPECT_EQ(pattern.entry_count(), 0);
      },
      [](WT_User_Hatch_Pattern& pattern) { pattern.set_second_size(8); }));
  // Only the last coordinate of the box moves, from 0 to 1, so all the coordinates before it agree
  // and the comparison has to reach the last one. A view's name does not count, unlike a
  // viewport's in the next row.
  rows.push_back(attribute<WT_View>(
      "WT_View", 65,
      [](const WT_View& view) {
        EXPECT_EQ(view.box(), WT_Logical_Box(0, 0, 0, 0));
        EXPECT_TRUE(view.name().is_empty());
        EXPECT_FALSE(view.named());
      },
      [](WT_View& view) { view.set_box(WT_Logical_Box(0, 0, 0, 1)); },
      [](WT_View& view) {
        view.name().set_narrow(4, "Plan");
        view.set_named(true);
      }));
  rows.push_back(attribute<WT_Viewport>(
      "WT_Viewport", 66,
      [](const WT_Viewport& viewport) {
        EXPECT_TRUE(viewport.name().is_empty());
        EXPECT_EQ(viewport.clip(), nullptr);
        EXPECT_EQ(viewport.option_flags(), 0);
        EXPECT_EQ(viewport.read_serial(), -1);
      },
      [](WT_Viewport& viewport) { viewport.name().set_narrow(5, "Sheet"); }));
  rows.push_back(attribute<WT_Visibility>(
      "WT_Visibility", 68,
      [](const WT_Visibility& visibility) { EXPECT_TRUE(visibility.visible()); },
      [](WT_Visibility& visibility) { visibility = false; }));

  rows.push_back(option<WT_Pattern_Scale>(
      "WT_Pattern_Scale", 47,
      [](const WT_Pattern_Scale& scale) { EXPECT_EQ(scale.scale(), 0.0); }));
  // The option by itself starts with an empty name; the name Arial in the WT_Font row is there
  // only once the option is part of a font.
  rows.push_back(option<WT_Font_Option_Font_Name>(
      "WT_Font_Option_Font_Name", 70,
      [](const WT_Font_Option_Font_Name& name) { EXPECT_TRUE(name.name().is_empty()); }));
  rows.push_back(option<WT_Font_Option_Charset>(
      "WT_Font_Option_Charset", 71,
      [](const WT_Font_Option_Charset& charset) { EXPECT_EQ(charset.charset(), 1); }));
  rows.push_back(option<WT_Font_Option_Pitch>(
      "WT_Font_Option_Pitch", 72,
      [](const WT_Font_Option_Pitch& pitch) { EXPECT_EQ(pitch.pitch(), 2); }));
  rows.push_back(option<WT_Font_Option_Family>(
      "WT_Font_Option_Family", 73,
      [](const WT_Font_Option_Family& family) { EXPECT_EQ(family.family(), 0x10); }));
  rows.push_back(option<WT_Font_Option_Style>(
      "WT_Font_Option_Style", 74, [](const WT_Font_Option_Style& style) {
        EXPECT_FALSE(style.bold() || style.italic() || style.underlined());
      }));
  rows.push_back(option<WT_Font_Option_Height>(
      "WT_Font_Option_Height", 75,
      [](const WT_Font_Option_Height& height) { EXPECT_EQ(height.height(), 1000); }));
  rows.push_back(option<WT_Font_Option_Rotation>(
      "WT_Font_Option_Rotation", 76,
      [](const WT_Font_Option_Rotation& rotation) { EXPECT_EQ(rotation.rotation(), 0); }));
  rows.push_back(option<WT_Font_Option_Width_Scale>(
      "WT_Font_Option_Width_Scale", 77,
      [](const WT_Font_Option_Width_Scale& scale) { EXPECT_EQ(scale.width_scale(), 1024); }));
  rows.push_back(option<WT_Font_Option_Spacing>(
      "WT_Font_Option_Spacing", 78,
      [](const WT_Font_Option_Spacing& spacing) { EXPECT_EQ(spacing.spacing(), 1024); }));
  rows.push_back(option<WT_Font_Option_Oblique>(
      "WT_Font_Option_Oblique", 79,
      [](const WT_Font_Option_Oblique& oblique) { EXPECT_EQ(oblique.oblique(), 0); }));
  rows.push_back(option<WT_Font_Option_Flags>(
      "WT_Font_Option_Flags", 80,
      [](const WT_Font_Option_Flags& flags) { EXPECT_EQ(flags.flags(), 0); }));
  // From here the options nested in WT_Line_Style share the number 47 with WT_Pattern_Scale. The
  // number alone cannot say which class an object has, and the class table must give 47 for each
  // of these names.
  rows.push_back(option<WT_Line_Style::WT_Adapt_Patterns>(
      "WT_Line_Style::WT_Adapt_Patterns", 47,
      [](const WT_Line_Style::WT_Adapt_Patterns& adapt) { EXPECT_FALSE(adapt.value()); }));
  rows.push_back(option<WT_Line_Style::WT_Line_Join>(
      "WT_Line_Style::WT_Line_Join", 47,
      [](const WT_Line_Style::WT_Line_Join& join) { EXPECT_EQ(join.value(), 0); }));
  rows.push_back(option<WT_Line_Style::WT_Dash_Start_Cap>(
      "WT_Line_Style::WT_Dash_Start_Cap", 47,
      [](const WT_Line_Style::WT_Dash_Start_Cap& cap) { EXPECT_EQ(cap.value(), 0); }));
  rows.push_back(option<WT_Line_Style::WT_Dash_End_Cap>(
      "WT_Line_Style::WT_Dash_End_Cap", 47,
      [](const WT_Line_Style::WT_Dash_End_Cap& cap) { EXPECT_EQ(cap.value(), 0); }));
  rows.push_back(option<WT_Line_Style::WT_Line_Start_Cap>(
      "WT_Line_Style::WT_Line_Start_Cap", 47,
      [](const WT_Line_Style::WT_Line_Start_Cap& cap) { EXPECT_EQ(cap.value(), 0); }));
  rows.push_back(option<WT_Line_Style::WT_Line_End_Cap>(
      "WT_Line_Style::WT_Line_End_Cap", 47,
      [](const WT_Line_Style::WT_Line_End_Cap& cap) { EXPECT_EQ(cap.value(), 0); }));
  rows.push_back(option<WT_Line_Style::WT_Miter_Angle>(
      "WT_Line_Style::WT_Miter_Angle", 47,
      [](const WT_Line_Style::WT_Miter_Angle& angle) { EXPECT_EQ(angle.value(), 10); }));
  rows.push_back(option<WT_Line_Style::WT_Miter_Length>(
      "WT_Line_Style::WT_Miter_Length", 47,
      [](const WT_Line_Style::WT_Miter_Length& length) { EXPECT_EQ(length.value(), 6); }));
  // No default value is checked for this class. The row still covers its number, kind, name in the
  // table, and reading and writing.
  rows.push_back(option<WT_Viewport_Option_Viewport_Units>(
      "WT_Viewport_Option_Viewport_Units", 67, [](const WT_Viewport_Option_Viewport_Units&) {}));
  return rows;
}

// Takes each row through the checks that need one object at a time. The EXPECT checks let the loop
// go on after a failure, and the trace names the class concerned.
TEST(AttributeDeclarations, NumbersDefaultsAndComparisons) {
  const std::vector<Declaration> rows = declarations();
  for (size_t i = 0; i < rows.size(); ++i) {
    const Declaration& row = rows[i];
    SCOPED_TRACE(row.name);
    const std::unique_ptr<WT_Object> object = row.make();
    EXPECT_EQ(object->class_code(), row.code);
    EXPECT_EQ(object->object_kind(), row.kind);
    // The class table knows the class by this name and number.
    EXPECT_EQ(WT_Class_Code::for_class_name(row.name.c_str()), row.code);
    // Asked of an object straight from its default constructor, before anything has been read into
    // it.
    EXPECT_FALSE(object->materialized());
    row.check_defaults(*object);
    if (row.check_comparison) row.check_comparison();
  }
}

// Every comparison first asks for its own class: two defaults of different classes whose values
// happen to agree are never equal.
TEST(AttributeDeclarations, ComparisonsRefuseOtherClasses) {
  const std::vector<Declaration> rows = declarations();
  std::vector<std::unique_ptr<WT_Object>> attributes;
  // Options have to be left out: the loops below cast each object to WT_Attribute without a check,
  // which is wrong for an object of another kind.
  for (const Declaration& row : rows)
    if (row.kind == WT_Object_Kind::Attribute) attributes.push_back(row.make());
  // Covers each pair in both orders, since the comparison of the left-hand object does the work.
  // On the diagonal an object meets itself and must be equal, so the expected answer is simply i
  // == j.
  for (size_t i = 0; i < attributes.size(); ++i)
    for (size_t j = 0; j < attributes.size(); ++j) {
      const auto& a = static_cast<const WT_Attribute&>(*attributes[i]);
      const auto& b = static_cast<const WT_Attribute&>(*attributes[j]);
      EXPECT_EQ(a == b, i == j) << a.class_code() << " against " << b.class_code();
    }
}

// Every attribute class and option reads and writes itself: none answers Result_Not_Supported
// for want of a reader or writer. Options are read and written through their owners
// (read_option, emit_option).
TEST(AttributeDeclarations, EveryClassReadsAndWritesItself) {
  for (const Declaration& row : declarations()) {
    SCOPED_TRACE(row.name);
    // File and stream are new for each row, so nothing that one class reads or writes can affect
    // the answer of the next.
    WT_File file;
    Memory_Stream stream;
    w2d_test::attach_memory(file, stream, true);
    // A reader that is built finds no bytes.
    file.set_read_callback([](WT_File&, int32_t, int32_t& count_read, void*) {
      // Sets the count as well as the result, so a reader that looks at either one learns that
      // nothing came.
      count_read = 0;
      return WT_Result::Result_Stream_At_End;
    });
    WT_Opcode opcode;
    const std::unique_ptr<WT_Object> object = row.make();
    WT_Result::Enum read = WT_Result::Result_Done;
    WT_Result::Enum written = WT_Result::Result_Done;
    if (row.kind == WT_Object_Kind::Option) {
      auto& option_object = static_cast<WT_Option&>(*object);
      // Every option gets the same plain attribute as its owner, whichever class it belongs to in
      // use. That is enough here, because only the presence of a reader and a writer is being
      // asked about.
      WT_Fill owner;
      read = option_object.read_option(owner, opcode, file);
      written = option_object.emit_option(owner, file);
    } else {
      read = object->read_operands(opcode, file);
      written = object->emit(file);
    }
    // Any result but Result_Not_Supported passes. A reader may well fail here, as its source is
    // already at its end; the test asks only whether the class has a reader and a writer, not
    // whether they succeed.
    EXPECT_NE(read, WT_Result::Result_Not_Supported);
    EXPECT_NE(written, WT_Result::Result_Not_Supported);
  }
}

// ---- Colour maps and colour mapping ---------------------------------------------------------

std::string palette_hex(const WT_Color_Map& map) {
  std::vector<uint8_t> bytes;
  // Goes straight to entries() rather than through entry(), which uses only the low 8 bits of the
  // index and answers for places past the count. Only what the map really stores is written out.
  for (int32_t i = 0; i < map.count(); ++i) {
    const WT_RGBA32 entry = map.entries()[i];
    // Red, green, blue, alpha is the order in which the Python script packs each colour. The two
    // hex texts can be compared only while both keep it.
    bytes.insert(bytes.end(), {entry.m_r, entry.m_g, entry.m_b, entry.m_a});
  }
  return w2d_test::hex(bytes);
}

// The script's parts add up to 10 + 216 + 20 + 10 = 256 entries of 4 bytes. In the cube blue runs
// fastest and red slowest, so red step 1, green 0, blue 2 is entry 10 + 36 + 2 = 48, with the
// colour 0x33, 0, 0x66. The greys are rounded down: step 1 is 255 / 19 = 13.
TEST(ColorMapDeclaration, NewerPaletteFollowsItsRules) {
  // The version-38 palette built independently from its rules: ten fixed colours, the colour
  // cube, the grey ramp and ten fixed colours.
  const std::vector<std::string> expected = w2d_test::python_hex(
      {"b''.join(bytes((r, g, b, 255)) for r, g, b in palette)"},
      "first = [(0,0,0),(128,0,0),(0,128,0),(128,128,0),(0,0,128),(128,0,128),(0,128,128),\n"
      "         (192,192,192),(192,220,192),(166,202,240)]\n"
      "levels = [0, 51, 102, 153, 204, 255]\n"
      "cube = [(levels[r], levels[g], levels[b]) for r in range(6) for g in range(6)\n"
      "        for b in range(6)]\n"
      "greys = [(k * 255 // 19,) * 3 for k in range(20)]\n"
      "last = [(255,251,240),(160,160,164),(128,128,128),(255,0,0),(0,255,0),(255,255,0),\n"
      "        (0,0,255),(255,0,255),(0,255,255),(255,255,255)]\n"
      "palette = first + cube + greys + last\n");
  // Has to stop the test when it fails, because expected[0] is read right after it.
  ASSERT_EQ(expected.size(), 1u);
  EXPECT_EQ(palette_hex(WT_Color_Map(38)), expected[0]);
  // A later version gets the same palette, so 38 is a lower bound and not a single match.
  EXPECT_EQ(palette_hex(WT_Color_Map(601)), expected[0]);
}

TEST(ColorMapDeclaration, OlderPaletteEntries) {
  // The number given to the constructor chooses the palette. 37 gives the older one and 38 the
  // newer, so the change lies exactly between these two.
  const WT_Color_Map map(37);
  EXPECT_EQ(map.count(), 256);
  EXPECT_EQ(map.serial(), -1);
  struct Row {
    int32_t index;
    int r, g, b;
  };
  // Fixed colours, hue wheel entries where a simple hue rule would be off (37, 46), the last
  // hue and the grey tail.
  const Row rows[] = {{0, 0, 0, 0},      {1, 255, 0, 0},      {9, 220, 220, 220},
                      {10, 255, 0, 0},   {11, 255, 127, 127}, {37, 149, 112, 74},
                      {46, 149, 112, 0}, {129, 57, 114, 100}, {249, 114, 57, 71},
                      {250, 84, 84, 84}, {255, 255, 255, 255}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    expect_rgba(map.entry(row.index), row.r, row.g, row.b, 255);
  }
  // The rows above sample some entries only; alpha is checked for every one of the 256.
  for (int32_t i = 0; i < map.count(); ++i) EXPECT_EQ(map.entries()[i].m_a, 255) << i;
  // Both default maps carry the default serial, so they are taken as equal.
  EXPECT_TRUE(map == WT_Color_Map(38));
}

TEST(ColorMapDeclaration, EntriesSerialsAndCopies) {
  WT_File file;
  WT_Color_Map map;
  const WT_RGBA32 two[2] = {WT_RGBA32(0, 0, 0, 255), WT_RGBA32(255, 255, 255, 255)};
  // Asking for the next serial does not use it up. set() takes this number for the map, which is
  // why the file then offers serial + 1.
  const int32_t serial = file.next_object_serial();
  ASSERT_EQ(map.set(2, two, file), WT_Result::Result_Done);
  EXPECT_EQ(map.count(), 2);
  EXPECT_EQ(map.serial(), serial);
  EXPECT_EQ(file.next_object_serial(), serial + 1);
  // Past the count, and through the low 8 bits of the index.
  expect_rgba(map.entry(5), 0, 0, 0, 255);
  // 257 & 255 is 1, so this reads the white entry, although the map holds just two.
  expect_rgba(map.entry(257), 255, 255, 255, 255);

  // Another serial, the same entries: equal.
  WT_Color_Map same;
  ASSERT_EQ(same.set(2, two, file), WT_Result::Result_Done);
  EXPECT_TRUE(same == map);
  const WT_Color_Map copy(map);
  EXPECT_EQ(copy.serial(), map.serial());
  // The copy has the same serial but storage of its own. Were the storage shared, clear() on the
  // original further down would take the entries from the copy, which is assigned back afterwards.
  EXPECT_NE(copy.entries(), map.entries());
  EXPECT_TRUE(copy == map);

  // A refused count must be noticed before anything is read or changed: the array holds only two
  // entries, and the map must still have its old two afterwards. 65536 is one more than 16 bits
  // can count.
  EXPECT_EQ(map.set(-1, two, file), WT_Result::Result_Bad_Stream_Data);
  EXPECT_EQ(map.set(65536, two, file), WT_Result::Result_Bad_Stream_Data);
  EXPECT_EQ(map.count(), 2);

  map.clear();
  EXPECT_EQ(map.count(), 0);
  // A cleared map gets -2 rather than the -1 of the default maps. Equal serials count as the same
  // map, so with -1 an empty map would pass for a full default one.
  EXPECT_EQ(map.serial(), -2);
  EXPECT_EQ(map.entries(), nullptr);
  WT_Color_Map other_empty;
  other_empty.clear();
  // A count of 0 with no array is valid input. This map takes a serial from the file while the
  // other has -2, so the equality below has to come from both being empty.
  ASSERT_EQ(other_empty.set(0, nullptr, file), WT_Result::Result_Done);
  EXPECT_TRUE(other_empty == map);
  // Assigning over a map replaces its entries.
  map = copy;
  EXPECT_TRUE(map == copy);
  // Through a reference, as a self-assignment reaches a class in practice.
  const WT_Color_Map& same_map = map;
  map = same_map;
  EXPECT_EQ(map.count(), 2);
}

TEST(ColorMapDeclaration, CubeSlotsAndMappingModes) {
  struct Slot_Row {
    uint8_t r, g, b;
    int32_t slot;
  };
  // The rows agree with slot = 36 * r + 6 * g + b, where a channel's step is its value * 6 / 256
  // rounded down. 128 gives step 3, so grey is 108 + 18 + 3 = 129. 42 gives 0 and 43 gives 1, so
  // the last row is slot 6.
  const Slot_Row slots[] = {
      {255, 0, 0, 180}, {128, 128, 128, 129}, {0, 0, 0, 0}, {255, 255, 255, 215}, {42, 43, 0, 6}};
  for (const Slot_Row& row : slots) EXPECT_EQ(WT_Color(row.r, row.g, row.b).cube_slot(), row.slot);

  WT_File file;
  // Entry 180 holds red with another alpha; entry 3 holds red exactly.
  std::vector<WT_RGBA32> entries(216, WT_RGBA32(9, 9, 9, 255));
  // Red belongs in slot 5 * 36 = 180. With a different alpha there and the exact colour at 3, a
  // mode that trusts the slot, one that checks it and one that goes on to search all answer
  // differently.
  entries[180] = WT_RGBA32(255, 0, 0, 128);
  entries[3] = WT_RGBA32(255, 0, 0, 255);
  WT_Color_Map map;
  ASSERT_EQ(map.set(216, entries.data(), file), WT_Result::Result_Done);
  WT_Color_Map short_map;
  // Its four entries take in the exact red at 3 but do not reach slot 180.
  ASSERT_EQ(short_map.set(4, entries.data(), file), WT_Result::Result_Done);
  WT_Color_Map empty;
  empty.clear();

  const WT_Color red(255, 0, 0);
  struct Mode_Row {
    const char* what;
    int32_t mode;
    const WT_Color_Map* map;
    int32_t index;
  };
  // Map_To_Cube returns 180 without looking at the map, even one of four entries, so its callers
  // must check the range themselves. Map_To_Cube_Exact gives -1 when the slot differs, and the two
  // combined modes fall back to a search, which finds 3. On an empty map the nearest mode gives
  // -1, although find_closest() alone answers 0.
  const Mode_Row rows[] = {
      {"no mapping", WT_Color::No_Mapping, &map, -1},
      {"slot holds another alpha", WT_Color::Map_To_Cube_Exact, &map, -1},
      {"slot unchecked, map too short", WT_Color::Map_To_Cube, &short_map, 180},
      {"exact search", WT_Color::Map_To_Cube_Or_Exact, &map, 3},
      {"nearest", WT_Color::Map_To_Cube_Or_Closest, &map, 3},
      {"exact search, empty map", WT_Color::Map_To_Cube_Or_Exact, &empty, -1},
      {"nearest, empty map", WT_Color::Map_To_Cube_Or_Closest, &empty, -1},
      {"unknown mode", 5, &map, -1},
  };
  for (const Mode_Row& row : rows)
    EXPECT_EQ(red.map_index(row.mode, *row.map), row.index) << row.what;

  // The slot wins when it is exact there.
  entries[180] = WT_RGBA32(255, 0, 0, 255);
  ASSERT_EQ(map.set(216, entries.data(), file), WT_Result::Result_Done);
  // Entry 3 still holds the same red, so an answer of 180 shows that the slot is tried before the
  // search from the start.
  EXPECT_EQ(red.map_index(WT_Color::Map_To_Cube_Exact, map), 180);
  EXPECT_EQ(red.map_index(WT_Color::Map_To_Cube_Or_Exact, map), 180);
}

TEST(ColorMapDeclaration, ExactAndClosestSearches) {
  WT_File file;
  const WT_RGBA32 black_white[2] = {WT_RGBA32(0, 0, 0, 255), WT_RGBA32(255, 255, 255, 255)};
  WT_Color_Map map;
  ASSERT_EQ(map.set(2, black_white, file), WT_Result::Result_Done);
  // Each channel is 100 away from black and 155 from white, so black is nearer. For 200 it is 200
  // against 55, and white wins.
  EXPECT_EQ(map.find_closest(WT_Color(100, 100, 100)), 0);
  EXPECT_EQ(map.find_closest(WT_Color(200, 200, 200)), 1);
  EXPECT_EQ(map.find_exact(WT_Color(200, 200, 200)), -1);
  EXPECT_EQ(map.find_exact(WT_Color(255, 255, 255)), 1);

  // Entries 3 and 7 both at distance 1: the first wins.
  std::vector<WT_RGBA32> entries(8, WT_RGBA32(0, 0, 0, 0));
  entries[3] = WT_RGBA32(10, 10, 11, 255);
  entries[7] = WT_RGBA32(10, 10, 9, 255);
  ASSERT_EQ(map.set(8, entries.data(), file), WT_Result::Result_Done);
  EXPECT_EQ(map.find_closest(WT_Color(10, 10, 10)), 3);
  // A colour's own index is taken when the entry there is its colour, even past earlier equal
  // entries.
  entries[5] = entries[3];
  ASSERT_EQ(map.set(8, entries.data(), file), WT_Result::Result_Done);
  // Entries 3 and 5 are now the same colour. A colour taken from the map at 5 remembers that index
  // and finds itself there; one made from the bare value has no such index and gets the first
  // match, 3.
  EXPECT_EQ(map.find_exact(WT_Color(5, map)), 5);
  EXPECT_EQ(map.find_exact(WT_Color(entries[3])), 3);

  WT_Color_Map empty;
  empty.clear();
  // The answer is 0 even though an empty map has no entry 0, so it must not be used as an index
  // before the count is known.
  EXPECT_EQ(empty.find_closest(WT_Color(1, 2, 3)), 0);
  // A colour taken from past a map's end is opaque black and keeps its index.
  const WT_Color beyond(200, empty);
  expect_rgba(beyond.rgba(), 0, 0, 0, 255);
  EXPECT_EQ(beyond.index(), 200);
}

// ---- Dash patterns ---------------------------------------------------------------------------

TEST(DashPatternDeclaration, SetDashes) {
  const int16_t values[4] = {10, 5, 20, 5};
  struct Row {
    const char* what;
    int32_t count;
    const int16_t* values;
    WT_Result::Enum result;
    int32_t count_after;
  };
  // Each row starts from a pattern with number 3 and four values. A refused call must leave both
  // as they were. 32768 is one more than int16_t can hold, and it must be refused before the
  // values are read, as there are only four. A null array is no error: it empties the pattern and
  // still sets the number.
  const Row rows[] = {
      {"two values", 2, values, WT_Result::Result_Done, 2},
      {"odd count", 3, values, WT_Result::Result_Not_For_Target_Version, 4},
      {"negative count", -2, values, WT_Result::Result_Bad_Stream_Data, 4},
      {"count beyond 16 bits", 32768, values, WT_Result::Result_Bad_Stream_Data, 4},
      {"no values", 4, nullptr, WT_Result::Result_Done, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    WT_Dash_Pattern pattern(3, 4, values);
    EXPECT_EQ(pattern.set_dashes(7, row.count, row.values), row.result);
    EXPECT_EQ(pattern.count(), row.count_after);
    EXPECT_EQ(pattern.number(), row.result == WT_Result::Result_Done ? 7 : 3);
    if (row.count_after > 0) {
      // Index 1 exists after either outcome and is 5 both in the first two values and in all four,
      // so one check serves the changed and the unchanged pattern.
      EXPECT_EQ(pattern.values()[1], 5);
    }
  }

  WT_Dash_Pattern pattern(5, 4, values);
  // Set from its own values.
  ASSERT_EQ(pattern.set_dashes(6, pattern.count(), pattern.values()), WT_Result::Result_Done);
  // The values came from the pattern's own storage, so set_dashes() has to copy them before it
  // lets that storage go. Done the other way round it would read freed memory.
  EXPECT_EQ(pattern.values()[2], 20);
  const WT_Dash_Pattern copy(pattern);
  EXPECT_NE(copy.values(), pattern.values());
  EXPECT_TRUE(copy == pattern);
  // Assigning a number drops the dashes along with the old number, leaving a pattern that has only
  // its number.
  pattern = 9;
  EXPECT_EQ(pattern.number(), 9);
  EXPECT_EQ(pattern.count(), 0);
  // A constructor cannot return a result, so the odd count that set_dashes() answers with an error
  // is thrown here as a WT_Result.
  EXPECT_THROW(WT_Dash_Pattern(1, 3, values), WT_Result);

  // A list owns the copies it holds and deletes them when emptied.
  WT_Item_List list;
  // Only objects made with new may go into the list, since it deletes what it holds. Adding the
  // local patterns themselves would delete objects on the stack.
  list.add_tail(new WT_Dash_Pattern(copy));
  list.add_tail(new WT_Dash_Pattern(pattern));
  list.delete_all_items();
  EXPECT_TRUE(list.is_empty());
}

// ---- Shared pattern data -----------------------------------------------------------------------

TEST(UserFillPatternDeclaration, BitmapIsSharedByCount) {
  const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // The constructor's first two arguments are in the opposite order to the accessors: 4, 2 gives a
  // first dimension of 2 and a second of 4. The third is the number of bytes. There is no delete
  // for this object, as its holders destroy it by count.
  auto* bitmap = new WT_User_Fill_Pattern::Fill_Pattern(4, 2, 8, bytes);
  EXPECT_EQ(bitmap->first_dimension(), 2);
  EXPECT_EQ(bitmap->second_dimension(), 4);
  // A new bitmap belongs to no one yet. The first pattern that takes it raises the count to 1, and
  // from then on the patterns decide how long it lives.
  EXPECT_EQ(bitmap->referenceCount(), 0);
  {
    WT_User_Fill_Pattern pattern(3, bitmap);
    EXPECT_EQ(bitmap->referenceCount(), 1);
    {
      WT_User_Fill_Pattern copy(pattern);
      EXPECT_EQ(copy.fill_pattern(), bitmap);
      EXPECT_EQ(bitmap->referenceCount(), 2);
      const WT_User_Fill_Pattern& same = copy;
      copy = same;
      pattern = copy;
      // Both assignments gave a pattern the bitmap it already held, so the count must still be one
      // for each of the two patterns.
      EXPECT_EQ(bitmap->referenceCount(), 2);
      EXPECT_TRUE(copy == pattern);
    }
    EXPECT_EQ(bitmap->referenceCount(), 1);

    // An equal bitmap of its own compares equal; other bytes do not.
    WT_User_Fill_Pattern twin(3, new WT_User_Fill_Pattern::Fill_Pattern(4, 2, 8, bytes));
    // The two patterns point to different bitmaps, so the equality has to come from the contents
    // and not from the pointers.
    EXPECT_TRUE(twin == pattern);
    const uint8_t other_bytes[8] = {1, 2, 3, 4, 5, 6, 7, 9};
    twin.set_fill_pattern(new WT_User_Fill_Pattern::Fill_Pattern(4, 2, 8, other_bytes));
    EXPECT_FALSE(twin == pattern);
    twin.set_fill_pattern(nullptr);
    EXPECT_FALSE(twin == pattern);
    // A NaN scale is never equal.
    WT_User_Fill_Pattern nan_scale(pattern);
    nan_scale.set_scale(std::nan(""));
    // Comparing the object with itself rules out a shortcut that calls an object equal to itself
    // without looking, since NaN differs even from itself.
    EXPECT_FALSE(nan_scale == nan_scale);
  }
  // The last holder destroyed the bitmap: the sanitizer reports a leak or a double free here.

  const WT_User_Fill_Pattern::Fill_Pattern no_bytes(1, 1, 100, nullptr);
  // Without data the given size of 100 is not kept, so data_size() never promises bytes behind a
  // null pointer. This object is a local that no pattern holds, because a holder would destroy it
  // when its count ran out.
  EXPECT_EQ(no_bytes.data_size(), 0u);
  EXPECT_EQ(no_bytes.data(), nullptr);
}

TEST(UserHatchPatternDeclaration, EntriesAreSharedByCount) {
  const double line_values[5] = {0.5, 1.0, 45.0, 2.0, 0.0};
  const double dashes[2] = {1.0, 0.5};
  auto* entry = new WT_User_Hatch_Pattern::Hatch_Pattern(line_values, 2, dashes);
  // Line values are numbered from 1, so 3 is the third of the five given. Number 6 is past the end
  // and answers 0.0 instead of reading beyond the array.
  EXPECT_EQ(entry->line_value(3), 45.0);
  EXPECT_EQ(entry->line_value(6), 0.0);
  WT_User_Hatch_Pattern pattern(4, 10, 20);
  ASSERT_EQ(pattern.add_entry(entry), WT_Result::Result_Done);
  // Adding the entry makes the pattern one of its holders, so the test must not delete it.
  EXPECT_EQ(entry->referenceCount(), 1);
  {
    WT_User_Hatch_Pattern copy(pattern);
    EXPECT_EQ(copy.entry(0), entry);
    EXPECT_EQ(entry->referenceCount(), 2);
    const WT_User_Hatch_Pattern& same = copy;
    copy = same;
    pattern = copy;
    // As with bitmaps, assigning a pattern to itself or to one with the same entry must neither
    // lose nor gain a count.
    EXPECT_EQ(entry->referenceCount(), 2);
    EXPECT_TRUE(copy == pattern);
  }
  EXPECT_EQ(entry->referenceCount(), 1);

  // Entries of their own with the same values compare equal.
  WT_User_Hatch_Pattern twin(4, 10, 20);
  ASSERT_EQ(twin.add_entry(new WT_User_Hatch_Pattern::Hatch_Pattern(line_values, 2, dashes)),
            WT_Result::Result_Done);
  EXPECT_TRUE(twin == pattern);
  const double other_dashes[2] = {1.0, 0.25};
  // The hold on the old entry is given up here, which destroys it as twin was its only holder. The
  // entry added next differs just in its second dash, 0.25 against 0.5, so the comparison has to
  // go down to the dashes.
  twin.clear_entries();
  ASSERT_EQ(twin.add_entry(new WT_User_Hatch_Pattern::Hatch_Pattern(line_values, 2, other_dashes)),
            WT_Result::Result_Done);
  EXPECT_FALSE(twin == pattern);
  // The pattern has a single entry at index 0. One step past either end gives null, so a caller
  // can test the answer instead of checking the range first.
  EXPECT_EQ(pattern.entry(1), nullptr);
  EXPECT_EQ(pattern.entry(-1), nullptr);
}

// ---- Pen patterns and their maps ---------------------------------------------------------------

TEST(PenPatternDeclaration, MapOwnership) {
  const WT_Color_Map map(38);
  WT_Pen_Pattern owning(2, 40);
  // With true the pattern makes a copy of the map and owns that, which is why the pointer differs
  // from &map below. The caller's map is left alone and need not outlive the pattern.
  owning.set_color_map(&map, true);
  ASSERT_NE(owning.color_map(), nullptr);
  EXPECT_NE(owning.color_map(), &map);
  EXPECT_TRUE(owning.owns_color_map());

  WT_Pen_Pattern sharing(2, 40);
  // With false the pattern keeps the caller's pointer, so the map has to live at least as long as
  // the pattern and any pattern assigned from it.
  sharing.set_color_map(&map, false);
  EXPECT_EQ(sharing.color_map(), &map);
  EXPECT_FALSE(sharing.owns_color_map());
  // Who owns the map does not count; the two patterns are equal because the maps are.
  EXPECT_TRUE(owning == sharing);

  // A copy of an owning pattern owns a copy of its own, and outlives the original.
  auto copy = std::make_unique<WT_Pen_Pattern>(owning);
  EXPECT_TRUE(copy->owns_color_map());
  EXPECT_NE(copy->color_map(), owning.color_map());
  // The source of the assignment is destroyed before target is used again. If target had taken
  // over the pointer instead of making its own copy, the comparison that follows would read a
  // deleted map.
  WT_Pen_Pattern target;
  target = *copy;
  copy.reset();
  EXPECT_TRUE(target == owning);
  // Assigning a sharing pattern releases the owned copy and shares.
  target = sharing;
  EXPECT_EQ(target.color_map(), &map);
  EXPECT_FALSE(target.owns_color_map());

  // A map on one side only makes them different.
  const WT_Pen_Pattern without_map(2, 40);
  // Asked from both sides, because either operand may be the one without a map and neither order
  // may follow the null pointer.
  EXPECT_FALSE(without_map == sharing);
  EXPECT_FALSE(sharing == without_map);
  // Assigning a number changes the pattern's number alone and leaves its value at 40.
  target = 7;
  EXPECT_EQ(target.pattern(), 7);
  EXPECT_EQ(target.value(), 40u);
}

// ---- URL lists --------------------------------------------------------------------------------

TEST(URLDeclaration, ListsCopyAndCompareByText) {
  WT_URL url;
  ASSERT_EQ(url.add_item(4, text("http://a/b"), text("Link")), WT_Result::Result_Done);
  ASSERT_EQ(url.add_item(9, text("http://c/d"), text("")), WT_Result::Result_Done);
  // Marks the original's first item as emitted, to show below that the copy does not take the mark
  // over.
  static_cast<WT_URL_Item*>(url.items().head())->set_emitted(true);

  WT_URL copy(url);
  ASSERT_EQ(copy.items().count_items(), 2);
  const auto* first = static_cast<const WT_URL_Item*>(copy.items().head());
  EXPECT_EQ(first->index(), 4);
  EXPECT_EQ(narrow(first->address()), "http://a/b");
  EXPECT_FALSE(first->emitted());
  EXPECT_TRUE(copy == url);

  // Indices do not take part; addresses compare with letter case.
  static_cast<WT_URL_Item*>(copy.items().head())->set_index(0);
  EXPECT_TRUE(copy == url);
  static_cast<WT_URL_Item*>(copy.items().tail())->address().set_narrow(10, "http://C/d");
  EXPECT_FALSE(copy == url);

  // URLs read as the same object (same read serial) with as many items are equal whatever the
  // items say.
  copy.items().set_read_serial(12);
  url.items().set_read_serial(12);
  EXPECT_TRUE(copy == url);
  url.clear();
  EXPECT_TRUE(url.items().is_empty());
  // Two items against none: the shortcut for equal read serials also asks for equal counts, so it
  // cannot make these two equal.
  EXPECT_FALSE(copy == url);

  WT_URL_List list;
  list.copy_from(copy.items());
  // Copying a list from itself must leave its two items in place. Emptying the target first would
  // lose them, and simply adding to it would give four.
  list.copy_from(list);
  EXPECT_EQ(list.count_items(), 2);
  EXPECT_TRUE(list.same_items(copy.items()));
}

TEST(URLDeclaration, AttributeURLClearKeepsSerial) {
  WT_Attribute_URL url(52);
  ASSERT_EQ(url.add_item(0, text("http://a/b"), text("Link")), WT_Result::Result_Done);
  WT_Attribute_URL copy(url);
  EXPECT_EQ(copy.target_class(), 52);
  EXPECT_EQ(copy.items().count_items(), 1);
  EXPECT_TRUE(copy == url);
  copy.clear();
  // clear() resets the target class as well as emptying the list, so the assignment from url
  // further down has to bring back both for the two to be equal again.
  EXPECT_EQ(copy.target_class(), -1);
  EXPECT_TRUE(copy.items().is_empty());
  EXPECT_EQ(copy.serial(), -1);
  copy = url;
  EXPECT_TRUE(copy == url);
}

// ---- Option masks ----------------------------------------------------------------------------

TEST(FontDeclaration, AssignSetOptionsCopiesTheMaskedOptions) {
  // Options go from source to target only where the source's mask has their bit. The charset is
  // set to Greek without its bit, so the target must keep its default of 1.
  WT_Font source;
  source.height().set_height(2000);
  source.charset().set_charset(WT_Font_Option_Charset::Greek);
  source.font_name().name().set_narrow(5, "Times");
  source.set_option_mask(WT_Font::Height_Bit | WT_Font::Name_Bit);
  WT_Font target;
  target.set_option_mask(WT_Font::Flags_Bit);
  WT_Font::assign_set_options(target, source);
  EXPECT_EQ(target.height().height(), 2000);
  EXPECT_EQ(narrow(target.font_name().name()), "Times");
  EXPECT_EQ(target.charset().charset(), 1);
  // The source's mask takes the place of the target's, so the Flags bit set before the call is
  // gone. WT_Line_Style differs here and joins the two masks.
  EXPECT_EQ(target.option_mask(), WT_Font::Height_Bit | WT_Font::Name_Bit);

  // A font made from a name has every bit of the mask set, so assign_set_options() copies all its
  // options and the target becomes equal to it.
  const WT_Font named(text("Helvetica"));
  EXPECT_EQ(named.option_mask(), 0xFFFF);
  EXPECT_EQ(named.charset().charset(), 0);
  EXPECT_EQ(named.pitch().pitch(), 0);
  EXPECT_EQ(named.family().family(), 0);
  EXPECT_EQ(named.height().height(), 1024);
  WT_Font::assign_set_options(target, named);
  EXPECT_TRUE(target == named);
  EXPECT_EQ(target.option_mask(), 0xFFFF);
}

// The bits of both masks are kept: 0x001 from the target with 0x010 and 0x080 from the source make
// 0x091.
TEST(LineStyleDeclaration, AssignSetOptionsAddsTheMask) {
  WT_Line_Style source;
  source.line_join().set_value(WT_Line_Style::Bevel_Join);
  source.miter_length().set_value(12);
  source.miter_angle().set_value(30);
  source.set_option_mask(WT_Line_Style::Line_Join_Bit | WT_Line_Style::Miter_Length_Bit);
  WT_Line_Style target;
  target.set_option_mask(WT_Line_Style::Adapt_Patterns_Bit);
  WT_Line_Style::assign_set_options(target, source);
  // The join (0x010) and the miter length (0x080) join the adapt-patterns bit: the mask bits
  // follow the members' order.
  EXPECT_EQ(target.option_mask(), 0x091);
  EXPECT_EQ(target.line_join().value(), WT_Line_Style::Bevel_Join);
  EXPECT_EQ(target.miter_length().value(), 12);
  // The source's angle of 30 had no bit in its mask, so the target keeps the default of 10.
  EXPECT_EQ(target.miter_angle().value(), 10);

  WT_Line_Style nan_scale;
  nan_scale.pattern_scale().set_scale(std::nan(""));
  EXPECT_FALSE(nan_scale == nan_scale);
}

// ---- Names -----------------------------------------------------------------------------------

// Puts a token into an option code as the opcode reader would.
template <class Code>
class Token : public Code {
 public:
  // Copies at most Text_Capacity - 1 characters and takes the length from the copied text, so
  // length and text agree even when a token is cut. Deriving from Code is what lets the
  // constructor fill in these members directly.
  explicit Token(const char* token) {
    std::strncpy(this->m_text, token, WT_Opcode::Text_Capacity - 1);
    this->m_text_length = static_cast<int32_t>(std::strlen(this->m_text));
    this->m_form = WT_Opcode::Named;
  }
};

TEST(OptionCodeDeclaration, OptionNumbers) {
  struct Row {
    const char* token;
    // The number that each class of option code should give for the token; 0 means that the token
    // names none of its options.
    int32_t font, line_style, fill_pattern, user_fill_pattern, viewport;
  };
  // The tokens keep their opening parenthesis. Letter case counts, so (Widthscale is font option 8
  // while (WidthScale is nothing, and the whole token must match, so (Name2 is not taken for
  // (Name. A name may belong to two classes, as (FillPatternScale does.
  const Row rows[] = {
      {"(Name", 1, 0, 0, 0, 0},          {"(Widthscale", 8, 0, 0, 0, 0},
      {"(Flags", 11, 0, 0, 0, 0},        {"(WidthScale", 0, 0, 0, 0, 0},
      {"(AdaptPatterns", 0, 1, 0, 0, 0}, {"(LinePatternScale", 0, 2, 0, 0, 0},
      {"(MiterLength", 0, 9, 0, 0, 0},   {"(FillPatternScale", 0, 0, 1, 1, 0},
      {"(Units", 0, 0, 0, 0, 1},         {"(units", 0, 0, 0, 0, 0},
      {"(Name2", 0, 0, 0, 0, 0},         {"", 0, 0, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.token);
    Token<WT_Font_Optioncode> font(row.token);
    // -1 means not looked up yet, which differs from 0 for no such option. This has to be read
    // before option_number(), since that call stores its answer, a 0 included.
    EXPECT_EQ(font.cached_option_number(), -1);
    EXPECT_EQ(font.option_number(), row.font);
    EXPECT_EQ(font.cached_option_number(), row.font);
    EXPECT_EQ(Token<WT_Line_Style::WT_Line_Style_Option_Code>(row.token).option_number(),
              row.line_style);
    EXPECT_EQ(Token<WT_Fill_Pattern::WT_Fill_Pattern_Option_Code>(row.token).option_number(),
              row.fill_pattern);
    EXPECT_EQ(
        Token<WT_User_Fill_Pattern::WT_User_Fill_Pattern_Option_Code>(row.token).option_number(),
        row.user_fill_pattern);
    EXPECT_EQ(Token<WT_Viewport_Optioncode>(row.token).option_number(), row.viewport);
  }
}

TEST(NameDeclaration, KeywordTables) {
  // Keeps null apart from an empty string, a difference the table below depends on, and keeps null
  // pointers away from strcmp, for which they are undefined.
  auto same = [](const char* actual, const char* expected) {
    if (expected == nullptr) return actual == nullptr;
    return actual != nullptr && std::strcmp(actual, expected) == 0;
  };
  struct Row {
    const char* what;
    const char* actual;
    const char* expected;
  };
  // A null means the number is outside the table or unknown; an empty string means it is known but
  // has no such name, as for the pictorial form of line pattern 35. The alignment and background
  // tables instead answer unknown numbers with a default word, so 7 gives Left or Baseline, and 9
  // gives None.
  const Row rows[] = {
      {"line pattern 0", WT_Line_Pattern::name(0), ""},
      {"line pattern 4", WT_Line_Pattern::name(4), "Dash_Dot"},
      {"line pattern 4 pictorial", WT_Line_Pattern::alternate_name(4), "-.-."},
      {"line pattern 5 pictorial", WT_Line_Pattern::alternate_name(5), "- - "},
      {"line pattern 16 pictorial", WT_Line_Pattern::alternate_name(16), "center"},
      {"line pattern 35", WT_Line_Pattern::name(35), "Decorated_Square_Fence"},
      {"line pattern 35 pictorial", WT_Line_Pattern::alternate_name(35), ""},
      {"line pattern 36", WT_Line_Pattern::name(36), nullptr},
      {"line pattern -1", WT_Line_Pattern::name(-1), nullptr},
      {"fill pattern 5", WT_Fill_Pattern::name(5), "Horizontal Bars"},
      {"fill pattern 10", WT_Fill_Pattern::name(10), "User Defined"},
      {"fill pattern 11", WT_Fill_Pattern::name(11), nullptr},
      {"merge 311", WT_Merge_Control::keyword(311), "transparent"},
      {"merge 312", WT_Merge_Control::keyword(312), nullptr},
      {"projection 2", WT_Projection::keyword(2), "chop"},
      {"halign 7", WT_Text_HAlign::keyword(7), "Left"},
      {"valign 7", WT_Text_VAlign::keyword(7), "Baseline"},
      {"valign 4", WT_Text_VAlign::keyword(4), "Ascentline"},
      {"background 9", WT_Text_Background::keyword(9), "None"},
      {"charset 128", WT_Font_Option_Charset::name(128), "SHIFTJIS"},
      {"charset 100", WT_Font_Option_Charset::name(100), nullptr},
      {"pitch 2", WT_Font_Option_Pitch::name(2), "variable"},
      {"family 0x50", WT_Font_Option_Family::name(0x50), "decorative"},
      {"family 5", WT_Font_Option_Family::name(5), nullptr},
      {"cap 3", WT_Line_Style::cap_keyword(3), "diamond"},
      {"join 1", WT_Line_Style::join_keyword(1), "bevel"},
      {"join 4", WT_Line_Style::join_keyword(4), nullptr},
  };
  for (const Row& row : rows) EXPECT_TRUE(same(row.actual, row.expected)) << row.what;
}

// ---- Copies that own storage ------------------------------------------------------------------

TEST(CopyDeclaration, LayersAndInkedAreas) {
  WT_Layer layer(7, text("Walls"));
  // Set on the original to show that the mark stays behind when the layer is copied, while flags
  // and serial go along.
  layer.set_materialized(true);
  layer.set_flags(3);
  layer.set_serial(11);
  WT_Item_List list;
  auto* copy = new WT_Layer(layer);
  list.add_front(copy);
  EXPECT_FALSE(copy->materialized());
  EXPECT_EQ(copy->flags(), 3);
  EXPECT_EQ(copy->serial(), 11);
  EXPECT_TRUE(*copy == layer);
  // Letter case counts in names.
  WT_Layer other(7, text("walls"));
  EXPECT_FALSE(other == layer);
  // The list owns the copied layer and deletes it here, so copy must not be used beyond this line.
  list.delete_all_items();

  WT_Inked_Area area(corners);
  const WT_Inked_Area area_copy(area);
  EXPECT_NE(area_copy.points(), area.points());
  EXPECT_TRUE(area_copy == area);
  // A null pointer takes the area's points away. The copy has to keep its own, because it is
  // assigned back below and corner 2 is then read from it.
  ASSERT_EQ(area.set_points(nullptr), WT_Result::Result_Done);
  EXPECT_FALSE(area_copy == area);
  area = area_copy;
  EXPECT_EQ(area.points()[2], WT_Logical_Point(100, 50));
}

TEST(RenderingOptionsDeclaration, DefaultsAndMask) {
  WT_Rendering_Options options;
  EXPECT_EQ(options.changes(), 0u);
  expect_rgba(options.background().color().rgba(), 0, 0, 0, 255);
  EXPECT_TRUE(options.penpat_options().flag(3));
  EXPECT_FALSE(options.penpat_options().flag(4));
  EXPECT_EQ(options.inked_area().points(), nullptr);
  EXPECT_FALSE(options.plot_optimized().optimized());
  EXPECT_EQ(options.view().box(), WT_Logical_Box(0, 0, 0, 0));

  WT_File file;
  // With no change marked there is nothing to write, so the call succeeds on a file that has had
  // no stream attached.
  EXPECT_EQ(options.emit_changes(file), WT_Result::Result_Done);
  // The mask is cleared before the first member is written, whatever the members answer.
  options.mark_changed(WT_Rendering_Options::View_Bit | WT_Rendering_Options::Background_Bit |
                       0x100);
  // The result is left unchecked because the test is about the mask, which must be 0 afterwards
  // with the extra bit 0x100 gone too. A second call would therefore not write the same members
  // again.
  options.emit_changes(file);
  EXPECT_EQ(options.changes(), 0u);
}

}  // namespace
