// The object factory against its tables: every single byte, every name and every sized-block
// code builds an object of the right class (class code, kind and, where the opcode carries it,
// the format), the choices by fill and by drawing version, unknown names and codes, and the
// statistics slot each opcode is counted in. The rows below were written out from the format's
// tables independently of the factory's own.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/w2d/ReadFeed.h"
#include "w2d/BlockRef.h"
#include "w2d/ColorMap.h"
#include "w2d/CompressedDataMoniker.h"
#include "w2d/stream/File.h"
#include "w2d/stream/FileStats.h"
#include "w2d/Image.h"
#include "w2d/stream/ObjectFactory.h"
#include "w2d/stream/Opcode.h"
#include "w2d/PNGGroup4Image.h"

namespace {

using Code = WT_Class_Code;
using Kind = WT_Object_Kind;

// An opcode set to a form and bytes directly, as the opcode reader would have left it.
class Set_Opcode : public WT_Opcode {
 public:
  // The value goes into a char, which may be signed, so 0x92 can sit in m_text as a negative
  // number. The byte test covers 0x80 to 0xFF as well, so it also checks that the factory gets the
  // unsigned value back when it picks the class and the statistics slot.
  static Set_Opcode byte(uint8_t value) {
    Set_Opcode opcode;
    opcode.m_form = Single_Byte;
    opcode.m_text[0] = static_cast<char>(value);
    opcode.m_text_length = 1;
    return opcode;
  }
  // The text starts with its opening parenthesis, as in "(Pen", which gives a length of 4. No
  // terminator is copied: m_text_length alone marks the end, so it has to match the bytes copied.
  // The name has to fit into m_text.
  static Set_Opcode named(const std::string& text) {
    Set_Opcode opcode;
    opcode.m_form = Named;
    std::memcpy(opcode.m_text, text.data(), text.size());
    opcode.m_text_length = static_cast<int32_t>(text.size());
    return opcode;
  }
  // Lays out the seven bytes that open a sized block: the brace, the size in four bytes and the
  // code in two, both with the low byte first. Code 291 is 0x0123 and is stored as 0x23, 0x01; the
  // default size 3 becomes 3, 0, 0, 0.
  static Set_Opcode sized(int32_t code, int32_t size = 3) {
    Set_Opcode opcode;
    opcode.m_form = Sized_Binary;
    const uint8_t bytes[7] = {'{',
                              static_cast<uint8_t>(size),
                              static_cast<uint8_t>(size >> 8),
                              static_cast<uint8_t>(size >> 16),
                              static_cast<uint8_t>(size >> 24),
                              static_cast<uint8_t>(code),
                              static_cast<uint8_t>(code >> 8)};
    std::memcpy(opcode.m_text, bytes, sizeof bytes);
    // The length covers the brace alone although seven bytes are in the buffer. The code therefore
    // has to be taken from its fixed place, bytes 5 and 6, and not from the text as bounded by its
    // length.
    opcode.m_text_length = 1;
    return opcode;
  }
  // Serves the forms for which the factory builds nothing. The 'x' is a filler; a Close opcode has
  // length 0, so for that form the filler does not count as text.
  static Set_Opcode of_form(Form form) {
    Set_Opcode opcode;
    opcode.m_form = form;
    opcode.m_text[0] = 'x';
    opcode.m_text_length = form == Close ? 0 : 1;
    return opcode;
  }
};

// A file open for reading, so that it keeps statistics, with a drawing version and a fill.
struct Reading_File {
  WT_File file;
  w2d_test::Feed feed;

