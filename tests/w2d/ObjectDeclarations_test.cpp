// The drawable, document and structure classes: numbers, defaults, that every one reads and
// writes itself (the lists aside, which are never read as one object), and their copies,
// comparisons and point bookkeeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/w2d/W2DTestSupport.h"
#include "w2d/Alignment.h"
#include "w2d/Author.h"
#include "w2d/BlockMeaning.h"
#include "w2d/BlockRef.h"
#include "w2d/Comments.h"
#include "w2d/CompressedDataMoniker.h"
#include "w2d/ContourSet.h"
#include "w2d/Copyright.h"
#include "w2d/CreationTime.h"
#include "w2d/Creator.h"
#include "w2d/DWFHeader.h"
#include "w2d/Description.h"
#include "w2d/Directory.h"
#include "w2d/DrawingInfo.h"
#include "w2d/Embed.h"
#include "w2d/EmbeddedFont.h"
#include "w2d/Encryption.h"
#include "w2d/EndOfDWF.h"
#include "w2d/FileTime.h"
#include "w2d/FilledEllipse.h"
#include "w2d/GouraudPolyline.h"
#include "w2d/GouraudPolytriangle.h"
#include "w2d/GroupBegin.h"
#include "w2d/GroupEnd.h"
#include "w2d/Guid.h"
#include "w2d/GuidList.h"
#include "w2d/Image.h"
#include "w2d/Informational.h"
#include "w2d/Keywords.h"
#include "w2d/MacroDefinition.h"
#include "w2d/MacroDraw.h"
#include "w2d/ModificationTime.h"
#include "w2d/NamedView.h"
#include "w2d/NamedViewList.h"
#include "w2d/ObjectNode.h"
#include "w2d/ObjectStream.h"
#include "w2d/stream/Opcode.h"
#include "w2d/Orientation.h"
#include "w2d/Origin.h"
#include "w2d/OutlineEllipse.h"
#include "w2d/Overpost.h"
#include "w2d/PNGGroup4Image.h"
#include "w2d/Password.h"
#include "w2d/PlotInfo.h"
#include "w2d/Polygon.h"
#include "w2d/Polyline.h"
#include "w2d/Polymarker.h"
#include "w2d/Polytriangle.h"
#include "w2d/SignData.h"
#include "w2d/SourceCreationTime.h"
#include "w2d/SourceFilename.h"
#include "w2d/SourceModificationTime.h"
#include "w2d/Subject.h"
#include "w2d/Text.h"
#include "w2d/TextOptionBounds.h"
#include "w2d/TextOptionOverscore.h"
#include "w2d/TextOptionReserved.h"
#include "w2d/TextOptionUnderscore.h"
#include "w2d/TextOptioncode.h"
#include "w2d/Title.h"
#include "w2d/Transform.h"
#include "w2d/TrustedFontList.h"
#include "w2d/Units.h"
#include "w2d/UserData.h"

namespace {

using Points = std::vector<WT_Logical_Point>;

// One declared class: how to make a default one, its numbers as the class's own description
// gives them, and what its defaults must be.
struct Declared_Class {
  // Has to be the exact class name, since it is looked up in the toolkit's name table and compared
  // with the lists of exceptions further down.
  std::string name;
  // Makes a new object on each call, so one test cannot leave state behind for another.
  std::function<std::unique_ptr<WT_Object>()> make;
  // Zero marks the base classes that the name table does not list; the lookup is skipped for them.
  int32_t class_code;
  WT_Object_Kind::Enum kind;
  // Takes the common base, so rows for different classes fit in one vector; declared() puts the
  // cast to the real class around the typed check.
  std::function<void(WT_Object&)> check_defaults;
};

// Builds a row from a class and an optional check written for that class. Because Class is named
// explicitly, a lambda or a function converts to std::function, and a check that takes a base
// class, such as expect_no_points, serves many derived classes.
template <class Class>
Declared_Class declared(const char* name, int32_t class_code, WT_Object_Kind::Enum kind,
                        std::function<void(Class&)> check = nullptr) {
  return {name, [] { return std::unique_ptr<WT_Object>(std::make_unique<Class>()); }, class_code,
          kind, [check](WT_Object& object) {
            auto* typed = dynamic_cast<Class*>(&object);
            // ASSERT_NE returns from this lambda on failure, so the pointer is not used when the
            // cast gave null.
            ASSERT_NE(typed, nullptr);
            // Rows without a check hold an empty std::function, and calling an empty one throws.
            if (check) check(*typed);
          }};
}

constexpr auto Attribute = WT_Object_Kind::Attribute;
constexpr auto Drawable = WT_Object_Kind::Drawable;
constexpr auto Definition = WT_Object_Kind::Definition;
constexpr auto Moniker = WT_Object_Kind::Compressed_Data_Moniker;
constexpr auto Structure = WT_Object_Kind::Stream_Structure;
constexpr auto Option = WT_Object_Kind::Option;
constexpr auto Informational = WT_Object_Kind::Informational;
constexpr auto No_Kind = WT_Object_Kind::None;

// Shared by the drawables that keep a point array. A default one has a null pointer as well as a
// zero count, so a caller has to look at the count before it touches the points.
void expect_no_points(const WT_Point_Set_Data& set) {
  EXPECT_EQ(set.count(), 0);
  EXPECT_EQ(set.points(), nullptr);
  EXPECT_FALSE(set.transformed());
  EXPECT_FALSE(set.relative());
}

// The two image classes differ by default in their format number alone, 7 and 12, so the number is
// passed in and the rest is shared.
void expect_empty_image(const WT_Raster_Image& image, int format) {
  EXPECT_EQ(image.format(), format);
  EXPECT_EQ(image.rows(), 0);
  EXPECT_EQ(image.columns(), 0);
  EXPECT_EQ(image.identifier(), 0);
  EXPECT_EQ(image.data_size(), 0);
  EXPECT_EQ(image.color_map(), nullptr);
  EXPECT_FALSE(image.owns_data());
  EXPECT_FALSE(image.transformed());
  EXPECT_FALSE(image.relative());
}

// Compares exactly, which suits defaults that are assigned and not computed. A NaN differs from
// both 0 and 1, so it makes the answer false.
bool is_identity(const WT_Matrix& matrix) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      if (matrix(row, column) != (row == column ? 1.0 : 0.0)) return false;
  return true;
}

