// The result codes and the class and family numbering, which clients compare as numbers.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "w2d/stream/ActionSlot.h"
#include "w2d/stream/ClassCode.h"
#include "w2d/stream/Result.h"

// Checks lookup tables against literals written out by hand, so that a renumbered enumerator or a
// respelled name fails here. The three tests share no state and can run in any order. The last one
// ties two tables together: the class name of each action slot is passed to the class-code lookup,
// which has to know it.
TEST(W2DResult, CodesKeepTheirNumbers) {
  struct Row {
    WT_Result::Enum code;
    int32_t value;
    const char* name;
  };
  const Row rows[] = {
      {WT_Result::Result_Done, 0, "Result_Done"},
      {WT_Result::Result_Need_More_Input, 1, "Result_Need_More_Input"},
      {WT_Result::Result_Bad_Stream_Data, 2, "Result_Bad_Stream_Data"},
      {WT_Result::Result_Stream_At_End, 3, "Result_Stream_At_End"},
      {WT_Result::Result_Stream_Read_Failed, 4, "Result_Stream_Read_Failed"},
      {WT_Result::Result_No_Memory, 5, "Result_No_Memory"},
      {WT_Result::Result_Stream_Already_Open, 6, "Result_Stream_Already_Open"},
      {WT_Result::Result_Stream_Not_Open, 7, "Result_Stream_Not_Open"},
      {WT_Result::Result_Stream_Write_Failed, 8, "Result_Stream_Write_Failed"},
      {WT_Result::Result_Stream_Open_Failed, 9, "Result_Stream_Open_Failed"},
      {WT_Result::Result_Not_Supported, 10, "Result_Not_Supported"},
      {WT_Result::Result_Not_W2D_Stream, 11, "Result_Not_W2D_Stream"},
      {WT_Result::Result_Unknown_Byte_Opcode, 14, "Result_Unknown_Byte_Opcode"},
      {WT_Result::Result_Empty_Binary_Block, 15, "Result_Empty_Binary_Block"},
      {WT_Result::Result_End_Marker_Reached, 16, "Result_End_Marker_Reached"},
      {WT_Result::Result_Named_View_Not_Found, 17, "Result_Named_View_Not_Found"},
      {WT_Result::Result_Not_For_Target_Version, 18, "Result_Not_For_Target_Version"},
      {WT_Result::Result_Compressed_Run_Ended, 19, "Result_Compressed_Run_Ended"},
      {WT_Result::Result_Cannot_Close_Old_Version, 20, "Result_Cannot_Close_Old_Version"},
      {WT_Result::Result_Opcode_Form_Mismatch, 21, "Result_Opcode_Form_Mismatch"},
      {WT_Result::Result_Header_Version_Mismatch, 22, "Result_Header_Version_Mismatch"},
  };
  for (const Row& row : rows) {
    // The cast compares the enumerator with a separately written number; a row holding only the
    // enumerator would follow a renumbering unnoticed.
    EXPECT_EQ(static_cast<int32_t>(row.code), row.value) << row.name;
    EXPECT_STREQ(WT_Result::name(row.code), row.name);
  }
  // 12 and 13 are the gap between 11 and 14, 23 is one past the last row and -1 lies below the
  // first. Each must give null, not a neighbour's name.
  for (int32_t unused : {12, 13, 23, -1})
    EXPECT_EQ(WT_Result::name(static_cast<WT_Result::Enum>(unused)), nullptr) << unused;

  // Thrown by value, caught as the class or compared as the code.
  try {
    throw WT_Result(WT_Result::Result_No_Memory);
  } catch (const WT_Result& result) {
    EXPECT_EQ(result.code(), WT_Result::Result_No_Memory);
    // Compares the object itself with the enumerator, without going through code().
    EXPECT_EQ(result, WT_Result::Result_No_Memory);
  }
}

