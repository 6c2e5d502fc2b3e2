// Writing object nodes the way a client tags its entities: through the pending rendition's
// node, written before the next object that asks for it. Expected bytes are built with Python's
// struct; a small Python reader written from the node forms alone decodes what was written and
// replays the reader's rule (relative forms count from the node in force). Also the file's
// node list: copies, lookups by number and by name, and the number above the largest.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/CountedAllocations.h"
#include "tests/w2d/MemoryFeed.h"
#include "tests/w2d/W2DTestSupport.h"
#include "w2d/Fill.h"
#include "w2d/ObjectNode.h"
#include "w2d/Polyline.h"

namespace {

using w2d_test::hex;
using w2d_test::Memory_Stream;

// A file in a write mode whose stream is memory; the stream can be closed and opened again.
struct Node_File {
  // The stream outlives the file, whose destructor closes it.
  Memory_Stream stream;
  WT_File file;
  explicit Node_File(bool binary, int32_t target_version = 601) {
    w2d_test::attach_memory(file, stream, binary);
    file.heuristics().choose_target_version(target_version, &file);
  }
  // What a client does to tag what follows: the pending node takes the new node's serial,
  // number and name, and the next object that asks for the node bit lets it out.
  WT_Result::Enum tag(int32_t number, const char16_t* name) {
    const WT_Object_Node node(file, number, name);
    file.pending_rendition().modify_object_node() = node;
    return next_object();
  }
  WT_Result::Enum next_object() {
    return file.pending_rendition().emit_changes(file, WT_Rendition::Object_Node_Bit);
  }
  std::string take() {
    const std::string text = hex(stream.bytes);
    stream.bytes.clear();
    return text;
  }
  std::vector<uint8_t> all() const { return stream.bytes; }
  // Ends the stream and starts the next on the same file object.
  void reopen() {
    file.set_file_mode(WT_File::Mode_Write);
    file.set_open_callback([](WT_File&) { return WT_Result::Result_Done; });
    ASSERT_EQ(file.close_file(), WT_Result::Result_Done);
    file.set_stream_handle(&stream);
    ASSERT_EQ(file.open_file(), WT_Result::Result_Done);
    stream.bytes.clear();
  }
};

// Decodes a run of node opcodes as a reader does and lists the numbers it gets, as text.
const char* const node_reader =
    "def nodes(b):\n"
    "    i, current, out = 0, 0, []\n"
    "    while i < len(b):\n"
    "        c = b[i]\n"
    "        if c in b'\\r\\n ':\n"
    "            i += 1\n"
    "            continue\n"
    "        if c == 0x0E:\n"
    "            current += 1; i += 1\n"
    "        elif c == ord('n'):\n"
    "            current += struct.unpack('<h', b[i+1:i+3])[0]; i += 3\n"
    "        elif c == ord('N'):\n"
    "            current = struct.unpack('<i', b[i+1:i+5])[0]; i += 5\n"
    "        else:\n"
    "            assert b[i:i+6] == b'(Node '\n"
    "            j = b.index(b')', i)\n"
    "            current = int(b[i+6:j].split(b' ')[0]); i = j + 1\n"
    "        out.append(current)\n"
    "    return ' '.join(map(str, out)).encode()\n";

TEST(ObjectNode, FormsThroughThePendingNode) {
  // One node object carries every write, as the tagging recipe does; each step's bytes follow
  // from the number that node last wrote.
  struct Step {
    int32_t number;
    const char16_t* name;
    const char* binary;  // Python bytes
    const char* ascii;
  };
  const Step steps[] = {
      {5, u"Door", "b'(Node 5 Door)'", "b'\\r\\n(Node 5 Door)'"},
      // A new serial with the same number: the name is listed, the number goes out alone.
      {5, u"Door", "b'n' + struct.pack('<h', 0)", "b'\\r\\n(Node 5)'"},
      {6, nullptr, "b'\\x0e'", "b'\\r\\n(Node 6)'"},
      {40000, nullptr, "b'N' + struct.pack('<i', 40000)", "b'\\r\\n(Node 40000)'"},
      {39999, nullptr, "b'n' + struct.pack('<h', -1)", "b'\\r\\n(Node 39999)'"},
      {39999 - 32767, nullptr, "b'n' + struct.pack('<h', -32767)", "b'\\r\\n(Node 7232)'"},
      {7232 - 32768, nullptr, "b'N' + struct.pack('<i', 7232 - 32768)",
       "b'\\r\\n(Node -25536)'"},
      {5, nullptr, "b'N' + struct.pack('<i', 5)", "b'\\r\\n(Node 5)'"},
  };
  std::vector<std::string> expressions;
  for (const Step& step : steps) {
    expressions.push_back(step.binary);
    expressions.push_back(step.ascii);
  }
  const std::vector<std::string> expected = w2d_test::python_hex(expressions);
  ASSERT_EQ(expected.size(), 2 * std::size(steps));
  for (bool binary : {true, false}) {
    Node_File node_file(binary);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
      SCOPED_TRACE(std::to_string(i) + (binary ? " binary" : " ASCII"));
      ASSERT_EQ(node_file.tag(steps[i].number, steps[i].name), WT_Result::Result_Done);
      EXPECT_EQ(node_file.take(), expected[2 * i + (binary ? 0 : 1)]);
      // The node is in force now: marked again, the next object finds it equal and writes
      // nothing.
      EXPECT_EQ(node_file.file.current_rendition().get_object_node().number(), steps[i].number);
      node_file.file.pending_rendition().modify_object_node();
      ASSERT_EQ(node_file.next_object(), WT_Result::Result_Done);
      EXPECT_EQ(node_file.take(), "");
    }
    // The one named number is listed once.
    EXPECT_EQ(node_file.file.object_nodes().count_items(), 1);
  }
}

