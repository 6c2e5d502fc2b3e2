// The object protocol's defaults, the attribute and drawable bases and the intrusive list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/w2d/W2DTestSupport.h"
#include "w2d/Attribute.h"
#include "w2d/Drawable.h"
#include "w2d/ItemList.h"
#include "w2d/LayerList.h"
#include "w2d/NamedViewList.h"
#include "w2d/ObjectNodeList.h"
#include "w2d/URLList.h"
#include "w2d/stream/Opcode.h"
#include "w2d/Option.h"

namespace {

// A class declared before its reader and writer exist: it overrides only its numbers.
class Declared_Early : public WT_Object {
 public:
  // Nothing else is overridden, so the refusals that ClassesDeclaredEarlyAnswerNotSupported
  // expects all come from the base class.
  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Definition; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Units; }
};

// Counts how its operands are read; the first read waits for input.
class Counting_Reader : public Declared_Early {
 public:
  // Left public so that a test can count how many reads a discard makes.
  int reads = 0;
  WT_Result::Enum read_operands(const WT_Opcode&, WT_File&) override {
    // The increment comes first: call 1 finds reads at 1 and asks for input, call 2 finds 2 and
    // finishes. The caller has to repeat the call on the same object.
    return ++reads == 1 ? WT_Result::Result_Need_More_Input : WT_Result::Result_Done;
  }
};

// An attribute with one int as its state, written as decimal text. The test supplies the current
// attribute through a pointer instead of a file's rendition, so the comparison can be followed on
// two plain objects.
class Test_Attribute : public WT_Attribute {
 public:
  explicit Test_Attribute(int value = 0) : value(value) {}
  int value;
  // Not owned, and null until a test sets it. emit_if_changed dereferences it unchecked, so it has
  // to be set before that call.
  Test_Attribute* current = nullptr;  // the member of the "current rendition"
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Line_Weight; }
  WT_Result::Enum emit(WT_File& file) override { return file.write_decimal_int32(value); }
  WT_Result::Enum emit_if_changed(WT_File& file) override {
    // The helper compares through operator==, writes through emit and then copies this value into
    // *current, which is why a repeated call writes nothing.
    return emit_when_different(*this, *current, file);
  }
  bool operator==(const WT_Attribute& other) const override {
    // The class code is compared first because the cast below is valid only for a Test_Attribute;
    // with the two tests swapped, value would be read from an object of some other type.
    return other.class_code() == class_code() &&
           static_cast<const Test_Attribute&>(other).value == value;
  }
  Test_Attribute& operator=(const Test_Attribute& other) {
    // Only the value is copied. Copying the pointer as well would leave the current attribute
    // pointing at itself after pending is assigned to it.
    value = other.value;
    return *this;
  }
};

// Both option hooks succeed without touching the file, so any other result seen in a test comes
// from the base class and not from here.
class Test_Option : public WT_Option {
 public:
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Font_Option_Flags; }
  WT_Result::Enum read_option(WT_Object&, const WT_Opcode&, WT_File&) override {
    return WT_Result::Result_Done;
  }
  WT_Result::Enum emit_option(const WT_Object&, WT_File&) const override {
    return WT_Result::Result_Done;
  }
};

class Boxed_Drawable : public WT_Drawable {
 public:
  // Tells a cached box from a fresh one: it grows only when bounds() really calls
  // recompute_bounds.
  int recomputed = 0;
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Polyline; }
  void recompute_bounds(WT_File&) override {
    ++recomputed;
    // Four different numbers, so swapped corners or axes would show in the comparison. No validity
    // flag is set here; the base does that, as the second bounds() call in DrawableDefaults shows.
    m_bounds.m_min = WT_Logical_Point(-1, -2);
    m_bounds.m_max = WT_Logical_Point(3, 4);
  }
};

// Items that their list owns delete themselves when dropped, and say so.
class Owned_Item : public WT_Item {
 public:
  // The log is held by reference and written when the item is freed, so the vector has to outlive
  // the item and any list that owns it.
  Owned_Item(std::string name, std::vector<std::string>& freed) : name(std::move(name)), freed(freed) {}
  void free_item() override {
    // The name is logged before the delete, since the members are gone afterwards.
    freed.push_back(name);
    // Items must therefore come from new, and a caller may not touch one after free_item.
    delete this;
  }
  std::string name;
  std::vector<std::string>& freed;
};

