// The opcode reader in its forms (header, single byte, named, sized binary, bare word, lone ')')
// and the unknown objects that keep the raw bytes of opcodes nobody knows. Every row runs fed
// whole, one byte per read call, and one byte at a time as the bytes arrive; all must agree. Unknown
// objects written back must give the very bytes that were read, and claimed sizes must cost no
// memory before their bytes are there.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "tests/support/CountedAllocations.h"
#include "tests/w2d/MemoryFeed.h"
#include "tests/w2d/W2DTestSupport.h"
#include "w2d/Unknown.h"
#include "w2d/compress/Compressor.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

namespace {

using namespace w2d_feed;

// Drives the opcode reader and the unknown object over in-memory feeds and compares results, kept
// bytes and leftover bytes with tables of expected values. A test ties a feed to a file with
// attach(), then runs each reading step through complete(), which repeats it while it asks for
// more and releases bytes in between. The feed given to complete() must be the one attached to
// that file, or the step never gets its bytes. An opcode has to be read before its operands are
// kept or skipped, because the operand step continues from the same opcode and file. The
// write-back tests send the kept bytes on to a second file that writes into memory.
enum class Feeding { Whole, One_Byte_Per_Call, Arriving };

// A file reading `feed` the way `feeding` says.
void attach(WT_File& file, Feed& feed, Feeding feeding) {
  // Arriving starts with nothing there and the end not declared, so the first read has to ask for
  // more. The other two have the whole input and its end in place from the start.
  feed.arrived = feeding == Feeding::Arriving ? 0 : feed.bytes.size();
  feed.ended = feeding != Feeding::Arriving;
  feed.chunk = feeding == Feeding::Whole ? SIZE_MAX : 1;
  // The file is given a plain pointer to the feed, so the tests declare the feed before the file
  // and it is destroyed after it. The close callback only clears the handle, since the feed
  // belongs to the test.
  file.set_stream_handle(&feed);
  file.set_read_callback(feed_read);
  file.set_seek_callback(feed_seek);
  file.set_close_callback([](WT_File& f) {
    f.set_stream_handle(nullptr);
    return Done;
  });
}

// Calls `step` until it stops asking for more, letting a byte arrive after each request.
template <class Step>
WT_Result::Enum complete(Step step, Feed& feed) {
  // Bounds the calls so that a step which asks for more without progress fails the test instead of
  // hanging it. A 12-byte header allows 8 * 12 + 64 = 160 calls.
  const size_t guard = 8 * feed.bytes.size() + 64;
  for (size_t calls = 0; calls < guard; ++calls) {
    const WT_Result::Enum result = step();
    if (result != More) return result;
    // The end is declared only by a request made after the last byte has arrived. For "(Fo" three
    // requests release the bytes and a fourth sets the end, after which the reader can report the
    // end of the stream.
    if (feed.arrived < feed.bytes.size())
      ++feed.arrived;
    else
      feed.ended = true;
  }
  ADD_FAILURE() << "kept asking for more";
  return More;
}

// Reads what is left through the file and not from the feed's bytes, so a delimiter that ended a
// token must still be readable here. All bytes are released first, since this loop does not go
// through complete(). It runs the file to its end, so nothing can be read from it afterwards.
Bytes rest_of(WT_File& file, Feed& feed) {
  feed.arrived = feed.bytes.size();
  feed.ended = true;
  Bytes rest;
  uint8_t byte = 0;
  while (file.read_bytes(1, &byte) == Done) rest.push_back(byte);
  return rest;
}

// Form, token, rest and depth are compared only when the result is Done, so the failing rows leave
// the byte fields empty.
struct Opcode_Row {
  const char* what;
  Bytes input;
  bool header_read;  // false: the first token of a stream, the header
  bool allow_close_and_words;
  WT_Result::Enum result;
  WT_Opcode::Form form;
  Bytes token;       // text_length bytes of the text (for sized blocks, '{' and the six bytes)
  Bytes rest;
  int32_t depth = 0;  // the nesting depth afterwards
};

// With the '(' in front, this gives a text of 40 bytes, the longest the rows accept. One more 'N'
// must fail.
const std::string name39(39, 'N');

// Token and rest together make up the input without its leading white space, which shows that the
// delimiter is not consumed. A lone ')' has an empty token and stays in the rest. In the sized
// row, 7B is '{', 07000000 the little-endian size 7 and 0100 the two-byte code. The literal after
// \xE9 is split because a hex escape would otherwise take the following "ab" as more digits.
std::vector<Opcode_Row> opcode_rows() {
  return {
      {"W2D header", text("(W2D V06.01)"), false, false, Done, WT_Opcode::Named, text("(W2D V"), text("06.01)"), 1},
      {"DWF header", text("(DWF V05.99)"), false, false, Done, WT_Opcode::Named, text("(DWF V"), text("05.99)"), 1},
      {"not a W2D stream", text("(XYZ V06.01)"), false, false, WT_Result::Result_Not_W2D_Stream,
       WT_Opcode::Named, {}, {}},
      {"white space, then a name ended by a blank", text(" \r\n\t(Contour 5"), true, false, Done,
       WT_Opcode::Named, text("(Contour"), text(" 5"), 1},
      {"name ended by '('", text("(Node(x"), true, false, Done, WT_Opcode::Named, text("(Node"), text("(x"), 1},
      {"name ended by ')'", text("(EndOfDWF)"), true, false, Done, WT_Opcode::Named, text("(EndOfDWF"), text(")"), 1},
      {"name ended by NUL", text("(A") + hex("00"), true, false, Done, WT_Opcode::Named, text("(A"), hex("00"), 1},
      {"'(' and a blank", text("( x"), true, false, Done, WT_Opcode::Named, text("("), text(" x"), 1},
      {"39 characters after '('", text("(" + name39 + " "), true, false, Done, WT_Opcode::Named,
       text("(" + name39), text(" "), 1},
      {"40 characters after '('", text("(" + name39 + "N "), true, false, Bad, WT_Opcode::Named, {}, {}},
      {"name ended by '{'", text("(Foo{"), true, false, Bad, WT_Opcode::Named, {}, {}},
      {"name ended by a high byte", text("(Foo\x80"), true, false, Bad, WT_Opcode::Named, {}, {}},
      {"sized binary block", hex("7B 07000000 0100 AA"), true, false, Done, WT_Opcode::Sized_Binary,
       hex("7B 07000000 0100"), hex("AA")},
      {"lone ')' where allowed", text(")x"), true, true, Done, WT_Opcode::Close, {}, text(")x")},
      {"lone ')' at the top", text(")x"), true, false, Bad, WT_Opcode::Close, {}, {}},
      {"single byte", text("Lxy"), true, false, Done, WT_Opcode::Single_Byte, text("L"), text("xy")},
      {"single byte 0x03 after white space", hex("20 0D 0A 03 FF"), true, false, Done,
       WT_Opcode::Single_Byte, hex("03"), hex("FF")},
      {"bare word where allowed", text("Lxy z"), true, true, Done, WT_Opcode::Bare_Word, text("Lxy"), text(" z")},
      {"bare word of a high byte", text("\xE9" "ab)"), true, true, Done, WT_Opcode::Bare_Word,
       text("\xE9" "ab"), text(")")},
      {"name cut by the end of the stream", text("(Fo"), true, false, At_End, WT_Opcode::Named, {}, {}},
  };
}

TEST(OpcodeReader, EveryFormFedWholeOneBytePerCallAndArriving) {
  for (const Opcode_Row& row : opcode_rows()) {
    for (Feeding feeding : {Feeding::Whole, Feeding::One_Byte_Per_Call, Feeding::Arriving}) {
      SCOPED_TRACE(std::string(row.what) + ", feeding " + std::to_string(static_cast<int>(feeding)));
      Feed feed;
      feed.bytes = row.input;
      WT_File file;
      attach(file, feed, feeding);
      file.set_header_read(row.header_read);
      WT_Opcode opcode;
      // Each retry uses the same opcode and file, so what was read before a request for more has
      // to survive in them.
      const WT_Result::Enum result =
          complete([&] { return opcode.read_next(file, row.allow_close_and_words); }, feed);
      ASSERT_EQ(result, row.result);
      if (result != Done) {
        // A failed opcode stays failed; the bytes it refused are gone.
        EXPECT_EQ(opcode.read_next(file, row.allow_close_and_words), result);
        continue;
      }
      EXPECT_EQ(opcode.form(), row.form);
      // A sized block's token has a fixed length of 1 byte for '{', 4 for the size and 2 for the
      // code. The check of the terminating 0 below reads one byte past that length.
      const int32_t length = row.form == WT_Opcode::Sized_Binary ? 7 : opcode.text_length();
      EXPECT_EQ(Bytes(opcode.text(), opcode.text() + length), row.token);
      EXPECT_EQ(opcode.text()[length], 0) << "the text ends with a 0";
      EXPECT_EQ(file.nesting_depth(), row.depth);
      EXPECT_EQ(rest_of(file, feed), row.rest);
    }
  }
}

TEST(OpcodeReader, HeaderSetsTheW2DFlagBothWaysAndLaterTokensRecordTheirDepth) {
  Feed feed;
  feed.bytes = text("(W2D V06.01)(Foo (Bar x)) L");
  WT_File file;
  attach(file, feed, Feeding::Whole);
  // The flag is first set to the opposite of what the header says, so the value seen afterwards
  // can only come from reading the header.
  file.heuristics().set_began_with_w2d(false);
  WT_Opcode opcode;
  ASSERT_EQ(opcode.read_next(file, false), Done);
  EXPECT_TRUE(file.heuristics().began_with_w2d());
  EXPECT_TRUE(file.header_read());
  ASSERT_EQ(opcode.skip_operands(file), Done);  // "06.01)"
  EXPECT_EQ(file.nesting_depth(), 0);
  ASSERT_EQ(opcode.read_next(file, false), Done);
  EXPECT_STREQ(opcode.text(), "(Foo");
  // The opening depth is the one before the opcode's own '('. The file's depth is already 1 here,
  // and skip_operands() has to bring it back to 0.
  EXPECT_EQ(opcode.opening_depth(), 0);
  ASSERT_EQ(opcode.skip_operands(file), Done);  // " (Bar x))": the nested close does not end it
  EXPECT_EQ(file.nesting_depth(), 0);
  ASSERT_EQ(opcode.read_next(file, false), Done);
  EXPECT_EQ(opcode.form(), WT_Opcode::Single_Byte);
  EXPECT_STREQ(opcode.text(), "L");

  Feed second;
  second.bytes = text("(DWF V05.99)");
  WT_File other;
  attach(other, second, Feeding::Whole);
  other.heuristics().set_began_with_w2d(true);
  WT_Opcode header;
  ASSERT_EQ(header.read_next(other, false), Done);
  EXPECT_FALSE(other.heuristics().began_with_w2d()) << "judged by this stream's own header";
}

struct Unknown_Row {
  const char* what;
  Bytes input;  // from the unknown object's opcode on
  WT_Result::Enum result;
  Bytes kept;
  Bytes rest;
};

// A sized block's size counts the code, the data and the closing '}': 2 + 4 + 1 = 7 for the block
// above the rows, and 3 for the smallest one. Inside named operands the size covers all that
// follows it, so 5 spans "))((}", and those parentheses must not change the nesting.
std::vector<Unknown_Row> unknown_rows() {
  const Bytes named = text("(Foo 'a)b' (x (y)) \\) z)");
  const Bytes with_block = text("(Foo {") + int32_le(5) + text("))((}") + text(" q)");
  const Bytes block = hex("7B 07000000 3412 41424344 7D");
  return {
      {"nested parentheses, a quoted ')' and an escaped one", named + text("(Bar)"), Done, named, text("(Bar)")},
      {"a '{' block inside named operands is kept whole", with_block + text("L"), Done, with_block, text("L")},
      {"sized binary block of an unknown code", block + text("x"), Done, block, text("x")},
      {"smallest sized block", hex("7B 03000000 9999 7D"), Done, hex("7B 03000000 9999 7D"), {}},
      {"sized block of size 0", hex("7B 00000000 9999 7D"), WT_Result::Result_Empty_Binary_Block, {}, {}},
      {"sized block too small for its code and '}'", hex("7B 02000000 9999 7D"), Bad, {}, {}},
      {"negative block size", hex("7B FFFFFFFF 9999 7D"), Bad, {}, {}},
      {"a claimed size far past the stream", hex("7B F0FFFF7F 9999 41 42"), At_End, {}, {}},
      {"a block claimed inside named operands far past the stream", text("(Foo {") + int32_le(0x7FFFFFF0) + text("ab"),
       At_End, {}, {}},
      {"a single byte cannot be kept", text("B"), WT_Result::Result_Opcode_Form_Mismatch, {}, {}},
      {"named object cut by the end of the stream", text("(Foo (a b)"), At_End, {}, {}},
  };
}

TEST(Unknown, KeepsTheRawBytesAndReadingGoesOnAfterThem) {
  for (const Unknown_Row& row : unknown_rows()) {
    for (Feeding feeding : {Feeding::Whole, Feeding::One_Byte_Per_Call, Feeding::Arriving}) {
      SCOPED_TRACE(std::string(row.what) + ", feeding " + std::to_string(static_cast<int>(feeding)));
      Feed feed;
      feed.bytes = row.input;
      WT_File file;
      attach(file, feed, feeding);
      // The rows begin at an object, so without this the first token would be judged as a stream
      // header.
      file.set_header_read(true);
      WT_Opcode opcode;
      WT_Unknown unknown;
      // Only the reading is watched. The watch is stopped before the checks, whose own vectors and
      // messages would otherwise count.
      dwftest::AllocationWatch watch;
      WT_Result::Enum result = complete([&] { return opcode.read_next(file, false); }, feed);
      // A row may fail in either step, and only the combined result is compared.
      if (result == Done) result = complete([&] { return unknown.read_operands(opcode, file); }, feed);
      watch.stop();
      EXPECT_EQ(result, row.result);
      // Two rows claim 0x7FFFFFF0 bytes, nearly 2 GiB, with two bytes behind the claim. Memory
      // reserved from the claim would break this limit at once.
      EXPECT_LT(watch.largest(), 64u * 1024) << "claimed sizes are not allocated";
      if (result != Done) continue;
      EXPECT_TRUE(unknown.materialized());
      const Bytes kept(unknown.kept_bytes(), unknown.kept_bytes() + unknown.kept_length());
      EXPECT_EQ(kept, row.kept);
      const WT_Unknown copy(unknown);
      EXPECT_EQ(copy.kept_length(), unknown.kept_length());
      EXPECT_EQ(rest_of(file, feed), row.rest);
      EXPECT_EQ(file.nesting_depth(), 0);
    }
  }
}

// Reads a stream's objects after its header: unknown objects for every named and sized opcode,
// single bytes as they are. Returns what the objects write back, each after the white space that
// preceded it in the stream being dropped.
Bytes read_and_write_back(const Bytes& stream, Feeding feeding, WT_Result::Enum& last) {
  Feed feed;
  feed.bytes = stream;
  WT_File file;
  attach(file, feed, feeding);
  WT_File writer;
  w2d_test::Memory_Stream written;
  w2d_test::attach_memory(writer, written, true);
  WT_Opcode opcode;
  last = complete([&] { return opcode.read_next(file, false); }, feed);  // the header
  // Takes the rest of the header, such as "06.01)", so the first object starts at depth 0. The
  // header is not written back, which is why callers compare with the objects alone.
  if (last == Done) last = complete([&] { return opcode.skip_operands(file); }, feed);
  // Any result other than Done ends the loop and reaches the caller in `last`, so a well-formed
  // stream finishes with At_End. What was written up to then is returned on failure too.
  while (last == Done) {
    last = complete([&] { return opcode.read_next(file, false); }, feed);
    if (last != Done) break;
    // An unknown object refuses the single-byte form, so such a byte is copied straight to the
    // writer.
    if (opcode.form() == WT_Opcode::Single_Byte) {
      writer.write_byte(static_cast<uint8_t>(opcode.text()[0]));
      continue;
    }
    WT_Unknown unknown;
    last = complete([&] { return unknown.read_operands(opcode, file); }, feed);
    if (last == Done) last = unknown.emit(writer);
  }
  return written.bytes;
}

TEST(Unknown, AStreamOfUnknownObjectsIsWrittenBackByteForByte) {
  // The objects follow each other without white space, since blanks before an opcode would not be
  // written back. The size 0D is 13: 2 for the code, 10 for the data and 1 for '}'. The data holds
  // a '}' of its own, so the block must end by its size and not at the first brace.
  const Bytes objects = text("(Foo 'a)b' (x (y \\' \\)) ) q)") + hex("7B 0D000000 5101") +
                        text("))((()} 'x") + hex("7D") + text("(Bar)") + text("(Baz {") +
                        int32_le(4) + text(")('}") + text(" (Qux) )") + hex("7B 03000000 FFFF 7D") +
                        text("(Empty)");
  const Bytes stream = text("(W2D V06.01)") + objects;
  for (Feeding feeding : {Feeding::Whole, Feeding::One_Byte_Per_Call, Feeding::Arriving}) {
    SCOPED_TRACE(static_cast<int>(feeding));
    WT_Result::Enum last = Done;
    const Bytes written = read_and_write_back(stream, feeding, last);
    EXPECT_EQ(last, At_End);
    EXPECT_EQ(w2d_test::hex(written), w2d_test::hex(objects));
  }
}

// A compressor that records what reaches it, to show where an unknown object's bytes go.
class Recording_Compressor : public WT_Compressor {
 public:
  // The log is held by reference, so the string must stay alive as long as calls can reach this
  // compressor.
  explicit Recording_Compressor(std::string& log) : m_log(log) {}
  WT_Result::Enum begin_run() override {
    m_open = true;
    return Done;
  }
  bool run_open() const override { return m_open; }
  WT_Result::Enum end_run() override {
    m_log += "[end]";
    m_open = false;
    return Done;
  }
  // The bytes go into the log and no further, so whatever shows up in the memory stream did not
  // pass through here.
  WT_Result::Enum compress_bytes(int32_t count, const void* bytes) override {
    m_log += "[compressed " + std::string(static_cast<const char*>(bytes), static_cast<size_t>(count)) + "]";
    return Done;
  }

