// The object factory: three tables (single bytes, names grouped by their first letter, sized-block
// codes) lead to one recipe each, and one switch builds the object of a recipe. Single bytes and
// codes are looked up directly; a name costs at most ten comparisons within its letter's group.
#include "w2d/stream/ObjectFactory.h"

#include <array>
#include <cstring>
#include <new>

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
#include "w2d/CompressedDataMoniker.h"
#include "w2d/ContourSet.h"
#include "w2d/ContrastColor.h"
#include "w2d/Copyright.h"
#include "w2d/CreationTime.h"
#include "w2d/Creator.h"
#include "w2d/DWFHeader.h"
#include "w2d/DashPattern.h"
#include "w2d/Delineate.h"
#include "w2d/Description.h"
#include "w2d/Directory.h"
#include "w2d/Embed.h"
#include "w2d/EmbeddedFont.h"
#include "w2d/Encryption.h"
#include "w2d/EndOfDWF.h"
#include "w2d/stream/File.h"
#include "w2d/stream/FileStats.h"
#include "w2d/FileTime.h"
#include "w2d/Fill.h"
#include "w2d/FillPattern.h"
#include "w2d/FilledEllipse.h"
#include "w2d/Font.h"
#include "w2d/FontExtension.h"
#include "w2d/GouraudPolyline.h"
#include "w2d/GouraudPolytriangle.h"
#include "w2d/GroupBegin.h"
#include "w2d/GroupEnd.h"
#include "w2d/Guid.h"
#include "w2d/GuidList.h"
#include "w2d/Image.h"
#include "w2d/InkedArea.h"
#include "w2d/Keywords.h"
#include "w2d/Layer.h"
#include "w2d/LinePattern.h"
#include "w2d/LineStyle.h"
#include "w2d/LineWeight.h"
#include "w2d/MacroDefinition.h"
#include "w2d/MacroDraw.h"
#include "w2d/MacroIndex.h"
#include "w2d/MacroScale.h"
#include "w2d/MarkerSize.h"
#include "w2d/MarkerSymbol.h"
#include "w2d/MergeControl.h"
#include "w2d/ModificationTime.h"
#include "w2d/NamedView.h"
#include "w2d/ObjectNode.h"
#include "w2d/stream/Opcode.h"
#include "w2d/Orientation.h"
#include "w2d/Origin.h"
#include "w2d/OutlineEllipse.h"
#include "w2d/Overpost.h"
#include "w2d/PNGGroup4Image.h"
#include "w2d/Password.h"
#include "w2d/PenPatOptions.h"
#include "w2d/PenPattern.h"
#include "w2d/PlotInfo.h"
#include "w2d/PlotOptimized.h"
#include "w2d/Polygon.h"
#include "w2d/Polyline.h"
#include "w2d/Polymarker.h"
#include "w2d/Polytriangle.h"
#include "w2d/Projection.h"
#include "w2d/stream/Rendition.h"
#include "w2d/SignData.h"
#include "w2d/SourceCreationTime.h"
#include "w2d/SourceFilename.h"
#include "w2d/SourceModificationTime.h"
#include "w2d/stream/StreamFormat.h"
#include "w2d/Subject.h"
#include "w2d/Text.h"
#include "w2d/TextBackground.h"
#include "w2d/TextHAlign.h"
#include "w2d/TextVAlign.h"
#include "w2d/Title.h"
#include "w2d/TrustedFontList.h"
#include "w2d/URL.h"
#include "w2d/Units.h"
#include "w2d/Unknown.h"
#include "w2d/UserData.h"
#include "w2d/UserFillPattern.h"
#include "w2d/UserHatchPattern.h"
#include "w2d/View.h"
#include "w2d/Viewport.h"
#include "w2d/Visibility.h"

