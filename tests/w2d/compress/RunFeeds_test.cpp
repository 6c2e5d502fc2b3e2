// Compressed runs read through the reading loop, fed whole and one byte at a time: both feeds
// must deliver the same objects and end with the same result, also where a run is corrupt or cut
// off. A decoder answers only for the bytes asked of it, so a fault behind them shows on the
// read that reaches it however the stream was cut into reads, and the end of the stream inside a
// run is reported as the end, not as a wait for bytes that cannot come.
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "tests/w2d/MemoryFeed.h"
#include "tests/w2d/ReadFeed.h"
#include "w2d/stream/ClassCode.h"
#include "w2d/compress/Dictionary.h"
#include "w2d/stream/File.h"
#include "w2d/stream/StreamFormat.h"

namespace {

using w2d_feed::Bytes;
using w2d_feed::hex;
using w2d_feed::text;
using w2d_feed::operator+;
using w2d_test::Step;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;
constexpr WT_Result::Enum Bad = WT_Result::Result_Bad_Stream_Data;
constexpr WT_Result::Enum At_End = WT_Result::Result_Stream_At_End;
constexpr WT_Result::Enum End = WT_Result::Result_End_Marker_Reached;
constexpr WT_Result::Enum Nobody_Reads = WT_Result::Result_Unknown_Byte_Opcode;

constexpr int32_t Header = WT_Class_Code::DWF_Header;
constexpr int32_t Moniker = WT_Class_Code::Compressed_Data_Moniker;
constexpr int32_t Fill = WT_Class_Code::Fill;
constexpr int32_t Node = WT_Class_Code::Object_Node;
constexpr int32_t Unknown = WT_Class_Code::Unknown;
constexpr int32_t End_Of_Stream = WT_Class_Code::End_Of_DWF;
constexpr int32_t None = -1;

const Bytes W2D = text("(W2D V06.01)");
const Bytes Ending = text("(EndOfDWF)\r\n");
const Bytes LZ_Marker = hex("7B 00000000 1000");
const Bytes ZLib_Marker = hex("7B 00000000 1100");

// What zlib itself makes of `body` with the W2D dictionary and the coder's parameters. With
// Z_FULL_FLUSH the stream stays open and ends on a byte boundary, where a new block may follow.
Bytes deflated(const std::string& body, int flush) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, 7, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY), Z_OK);
  EXPECT_EQ(deflateSetDictionary(&stream, WT_Compression_Dictionary,
                                 WT_Stream_Format::ZLib_Dictionary_Length),
            Z_OK);
  Bytes input(body.begin(), body.end());
  Bytes output(1024);
  stream.next_in = input.data();
  stream.avail_in = static_cast<uInt>(input.size());
  stream.next_out = output.data();
  stream.avail_out = static_cast<uInt>(output.size());
  EXPECT_EQ(deflate(&stream, flush), flush == Z_FINISH ? Z_STREAM_END : Z_OK);
  output.resize(output.size() - stream.avail_out);
  deflateEnd(&stream);
  return output;
}

Bytes cut(Bytes bytes, std::size_t dropped) {
  bytes.resize(bytes.size() - dropped);
  return bytes;
}

Bytes flipped_last(Bytes bytes) {
  bytes.back() ^= 0x01;
  return bytes;
}

// The steps as "class:result" words, so that a mismatch shows both lists whole.
std::string listed(const std::vector<Step>& steps) {
  std::string words;
  for (const Step& step : steps)
    words += std::to_string(step.class_code) + ":" + std::to_string(step.result) + " ";
  return words;
}

// The header and the run's marker, then `count` fills, then `last`.
std::vector<Step> fills_then(int32_t count, Step last) {
  std::vector<Step> steps = {{Header, Done}, {Moniker, Done}};
  steps.insert(steps.end(), static_cast<std::size_t>(count), Step{Fill, Done});
  steps.push_back(last);
  return steps;
}

struct Row {
  const char* what;
  Bytes input;
  std::vector<Step> steps;
};