// The single list of classes behind the tests of defaults and of reading and writing. A new class
// added here is covered by both, and its name becomes valid in the exception lists.
std::vector<Declared_Class> declared_classes() {
  auto text_is_empty = [](WT_Informational& object) { EXPECT_TRUE(object.text().is_empty()); };
  // One check serves the four time classes: both texts empty and the numeric time zero.
  auto stamp_is_empty = [](WT_Timestamp& stamp) {
    EXPECT_TRUE(stamp.first_text().is_empty());
    EXPECT_EQ(stamp.time_value(), 0);
    EXPECT_TRUE(stamp.second_text().is_empty());
  };
  return {
      // Drawables.
      declared<WT_Polyline>("WT_Polyline", 52, Drawable, expect_no_points),
      declared<WT_Polygon>("WT_Polygon", 51, Drawable, expect_no_points),
      declared<WT_Polymarker>("WT_Polymarker", 53, Drawable, expect_no_points),
      declared<WT_Polytriangle>("WT_Polytriangle", 54, Drawable, expect_no_points),
      declared<WT_Macro_Draw>("WT_Macro_Draw", 105, Drawable, expect_no_points),
      declared<WT_Gouraud_Polyline>("WT_Gouraud_Polyline", 23, Drawable,
                                    [](WT_Gouraud_Polyline& line) {
                                      expect_no_points(line);
                                      EXPECT_EQ(line.colors(), nullptr);
                                      EXPECT_FALSE(line.discard_mode());
                                      // The reader keeps its place in a stage, and a fresh object
                                      // has to start at the count, the first of its operands.
                                      EXPECT_EQ(line.stage(), WT_Gouraud_Point_Set::Reading_Count);
                                    }),
      declared<WT_Gouraud_Polytriangle>("WT_Gouraud_Polytriangle", 24, Drawable,
                                        expect_no_points),
      declared<WT_Contour_Set>("WT_Contour_Set", 9, Drawable,
                               [](WT_Contour_Set& set) {
                                 // A serial of -1 says that no file has numbered the set; one
                                 // built with a file takes that file's next serial.
                                 EXPECT_EQ(set.serial(), -1);
                                 EXPECT_EQ(set.contour_count(), 0);
                                 EXPECT_EQ(set.total_point_count(), 0);
                                 EXPECT_FALSE(set.points_owned());
                               }),
      declared<WT_Filled_Ellipse>("WT_Filled_Ellipse", 22, Drawable,
                                  [](WT_Filled_Ellipse& ellipse) {
                                    EXPECT_EQ(ellipse.center(), WT_Logical_Point(0, 0));
                                    EXPECT_EQ(ellipse.major(), 0);
                                    EXPECT_EQ(ellipse.minor(), 0);
                                    EXPECT_EQ(ellipse.start(), 0);
                                    EXPECT_EQ(ellipse.end(), 0);
                                    EXPECT_EQ(ellipse.tilt(), 0);
                                  }),
      declared<WT_Outline_Ellipse>("WT_Outline_Ellipse", 49, Drawable),
      declared<WT_Image>("WT_Image", 25, Drawable,
                         [](WT_Image& image) { expect_empty_image(image, 7); }),
      declared<WT_PNG_Group4_Image>("WT_PNG_Group4_Image", 85, Drawable,
                                    [](WT_PNG_Group4_Image& image) {
                                      expect_empty_image(image, 12);
                                    }),
      declared<WT_Text>("WT_Text", 60, Drawable,
                        [](WT_Text& text) {
                          EXPECT_EQ(text.position(), WT_Logical_Point(0, 0));
                          EXPECT_TRUE(text.string().is_empty());
                          EXPECT_FALSE(text.bounds_option().has_bounds());
                          EXPECT_EQ(text.overscore().count(), 0);
                          EXPECT_EQ(text.underscore().count(), 0);
                          EXPECT_EQ(text.reserved().count(), 0);
                          EXPECT_EQ(text.old_font(), nullptr);
                        }),
      declared<WT_Origin>("WT_Origin", 48, Drawable,
                          [](WT_Origin& origin) {
                            EXPECT_EQ(origin.origin(), WT_Logical_Point(0, 0));
                            // An origin reports the drawable kind without deriving from
                            // WT_Drawable. Code that picks objects by kind must therefore still
                            // check the cast before it asks for bounds.
                            EXPECT_EQ(dynamic_cast<WT_Drawable*>(&origin), nullptr);
                          }),
      // Text options.
      declared<WT_Text_Option_Overscore>("WT_Text_Option_Overscore", 81, Option,
                                         [](WT_Text_Option_Overscore& option) {
                                           // The option's name includes the opening parenthesis.
                                           EXPECT_STREQ(option.option_name(), "(Overscore");
                                           EXPECT_EQ(option.positions(), nullptr);
                                         }),
      declared<WT_Text_Option_Underscore>("WT_Text_Option_Underscore", 82, Option,
                                          [](WT_Text_Option_Underscore& option) {
                                            EXPECT_STREQ(option.option_name(), "(Underscore");
                                          }),
      declared<WT_Text_Option_Bounds>("WT_Text_Option_Bounds", 83, Option,
                                      [](WT_Text_Option_Bounds& option) {
                                        // Without bounds the pointer is null, so it must not be
                                        // indexed before has_bounds() has been asked.
                                        EXPECT_EQ(option.bounds(), nullptr);
                                      }),
      declared<WT_Text_Option_Reserved>("WT_Text_Option_Reserved", 84, Option,
                                        [](WT_Text_Option_Reserved& option) {
                                          EXPECT_EQ(option.count(), 0);
                                        }),
      // Object streams.
      declared<WT_Object_Stream>("WT_Object_Stream", 0, No_Kind,
                                 [](WT_Object_Stream& stream) {
                                   EXPECT_EQ(stream.count(), 0);
                                   // A cursor of -1 stands before the first object, which is why
                                   // the current object is null and not element 0.
                                   EXPECT_EQ(stream.cursor(), -1);
                                   EXPECT_TRUE(stream.owns_objects());
                                   EXPECT_EQ(stream.current_object(), nullptr);
                                 }),
      declared<WT_Macro_Definition>("WT_Macro_Definition", 104, Definition,
                                    [](WT_Macro_Definition& macro) {
                                      EXPECT_EQ(macro.index(), 0);
                                      // The value starts at 1 while the index starts at 0, so a
                                      // default definition is not all zeros.
                                      EXPECT_EQ(macro.value(), 1);
                                      EXPECT_FALSE(macro.fill_saved());
                                      EXPECT_EQ(macro.count(), 0);
                                      EXPECT_EQ(macro.cursor(), -1);
                                    }),
      declared<WT_Overpost>("WT_Overpost", 111, Definition,
                            [](WT_Overpost& overpost) {
                              EXPECT_EQ(overpost.fit_mode(), WT_Overpost::All);
                              EXPECT_TRUE(overpost.first_flag());
                              EXPECT_TRUE(overpost.second_flag());
                            }),
      // Stream frame and structure.
      declared<WT_DWF_Header>("WT_DWF_Header", 16, Structure),
      declared<WT_End_Of_DWF>("WT_End_Of_DWF", 19, Structure),
      declared<WT_Compressed_Data_Moniker>("WT_Compressed_Data_Moniker", 8, Moniker,
                                           [](WT_Compressed_Data_Moniker& moniker) {
                                             EXPECT_EQ(moniker.compression_code(), 0);
                                           }),
      declared<WT_Directory>("WT_Directory", 97, Structure,
                             [](WT_Directory& directory) {
                               EXPECT_TRUE(directory.is_empty());
                               EXPECT_EQ(directory.directory_offset(), 0u);
                             }),
      declared<WT_Group_Begin>("WT_Group_Begin", 87, Structure,
                               [](WT_Group_Begin& group) {
                                 EXPECT_TRUE(group.name().is_empty());
                               }),
      declared<WT_Group_End>("WT_Group_End", 88, Structure),
      declared<WT_Guid_List>("WT_Guid_List", 101, Structure,
                             [](WT_Guid_List& list) { EXPECT_TRUE(list.is_empty()); }),
      declared<WT_SignData>("WT_SignData", 100, Structure,
                            [](WT_SignData& sign) {
                              EXPECT_TRUE(sign.guids().is_empty());
                              EXPECT_EQ(sign.data_length(), 0);
                              EXPECT_FALSE(sign.owns_data());
                            }),
      declared<WT_UserData>("WT_UserData", 98, Structure,
                            [](WT_UserData& data) {
                              EXPECT_TRUE(data.description().is_empty());
                              EXPECT_EQ(data.data_size(), 0);
                              EXPECT_FALSE(data.owns_data());
                            }),
      declared<WT_Embedded_Font>("WT_Embedded_Font", 18, Structure,
                                 [](WT_Embedded_Font& font) {
                                   EXPECT_EQ(font.font_value(), 0);
                                   EXPECT_EQ(font.font_code_1(), 0);
                                   EXPECT_EQ(font.font_code_2(), 0);
                                   EXPECT_EQ(font.font_data(), nullptr);
                                   EXPECT_FALSE(font.owns_buffers());
                                 }),
      // Block references and their fields.
      declared<WT_BlockRef>("WT_BlockRef", 96, Attribute,
                            [](WT_BlockRef& reference) {
                              EXPECT_EQ(reference.format(), 346);
                              // The default format 346 takes 13 bytes in its directory form, and
                              // 13 + 5 = 18. The default constructor fills this length in, while
                              // the constructor that takes a format leaves it at 0.
                              EXPECT_EQ(reference.directory_record_length(), 18);
                              EXPECT_EQ(reference.encryption_5().code(), 1);
                              EXPECT_EQ(reference.meaning_8().code(), 1);
                              EXPECT_EQ(reference.orientation_26().code(), 1);
                              EXPECT_EQ(reference.alignment_28().code(), 1024);
                              EXPECT_TRUE(is_identity(reference.matrix_35()));
                              EXPECT_EQ(reference.password_33().bytes()[0], 0);
                            }),
      declared<WT_Block_Meaning>("WT_Block_Meaning", 89, Definition,
                                 [](WT_Block_Meaning& field) { EXPECT_EQ(field.code(), 1); }),
      declared<WT_Encryption>("WT_Encryption", 90, Definition,
                              [](WT_Encryption& field) { EXPECT_EQ(field.code(), 1); }),
      declared<WT_Orientation>("WT_Orientation", 91, Definition,
                               [](WT_Orientation& field) { EXPECT_EQ(field.code(), 1); }),
      declared<WT_Alignment>("WT_Alignment", 92, Definition,
                             [](WT_Alignment& field) { EXPECT_EQ(field.code(), 1024); }),
      declared<WT_Password>("WT_Password", 93, Definition,
                            [](WT_Password& password) {
                              // The bound is inclusive because the buffer has one byte more than
                              // Size, for the terminator.
                              for (int i = 0; i <= WT_Password::Size; ++i)
                                EXPECT_EQ(password.bytes()[i], 0);
                            }),
      declared<WT_Guid>("WT_Guid", 94, Definition,
                        [](WT_Guid& guid) { EXPECT_EQ(guid.value(), WT_Guid::Value{}); }),
      declared<WT_FileTime>("WT_FileTime", 95, Informational,
                            [](WT_FileTime& time) {
                              EXPECT_EQ(time.low_word(), 0u);
                              EXPECT_EQ(time.high_word(), 0u);
                            }),
      // Drawing information.
      declared<WT_Informational>("WT_Informational", 0, Informational, text_is_empty),
      declared<WT_Author>("WT_Author", 2, Informational, text_is_empty),
      declared<WT_Comments>("WT_Comments", 7, Informational, text_is_empty),
      declared<WT_Copyright>("WT_Copyright", 10, Informational, text_is_empty),
      declared<WT_Creator>("WT_Creator", 11, Informational, text_is_empty),
      declared<WT_Description>("WT_Description", 14, Informational, text_is_empty),
      declared<WT_Keywords>("WT_Keywords", 27, Informational, text_is_empty),
      declared<WT_Source_Filename>("WT_Source_Filename", 57, Informational, text_is_empty),
      declared<WT_Subject>("WT_Subject", 59, Informational, text_is_empty),
      declared<WT_Title>("WT_Title", 61, Informational, text_is_empty),
      declared<WT_Creation_Time>("WT_Creation_Time", 12, Definition, stamp_is_empty),
      declared<WT_Modification_Time>("WT_Modification_Time", 41, Definition, stamp_is_empty),
      declared<WT_Source_Creation_Time>("WT_Source_Creation_Time", 56, Definition,
                                        stamp_is_empty),
      declared<WT_Source_Modification_Time>("WT_Source_Modification_Time", 58, Definition,
                                            stamp_is_empty),
      declared<WT_Embed>("WT_Embed", 17, Definition,
                         [](WT_Embed& embed) {
                           EXPECT_TRUE(embed.mime_type().is_empty());
                           EXPECT_TRUE(embed.embed_text_3().is_empty());
                           // As with contour sets, -1 means that no file has given out a serial
                           // yet.
                           EXPECT_EQ(embed.embed_serial(), -1);
                         }),
      declared<WT_Trusted_Font_List>("WT_Trusted_Font_List", 44, Definition,
                                     [](WT_Trusted_Font_List& list) {
                                       EXPECT_TRUE(list.is_empty());
                                     }),
      declared<WT_Named_View>("WT_Named_View", 42, Definition,
                              [](WT_Named_View& view) {
                                // A view starts without a box, and in that state emit refuses it;
                                // a box has to be set before the view can be written.
                                EXPECT_EQ(view.box(), nullptr);
                                EXPECT_TRUE(view.name().is_empty());
                                EXPECT_FALSE(view.written());
                              }),
      declared<WT_Named_View_List>("WT_Named_View_List", 43, Definition,
                                   [](WT_Named_View_List& list) {
                                     EXPECT_TRUE(list.is_empty());
                                   }),
      declared<WT_Plot_Info>("WT_Plot_Info", 50, Definition,
                             [](WT_Plot_Info& plot) {
                               // The plot area leaves a quarter inch on all four sides: 8.5 - 0.25
                               // = 8.25 and 11 - 0.25 = 10.75. These values are exact in binary,
                               // so plain equality works.
                               EXPECT_EQ(plot.paper_height(), 11.0);
                               EXPECT_EQ(plot.paper_width(), 8.5);
                               EXPECT_EQ(plot.lower_left(), WT_Point2D(0.25, 0.25));
                               EXPECT_EQ(plot.upper_right(), WT_Point2D(8.25, 10.75));
                               EXPECT_EQ(plot.transform(), WT_Matrix2D());
                               EXPECT_EQ(plot.units(), WT_Plot_Info::Inches);
                               EXPECT_FALSE(plot.show());
                               EXPECT_EQ(plot.rotation(), 0);
                             }),
      declared<WT_Units>("WT_Units", 62, Definition,
                         [](WT_Units& units) {
                           EXPECT_TRUE(is_identity(units.transform()));
                           EXPECT_TRUE(is_identity(units.second_transform()));
                           EXPECT_TRUE(units.name().is_empty());
                         }),
      declared<WT_Object_Node>("WT_Object_Node", 45, Attribute,
                               [](WT_Object_Node& node) {
                                 EXPECT_EQ(node.number(), 0);
                                 EXPECT_EQ(node.serial(), -1);
                                 // Starts at -1 and not 0, so that the default node number 0
                                 // cannot be mistaken for one already written.
                                 EXPECT_EQ(node.previous_number_written(), -1);
                                 EXPECT_TRUE(node.name().is_empty());
                               }),
  };
}

