// Reading a whole W2D stream through the reading loop with the file's default actions, fed
// whole or one byte at a time, for the tests of the objects whose default actions fill the
// current rendition (drawing info, rendering options, plot info). Each object delivered is
// described, and at the end the current rendition is described before the file is closed, so
// that both feeds can be compared on what they read and on what they left behind.
#ifndef TESTS_W2D_STREAMREADSUPPORT_H
#define TESTS_W2D_STREAMREADSUPPORT_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/w2d/ReadFeed.h"
#include "w2d/stream/File.h"

namespace w2d_test {

struct Read_Outcome {
  // One entry per object after the header (as the describer gives it), then "end" or
  // "result N" for what ended the loop.
  std::vector<std::string> objects;
  // What the describer of the file said once the loop had ended, before the close.
  std::string state;
  bool operator==(const Read_Outcome& other) const {
    return objects == other.objects && state == other.state;
  }
};

inline void PrintTo(const Read_Outcome& outcome, std::ostream* out) {
  for (const std::string& object : outcome.objects) *out << "[" << object << "] ";
  *out << "state {" << outcome.state << "}";
}

using Object_Describer = std::function<std::string(WT_File&, const WT_Object&)>;
using File_Describer = std::function<std::string(WT_File&)>;
using File_Setup = std::function<void(WT_File&)>;

// The header is not described, and the drawing info's change mask, which the header sets
// whole, is cleared after it, so that the bits left at the end are those the objects set.
inline Read_Outcome read_stream_with(const std::string& stream, bool bytewise,
                                     const Object_Describer& describe_object,
                                     const File_Describer& describe_file,
                                     const File_Setup& setup = nullptr) {
  WT_File file;
  Feed feed;
  feed.bytes = bytes_of(stream);
  attach_feed(file, feed);
  if (setup) setup(file);
  Read_Outcome outcome;
  if (file.open_file() != WT_Result::Result_Done) return {{"open failed"}, ""};
  feed.arrived = bytewise ? 0 : static_cast<int64_t>(feed.bytes.size());
  feed.ended = !bytewise;
  const int64_t bound = 64 + 8 * static_cast<int64_t>(feed.bytes.size());
  for (int64_t call = 0; call < bound; ++call) {
    const WT_Result::Enum result = file.run_next_object();
    if (result == WT_Result::Result_Need_More_Input) {
      let_one_more_byte_arrive(feed);
      continue;
    }
    const WT_Object* object = file.fetched_object();
    if (result == WT_Result::Result_Done && object != nullptr) {
      if (object->class_code() == WT_Class_Code::DWF_Header)
        file.current_rendition().drawing_info().clear_changes();
      else
        outcome.objects.push_back(describe_object(file, *object));
      continue;
    }
    outcome.objects.push_back(result == WT_Result::Result_End_Marker_Reached
                                  ? "end"
                                  : "result " + std::to_string(result));
    outcome.state = describe_file(file);
    file.close_file();
    return outcome;
  }
  outcome.objects.push_back("no end");
  return outcome;
}

// Both feeds must give the same outcome; the whole feed's is returned.
inline Read_Outcome read_both_feeds(const std::string& stream,
                                    const Object_Describer& describe_object,
                                    const File_Describer& describe_file,
                                    const File_Setup& setup = nullptr) {
  const Read_Outcome whole = read_stream_with(stream, false, describe_object, describe_file, setup);
  const Read_Outcome bytewise =
      read_stream_with(stream, true, describe_object, describe_file, setup);
  EXPECT_EQ(whole, bytewise) << "fed whole and one byte at a time";
  return whole;
}

// A toolkit string as text: its bytes, or "U+" and the hexadecimal of each unit when wide.
inline std::string text_of(const WT_Toolkit_String& text) {
  WT_Toolkit_String copy(text);
  if (copy.form() == WT_Toolkit_String::Wide_Form) {
    std::string units;
    const DWFCore::DWFWChar* wide = copy.wide_text();
    for (int32_t i = 0; i < copy.length(); ++i) {
      char unit[8];
      std::snprintf(unit, sizeof(unit), "U+%04X", static_cast<unsigned>(wide[i]));
      units += unit;
    }
    return units;
  }
  const char* narrow = copy.narrow_text();
  return narrow == nullptr ? "" : narrow;
}

// A toolkit string of UTF-16 units.
inline WT_Toolkit_String wide_string(const char16_t* units) {
  WT_Toolkit_String text;
  int32_t length = 0;
  while (units[length] != 0) ++length;
  text.set_wide(length, units);
  return text;
}

// A wide text as the binary form carries it.
inline std::string wide_block(const std::u16string& units) {
  std::string bytes = "{";
  const auto count = static_cast<uint32_t>(units.size());
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((count >> shift) & 0xFF);
  for (char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes + "}";
}

}  // namespace w2d_test

#endif
