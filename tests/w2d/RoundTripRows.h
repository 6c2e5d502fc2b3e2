// The rows of the round-trip test for the attributes, texts, document and structure objects: one
// row per
// class (or per family of classes that share one form), each making objects with every option
// the class carries, so that each form it has is written and read back.
#ifndef TESTS_W2D_ROUNDTRIPROWS_H
#define TESTS_W2D_ROUNDTRIPROWS_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "w2d/Alignment.h"
#include "w2d/AttributeURL.h"
#include "w2d/Author.h"
#include "w2d/Background.h"
#include "w2d/BlockMeaning.h"
#include "w2d/BlockRef.h"
#include "w2d/CodePage.h"
#include "w2d/Color.h"
#include "w2d/ColorMap.h"
#include "w2d/Comments.h"
#include "w2d/ContourSet.h"
#include "w2d/ContrastColor.h"
#include "w2d/Copyright.h"
#include "w2d/CreationTime.h"
#include "w2d/Creator.h"
#include "w2d/DashPattern.h"
#include "w2d/Delineate.h"
#include "w2d/Description.h"
#include "w2d/Embed.h"
#include "w2d/EmbeddedFont.h"
#include "w2d/Encryption.h"
#include "w2d/FileTime.h"
#include "w2d/Font.h"
#include "w2d/FontExtension.h"
#include "w2d/GroupBegin.h"
#include "w2d/GroupEnd.h"
#include "w2d/Guid.h"
#include "w2d/GuidList.h"
#include "w2d/InkedArea.h"
#include "w2d/Keywords.h"
#include "w2d/Layer.h"
#include "w2d/LinePattern.h"
#include "w2d/LineStyle.h"
#include "w2d/LineWeight.h"
#include "w2d/MacroIndex.h"
#include "w2d/MacroScale.h"
#include "w2d/MarkerSize.h"
#include "w2d/MarkerSymbol.h"
#include "w2d/MergeControl.h"
#include "w2d/ModificationTime.h"
#include "w2d/NamedView.h"
#include "w2d/Orientation.h"
#include "w2d/Password.h"
#include "w2d/PenPatOptions.h"
#include "w2d/PenPattern.h"
#include "w2d/PlotInfo.h"
#include "w2d/PlotOptimized.h"
#include "w2d/Projection.h"
#include "w2d/SignData.h"
#include "w2d/SourceCreationTime.h"
#include "w2d/SourceFilename.h"
#include "w2d/SourceModificationTime.h"
#include "w2d/Subject.h"
#include "w2d/Text.h"
#include "w2d/TextBackground.h"
#include "w2d/TextHAlign.h"
#include "w2d/TextVAlign.h"
#include "w2d/Title.h"
#include "w2d/TrustedFontList.h"
#include "w2d/URL.h"
#include "w2d/Units.h"
#include "w2d/UserData.h"
#include "w2d/UserFillPattern.h"
#include "w2d/UserHatchPattern.h"
#include "w2d/View.h"
#include "w2d/Viewport.h"
#include "w2d/Visibility.h"
#include "w2d/stream/File.h"