TEST(W2DObjectDeclarations, NumbersAndDefaults) {
  for (const Declared_Class& row : declared_classes()) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<WT_Object> object = row.make();
    EXPECT_EQ(object->class_code(), row.class_code);
    EXPECT_EQ(object->object_kind(), row.kind);
    // Building an object does not count as reading it: the flag is to be false until operands have
    // been read.
    EXPECT_FALSE(object->materialized());
    // The toolkit's name table agrees, for every class it lists.
    if (row.class_code != 0) {
      EXPECT_EQ(WT_Class_Code::for_class_name(row.name.c_str()), row.class_code);
    }
    row.check_defaults(*object);
  }
}

// Every class reads and writes itself; the only ones that answer Result_Not_Supported are
// those below, by design. A list is never read as one object: it answers so for good.
const char* const Never_Read[] = {"WT_Named_View_List"};
// Written, but their defaults are refused with Result_Not_Supported by the writers' own checks:
// a font's codes out of range, a named view without a box.
const char* const Defaults_Refused[] = {"WT_Embedded_Font", "WT_Named_View"};

// Taking the array by reference lets the compiler supply its length; a pointer parameter would
// lose it.
template <size_t N>
bool listed(const char* const (&list)[N], const std::string& name) {
  // The elements are char pointers but the value is a std::string, so std::find compares
  // characters and not addresses.
  return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// A closed file whose writes go to memory and whose reads find no bytes, so that a reader or
// writer built later runs without a real stream.
struct Scratch_File {
  WT_File file;
  w2d_test::Memory_Stream stream;

  Scratch_File() {
    // The attachment comes first, so that the callbacks set below are the ones in force.
    w2d_test::attach_memory(file, stream, true);
    // Zero bytes together with the end result tells a reader that nothing more will come. Zero
    // bytes with Result_Done would look like input that has not arrived yet.
    file.set_read_callback([](WT_File&, int32_t, int32_t& count_read, void*) {
      count_read = 0;
      return WT_Result::Result_Stream_At_End;
    });
    // Reports success with no movement, so a caller that seeks has to look at the distance really
    // moved.
    file.set_seek_callback([](WT_File&, int32_t, int32_t& moved) {
      moved = 0;
      return WT_Result::Result_Done;
    });
    // The position is reported as 0 whatever has been written, so offsets recorded by a writer
    // mean nothing in these tests.
    file.set_tell_callback([](WT_File&, int32_t& position) {
      position = 0;
      return WT_Result::Result_Done;
    });
    file.set_end_seek_callback([](WT_File&) { return WT_Result::Result_Done; });
  }
};

// The object gets a default opcode and an empty stream, so most reads cannot succeed. Their
// results are not compared one by one; the question is just whether a class answers
// Result_Not_Supported.
TEST(W2DObjectDeclarations, EveryClassReadsAndWritesItself) {
  for (const Declared_Class& row : declared_classes()) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<WT_Object> object = row.make();
    Scratch_File scratch;
    WT_Opcode opcode;
    WT_Result::Enum read;
    WT_Result::Enum written;
    // Options belong to a text and are read and written through calls that take the owner, so they
    // need a branch of their own.
    if (auto* option = dynamic_cast<WT_Option*>(object.get())) {
      WT_Text owner;
      read = option->read_option(owner, opcode, scratch.file);
      written = option->emit_option(owner, scratch.file);
    } else {
      read = object->read_operands(opcode, scratch.file);
      written = object->emit(scratch.file);
    }
    // Comparing two truth values checks both directions: a listed class must answer
    // Result_Not_Supported and an unlisted one must not.
    EXPECT_EQ(read == WT_Result::Result_Not_Supported, listed(Never_Read, row.name)) << "read gave " << read;
    EXPECT_EQ(written == WT_Result::Result_Not_Supported, listed(Defaults_Refused, row.name))
        << "emit gave " << written;
  }
  // Every listed name is a declared class, so that a name cannot stay behind misspelt.
  std::vector<std::string> names;
  for (const Declared_Class& row : declared_classes()) names.push_back(row.name);
  for (const char* name : Never_Read) EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  for (const char* name : Defaults_Refused)
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

TEST(W2DObjectDeclarations, FixedAnswersOfTheBases) {
  Scratch_File scratch;
  WT_Opcode opcode;
  WT_Object_Stream stream;
  // A plain object stream has no form of its own in a file, so reading, writing and dispatching it
  // all give the same refusal.
  EXPECT_EQ(stream.read_operands(opcode, scratch.file), WT_Result::Result_Not_For_Target_Version);
  EXPECT_EQ(stream.emit(scratch.file), WT_Result::Result_Not_For_Target_Version);
  EXPECT_EQ(stream.dispatch(scratch.file), WT_Result::Result_Not_For_Target_Version);
  WT_Informational information;
  // The plain informational object accepts the call and writes nothing, in contrast to the object
  // stream above. A caller cannot tell from Result_Done that bytes went out.
  EXPECT_EQ(information.emit(scratch.file), WT_Result::Result_Done);
  EXPECT_EQ(information.dispatch(scratch.file), WT_Result::Result_Done);
  WT_Macro_Definition macro;
  // Dispatching a definition or an overpost succeeds without an action having been set on the
  // file.
  EXPECT_EQ(macro.dispatch(scratch.file), WT_Result::Result_Done);
  WT_Overpost overpost;
  EXPECT_EQ(overpost.dispatch(scratch.file), WT_Result::Result_Done);
  // One check covers all the calls above: neither the refusals nor the successes left a byte
  // behind.
  EXPECT_TRUE(scratch.stream.bytes.empty());
}

TEST(W2DObjectDeclarations, BlockReferenceSizesByFormat) {
  struct Row {
    int32_t format;
    const char* name;
    // Bytes of the form that stands in the stream itself.
    int32_t plain_size;
    // Bytes of the form kept in a directory. It is 4 more than the plain size for the formats with
    // a name, and the same for 350, which has none.
    int32_t directory_size;
  };
  // Sizes summed by hand from each format's rows; "Null" and "Global" are the worked examples.
  const Row rows[] = {
      {335, "Graphics_Hdr", 162, 166}, {336, "Overlay_Hdr", 236, 240},
      {337, "Redline_Hdr", 226, 230},  {338, "Thumbnail", 242, 246},
      {339, "Preview", 242, 246},      {340, "Overlay_Preview", 266, 270},
      {341, "EmbedFont", 64, 68},      {342, "Graphics", 64, 68},
      {343, "Overlay", 64, 68},        {344, "Redline", 64, 68},
      {345, "User", 88, 92},           {346, "Null", 9, 13},
      {347, "Global_Sheet", 84, 88},   {348, "Global", 201, 205},
      {349, "Signature", 88, 92},      {350, nullptr, 3, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.format);
    WT_BlockRef reference(row.format);
    // The constructor stores the format without working out the record length; set_format below
    // does that.
    EXPECT_EQ(reference.directory_record_length(), 0);
    EXPECT_EQ(reference.binary_size(false), row.plain_size);
    EXPECT_EQ(reference.binary_size(true), row.directory_size);
    // A format without a name gives a null pointer, which must not reach a string comparison.
    if (row.name == nullptr) {
      EXPECT_EQ(WT_BlockRef::format_name(row.format), nullptr);
    } else {
      EXPECT_STREQ(WT_BlockRef::format_name(row.format), row.name);
    }
    reference.set_format(row.format);
    // The record adds 5 bytes to the directory form, so Graphics_Hdr gives 166 + 5 = 171.
    EXPECT_EQ(reference.directory_record_length(), row.directory_size + 5);
  }
  // Format 351 and row 36 lie beyond the numbers used in these tests, and the answer is simply
  // false.
  EXPECT_FALSE(WT_BlockRef::carries_row(351, 0));
  EXPECT_FALSE(WT_BlockRef::carries_row(346, 36));
}

TEST(W2DObjectDeclarations, BlockReferenceCopyAndEquality) {
  WT_BlockRef thumbnail(WT_BlockRef::Thumbnail);
  thumbnail.set_file_offset(100);
  thumbnail.set_block_size(20);
  thumbnail.set_integer_21(7);
  thumbnail.set_flag_7(true);  // not a field of thumbnails
  WT_BlockRef copy(thumbnail);
  EXPECT_EQ(copy.format(), WT_BlockRef::Thumbnail);
  EXPECT_EQ(copy.file_offset(), 100u);
  EXPECT_EQ(copy.integer_21(), 7);
  // The copy constructor takes over the fields that the format carries. The flag set above is not
  // one of them, so the copy keeps its default.
  EXPECT_FALSE(copy.flag_7());
  // The copy's record length follows from its format, 246 + 5 for a thumbnail, and does not depend
  // on the offset or the block size.
  EXPECT_EQ(copy.directory_record_length(), 246 + 5);
  EXPECT_TRUE(copy == thumbnail);

  // Offset, size and fields the format does not carry do not count.
  copy.set_file_offset(5);
  copy.set_block_size(6);
  copy.set_flag_7(false);
  EXPECT_TRUE(copy == thumbnail);
  double turned[4][4] = {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  // Thumbnails do carry the matrix, so this one difference is enough to make the two unequal.
  copy.set_matrix_35(WT_Matrix(turned));
  EXPECT_FALSE(copy == thumbnail);
  // Puts the matrix back, so that the next checks see one difference at a time.
  copy.set_matrix_35(thumbnail.matrix_35());
  copy.set_real_25(std::numeric_limits<double>::quiet_NaN());  // not carried: ignored
  EXPECT_TRUE(copy == thumbnail);
  // guid_9() gives access to the field itself, so the change lands in the copy and the comparison
  // notices it.
  copy.guid_9().set_value(WT_Guid::Value{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}});
  EXPECT_FALSE(copy == thumbnail);

  // A NaN in a carried double equals nothing, itself included.
  WT_BlockRef header(WT_BlockRef::Graphics_Hdr);
  header.set_real_25(std::numeric_limits<double>::quiet_NaN());
  // Both sides are the same object, so a shortcut that compared addresses would wrongly answer
  // true.
  EXPECT_FALSE(header == header);

  // Assignment keeps the fields the new format does not carry, and always takes the matrix.
  WT_BlockRef target;
  // The target has the default format, Null, which does not carry this flag. Its true value is
  // therefore what the assignment has to leave alone.
  target.set_flag_22(true);
  WT_BlockRef source(WT_BlockRef::Null);
  source.set_flag_22(false);
  source.set_matrix_35(WT_Matrix(turned));
  target = source;
  EXPECT_TRUE(target.flag_22());
  EXPECT_EQ(target.matrix_35(), WT_Matrix(turned));

  WT_Directory directory;
  // The thumbnail goes in first and so becomes first_entry(), which the last check relies on.
  EXPECT_EQ(directory.add(thumbnail), WT_Result::Result_Done);
  EXPECT_EQ(directory.add(header), WT_Result::Result_Done);
  directory.set_directory_offset(77);
  WT_Directory directory_copy(directory);
  EXPECT_EQ(directory_copy.directory_offset(), 77u);
  ASSERT_EQ(directory_copy.count_items(), 2);
  // Different addresses together with equal contents show that the directory's copy has entries of
  // its own and does not share the nodes.
  EXPECT_NE(directory_copy.first_entry(), directory.first_entry());
  EXPECT_TRUE(*directory_copy.first_entry() == thumbnail);
}

TEST(W2DObjectDeclarations, FieldObjectsCompareByValue) {
  // The named constant and the bare code 4 give the same alignment, since the code alone is
  // compared.
  EXPECT_TRUE(WT_Alignment(WT_Alignment::Align_Top) == WT_Alignment(4));
  EXPECT_TRUE(WT_Block_Meaning() != WT_Block_Meaning(WT_Block_Meaning::Seal));
  // The initializer sets six characters and the language zeroes the other 34, so the array holds a
  // short text in a long input.
  const uint8_t long_password[40] = {'s', 'e', 'c', 'r', 'e', 't'};
  WT_Password password(40, long_password);
  EXPECT_EQ(password.bytes()[0], 's');
  EXPECT_EQ(password.bytes()[WT_Password::Size], 0);  // the terminator survives a long input
  // Lengths 40 and 6 give equal passwords, so bytes beyond a short input must hold the same values
  // as the zeros that were passed in explicitly.
  EXPECT_TRUE(password == WT_Password(6, long_password));
  WT_FileTime time(1, 2);
  EXPECT_FALSE(time.differs_from(WT_FileTime(1, 2)));
  EXPECT_TRUE(time.differs_from(WT_FileTime(1, 3)));
  // The parameter may be any toolkit object; one of another class counts as different.
  EXPECT_TRUE(time.differs_from(WT_Guid()));
}

TEST(W2DObjectDeclarations, PointSetsTakeCopiesOrBorrow) {
  struct Row {
    const char* what;
    int32_t count;
    bool copy;
    // The number of points taken: negative counts become 0 and anything above 65791 is cut to
    // that.
    int32_t kept;
    // Three spare places are added when they fit below the largest count: 5 + 3 = 8 and 0 + 3 = 3.
    // For 65789 the sum 65792 passes 65791, so no spare room is added at all. Zero marks a
    // borrowed array.
    int32_t capacity;
  };
  const Row rows[] = {
      {"a copy has three points of spare room", 5, true, 5, 8},
      {"a borrowed array is not owned", 5, false, 5, 0},
      {"room stops at the largest count", 65789, true, 65789, 65789},
      {"counts above the largest are cut", 70000, true, 65791, 65791},
      {"a negative count takes nothing", -4, true, 0, 3},
  };
  // The array is as long as the largest count in the rows, so every count asked for is backed by
  // real points.
  Points points(70000);
  for (int32_t i = 0; i < 70000; ++i) points[i] = WT_Logical_Point(i, -i);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    WT_Polyline line(row.count, points.data(), row.copy);
    EXPECT_EQ(line.count(), row.kept);
    EXPECT_EQ(line.capacity(), row.capacity);
    // Without points there is no last element, and kept - 1 would be an index of -1.
    if (row.kept > 0) {
      // A borrowed set must hand back the caller's own address, and a copying one must not.
      EXPECT_EQ(line.points() == points.data(), !row.copy);
      EXPECT_EQ(line.points()[row.kept - 1], points[row.kept - 1]);
    }
  }

  // Taking its own points again keeps them owned, instead of borrowing memory it then frees.
  WT_Polyline own(5, points.data(), true);
  // The source is the set's own buffer, one point in. Points 1 to 3 have to be moved or copied
  // before that buffer is let go.
  own.set_points(3, own.points() + 1, false);
  ASSERT_EQ(own.count(), 3);
  // A capacity above zero is the sign of ownership, because borrowed arrays report 0.
  EXPECT_GT(own.capacity(), 0);
  EXPECT_EQ(own.points()[0], points[1]);
  EXPECT_EQ(own.points()[2], points[3]);

  // A copy owns its points, keeps the flags and compares equal.
  WT_Polyline borrowed(3, points.data(), false);
  borrowed.set_relative(true);
  WT_Polyline copy(borrowed);
  EXPECT_NE(copy.points(), borrowed.points());
  EXPECT_GT(copy.capacity(), 0);
  // The cast selects the comparison of the base class, which looks at the points and the flags.
  EXPECT_TRUE(static_cast<WT_Point_Set_Data&>(copy) == borrowed);
  // The coordinates stay the same here and just the flag changes, which is enough to make the sets
  // unequal: the same numbers mean other places when they are relative.
  copy.set_relative(false);
  EXPECT_FALSE(static_cast<WT_Point_Set_Data&>(copy) == borrowed);
}

