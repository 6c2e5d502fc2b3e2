// The whole toolkit at once: one stream holding objects of every class (attributes with every
// option, drawables, document and structure objects, nested objects, unknown opcodes), written
// in each configuration (binary and ASCII, inside zlib runs, for older targets with the
// directory), must read back the same whole, one byte per read and as bytes arrive in pieces,
// to the objects written and the same current rendition; the objects read, written again in
// order, give the same bytes; a Python walk of the opcode framing written from the format finds
// the same opcodes, and a Python checker of the tail the same directory; a reader that discards
// every object unread still reaches the end; and every class of the toolkit's table that can
// stand alone in a stream is read from one configuration at least.
//
// A class joins by adding a row to class_rows() (the attributes, texts, document and structure
// objects to tests/w2d/RoundTripRows.h); a configuration, a row to configurations(). A row whose
// class has no form at a target says what writing it answers there, and stands nowhere in the
// stream.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/w2d/BlockStructureSupport.h"
#include "tests/w2d/DrawableTestSupport.h"
#include "tests/w2d/RoundTripRows.h"
#include "tests/w2d/compress/CompressedRunSupport.h"
#include "w2d/BlockRef.h"
#include "w2d/ColorMap.h"
#include "w2d/ContourSet.h"
#include "w2d/Fill.h"
#include "w2d/FillPattern.h"
#include "w2d/FilledEllipse.h"
#include "w2d/GouraudPolyline.h"
#include "w2d/GouraudPolytriangle.h"
#include "w2d/Image.h"
#include "w2d/MacroDefinition.h"
#include "w2d/MacroDraw.h"
#include "w2d/NamedView.h"
#include "w2d/ObjectNode.h"
#include "w2d/Origin.h"
#include "w2d/OutlineEllipse.h"
#include "w2d/Overpost.h"
#include "w2d/PNGGroup4Image.h"
#include "w2d/Polygon.h"
#include "w2d/Polyline.h"
#include "w2d/Polymarker.h"
#include "w2d/Polytriangle.h"
#include "w2d/Unknown.h"
#include "w2d/stream/ObjectFactory.h"
#include "w2d/stream/Opcode.h"