// Gives the order of the list along its forward links. The cast is unchecked, so the list may hold
// nothing but Owned_Item objects.
std::vector<std::string> names(const WT_Item_List& list) {
  std::vector<std::string> result;
  for (WT_Item* item = list.head(); item != nullptr; item = item->next())
    result.push_back(static_cast<Owned_Item*>(item)->name);
  return result;
}

}  // namespace

TEST(W2DObjectProtocol, ClassesDeclaredEarlyAnswerNotSupported) {
  WT_File file;
  Declared_Early object;
  const WT_Opcode opcode;
  EXPECT_EQ(object.read_operands(opcode, file), WT_Result::Result_Not_Supported);
  EXPECT_EQ(object.discard_operands(opcode, file), WT_Result::Result_Not_Supported);
  EXPECT_EQ(object.emit(file), WT_Result::Result_Not_Supported);
  EXPECT_EQ(object.dispatch(file), WT_Result::Result_Not_Supported);
  EXPECT_FALSE(object.materialized());
}

TEST(W2DObjectProtocol, OptionsAreNeverObjectsOfTheirOwn) {
  WT_File file;
  Test_Option option;
  const WT_Opcode opcode;
  EXPECT_EQ(option.object_kind(), WT_Object_Kind::Option);
  // The hooks of Test_Option return Done, so this result shows that the general read and write
  // calls do not pass on to them.
  EXPECT_EQ(option.read_operands(opcode, file), WT_Result::Result_Not_For_Target_Version);
  EXPECT_EQ(option.emit(file), WT_Result::Result_Not_For_Target_Version);
  EXPECT_EQ(option.dispatch(file), WT_Result::Result_Done);
  // An option code that is not parenthesised has nothing of its own to skip.
  EXPECT_EQ(option.discard_option(opcode, file), WT_Result::Result_Done);
}

TEST(W2DObjectProtocol, DiscardReadsTheOperandsInFull) {
  WT_File file;
  Counting_Reader object;
  const WT_Opcode opcode;
  // The wait for input is handed through to the caller, who repeats the discard; each discard
  // makes one read, which gives the 2 below.
  EXPECT_EQ(object.discard_operands(opcode, file), WT_Result::Result_Need_More_Input);
  EXPECT_EQ(object.discard_operands(opcode, file), WT_Result::Result_Done);
  EXPECT_EQ(object.reads, 2);
}

TEST(W2DObjectProtocol, AttributeIsWrittenOnlyWhenItDiffers) {
  WT_File file;
  w2d_test::Memory_Stream stream;
  w2d_test::attach_memory(file, stream, false);
  Test_Attribute current(5);
  Test_Attribute pending(5);
  pending.current = &current;
  EXPECT_EQ(pending.emit_if_changed(file), WT_Result::Result_Done);
  EXPECT_TRUE(stream.bytes.empty());
  pending.value = 7;
  EXPECT_EQ(pending.emit_if_changed(file), WT_Result::Result_Done);
  EXPECT_EQ(std::string(stream.bytes.begin(), stream.bytes.end()), "7");
  // The write also brought the current attribute to 7. The next call finds both equal, and the
  // stream keeps its single byte.
  EXPECT_EQ(current.value, 7);
  EXPECT_EQ(pending.emit_if_changed(file), WT_Result::Result_Done);
  EXPECT_EQ(stream.bytes.size(), 1u);
  EXPECT_EQ(pending.object_kind(), WT_Object_Kind::Attribute);
}