TEST(W2DObjectDeclarations, PointSetConversions) {
  const Points far = {{100000, 5}, {100010, 7}, {100020, 9}};
  WT_File file;
  WT_Polymarker markers(3, far.data());
  EXPECT_FALSE(markers.first_point_fits_16_bits());  // absolute sets never fit
  EXPECT_FALSE(markers.deltas_fit_16_bits());
  ASSERT_EQ(markers.make_relative(file), WT_Result::Result_Done);
  // The file's base point is still 0,0, so the first point keeps its value. The second becomes
  // (100010 - 100000, 7 - 5) = (10, 2).
  EXPECT_EQ(markers.points()[0], WT_Logical_Point(100000, 5));
  EXPECT_EQ(markers.points()[1], WT_Logical_Point(10, 2));
  // The first point and the later deltas are tested separately, because 100000 is too large for 16
  // bits while the steps between the points are small.
  EXPECT_FALSE(markers.first_point_fits_16_bits());
  EXPECT_TRUE(markers.deltas_fit_16_bits());
  // The second call has to see the flag and do nothing; otherwise (10, 2) would be reduced again.
  EXPECT_EQ(markers.make_relative(file), WT_Result::Result_Done);  // already relative
  EXPECT_EQ(markers.points()[1], WT_Logical_Point(10, 2));

  // Going back needs the base point the conversion started from. A new file still has it, whatever
  // the first file's base point has become.
  WT_File reader;
  ASSERT_EQ(markers.make_absolute(reader), WT_Result::Result_Done);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(markers.points()[i], far[i]);

  // A borrowed array is copied before it is changed; the transform applies once.
  WT_Polyline line(3, far.data(), false);
  const WT_Transform shift(WT_Logical_Point(-100000, 0), 1.0, 2.0, 0);
  ASSERT_EQ(line.apply_transform(shift), WT_Result::Result_Done);
  // A second application would move x from 20 to -99980; the flag set by the first call prevents
  // that.
  ASSERT_EQ(line.apply_transform(shift), WT_Result::Result_Done);
  EXPECT_NE(line.points(), far.data());
  EXPECT_EQ(far[0], WT_Logical_Point(100000, 5));
  // x is 100020 - 100000 = 20 and y is 9 * 2 = 18.
  EXPECT_EQ(line.points()[2], WT_Logical_Point(20, 18));
  EXPECT_TRUE(line.transformed());

  const WT_RGBA32 colors[4] = {
      {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {9, 9, 9, 9}};
  WT_Gouraud_Polytriangle shaded(3, far.data(), colors, true);
  // There is one colour to a point, so the fourth element of the array is not taken.
  EXPECT_EQ(shaded.color_count(), 3);
  EXPECT_EQ(shaded.colors()[2], colors[2]);
  // Starting one element later gives all three points another colour while the points stay equal.
  WT_Gouraud_Polytriangle other_colors(3, far.data(), colors + 1, true);
  // Colours take no part in the comparison.
  EXPECT_TRUE(static_cast<WT_Point_Set_Data&>(shaded) == other_colors);
}

TEST(W2DObjectDeclarations, ContourSets) {
  const Points square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  WT_File file;
  // Asking for the next serial does not use it up, so the first set built with this file gets this
  // same number.
  const int32_t first_serial = file.next_object_serial();
  WT_Contour_Set first(file, 4, square.data());
  WT_Contour_Set second(file, 4, square.data());
  EXPECT_EQ(first.serial(), first_serial);
  EXPECT_EQ(second.serial(), first_serial + 1);
  EXPECT_EQ(first.contour_count(), 1);
  EXPECT_EQ(first.contour_lengths()[0], 4);
  // Different serials: compared by content.
  EXPECT_TRUE(first == second);
  // A copy keeps the serial of its source, and two sets with equal serials are equal before their
  // points are looked at.
  WT_Contour_Set copy(first);
  ASSERT_EQ(copy.make_relative(file), WT_Result::Result_Done);
  EXPECT_TRUE(copy == first);  // the same serial, whatever the points
  // Here the serials differ, so the content decides, and the copy's points are relative by now.
  EXPECT_FALSE(copy == second);

  struct Row {
    const char* what;
    std::vector<int32_t> lengths;
    int32_t total;
    WT_Result::Enum result;
    // What remains after the cut. The cap is 65791 points: the first contour uses 40000, the
    // second is shortened to 65791 - 40000 = 25791, and the third has no room left and disappears.
    std::vector<int32_t> kept_lengths;
  };
  const Row rows[] = {
      {"two contours", {3, 1}, 4, WT_Result::Result_Done, {3, 1}},
      {"lengths that miss the total", {3, 2}, 4, WT_Result::Result_Bad_Stream_Data, {}},
      {"a negative length", {5, -1}, 4, WT_Result::Result_Bad_Stream_Data, {}},
      {"a total above the cap cuts the contours",
       {40000, 30000, 5},
       70005,
       WT_Result::Result_Done,
       {40000, 25791}},
  };
  // A set given its own arrays without copying keeps them whole.
  WT_Contour_Set own(file, 4, square.data());
  // The arrays passed in are the set's own and the last argument asks for no copy. Freeing the old
  // buffers before taking the new ones would leave the set pointing at freed memory.
  ASSERT_EQ(own.set(3, 1, own.contour_lengths(), 4, own.points(), false), WT_Result::Result_Done);
  EXPECT_EQ(own.contour_lengths()[0], 4);
  EXPECT_EQ(own.points()[2], square[2]);

  // As long as the largest total in the rows, so the borrowed array covers what the set is told
  // about.
  Points many(70005);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row begins with a valid set of four points, so that a refused call can be seen to leave
    // it alone.
    WT_Contour_Set set(file, 4, square.data());
    const WT_Result::Enum result =
        set.set(9, static_cast<int32_t>(row.lengths.size()), row.lengths.data(), row.total,
                many.data(), false);
    EXPECT_EQ(result, row.result);
    if (result != WT_Result::Result_Done) {
      EXPECT_EQ(set.total_point_count(), 4);  // left as it was
      continue;
    }
    ASSERT_EQ(set.contour_count(), static_cast<int32_t>(row.kept_lengths.size()));
    int32_t sum = 0;
    for (int32_t i = 0; i < set.contour_count(); ++i) {
      EXPECT_EQ(set.contour_lengths()[i], row.kept_lengths[i]);
      sum += set.contour_lengths()[i];
    }
    // The total has to be recomputed after a cut, because loops over the contours rely on the
    // lengths adding up to it.
    EXPECT_EQ(set.total_point_count(), sum);
    EXPECT_EQ(set.points(), many.data());  // the points stay borrowed
  }
}

