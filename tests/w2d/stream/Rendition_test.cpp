// The rendition's lazy writing: what a fresh rendition holds, the order in which changed
// members go out (lowest change bit first, whatever order the client changed them in), what the
// caller's mask selects, equal values, failures, the one-shot URL attribute and the macro or
// marker choice by target version. Every walk is checked by the bytes it wrote: those of each
// member's own writer, in order, up to the first failure, which is the walk's result (the
// current rendition alone would not show it: it takes each changed member before the member is
// written).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/w2d/W2DTestSupport.h"
#include "w2d/stream/Rendition.h"
#include "w2d/URLItem.h"

namespace {

using w2d_test::hex;
using w2d_test::Memory_Stream;

struct Memory_File {
  // The stream outlives the file, whose destructor closes it.
  Memory_Stream stream;
  WT_File file;
  explicit Memory_File(bool binary = true) { w2d_test::attach_memory(file, stream, binary); }
  WT_Rendition& pending() { return file.pending_rendition(); }
  WT_Rendition& current() { return file.current_rendition(); }
  WT_Result::Enum emit(uint32_t mask) { return pending().emit_changes(file, mask); }
  std::string take() {
    const std::string text = hex(stream.bytes);
    stream.bytes.clear();
    return text;
  }
};

// What a walk must write: the members given, each through its own writer into a file of the
// same target and form, stopping at the first failure.
struct Own_Writes {
  Memory_File reference;
  WT_Result::Enum result = WT_Result::Result_Done;
  explicit Own_Writes(int32_t target_version, bool binary = true) : reference(binary) {
    reference.file.heuristics().choose_target_version(target_version, &reference.file);
  }
  Own_Writes& then(WT_Attribute& member) {
    if (result == WT_Result::Result_Done) result = member.emit_if_changed(reference.file);
    return *this;
  }
  std::string bytes() { return reference.take(); }
};

TEST(Rendition, FreshMembersHoldTheDefaults) {
  WT_Rendition rendition;
  EXPECT_EQ(rendition.changes(), 0u);
  EXPECT_EQ(rendition.rendering_options().changes(), 0u);
  const WT_RGBA32 color = rendition.get_color().rgba();
  EXPECT_EQ((std::vector<int>{color.m_r, color.m_g, color.m_b, color.m_a}),
            (std::vector<int>{255, 255, 255, 255}));
  EXPECT_EQ(rendition.get_color().index(), WT_Color::No_Index);
  EXPECT_EQ(rendition.get_code_page().code_page(), 1252);
  EXPECT_EQ(rendition.get_merge_control().mode(), 309);
  EXPECT_EQ(rendition.get_text_valign().alignment(), 1);
  EXPECT_EQ(rendition.get_color_map().count(), 256);
  EXPECT_EQ(rendition.get_attribute_url().target_class(), WT_Attribute_URL::No_Class);
  EXPECT_EQ(rendition.get_object_node().serial(), WT_Object_Node::No_Serial);
  EXPECT_EQ(rendition.get_fill_pattern().pattern_id(), WT_Fill_Pattern::Solid);
  EXPECT_TRUE(rendition.get_visibility().visible());
  EXPECT_EQ(rendition.drawing_info().drawing_version(), 0);
  EXPECT_TRUE(rendition.url_list().is_empty());
}

TEST(Rendition, ModifyMarksAndGetDoesNot) {
  WT_Rendition rendition;
  // The pairs share a bit each.
  rendition.modify_marker_size();
  EXPECT_EQ(rendition.changes(), 0x40u);
  rendition.modify_marker_symbol();
  EXPECT_EQ(rendition.changes(), 0xC0u);
  rendition.get_fill() = true;
  rendition.get_layer().set_number(7);
  EXPECT_EQ(rendition.changes(), 0xC0u);
  rendition.modify_contrast_color();
  rendition.modify_attribute_url();
  EXPECT_EQ(rendition.changes(), 0x300000C0u);
}

TEST(Rendition, ChangedMembersGoOutLowestBitFirst) {
  // The client changes the node, then the fill pattern, then the fill, and marks several other
  // members without giving them other values. What reaches the stream is the fill (0x2), the
  // fill pattern (0x10000) and the node (0x200000), in bit order; the members equal to the
  // current rendition's write nothing.
  const std::vector<std::string> expected = w2d_test::python_hex({
      "b'F' + b\"(FillPattern 'Slant Left')\" + b'(Node 5 Door)'",
      "b'\\r\\nF' + b\"\\r\\n(FillPattern 'Slant Left')\" + b'\\r\\n(Node 5 Door)'",
  });
  ASSERT_EQ(expected.size(), 2u);
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary ? "binary" : "ASCII");
    Memory_File memory(binary);
    memory.pending().modify_object_node() = WT_Object_Node(memory.file, 5, u"Door");
    memory.pending().modify_fill_pattern() = WT_Fill_Pattern(WT_Fill_Pattern::Slant_Left);
    memory.pending().modify_fill() = true;
    memory.pending().modify_color();
    memory.pending().modify_layer();
    memory.pending().modify_line_weight();
    memory.pending().modify_font();
    memory.pending().modify_merge_control();
    memory.pending().modify_text_valign();
    memory.pending().modify_projection();
    EXPECT_EQ(memory.emit(WT_Rendition::All_Member_Bits), WT_Result::Result_Done);
    EXPECT_EQ(memory.take(), expected[binary ? 0 : 1]);
    EXPECT_EQ(memory.pending().changes(), 0u);
    // Everything written is in force; a second walk over every bit writes nothing.
    EXPECT_TRUE(memory.current().get_fill().on());
    memory.pending().mark_changed(WT_Rendition::All_Member_Bits);
    EXPECT_EQ(memory.emit(WT_Rendition::All_Member_Bits), WT_Result::Result_Done);
    EXPECT_EQ(memory.take(), "");
  }
}