TEST(W2DObjectProtocol, DrawableDefaults) {
  WT_File file;
  Boxed_Drawable drawable;
  EXPECT_EQ(drawable.object_kind(), WT_Object_Kind::Drawable);
  // A new drawable has no valid box, so the first bounds() computes it and the second answers from
  // the cache: one recomputation for two calls.
  EXPECT_FALSE(drawable.bounds_valid());
  EXPECT_EQ(drawable.bounds(file), WT_Logical_Box(-1, -2, 3, 4));
  EXPECT_EQ(drawable.bounds(file), WT_Logical_Box(-1, -2, 3, 4));
  EXPECT_EQ(drawable.recomputed, 1);
  drawable.invalidate_bounds();
  // Called for its effect on the counter; the box itself is the same as before.
  drawable.bounds(file);
  EXPECT_EQ(drawable.recomputed, 2);
  EXPECT_EQ(drawable.hold_copy(file), WT_Result::Result_Not_Supported);
  EXPECT_EQ(drawable.emit_now(file), WT_Result::Result_Not_Supported);
  // Only classes that override merging are ever held; the base refuses by throwing.
  try {
    drawable.merge_with(drawable);
    FAIL() << "merge_with did not throw";
  } catch (WT_Result::Enum code) {
    // What is thrown is the bare enum value, so it is caught by that type and not as a
    // std::exception.
    EXPECT_EQ(code, WT_Result::Result_Not_Supported);
  }
}

TEST(W2DItemList, LinksAndFreesItsItems) {
  // Declared ahead of the list: locals are destroyed in reverse order, so the log still exists if
  // the list frees items at the end.
  std::vector<std::string> freed;
  WT_Item_List list;
  EXPECT_TRUE(list.is_empty());
  auto* b = new Owned_Item("b", freed);
  list.add_front(b);
  list.add_front(new Owned_Item("a", freed));
  list.add_tail(new Owned_Item("c", freed));
  EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(list.count_items(), 3);
  // Removing unlinks the item without freeing it, which is why b can be added again below and
  // appears just once in the log.
  list.remove(b);
  EXPECT_EQ(names(list), (std::vector<std::string>{"a", "c"}));
  // names() follows only the forward links, so the backward link across the gap that b left is
  // checked separately.
  EXPECT_EQ(list.tail()->previous(), list.head());
  list.add_tail(b);
  list.delete_all_items();
  // Freed from front to back: b was put back at the tail and so comes last.
  EXPECT_EQ(freed, (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_TRUE(list.is_empty());
  EXPECT_EQ(list.count_items(), 0);
}

TEST(W2DItemList, FileListsAreObjectsNeverReadOrWritten) {
  WT_File file;
  w2d_test::Memory_Stream stream;
  w2d_test::attach_memory(file, stream, true);
  // Declared before the lists, because the layer list's destructor still writes to it when the
  // test ends.
  std::vector<std::string> freed;
  WT_Layer_List layers;
  WT_Object_Node_List nodes;
  WT_URL_List urls;
  WT_Named_View_List views;
  // The URL list is written as the items of the URL that holds it, the named views one by one;
  // the layer and node lists are never written as one object either.
  struct Row {
    // A reference to the base class, so the four lists are called through the same virtual
    // methods.
    WT_Object& list;
    WT_Class_Code::Enum code;
    WT_Result::Enum written;
  };
  Row rows[] = {{layers, WT_Class_Code::Layer_List, WT_Result::Result_Not_Supported},
                {nodes, WT_Class_Code::Object_Node_List, WT_Result::Result_Not_Supported},
                {urls, WT_Class_Code::URL_List, WT_Result::Result_Done},
                {views, WT_Class_Code::Named_View_List, WT_Result::Result_Done}};
  const WT_Opcode opcode;
  for (Row& row : rows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(row.list.object_kind(), WT_Object_Kind::Definition);
    EXPECT_EQ(row.list.class_code(), row.code);
    EXPECT_EQ(row.list.read_operands(opcode, file), WT_Result::Result_Not_Supported);
    EXPECT_EQ(row.list.discard_operands(opcode, file), WT_Result::Result_Not_Supported);
    EXPECT_EQ(row.list.dispatch(file), WT_Result::Result_Not_Supported);
    EXPECT_EQ(row.list.emit(file), row.written);
  }
  // An empty URL list or named-view list writes nothing.
  EXPECT_TRUE(stream.bytes.empty());
  // A list owns its items: the destructor frees what is left (checked by the sanitizer).
  layers.add_front(new Owned_Item("layer", freed));
}