  // The feed is attached before the file is opened, and the rendition is set after that, so the
  // version and fill given here are the ones in force when make runs. The open is checked with
  // EXPECT because gtest's ASSERT macros return from the function and cannot be used in a
  // constructor; a failed open is reported and construction goes on.
  explicit Reading_File(int32_t drawing_version = 601, bool fill = false) {
    w2d_test::attach_feed(file, feed);
    EXPECT_EQ(file.open_file(), WT_Result::Result_Done);
    // The version comes as major times 100 plus minor: 601 splits into 6 and 1, 55 into 0 and 55.
    file.current_rendition().drawing_info().set_drawing_version(drawing_version / 100,
                                                                drawing_version % 100);
    file.current_rendition().get_fill().set_on(fill);
  }
  // The factory hands back a raw pointer that the caller owns; wrapping it at once frees the
  // object on every path out of a test. The pointer may be null, with the reason left in result.
  // The rendition passed is the file's own current one, which is how the constructor's version and
  // fill reach the factory.
  std::unique_ptr<WT_Object> make(const WT_Opcode& opcode, WT_Result::Enum& result) {
    return std::unique_ptr<WT_Object>(
        WT_Object_Factory::make_object(opcode, file.current_rendition(), result, file));
  }
};

// The family of each class the factory builds.
const std::map<int32_t, Kind::Enum> kinds = {
    {Code::Unknown, Kind::None},
    // Attributes, with the object node and the block reference.
    {Code::Attribute_URL, Kind::Attribute}, {Code::Background, Kind::Attribute},
    {Code::BlockRef, Kind::Attribute}, {Code::Code_Page, Kind::Attribute},
    {Code::Color, Kind::Attribute}, {Code::Color_Map, Kind::Attribute},
    {Code::Contrast_Color, Kind::Attribute}, {Code::Dash_Pattern, Kind::Attribute},
    {Code::Delineate, Kind::Attribute}, {Code::Fill, Kind::Attribute},
    {Code::Fill_Pattern, Kind::Attribute}, {Code::Font, Kind::Attribute},
    {Code::Font_Extension, Kind::Attribute}, {Code::Inked_Area, Kind::Attribute},
    {Code::Layer, Kind::Attribute}, {Code::Line_Pattern, Kind::Attribute},
    {Code::Line_Style, Kind::Attribute}, {Code::Line_Weight, Kind::Attribute},
    {Code::Macro_Scale, Kind::Attribute}, {Code::Macro_Index, Kind::Attribute},
    {Code::Marker_Size, Kind::Attribute}, {Code::Marker_Symbol, Kind::Attribute},
    {Code::Merge_Control, Kind::Attribute}, {Code::Object_Node, Kind::Attribute},
    {Code::Pen_Pattern, Kind::Attribute}, {Code::PenPat_Options, Kind::Attribute},
    {Code::Plot_Optimized, Kind::Attribute}, {Code::Projection, Kind::Attribute},
    {Code::Text_Background, Kind::Attribute}, {Code::Text_HAlign, Kind::Attribute},
    {Code::Text_VAlign, Kind::Attribute}, {Code::URL, Kind::Attribute},
    {Code::User_Fill_Pattern, Kind::Attribute}, {Code::User_Hatch_Pattern, Kind::Attribute},
    {Code::View, Kind::Attribute}, {Code::Viewport, Kind::Attribute},
    {Code::Visibility, Kind::Attribute},
    // Drawables, with the origin.
    {Code::Polyline, Kind::Drawable}, {Code::Polygon, Kind::Drawable},
    {Code::Polymarker, Kind::Drawable}, {Code::Polytriangle, Kind::Drawable},
    {Code::Macro_Draw, Kind::Drawable}, {Code::Gouraud_Polyline, Kind::Drawable},
    {Code::Gouraud_Polytriangle, Kind::Drawable}, {Code::Contour_Set, Kind::Drawable},
    {Code::Filled_Ellipse, Kind::Drawable}, {Code::Outline_Ellipse, Kind::Drawable},
    {Code::Image, Kind::Drawable}, {Code::PNG_Group4_Image, Kind::Drawable},
    {Code::Text, Kind::Drawable}, {Code::Origin, Kind::Drawable},
    // Definitions: block-reference fields, time stamps, views, plot info, units, embeds,
    // macros, overposts, trusted fonts.
    {Code::Block_Meaning, Kind::Definition}, {Code::Encryption, Kind::Definition},
    {Code::Orientation, Kind::Definition}, {Code::Alignment, Kind::Definition},
    {Code::Password, Kind::Definition}, {Code::Guid, Kind::Definition},
    {Code::Creation_Time, Kind::Definition}, {Code::Modification_Time, Kind::Definition},
    {Code::Source_Creation_Time, Kind::Definition},
    {Code::Source_Modification_Time, Kind::Definition}, {Code::Named_View, Kind::Definition},
    {Code::Plot_Info, Kind::Definition}, {Code::Units, Kind::Definition},
    {Code::Embed, Kind::Definition}, {Code::Macro_Definition, Kind::Definition},
    {Code::Overpost, Kind::Definition}, {Code::Trusted_Font_List, Kind::Definition},
    {Code::Compressed_Data_Moniker, Kind::Compressed_Data_Moniker},
    // The stream's structure.
    {Code::DWF_Header, Kind::Stream_Structure}, {Code::End_Of_DWF, Kind::Stream_Structure},
    {Code::Directory, Kind::Stream_Structure}, {Code::Embedded_Font, Kind::Stream_Structure},
    {Code::Group_Begin, Kind::Stream_Structure}, {Code::Group_End, Kind::Stream_Structure},
    {Code::Guid_List, Kind::Stream_Structure}, {Code::SignData, Kind::Stream_Structure},
    {Code::UserData, Kind::Stream_Structure},
    // Informational.
    {Code::Author, Kind::Informational}, {Code::Comments, Kind::Informational},
    {Code::Copyright, Kind::Informational}, {Code::Creator, Kind::Informational},
    {Code::Description, Kind::Informational}, {Code::Keywords, Kind::Informational},
    {Code::Source_Filename, Kind::Informational}, {Code::Subject, Kind::Informational},
    {Code::Title, Kind::Informational}, {Code::FileTime, Kind::Informational},
};

// Shared check for an opcode that has to give an object. The ASSERT macros leave this helper but
// not the test that called it, so a caller goes on after a failure and must cope with a null
// object itself.
void expect_built(const std::unique_ptr<WT_Object>& object, WT_Result::Enum result,
                  int32_t class_code) {
  ASSERT_EQ(result, WT_Result::Result_Done);
  // Has to stop here on null, since the lines below dereference the object.
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->class_code(), class_code);
  // A class missing from the kinds table is reported with its number; without this check, at()
  // below would throw std::out_of_range. A class newly added to the row tables therefore needs an
  // entry in kinds too.
  ASSERT_EQ(kinds.count(class_code), 1u) << class_code;
  EXPECT_EQ(object->object_kind(), kinds.at(class_code));
  // The factory builds from the opcode alone, so the object has to come back still waiting for its
  // body to be read.
  EXPECT_FALSE(object->materialized());
}