namespace {

using namespace w2d_test;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;
using w2d_round_trip::Objects;

// ---- The classes -----------------------------------------------------------------------------

// The object the bytes of one opcode and its operands read as, built by the factory.
std::unique_ptr<WT_Object> read_one(const std::string& bytes) {
  WT_File file;
  Feed feed;
  attach_past_header(file, feed, bytes);
  WT_Opcode opcode;
  EXPECT_EQ(opcode.read_next(file, false), Done);
  WT_Result::Enum made = Done;
  std::unique_ptr<WT_Object> object(
      WT_Object_Factory::make_object(opcode, file.current_rendition(), made, file));
  EXPECT_NE(object, nullptr);
  if (object != nullptr) {
    EXPECT_EQ(object->read_operands(opcode, file), Done);
  }
  return object;
}

template <class Class, class... Arguments>
std::unique_ptr<WT_Object> points_of(std::vector<WT_Logical_Point> points, Arguments... more) {
  return std::make_unique<Class>(static_cast<int32_t>(points.size()), points.data(), more...);
}

WT_Color_Map map_of(int32_t count) {
  WT_File file;
  std::vector<WT_RGBA32> entries;
  for (int32_t i = 0; i < count; ++i)
    entries.emplace_back(static_cast<uint8_t>(i * 40), 10, static_cast<uint8_t>(255 - i), 255);
  WT_Color_Map map;
  EXPECT_EQ(map.set(count, entries.data(), file), Done);
  return map;
}

using w2d_round_trip::Class_Row;

// One row per class; its objects go out in order, between those of the rows around it (no two
// of them merge with the drawable before them).
const std::vector<Class_Row>& class_rows() {
  static const std::vector<Class_Row> rows = [] {
    std::vector<Class_Row> all = w2d_round_trip::attribute_rows();
    const std::vector<Class_Row> drawables = {
      {"WT_Fill", 0, 9999,
       [](WT_File&, Objects& out) {
         out.push_back(std::make_unique<WT_Fill>(true));
         out.push_back(std::make_unique<WT_Fill>(false));
       }},
      {"WT_Fill_Pattern, without and with its scale", 0, 9999,
       [](WT_File&, Objects& out) {
         out.push_back(std::make_unique<WT_Fill_Pattern>(WT_Fill_Pattern::Crosshatch));
         out.push_back(std::make_unique<WT_Fill_Pattern>(WT_Fill_Pattern::Diamonds, 2.5));
       }},
      {"WT_Object_Node, a wide name holding U+7B2C", 600, 9999,
       [](WT_File& file, Objects& out) {
         const DWFCore::DWFWChar name[] = {u'n', 0x7B2C, u'(', 0x5C0F, 0};
         out.push_back(std::make_unique<WT_Object_Node>(file, 7, name));
       }},
      {"WT_Polyline", 0, 9999,
       [](WT_File&, Objects& out) {
         out.push_back(points_of<WT_Polyline>({{0, 0}, {40, 41}, {-3, 7}}, true));
       }},
      {"WT_Polygon", 0, 9999,
       [](WT_File&, Objects& out) {
         out.push_back(points_of<WT_Polygon>({{5, 5}, {50, 5}, {50, 50}}, true));
       }},
      {"WT_Polytriangle", 0, 9999,
       [](WT_File&, Objects& out) {
         out.push_back(points_of<WT_Polytriangle>({{1, 1}, {9, 1}, {5, 9}, {12, 12}}));
       }},
      {"WT_Contour_Set", 0, 9999,
       [](WT_File& file, Objects& out) {
         const std::vector<WT_Logical_Point> points = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
         out.push_back(std::make_unique<WT_Contour_Set>(file, 4, points.data()));
       }},
      {"WT_Gouraud_Polyline", 0, 9999,
       [](WT_File&, Objects& out) {
         const std::vector<WT_Logical_Point> points = {{3, 3}, {30, 3}, {3, 30}};
         const std::vector<WT_RGBA32> colors = {
             {255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}};
         out.push_back(std::make_unique<WT_Gouraud_Polyline>(3, points.data(), colors.data(), true));
       }},
      // Below 6.00 a Gouraud polytriangle writes nothing, by the format's rule.
      {"WT_Gouraud_Polytriangle", 600, 9999,
       [](WT_File&, Objects& out) {
         const std::vector<WT_Logical_Point> points = {{3, 3}, {30, 3}, {3, 30}};
         const std::vector<WT_RGBA32> colors = {
             {255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}};
         out.push_back(
             std::make_unique<WT_Gouraud_Polytriangle>(3, points.data(), colors.data(), true));
       }},
      {"WT_Outline_Ellipse and WT_Filled_Ellipse", 0, 9999,
       [](WT_File&, Objects& out) {
         // A full circle as a full turn: one stored as 0 to 0 reads back as the full turn.
         out.push_back(std::make_unique<WT_Outline_Ellipse>(WT_Logical_Point(10, 10), 100, 100, 0,
                                                            65536, 0));
         out.push_back(std::make_unique<WT_Outline_Ellipse>(WT_Logical_Point(7, 8), 100, 50, 1000,
                                                            66536, 300));
         out.push_back(
             std::make_unique<WT_Filled_Ellipse>(WT_Logical_Point(0, 0), 20, 10, 0, 65536, 0));
       }},
      {"WT_Origin", 0, 9999,
       [](WT_File&, Objects& out) {
         out.push_back(std::make_unique<WT_Origin>(WT_Logical_Point(1000, -50)));
       }},
      {"WT_Image in every format", 0, 9999,
       [](WT_File&, Objects& out) {
         const WT_Color_Map two = map_of(2);
         const WT_Color_Map five = map_of(5);
         const std::vector<uint8_t> bytes = {0x0F, 0xF0, 0x3C, 0x81, 0x10, 0x20, 0x30, 0x40,
                                             0x50, 0x60, 0x70, 0x80, 0x90, 0xA0, 0xB0, 0xC0};
         const auto image = [&](WT_Image::Format format, uint16_t rows, uint16_t columns,
                                int32_t size, const WT_Color_Map* map) {
           return std::make_unique<WT_Image>(rows, columns, format, format * 11, map, size,
                                             bytes.data(), WT_Logical_Point(format, 2 * format),
                                             WT_Logical_Point(100 + format, 90), true);
         };
         out.push_back(image(WT_Image::Bitonal_Mapped, 4, 8, 4, &two));
         out.push_back(image(WT_Image::Group3X_Mapped, 1, 8, 2, &two));
         out.push_back(image(WT_Image::Indexed, 2, 2, 4, nullptr));
         out.push_back(image(WT_Image::Mapped, 2, 3, 6, &five));
         out.push_back(image(WT_Image::RGB, 1, 2, 6, nullptr));
         out.push_back(image(WT_Image::RGBA, 2, 2, 16, nullptr));
         out.push_back(image(WT_Image::JPEG, 3, 3, 5, nullptr));
       }},
      {"WT_PNG_Group4_Image in every format", 0, 9999,
       [](WT_File&, Objects& out) {
         const WT_Color_Map two = map_of(2);
         const std::vector<uint8_t> bytes(70, 0x89);
         for (auto format : {WT_PNG_Group4_Image::Group4, WT_PNG_Group4_Image::PNG,
                             WT_PNG_Group4_Image::Group4X_Mapped})
           out.push_back(std::make_unique<WT_PNG_Group4_Image>(
               8, 8, format, -format, format == WT_PNG_Group4_Image::Group4X_Mapped ? &two : nullptr,
               static_cast<int32_t>(format * 5), bytes.data(), WT_Logical_Point(-1, -2),
               WT_Logical_Point(3, 4), true));
       }},
      // Nested attributes go out through their emit, which leaves the current rendition as it
      // was: a nested fill written again would be followed by the fill its polygon asks for.
      {"WT_Macro_Definition with nested objects, and an empty one", 601, 9999,
       [](WT_File&, Objects& out) {
         auto macro = std::make_unique<WT_Macro_Definition>(12, -3);
         macro->add_object(points_of<WT_Polytriangle>({{0, 0}, {4, 0}, {4, 4}}));
         macro->add_object(std::make_unique<WT_Origin>(WT_Logical_Point(200, 200)));
         macro->add_object(points_of<WT_Polyline>({{200, 200}, {210, 210}}, true));
         out.push_back(std::move(macro));
         out.push_back(std::make_unique<WT_Macro_Definition>(13, 0));
       }},
      {"WT_Polymarker, whose opcodes are macro draws from 6.01 on", 0, 600,
       [](WT_File&, Objects& out) {
         out.push_back(points_of<WT_Polymarker>({{8, 9}, {10, 11}}));
       }},
      {"WT_Macro_Draw", 601, 9999,
       [](WT_File&, Objects& out) {
         out.push_back(points_of<WT_Macro_Draw>({{1, 2}, {3, 4}, {5, 6}}));
       }},
      {"WT_Overpost with nested objects", 601, 9999,
       [](WT_File&, Objects& out) {
         auto overpost = std::make_unique<WT_Overpost>(WT_Overpost::First_Fit, false, true);
         overpost->add_object(points_of<WT_Polyline>({{9, 9}, {19, 29}}, true));
         overpost->add_object(points_of<WT_Polytriangle>({{0, 0}, {1, 0}, {0, 1}}));
         out.push_back(std::move(overpost));
       }},
      {"WT_Unknown: a named opcode and a sized block", 0, 9999,
       [](WT_File&, Objects& out) {
         out.push_back(read_one("(Mystery 'a)' (b c) \\) )"));
         out.push_back(read_one(std::string("{\x05\x00\x00\x00\x2A\x7F\x01\x02}", 10)));
       }},
  };
    all.insert(all.end(), drawables.begin(), drawables.end());
    // The texts, document and structure objects go before the unknown opcodes at the end.
    for (const std::vector<Class_Row>& more :
         {w2d_round_trip::text_rows(), w2d_round_trip::document_rows(),
          w2d_round_trip::structure_rows()})
      all.insert(all.end() - 1, more.begin(), more.end());
    return all;
  }();
  return rows;
}

// ---- The configurations ----------------------------------------------------------------------

struct Configuration {
  const char* name;
  bool binary;
  int32_t target;
  WT_File::Mode mode;
  bool compressed;
};

const std::vector<Configuration>& configurations() {
  static const std::vector<Configuration> rows = {
      {"binary 6.01", true, 601, WT_File::Mode_Write, false},
      {"ASCII 6.01", false, 601, WT_File::Mode_Write, false},
      {"binary 6.01 in zlib runs", true, 601, WT_File::Mode_Write, true},
      {"ASCII 6.01 in zlib runs", false, 601, WT_File::Mode_Write, true},
      {"binary 6.00, without macros", true, 600, WT_File::Mode_Write, false},
      {"ASCII 6.00 in zlib runs", false, 600, WT_File::Mode_Write, true},
      {"binary 5.99 with its directory", true, 599, WT_File::Mode_Write_Directory, false},
      {"ASCII 5.99 with its directory", false, 599, WT_File::Mode_Write_Directory, false},
      {"binary 5.99 with its directory, in zlib runs", true, 599, WT_File::Mode_Write_Directory,
       true},
  };
  return rows;
}

std::string ascii_form(const WT_Object& object, int32_t target = 601);

// What a client sees of the current rendition the readers and writers keep.
std::string describe_rendition(WT_File& file) {
  WT_Rendition& rendition = file.current_rendition();
  const WT_Logical_Point base = file.base_point();
  std::string text = std::string("fill ") + (rendition.get_fill().on() ? "on" : "off") +
                     ", fill pattern " +
                     std::to_string(rendition.get_fill_pattern().pattern_id()) + ", node " +
                     std::to_string(rendition.get_object_node().number()) + ", base point " +
                     describe_points(&base, 1);
  // The members the attribute rows change, in their ASCII forms. Two are left out, as readers
  // and writers keep them differently: a line pattern read sets the user dash pattern aside
  // (a written one does not), and a projection read leaves the current one alone.
  for (const WT_Object* member : std::initializer_list<const WT_Object*>{
           &rendition.get_color(), &rendition.get_code_page(), &rendition.get_contrast_color(),
           &rendition.get_delineate(), &rendition.get_layer(), &rendition.get_line_pattern(),
           &rendition.get_line_style(), &rendition.get_line_weight(),
           &rendition.get_merge_control(), &rendition.get_font(), &rendition.get_text_halign(),
           &rendition.get_text_valign(), &rendition.get_text_background(),
           &rendition.get_visibility(), &rendition.get_pen_pattern(), &rendition.get_viewport()})
    text += ", " + ascii_form(*member);
  return text;
}

// The object's ASCII form, written alone into a new stream: what tells apart the objects that
// describe() knows by their class code only.
std::string ascii_form(const WT_Object& object, int32_t target) {
  Memory_Stream stream;
  WT_File file;
  attach_memory(file, stream, false);
  file.set_open_callback([](WT_File&) { return WT_Result::Result_Done; });
  file.set_file_mode(WT_File::Mode_Write);
  file.heuristics().choose_target_version(target, &file);
  if (file.open_file() != Done) return "not opened";
  const size_t start = stream.bytes.size();
  // Emitting leaves the object as it was; the interface takes it as changeable.
  WT_Result::Enum result = const_cast<WT_Object&>(object).emit(file);
  if (result == Done) result = file.flush_held_drawable();
  const std::string form(stream.bytes.begin() + static_cast<std::ptrdiff_t>(start),
                         stream.bytes.end());
  file.close_file();
  // The classes that newer streams no longer carry are told apart by their older form.
  if (target > 599 && (result != Done || form.empty())) return ascii_form(object, 599);
  return result == Done ? form : "result " + std::to_string(result);
}

std::string described(const WT_Object& object) {
  std::string text = describe(object);
  // A scale read from a binary stream is not marked present, and the ASCII form written from
  // such a pattern leaves it out (the binary form always carries it): its values are told.
  if (const auto* pattern = dynamic_cast<const WT_User_Fill_Pattern*>(&object)) {
    text += " #" + std::to_string(pattern->pattern_number()) + " scale " +
            std::to_string(pattern->scale().scale());
    if (const WT_User_Fill_Pattern::Fill_Pattern* bitmap = pattern->fill_pattern())
      text += " " + std::to_string(bitmap->first_dimension()) + "x" +
              std::to_string(bitmap->second_dimension()) + " " +
              w2d_test::hex(std::vector<uint8_t>(bitmap->data(),
                                                 bitmap->data() + bitmap->data_size()));
    return text;
  }
  // A named view is written once: its form is taken from a copy.
  if (const auto* view = dynamic_cast<const WT_Named_View*>(&object))
    return text + " " + ascii_form(WT_Named_View(*view));
  // A block reference's size is known only once its block is written, and a written reference
  // does not learn it (the directory's copy does): the form is told without it.
  if (const auto* reference = dynamic_cast<const WT_BlockRef*>(&object)) {
    WT_BlockRef copy(*reference);
    copy.set_block_size(0);
    return text + " " + ascii_form(copy);
  }
  if (text.find(' ') == std::string::npos && !dynamic_cast<const WT_Fill*>(&object) &&
      !dynamic_cast<const WT_Fill_Pattern*>(&object) &&
      !dynamic_cast<const WT_Object_Node*>(&object))
    return text + " " + ascii_form(object);
  if (const auto* fill = dynamic_cast<const WT_Fill*>(&object)) text += fill->on() ? " on" : " off";
  if (const auto* pattern = dynamic_cast<const WT_Fill_Pattern*>(&object))
    text += " " + std::to_string(pattern->pattern_id());
  if (const auto* node = dynamic_cast<const WT_Object_Node*>(&object))
    text += " " + std::to_string(node->number());
  return text;
}

// What writing one object of a row is expected to give: its result, and whether it stands in
// the stream (a class that the target version has no form for may write nothing and say so,
// or write nothing and answer done).
struct Expected {
  WT_Result::Enum result = Done;
  bool in_stream = true;
};

// Writes `objects` (attributes as a client's changes are written, through emit_if_changed;
// everything else through emit) into a stream of the configuration, each expected to give what
// `expected` says (every one done and written when it is empty). Named views go into the
// drawing info's list, as a client defines them, to be written ahead of the view that names
// them. The closing result is `closed`; the current rendition before the close, `rendition`.
std::string write_stream(const Configuration& configuration, const Objects& objects,
                         const std::vector<Expected>& expected, WT_Result::Enum& closed,
                         std::string& rendition) {
  Memory_Stream stream;
  WT_File file;
  attach_memory(file, stream, configuration.binary);
  file.set_open_callback([](WT_File&) { return WT_Result::Result_Done; });
  file.set_file_mode(configuration.mode);
  file.heuristics().choose_target_version(configuration.target, &file);
  file.heuristics().set_allow_compression(configuration.compressed);
  EXPECT_EQ(file.open_file(), Done);
  for (size_t i = 0; i < objects.size(); ++i) {
    WT_Object& object = *objects[i];
    SCOPED_TRACE(described(object));
    if (const auto* view = dynamic_cast<const WT_Named_View*>(&object)) {
      file.pending_rendition().drawing_info().named_views().add_copy(*view);
      continue;
    }
    auto* attribute = dynamic_cast<WT_Attribute*>(&object);
    EXPECT_EQ(attribute != nullptr ? attribute->emit_if_changed(file) : object.emit(file),
              expected.empty() ? Done : expected[i].result);
  }
  EXPECT_EQ(file.flush_held_drawable(), Done);
  rendition = describe_rendition(file);
  closed = file.close_file();
  return std::string(stream.bytes.begin(), stream.bytes.end());
}

enum class Arrival { Whole, One_Byte_Per_Read, In_Pieces };

struct Read_Back {
  Trace objects;
  std::string rendition;
  Objects kept;  // the objects read, kept by the client (whole reads only)
};

WT_Result::Enum one_byte_read(WT_File& file, int32_t count, int32_t& count_read, void* buffer) {
  return feed_read(file, count > 0 ? 1 : 0, count_read, buffer);
}

// Runs the reading loop to its end. The structure objects that the writer makes by itself (the
// header, the end, the markers of zlib runs) are left out of the trace.
Read_Back read_back(const std::string& bytes, Arrival arrival, bool keep_objects) {
  Read_Back out;
  WT_File file;
  Feed feed;
  feed.bytes = bytes_of(bytes);
  attach_feed(file, feed);
  if (arrival == Arrival::One_Byte_Per_Read) file.set_read_callback(one_byte_read);
  file.heuristics().set_client_keeps_objects(keep_objects);
  EXPECT_EQ(file.open_file(), Done);
  std::mt19937 random(7);
  if (arrival == Arrival::In_Pieces) {
    feed.arrived = 0;
    feed.ended = false;
  }
  const int64_t bound = 64 + 8 * static_cast<int64_t>(feed.bytes.size());
  for (int64_t call = 0; call < bound; ++call) {
    const WT_Result::Enum result = file.run_next_object();
    if (result == WT_Result::Result_Need_More_Input) {
      feed.arrived = std::min<int64_t>(feed.arrived + 1 + random() % 97,
                                       static_cast<int64_t>(feed.bytes.size()));
      if (feed.arrived == static_cast<int64_t>(feed.bytes.size())) feed.ended = true;
      continue;
    }
    WT_Object* object = file.fetched_object();
    std::unique_ptr<WT_Object> owned(keep_objects ? object : nullptr);
    if (result != Done && result != WT_Result::Result_End_Marker_Reached) {
      out.objects.push_back("result " + std::to_string(result));
      break;
    }
    const WT_Class_Code::Enum code = object->class_code();
    if (code == WT_Class_Code::DWF_Header || code == WT_Class_Code::End_Of_DWF ||
        code == WT_Class_Code::Compressed_Data_Moniker) {
      if (result == WT_Result::Result_End_Marker_Reached) break;
      continue;
    }
    out.objects.push_back(described(*object));
    if (keep_objects) out.kept.push_back(std::move(owned));
  }
  out.rendition = describe_rendition(file);
  EXPECT_EQ(file.close_file(), Done);
  return out;
}

// Builds the stream's objects for the configuration's target, with what writing each is
// expected to give.
Objects objects_for(const Configuration& configuration, std::vector<Expected>& expected) {
  WT_File maker;
  Objects objects;
  for (const Class_Row& row : class_rows()) {
    if (configuration.target < row.first_version || configuration.target > row.last_version)
      continue;
    const size_t before = objects.size();
    row.make(maker, objects);
    const bool written = configuration.target >= row.first_written_version &&
                         configuration.target <= row.last_written_version;
    for (size_t i = before; i < objects.size(); ++i)
      expected.push_back(written ? Expected{} : Expected{row.answer_unwritten, false});
  }
  return objects;
}

// The first text of `part` that does not stand in `whole` in the same order as in `part`;
// empty when every one does.
std::string first_out_of_order(const Trace& part, const Trace& whole) {
  size_t at = 0;
  for (const std::string& text : whole)
    if (at < part.size() && text == part[at]) ++at;
  return at == part.size() ? std::string() : part[at];
}

// A walk of the opcode framing written from the format alone: single bytes by the lengths of
// their operands (the font's by its option mask, texts by their strings and position lists),
// letters with a decimal operand to its end, names to their closing parenthesis (quotes and
// backslashes hiding what they hide, wide strings in binary streams passed by their unit
// count), the groups of macros and overposts walked object by object, sized blocks by their
// size (block references with the fields they nest), zlib runs inflated. It prints the class
// code of every object it passes at the outer level, leaving out the header, the end and the
// markers of runs, as the reading loop's trace does.
const char* const Framing_Walk = R"(
import zlib
def pc(s, i):
    return (s[i], i + 1) if s[i] else (256 + struct.unpack_from('<H', s, i + 1)[0], i + 3)
def points(s, i, size):
    n, i = pc(s, i); return i + n * size
def contours(s, i, size):
    n, i = pc(s, i); total = 0
    for _ in range(n):
        k, i = pc(s, i); total += k
    return i + total * size
def packed_list(s, i):
    # A text's position list: count + 1, then each position + 1, one byte each below 255,
    # else a 0 byte and a uint16 of the value - 255.
    def one(i):
        return (s[i], i + 1) if s[i] else (255 + struct.unpack_from('<H', s, i + 1)[0], i + 3)
    n, i = one(i)
    for _ in range(n - 1):
        _, i = one(i)
    return i
def string_end(s, i):
    # A string: a sized run of UTF-16 units, a quoted or hex-quoted token, or a bare one.
    c = s[i:i + 1]
    if c == b'{': return i + 6 + 2 * struct.unpack_from('<i', s, i + 1)[0]
    if c == b'"': return s.index(b'"', i + 1) + 1
    if c == b"'":
        i += 1
        while s[i:i + 1] != b"'": i += 2 if s[i:i + 1] == b'\\' else 1
        return i + 1
    while s[i:i + 1] not in b' ()\r\n\t': i += 1
    return i
def font(s, i):
    mask = struct.unpack_from('<H', s, i)[0]; i += 2
    if mask & 1: i = string_end(s, i)
    for bit, size in ((2, 1), (4, 1), (8, 1), (0x10, 1), (0x20, 4), (0x40, 2), (0x80, 2),
                      (0x100, 2), (0x200, 2), (0x400, 4)):
        if mask & bit: i += size
    return i
def text_with_options(s, i):
    # Position, string, overscore and underscore lists, four bound points, and from version
    # 6.00 on the reserved list.
    i = packed_list(s, packed_list(s, string_end(s, i + 8))) + 32
    return packed_list(s, i) if VERSION >= 600 else i
SINGLE = {  # opcode: (class, class when the fill is on, end of the operands)
    0x03: (5, 5, lambda s, i: i + 4), 0x63: (5, 5, lambda s, i: i + 1),
    0x06: (69, 69, font), 0x17: (35, 35, lambda s, i: i + 4),
    0x18: (60, 60, text_with_options), 0x78: (60, 60, lambda s, i: string_end(s, i + 8)),
    0xAC: (28, 28, lambda s, i: pc(s, i)[1]), 0xCC: (32, 32, lambda s, i: pc(s, i)[1]),
    0x56: (68, 68, lambda s, i: i), 0x76: (68, 68, lambda s, i: i),
    0x73: (106, 106, lambda s, i: i + 4),
    0x46: (20, 20, lambda s, i: i), 0x66: (20, 20, lambda s, i: i),
    0x4F: (48, 48, lambda s, i: i + 8), 0x0C: (52, 52, lambda s, i: i + 8),
    0x6C: (52, 52, lambda s, i: i + 16), 0x10: (52, 51, lambda s, i: points(s, i, 4)),
    0x70: (52, 51, lambda s, i: points(s, i, 8)), 0x14: (54, 54, lambda s, i: points(s, i, 4)),
    0x74: (54, 54, lambda s, i: points(s, i, 8)), 0x0B: (9, 9, lambda s, i: contours(s, i, 4)),
    0x6B: (9, 9, lambda s, i: contours(s, i, 8)), 0x11: (23, 23, lambda s, i: points(s, i, 8)),
    0x71: (23, 23, lambda s, i: points(s, i, 12)), 0x07: (24, 24, lambda s, i: points(s, i, 8)),
    0x67: (24, 24, lambda s, i: points(s, i, 12)), 0x12: (49, 22, lambda s, i: i + 6),
    0x72: (49, 22, lambda s, i: i + 12), 0x65: (49, 22, lambda s, i: i + 22),
    0x92: (49, 22, lambda s, i: i + 16), 0x8D: (105, 105, lambda s, i: points(s, i, 4)),
    0x6D: (105, 105, lambda s, i: points(s, i, 8)), 0x0E: (45, 45, lambda s, i: i),
    0x6E: (45, 45, lambda s, i: i + 2), 0x4E: (45, 45, lambda s, i: i + 4),
}
LETTERS = {b'P': (52, 51), b'L': (52, 52), b'T': (54, 54), b'R': (49, 22), b'E': (49, 22),
           b'M': (105, 105), b'C': (5, 5), b'S': (106, 106), b'V': (68, 68), b'v': (68, 68)}
# The macro index is a letter and a decimal number in both forms.
BOTH_FORMS = {b'G': 107}
NAMES = {b'FillPattern': 21, b'Node': 45, b'Contour': 9, b'GourLine': 23, b'Gouraud': 24,
         b'Image': 25, b'Group4PNGImage': 85, b'Macro': 104, b'Overpost': 111, b'Directory': 97,
         b'Author': 2, b'Background': 3, b'CodePage': 4, b'Color': 5, b'ColorMap': 6,
         b'Comment': 7, b'Comments': 7, b'Copyright': 10, b'Creator': 11, b'Created': 12,
         b'DashPattern': 13, b'Description': 14, b'Embed': 17, b'Embedded_Font': 18,
         b'InkedArea': 26, b'Keywords': 27, b'Layer': 28, b'LinePattern': 32,
         b'LineStyle': 33, b'LineWeight': 35, b'LinesOverwrite': 38, b'Modified': 41,
         b'NamedView': 42, b'TrustedFontList': 44, b'PlotInfo': 50, b'Projection': 55,
         b'SourceCreated': 56, b'SourceFilename': 57, b'SourceModified': 58, b'Subject': 59,
         b'Text': 60, b'Title': 61, b'Units': 62, b'URL': 63, b'View': 65, b'Font': 69,
         b'PlotOptimized': 86, b'Time': 95, b'PenPattern': 99, b'FontExtension': 102,
         b'PenPat_Options': 103, b'TextBackground': 108, b'TextHAlign': 109,
         b'TextVAlign': 110, b'Delineate': 112, b'UserFillPattern': 113,
         b'UserHatchPattern': 114, b'ContrastColor': 115, b'AttributeURL': 116,
         b'Viewport': 66, b'GroupBegin': 87, b'GroupEnd': 88, b'BlockMeaning': 89,
         b'Encryption': 90, b'Orientation': 91, b'Alignment': 92, b'Psswd': 93, b'Guid': 94,
         b'BlockRef': 96, b'UserData': 98, b'SignData': 100, b'GuidList': 101}
BLOCKS = {1: 6, 318: 18, 322: 89, 323: 90, 325: 91, 327: 92, 330: 94, 331: 93, 333: 95,
          352: 97, 354: 98, 356: 99, 358: 100, 360: 101, 371: 109, 373: 110, 375: 108,
          380: 112, 382: 113, 384: 114, 386: 115}
BLOCKS.update((code, 96) for code in range(335, 351))
def close_of(s, i, binary):
    depth, quoted = 0, False
    while True:
        c = s[i:i + 1]
        if c == b'\\': i += 2; continue
        if quoted:
            quoted = c != b"'"; i += 1; continue
        if c == b"'": quoted = True
        elif c == b'(': depth += 1
        elif c == b')':
            depth -= 1
            if depth == 0: return i + 1
        elif c == b'{' and binary:
            i += 5 + 2 * struct.unpack_from('<i', s, i + 1)[0]
        i += 1
class Walk:
    def __init__(self, binary): self.binary, self.fill, self.out = binary, False, []
    def objects(self, s, i, stop):
        while i < len(s):
            c = s[i:i + 1]
            if c in b' \t\r\n\0': i += 1; continue
            if c == stop: return i + 1
            i = self.one(s, i)
            if i is None: return None
        return i
    def one(self, s, i):
        c = s[i:i + 1]
        if c == b'(':
            j = i + 1
            while s[j:j + 1] not in b' ()\r\n\t': j += 1
            name = s[i + 1:j]
            if name == b'EndOfDWF': return None
            if name in (b'Macro', b'Overpost'):
                self.out.append(NAMES[name])
                k = s.index(b'(', j)
                if s.find(b')', j) < k: return s.index(b')', j) + 1
                saved, out, self.out = self.fill, self.out, []
                if name == b'Macro': self.fill = False
                k = self.objects(s, k + 1, b')')
                if name == b'Macro': self.fill = saved
                self.out = out
                return s.index(b')', k) + 1
            self.out.append(22 if name == b'Ellipse' and self.fill else
                            49 if name == b'Ellipse' else NAMES.get(name, 0))
            return close_of(s, i, self.binary)
        if c == b'{':
            size, code = struct.unpack_from('<iH', s, i + 1)
            if size == 0 and code == 0x11:
                d = zlib.decompressobj(15, zdict=Z)
                inner = d.decompress(s[i + 7:])
                assert d.unused_data[:1] == b'}', 'the run ends with its brace'
                assert self.objects(inner, 0, None) == len(inner), 'whole objects in the run'
                return len(s) - len(d.unused_data) + 1
            self.out.append(25 if 2 <= code <= 8 else 85 if code in (9, 12, 13) else
                            BLOCKS.get(code, 0))
            return i + 5 + size
        if c in b'Ff': self.fill = c == b'F'
        if c in BOTH_FORMS or (not self.binary and c in LETTERS):
            self.out.append(BOTH_FORMS[c] if c in BOTH_FORMS else LETTERS[c][self.fill])
            i += 1
            while s[i:i + 1] and s[i:i + 1] in b'0123456789-+., \t\r\n': i += 1
            return i
        plain, filled, end = SINGLE[s[i]]
        self.out.append(filled if self.fill else plain)
        return end(s, i + 1)
def walk(s, binary):
    global VERSION
    VERSION = int(s[6:8]) * 100 + int(s[9:11])
    w = Walk(binary)
    w.objects(s, 12, None)
    # Up to version 6.00 the macro opcodes are the polymarker's and the marker's.
    older = {105: 53, 106: 36, 107: 37}
    out = [older.get(code, code) if VERSION <= 600 else code for code in w.out]
    return ' '.join(map(str, out)).encode()
)";