namespace {

// What to build. The *_By_Fill and *_By_Version recipes choose between two classes when the
// object is made; the *_With_Format ones pass the sized block's code to the constructor.
enum class Recipe : uint8_t {
  // None has to stay the first enumerator. make_byte_table starts from a value-initialized table,
  // and the zero it leaves in each byte that no row lists must mean None.
  None,  // no class: an unknown single byte
  Unknown,
  Alignment,
  Attribute_URL,
  Author,
  Background,
  Block_Meaning,
  BlockRef,
  BlockRef_With_Format,
  Code_Page,
  Color,
  Color_Map,
  Comments,
  Compressed_Data_Moniker,
  Contour_Set,
  Contrast_Color,
  Copyright,
  Creation_Time,
  Creator,
  Dash_Pattern,
  Delineate,
  Description,
  Directory,
  DWF_Header,
  Ellipse_By_Fill,
  Embed,
  Embedded_Font,
  Encryption,
  End_Of_DWF,
  FileTime,
  Fill,
  Fill_Pattern,
  Font,
  Font_Extension,
  Gouraud_Polyline,
  Gouraud_Polytriangle,
  Group_Begin,
  Group_End,
  Guid,
  Guid_List,
  Image,
  Image_With_Format,
  Inked_Area,
  Keywords,
  Layer,
  Line_Pattern,
  Line_Style,
  Line_Weight,
  Macro_Definition,
  Macro_Draw_By_Version,
  Macro_Index_By_Version,
  Macro_Scale_By_Version,
  Merge_Control,
  Modification_Time,
  Named_View,
  Object_Node,
  Orientation,
  Origin,
  Overpost,
  Password,
  PenPat_Options,
  Pen_Pattern,
  Plot_Info,
  Plot_Optimized,
  PNG_Group4_Image,
  PNG_Group4_Image_With_Format,
  Polygon_By_Fill,
  Polyline,
  Polytriangle,
  Projection,
  SignData,
  Source_Creation_Time,
  Source_Filename,
  Source_Modification_Time,
  Subject,
  Text,
  Text_Background,
  Text_HAlign,
  Text_VAlign,
  Title,
  Trusted_Font_List,
  Units,
  URL,
  UserData,
  User_Fill_Pattern,
  User_Hatch_Pattern,
  View,
  Viewport,
  Visibility,
};

// ---- Single bytes: the byte is its own statistics slot ------------------------------------------

struct Byte_Row {
  const char* bytes;  // the bytes of the row; a 0 byte is never an opcode, so it ends the list
  Recipe recipe;
};

// The literals are split after a hex escape because the escape takes in every hex digit that
// follows. Unsplit, "\x02Bb" would be read as one oversized escape and not as the three bytes
// 0x02, 'B' and 'b'. A new row whose plain letters run from A to F or a to f needs the same split.
constexpr Byte_Row Byte_Rows[] = {
    {"\x02" "Bb", Recipe::Unknown},  // kept as unknown; its reader then refuses the form
    {"\x03" "Cc", Recipe::Color},
    {"\x06", Recipe::Font},
    {"\x07" "g", Recipe::Gouraud_Polytriangle},
    {"\x0B" "k", Recipe::Contour_Set},
    {"\x0C" "Ll", Recipe::Polyline},
    {"\x0E" "Nn", Recipe::Object_Node},
    {"\x10" "Pp", Recipe::Polygon_By_Fill},
    {"\x11" "q", Recipe::Gouraud_Polyline},
    {"\x12" "ERer" "\x92", Recipe::Ellipse_By_Fill},
    {"\x14" "Tt", Recipe::Polytriangle},
    {"\x17", Recipe::Line_Weight},
    {"\x18" "x", Recipe::Text},
    {"Ff", Recipe::Fill},
    {"G", Recipe::Macro_Index_By_Version},
    {"Mm" "\x8D", Recipe::Macro_Draw_By_Version},
    {"O", Recipe::Origin},
    {"Ss", Recipe::Macro_Scale_By_Version},
    {"Vv", Recipe::Visibility},
    {"\xAC", Recipe::Layer},
    {"\xCC", Recipe::Line_Pattern},
};

// Spreads the rows over a table with one entry for each byte value. The row "\x0C" "Ll", for
// example, sets entries 0x0C, 0x4C and 0x6C to Polyline. A byte listed in two rows would silently
// keep the recipe of the later one.
constexpr std::array<Recipe, 256> make_byte_table() {
  std::array<Recipe, 256> table{};
  // The cast to uint8_t below matters for the bytes above 0x7F. Where char is signed, 0x8D is a
  // negative value and would index outside the table without it.
  for (const Byte_Row& row : Byte_Rows)
    for (const char* byte = row.bytes; *byte != 0; ++byte)
      table[static_cast<uint8_t>(*byte)] = row.recipe;
  return table;
}

// Built at compile time, so the lookup for a single-byte opcode is one array read with no start-up
// order to respect. A uint8_t index cannot leave the 256 entries.
constexpr std::array<Recipe, 256> Byte_Table = make_byte_table();

// ---- Names, grouped by their first letter and compared in this order -----------------------------

struct Name_Row {
  // The text is compared whole with the opcode's text, parenthesis and case included. The row that
  // points at Comment_Prefix is the exception and is compared as a prefix.
  const char* text;  // the opcode text, its '(' included
  Recipe recipe;
  int16_t slot;
};

// The comments object writes its name as "Comments"; any name that begins so is read as one.
constexpr char Comment_Prefix[] = "(Comment";
// Counts the parenthesis and the seven letters, without the terminating 0. It must change together
// with Comment_Prefix, since memcmp compares exactly this many bytes.
constexpr int32_t Comment_Prefix_Length = 8;

// Name slots begin at 256, just above the 256 slots that single bytes use for themselves. A class
// that can be written in several forms is counted separately for each: an alignment has slot 328
// by name and slot 327 by sized-block code.
constexpr Name_Row Names_A[] = {{"(Author", Recipe::Author, 256},
                                {"(Alignment", Recipe::Alignment, 328},
                                {"(AttributeURL", Recipe::Attribute_URL, 387}};
constexpr Name_Row Names_B[] = {{"(Background", Recipe::Background, 257},
                                {"(BlockMeaning", Recipe::Block_Meaning, 321},
                                {"(BlockRef", Recipe::BlockRef, 351}};
// Names that begin alike, such as "(Color" and "(ColorMap", can stand in either order because the
// comparison is exact. The Comment_Prefix row is the only one that accepts a longer text, so a new
// name beginning with "(Comment" would have to stand before it to be found. That row must also use
// the array itself and not an equal literal, because find_name recognizes it by its address.
constexpr Name_Row Names_C[] = {
    {"(Circle", Recipe::Ellipse_By_Fill, 258},   {"(Contour", Recipe::Contour_Set, 259},
    {"(Color", Recipe::Color, 260},              {"(ColorMap", Recipe::Color_Map, 261},
    {Comment_Prefix, Recipe::Comments, 262},     {"(ContrastColor", Recipe::Contrast_Color, 385},
    {"(Copyright", Recipe::Copyright, 263},      {"(Creator", Recipe::Creator, 264},
    {"(Created", Recipe::Creation_Time, 265},    {"(CodePage", Recipe::Code_Page, 266}};
// The header's row ends in a blank and a V, so the opcode text must stop right there to match. Its
// slot, 268, is also used by the "(W2D V" row, and both spellings build the same class and are
// counted together.
constexpr Name_Row Names_D[] = {{"(DashPattern", Recipe::Dash_Pattern, 267},
                                {"(DWF V", Recipe::DWF_Header, 268},
                                {"(Description", Recipe::Description, 269},
                                {"(Directory", Recipe::Directory, 353},
                                {"(Delineate", Recipe::Delineate, 379}};
// "(Ellipse" shares its recipe with "(Circle" but not its slot: 270 here, 258 there. The recipe
// decides what is built, the slot only what is counted.
constexpr Name_Row Names_E[] = {{"(Ellipse", Recipe::Ellipse_By_Fill, 270},
                                {"(Embed", Recipe::Embed, 271},
                                {"(EndOfDWF", Recipe::End_Of_DWF, 272},
                                {"(Embedded_Font", Recipe::Embedded_Font, 319},
                                {"(Encryption", Recipe::Encryption, 324}};
constexpr Name_Row Names_F[] = {{"(Font", Recipe::Font, 273},
                                {"(FillPattern", Recipe::Fill_Pattern, 315},
                                {"(FontExtension", Recipe::Font_Extension, 362}};
// "(Gouraud" alone means the polytriangle, while the polyline is spelled "(GourLine". Both also
// have single-byte forms, which are counted under the byte's own value and not under 364 or 367.
constexpr Name_Row Names_G[] = {{"(Gouraud", Recipe::Gouraud_Polytriangle, 364},
                                {"(GourLine", Recipe::Gouraud_Polyline, 367},
                                {"(Group4PNGImage", Recipe::PNG_Group4_Image, 307},
                                {"(GroupBegin", Recipe::Group_Begin, 313},
                                {"(GroupEnd", Recipe::Group_End, 314},
                                {"(Guid", Recipe::Guid, 332},
                                {"(GuidList", Recipe::Guid_List, 361}};
constexpr Name_Row Names_I[] = {{"(Image", Recipe::Image, 274},
                                {"(InkedArea", Recipe::Inked_Area, 316}};
constexpr Name_Row Names_K[] = {{"(Keywords", Recipe::Keywords, 275}};
// "(LinesOverwrite" is the spelling that leads to the merge control. There is no row under another
// name for it.
constexpr Name_Row Names_L[] = {{"(Layer", Recipe::Layer, 276},
                                {"(LinePattern", Recipe::Line_Pattern, 277},
                                {"(LinesOverwrite", Recipe::Merge_Control, 308},
                                {"(LineWeight", Recipe::Line_Weight, 278},
                                {"(LineStyle", Recipe::Line_Style, 279}};
// "(Macro" builds a macro definition whatever the drawing version. Only the single bytes for macro
// draw, index and scale change their meaning with the version.
constexpr Name_Row Names_M[] = {{"(Modified", Recipe::Modification_Time, 280},
                                {"(Macro", Recipe::Macro_Definition, 370}};
constexpr Name_Row Names_N[] = {{"(NamedView", Recipe::Named_View, 281},
                                {"(Node", Recipe::Object_Node, 366}};
constexpr Name_Row Names_O[] = {{"(Orientation", Recipe::Orientation, 326},
                                {"(Overpost", Recipe::Overpost, 378}};
// The pen-pattern options have no slot of their own; they are counted with the pen pattern.
constexpr Name_Row Names_P[] = {{"(PlotInfo", Recipe::Plot_Info, 282},
                                {"(PlotOptimized", Recipe::Plot_Optimized, 312},
                                {"(Psswd", Recipe::Password, 329},
                                {"(PenPattern", Recipe::Pen_Pattern, 357},
                                {"(PenPat_Options", Recipe::PenPat_Options, 357},
                                {"(Projection", Recipe::Projection, 283}};
constexpr Name_Row Names_S[] = {{"(SourceCreated", Recipe::Source_Creation_Time, 284},
                                {"(SourceModified", Recipe::Source_Modification_Time, 285},
                                {"(SourceFilename", Recipe::Source_Filename, 286},
                                {"(Subject", Recipe::Subject, 304},
                                {"(SignData", Recipe::SignData, 359}};
constexpr Name_Row Names_T[] = {{"(Text", Recipe::Text, 287},
                                {"(TextHAlign", Recipe::Text_HAlign, 372},
                                {"(TextVAlign", Recipe::Text_VAlign, 374},
                                {"(TextBackground", Recipe::Text_Background, 376},
                                {"(Title", Recipe::Title, 303},
                                {"(TrustedFontList", Recipe::Trusted_Font_List, 320},
                                {"(Time", Recipe::FileTime, 334}};
constexpr Name_Row Names_U[] = {{"(URL", Recipe::URL, 288},
                                {"(Units", Recipe::Units, 289},
                                {"(UserData", Recipe::UserData, 355},
                                {"(UserFillPattern", Recipe::User_Fill_Pattern, 381},
                                {"(UserHatchPattern", Recipe::User_Hatch_Pattern, 383}};
// "(View" is not taken for the start of "(Viewport", since the whole text must match. The order of
// the two rows affects only the number of comparisons.
constexpr Name_Row Names_V[] = {{"(Viewport", Recipe::Viewport, 290},
                                {"(View", Recipe::View, 291}};
// The header token of a stream that begins "(W2D V".
constexpr Name_Row Names_W[] = {{"(W2D V", Recipe::DWF_Header, 268}};

// A view of one letter's rows. A letter without names has a null pointer and a count of 0, so a
// loop bounded by count never touches the pointer.
struct Name_Group {
  const Name_Row* rows;
  int32_t count;
};

// Takes the row count from the array's type, so adding a row to a Names_ array needs no other
// change. The result points into the array, which must therefore have static storage, as the
// namespace-level arrays do.
template <size_t N>
constexpr Name_Group group(const Name_Row (&rows)[N]) {
  return {rows, static_cast<int32_t>(N)};
}

// Indexed by the first letter of the name, 'A' to 'W'; H, J, Q and R have no names.
constexpr Name_Group Name_Groups['W' - 'A' + 1] = {
    group(Names_A), group(Names_B), group(Names_C), group(Names_D), group(Names_E),
    group(Names_F), group(Names_G), {nullptr, 0},   group(Names_I), {nullptr, 0},
    group(Names_K), group(Names_L), group(Names_M), group(Names_N), group(Names_O),
    group(Names_P), {nullptr, 0},   {nullptr, 0},   group(Names_S), group(Names_T),
    group(Names_U), group(Names_V), group(Names_W)};

// The answer of each lookup: what to build and where to count it. A negative slot marks an opcode
// form that the factory does not handle, and make_object refuses it before it counts anything.
struct Found {
  Recipe recipe;
  int32_t slot;
};

// Picks the group by the letter after the parenthesis, then walks its rows. A name that no row
// matches is not an error: it gives the Unknown recipe, so that an object is still built for it.
// The opcode's text must end in a 0 for strcmp.
Found find_name(const WT_Opcode& opcode) {
  const char* text = opcode.text();
  const Found unknown{Recipe::Unknown, WT_Object_Factory::Unknown_Name_Slot};
  // The letter is read from text[1], so at least the parenthesis and one more character must be
  // there.
  if (opcode.text_length() < 2) return unknown;
  const char letter = text[1];
  // Keeps the index inside Name_Groups, which has entries for 'A' to 'W' only. Lowercase letters,
  // digits and 'X' to 'Z' all leave here as unknown names.
  if (letter < 'A' || letter > 'W') return unknown;
  const Name_Group& names = Name_Groups[letter - 'A'];
  for (int32_t i = 0; i < names.count; ++i) {
    const Name_Row& row = names.rows[i];
    // The first test compares pointers, not characters: it is true only for the row that was
    // initialized with the Comment_Prefix array. For that row "(Comments", with 9 characters,
    // passes because its first 8 agree. The length is tested first so that memcmp never reads past
    // a shorter text.
    const bool matches =
        row.text == Comment_Prefix
            ? opcode.text_length() >= Comment_Prefix_Length &&
                  std::memcmp(text, Comment_Prefix, Comment_Prefix_Length) == 0
            : std::strcmp(text, row.text) == 0;
    if (matches) return {row.recipe, row.slot};
  }
  return unknown;
}

// ---- Sized-block codes ---------------------------------------------------------------------------

// The largest code that any class reads.
constexpr int32_t Largest_Code = 386;

// The default values are the answer for a code that has no entry of its own. make_code_table
// therefore sets only the known codes, and a gap such as 10 or 334 is built as an unknown object
// and counted in the unknown-code slot.
struct Code_Entry {
  Recipe recipe = Recipe::Unknown;
  int16_t slot = WT_Object_Factory::Unknown_Code_Slot;
};

// Does not check the code itself. Because Code_Table is evaluated at compile time, a code outside
// the table does not compile, so raising the highest code means raising Largest_Code first.
constexpr void set_code(std::array<Code_Entry, Largest_Code + 1>& table, int32_t code,
                        Recipe recipe, int32_t slot) {
  table[static_cast<size_t>(code)] = {recipe, static_cast<int16_t>(slot)};
}

// Fills the table that find_code reads. Setting a code twice would keep the later entry without
// any warning, so each code should appear once, the ranges of the two loops included.
constexpr std::array<Code_Entry, Largest_Code + 1> make_code_table() {
  std::array<Code_Entry, Largest_Code + 1> table{};
  set_code(table, 1, Recipe::Color_Map, 293);
  // The raster formats 2 to 8 each have a slot, 294 to 300.
  for (int32_t code = 2; code <= 8; ++code) set_code(table, code, Recipe::Image_With_Format, code + 292);
  // The slots of these three codes follow no formula: 9 counts in 306, 12 in 305 and 13 in 317.
  // They have to be written out, unlike the raster formats above, where the slot is the code plus
  // 292.
  set_code(table, 9, Recipe::PNG_Group4_Image_With_Format, 306);
  set_code(table, 12, Recipe::PNG_Group4_Image_With_Format, 305);
  set_code(table, 13, Recipe::PNG_Group4_Image_With_Format, 317);
  // The three run codes share a recipe and a slot. What tells them apart is the code itself, which
  // build passes on to the moniker's constructor.
  set_code(table, WT_Stream_Format::LZ_Run_Code, Recipe::Compressed_Data_Moniker, 301);
  set_code(table, WT_Stream_Format::ZLib_Run_Code, Recipe::Compressed_Data_Moniker, 301);
  set_code(table, WT_Stream_Format::Old_LZ_Run_Code, Recipe::Compressed_Data_Moniker, 301);
  // From here down a code is its own slot, except for the block references, where 335 to 350 all
  // count in 350. The same class written by name has another slot: a GUID, for example, counts in
  // 330 by code and in 332 by name.
  set_code(table, 318, Recipe::Embedded_Font, 318);
  set_code(table, 322, Recipe::Block_Meaning, 322);
  set_code(table, 323, Recipe::Encryption, 323);
  set_code(table, 325, Recipe::Orientation, 325);
  set_code(table, 327, Recipe::Alignment, 327);
  set_code(table, 330, Recipe::Guid, 330);
  set_code(table, 331, Recipe::Password, 331);
  set_code(table, 333, Recipe::FileTime, 333);
  // The sixteen block-reference formats share one slot.
  for (int32_t code = 335; code <= 350; ++code) set_code(table, code, Recipe::BlockRef_With_Format, 350);
  set_code(table, 352, Recipe::Directory, 352);
  set_code(table, 354, Recipe::UserData, 354);
  set_code(table, 356, Recipe::Pen_Pattern, 356);
  set_code(table, 358, Recipe::SignData, 358);
  set_code(table, 360, Recipe::Guid_List, 360);
  set_code(table, 369, Recipe::Macro_Definition, 369);
  set_code(table, 371, Recipe::Text_HAlign, 371);
  set_code(table, 373, Recipe::Text_VAlign, 373);
  set_code(table, 375, Recipe::Text_Background, 375);
  set_code(table, 377, Recipe::Overpost, 377);
  set_code(table, 380, Recipe::Delineate, 380);
  set_code(table, 382, Recipe::User_Fill_Pattern, 382);
  set_code(table, 384, Recipe::User_Hatch_Pattern, 384);
  set_code(table, 386, Recipe::Contrast_Color, 386);
  return table;
}

constexpr std::array<Code_Entry, Largest_Code + 1> Code_Table = make_code_table();

// The code comes from the stream and can be anything up to 65535, while the table ends at 386. The
// bound has to be tested before the index is used; a larger code gets the same answer as a gap
// inside the table.
Found find_code(uint16_t code) {
  if (code > Largest_Code) return {Recipe::Unknown, WT_Object_Factory::Unknown_Code_Slot};
  return {Code_Table[code].recipe, Code_Table[code].slot};
}

// The one lookup behind both statistics_slot and make_object, so the slot that a caller asks for
// is the slot that is counted when the object is made.
Found find(const WT_Opcode& opcode) {
  switch (opcode.form()) {
    case WT_Opcode::Single_Byte: {
      // Made unsigned before it serves as an index and as a slot, for the same reason as in
      // make_byte_table.
      const auto byte = static_cast<uint8_t>(opcode.text()[0]);
      // The slot is valid even when the recipe is None. The byte 'Z', which no row lists, gives
      // None with slot 90, so make_object can count it and then report it.
      return {Byte_Table[byte], byte};
    }
    case WT_Opcode::Named:
      return find_name(opcode);
    case WT_Opcode::Sized_Binary:
      return find_code(opcode.binary_code());
    default:
      // The slot of -1 separates an unhandled form from an unknown byte, which also has the recipe
      // None but a slot of 0 or more.
      return {Recipe::None, -1};
  }
}

// ---- Building ------------------------------------------------------------------------------------

// Classes in which every member, in every base, has an initializer of its own. `Class()` on a
// class whose default constructor is not user-provided zeroes the whole object before the
// members' initializers run; for these the initializers alone make the same object, and the
// zeroing (a string instruction that cost about a tenth of reading a short polyline) is left
// out. Only classes whose members have each been checked are listed: a member added to one of
// them, or to one of their bases, without an initializer must take one. The one member left
// without one on purpose is the point set's room for short lists, which nothing reads before a
// list fills it.
template <class Class>
constexpr bool initializes_every_member = false;
// Has an effect only where make is called without constructor arguments. With arguments the chosen
// constructor runs as usual, and this flag is ignored.
template <>
constexpr bool initializes_every_member<WT_Polyline> = true;
template <>
constexpr bool initializes_every_member<WT_Polygon> = true;
template <>
constexpr bool initializes_every_member<WT_Polymarker> = true;
template <>
constexpr bool initializes_every_member<WT_Polytriangle> = true;
template <>
constexpr bool initializes_every_member<WT_Object_Node> = true;

// Builds in the file's spare object storage when it has the class's size (the storage came from
// a plain new of a class of that size, so the delete that ends the object matches it), else in
// new storage; either way the object and its size are noted for the reading loop.
template <class Class, class... Arguments>
WT_Object* make(WT_Object_Storage& spare, Arguments&&... arguments) {
  // The spare blocks come from plain operator new, which guarantees only the default alignment. A
  // class that asks for more must neither be built in such a block nor have its own block noted
  // for reuse.
  constexpr bool plainly_aligned = alignof(Class) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__;
  // Decides between `Class`, which runs only the initializers, and `Class()`, which may zero the
  // object first. Arguments rule the shortcut out, since the form without parentheses could not
  // pass them.
  constexpr bool skip_zeroing = sizeof...(Arguments) == 0 && initializes_every_member<Class>;
  Class* object = nullptr;
  void* storage = nullptr;
  // The spare storage holds up to two blocks, the newer one tried first. The size must be equal,
  // not merely large enough. When the newer block is taken, the older one moves up, so a remaining
  // block is always found in `bytes`.
  if (plainly_aligned && spare.bytes != nullptr && spare.size == sizeof(Class)) {
    storage = spare.bytes;
    spare.bytes = spare.older_bytes;
    spare.size = spare.older_size;
    spare.older_bytes = nullptr;
    spare.older_size = 0;
  } else if (plainly_aligned && spare.older_bytes != nullptr && spare.older_size == sizeof(Class)) {
    // Only the older block fits, so the newer one stays where it is for a later object. As above,
    // the block leaves the spare record before the constructor runs.
    storage = spare.older_bytes;
    spare.older_bytes = nullptr;
    spare.older_size = 0;
  }
  if (storage != nullptr) {
    // Placement new does not release the storage when a constructor throws, so the handler must.
    // The block was already taken out of the spare record, so nothing there still points to it
    // after the delete, and the exception goes on to make_object.
    try {
      if constexpr (skip_zeroing)
        object = ::new (storage) Class;
      else
        object = ::new (storage) Class(static_cast<Arguments&&>(arguments)...);
    } catch (...) {
      ::operator delete(storage);
      throw;
    }
  } else if constexpr (skip_zeroing) {
    // nothrow turns a failed allocation of the object itself into a null pointer. A constructor
    // can still throw; in that case the new expression frees the storage before the exception
    // leaves.
    object = new (std::nothrow) Class;
  } else {
    object = new (std::nothrow) Class(static_cast<Arguments&&>(arguments)...);
  }
  // A null object is not noted, and neither is an over-aligned one, whose storage would not suit
  // the reuse above. The size is recorded here because it is known only while the class is: the
  // caller sees a plain WT_Object.
  if (object != nullptr && plainly_aligned) {
    spare.made = object;
    spare.made_size = sizeof(Class);
  }
  return object;
}

// The object of the class that the reading loop kept in `live`, already as a new one, or a new
// one.
template <class Class>
WT_Object* make_or_reuse(WT_Object*& live, WT_Object_Storage& spare) {
  // The kept object is handed over, not shared: the pointer is cleared so that the next call
  // cannot return the same object again. Nothing is reset here. Its class must be exactly Class,
  // because sizeof(Class) is recorded as its size and the cast-free return would not reveal a
  // mismatch.
  if (WT_Object* kept = live) {
    live = nullptr;
    spare.made = kept;
    spare.made_size = sizeof(Class);
    return kept;
  }
  return make<Class>(spare);
}

// Streams above version 6.00 read 'G', 'M' and 'S' as the macro opcodes.
bool reads_macros(WT_Rendition& rendition) {
  // The version is read from the rendition at each call, so the answer reflects the drawing
  // information held when the opcode is met.
  return WT_Stream_Format::reads_macro_byte_opcodes(rendition.drawing_info().drawing_version());
}

WT_Object* build(Recipe recipe, const WT_Opcode& opcode, WT_Rendition& rendition,
                 WT_Object_Storage& spare) {
  // Read for every form of opcode but used only by the recipes that find_code hands out, so its
  // value does not matter for single bytes and names.
  const int32_t code = opcode.binary_code();
  switch (recipe) {
    case Recipe::None: return nullptr;
    case Recipe::Unknown: return make_or_reuse<WT_Unknown>(spare.live_unknown, spare);
    case Recipe::Alignment: return make<WT_Alignment>(spare);
    case Recipe::Attribute_URL: return make<WT_Attribute_URL>(spare);
    case Recipe::Author: return make<WT_Author>(spare);
    case Recipe::Background: return make<WT_Background>(spare);
    case Recipe::Block_Meaning: return make<WT_Block_Meaning>(spare);
    case Recipe::BlockRef: return make<WT_BlockRef>(spare);
    // All sixteen codes are counted in one slot, so the constructor argument is the only place
    // where the exact format, 335 to 350, survives.
    case Recipe::BlockRef_With_Format: return make<WT_BlockRef>(spare, code);
    case Recipe::Code_Page: return make<WT_Code_Page>(spare);
    case Recipe::Color: return make<WT_Color>(spare);
    // Built with a plain nothrow new and not through make, so the map neither takes a spare block
    // nor is noted in the spare record.
    case Recipe::Color_Map: {
      // Made with the newer palette and emptied: the map's body fills it.
      auto* map = new (std::nothrow) WT_Color_Map(WT_Color_Map::Newer_Palette_Version);
      if (map != nullptr) map->clear();
      return map;
    }
    case Recipe::Comments: return make<WT_Comments>(spare);
    case Recipe::Compressed_Data_Moniker: return make<WT_Compressed_Data_Moniker>(spare, code);
    case Recipe::Contour_Set: return make<WT_Contour_Set>(spare);
    case Recipe::Contrast_Color: return make<WT_Contrast_Color>(spare);
    case Recipe::Copyright: return make<WT_Copyright>(spare);
    case Recipe::Creation_Time: return make<WT_Creation_Time>(spare);
    case Recipe::Creator: return make<WT_Creator>(spare);
    case Recipe::Dash_Pattern: return make<WT_Dash_Pattern>(spare);
    case Recipe::Delineate: return make<WT_Delineate>(spare);
    case Recipe::Description: return make<WT_Description>(spare);
    case Recipe::Directory: return make<WT_Directory>(spare);
    case Recipe::DWF_Header: return make<WT_DWF_Header>(spare);
    // The class is fixed by the fill state at this moment. A fill opcode that comes later in the
    // stream does not change an ellipse already built.
    case Recipe::Ellipse_By_Fill:
      // The fill is taken through the accessor that marks it, as every reader of it does.
      if (rendition.modify_fill().on()) return make<WT_Filled_Ellipse>(spare);
      return make<WT_Outline_Ellipse>(spare);
    case Recipe::Embed: return make<WT_Embed>(spare);
    case Recipe::Embedded_Font: return make<WT_Embedded_Font>(spare);
    case Recipe::Encryption: return make<WT_Encryption>(spare);
    case Recipe::End_Of_DWF: return make<WT_End_Of_DWF>(spare);
    case Recipe::FileTime: return make<WT_FileTime>(spare);
    case Recipe::Fill: return make<WT_Fill>(spare);
    case Recipe::Fill_Pattern: return make<WT_Fill_Pattern>(spare);
    case Recipe::Font: return make<WT_Font>(spare);
    case Recipe::Font_Extension: return make<WT_Font_Extension>(spare);
    case Recipe::Gouraud_Polyline: return make<WT_Gouraud_Polyline>(spare);
    case Recipe::Gouraud_Polytriangle: return make<WT_Gouraud_Polytriangle>(spare);
    case Recipe::Group_Begin: return make<WT_Group_Begin>(spare);
    case Recipe::Group_End: return make<WT_Group_End>(spare);
    case Recipe::Guid: return make<WT_Guid>(spare);
    case Recipe::Guid_List: return make<WT_Guid_List>(spare);
    case Recipe::Image: return make<WT_Image>(spare);
    // The narrowing loses nothing: make_code_table gives this recipe only to codes 2 to 8.
    case Recipe::Image_With_Format: return make<WT_Image>(spare, static_cast<uint8_t>(code));
    case Recipe::Inked_Area: return make<WT_Inked_Area>(spare);
    case Recipe::Keywords: return make<WT_Keywords>(spare);
    case Recipe::Layer: return make<WT_Layer>(spare);
    case Recipe::Line_Pattern: return make<WT_Line_Pattern>(spare);
    case Recipe::Line_Style: return make<WT_Line_Style>(spare);
    case Recipe::Line_Weight: return make<WT_Line_Weight>(spare);
    case Recipe::Macro_Definition: return make<WT_Macro_Definition>(spare);
    // The three bytes 'M', 'm' and 0x8D all come here, and one version test decides for all of
    // them: a macro draw in streams that read macros, a polymarker in older ones.
    case Recipe::Macro_Draw_By_Version:
      if (reads_macros(rendition)) return make<WT_Macro_Draw>(spare);
      return make<WT_Polymarker>(spare);
    case Recipe::Macro_Index_By_Version:
      if (reads_macros(rendition)) return make<WT_Macro_Index>(spare);
      return make<WT_Marker_Symbol>(spare);
    // The same byte, 'S' or 's', has two meanings. Above version 6.00 it scales macros; up to that
    // version it sets the marker size.
    case Recipe::Macro_Scale_By_Version:
      if (reads_macros(rendition)) return make<WT_Macro_Scale>(spare);
      return make<WT_Marker_Size>(spare);
    case Recipe::Merge_Control: return make<WT_Merge_Control>(spare);
    case Recipe::Modification_Time: return make<WT_Modification_Time>(spare);
    case Recipe::Named_View: return make<WT_Named_View>(spare);
    case Recipe::Object_Node: return make<WT_Object_Node>(spare);
    case Recipe::Orientation: return make<WT_Orientation>(spare);
    case Recipe::Origin: return make<WT_Origin>(spare);
    case Recipe::Overpost: return make<WT_Overpost>(spare);
    case Recipe::Password: return make<WT_Password>(spare);
    case Recipe::PenPat_Options: return make<WT_PenPat_Options>(spare);
    case Recipe::Pen_Pattern: return make<WT_Pen_Pattern>(spare);
    case Recipe::Plot_Info: return make<WT_Plot_Info>(spare);
    case Recipe::Plot_Optimized: return make<WT_Plot_Optimized>(spare);
    case Recipe::PNG_Group4_Image: return make<WT_PNG_Group4_Image>(spare);
    case Recipe::PNG_Group4_Image_With_Format:
      return make<WT_PNG_Group4_Image>(spare, static_cast<uint8_t>(code));
    // With the fill off a polygon is built as a polyline, and so it may also take the kept
    // polyline. makes_polyline repeats this choice and the one for Recipe::Polyline, so a change
    // to either case must be made there too.
    case Recipe::Polygon_By_Fill:
      if (rendition.modify_fill().on()) return make<WT_Polygon>(spare);
      return make_or_reuse<WT_Polyline>(spare.live_polyline, spare);
    case Recipe::Polyline: return make_or_reuse<WT_Polyline>(spare.live_polyline, spare);
    case Recipe::Polytriangle: return make<WT_Polytriangle>(spare);
    case Recipe::Projection: return make<WT_Projection>(spare);
    case Recipe::SignData: return make<WT_SignData>(spare);
    case Recipe::Source_Creation_Time: return make<WT_Source_Creation_Time>(spare);
    case Recipe::Source_Filename: return make<WT_Source_Filename>(spare);
    case Recipe::Source_Modification_Time: return make<WT_Source_Modification_Time>(spare);
    case Recipe::Subject: return make<WT_Subject>(spare);
    case Recipe::Text: return make<WT_Text>(spare);
    case Recipe::Text_Background: return make<WT_Text_Background>(spare);
    case Recipe::Text_HAlign: return make<WT_Text_HAlign>(spare);
    case Recipe::Text_VAlign: return make<WT_Text_VAlign>(spare);
    case Recipe::Title: return make<WT_Title>(spare);
    case Recipe::Trusted_Font_List: return make<WT_Trusted_Font_List>(spare);
    case Recipe::Units: return make<WT_Units>(spare);
    case Recipe::URL: return make<WT_URL>(spare);
    case Recipe::UserData: return make<WT_UserData>(spare);
    case Recipe::User_Fill_Pattern: return make<WT_User_Fill_Pattern>(spare);
    case Recipe::User_Hatch_Pattern: return make<WT_User_Hatch_Pattern>(spare);
    case Recipe::View: return make<WT_View>(spare);
    case Recipe::Viewport: return make<WT_Viewport>(spare);
    case Recipe::Visibility: return make<WT_Visibility>(spare);
  }
  // Every enumerator has a case, and the switch has no default, so a compiler that warns about
  // unhandled enumerators can point out a new recipe without one. Reaching this return would be
  // reported by make_object as a lack of memory.
  return nullptr;
}

}  // namespace