// A node moved into the pending node takes serial, number and name as a copy does and keeps
// the pending node's previous number, so the relative forms still count from it; the moved-from
// node is left without a name. A node built by a move has written nothing.
TEST(ObjectNode, MovesTakeTheNameAndKeepThePreviousNumber) {
  const std::u16string long_name = u"A name longer than the room a string holds inline";
  const std::vector<std::string> expected = w2d_test::python_hex(
      {"b\"(Node 6 'A name longer than the room a string holds inline')\"",
       "b'n' + struct.pack('<h', -1)"});
  Node_File out(true);
  ASSERT_EQ(out.tag(5, u"Door"), WT_Result::Result_Done);
  out.take();
  WT_Object_Node& pending = out.file.pending_rendition().modify_object_node();
  for (const char16_t* name : {u"Swing", long_name.c_str()}) {
    WT_Object_Node next(out.file, 6, name);
    const int32_t serial = next.serial();
    pending = std::move(next);
    EXPECT_EQ(pending.serial(), serial);
    EXPECT_EQ(pending.number(), 6);
    EXPECT_EQ(pending.previous_number_written(), 5);
    EXPECT_TRUE(next.name().is_empty());
    WT_Toolkit_String wanted;
    ASSERT_EQ(wanted.set_wide(static_cast<int32_t>(std::u16string(name).size()), name), WT_Result::Result_Done);
    EXPECT_TRUE(pending.name().same_as(wanted, true));
  }
  ASSERT_EQ(out.next_object(), WT_Result::Result_Done);
  EXPECT_EQ(out.take(), expected[0]);
  // Back to number 5 under a new serial, moved in: the number alone, counted from 6.
  out.file.pending_rendition().modify_object_node() = WT_Object_Node(out.file, 5, nullptr);
  ASSERT_EQ(out.next_object(), WT_Result::Result_Done);
  EXPECT_EQ(out.take(), expected[1]);

  WT_Object_Node source(out.file, 9, long_name.c_str());
  WT_Object_Node built(std::move(source));
  EXPECT_EQ(built.number(), 9);
  EXPECT_EQ(built.previous_number_written(), WT_Object_Node::None_Written);
  EXPECT_EQ(built.name().length(), static_cast<int32_t>(long_name.size()));
  EXPECT_TRUE(source.name().is_empty());
  EXPECT_EQ(built.next(), nullptr);
}