std::vector<Row> rows() {
  const Bytes fills = deflated("Ff", Z_FINISH);  // fill on, fill off
  const std::string node_3_door("(Node 3\0Door)", 13);
  return {
      // LZ tokens: the low nibble counts literals, the high one gives a match (offset follows).
      {"LZ: two objects, the run's end, the stream's end",
       W2D + LZ_Marker + hex("02 46 66 00 7D") + Ending,
       {{Header, Done}, {Moniker, Done}, {Fill, Done}, {Fill, Done}, {End_Of_Stream, End}}},
      // Found by fuzzing: the literal '=' is a byte no class reads; the match after it reaches
      // 30,720 bytes back, before the history. Read whole, the decoder used to go on to the
      // match while delivering the '=' and reported the match instead.
      {"LZ: a byte nobody reads, then a match outside the history",
       hex("28573244205630362e3031297b00ffef001000113d0078f97d28456e644f2820563056302d303166"),
       {{Header, Done}, {Moniker, Done}, {None, Nobody_Reads}}},
      {"LZ: an object, then a match outside the history", W2D + LZ_Marker + hex("11 46 FFFF 00 7D"),
       {{Header, Done}, {Moniker, Done}, {Fill, Done}, {None, Bad}}},
      {"LZ: cut off in a match's offset", W2D + LZ_Marker + hex("11 46 D2"),
       {{Header, Done}, {Moniker, Done}, {Fill, Done}, {None, At_End}}},
      {"LZ: cut off in its literals", W2D + LZ_Marker + hex("05 46 66"),
       {{Header, Done}, {Moniker, Done}, {Fill, Done}, {Fill, Done}, {None, At_End}}},
      {"LZ: cut off after its end token", W2D + LZ_Marker + hex("01 46 00"),
       {{Header, Done}, {Moniker, Done}, {Fill, Done}, {None, At_End}}},
      // The decimal reader gives back the NUL after the node's number. Fed byte by byte, the
      // last byte read ahead before the run was the marker's 00 as well, and the file took the
      // NUL for that byte: it stepped back over it and handed it to the decoder as input.
      {"LZ: a byte given back that matches the last byte before the run",
       W2D + LZ_Marker + hex("0D") + text(node_3_door) + hex("00 7D") + Ending,
       {{Header, Done}, {Moniker, Done}, {Node, Done}, {End_Of_Stream, End}}},
      {"LZ: no '}' after its end token", W2D + LZ_Marker + hex("01 46 00 46") + Ending,
       {{Header, Done}, {Moniker, Done}, {Fill, Done}, {None, Bad}}},
      {"zlib: two objects, the run's end, the stream's end",
       W2D + ZLib_Marker + fills + hex("7D") + Ending,
       {{Header, Done}, {Moniker, Done}, {Fill, Done}, {Fill, Done}, {End_Of_Stream, End}}},
      {"zlib: a byte given back that matches the last byte before the run",
       W2D + ZLib_Marker + deflated(node_3_door, Z_FINISH) + hex("7D") + Ending,
       {{Header, Done}, {Moniker, Done}, {Node, Done}, {End_Of_Stream, End}}},
      // Found by fuzzing, both with the same fault as the rows above: the NUL after the node's
      // number matched the marker's last byte.
      {"zlib: a node number followed by NULs, cut off",
       hex("28573244205630362e3031297b00000000110078f93548b8b1555a4b922c270cbc0a4bcf0e8aff417c00"
           "407c1df1bcf4f59d440c946ad61a1052662ad5ddbfbf6bd863049a3f"),
       {{Header, Done}, {Moniker, Done}, {Node, At_End}}},
      {"zlib: a node number followed by a NUL, then unknown objects",
       hex("28573244205630362e3031297bffff0000110078f93548b8b1555a4b922c270cbc0a4bcf0e8aff417c00"
           "407c1df1bcf4f59d440c946ad61a1052662ad5ddbfbf6bd04ae6e7ec6fe37e8e8909903916f3"),
       {{Header, Done}, {Moniker, Done}, {Node, Done}, {Unknown, Done},
        {Unknown, WT_Result::Result_Opcode_Form_Mismatch}}},
      // Read whole, inflate checks the stored Adler-32 while it delivers the last byte.
      {"zlib: a wrong check after the last object",
       W2D + ZLib_Marker + flipped_last(fills) + hex("7D") + Ending,
       {{Header, Done}, {Moniker, Done}, {Fill, Done}, {Fill, Done}, {None, Bad}}},
      // Block type 3 (final bit set), which no deflate stream has, right after a flushed 'F'.
      {"zlib: an invalid block right after an object",
       W2D + ZLib_Marker + deflated("F", Z_FULL_FLUSH) + hex("07 00 00 7D") + Ending,
       {{Header, Done}, {Moniker, Done}, {Fill, Done}, {None, Bad}}},
      {"zlib: cut off before its check", W2D + ZLib_Marker + cut(fills, 4),
       {{Header, Done}, {Moniker, Done}, {Fill, Done}, {Fill, Done}, {None, At_End}}},
      {"zlib: cut off before its '}'", W2D + ZLib_Marker + fills,
       {{Header, Done}, {Moniker, Done}, {Fill, Done}, {Fill, Done}, {None, At_End}}},
      // 'F', 'f' and a match of 39 that repeats the 'f', cut inside the final block. inflate
      // takes in the last input byte while it decodes the match, and must be let to copy the
      // match before the end of the stream is reported.
      {"zlib: cut off with a match still to copy",
       W2D + ZLib_Marker + hex("78F9 3548B8B1 734B231200"),
       fills_then(41, {None, At_End})},
      // Found by fuzzing: a node whose name is cut by a '(' (2), in a run whose zlib stream ends
      // without its final block. Read whole, the decoder met the end of the input with the
      // node's last bytes still inside inflate and reported the end of the stream instead.
      {"zlib: output still inside inflate at the end of the stream",
       hex("28573244205630362e3031297b00ffff0011 0078f93548b8b1555a4b922c270cbc0a4bcf0e8aff417c00"
           "407c1df1bcf4f59d440c946ad61a1052662ad5ddbfbf6bd077aecf"),
       {{Header, Done}, {Moniker, Done}, {Node, Bad}}},
  };
}

TEST(W2DRunFeeds, CompressedRunsFedWholeAndByteByByte) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.what);
    for (const bool bytewise : {false, true}) {
      SCOPED_TRACE(bytewise ? "one byte at a time" : "whole");
      WT_File file;
      w2d_test::Feed feed;
      feed.bytes = row.input;
      w2d_test::attach_feed(file, feed);
      ASSERT_EQ(file.open_file(), Done);
      EXPECT_EQ(listed(w2d_test::run_loop(file, feed, bytewise)), listed(row.steps));
      // A failure in a run stays, and so does the end of the stream.
      if (row.steps.back().result != End) {
        EXPECT_EQ(file.run_next_object(), row.steps.back().result);
      }
      EXPECT_EQ(file.close_file(), Done);
    }
  }
}

}  // namespace