TEST(Rendition, TheMaskSelectsWhatGoesOut) {
  struct Step {
    const char* what;
    uint32_t mask;
    std::string written;
    uint32_t left;  // pending change bits afterwards
  };
  const uint32_t fill = WT_Rendition::Fill_Bit;
  const uint32_t node = WT_Rendition::Object_Node_Bit;
  const Step steps[] = {
      {"mask 0 writes no member", 0, "", fill | node},
      {"a block-reference-only call leaves both", WT_Rendition::BlockRef_Bit, "", fill | node},
      {"the fill alone", fill, hex(std::string("F")), node},
      {"a bit asked for twice writes once", fill, "", node},
      {"the node", node | fill, hex(std::string("(Node 9 Nine)")), 0},
  };
  Memory_File memory;
  memory.pending().modify_object_node() = WT_Object_Node(memory.file, 9, u"Nine");
  memory.pending().modify_fill() = true;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    EXPECT_EQ(memory.emit(step.mask), WT_Result::Result_Done);
    EXPECT_EQ(memory.take(), step.written);
    EXPECT_EQ(memory.pending().changes(), step.left);
  }
}

TEST(Rendition, AnEqualValueClearsItsMarkWithoutWriting) {
  Memory_File memory;
  memory.pending().modify_fill() = false;  // off, as the current rendition's
  memory.pending().modify_visibility() = true;
  WT_Rendering_Options& options = memory.pending().rendering_options();
  options.mark_changed(WT_Rendering_Options::View_Bit | WT_Rendering_Options::Background_Bit |
                       WT_Rendering_Options::Plot_Optimized_Bit |
                       WT_Rendering_Options::Inked_Area_Bit |
                       WT_Rendering_Options::PenPat_Options_Bit);
  // The rendering options go out on every call, here one that asks only for the block
  // reference; the fill and visibility marks wait for a call that asks for them.
  EXPECT_EQ(memory.emit(WT_Rendition::BlockRef_Bit), WT_Result::Result_Done);
  EXPECT_EQ(options.changes(), 0u);
  EXPECT_EQ(memory.pending().changes(), WT_Rendition::Fill_Bit | WT_Rendition::Visibility_Bit);
  EXPECT_EQ(memory.emit(WT_Rendition::Fill_Bit | WT_Rendition::Visibility_Bit),
            WT_Result::Result_Done);
  EXPECT_EQ(memory.pending().changes(), 0u);
  EXPECT_EQ(memory.take(), "");
}

