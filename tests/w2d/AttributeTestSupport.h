// Helpers shared by the tests of the colour, URL and dash-pattern attributes: text descriptions
// of the attributes a reader delivers and of what the current rendition holds after a read,
// streams framed by a header of any version, and Python helpers for the expected bytes.
#ifndef TESTS_W2D_ATTRIBUTETESTSUPPORT_H
#define TESTS_W2D_ATTRIBUTETESTSUPPORT_H

#include <cstdint>
#include <string>

#include "tests/w2d/DrawableTestSupport.h"
#include "w2d/AttributeURL.h"
#include "w2d/Background.h"
#include "w2d/CodePage.h"
#include "w2d/Color.h"
#include "w2d/ColorMap.h"
#include "w2d/ContrastColor.h"
#include "w2d/DashPattern.h"
#include "w2d/Delineate.h"
#include "w2d/Fill.h"
#include "w2d/URL.h"

namespace w2d_test {

// Python helpers: a sized binary block, the colour map's two forms, the ASCII line break.
inline const char* const Attribute_Prologue = R"(
LB = b'\r\n'
def block(code, payload): return b'{' + struct.pack('<iH', len(payload) + 3, code) + payload + b'}'
def rgba_text(c): return ('%d,%d,%d,%d' % tuple(c)).encode()
def map_body(entries): return bytes([len(entries) & 0xFF]) + b''.join(bytes(e) for e in entries)
def map_bin(entries): return block(1, map_body(entries))
def map_text(entries, lb=LB):
    out = b'(ColorMap %d' % len(entries)
    for i, e in enumerate(entries):
        out += (lb + b'\t') if i % 4 == 0 else b' '
        out += rgba_text(e)
    return out + b')'
def palette38():
    first = [(0,0,0),(128,0,0),(0,128,0),(128,128,0),(0,0,128),(128,0,128),(0,128,128),
             (192,192,192),(192,220,192),(166,202,240)]
    levels = [0, 51, 102, 153, 204, 255]
    cube = [(levels[r], levels[g], levels[b]) for r in range(6) for g in range(6) for b in range(6)]
    greys = [(k * 255 // 19,) * 3 for k in range(20)]
    last = [(255,251,240),(160,160,164),(128,128,128),(255,0,0),(0,255,0),(255,255,0),
            (0,0,255),(255,0,255),(0,255,255),(255,255,255)]
    return [c + (255,) for c in first + cube + greys + last]
)";

inline std::string header_for(int32_t version) {
  const auto two_digits = [](int32_t value) {
    return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
           static_cast<char>('0' + value % 10);
  };
  return std::string(version >= 600 ? "(W2D V" : "(DWF V") + two_digits(version / 100) + '.' +
         two_digits(version % 100) + ')';
}

// The bytes of a stream of that version holding `body`.
inline std::string framed(const std::string& body, int32_t version = 601) {
  return header_for(version) + body + End;
}

inline std::string describe_string(const WT_Toolkit_String& text) {
  WT_Toolkit_String copy(text);
  if (copy.is_empty()) return "''";
  if (const char* narrow = copy.narrow_text()) return narrow;
  std::string units;
  for (const DWFCore::DWFWChar* unit = copy.wide_text(); *unit != 0; ++unit)
    units += "\\u" + std::to_string(static_cast<unsigned>(*unit));
  return units;
}

inline std::string describe_items(const WT_URL_List& list) {
  std::string text = "[";
  for (const WT_Item* item = list.head(); item != nullptr; item = item->next()) {
    const auto* url = static_cast<const WT_URL_Item*>(item);
    if (item != list.head()) text += "; ";
    text += std::to_string(url->index()) + ' ' + describe_string(url->address()) + ' ' +
            describe_string(url->friendly_name());
  }
  return text + "]";
}

inline std::string describe_indexed(const WT_Color& color) {
  std::string text = describe_color(color.rgba());
  if (color.index() != WT_Color::No_Index) text += " #" + std::to_string(color.index());
  return text;
}

// Class code and the values the class holds; drawables as the drawable tests describe them.
inline std::string describe_attribute(const WT_Object& object) {
  if (object.object_kind() != WT_Object_Kind::Attribute) return describe(object);
  std::string text = std::to_string(object.class_code());
  if (const auto* color = dynamic_cast<const WT_Color*>(&object)) {
    text += ' ' + describe_indexed(*color);
  } else if (const auto* map = dynamic_cast<const WT_Color_Map*>(&object)) {
    text += ' ' + std::to_string(map->count()) + ':';
    for (int32_t i = 0; i < map->count() && i < 8; ++i)
      text += ' ' + describe_color(map->entries()[i]);
    if (map->count() > 8) text += " ... " + describe_color(map->entries()[map->count() - 1]);
  } else if (const auto* background = dynamic_cast<const WT_Background*>(&object)) {
    text += ' ' + describe_indexed(background->color());
  } else if (const auto* contrast = dynamic_cast<const WT_Contrast_Color*>(&object)) {
    text += ' ' + describe_color(contrast->color());
  } else if (const auto* page = dynamic_cast<const WT_Code_Page*>(&object)) {
    text += ' ' + std::to_string(page->code_page());
  } else if (const auto* pattern = dynamic_cast<const WT_Dash_Pattern*>(&object)) {
    text += " #" + std::to_string(pattern->number());
    for (int32_t i = 0; i < pattern->count(); ++i)
      text += (i == 0 ? ' ' : ',') + std::to_string(pattern->values()[i]);
  } else if (const auto* delineate = dynamic_cast<const WT_Delineate*>(&object)) {
    text += delineate->on() ? " on" : " off";
  } else if (const auto* fill = dynamic_cast<const WT_Fill*>(&object)) {
    text += fill->on() ? " on" : " off";
  } else if (const auto* url = dynamic_cast<const WT_URL*>(&object)) {
    text += ' ' + describe_items(url->items());
  } else if (const auto* attribute = dynamic_cast<const WT_Attribute_URL*>(&object)) {
    text += " <" + std::to_string(attribute->target_class()) + "> " +
            describe_items(attribute->items());
  }
  return text;
}

// What the current rendition holds of these attributes once a read has ended.
inline std::string describe_rendition(WT_File& file) {
  WT_Rendition& rendition = file.current_rendition();
  return "now: color " + describe_attribute(rendition.get_color()) + " | map " +
         std::to_string(rendition.get_color_map().count()) + " | background " +
         describe_indexed(rendition.rendering_options().background().color()) + " | contrast " +
         describe_color(rendition.get_contrast_color().color()) + " | code page " +
         std::to_string(rendition.get_code_page().code_page()) + " | dash " +
         describe_attribute(rendition.get_dash_pattern()) + " | fill " +
         (rendition.get_fill().on() ? "on" : "off") + " | delineate " +
         (rendition.get_delineate().on() ? "on" : "off") + " | url " +
         describe_items(rendition.get_url().items()) + " | attribute url " +
         describe_attribute(rendition.get_attribute_url()) + " | defined " +
         describe_items(rendition.url_list());
}

// Reads a stream both ways (whole and one byte per read), checks that both agree and gives
// the trace: the attributes delivered, the result that ended the loop and the rendition.
inline Trace read_attributes(const std::string& stream) {
  return read_both_ways(stream, describe_attribute, describe_rendition);
}

}  // namespace w2d_test

#endif
