// Helpers shared by the drawable tests: a file that writes objects into memory, a reader that
// runs a stream through the reading loop fed whole or one byte at a time and describes every
// object it delivers, and text descriptions of the drawables so that two reads can be compared
// and a row can state what it expects.
#ifndef TESTS_W2D_DRAWABLETESTSUPPORT_H
#define TESTS_W2D_DRAWABLETESTSUPPORT_H

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/w2d/ReadFeed.h"
#include "tests/w2d/W2DTestSupport.h"
#include "w2d/ColorMap.h"
#include "w2d/ContourSet.h"
#include "w2d/Ellipse.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"
#include "w2d/GouraudPointSet.h"
#include "w2d/MacroDefinition.h"
#include "w2d/RasterImage.h"
#include "w2d/ObjectStream.h"
#include "w2d/Origin.h"
#include "w2d/Overpost.h"
#include "w2d/PointSet.h"

namespace w2d_test {

using Bytes = std::vector<uint8_t>;
using Points = std::vector<WT_Logical_Point>;

// The stream header every read stream begins with, and the end that ends the reading loop.
inline const std::string Header = "(W2D V06.01)";
inline const std::string End = "(EndOfDWF)";

// Python helpers for the expected bytes: packed counts, deltas from a base point, point pairs,
// the origin, ASCII points and the nested line break of an ASCII stream at an indentation.
inline const char* const Python_Prologue = R"(
def pc(n): return bytes([n]) if n < 256 else b'\x00' + struct.pack('<H', n - 256)
def deltas(points, base=(0, 0)):
    out, (bx, by) = [], base
    for x, y in points:
        out.append((x - bx, y - by)); bx, by = x, y
    return out
def p16(points): return b''.join(struct.pack('<hh', x, y) for x, y in points)
def p32(points): return b''.join(struct.pack('<ii', x, y) for x, y in points)
def origin(x, y): return b'O' + struct.pack('<ii', x, y)
def text(points): return ' '.join('%d,%d' % p for p in points).encode()
def nlb(indent): return b'\r\n' + b' ' * indent + b'   '
def rgba(c): return bytes(c)
def rgba_text(c): return ('%d,%d,%d,%d' % tuple(c)).encode()
)";


// A file whose writes go to memory, for writing objects without opening a stream: no header
// and no end are written, so a row's bytes are the objects' alone.
struct Writer {
  WT_File file;
  Memory_Stream stream;

  explicit Writer(bool binary, int32_t target_version = 601) {
    attach_memory(file, stream, binary);
    file.heuristics().choose_target_version(target_version, &file);
  }
  std::string hex() const { return w2d_test::hex(stream.bytes); }
  std::string text() const { return std::string(stream.bytes.begin(), stream.bytes.end()); }
};

inline std::string describe_points(const WT_Logical_Point* points, int32_t count) {
  std::string text;
  for (int32_t i = 0; i < count; ++i) {
    if (i > 0) text += ' ';
    text += std::to_string(points[i].m_x) + ',' + std::to_string(points[i].m_y);
  }
  return text;
}

inline std::string describe_color(const WT_RGBA32& color) {
  return std::to_string(color.m_r) + '.' + std::to_string(color.m_g) + '.' +
         std::to_string(color.m_b) + '.' + std::to_string(color.m_a);
}