TEST(ObjectNode, NameForms) {
  struct Row {
    const char* what;
    bool binary;
    int32_t number;
    const char16_t* name;
    const char* expected;
  };
  const Row rows[] = {
      {"a blank quotes the name", true, 3, u"Front Door", "b\"(Node 3 'Front Door')\""},
      {"a quote is escaped", false, 3, u"it's", "b\"\\r\\n(Node 3 'it\\\\'s')\""},
      {"wide text in binary: a sized block of units", true, 7, u"\u00E9",
       "b'(Node 7 {' + struct.pack('<i', 1) + '\\u00e9'.encode('utf-16-le') + b'})'"},
      {"wide text in ASCII: hexadecimal units in double quotes", false, 7, u"\u00E9",
       "b'\\r\\n(Node 7 \"' + '\\u00e9'.encode('utf-16-be').hex().upper().encode() + b'\")'"},
  };
  std::vector<std::string> expressions;
  for (const Row& row : rows) expressions.push_back(row.expected);
  const std::vector<std::string> expected = w2d_test::python_hex(expressions);
  ASSERT_EQ(expected.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].what);
    Node_File node_file(rows[i].binary);
    ASSERT_EQ(node_file.tag(rows[i].number, rows[i].name), WT_Result::Result_Done);
    EXPECT_EQ(node_file.take(), expected[i]);
  }
}

// A name the reader would refuse (here 16,385 wide units, one more than the hexadecimal token
// of an ASCII stream holds) is refused with nothing written, and the rendition does not take
// it as the node in force: given a name the stream can carry, it is written.
TEST(ObjectNode, ANameTheReaderWouldRefuseWritesNothing) {
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "ASCII");
    Node_File node_file(binary);
    std::u16string name(binary ? 65537 : 16385, u'\u00E9');
    EXPECT_EQ(node_file.tag(9, name.c_str()), WT_Result::Result_Bad_Stream_Data);
    EXPECT_EQ(node_file.take(), "");
    name.resize(binary ? 65536 : 16384);
    ASSERT_EQ(node_file.tag(9, name.c_str()), WT_Result::Result_Done);
    const std::string written = node_file.take();
    EXPECT_EQ(written.substr(0, 2 * 6), hex(std::string(binary ? "(Node " : "\r\n(Nod")));
    EXPECT_GT(written.size(), 2 * name.size());
  }
}

TEST(ObjectNode, OnlyFromTargetVersion600) {
  for (int32_t version : {599, 600, 601}) {
    Node_File node_file(true, version);
    ASSERT_EQ(node_file.tag(5, u"Door"), WT_Result::Result_Done);
    EXPECT_EQ(node_file.take(), version < 600 ? "" : hex(std::string("(Node 5 Door)")))
        << version;
  }
}