// The class codes of the trace's objects, as the walk prints them.
std::string class_codes(const Trace& trace) {
  std::string codes;
  for (const std::string& text : trace)
    codes += (codes.empty() ? "" : " ") + text.substr(0, text.find(' '));
  return codes;
}

// The class a discarding reader builds for the class read: without the fills that it never
// reads, every shape is the outline one.
std::string as_outline(const std::string& codes) {
  std::string out;
  size_t start = 0;
  while (start <= codes.size()) {
    size_t end = codes.find(' ', start);
    if (end == std::string::npos) end = codes.size();
    std::string code = codes.substr(start, end - start);
    if (code == std::to_string(WT_Class_Code::Polygon)) code = std::to_string(WT_Class_Code::Polyline);
    if (code == std::to_string(WT_Class_Code::Filled_Ellipse))
      code = std::to_string(WT_Class_Code::Outline_Ellipse);
    out += (out.empty() ? "" : " ") + code;
    start = end + 1;
  }
  return out;
}

// Builds every object and discards it unread, as a client that wants none of them does. Only
// the header (whose version decides what the opcodes mean) and the markers of runs (what
// follows them is readable only through their decompressor) are read and dispatched. The class
// codes of what was built, header, end and markers left out; "result n" when the walk stopped
// short.
std::string discard_all(const std::string& bytes, bool bytewise) {
  WT_File file;
  Feed feed;
  feed.bytes = bytes_of(bytes);
  attach_feed(file, feed);
  EXPECT_EQ(file.open_file(), Done);
  feed.arrived = bytewise ? 0 : static_cast<int64_t>(feed.bytes.size());
  feed.ended = !bytewise;
  Trace built;
  bool structure_pending = false;
  const int64_t bound = 64 + 8 * static_cast<int64_t>(feed.bytes.size());
  for (int64_t call = 0; call < bound; ++call) {
    WT_Result::Enum result = Done;
    if (structure_pending) {
      result = file.fetch_next_object();
      if (result == Done) result = file.active_object()->dispatch(file);
      if (result == Done) structure_pending = false;
    } else {
      result = file.build_next_object();
    }
    if (result == WT_Result::Result_Need_More_Input) {
      let_one_more_byte_arrive(feed);
      continue;
    }
    if (result != Done) return "result " + std::to_string(result);
    if (file.active_object()->materialized()) continue;
    const WT_Class_Code::Enum code = file.active_object()->class_code();
    if (code == WT_Class_Code::End_Of_DWF) {
      file.close_file();
      return class_codes(built);
    }
    if (code == WT_Class_Code::Compressed_Data_Moniker || code == WT_Class_Code::DWF_Header)
      structure_pending = true;
    else
      built.push_back(std::to_string(code));
  }
  return "no end";
}