TEST(W2DObjectDeclarations, ObjectStreamsGrowByFive) {
  WT_Overpost overpost;
  std::vector<int32_t> capacities;
  for (int i = 0; i < 11; ++i) {
    overpost.add_object(std::make_unique<WT_Origin>(WT_Logical_Point(i, i)));
    // The capacity moves from 5 to 10 with the sixth object and from 10 to 15 with the eleventh:
    // room is added when the old room is full.
    capacities.push_back(overpost.capacity());
  }
  EXPECT_EQ(capacities, (std::vector<int32_t>{5, 5, 5, 5, 5, 10, 10, 10, 10, 10, 15}));
  overpost.set_cursor(3);
  auto* origin = dynamic_cast<WT_Origin*>(overpost.current_object());
  ASSERT_NE(origin, nullptr);
  EXPECT_EQ(origin->origin(), WT_Logical_Point(3, 3));
  // The valid indexes are 0 to 10. A cursor equal to the count is accepted, and the current object
  // is then null.
  overpost.set_cursor(11);
  EXPECT_EQ(overpost.current_object(), nullptr);

  // Origins count as drawables but have no bounds: a macro's bounds skip them.
  WT_Macro_Definition macro;
  macro.add_object(std::make_unique<WT_Origin>(WT_Logical_Point(50, 50)));
  // An author is not a drawable at all, so the two objects cover both reasons for being left out
  // of the bounds.
  macro.add_object(std::make_unique<WT_Author>());
  EXPECT_EQ(macro.bounds(), WT_Logical_Box(0, 0, 0, 0));
  // Adding objects moves the cursor along, from -1 when empty to 2 here, one past the last object.
  // It has to be set again before the objects are walked.
  EXPECT_EQ(macro.cursor(), 2);
}