// Class code, then what the class holds: the points (absolute, as a reader delivers them), the
// vertex colours, the contour lengths, the ellipse's fields, the overpost's values and nested
// objects.
inline std::string describe(const WT_Object& object) {
  std::string text = std::to_string(object.class_code());
  if (const auto* gouraud = dynamic_cast<const WT_Gouraud_Point_Set*>(&object)) {
    text += " [" + describe_points(gouraud->points(), gouraud->count()) + "]";
    for (int32_t i = 0; i < gouraud->color_count(); ++i)
      text += ' ' + describe_color(gouraud->colors()[i]);
  } else if (const auto* set = dynamic_cast<const WT_Point_Set*>(&object)) {
    text += " [" + describe_points(set->points(), set->count()) + "]";
  } else if (const auto* contours = dynamic_cast<const WT_Contour_Set*>(&object)) {
    text += " " + std::to_string(contours->contour_count()) + ":";
    for (int32_t i = 0; i < contours->contour_count(); ++i)
      text += ' ' + std::to_string(contours->contour_lengths()[i]);
    text += " [" + describe_points(contours->points(), contours->total_point_count()) + "]";
  } else if (const auto* ellipse = dynamic_cast<const WT_Ellipse*>(&object)) {
    text += " " + describe_points(&ellipse->center(), 1) + " " + std::to_string(ellipse->major()) +
            ',' + std::to_string(ellipse->minor()) + " " + std::to_string(ellipse->start()) + ',' +
            std::to_string(ellipse->end()) + " " + std::to_string(ellipse->tilt());
  } else if (const auto* origin = dynamic_cast<const WT_Origin*>(&object)) {
    text += " " + describe_points(&origin->origin(), 1);
  } else if (const auto* overpost = dynamic_cast<const WT_Overpost*>(&object)) {
    text += " " + std::to_string(overpost->fit_mode()) + (overpost->first_flag() ? " T" : " F") +
            (overpost->second_flag() ? "T" : "F") + " (";
    for (int32_t i = 0; i < overpost->count(); ++i)
      text += (i > 0 ? "; " : "") + describe(*overpost->object(i));
    text += ")";
  } else if (const auto* macro = dynamic_cast<const WT_Macro_Definition*>(&object)) {
    text += " " + std::to_string(macro->index()) + "," + std::to_string(macro->value()) + " (";
    for (int32_t i = 0; i < macro->count(); ++i)
      text += (i > 0 ? "; " : "") + describe(*macro->object(i));
    text += ")";
  } else if (const auto* image = dynamic_cast<const WT_Raster_Image*>(&object)) {
    // Format, identifier, grid, corners, the map's entries and the data in hex.
    text += " f" + std::to_string(image->format()) + " #" + std::to_string(image->identifier()) +
            " " + std::to_string(image->columns()) + "x" + std::to_string(image->rows()) + " " +
            describe_points(&image->min_corner(), 1) + " " +
            describe_points(&image->max_corner(), 1);
    if (const WT_Color_Map* map = image->color_map()) {
      text += " map";
      for (int32_t i = 0; i < map->count(); ++i) text += ' ' + describe_color(map->entries()[i]);
    }
    text += " data " + w2d_test::hex(std::vector<uint8_t>(
                           image->data(), image->data() + image->data_size()));
  }
  return text;
}

// What a read delivered: a description of every object after the header, then the result
// that ended the loop ("end" for the end-of-stream object).
using Trace = std::vector<std::string>;

// How a trace describes an object delivered, and what it adds about the file once the loop has
// ended, as plain texts (for read_both_ways).
using Object_Text = std::string (*)(const WT_Object& object);
using File_Text = std::string (*)(WT_File& file);
// What a reader adds to the trace for an object delivered (the default: its description), and
// once the loop has stopped (the default: nothing).
using Object_Describer = std::function<void(WT_File& file, WT_Object& object, Trace& trace)>;
using End_Describer = std::function<void(WT_File& file, Trace& trace)>;

// Runs the reading loop over `stream` until it stops, describing each object delivered. With
// bytewise, one byte arrives each time the loop asks for more. The calls are bounded, so a loop
// that makes no progress ends the test instead of hanging it.
inline Trace read_stream(const std::string& stream, bool bytewise,
                         const Object_Describer& describe_object = nullptr,
                         const End_Describer& describe_end = nullptr) {
  WT_File file;
  Feed feed;
  feed.bytes = bytes_of(stream);
  attach_feed(file, feed);
  Trace trace;
  if (file.open_file() != WT_Result::Result_Done) return {"open failed"};
  feed.arrived = bytewise ? 0 : static_cast<int64_t>(feed.bytes.size());
  feed.ended = !bytewise;
  const int64_t bound = 64 + 8 * static_cast<int64_t>(feed.bytes.size());
  for (int64_t call = 0; call < bound; ++call) {
    const WT_Result::Enum result = file.run_next_object();
    if (result == WT_Result::Result_Need_More_Input) {
      let_one_more_byte_arrive(feed);
      continue;
    }
    if (result == WT_Result::Result_Not_Supported && file.fetched_object() != nullptr &&
        file.fetched_object()->class_code() == WT_Class_Code::Fill &&
        !file.fetched_object()->materialized()) {
      // Stands in for the fill's reader until it is built: 'F' or 'f', no operands, and the
      // current rendition's fill follows it, as the fill's default action has it.
      const uint8_t byte = feed.bytes[static_cast<size_t>(file.logical_position() - 1)];
      file.current_rendition().modify_fill().set_on(byte == 'F');
      file.fetched_object()->set_materialized(true);
      trace.push_back(describe(*file.fetched_object()));
      continue;
    }
    if (result == WT_Result::Result_Done) {
      WT_Object* object = file.fetched_object();
      if (object != nullptr && object->class_code() != WT_Class_Code::DWF_Header) {
        if (describe_object)
          describe_object(file, *object, trace);
        else
          trace.push_back(describe(*object));
      }
      continue;
    }
    trace.push_back(result == WT_Result::Result_End_Marker_Reached
                        ? "end"
                        : "result " + std::to_string(result));
    if (describe_end) describe_end(file, trace);
    file.close_file();
    return trace;
  }
  trace.push_back("no end");
  return trace;
}