TEST(Rendition, AFailureStopsTheWalkAndTheMarksAreGone) {
  Memory_File memory;
  memory.pending().modify_fill() = true;
  memory.pending().modify_object_node() = WT_Object_Node(memory.file, 5, u"Door");
  memory.stream.fail_after = 0;
  const uint32_t mask = WT_Rendition::Fill_Bit | WT_Rendition::Object_Node_Bit;
  EXPECT_EQ(memory.emit(mask), WT_Result::Result_Stream_Write_Failed);
  EXPECT_EQ(memory.take(), "");
  EXPECT_EQ(memory.pending().changes(), 0u);
  // The fill took its place in the current rendition before its write failed; the node was
  // never reached.
  EXPECT_TRUE(memory.current().get_fill().on());
  EXPECT_EQ(memory.current().get_object_node().number(), 0);
  memory.stream.fail_after = -1;
  EXPECT_EQ(memory.emit(mask), WT_Result::Result_Done);
  EXPECT_EQ(memory.take(), "");
}

TEST(Rendition, MacroOrMarkerByTargetVersion) {
  // Bits 0x40 and 0x80 write the macro members from version 601 on and the marker members
  // below; the bytes are those of the member chosen, and the current rendition took it.
  struct Row {
    int32_t version;
    bool macros;
  };
  for (const Row& row : {Row{600, false}, Row{601, true}, Row{700, true}}) {
    SCOPED_TRACE(row.version);
    Memory_File memory;
    memory.file.heuristics().choose_target_version(row.version, &memory.file);
    memory.pending().modify_macro_scale().set_scale(9);
    memory.pending().modify_marker_size().set_size(7);
    memory.pending().modify_macro_index().set_index(3);
    memory.pending().modify_marker_symbol().set_symbol(4);
    WT_Macro_Scale scale;
    scale.set_scale(9);
    WT_Marker_Size size;
    size.set_size(7);
    WT_Macro_Index index;
    index.set_index(3);
    WT_Marker_Symbol symbol;
    symbol.set_symbol(4);
    // One bit per call: a member whose writer fails ends its walk.
    Own_Writes first(row.version);
    first.then(row.macros ? static_cast<WT_Attribute&>(scale) : size);
    EXPECT_EQ(memory.emit(WT_Rendition::Macro_Scale_Bit), first.result);
    EXPECT_EQ(memory.take(), first.bytes());
    Own_Writes second(row.version);
    second.then(row.macros ? static_cast<WT_Attribute&>(index) : symbol);
    EXPECT_EQ(memory.emit(WT_Rendition::Macro_Index_Bit), second.result);
    EXPECT_EQ(memory.take(), second.bytes());
    EXPECT_EQ(memory.current().get_macro_scale().scale(), row.macros ? 9 : 0);
    EXPECT_EQ(memory.current().get_marker_size().size(), row.macros ? 0 : 7);
    EXPECT_EQ(memory.current().get_macro_index().index(), row.macros ? 3 : 0);
    EXPECT_EQ(memory.current().get_marker_symbol().symbol(), row.macros ? 0 : 4);
  }
}