TEST(ObjectNode, RelativeFormsCountFromTheNodeTheStreamLastCarried) {
  // Each case writes a sequence and lists the numbers meant; the Python reader must get them
  // back from the bytes.
  struct Case {
    const char* what;
    std::vector<int32_t> meant;
    std::string written;
  };
  std::vector<Case> cases;
  {
    // Two node objects take turns: the first one's last number is no longer the stream's, so
    // its next number goes out whole (counting from it would read back as 8).
    Node_File node_file(true);
    WT_Object_Node first(node_file.file, 5, nullptr);
    WT_Object_Node second(node_file.file, 6, nullptr);
    EXPECT_EQ(first.emit(node_file.file), WT_Result::Result_Done);
    EXPECT_EQ(second.emit(node_file.file), WT_Result::Result_Done);
    first.set_number(7);
    EXPECT_EQ(first.emit(node_file.file), WT_Result::Result_Done);
    second.set_number(8);
    EXPECT_EQ(second.emit(node_file.file), WT_Result::Result_Done);
    cases.push_back({"two node objects", {5, 6, 7, 8}, hex(node_file.all())});
  }
  {
    // A second stream on the same file: its reader starts from node 0 and knows no names, so
    // the pending node's last number from the first stream counts for nothing.
    Node_File node_file(true);
    ASSERT_EQ(node_file.tag(7, u"Door"), WT_Result::Result_Done);
    node_file.reopen();
    ASSERT_EQ(node_file.tag(8, nullptr), WT_Result::Result_Done);
    ASSERT_EQ(node_file.tag(7, u"Door"), WT_Result::Result_Done);
    ASSERT_EQ(node_file.tag(8, nullptr), WT_Result::Result_Done);
    const std::string second_stream = hex(node_file.all());
    EXPECT_EQ(second_stream.substr(0, 10), hex(std::string("N\x08\x00\x00\x00", 5)));
    cases.push_back({"the second stream", {8, 7, 8}, second_stream});
  }
  std::vector<std::string> expressions;
  for (const Case& c : cases) expressions.push_back("nodes(bytes.fromhex('" + c.written + "'))");
  const std::vector<std::string> decoded = w2d_test::python_hex(expressions, node_reader);
  ASSERT_EQ(decoded.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    std::string meant;
    for (int32_t number : cases[i].meant)
      meant += (meant.empty() ? "" : " ") + std::to_string(number);
    EXPECT_EQ(decoded[i], hex(meant)) << cases[i].what << ": " << cases[i].written;
  }
}

TEST(ObjectNode, WriteFailureLeavesTheNodeUnwritten) {
  Node_File node_file(true);
  node_file.stream.fail_after = 3;
  EXPECT_EQ(node_file.tag(5, u"Door"), WT_Result::Result_Stream_Write_Failed);
  // Not listed, so the name goes out again once the stream takes bytes.
  EXPECT_TRUE(node_file.file.object_nodes().is_empty());
  node_file.stream.fail_after = -1;
  node_file.take();
  WT_Object_Node again(node_file.file, 5, u"Door");
  EXPECT_EQ(again.emit(node_file.file), WT_Result::Result_Done);
  EXPECT_EQ(node_file.take(), hex(std::string("(Node 5 Door)")));
}