// Reads the stream both ways and checks that both give the same objects.
inline Trace read_both_ways(const std::string& stream, Object_Text describe_object = describe,
                            File_Text describe_file = nullptr) {
  const Object_Describer objects = [describe_object](WT_File&, WT_Object& object, Trace& trace) {
    trace.push_back(describe_object(object));
  };
  const End_Describer end = [describe_file](WT_File& file, Trace& trace) {
    if (describe_file != nullptr) trace.push_back(describe_file(file));
  };
  const Trace whole = read_stream(stream, false, objects, end);
  const Trace bytewise = read_stream(stream, true, objects, end);
  EXPECT_EQ(whole, bytewise) << "fed whole and one byte at a time";
  return whole;
}

// Calls `read` until it stops waiting for more input; one byte arrives per call when bytewise,
// and the input ends once all has arrived. Bounded, so that a reader that makes no progress
// ends the test instead of hanging it.
template <class Read>
WT_Result::Enum feed_until_done(Feed& feed, bool bytewise, Read read) {
  feed.arrived = bytewise ? 0 : static_cast<int64_t>(feed.bytes.size());
  feed.ended = !bytewise;
  WT_Result::Enum result = WT_Result::Result_Need_More_Input;
  const int64_t bound = 64 + 4 * static_cast<int64_t>(feed.bytes.size());
  for (int64_t calls = 0; calls < bound; ++calls) {
    result = read();
    if (result != WT_Result::Result_Need_More_Input) return result;
    let_one_more_byte_arrive(feed);
  }
  return result;
}

// A file that reads `bytes` (all arrived) as if its header had been read: objects alone.
inline void attach_past_header(WT_File& file, Feed& feed, const std::string& bytes) {
  file.set_header_read(true);
  feed.bytes = bytes_of(bytes);
  attach_feed(file, feed);
}

// Reads the opcode at the start of `bytes` into a file past its header and discards its operands
// with `object`, fed whole or one byte at a time. Returns the discard's result; when it is
// Result_Done, `next` is the first byte after the operands and what white space stands before
// it (0 when there is none).
inline WT_Result::Enum discard_first(const std::string& bytes, WT_Object& object, bool bytewise,
                                     uint8_t& next) {
  WT_File file;
  Feed feed;
  attach_past_header(file, feed, bytes);
  WT_Opcode opcode;
  bool opcode_read = false;
  const WT_Result::Enum result = feed_until_done(feed, bytewise, [&] {
    if (!opcode_read) {
      if (WT_Result::Enum read = opcode.read_next(file, false)) return read;
      opcode_read = true;
    }
    return object.discard_operands(opcode, file);
  });
  next = 0;
  if (result != WT_Result::Result_Done) return result;
  feed.arrived = static_cast<int64_t>(feed.bytes.size());
  if (file.skip_white_space() != WT_Result::Result_Done) return result;
  if (file.read_bytes(1, &next) != WT_Result::Result_Done) next = 0;
  return result;
}

// The bytes of a hex text (no separators).
inline std::string from_hex(const std::string& hex_text) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex_text.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex_text.substr(i, 2), nullptr, 16));
  return bytes;
}

}  // namespace w2d_test

#endif