TEST(W2DObjectDeclarations, NamedViews) {
  WT_Named_View view(WT_Logical_Box(0, 0, 10, 10), WT_Toolkit_String("Door"));
  view.set_written(true);
  WT_Named_View same(WT_Logical_Box(0, 0, 10, 10), WT_Toolkit_String("Door"));
  // The flag says that the view is already in the stream, so setting equal contents must not clear
  // it and cause a second writing.
  view.set(same);
  EXPECT_TRUE(view.written());  // nothing changed
  // The names differ in case alone, which counts as a change and clears the flag.
  view.set(WT_Named_View(WT_Logical_Box(0, 0, 10, 10), WT_Toolkit_String("door")));
  EXPECT_FALSE(view.written());
  view.set_written(true);
  // Changing the box by itself clears the flag as well, with the name untouched.
  view.set_box(WT_Logical_Box(1, 1, 2, 2));
  EXPECT_FALSE(view.written());

  WT_Named_View_List list;
  list.add_copy(same);
  list.add_copy(view);
  ASSERT_EQ(list.count_items(), 2);
  // The list keeps its own copies, so the local views may change or go away afterwards.
  EXPECT_NE(list.head(), static_cast<WT_Item*>(&same));
  WT_Named_View* found = list.find_by_name(WT_Toolkit_String("door"));
  ASSERT_NE(found, nullptr);
  // By now the second view is called "door" and has the later box, so the box proves which of the
  // two was found.
  EXPECT_EQ(*found->box(), WT_Logical_Box(1, 1, 2, 2));
  EXPECT_EQ(list.find_by_name(WT_Toolkit_String("DOOR")), nullptr);
  WT_Named_View_List copy(list);
  EXPECT_EQ(copy.count_items(), 2);

  Scratch_File scratch;
  WT_Opcode opcode;
  // Besides reading, the list also refuses to be dispatched or skipped as a single object.
  EXPECT_EQ(list.dispatch(scratch.file), WT_Result::Result_Not_Supported);
  EXPECT_EQ(list.discard_operands(opcode, scratch.file), WT_Result::Result_Not_Supported);
}