// Returns the slot without building or counting anything. The result is negative when the opcode
// has none of the three handled forms, so callers must test it before using it as an index.
int32_t WT_Object_Factory::statistics_slot(const WT_Opcode& opcode) { return find(opcode).slot; }

// Tells without building whether build would make a polyline for this byte. 0x0C, 'L' and 'l'
// always do; 0x10, 'P' and 'p' do only while the fill is off. The fill is taken through
// modify_fill, as in build, and only for the polygon bytes, so asking about other bytes leaves the
// rendition alone.
bool WT_Object_Factory::makes_polyline(uint8_t byte, WT_Rendition& rendition) {
  switch (Byte_Table[byte]) {
    case Recipe::Polyline:
      return true;
    case Recipe::Polygon_By_Fill:
      return !rendition.modify_fill().on();
    default:
      return false;
  }
}

// Looks the opcode up, counts it, then builds its object. The caller gets either an object with
// Result_Done or a null pointer with a failure code, never a mixture of the two. Ownership of the
// object passes to the caller.
WT_Object* WT_Object_Factory::make_object(const WT_Opcode& opcode, WT_Rendition& rendition,
                                          WT_Result::Enum& result, WT_File& file) {
  const Found found = find(opcode);
  // Tested before the count, so that count_opcode is never given a negative slot.
  if (found.slot < 0) {
    result = WT_Result::Result_Not_Supported;
    return nullptr;
  }
  // Counted before the object is made: an unknown byte is counted too.
  if (WT_File_Stats* stats = file.stats())
    stats->count_opcode(found.slot, file.opcode_start_position());
  // Only an unlisted single byte gets this far with the recipe None. An unknown name or code has
  // the recipe Unknown instead and succeeds with a WT_Unknown object.
  if (found.recipe == Recipe::None) {
    result = WT_Result::Result_Unknown_Byte_Opcode;
    return nullptr;
  }
  WT_Object* object = nullptr;
  // A constructor that cannot get its storage throws; the reading loop reports codes, so the
  // failure becomes one here rather than unwinding through the client's read loop.
  try {
    // The nothrow allocations in build cover only the object's own storage. Whatever a constructor
    // allocates for its members can still throw, which is what the handlers below are for.
    object = build(found.recipe, opcode, rendition, file.spare_object_storage());
  } catch (const WT_Result& failure) {
    // An exception that carries Result_Done must not be passed on as it is: the caller would see
    // success together with a null pointer. It is reported as a lack of memory instead.
    result = failure.code() == WT_Result::Result_Done ? WT_Result::Result_No_Memory : failure.code();
    return nullptr;
  } catch (WT_Result::Enum failure) {
    // The bare enumerator is a different type from the WT_Result object caught above, so it needs
    // a handler of its own with the same rule for Result_Done.
    result = failure == WT_Result::Result_Done ? WT_Result::Result_No_Memory : failure;
    return nullptr;
  } catch (const std::bad_alloc&) {
    // Exceptions of types other than these three are not caught and reach the caller.
    result = WT_Result::Result_No_Memory;
    return nullptr;
  }
  // None was answered earlier, so a null pointer at this point stands for an allocation that
  // failed without throwing.
  result = object == nullptr ? WT_Result::Result_No_Memory : WT_Result::Result_Done;
  return object;
}