namespace w2d_round_trip {

using Objects = std::vector<std::unique_ptr<WT_Object>>;

// One line of the tables below: what to make, at which targets to try it and at which of those it
// has a form. The rows are positional aggregates, so the order of the members is part of their
// meaning; the last three have defaults and are left out by classes that are written at every
// target tried.
struct Class_Row {
  const char* name;
  // The target versions the class is written for.
  int32_t first_version;
  // Inclusive, like the other bounds: the marker row ends at 600 and the macro row starts at 601,
  // so no target falls between them or into both.
  int32_t last_version;
  // Appends the objects to the vector in the order they are to be written, which matters where one
  // refers to another. The file is passed for those classes that need one to be filled in, such as
  // colour maps, contour sets and embeds.
  std::function<void(WT_File& file, Objects& objects)> make;
  // Outside these target versions the class has no form: its objects answer answer_unwritten
  // (done when they are left out without a word) and stand nowhere in the stream.
  int32_t first_written_version = 0;
  // A last version below the first, as in 0 to -1, is an empty range: the class is then without a
  // form at every target.
  int32_t last_written_version = 9999;
  // Set to Result_Not_For_Target_Version where the writer has to report the refusal. The default
  // fits objects that are passed over silently.
  WT_Result::Enum answer_unwritten = WT_Result::Result_Done;
};

// A toolkit string of UTF-16 units: texts with a unit beyond Latin-1 are wide.
inline WT_Toolkit_String wide(std::u16string_view units) {
  // The length is passed along with the units, so the text does not depend on a terminator.
  WT_Toolkit_String text;
  text.set_wide(static_cast<int32_t>(units.size()), units.data());
  return text;
}

// The byte counterpart of wide, for texts given as ordinary literals.
inline WT_Toolkit_String narrow(const char* text) { return WT_Toolkit_String(text); }

// The attributes of the colour, line, marker, text and pattern families, with every option.
inline std::vector<Class_Row> attribute_rows() {
  // The lambdas capture nothing and make their objects when called, so building the table needs no
  // file and running a row twice gives fresh objects.
  return {
      {"WT_Color_Map, of 3 entries and of 300 (the text form in binary streams too)", 0, 9999,
       [](WT_File& file, Objects& out) {
         // 300 does not fit into a count of one byte, which is why the second map is there.
         for (int32_t count : {3, 300}) {
           std::vector<WT_RGBA32> entries;
           // The casts wrap beyond 255: entry 299 has red 43, green 45 and alpha 212, and entry
           // 256 is the same as entry 0 (0, 0, 200, 255). Equal entries must be kept, as the
           // position in the map is what an index refers to.
           for (int32_t i = 0; i < count; ++i)
             entries.emplace_back(static_cast<uint8_t>(i), static_cast<uint8_t>(i * 7), 200,
                                  static_cast<uint8_t>(255 - i));
           auto map = std::make_unique<WT_Color_Map>();
           map->set(count, entries.data(), file);
           out.push_back(std::move(map));
         }
       }},
      {"WT_Color, by value and by index", 0, 9999,
       [](WT_File&, Objects& out) {
         out.push_back(std::make_unique<WT_Color>(10, 20, 30, 40));
         auto indexed = std::make_unique<WT_Color>(0, 0, 0, 255);
         // The second colour is named by its place in a colour map, where the first is given by
         // its channels.
         indexed->set_index(2);
         out.push_back(std::move(indexed));
       }},
      // Streams from 6.00 on carry no background: it is left out without a word.
      {"WT_Background", 0, 9999,
       [](WT_File&, Objects& out) {
         out.push_back(std::make_unique<WT_Background>(WT_Color(1, 2, 3, 255)));
       },
       0, 599, WT_Result::Result_Done},
      {"WT_Contrast_Color", 0, 9999,
       [](WT_File&, Objects& out) {
         // Four different channel values, so that channels read back in the wrong order would
         // show.
         out.push_back(std::make_unique<WT_Contrast_Color>(9, 8, 7, 6));
       }},
      {"WT_Code_Page", 0, 9999,
       [](WT_File&, Objects& out) { out.push_back(std::make_unique<WT_Code_Page>(932)); }},
      {"WT_URL, two items, and WT_Attribute_URL aimed at the layer", 0, 9999,
       [](WT_File&, Objects& out) {
         // The items cover a plain address with a name, and a wide address whose name is empty. An
         // empty text has to come back as an empty text and must not make the item shorter.
         auto url = std::make_unique<WT_URL>();
         url->add_item(0, narrow("http://a/b"), narrow("Link"));
         url->add_item(1, wide(u"http://c/\u7B2C"), narrow(""));
         out.push_back(std::move(url));
         auto attribute = std::make_unique<WT_Attribute_URL>(WT_Class_Code::Layer);
         // The apostrophe belongs to the name: it must come back inside the text and not end it.
         attribute->add_item(2, narrow("http://e/f"), narrow("it's"));
         out.push_back(std::move(attribute));
       }},
      {"WT_Dash_Pattern", 0, 9999,
       [](WT_File&, Objects& out) {
         const int16_t values[] = {10, 5, 2, 5};
         // The 4 is the number of entries in values and has to change with the array.
         out.push_back(std::make_unique<WT_Dash_Pattern>(120, 4, values));
       }},
      // Only streams above 6.00 carry delineation; older targets are told so.
      {"WT_Delineate on", 0, 9999,
       [](WT_File&, Objects& out) { out.push_back(std::make_unique<WT_Delineate>(true)); }, 601,
       9999, WT_Result::Result_Not_For_Target_Version},
      // Off has no form (a delineate read is always on): it is never written, and the stream's
      // delineation stays on.
      {"WT_Delineate off", 601, 9999,
       [](WT_File&, Objects& out) { out.push_back(std::make_unique<WT_Delineate>(false)); }, 0,
       -1, WT_Result::Result_Done},
      {"WT_Layer, named and by number alone", 0, 9999,
       [](WT_File&, Objects& out) {
         // Layer 3 is given with its name first and later by number alone, with another layer
         // between them. The nameless one has to stay last, since it relies on the number having
         // been introduced.
         out.push_back(std::make_unique<WT_Layer>(3, wide(u"walls \u7B2C")));
         out.push_back(std::make_unique<WT_Layer>(4, narrow("doors")));
         out.push_back(std::make_unique<WT_Layer>(3, WT_Toolkit_String()));
       }},
      {"WT_Line_Pattern", 0, 9999,
       [](WT_File&, Objects& out) {
         out.push_back(std::make_unique<WT_Line_Pattern>(WT_Line_Pattern::Dotted));
       }},
      {"WT_Line_Style with every option", 0, 9999,
       [](WT_File&, Objects& out) {
         auto style = std::make_unique<WT_Line_Style>();
         // Nine bits for the nine options set below. An option added to the row needs its bit here
         // too.
         style->set_option_mask(0x1FF);
         style->adapt_patterns().set_value(true);
         // The caps are set to the same value, so this row shows that each is carried, but not a
         // mix-up between them.
         style->dash_end_cap().set_value(WT_Line_Style::Round_Cap);
         style->dash_start_cap().set_value(WT_Line_Style::Round_Cap);
         style->line_end_cap().set_value(WT_Line_Style::Round_Cap);
         style->line_join().set_value(WT_Line_Style::Diamond_Join);
         style->line_start_cap().set_value(WT_Line_Style::Round_Cap);
         style->miter_angle().set_value(30);
         style->miter_length().set_value(9);
         // A scale with a fraction that decimal and binary numbers both hold exactly, so it can be
         // compared without a tolerance.
         style->pattern_scale().set_scale(2.5);
         out.push_back(std::move(style));
       }},
      {"WT_Line_Weight", 0, 9999,
       [](WT_File&, Objects& out) { out.push_back(std::make_unique<WT_Line_Weight>(77)); }},
      {"WT_Macro_Scale, WT_Macro_Index", 601, 9999,
       [](WT_File&, Objects& out) {
         // Takes over from the marker size and symbol at 6.01; the same numbers, 300 and 12, are
         // used in both rows.
         out.push_back(std::make_unique<WT_Macro_Scale>(300));
         out.push_back(std::make_unique<WT_Macro_Index>(12));
       }},
      {"WT_Marker_Size, WT_Marker_Symbol (the macro scale and index before 6.01)", 0, 600,
       [](WT_File&, Objects& out) {
         out.push_back(std::make_unique<WT_Marker_Size>(300));
         out.push_back(std::make_unique<WT_Marker_Symbol>(12));
       }},
      {"WT_Merge_Control", 0, 9999,
       [](WT_File&, Objects& out) {
         out.push_back(std::make_unique<WT_Merge_Control>(WT_Merge_Control::Transparent));
       }},
      {"WT_Projection", 0, 9999,
       [](WT_File&, Objects& out) {
         out.push_back(std::make_unique<WT_Projection>(WT_Projection::Chop));
       }},
      {"WT_User_Fill_Pattern, a number alone and with its bitmap and scale", 0, 9999,
       [](WT_File&, Objects& out) {
         // The cast to int16_t gives the constructor its exact type; this pattern has a number and
         // neither bitmap nor scale.
         out.push_back(std::make_unique<WT_User_Fill_Pattern>(int16_t{5}));
         // Eight bytes are 64 bits, one for each cell of an 8 by 8 pattern. The rows differ from
         // one another, so that a changed byte or bit order would show.
         const uint8_t bits[] = {0xAA, 0x55, 0xAA, 0x55, 0x0F, 0xF0, 0x0F, 0xF0};
         // The fill pattern made with new is handed over to the user fill pattern; nothing here
         // deletes it.
         auto pattern = std::make_unique<WT_User_Fill_Pattern>(
             int16_t{6}, new WT_User_Fill_Pattern::Fill_Pattern(8, 8, 8, bits));
         pattern->set_scale(1.5);
         out.push_back(std::move(pattern));
       }},
      {"WT_User_Hatch_Pattern with two entries", 0, 9999,
       [](WT_File&, Objects& out) {
         auto pattern = std::make_unique<WT_User_Hatch_Pattern>(int16_t{7}, uint16_t{2},
                                                                uint16_t{3});
         // Five numbers describe a line family and the dashes follow with their own count. The
         // first entry has two dashes and the second none, given as 0 and a null pointer.
         const double first[] = {0.5, 1, 2, 3, 4};
         const double dashes[] = {0.25, 0.75};
         // The entries are handed over as they are made, as with the fill pattern above. Their
         // order is kept as the order of the add_entry calls.
         pattern->add_entry(new WT_User_Hatch_Pattern::Hatch_Pattern(first, 2, dashes));
         // Zeros and a negative number stand in places where the first entry has positive ones.
         const double second[] = {-1, 0, 0, 1, 0};
         pattern->add_entry(new WT_User_Hatch_Pattern::Hatch_Pattern(second, 0, nullptr));
         out.push_back(std::move(pattern));
       }},
      {"WT_Pen_Pattern with its value and with a map, and WT_PenPat_Options", 0, 9999,
       [](WT_File& file, Objects& out) {
         // 0xDEADBEEF is 3735928559, beyond the largest signed 32-bit number. A value that went
         // through a signed type would come back negative in the text form.
         out.push_back(std::make_unique<WT_Pen_Pattern>(3, 0xDEADBEEFu));
         auto mapped = std::make_unique<WT_Pen_Pattern>(40);
         const WT_RGBA32 entries[] = {{0, 0, 0, 255}, {255, 255, 255, 0}};
         WT_Color_Map map;
         map.set(2, entries, file);
         // The local map ends with this lambda while the pattern lives on in the vector. With true
         // the pattern has a map of its own; with false it would be left pointing at the local.
         mapped->set_color_map(&map, true);
         out.push_back(std::move(mapped));
         out.push_back(std::make_unique<WT_PenPat_Options>(true, false, true, true));
       }},
      {"WT_Visibility", 0, 9999,
       [](WT_File&, Objects& out) {
         // Off goes before on, so the second object differs from the value the first one made
         // current.
         out.push_back(std::make_unique<WT_Visibility>(false));
         out.push_back(std::make_unique<WT_Visibility>(true));
       }},
  };
}

// The font and text family: fonts with every option, the extension, alignments, background,
// the trusted fonts and texts in their forms.
inline std::vector<Class_Row> text_rows() {
  return {
      {"WT_Font with every option", 0, 9999,
       [](WT_File&, Objects& out) {
         // The name is wide, so this font tests the wide text together with the other options.
         auto font = std::make_unique<WT_Font>(wide(u"Sans \u7B2C"));
         // Eleven bits: ten for the options set below and one for the name given to the
         // constructor. A value whose bit is missing would not count as part of the font.
         font->set_option_mask(0x7FF);
         font->charset().set_charset(2);
         font->pitch().set_pitch(1);
         font->family().set_family(0x20);
         // Bold and italic are two flags of one option, the style, and take a single bit of the
         // mask.
         font->style().set_bold(true);
         font->style().set_italic(true);
         font->height().set_height(400);
         font->rotation().set_rotation(1024);
         font->width_scale().set_width_scale(900);
         font->spacing().set_spacing(1100);
         font->oblique().set_oblique(300);
         font->flags().set_flags(5);
         out.push_back(std::move(font));
       }},
      {"WT_Font_Extension", 0, 9999,
       [](WT_File&, Objects& out) {
         out.push_back(std::make_unique<WT_Font_Extension>(narrow("Log Font"), narrow("Cap")));
       }},
      {"WT_Text_HAlign, WT_Text_VAlign, WT_Text_Background", 0, 9999,
       [](WT_File&, Objects& out) {
         out.push_back(std::make_unique<WT_Text_HAlign>(WT_Text_HAlign::Right));
         out.push_back(std::make_unique<WT_Text_VAlign>(WT_Text_VAlign::Capline));
         // Ghosted is given with the extra number 12, so both operands have to survive the trip.
         out.push_back(std::make_unique<WT_Text_Background>(WT_Text_Background::Ghosted, 12));
       }},
      {"WT_Trusted_Font_List", 0, 9999,
       [](WT_File&, Objects& out) {
         auto list = std::make_unique<WT_Trusted_Font_List>();
         // The first argument is the place in the list; the names are added from 0 upwards without
         // a gap.
         list->add(0, narrow("Sans"));
         list->add(1, narrow("it's a font"));
         out.push_back(std::move(list));
       }},
      // The list's names are byte tokens in both forms: a wide name would be lost, and the
      // list is refused before anything is written.
      {"WT_Trusted_Font_List with a wide name", 0, 9999,
       [](WT_File&, Objects& out) {
         // The list is built without complaint: it is the write that refuses it, at every target
         // the row tries.
         auto list = std::make_unique<WT_Trusted_Font_List>();
         list->add(0, wide(u"\u7B2C font"));
         out.push_back(std::move(list));
       },
       0, -1, WT_Result::Result_Not_For_Target_Version},
      {"WT_Text: plain, wide, and with bounds and scores", 0, 9999,
       [](WT_File&, Objects& out) {
         // Three shapes of one class: a byte text, a wide text at a negative coordinate, and a
         // text with its optional parts.
         out.push_back(std::make_unique<WT_Text>(WT_Logical_Point(100, 200), narrow("plain")));
         out.push_back(std::make_unique<WT_Text>(WT_Logical_Point(-5, 7), wide(u"\u7B2C\u5C0F")));
         const WT_Logical_Point bounds[4] = {{0, 0}, {50, 0}, {50, 10}, {0, 10}};
         // The positions of the overscored and underscored characters, each array passed behind
         // its own count. The arrays differ in length, 2 and 1, so that swapped lists would show.
         const uint16_t over[] = {0, 2};
         const uint16_t under[] = {1};
         // The parentheses and the apostrophe of the text must not be taken for the end of the
         // text or of the object.
         out.push_back(std::make_unique<WT_Text>(WT_Logical_Point(0, 0), narrow("it's (x)"), bounds,
                                                 2, over, 1, under));
       }},
  };
}

// The document objects: informational texts, time stamps, file times, embeds, embedded fonts,
// named views, the view, plot info, units, the inked area and plot optimized.
inline std::vector<Class_Row> document_rows() {
  return {
      {"The informational texts", 0, 9999,
       [](WT_File&, Objects& out) {
         // These classes share one form, a name with a text, so the difficult texts are spread
         // over them: wide units, parentheses with an apostrophe, backslashes. A class that
         // handled its text differently would need its own set.
         out.push_back(std::make_unique<WT_Author>(narrow("A. Writer")));
         out.push_back(std::make_unique<WT_Comments>(wide(u"note \u7B2C")));
         out.push_back(std::make_unique<WT_Copyright>(narrow("(c) it's")));
         out.push_back(std::make_unique<WT_Creator>(narrow("maker")));
         // C++ reads the doubled backslash as one, so the text holds a single backslash between
         // blanks.
         out.push_back(std::make_unique<WT_Description>(narrow("a \\ b")));
         out.push_back(std::make_unique<WT_Keywords>(narrow("k1 k2")));
         out.push_back(std::make_unique<WT_Source_Filename>(narrow("C:\\dir\\a.dwg")));
         out.push_back(std::make_unique<WT_Subject>(narrow("subject")));
         out.push_back(std::make_unique<WT_Title>(narrow("title")));
       }},
      {"The time stamps", 0, 9999,
       [](WT_File&, Objects& out) {
         // Each stamp has a text, a number of seconds and a second text. Over the four objects the
         // number is positive, negative and zero, and either text is empty once, so that a missing
         // operand cannot be mistaken for an empty one.
         out.push_back(std::make_unique<WT_Creation_Time>(narrow("Mon"), 1000, narrow("guid")));
         out.push_back(std::make_unique<WT_Modification_Time>(narrow(""), -7, narrow("x")));
         out.push_back(
             std::make_unique<WT_Source_Creation_Time>(wide(u"\u7B2C"), 42, narrow("")));
         out.push_back(std::make_unique<WT_Source_Modification_Time>(narrow("t"), 0, narrow("u")));
       }},
      {"WT_FileTime", 0, 9999,
       [](WT_File&, Objects& out) {
         // The time is held in two 32-bit words. Their bytes all differ, and swapped words or a
         // changed byte order would give another value; the first word also has its top bit set.
         out.push_back(std::make_unique<WT_FileTime>(0x89ABCDEFu, 0x01234567u));
       }},
      {"WT_Embed", 0, 9999,
       [](WT_File& file, Objects& out) {
         auto embed = std::make_unique<WT_Embed>();
         // Takes the file, unlike the three texts below, which are assigned through references.
         embed->set_mime("image/png;base64", file);
         embed->embed_text_1() = narrow("text one");
         // The middle text is wide and its neighbours are not, so the kind of text has to be kept
         // for each one separately.
         embed->embed_text_2() = wide(u"\u7B2C");
         embed->embed_text_3() = narrow("three");
         out.push_back(std::move(embed));
       }},
      {"WT_Embedded_Font", 0, 9999,
       [](WT_File&, Objects& out) {
         const uint8_t one[] = {'A', 'r', 'i'};
         // Ends in a zero byte that is part of the name: the count 2 includes it, and reading it
         // as a C string would lose it.
         const uint8_t two[] = {'B', 0};
         // Holds a zero and both brace values, 0x7D and 0x7B, which frame objects in the binary
         // form. The data can be found again by its count of 6, not by looking for a closing
         // brace.
         const uint8_t data[] = {0, 1, 2, 0x7D, 0x7B, 0xFF};
         out.push_back(std::make_unique<WT_Embedded_Font>(3, 1, 2, 3, one, 2, two, 6, data, true));
       }},
      // The named view is defined in the drawing info and goes out ahead of the view that
      // names it.
      {"WT_View by box, WT_Named_View and WT_View by name", 0, 9999,
       [](WT_File&, Objects& out) {
         // A box with negative and positive corners, written by its coordinates and without a
         // name.
         out.push_back(std::make_unique<WT_View>(WT_Logical_Box(-10, -20, 30, 40)));
         out.push_back(
             std::make_unique<WT_Named_View>(WT_Logical_Box(0, 0, 100, 50), narrow("front")));
         // The name has to match the one of the named view above letter for letter.
         out.push_back(std::make_unique<WT_View>(narrow("front")));
       }},
      {"WT_Plot_Info", 0, 9999,
       [](WT_File&, Objects& out) {
         // The object is filled through its setters, and show, units, paper size and clip are the
         // parts expected to come back as set.
         auto info = std::make_unique<WT_Plot_Info>();
         info->set_show(true);
         // Written as the output transform's rotation, not the object's own: 0 here.
         info->set_rotation(90);
         info->set_units(WT_Plot_Info::Millimeters);
         info->set_paper_size(297, 210);
         // The clip leaves a margin of 5 on each side of the 297 by 210 paper: 297 - 5 = 292 and
         // 210 - 5 = 205.
         info->set_clip(WT_Point2D(5, 5), WT_Point2D(292, 205));
         out.push_back(std::move(info));
       }},
      {"WT_Units", 0, 9999,
       [](WT_File&, Objects& out) {
         WT_Matrix matrix;
         // One element is a fraction that is exact in binary and decimal, the other a large
         // negative number off the diagonal, so a transposed matrix would show.
         matrix(0, 0) = 0.25;
         matrix(3, 1) = -1000;
         out.push_back(std::make_unique<WT_Units>(matrix, narrow("mm")));
       }},
      // Streams from 6.00 on carry no inked area: writing one says so.
      {"WT_Inked_Area", 0, 9999,
       [](WT_File&, Objects& out) {
         const WT_Logical_Point corners[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
         out.push_back(std::make_unique<WT_Inked_Area>(corners));
       },
       0, 599, WT_Result::Result_Not_For_Target_Version},
      {"WT_Plot_Optimized", 0, 9999,
       [](WT_File&, Objects& out) { out.push_back(std::make_unique<WT_Plot_Optimized>(true)); }},
  };
}

// Builds a whole GUID from one number, so that a row can ask for different GUIDs by giving
// different numbers and get the same one again for the same number.
inline WT_Guid guid_of(uint32_t data1) {
  WT_Guid::Value value;
  value.data1 = data1;
  // Keeps the low 16 bits after the shift: 0x1234567 >> 3 is 0x2468AC, which leaves 0x68AC. Small
  // numbers give small values here, 1 for 9 and 0 for 7.
  value.data2 = static_cast<uint16_t>(data1 >> 3);
  value.data3 = 0xBEEF;
  // The last byte repeats the low byte of the number, 0x67 for 0x1234567; the first seven are
  // fixed and ascending, which makes a wrong byte order visible.
  value.data4 = {1, 2, 3, 4, 5, 6, 7, static_cast<uint8_t>(data1)};
  return WT_Guid(value);
}

// The structure objects: the viewport, groups, the block references (their fields also as
// objects of their own), GUID lists, signature blocks and user data. From 6.00 on a stream has
// no groups or signature blocks: writing one says so. Nor has it block references, whose
// refusal is told to the object written after them (they are rendition members): the test of
// block references shows it, and these streams leave them out.
inline std::vector<Class_Row> structure_rows() {
  constexpr WT_Result::Enum Not_For_Target = WT_Result::Result_Not_For_Target_Version;
  return {
      {"WT_Viewport with its clip and units", 0, 9999,
       [](WT_File& file, Objects& out) {
         const WT_Logical_Point points[] = {{0, 0}, {500, 0}, {500, 400}, {0, 400}};
         // The count 4 goes with the points above. The contour set needs the file the objects are
         // made for, which is why this row uses its file argument.
         const WT_Contour_Set clip(file, 4, points);
         auto viewport = std::make_unique<WT_Viewport>(wide(u"port \u7B2C"), &clip);
         WT_Matrix matrix;
         matrix(0, 0) = 2;
         // The units are an object of their own that the viewport carries, with a matrix and a
         // name that both have to come back.
         viewport->set_units(WT_Units(matrix, narrow("in")));
         out.push_back(std::move(viewport));
       }},
      {"WT_Group_Begin and WT_Group_End", 0, 9999,
       [](WT_File&, Objects& out) {
         // The begin has to stand directly ahead of its end, so that the stream has closed its
         // group before the next objects follow.
         out.push_back(std::make_unique<WT_Group_Begin>(narrow("walls")));
         out.push_back(std::make_unique<WT_Group_End>());
       },
       0, 599, Not_For_Target},
      {"The block-reference fields as objects", 0, 9999,
       [](WT_File&, Objects& out) {
         // The same classes serve as fields of a block reference; here each one is written alone,
         // with an opcode of its own.
         out.push_back(std::make_unique<WT_Block_Meaning>(WT_Block_Meaning::Stamp));
         out.push_back(std::make_unique<WT_Encryption>(WT_Encryption::None));
         out.push_back(std::make_unique<WT_Orientation>(WT_Orientation::Decoupled));
         out.push_back(std::make_unique<WT_Alignment>(WT_Alignment::Align_Top_Right));
         // Four bytes without a terminator: the length is passed next to the array and has to
         // match it.
         const uint8_t secret[] = {'o', 'p', 'e', 'n'};
         out.push_back(std::make_unique<WT_Password>(4, secret));
         out.push_back(std::make_unique<WT_Guid>(guid_of(0x1234567)));
       }},
      {"WT_BlockRef in a header, an overlay header, a preview and a user format", 0, 599,
       [](WT_File&, Objects& out) {
         // Each format gets its own reference with the same fields filled in. The GUID, the time
         // and the integer are derived from the format, so references that were mixed up would
         // differ in these.
         for (int32_t format : {WT_BlockRef::Graphics_Hdr, WT_BlockRef::Overlay_Hdr,
                                WT_BlockRef::Preview, WT_BlockRef::User}) {
           auto reference = std::make_unique<WT_BlockRef>(format);
           reference->guid_2() = guid_of(static_cast<uint32_t>(format));
           reference->time_3().set(static_cast<uint32_t>(format), 7);
           reference->encryption_5().set_code(WT_Encryption::Reserved1);
           reference->set_flag_6(true);
           reference->meaning_8().set_code(WT_Block_Meaning::Redline);
           // The negated format, and the negative short further down, test that signs are kept in
           // fields of different width.
           reference->set_integer_21(-format);
           // An eighth is exact in binary, so the number read back can be compared for equality.
           reference->set_real_25(0.125);
           reference->orientation_26().set_code(WT_Orientation::Always_Different);
           reference->set_short_27(-3);
           reference->alignment_28().set_code(WT_Alignment::Align_Bottom_Left);
           reference->set_pair_29(WT_Point2D(8.5, 11));
           // Four different numbers, so that exchanged corners or axes would show.
           reference->set_corners_32(WT_Logical_Box(1, 2, 300, 400));
           const uint8_t secret[] = {'s', 'e', 'a', 'l'};
           reference->password_33().set(4, secret);
           reference->set_triple_34({640, 480, 24});
           WT_Matrix matrix;
           // An element off the diagonal, which tells the matrix from its transpose.
           matrix(1, 0) = 0.5;
           reference->set_matrix_35(matrix);
           out.push_back(std::move(reference));
         }
       }},
      {"WT_Guid_List, empty and of two", 0, 9999,
       [](WT_File&, Objects& out) {
         // The empty list comes first: a count of zero has to be written and read as a list and
         // not be left out.
         out.push_back(std::make_unique<WT_Guid_List>());
         auto list = std::make_unique<WT_Guid_List>();
         list->add(guid_of(7));
         // The largest number a GUID's first part can hold; it also gives 0xFFFF and 0xFF in the
         // parts derived from it.
         list->add(guid_of(0xFFFFFFFFu));
         out.push_back(std::move(list));
       }},
      {"WT_SignData with and without its GUIDs", 0, 9999,
       [](WT_File&, Objects& out) {
         // Includes the brace values 0x7B and 0x7D and a zero at the end. The length passed with
         // the bytes has to bound them, as none of them may be taken for an end.
         const uint8_t bytes[] = {0x7B, 0x28, 0x29, 0x27, 0x5C, 0x7D, 0x00};
         WT_Guid_List guids;
         guids.add(guid_of(9));
         out.push_back(std::make_unique<WT_SignData>(guids, 7, bytes, true));
         // Uses the first three of the same seven bytes, with an empty GUID list in place of the
         // list of one.
         out.push_back(std::make_unique<WT_SignData>(WT_Guid_List(), 3, bytes, true));
       },
       0, 599, Not_For_Target},
      {"WT_UserData, empty and with bytes", 0, 9999,
       [](WT_File&, Objects& out) {
         // Neither description nor bytes: the form with nothing in it has to be read back as such.
         out.push_back(std::make_unique<WT_UserData>());
         // The zero in second place would cut the data to one byte if it were treated as a C
         // string; the count of 4 keeps the rest.
         const uint8_t bytes[] = {0x29, 0x00, 0x7B, 0xFF};
         out.push_back(std::make_unique<WT_UserData>(narrow("app's (data)"), 4, bytes, true));
       }},
  };
}

}  // namespace w2d_round_trip

#endif