// One row gathers the bytes that lead to the same class, so a byte belongs in one row only; a
// second mention would overwrite the first when the test builds its map.
struct Byte_Row {
  std::vector<uint8_t> bytes;
  int32_t class_code;  // at drawing version 601 with the fill off
};

// A byte left out of this table is expected to give no object at all. That differs from 0x02, 'B'
// and 'b', which are listed because they do build an object, one whose class is Unknown.
const Byte_Row byte_rows[] = {
    {{0x02, 'B', 'b'}, Code::Unknown},
    {{0x03, 'C', 'c'}, Code::Color},
    {{0x06}, Code::Font},
    {{0x07, 'g'}, Code::Gouraud_Polytriangle},
    {{0x0B, 'k'}, Code::Contour_Set},
    {{0x0C, 'L', 'l'}, Code::Polyline},
    {{0x0E, 'N', 'n'}, Code::Object_Node},
    {{0x10, 'P', 'p'}, Code::Polyline},
    {{0x11, 'q'}, Code::Gouraud_Polyline},
    {{0x12, 'E', 'R', 'e', 'r', 0x92}, Code::Outline_Ellipse},
    {{0x14, 'T', 't'}, Code::Polytriangle},
    {{0x17}, Code::Line_Weight},
    {{0x18, 'x'}, Code::Text},
    {{'F', 'f'}, Code::Fill},
    {{'G'}, Code::Macro_Index},
    {{'M', 'm', 0x8D}, Code::Macro_Draw},
    {{'O'}, Code::Origin},
    {{'S', 's'}, Code::Macro_Scale},
    {{'V', 'v'}, Code::Visibility},
    {{0xAC}, Code::Layer},
    {{0xCC}, Code::Line_Pattern},
};