// The classes no object of which stands alone at the outer level of a stream: the options
// (inside their owners), the lists (never read as one object; their items stand alone) and the
// structure the writer makes by itself, which the traces leave out.
bool carried_inside_others(int32_t code) {
  static const std::set<int32_t> codes = {
      WT_Class_Code::Compressed_Data_Moniker, WT_Class_Code::DWF_Header, WT_Class_Code::End_Of_DWF,
      WT_Class_Code::Layer_List, WT_Class_Code::Named_View_List, WT_Class_Code::Object_Node_List,
      WT_Class_Code::URL_List, WT_Class_Code::Pattern_Scale,
      WT_Class_Code::Viewport_Option_Viewport_Units};
  return codes.count(code) != 0 ||
         (code >= WT_Class_Code::Font_Option_Font_Name &&
          code <= WT_Class_Code::Text_Option_Reserved);
}

TEST(W2DRoundTrip, EveryClassInEveryConfiguration) {
  std::set<std::string> codes_read;
  for (const Configuration& configuration : configurations()) {
    SCOPED_TRACE(configuration.name);
    std::vector<Expected> expected;
    const Objects objects = objects_for(configuration, expected);
    WT_Result::Enum closed = Done;
    std::string writer_rendition;
    const std::string bytes =
        write_stream(configuration, objects, expected, closed, writer_rendition);
    ASSERT_EQ(closed, Done);
    Trace written;
    for (size_t i = 0; i < objects.size(); ++i)
      if (expected[i].in_stream) written.push_back(described(*objects[i]));

    Read_Back whole = read_back(bytes, Arrival::Whole, true);
    EXPECT_EQ(first_out_of_order(written, whole.objects), "");
    size_t references = 0;
    for (const std::string& text : whole.objects) {
      codes_read.insert(text.substr(0, text.find(' ')));
      if (text.rfind(std::to_string(WT_Class_Code::BlockRef) + " ", 0) == 0) ++references;
    }
    // The directory lists every block reference read, and the blocks chain from the first to
    // it, as a checker of the tail written from the format finds.
    if (configuration.target >= 55 && configuration.target < 600) {
      EXPECT_EQ(check_tail(bytes), "ok " + std::to_string(references));
    }
    EXPECT_EQ(whole.rendition, writer_rendition);
    for (Arrival arrival : {Arrival::One_Byte_Per_Read, Arrival::In_Pieces}) {
      const Read_Back again = read_back(bytes, arrival, false);
      EXPECT_EQ(again.objects, whole.objects) << static_cast<int>(arrival);
      EXPECT_EQ(again.rendition, whole.rendition);
    }

    // The walk of the framing finds the same opcodes, and so does a reader that discards
    // every object unread.
    const Temp_File stream_file(bytes_of(bytes));
    const std::vector<std::string> walked =
        python_hex({"walk(" + stream_file.read_expression() + ", " +
                    (configuration.binary ? "True" : "False") + ")"},
                   python_runs_prologue() + Framing_Walk);
    EXPECT_EQ(walked.size(), 1u);
    if (walked.size() == 1) {
      EXPECT_EQ(from_hex(walked[0]), class_codes(whole.objects));
    }
    for (bool bytewise : {false, true})
      EXPECT_EQ(discard_all(bytes, bytewise), as_outline(class_codes(whole.objects))) << bytewise;

    // The objects read, written again in order, give the same bytes. A directory read is the
    // file's own structure, which the close writes again, so it is not written as an object.
    Objects kept_again;
    for (std::unique_ptr<WT_Object>& object : whole.kept) {
      if (object->class_code() != WT_Class_Code::Directory) kept_again.push_back(std::move(object));
    }
    WT_Result::Enum closed_again = Done;
    std::string rendition_again;
    EXPECT_EQ(write_stream(configuration, kept_again, {}, closed_again, rendition_again), bytes);
    EXPECT_EQ(closed_again, Done);

    // The streams join the fuzz corpus of the stream reader, when it asks for them.
    if (const char* corpus = std::getenv("W2D_ROUND_TRIP_CORPUS")) {
      std::string name = configuration.name;
      for (char& c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
      std::ofstream(std::string(corpus) + "/round_trip_" + name + ".w2d", std::ios::binary)
          << bytes;
    }
  }
  // Every class of the toolkit's table is read from one of the streams at least.
  for (int32_t position = 0; position < WT_Class_Code::class_count(); ++position) {
    const char* name = WT_Class_Code::class_name_at(position);
    const int32_t code = WT_Class_Code::for_class_name(name);
    if (!carried_inside_others(code)) {
      EXPECT_EQ(codes_read.count(std::to_string(code)), 1u) << "no object of " << name;
    }
  }
}

// Objects whose discard once went out of step: a view named by a definition that the
// discarding reader never kept, and wide texts in binary streams (U+7B2C holds the byte '{'
// and U+5C29 the bytes ')' and '\\') that a skip to the ')' misreads. Each row is discarded
// whole and one byte per read, to the codes of what was built.
TEST(W2DRoundTrip, DiscardsThatReadTheirOperands) {
  const std::string wide_text = std::string("{\x02\x00\x00\x00\x2C\x7B\x29\x5C}", 10);
  const struct {
    const char* shows;
    std::string body;
    const char* built;
  } rows[] = {
      {"a view by a name never defined to this reader", "(View 'front')", "65 86"},
      {"a view by a name defined before", "(NamedView 0,0 10,10 front)(View 'front')",
       "42 65 86"},
      {"a layer with a wide name", "(Layer 3 " + wide_text + ")", "28 86"},
      {"a URL with a wide address", "(URL (0 " + wide_text + " ''))", "63 86"},
      {"an attribute URL with a wide name", "(AttributeURL <28> (1 a " + wide_text + "))",
       "116 86"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shows);
    const std::string stream = "(W2D V06.01)" + row.body + "(PlotOptimized 1)(EndOfDWF)";
    for (bool bytewise : {false, true}) EXPECT_EQ(discard_all(stream, bytewise), row.built);
  }
}

}  // namespace