 private:
  std::string& m_log;
  bool m_open = false;
};

TEST(Unknown, WritingEndsAnOpenCompressedRunAndLeavesCompressionAllowed) {
  Feed feed;
  feed.bytes = text("(Foo 1)");
  WT_File file;
  attach(file, feed, Feeding::Whole);
  file.set_header_read(true);
  WT_Opcode opcode;
  WT_Unknown unknown;
  ASSERT_EQ(opcode.read_next(file, false), Done);
  ASSERT_EQ(unknown.read_operands(opcode, file), Done);

  WT_File writer;
  w2d_test::Memory_Stream written;
  w2d_test::attach_memory(writer, written, true);
  std::string log;
  writer.set_compressor(new Recording_Compressor(log));
  writer.compressor()->begin_run();
  // Set beforehand so that the check at the end shows that emit() did not leave compression
  // forbidden.
  writer.heuristics().set_allow_compression(true);
  ASSERT_EQ(writer.write_text("ab"), Done);
  ASSERT_EQ(unknown.emit(writer), Done);
  // The order matters: the run ends before the object's bytes go out, and "(Foo 1)" is absent from
  // the log because it is written uncompressed.
  EXPECT_EQ(log, "[compressed ab][end]");
  EXPECT_EQ(std::string(written.bytes.begin(), written.bytes.end()), "(Foo 1)");
  EXPECT_TRUE(writer.heuristics().allow_compression());
  EXPECT_EQ(writer.compressor(), nullptr) << "the ended run's coder is gone";
}

TEST(Unknown, DispatchCallsTheUnknownAction) {
  WT_File file;
  // Static, so that the lambda can count without capturing anything.
  static int calls = 0;
  file.set_action(WT_Action_Slot::Unknown_Action, [](WT_Object& object, WT_File&) {
    ++calls;
    return object.class_code() == WT_Class_Code::Unknown ? Done : Bad;
  });
  WT_Unknown unknown;
  // The object has read nothing, so dispatch must work on an empty one. Done also shows that the
  // class code matched, since the action answers Bad otherwise.
  EXPECT_EQ(unknown.dispatch(file), Done);
  EXPECT_EQ(calls, 1);
}

// Random streams: whatever the bytes, the reader neither crashes nor reads out of bounds, and
// feeding one byte at a time gives the same tokens, kept bytes and final result as feeding whole.
TEST(OpcodeReader, RandomStreamsReadTheSameWholeAndOneByteAtATime) {
  // A fixed seed, and plain remainders in place of library distributions, give the same streams
  // with each standard library, so a trial number is enough to find a failing stream again.
  std::mt19937 random(20240611);
  // The alphabet contains a 0 byte, so its length has to come from sizeof, less one for the
  // terminator; strlen would stop early.
  const char alphabet[] = "(){}'\\ \tAZaz09!~\x80\xFF\x00\x01\x02\x03";
  for (int trial = 0; trial < 300; ++trial) {
    Bytes stream = text("(W2D V06.01)");
    const int length = static_cast<int>(random() % 200);
    for (int i = 0; i < length; ++i) {
      if (random() % 40 == 0) {
        // Adds four bytes holding a value from -4 to 19, which after a '{' act as a block size:
        // negative, zero, too small or plausible. The cast comes before the subtraction to keep it
        // signed.
        stream = stream + int32_le(static_cast<int32_t>(random() % 24) - 4);
      } else {
        stream.push_back(static_cast<uint8_t>(alphabet[random() % (sizeof(alphabet) - 1)]));
      }
    }
    WT_Result::Enum whole_last = Done, byte_last = Done;
    const Bytes whole = read_and_write_back(stream, Feeding::Whole, whole_last);
    const Bytes one_byte = read_and_write_back(stream, Feeding::One_Byte_Per_Call, byte_last);
    // No particular result is expected of random bytes, only that both feedings stop for the same
    // reason and have written the same bytes by then.
    ASSERT_EQ(whole_last, byte_last) << "trial " << trial;
    ASSERT_EQ(w2d_test::hex(whole), w2d_test::hex(one_byte)) << "trial " << trial;
  }
}

}  // namespace