// Turns the rows into a map from byte to class and then tries all 256 values, so the unlisted
// bytes are tested as well. 'Z', for example, is in no row: it has to give null and
// Result_Unknown_Byte_Opcode, yet slot 90 still goes up by one.
TEST(W2DObjectFactory, EverySingleByte) {
  std::map<uint8_t, int32_t> expected;
  for (const Byte_Row& row : byte_rows)
    for (uint8_t byte : row.bytes) expected[byte] = row.class_code;
  Reading_File reading;
  for (int value = 0; value < 256; ++value) {
    SCOPED_TRACE(value);
    const uint8_t byte = static_cast<uint8_t>(value);
    // For single bytes the slot number is the byte value itself. The count is taken just before
    // the call, so the check is on the increase and does not depend on what opening the file may
    // have counted.
    const int32_t counted = reading.file.stats()->object_count(value);
    WT_Result::Enum result = WT_Result::Result_Done;
    const std::unique_ptr<WT_Object> object = reading.make(Set_Opcode::byte(byte), result);
    // Every byte is counted in its own slot, also one that no class reads.
    EXPECT_EQ(reading.file.stats()->object_count(value), counted + 1);
    // Uses count() because operator[] would insert a zero entry for an unlisted byte and make it
    // look expected. By the time operator[] is used below, the entry is known to exist.
    if (expected.count(byte) == 0) {
      EXPECT_EQ(object, nullptr);
      EXPECT_EQ(result, WT_Result::Result_Unknown_Byte_Opcode);
      continue;
    }
    expect_built(object, result, expected[byte]);
  }
}

// Covers opcodes whose class depends on the file's state. The fill decides between outline and
// filled shapes: 'P' gives a polyline with fill off and a polygon with fill on. The drawing
// version decides what some bytes mean: 'G' is a marker symbol at 600 and a macro index at 601.
TEST(W2DObjectFactory, FillAndDrawingVersionChoose) {
  struct Row {
    const char* what;
    Set_Opcode opcode;
    int32_t version;
    bool fill;
    int32_t class_code;
  };
  // The two 'G' rows sit on either side of the change, 600 and 601, so a comparison that is off by
  // one shows up. The ellipse and circle names are tried with the fill both off and on, since they
  // follow the same choice as the byte 'e'.
  const Row rows[] = {
      {"'P', fill off", Set_Opcode::byte('P'), 601, false, Code::Polyline},
      {"'P', fill on", Set_Opcode::byte('P'), 601, true, Code::Polygon},
      {"0x10, fill on", Set_Opcode::byte(0x10), 601, true, Code::Polygon},
      {"'e', fill on", Set_Opcode::byte('e'), 601, true, Code::Filled_Ellipse},
      {"0x92, fill on", Set_Opcode::byte(0x92), 601, true, Code::Filled_Ellipse},
      {"(Ellipse, fill off", Set_Opcode::named("(Ellipse"), 601, false, Code::Outline_Ellipse},
      {"(Ellipse, fill on", Set_Opcode::named("(Ellipse"), 601, true, Code::Filled_Ellipse},
      {"(Circle, fill on", Set_Opcode::named("(Circle"), 601, true, Code::Filled_Ellipse},
      {"(Circle, fill off", Set_Opcode::named("(Circle"), 601, false, Code::Outline_Ellipse},
      {"'G' at 6.00", Set_Opcode::byte('G'), 600, false, Code::Marker_Symbol},
      {"'G' at 6.01", Set_Opcode::byte('G'), 601, false, Code::Macro_Index},
      {"'M' at 6.00", Set_Opcode::byte('M'), 600, false, Code::Polymarker},
      {"0x8D at 6.02", Set_Opcode::byte(0x8D), 602, false, Code::Macro_Draw},
      {"'s' at 0.55", Set_Opcode::byte('s'), 55, false, Code::Marker_Size},
      {"'S' at 6.01", Set_Opcode::byte('S'), 601, false, Code::Macro_Scale},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Version and fill are fixed when a Reading_File is built, so each row gets its own and no
    // state carries over from the row before.
    Reading_File reading(row.version, row.fill);
    WT_Result::Enum result = WT_Result::Result_Done;
    expect_built(reading.make(row.opcode, result), result, row.class_code);
  }
}

struct Name_Row {
  const char* text;
  int32_t class_code;
  // Statistics slot of the name form. Names may share one: "(PenPattern" and "(PenPat_Options"
  // both count in 357. The same class can have another slot for its other forms: horizontal text
  // alignment counts in 372 by name and in 371 by code.
  int32_t slot;
};

