// The graphics system's strings, option values with their reference counts, options, option
// tables and plot devices in the host stand-in.
#include <gtest/gtest.h>

#include "platform/host/graphics/Options.h"
#include "platform/host/sim/HostSim.h"

namespace {

// Each test is bracketed by two readings of the live option value count, so a value left
// unreleased, or released once too often, fails the test even when its own checks pass. TearDown
// runs after the test body's locals are destroyed, so tables and devices have already let go of
// what they held.
class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { _valuesBefore = VX_Option_Value::live_count(); }
  void TearDown() override { EXPECT_EQ(VX_Option_Value::live_count(), _valuesBefore); }
  int32_t _valuesBefore = 0;
};

TEST_F(OptionsTest, StringsCopyCompareAndKeepTheirWidth) {
  VX_String empty;
  EXPECT_EQ(std::u16string(empty.text()), u"");
  EXPECT_TRUE(empty.empty());
  VX_String name(u"Tab Name");
  VX_String copy = name;
  EXPECT_EQ(copy, name);
  EXPECT_EQ(copy.length(), 8u);
  copy = u"CurrentDwg";
  EXPECT_FALSE(copy == name);
  EXPECT_TRUE(copy < name);  // 'C' before 'T'
  // The source pointer lies inside the string's own buffer, so an assignment that freed or
  // overwrote that buffer before copying would read lost text.
  copy = copy.text();        // assigning its own text
  EXPECT_EQ(std::u16string(copy.text()), u"CurrentDwg");
  VX_String moved = std::move(copy);
  EXPECT_EQ(std::u16string(moved.text()), u"CurrentDwg");
  EXPECT_EQ(std::u16string(VX_String(nullptr).text()), u"");
  EXPECT_EQ(sizeof(VX_String), 24u);
}

TEST_F(OptionsTest, ValuesBalanceTheirReferenceCounts) {
  int32_t before = VX_Option_Value::live_count();
  VX_Plot_Device device(u"DWF6 ePlot");
  VX_Option* option = device.option_table()->add(u"Tab Name");

  // The maker holds one reference; the option takes one; the maker releases its own.
  VX_Option_Value* value = VX_Option_Value::create_string(u"A1");
  EXPECT_EQ(value->reference_count(), 1);
  option->set(value);
  EXPECT_EQ(value->reference_count(), 2);
  value->release();
  EXPECT_EQ(value->reference_count(), 1);
  EXPECT_EQ(VX_Option_Value::live_count(), before + 1);
  EXPECT_EQ(std::u16string(option->value()->as_string()), u"A1");

  // A new value replaces the old one, which the option releases.
  VX_Option_Value* next = VX_Option_Value::create_integer(3);
  option->set(next);
  next->release();
  EXPECT_EQ(VX_Option_Value::live_count(), before + 1);
  EXPECT_EQ(option->value()->as_integer(), 3);
  // set_count() counts calls to set(), not values held: two calls so far give 2, though one value
  // is alive.
  EXPECT_EQ(option->set_count(), 2);

  option->set(nullptr);
  EXPECT_FALSE(option->has_value());
  EXPECT_EQ(VX_Option_Value::live_count(), before);

  // An option destroyed with its table releases what it holds.
  VX_Option_Value* pointer = VX_Option_Value::create_pointer(&device);
  device.option_table()->add(u"End Sheet Data")->set(pointer);
  pointer->release();
  // The count is one above the start because the first option was emptied by set(nullptr), and the
  // new option is now the sole holder of the pointer value. Removing that option by name must
  // therefore bring the count back to where it began.
  EXPECT_EQ(VX_Option_Value::live_count(), before + 1);
  EXPECT_TRUE(device.option_table()->remove(u"End Sheet Data"));
  EXPECT_FALSE(device.option_table()->remove(u"End Sheet Data"));
  EXPECT_EQ(HostSim::counters().optionValues, before);
}

TEST_F(OptionsTest, PayloadsAreReadByKind) {
  struct Row {
    const char* what;
    VX_Option_Value* value;
    // The payload's lowest byte in memory, whatever the kind. 256 is 0x100, so on a little-endian
    // machine its first byte is 0 although the integer is not; the string "1" gives the character
    // code of '1', while as_integer() yields 0 because text is not parsed.
    uint8_t firstByte;
    bool hasPointer;
    std::u16string text;
    int64_t integer;
  };
  int anchor = 0;
  Row rows[] = {
      {"integer 1", VX_Option_Value::create_integer(1), 1, false, u"", 1},
      {"integer 256: its first byte is 0", VX_Option_Value::create_integer(256), 0, false, u"", 256},
      {"string", VX_Option_Value::create_string(u"1"), '1', false, u"1", 0},
      {"empty string", VX_Option_Value::create_string(u""), 0, false, u"", 0},
      {"pointer", VX_Option_Value::create_pointer(&anchor), static_cast<uint8_t>(reinterpret_cast<uintptr_t>(&anchor)),
       true, u"", 0},
  };
  for (Row& row : rows) {
    EXPECT_EQ(row.value->as_byte(), row.firstByte) << row.what;
    EXPECT_EQ(row.value->as_pointer() != nullptr, row.hasPointer) << row.what;
    EXPECT_EQ(std::u16string(row.value->as_string()), row.text) << row.what;
    EXPECT_EQ(row.value->as_integer(), row.integer) << row.what;
    // Each row's value was created with one reference that nothing else took, so this release
    // destroys it and keeps the fixture's balance.
    row.value->release();
  }
}

TEST_F(OptionsTest, TablesFindOptionsByExactName) {
  VX_Option_Table table;
  VX_Option* omit = table.add(u"Omit Layers");
  // Adding a name that exists returns the option already there, which is why the table still
  // counts one option below.
  EXPECT_EQ(table.add(u"Omit Layers"), omit);
  EXPECT_EQ(table.find(u"Omit Layers"), omit);
  EXPECT_EQ(table.find(u"omit layers"), nullptr);
  EXPECT_EQ(table.find(u"Omit Hyperlinks"), nullptr);
  EXPECT_EQ(table.option_count(), 1u);
  EXPECT_FALSE(omit->has_value());
}

TEST_F(OptionsTest, GlobalsAreCounted) {
  int32_t before = Tavex_Global::live_count();
  {
    Tavex_Global global;
    EXPECT_EQ(Tavex_Global::live_count(), before + 1);
  }
  EXPECT_EQ(Tavex_Global::live_count(), before);
}

}  // namespace