// The list: copies at the front, found by number when named, by name (newest first,
// case-sensitive, never for an empty name), and the number a new node takes above every
// listed one.
TEST(ObjectNodeList, CopiesNamesAndTheLargestNumber) {
  WT_File file;
  WT_Object_Node_List& list = file.object_nodes();
  int32_t number = -7;
  EXPECT_EQ(list.find_by_name(WT_Toolkit_String("Door")), nullptr);
  ASSERT_TRUE(list.number_after_largest(number));
  EXPECT_EQ(number, 0);

  struct Row {
    const char* shows;
    int32_t number;
    const char16_t* name;
    int32_t next;  // number_after_largest afterwards
  };
  const Row rows[] = {
      {"an unnamed node", 0, nullptr, 1},
      {"a named one", 5, u"Door", 6},
      {"a smaller number leaves the largest", -3, u"Wall", 6},
      {"a wide name", 9, u"T\u00FCr", 10},
      {"the same name again, newer", 2, u"Door", 10},
      {"an unnamed node is listed, found by neither index", 40, nullptr, 41},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    const WT_Object_Node node(file, row.number, row.name);
    ASSERT_TRUE(list.add_copy(node));
    // A copy, at the front.
    EXPECT_NE(list.head(), &node);
    EXPECT_EQ(static_cast<WT_Object_Node*>(list.head())->serial(), node.serial());
    ASSERT_TRUE(list.number_after_largest(number));
    EXPECT_EQ(number, row.next);
  }
  EXPECT_EQ(list.count_items(), 6);

  const auto number_of = [](const WT_Object_Node* node) { return node ? node->number() : -100; };
  EXPECT_EQ(number_of(list.find_by_name(WT_Toolkit_String("Door"))), 2);
  EXPECT_EQ(number_of(list.find_by_name(WT_Toolkit_String("door"))), -100);
  EXPECT_EQ(number_of(list.find_by_name(WT_Toolkit_String("Wall"))), -3);
  WT_Toolkit_String wide;
  ASSERT_EQ(wide.set_wide(3, u"T\u00FCr"), WT_Result::Result_Done);
  EXPECT_EQ(number_of(list.find_by_name(wide)), 9);
  // Unnamed nodes are listed, but the empty name finds none of them.
  EXPECT_EQ(list.find_by_name(WT_Toolkit_String()), nullptr);
  EXPECT_EQ(list.find_named(0), nullptr);
  EXPECT_EQ(list.find_named(40), nullptr);
  EXPECT_EQ(number_of(list.find_named(5)), 5);
  EXPECT_EQ(number_of(list.find_named(2)), 2);
  // Nodes listed after a lookup by name are found by the next one, the newest of a name first.
  ASSERT_TRUE(list.add_copy(WT_Object_Node(file, 11, u"Wall")));
  ASSERT_TRUE(list.add_copy(WT_Object_Node(file, 12, u"Stair")));
  ASSERT_TRUE(list.add_copy(WT_Object_Node(file, 13, u"Wall")));
  EXPECT_EQ(number_of(list.find_by_name(WT_Toolkit_String("Wall"))), 13);
  EXPECT_EQ(number_of(list.find_by_name(WT_Toolkit_String("Stair"))), 12);
  EXPECT_EQ(number_of(list.find_by_name(WT_Toolkit_String("Door"))), 2);

  // No number is left above the largest int32.
  ASSERT_TRUE(list.add_copy(WT_Object_Node(file, 2147483647, nullptr)));
  EXPECT_FALSE(list.number_after_largest(number));

  list.delete_all_items();
  EXPECT_TRUE(list.is_empty());
  EXPECT_EQ(list.find_by_name(WT_Toolkit_String("Door")), nullptr);
  EXPECT_EQ(list.find_named(5), nullptr);
  ASSERT_TRUE(list.number_after_largest(number));
  EXPECT_EQ(number, 0);
  // A list of one negative number: the number above it.
  ASSERT_TRUE(list.add_copy(WT_Object_Node(file, -10, nullptr)));
  ASSERT_TRUE(list.number_after_largest(number));
  EXPECT_EQ(number, -9);
  // The emptied list takes names again.
  ASSERT_TRUE(list.add_copy(WT_Object_Node(file, 3, u"Door")));
  EXPECT_EQ(number_of(list.find_by_name(WT_Toolkit_String("Door"))), 3);
}

// Numbers near 0 and far from it are found alike, and a number listed again is found as its
// newest node wherever the earlier one was kept (the small numbers are kept apart from the rest).
TEST(ObjectNodeList, FindsTheNewestOfNumbersNearAndFar) {
  WT_File file;
  WT_Object_Node_List& list = file.object_nodes();
  const auto name_of = [&](int32_t number) {
    WT_Object_Node* found = list.find_named(number);
    return found != nullptr && found->name().narrow_text() ? std::string(found->name().narrow_text()) : std::string();
  };
  for (const auto& [number, name] : std::vector<std::pair<int32_t, const char16_t*>>{
           {2147483647, u"Far"}, {7, u"Near"}, {1000000, u"Mid"}, {-5, u"Below"}, {3000, u"Old"}})
    ASSERT_TRUE(list.add_copy(WT_Object_Node(file, number, name)));
  EXPECT_EQ(name_of(2147483647), "Far");
  EXPECT_EQ(name_of(7), "Near");
  EXPECT_EQ(name_of(1000000), "Mid");
  EXPECT_EQ(name_of(-5), "Below");
  EXPECT_EQ(name_of(3000), "Old");
  EXPECT_EQ(list.find_named(6), nullptr);
  EXPECT_EQ(list.find_named(2999), nullptr);
  // Many small numbers, then 3000 again: the newer node is found.
  for (int32_t number = 0; number < 2000; ++number)
    ASSERT_TRUE(list.add_copy(WT_Object_Node(file, number, u"Small")));
  EXPECT_EQ(name_of(3000), "Old");
  ASSERT_TRUE(list.add_copy(WT_Object_Node(file, 3000, u"New")));
  EXPECT_EQ(name_of(3000), "New");
  EXPECT_EQ(name_of(7), "Small");
  EXPECT_EQ(name_of(1000000), "Mid");
  EXPECT_EQ(list.find_named(2001), nullptr);
  list.delete_all_items();
  EXPECT_EQ(list.find_named(3000), nullptr);
  EXPECT_EQ(list.find_named(2147483647), nullptr);
}