// Grouped by first letter as the format lists them; fill off.
const Name_Row name_rows[] = {
    {"(Author", Code::Author, 256},
    {"(Alignment", Code::Alignment, 328},
    {"(AttributeURL", Code::Attribute_URL, 387},
    {"(Background", Code::Background, 257},
    {"(BlockMeaning", Code::Block_Meaning, 321},
    {"(BlockRef", Code::BlockRef, 351},
    {"(Circle", Code::Outline_Ellipse, 258},
    {"(Contour", Code::Contour_Set, 259},
    {"(Color", Code::Color, 260},
    {"(ColorMap", Code::Color_Map, 261},
    {"(Comment", Code::Comments, 262},
    {"(Comments", Code::Comments, 262},
    {"(CommentWhatever", Code::Comments, 262},
    {"(ContrastColor", Code::Contrast_Color, 385},
    {"(Copyright", Code::Copyright, 263},
    {"(Creator", Code::Creator, 264},
    {"(Created", Code::Creation_Time, 265},
    {"(CodePage", Code::Code_Page, 266},
    {"(DashPattern", Code::Dash_Pattern, 267},
    {"(DWF V", Code::DWF_Header, 268},
    {"(Description", Code::Description, 269},
    {"(Directory", Code::Directory, 353},
    {"(Delineate", Code::Delineate, 379},
    {"(Ellipse", Code::Outline_Ellipse, 270},
    {"(Embed", Code::Embed, 271},
    {"(EndOfDWF", Code::End_Of_DWF, 272},
    {"(Embedded_Font", Code::Embedded_Font, 319},
    {"(Encryption", Code::Encryption, 324},
    {"(Font", Code::Font, 273},
    {"(FillPattern", Code::Fill_Pattern, 315},
    {"(FontExtension", Code::Font_Extension, 362},
    {"(Gouraud", Code::Gouraud_Polytriangle, 364},
    {"(GourLine", Code::Gouraud_Polyline, 367},
    {"(Group4PNGImage", Code::PNG_Group4_Image, 307},
    {"(GroupBegin", Code::Group_Begin, 313},
    {"(GroupEnd", Code::Group_End, 314},
    {"(Guid", Code::Guid, 332},
    {"(GuidList", Code::Guid_List, 361},
    {"(Image", Code::Image, 274},
    {"(InkedArea", Code::Inked_Area, 316},
    {"(Keywords", Code::Keywords, 275},
    {"(Layer", Code::Layer, 276},
    {"(LinePattern", Code::Line_Pattern, 277},
    {"(LinesOverwrite", Code::Merge_Control, 308},
    {"(LineWeight", Code::Line_Weight, 278},
    {"(LineStyle", Code::Line_Style, 279},
    {"(Modified", Code::Modification_Time, 280},
    {"(Macro", Code::Macro_Definition, 370},
    {"(NamedView", Code::Named_View, 281},
    {"(Node", Code::Object_Node, 366},
    {"(Orientation", Code::Orientation, 326},
    {"(Overpost", Code::Overpost, 378},
    {"(PlotInfo", Code::Plot_Info, 282},
    {"(PlotOptimized", Code::Plot_Optimized, 312},
    {"(Psswd", Code::Password, 329},
    {"(PenPattern", Code::Pen_Pattern, 357},
    {"(PenPat_Options", Code::PenPat_Options, 357},
    {"(Projection", Code::Projection, 283},
    {"(SourceCreated", Code::Source_Creation_Time, 284},
    {"(SourceModified", Code::Source_Modification_Time, 285},
    {"(SourceFilename", Code::Source_Filename, 286},
    {"(Subject", Code::Subject, 304},
    {"(SignData", Code::SignData, 359},
    {"(Text", Code::Text, 287},
    {"(TextHAlign", Code::Text_HAlign, 372},
    {"(TextVAlign", Code::Text_VAlign, 374},
    {"(TextBackground", Code::Text_Background, 376},
    {"(Title", Code::Title, 303},
    {"(TrustedFontList", Code::Trusted_Font_List, 320},
    {"(Time", Code::FileTime, 334},
    {"(URL", Code::URL, 288},
    {"(Units", Code::Units, 289},
    {"(UserData", Code::UserData, 355},
    {"(UserFillPattern", Code::User_Fill_Pattern, 381},
    {"(UserHatchPattern", Code::User_Hatch_Pattern, 383},
    {"(Viewport", Code::Viewport, 290},
    {"(View", Code::View, 291},
    {"(W2D V", Code::DWF_Header, 268},
    // Names nobody reads: another letter, a group without names, a name of a group that is not
    // in it, a prefix or an extension of a known name, a different case.
    {"(Hatch", Code::Unknown, 292},
    {"(Quux", Code::Unknown, 292},
    {"(author", Code::Unknown, 292},
    {"(2D", Code::Unknown, 292},
    {"(Zebra", Code::Unknown, 292},
    {"(Pen", Code::Unknown, 292},
    {"(Polyline", Code::Unknown, 292},
    {"(Texts", Code::Unknown, 292},
    {"(Commen", Code::Unknown, 292},
    {"(", Code::Unknown, 292},
};