TEST(W2DClassCode, FamiliesAndNumbers) {
  struct Row {
    const char* name;
    int32_t code;
  };
  // A sample across the table: the first and last numbers, the neighbours of gaps, and the
  // number several option classes share.
  const Row rows[] = {
      {"WT_Unknown", 0},      {"WT_Author", 2},          {"WT_Description", 14},
      {"WT_DWF_Header", 16},  {"WT_Layer_List", 29},     {"WT_Line_Pattern", 32},
      {"WT_Line_Weight", 35}, {"WT_Merge_Control", 38},  {"WT_Modification_Time", 41},
      {"WT_Pattern_Scale", 47}, {"WT_Line_Style::WT_Miter_Length", 47},
      {"WT_Text_Option_Scoring", 47}, {"WT_Origin", 48}, {"WT_Object_Node", 45},
      {"WT_Font_Option_Flags", 80}, {"WT_BlockRef", 96}, {"WT_Attribute_URL", 116},
  };
  for (const Row& row : rows) EXPECT_EQ(WT_Class_Code::for_class_name(row.name), row.code) << row.name;
  // -1 means "no number", since 0 is taken by WT_Unknown.
  EXPECT_EQ(WT_Class_Code::for_class_name("WT_Drawing_Info"), -1);
  EXPECT_EQ(WT_Class_Code::for_class_name(nullptr), -1);
  // The way back from a shared number gives a single name, so WT_Text_Option_Scoring goes to 47
  // but 47 comes back as WT_Pattern_Scale.
  EXPECT_STREQ(WT_Class_Code::class_name(47), "WT_Pattern_Scale");
  EXPECT_EQ(WT_Class_Code::class_name(1), nullptr);

  // Each number belongs to one class, except the shared 47.
  std::map<int32_t, int> uses;
  // Goes by position in the table, not by number, so gaps in the numbering are not visited and
  // every name sharing a number is tallied.
  for (int32_t i = 0; i < WT_Class_Code::class_count(); ++i)
    ++uses[WT_Class_Code::for_class_name(WT_Class_Code::class_name_at(i))];
  for (const auto& [code, count] : uses) EXPECT_EQ(count, code == 47 ? 10 : 1) << code;
  // Counts distinct numbers, not names: 109 used once and 47 used ten times make 119 names.
  EXPECT_EQ(uses.size(), 110u);

  EXPECT_EQ(WT_Object_Kind::Attribute, 1);
  EXPECT_EQ(WT_Object_Kind::Drawable, 2);
  EXPECT_EQ(WT_Object_Kind::Definition, 3);
  EXPECT_EQ(WT_Object_Kind::Compressed_Data_Moniker, 4);
  EXPECT_EQ(WT_Object_Kind::Stream_Structure, 6);
  EXPECT_EQ(WT_Object_Kind::Option, 7);
  EXPECT_EQ(WT_Object_Kind::Informational, 8);
}

TEST(W2DActionSlot, EverySlotBelongsToANumberedClass) {
  std::set<std::string> names;
  for (int32_t slot = 0; slot < WT_Action_Slot::Slot_Count; ++slot) {
    const char* name = WT_Action_Slot::class_name(slot);
    // Stops the test on null, because building a std::string from a null pointer below would be
    // undefined.
    ASSERT_NE(name, nullptr) << slot;
    names.insert(name);
    // The drawing info is held by the rendition and has no number of its own.
    if (std::string(name) != "WT_Drawing_Info") {
      EXPECT_GE(WT_Class_Code::for_class_name(name), 0) << name;
    }
  }
  // The set folds repeated names together, so this counts distinct classes; two slots naming one
  // class would add only one.
  EXPECT_EQ(names.size(), 91u);
  EXPECT_STREQ(WT_Action_Slot::class_name(WT_Action_Slot::Alignment_Action), "WT_Alignment");
  EXPECT_STREQ(WT_Action_Slot::class_name(WT_Action_Slot::Visibility_Action), "WT_Visibility");
  // Slot_Count is one past the last slot, so it has no class.
  EXPECT_EQ(WT_Action_Slot::class_name(WT_Action_Slot::Slot_Count), nullptr);
}