// A client tags thousands of entities with short names: building each node, putting it in the
// pending node, writing it and listing its copy allocate nothing per node (the list's blocks,
// its number index and the stream's memory grow a few times in all). Every listed copy keeps its
// address and its name while the list grows, and the list empties and fills again.
// A reader meets a node before each drawable or attribute: the storage of the node read last and
// of the other class read last both serve the next object of their class, and a polyline after
// a node is read into the polyline the loop keeps.
TEST(ObjectNode, ReadingNodesBetweenOtherObjectsReusesTheirStorage) {
  constexpr int32_t Pairs = 2000;
  enum class Other { Fill, Polyline };
  for (const Other other : {Other::Fill, Other::Polyline}) {
    SCOPED_TRACE(other == Other::Fill ? "fills" : "polylines");
    w2d_test::Memory_Stream stream;
    {
      WT_File file;
      w2d_test::attach_memory(file, stream, true);
      file.set_open_callback([](WT_File&) { return WT_Result::Result_Done; });
      file.set_file_mode(WT_File::Mode_Write);
      file.heuristics().choose_target_version(601, &file);
      file.heuristics().set_allow_drawable_merging(false);
      ASSERT_EQ(file.open_file(), WT_Result::Result_Done);
      for (int32_t number = 0; number < Pairs; ++number) {
        file.pending_rendition().modify_object_node() = WT_Object_Node(file, number, nullptr);
        ASSERT_EQ(file.pending_rendition().emit_changes(file, WT_Rendition::Object_Node_Bit),
                  WT_Result::Result_Done);
        if (other == Other::Fill) {
          ASSERT_EQ(WT_Fill(number % 2 == 0).emit_if_changed(file), WT_Result::Result_Done);
        } else {
          const WT_Logical_Point points[] = {{number, 0}, {number + 5, 7 + number % 3}};
          ASSERT_EQ(WT_Polyline(2, points, true).emit(file), WT_Result::Result_Done);
        }
      }
      ASSERT_EQ(file.close_file(), WT_Result::Result_Done);
    }
    w2d_feed::Feed feed;
    feed.bytes = stream.bytes;
    feed.arrived = feed.bytes.size();
    feed.ended = true;
    WT_File file;
    file.set_stream_handle(&feed);
    file.set_read_callback(w2d_feed::feed_read);
    file.set_seek_callback(w2d_feed::feed_seek);
    file.set_open_callback([](WT_File&) { return WT_Result::Result_Done; });
    file.set_close_callback([](WT_File& f) {
      f.set_stream_handle(nullptr);
      return WT_Result::Result_Done;
    });
    file.set_file_mode(WT_File::Mode_Read);
    ASSERT_EQ(file.open_file(), WT_Result::Result_Done);
    int32_t nodes = 0;
    int32_t others = 0;
    int64_t allocations = 0;
    for (;;) {
      // The first objects of each class make the storage that the rest use again.
      dwftest::AllocationWatch watch;
      const WT_Result::Enum result = file.run_next_object();
      watch.stop();
      if (nodes > 10) allocations += watch.count();
      if (result == WT_Result::Result_End_Marker_Reached) break;
      ASSERT_EQ(result, WT_Result::Result_Done);
      const WT_Object* read = file.fetched_object();
      switch (read->class_code()) {
        case WT_Class_Code::Object_Node:
          EXPECT_EQ(static_cast<const WT_Object_Node*>(read)->number(), nodes);
          EXPECT_EQ(file.current_rendition().get_object_node().number(), nodes);
          ++nodes;
          break;
        case WT_Class_Code::Fill:
          EXPECT_EQ(static_cast<const WT_Fill*>(read)->on(), others % 2 == 0);
          ++others;
          break;
        case WT_Class_Code::Polyline: {
          const auto* line = static_cast<const WT_Polyline*>(read);
          ASSERT_EQ(line->count(), 2);
          EXPECT_EQ(line->points()[0].m_x, others);
          EXPECT_EQ(line->points()[1].m_x, others + 5);
          EXPECT_EQ(line->points()[1].m_y, 7 + others % 3);
          ++others;
          break;
        }
        case WT_Class_Code::DWF_Header:
          break;
        default:
          ADD_FAILURE() << "class " << read->class_code();
      }
    }
    EXPECT_EQ(nodes, Pairs);
    EXPECT_EQ(others, Pairs);
    EXPECT_EQ(allocations, 0);
  }
}