// Unlike an unknown byte, a name nobody reads still builds an object, of class Unknown, counted in
// slot 292. The table also pins how names match: "(CommentWhatever" is taken as a comment by its
// beginning, while "(Texts" is not taken as "(Text" and "(Commen" is too short.
TEST(W2DObjectFactory, EveryName) {
  Reading_File reading;
  for (const Name_Row& row : name_rows) {
    SCOPED_TRACE(row.text);
    // One file serves all the rows and several rows share a slot, ten of them slot 292, so the
    // count is read afresh for each row and compared with itself plus one.
    const int32_t counted = reading.file.stats()->object_count(row.slot);
    WT_Result::Enum result = WT_Result::Result_Done;
    expect_built(reading.make(Set_Opcode::named(row.text), result), result, row.class_code);
    EXPECT_EQ(reading.file.stats()->object_count(row.slot), counted + 1);
  }
}

// Walks the 16-bit code range and works out the expected class and slot from the rows. Codes in
// the gaps, such as 0, 10, 11, 14 and 15, match no row and have to build an Unknown object.
TEST(W2DObjectFactory, EverySizedBlockCode) {
  struct Code_Row {
    // Both ends belong to the range, so a single code is written twice. The ranges must not
    // overlap: the search below does not stop at the first match, and a later row would win.
    int32_t first, last;
    int32_t class_code;
    int32_t slot;  // -1: first slot + (code - first)
  };
  // Some rows fold several codes into one slot: 335 to 350 all count in 350, and 16, 17 and 291
  // all count in 301. The image codes 2 to 8 have a slot each.
  const Code_Row rows[] = {
      {1, 1, Code::Color_Map, 293},        {2, 8, Code::Image, -1},
      {9, 9, Code::PNG_Group4_Image, 306}, {12, 12, Code::PNG_Group4_Image, 305},
      {13, 13, Code::PNG_Group4_Image, 317},
      {16, 17, Code::Compressed_Data_Moniker, 301},
      {291, 291, Code::Compressed_Data_Moniker, 301},
      {318, 318, Code::Embedded_Font, 318}, {322, 322, Code::Block_Meaning, 322},
      {323, 323, Code::Encryption, 323},   {325, 325, Code::Orientation, 325},
      {327, 327, Code::Alignment, 327},    {330, 330, Code::Guid, 330},
      {331, 331, Code::Password, 331},     {333, 333, Code::FileTime, 333},
      {335, 350, Code::BlockRef, 350},     {352, 352, Code::Directory, 352},
      {354, 354, Code::UserData, 354},     {356, 356, Code::Pen_Pattern, 356},
      {358, 358, Code::SignData, 358},     {360, 360, Code::Guid_List, 360},
      {369, 369, Code::Macro_Definition, 369}, {371, 371, Code::Text_HAlign, 371},
      {373, 373, Code::Text_VAlign, 373},  {375, 375, Code::Text_Background, 375},
      {377, 377, Code::Overpost, 377},     {380, 380, Code::Delineate, 380},
      {382, 382, Code::User_Fill_Pattern, 382}, {384, 384, Code::User_Hatch_Pattern, 384},
      {386, 386, Code::Contrast_Color, 386},
  };
  Reading_File reading;
  // The counter is wider than 16 bits on purpose; a uint16_t would wrap from 0xFFFF to 0 and the
  // loop would not end. The highest code in the rows is 386, so every known code lies in the part
  // that is tried in full, and the sampled ones, 502, 753 and so on, are all expected to be
  // unknown.
  for (int32_t code = 0; code <= 0xFFFF; ++code) {
    // Every code to 400, then a sample of the rest.
    if (code > 400 && code % 251 != 0 && code != 0xFFFF) continue;
    SCOPED_TRACE(code);
    int32_t class_code = Code::Unknown;
    // Starting values for a code that no row matches; a matching row replaces both class and slot.
    int32_t slot = WT_Object_Factory::Unknown_Code_Slot;
    for (const Code_Row& row : rows) {
      if (code < row.first || code > row.last) continue;
      class_code = row.class_code;
      // Slot 294 is where the image codes start: code 2 counts in 294, code 5 in 297 and code 8 in
      // 300. The number fits the image row alone, so another row marked -1 would need a first slot
      // of its own.
      slot = row.slot >= 0 ? row.slot : 294 + (code - row.first);
    }
    const int32_t counted = reading.file.stats()->object_count(slot);
    WT_Result::Enum result = WT_Result::Result_Done;
    // The object is kept in a variable because the casts below look into it again after the common
    // checks. Should it be null, each dynamic_cast gives null as well and the format checks are
    // passed over.
    const std::unique_ptr<WT_Object> object = reading.make(Set_Opcode::sized(code), result);
    expect_built(object, result, class_code);
    EXPECT_EQ(reading.file.stats()->object_count(slot), counted + 1);
    // Objects made from codes carry the code as their format.
    if (auto* image = dynamic_cast<WT_Raster_Image*>(object.get())) {
      // Covers codes 9, 12 and 13 besides 2 to 8, as the PNG images are raster images too.
      EXPECT_EQ(image->format(), code);
    } else if (auto* reference = dynamic_cast<WT_BlockRef*>(object.get())) {
      // All sixteen block reference codes share a class and a slot, so the format is what still
      // tells 340 from 341.
      EXPECT_EQ(reference->format(), code);
    } else if (auto* moniker = dynamic_cast<WT_Compressed_Data_Moniker*>(object.get())) {
      // Codes 16, 17 and 291 build the same class, and the code kept in the moniker is what
      // separates them.
      EXPECT_EQ(moniker->compression_code(), code);
    } else if (auto* map = dynamic_cast<WT_Color_Map*>(object.get())) {
      // Emptied, ready for its body.
      EXPECT_EQ(map->count(), 0);
    }
  }
}