TEST(W2DObjectDeclarations, ObjectNodes) {
  WT_File file;
  const int32_t serial = file.next_object_serial();
  WT_Object_Node node(file, 5, u"Door");
  EXPECT_EQ(node.serial(), serial);
  // Building the node used up exactly one serial.
  EXPECT_EQ(file.next_object_serial(), serial + 1);
  EXPECT_EQ(node.number(), 5);
  // The name comes in as UTF-16, but plain ASCII text is kept in narrow form and can be read as
  // such. The next node has a letter outside ASCII, which keeps its name wide.
  EXPECT_STREQ(node.name().narrow_text(), "Door");
  WT_Object_Node wide(file, 6, u"Tür");
  EXPECT_EQ(wide.name().form(), WT_Toolkit_String::Wide_Form);

  // The copy takes over the serial too, which is why it equals its source; a node built anew from
  // the same number and name does not.
  WT_Object_Node copy(node);
  EXPECT_TRUE(copy == node);
  WT_Object_Node renamed(node);
  renamed.name().set_narrow(4, "door");
  EXPECT_FALSE(renamed == node);  // names compare with case
  WT_Object_Node other_serial(file, 5, u"Door");
  // For nodes a different serial settles the matter, while contour sets with different serials go
  // on to compare their contents.
  EXPECT_FALSE(other_serial == node);
  // An object of another class gives false and is not treated as a node.
  EXPECT_FALSE(node.operator==(WT_Fill()));

  WT_Object_Node target;
  target.copy_from(node);
  EXPECT_TRUE(target == node);
  EXPECT_EQ(target.previous_number_written(), -1);
  // A reset clears number and name and takes a fresh serial from the file, so the node no longer
  // equals the one it was copied from.
  target.reset(file);
  EXPECT_EQ(target.number(), 0);
  EXPECT_TRUE(target.name().is_empty());
  // The serial just handed out is one below the next free one.
  EXPECT_EQ(target.serial(), file.next_object_serial() - 1);
}

TEST(W2DObjectDeclarations, EmbedMimeParts) {
  struct Row {
    const char* text;
    const char* type;
    const char* subtype;
    const char* format;
  };
  // The text is split at '/' and ';'. In "a;b" there is no '/', so the subtype stays null and "b"
  // is still taken as the format.
  const Row rows[] = {
      {"image/png;base64", "image", "png", "base64"},
      {"image/png", "image", "png", nullptr},
      {"text", "text", nullptr, nullptr},
      {"a;b", "a", nullptr, "b"},
      {nullptr, nullptr, nullptr, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text == nullptr ? "null" : row.text);
    WT_File file;
    WT_Embed embed;
    const int32_t serial = file.next_object_serial();
    ASSERT_EQ(embed.set_mime(row.text, file), WT_Result::Result_Done);
    // If the next serial were 7, the three parts would take 7, 8 and 9, and the object would keep
    // 9. The missing parts use up a serial as well, so even a null text gives the same result.
    EXPECT_EQ(embed.embed_serial(), serial + 2);  // three assignments, the last one kept
    // EXPECT_STREQ accepts two null pointers as equal but not a null and an empty text, so missing
    // parts are really checked to be null.
    EXPECT_STREQ(embed.mime_type().narrow_text(), row.type);
    EXPECT_STREQ(embed.mime_subtype().narrow_text(), row.subtype);
    EXPECT_STREQ(embed.mime_format().narrow_text(), row.format);
  }
}