TEST(ObjectNodeList, ListingNamedNodesAllocatesOnlyBlocks) {
  constexpr int32_t Nodes = 5000;
  Node_File out(true);
  out.stream.bytes.reserve(1 << 20);
  std::vector<std::u16string> names;
  for (int32_t number = 0; number < Nodes; ++number) {
    // Names from short to just past the room a string holds inline, for the copies' sake.
    std::u16string name = u"Wall " + std::u16string(static_cast<size_t>(number % 20), u'x');
    names.push_back(name);
  }
  WT_Object_Node_List& list = out.file.object_nodes();
  std::vector<const WT_Object_Node*> listed;
  dwftest::AllocationWatch watch;
  for (int32_t number = 0; number < Nodes; ++number) {
    if (names[static_cast<size_t>(number)].size() >= WT_Toolkit_String::Inline_Bytes) continue;
    ASSERT_EQ(out.tag(number, names[static_cast<size_t>(number)].c_str()), WT_Result::Result_Done);
  }
  watch.stop();
  EXPECT_LT(watch.count(), 60);
  for (int32_t number = 0; number < Nodes; ++number) {
    const WT_Object_Node* found = list.find_named(number);
    if (names[static_cast<size_t>(number)].size() >= WT_Toolkit_String::Inline_Bytes) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_NE(found, nullptr) << number;
    listed.push_back(found);
  }
  // Nodes with long names (on the heap) listed after the others move none of them.
  for (int32_t number = Nodes; number < 2 * Nodes; ++number)
    ASSERT_TRUE(list.add_copy(WT_Object_Node(out.file, number, (std::u16string(40, u'L') + u"ong").c_str())));
  size_t index = 0;
  for (int32_t number = 0; number < Nodes; ++number) {
    const std::u16string& name = names[static_cast<size_t>(number)];
    if (name.size() >= WT_Toolkit_String::Inline_Bytes) continue;
    const WT_Object_Node* node = listed[index++];
    EXPECT_EQ(list.find_named(number), node);
    EXPECT_EQ(node->number(), number);
    EXPECT_EQ(std::string(node->name().held_narrow()), std::string(name.begin(), name.end()));
  }
  // Newest first, every copy once.
  int32_t expected = 2 * Nodes - 1;
  int32_t count = 0;
  for (const WT_Item* item = list.head(); item != nullptr; item = item->next(), ++count) {
    const int32_t number = static_cast<const WT_Object_Node*>(item)->number();
    if (number < Nodes && names[static_cast<size_t>(number)].size() >= WT_Toolkit_String::Inline_Bytes)
      ADD_FAILURE() << "listed unwritten " << number;
    EXPECT_LE(number, expected);
    expected = number - 1;
  }
  EXPECT_EQ(count, list.count_items());
  list.delete_all_items();
  EXPECT_TRUE(list.is_empty());
  ASSERT_TRUE(list.add_copy(WT_Object_Node(out.file, 3, u"Door")));
  EXPECT_EQ(list.find_by_name(WT_Toolkit_String("Door")), list.head());
}

}  // namespace
