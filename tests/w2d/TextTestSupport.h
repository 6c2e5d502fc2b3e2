// Helpers shared by the font and text tests: a reading loop over a stream (fed whole or one byte
// at a time) that describes the fonts, texts and text attributes it delivers and, at its end,
// the font in force, so that two feeds can be compared and a row can state what it expects.
#ifndef TESTS_W2D_TEXTTESTSUPPORT_H
#define TESTS_W2D_TEXTTESTSUPPORT_H

#include <cstdio>
#include <string>
#include <vector>

#include "tests/w2d/DrawableTestSupport.h"
#include "w2d/Font.h"
#include "w2d/FontExtension.h"
#include "w2d/Text.h"
#include "w2d/TextBackground.h"
#include "w2d/TextHAlign.h"
#include "w2d/TextVAlign.h"
#include "w2d/TrustedFontList.h"

namespace w2d_test {

inline std::string text_of(WT_Toolkit_String string) {
  if (string.form() == WT_Toolkit_String::ASCII_Form) return string.narrow_text();
  if (string.form() == WT_Toolkit_String::Empty_Form) return "";
  std::string units;
  for (int32_t i = 0; i < string.length(); ++i) units += "U+" + std::to_string(string.wide_text()[i]);
  return units;
}

// "mask 0x21 'Arial' cs1 p2 f16 s--- h1000 r0 w1024 sp1024 o0 fl0" (style: b, i, u or -);
// with only_masked, the options that the mask holds alone.
inline std::string describe_font(const WT_Font& font, bool only_masked = false) {
  char mask[16];
  std::snprintf(mask, sizeof mask, "0x%X", font.option_mask());
  const WT_Font_Option_Style& style = font.style();
  const std::string values[] = {
      "'" + text_of(font.font_name().name()) + "'",
      "cs" + std::to_string(font.charset().charset()),
      "p" + std::to_string(font.pitch().pitch()),
      "f" + std::to_string(font.family().family()),
      std::string("s") + (style.bold() ? "b" : "-") + (style.italic() ? "i" : "-") +
          (style.underlined() ? "u" : "-"),
      "h" + std::to_string(font.height().height()),
      "r" + std::to_string(font.rotation().rotation()),
      "w" + std::to_string(font.width_scale().width_scale()),
      "sp" + std::to_string(font.spacing().spacing()),
      "o" + std::to_string(font.oblique().oblique()),
      "fl" + std::to_string(font.flags().flags()),
  };
  std::string text = std::string("mask ") + mask;
  for (int i = 0; i < 11; ++i)
    if (!only_masked || (font.option_mask() & (1 << i)) != 0) text += " " + values[i];
  return text;
}

inline std::string describe_positions(const uint16_t* positions, uint16_t count) {
  std::string text;
  for (uint16_t i = 0; i < count; ++i) text += (i > 0 ? "," : "") + std::to_string(positions[i]);
  return text;
}

// "text 10,20 'abc' o[1,2] u[] r[] b[...]".
inline std::string describe_text(const WT_Text& text) {
  std::string line = "text " + describe_points(&text.position(), 1) + " '" +
                     text_of(text.string()) + "' o[" +
                     describe_positions(text.overscore().positions(), text.overscore().count()) +
                     "] u[" +
                     describe_positions(text.underscore().positions(), text.underscore().count()) +
                     "] r[" +
                     describe_positions(text.reserved().values(), text.reserved().count()) + "]";
  if (const WT_Logical_Point* corners = text.bounds_option().bounds())
    line += " b[" + describe_points(corners, 4) + "]";
  return line;
}

inline std::string describe_text_object(WT_Object& object) {
  if (auto* font = dynamic_cast<WT_Font*>(&object)) return "font " + describe_font(*font, true);
  if (auto* text = dynamic_cast<WT_Text*>(&object)) return describe_text(*text);
  if (auto* align = dynamic_cast<WT_Text_HAlign*>(&object))
    return "halign " + std::to_string(align->alignment());
  if (auto* align = dynamic_cast<WT_Text_VAlign*>(&object))
    return "valign " + std::to_string(align->alignment());
  if (auto* background = dynamic_cast<WT_Text_Background*>(&object))
    return "background " + std::to_string(background->background()) + " " +
           std::to_string(background->offset());
  if (auto* extension = dynamic_cast<WT_Font_Extension*>(&object))
    return "extension '" + text_of(extension->first_name()) + "' '" +
           text_of(extension->second_name()) + "'";
  if (auto* list = dynamic_cast<WT_Trusted_Font_List*>(&object)) {
    std::string line = "trusted";
    for (WT_Trusted_Font_Item* item = list->first_item(); item != nullptr;
         item = static_cast<WT_Trusted_Font_Item*>(item->next()))
      line += " '" + text_of(item->name()) + "'";
    return line;
  }
  return std::to_string(object.class_code());
}

// The font's values without its mask.
inline std::string font_values(const WT_Font& font) {
  const std::string text = describe_font(font);
  return text.substr(text.find(' ', 5) + 1);
}

// The objects the loop delivers after the header, the result that ends it ("end" for the
// end-of-stream object), then "current " and the font in force. With font_at_texts, each text
// is followed by the values of the font in force when it was read.
inline Trace read_text_stream(const std::string& stream, bool bytewise, bool font_at_texts = false) {
  return read_stream(
      stream, bytewise,
      [font_at_texts](WT_File& file, WT_Object& object, Trace& trace) {
        trace.push_back(describe_text_object(object));
        if (font_at_texts && object.class_code() == WT_Class_Code::Text)
          trace.push_back("in " + font_values(file.current_rendition().get_font()));
      },
      [](WT_File& file, Trace& trace) {
        trace.push_back("current " + describe_font(file.current_rendition().get_font()));
      });
}

inline Trace read_text_both_ways(const std::string& stream, bool font_at_texts = false) {
  const Trace whole = read_text_stream(stream, false, font_at_texts);
  const Trace bytewise = read_text_stream(stream, true, font_at_texts);
  EXPECT_EQ(whole, bytewise) << "fed whole and one byte at a time";
  return whole;
}

}  // namespace w2d_test

#endif