TEST(W2DObjectDeclarations, UnitsCompareNameAndTransform) {
  double scaled[4][4] = {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  WT_Units units(WT_Matrix(scaled), WT_Toolkit_String("mm"));
  WT_Units copy;
  copy = units;
  EXPECT_TRUE(copy == units);
  EXPECT_FALSE(WT_Units(WT_Matrix(scaled), WT_Toolkit_String("MM")) == units);
  EXPECT_FALSE(WT_Units(WT_Matrix(), WT_Toolkit_String("mm")) == units);
  // The earlier units object has its own copy of the elements; if it looked at this array, the NaN
  // would make the comparison with info_copy fail below.
  scaled[3][0] = std::numeric_limits<double>::quiet_NaN();
  WT_Units not_a_number(WT_Matrix(scaled), WT_Toolkit_String("mm"));
  // Both sides are one object, and the NaN in the transform still makes them unequal.
  EXPECT_FALSE(not_a_number == not_a_number);

  WT_Drawing_Info info;
  // units() hands out a reference, so the assignment reaches the drawing information directly.
  info.units() = units;
  info.set_drawing_version(6, 1);
  // The two parts are joined as 6 * 100 + 1 = 601.
  EXPECT_EQ(info.drawing_version(), 601);
  // Neither the assignment through the reference nor the version marks anything as changed.
  EXPECT_EQ(info.changes(), 0u);
  WT_Drawing_Info info_copy(info);
  EXPECT_TRUE(info_copy.units() == units);
  // The bit that a class carries must be the one the drawing information uses for it, or a change
  // would be recorded under another attribute.
  EXPECT_EQ(WT_Author::Drawing_Info_Bit, WT_Drawing_Info::Author_Bit);
  EXPECT_EQ(WT_Source_Modification_Time::Drawing_Info_Bit,
            WT_Drawing_Info::Source_Modification_Time_Bit);
}

TEST(W2DObjectDeclarations, ImageCornersFollowTheQuarterTurn) {
  struct Row {
    int32_t rotation;
    WT_Logical_Point min;
    WT_Logical_Point max;
  };
  // Corners (10, 20)-(30, 50); a turn maps them near the far end of the int32 range.
  const int32_t M = 2147483647;
  // At 90 degrees (10, 20) goes to (M - 20, 10) and (30, 50) to (M - 50, 30). The smaller x now
  // comes from the other corner, so minimum and maximum have to be sorted again after the turn.
  const Row rows[] = {
      {0, {10, 20}, {30, 50}},
      {90, {M - 50, 10}, {M - 20, 30}},
      {180, {M - 30, M - 50}, {M - 10, M - 20}},
      {270, {20, M - 30}, {50, M - 10}},
  };
  const uint8_t pixels[4] = {1, 2, 3, 4};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rotation);
    // The final false lends the pixels to the image, so the array above has to outlive it.
    WT_Image image(1, 1, WT_Image::RGBA, 9, nullptr, 4, pixels, {10, 20}, {30, 50}, false);
    EXPECT_EQ(image.data(), pixels);
    WT_Transform turn(WT_Logical_Point(0, 0), 1.0, 1.0, row.rotation);
    ASSERT_EQ(image.apply_transform(turn), WT_Result::Result_Done);
    EXPECT_EQ(image.min_corner(), row.min);
    EXPECT_EQ(image.max_corner(), row.max);
    WT_Image copy(image);
    // Copying a borrowed image yields one with its own pixels, which no longer depends on the
    // caller's array.
    EXPECT_TRUE(copy.owns_data());
    EXPECT_EQ(copy.data()[3], 4);
  }
  WT_Image bad(1, 1, WT_Image::RGBA, 9, nullptr, 4, pixels, {10, 20}, {30, 50}, true);
  // An angle that is not a quarter turn is thrown as a result code, although the method otherwise
  // returns its result.
  EXPECT_THROW(bad.apply_transform(WT_Transform(WT_Logical_Point(0, 0), 1.0, 1.0, 45)),
               WT_Result::Enum);
}

TEST(W2DObjectDeclarations, TextPointsGoRelativeAndBack) {
  const WT_Logical_Point quad[4] = {{100, 100}, {200, 100}, {200, 150}, {100, 150}};
  const uint16_t scored[2] = {0, 3};
  // The counts 2 and 0 come before their arrays, so the null pointer for the underscore is never
  // looked at.
  WT_Text text(WT_Logical_Point(90, 95), WT_Toolkit_String("Door"), quad, 2, scored, 0, nullptr);
  EXPECT_EQ(text.overscore().count(), 2);
  WT_File writer;
  ASSERT_EQ(text.make_relative(writer), WT_Result::Result_Done);
  // The text's own position is measured from the file's base point, still 0,0, and keeps its
  // value.
  EXPECT_EQ(text.position(), WT_Logical_Point(90, 95));
  // The first corner is measured from the text's position: (100 - 90, 100 - 95) = (10, 5).
  EXPECT_EQ(text.bounds_option().bounds()[0], WT_Logical_Point(10, 5));  // from the position
  // A new file supplies the base point 0,0 again, from which position and corners can be added up.
  WT_File reader;
  ASSERT_EQ(text.make_absolute(reader), WT_Result::Result_Done);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(text.bounds_option().bounds()[i], quad[i]);
  WT_Text copy(text);
  EXPECT_TRUE(copy.bounds_option() == text.bounds_option());
  EXPECT_TRUE(copy.overscore() == text.overscore());

  WT_Text_Optioncode code;
  EXPECT_EQ(code.option_number(), WT_Text_Optioncode::Unknown_Option);
}

TEST(W2DObjectDeclarations, ListsCopyTheirItems) {
  WT_Guid_List guids;
  guids.add(WT_Guid(WT_Guid::Value{1, 2, 3, {}}));
  guids.add(WT_Guid(WT_Guid::Value{4, 5, 6, {}}));
  // The last argument asks for a copy of the three bytes, so the object owns its data.
  WT_SignData sign(guids, 3, reinterpret_cast<const uint8_t*>("abc"), true);
  EXPECT_TRUE(sign.owns_data());
  EXPECT_TRUE(sign.guids() == guids);
  // Equal contents with another head item: the guid list was copied item by item.
  EXPECT_NE(sign.guids().head(), guids.head());
  WT_Guid_List shorter;
  // This list is the beginning of the longer one, so a comparison that stopped at the end of the
  // shorter would call them equal.
  shorter.add(WT_Guid(WT_Guid::Value{1, 2, 3, {}}));
  EXPECT_FALSE(shorter == guids);

  WT_Trusted_Font_List fonts;
  fonts.add(0, WT_Toolkit_String("Sans"));
  fonts.add(0, WT_Toolkit_String("Mono Bold"));
  WT_Trusted_Font_List copy(fonts);
  ASSERT_EQ(copy.count_items(), 2);
  // tail() gives the general list item, and the cast is valid because this list was filled through
  // add() with font items. The second name at the tail shows that the order survives copying.
  EXPECT_STREQ(static_cast<WT_Trusted_Font_Item*>(copy.tail())->name().narrow_text(), "Mono Bold");
}

}  // namespace