// A name carries no numeric code, so the factory has to supply the format itself: 7 for an image,
// 12 for a PNG image and 346 for a block reference. A colour map built by name starts empty, like
// the one built from code 1.
TEST(W2DObjectFactory, NamesBuildWithTheirDefaultFormats) {
  Reading_File reading;
  WT_Result::Enum result = WT_Result::Result_Done;
  auto image = reading.make(Set_Opcode::named("(Image"), result);
  // static_cast makes no check at run time, so it relies on the name giving a raster image;
  // EveryName is the test that checks the class.
  EXPECT_EQ(static_cast<WT_Raster_Image&>(*image).format(), 7);
  auto png = reading.make(Set_Opcode::named("(Group4PNGImage"), result);
  EXPECT_EQ(static_cast<WT_Raster_Image&>(*png).format(), 12);
  auto reference = reading.make(Set_Opcode::named("(BlockRef"), result);
  EXPECT_EQ(static_cast<WT_BlockRef&>(*reference).format(), 346);
  auto map = reading.make(Set_Opcode::named("(ColorMap"), result);
  EXPECT_EQ(static_cast<WT_Color_Map&>(*map).count(), 0);
}

// Bare words and closing marks are neither unknown opcodes nor objects: they give null with
// Result_Not_Supported, not the result used for an unknown byte. The second half checks that
// building does not depend on statistics being kept.
TEST(W2DObjectFactory, FormsWithoutObjects) {
  for (const WT_Opcode::Form form : {WT_Opcode::Bare_Word, WT_Opcode::Close}) {
    SCOPED_TRACE(form);
    Reading_File reading;
    WT_Result::Enum result = WT_Result::Result_Done;
    EXPECT_EQ(reading.make(Set_Opcode::of_form(form), result), nullptr);
    EXPECT_EQ(result, WT_Result::Result_Not_Supported);
  }
  // A file that keeps no statistics (it is not open) still gets its objects.
  WT_File file;
  // This file is not opened, so its stats() is null, and the factory has to skip the counting and
  // still build. It is called directly here because a Reading_File would open the file.
  WT_Result::Enum result = WT_Result::Result_Done;
  std::unique_ptr<WT_Object> object(
      WT_Object_Factory::make_object(Set_Opcode::byte('C'), file.current_rendition(), result, file));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->class_code(), Code::Color);
}

}  // namespace