TEST(Rendition, TheUrlAttributeGoesOutOnlyAheadOfItsTarget) {
  struct Row {
    const char* what;
    int32_t target;
    uint32_t mask;
    int32_t target_version;
    bool goes_out;
  };
  const Row rows[] = {
      {"aimed at the fill, the fill asked for", WT_Class_Code::Fill, WT_Rendition::Fill_Bit, 601,
       true},
      {"aimed at the fill, the fill not asked for", WT_Class_Code::Fill,
       WT_Rendition::Object_Node_Bit, 601, false},
      {"aimed at no class", WT_Attribute_URL::No_Class, WT_Rendition::All_Member_Bits, 601,
       false},
      // The size bit matches the macro scale's class also where it writes the marker size.
      {"aimed at the marker size", WT_Class_Code::Marker_Size, WT_Rendition::Marker_Size_Bit, 600,
       false},
      {"aimed at the macro scale, written as the marker size", WT_Class_Code::Macro_Scale,
       WT_Rendition::Marker_Size_Bit, 600, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Memory_File memory;
    memory.file.heuristics().choose_target_version(row.target_version, &memory.file);
    memory.pending().modify_fill() = true;
    memory.pending().modify_marker_size().set_size(7);
    memory.pending().modify_object_node() = WT_Object_Node(memory.file, 5, nullptr);
    memory.pending().get_attribute_url().set_target_class(row.target);
    // The members the mask asks for, in bit order, with the URL attribute just before the
    // member it is aimed at when that goes out.
    WT_Attribute_URL url = memory.pending().get_attribute_url();
    WT_Fill fill(true);
    WT_Marker_Size size;
    size.set_size(7);
    WT_Macro_Scale scale;  // the pending one is left as it is: equal to the current one
    WT_Object_Node node = memory.pending().get_object_node();
    Own_Writes own(row.target_version);
    if (row.mask & WT_Rendition::Fill_Bit) {
      if (row.goes_out && row.target == WT_Class_Code::Fill) own.then(url);
      own.then(fill);
    }
    if (row.mask & WT_Rendition::Marker_Size_Bit) {
      if (row.goes_out && row.target != WT_Class_Code::Fill) own.then(url);
      own.then(row.target_version >= 601 ? static_cast<WT_Attribute&>(scale) : size);
    }
    if (row.mask & WT_Rendition::Object_Node_Bit) own.then(node);
    EXPECT_EQ(memory.emit(row.mask), own.result);
    EXPECT_EQ(memory.take(), own.bytes());
    // One that went out is in the current rendition and gone from the pending one.
    EXPECT_EQ(memory.current().get_attribute_url().target_class(),
              row.goes_out ? row.target : WT_Attribute_URL::No_Class);
    EXPECT_EQ(memory.pending().get_attribute_url().target_class(),
              row.goes_out ? WT_Attribute_URL::No_Class : row.target);
  }
}

TEST(Rendition, TheNextStreamOnTheFileGetsThePendingValuesAgain) {
  // The current rendition starts afresh with each stream, so what the pending rendition holds
  // goes out again ahead of the next stream's first object that depends on it.
  Memory_File memory;
  memory.file.set_open_callback([](WT_File&) { return WT_Result::Result_Done; });
  memory.file.set_file_mode(WT_File::Mode_Write);
  ASSERT_EQ(memory.file.open_file(), WT_Result::Result_Done);
  memory.pending().modify_fill() = true;
  WT_URL_Item item(0, WT_Toolkit_String("http://a/b"), WT_Toolkit_String("Link"));
  memory.pending().url_list().add_copy(item)->set_emitted(true);
  EXPECT_EQ(memory.emit(WT_Rendition::Fill_Bit), WT_Result::Result_Done);
  EXPECT_EQ(memory.take(), hex(std::string("(W2D V06.01)F")));
  ASSERT_EQ(memory.file.close_file(), WT_Result::Result_Done);
  EXPECT_FALSE(memory.current().get_fill().on());
  memory.take();
  memory.file.set_stream_handle(&memory.stream);
  memory.file.set_file_mode(WT_File::Mode_Write);
  ASSERT_EQ(memory.file.open_file(), WT_Result::Result_Done);
  EXPECT_EQ(memory.emit(WT_Rendition::Fill_Bit), WT_Result::Result_Done);
  EXPECT_EQ(memory.take(), hex(std::string("(W2D V06.01)F")));
  // The URL items are defined again in the new stream before they are referred to.
  EXPECT_FALSE(static_cast<WT_URL_Item*>(memory.pending().url_list().head())->emitted());
}

}  // namespace
