// The directory written at the close of streams of versions 0.55 to 5.99: the empty streams of
// both forms byte for byte, the entries' block sizes chained to the directory and rewritten in
// place, a Python checker of the tail over streams of several blocks (also written under a
// decimal-comma locale), block references outside compressed runs, the directory found from
// each of the six trailers (mode 4), and the update mode that appends and writes a directory of
// old and new blocks (mode 5). Malformed directories get their codes.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/w2d/BlockStructureSupport.h"
#include "w2d/GuidList.h"
#include "w2d/UserData.h"

namespace {

using namespace w2d_test;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;

std::string describe_any(WT_Object& object, WT_File& file) {
  if (object.class_code() == WT_Class_Code::Directory) {
    auto& directory = static_cast<WT_Directory&>(object);
    std::string text = "at " + std::to_string(directory.directory_offset());
    for (WT_Item* item = directory.head(); item != nullptr; item = item->next()) {
      auto* entry = static_cast<WT_BlockRef*>(item);
      text += " " + std::to_string(entry->format()) + "@" + std::to_string(entry->file_offset()) +
              "+" + std::to_string(entry->block_size());
    }
    return text + " file " + std::to_string(file.directory().count_items());
  }
  if (object.class_code() == WT_Class_Code::BlockRef)
    return std::to_string(static_cast<WT_BlockRef&>(object).format());
  return "";
}

// Writes a stream of several blocks: each block reference made pending before the objects of
// its block, which let it out. Returns the bytes after the close.
std::string several_blocks(bool binary, int32_t version, bool compressed,
                           const std::vector<int32_t>& formats) {
  Stream_Writer writer(binary, version);
  writer.file.heuristics().set_allow_compression(compressed);
  EXPECT_EQ(writer.file.open_file(), Done);
  int32_t block = 0;
  for (int32_t format : formats) {
    WT_BlockRef& pending = writer.file.pending_rendition().modify_blockref();
    pending.set_format(format);
    pending.set_integer_21(++block);
    pending.set_real_25(block + 0.5);
    WT_Guid_List list;
    WT_Guid::Value value;
    value.data1 = static_cast<uint32_t>(block);
    list.add(WT_Guid(value));
    EXPECT_EQ(list.emit(writer.file), Done);
    const uint8_t data[] = {1, 2, 3};
    WT_UserData user(WT_Toolkit_String(), 3, data, false);
    EXPECT_EQ(user.emit(writer.file), Done);
  }
  EXPECT_EQ(writer.file.close_file(), Done);
  return writer.text();
}

TEST(Directory, EmptyStreamsOfVersion599) {
  const std::string ascii =
      "(DWF V05.99)\r\n(Directory 00000000000  00000000012)\r\n(EndOfDWF)\r\n";
  const std::string binary = "(DWF V05.99)" + std::string("\x7B\x0B\x00\x00\x00\x60\x01", 7) +
                             std::string(4, '\0') + std::string("\x0C\x00\x00\x00", 4) +
                             "}(EndOfDWF)\r\n";
  for (const bool is_binary : {false, true}) {
    SCOPED_TRACE(is_binary);
    Stream_Writer writer(is_binary, 599);
    ASSERT_EQ(writer.file.open_file(), Done);
    ASSERT_EQ(writer.file.close_file(), Done);
    EXPECT_EQ(writer.text(), is_binary ? binary : ascii);
    EXPECT_EQ(check_tail(writer.text()), "ok 0");
  }
  EXPECT_EQ(ascii.size(), 64u);
  EXPECT_EQ(binary.size(), 40u);
  // From 6.00 on no directory is written, and below 0.55 none either.
  for (const int32_t version : {54, 600, 601}) {
    Stream_Writer writer(true, version);
    ASSERT_EQ(writer.file.open_file(), Done);
    ASSERT_EQ(writer.file.close_file(), Done);
    EXPECT_EQ(writer.text().find(std::string("\x60\x01", 2)), std::string::npos);
  }
}

TEST(Directory, OneNullEntryChainsToTheDirectory) {
  Stream_Writer writer(true, 599);
  ASSERT_EQ(writer.file.open_file(), Done);
  ASSERT_EQ(WT_BlockRef().emit(writer.file), Done);
  ASSERT_EQ(writer.file.close_file(), Done);
  // The entry at 12 (after the header), 14 bytes long; the directory right after it.
  const std::vector<std::string> expected = python_hex(
      {"b'(DWF V05.99)' + b'{' + struct.pack('<iHI', 9, 346, 14) + b'00}' + b'{' + "
       "struct.pack('<iHi', 29, 352, 1) + b'{' + struct.pack('<iHII', 13, 346, 12, 14) + "
       "b'00}' + struct.pack('<I', 26) + b'}(EndOfDWF)\\r\\n'"});
  ASSERT_EQ(expected.size(), 1u);
  EXPECT_EQ(hex(writer.stream.bytes), expected[0]);
  EXPECT_EQ(check_tail(writer.text()), "ok 1");
}

TEST(Directory, TailCheckerPassesOnStreamsOfSeveralBlocks) {
  const std::vector<int32_t> formats = {WT_BlockRef::Graphics_Hdr, WT_BlockRef::Graphics,
                                        WT_BlockRef::Null, WT_BlockRef::Global};
  for (const char* numeric_locale : {"C", "de_DE.UTF-8"}) {
    SCOPED_TRACE(numeric_locale);
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (std::string(numeric_locale) != "C" && std::setlocale(LC_NUMERIC, numeric_locale) == nullptr)
      GTEST_SKIP() << "no " << numeric_locale << " locale";
    for (const bool binary : {false, true}) {
      for (const bool compressed : {false, true}) {
        SCOPED_TRACE(std::string(binary ? "binary" : "ASCII") + (compressed ? ", zlib" : ""));
        const std::string stream = several_blocks(binary, 599, compressed, formats);
        const std::string environment =
            std::string("LC_ALL=") + (std::string(numeric_locale) == "C" ? "C" : numeric_locale);
        EXPECT_EQ(check_tail(stream, environment.c_str()), "ok 4");
        // The reals of the first block reference keep their decimal point.
        if (!binary) {
          EXPECT_NE(stream.find("000000001.5 "), std::string::npos);
        }
        // Read back whole and one byte per read: the four block references, then the
        // directory, which the file takes over.
        const Lines lines = read_lines_both_ways(stream, describe_any);
        std::vector<std::string> references;
        for (const std::string& line : lines)
          if (line.rfind("96 ", 0) == 0) references.push_back(line);
        EXPECT_EQ(references,
                  (std::vector<std::string>{"96 335", "96 342", "96 346", "96 348"}));
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2].substr(0, 3), "97 ");
        EXPECT_NE(lines[lines.size() - 2].find(" file 4"), std::string::npos);
      }
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
  }
}

TEST(Directory, BlockReferencesStandOutsideCompressedRuns) {
  // zlib runs at 5.99, the LZ runs at 0.38 (whose streams have no directory).
  for (const int32_t version : {599, 38}) {
    SCOPED_TRACE(version);
    Stream_Writer writer(true, version);
    writer.file.heuristics().set_allow_compression(true);
    ASSERT_EQ(writer.file.open_file(), Done);
    std::vector<uint32_t> offsets;
    for (const int32_t format : {WT_BlockRef::Graphics, WT_BlockRef::Overlay}) {
      writer.file.pending_rendition().modify_blockref().set_format(format);
      WT_Guid_List list;
      list.add(WT_Guid());
      ASSERT_EQ(list.emit(writer.file), Done);
      offsets.push_back(static_cast<WT_BlockRef*>(writer.file.directory().tail())->file_offset());
    }
    ASSERT_EQ(writer.file.close_file(), Done);
    const std::string stream = writer.text();
    // Each record lies in the raw stream where its entry says: '{', its size, its code.
    for (size_t i = 0; i < offsets.size(); ++i) {
      ASSERT_LT(offsets[i] + 7, stream.size());
      EXPECT_EQ(stream.substr(offsets[i], 7),
                std::string("{\x40\x00\x00\x00", 5) +
                    std::string(1, static_cast<char>(i == 0 ? 0x56 : 0x57)) + "\x01");
    }
    const Lines lines = read_lines_both_ways(stream, describe_any);
    EXPECT_EQ(lines.back(), "end");
    if (version == 599) {
      EXPECT_EQ(check_tail(stream), "ok 2");
    }
  }
}

// The stream with its trailer replaced by another of the six endings.
std::string with_ending(const std::string& stream, bool binary, int32_t ending) {
  const std::string endings[] = {"\r\n(EndOfDWF)\r\n", "\r\r\n(EndOfDWF)\r\r\n", "(EndOfDWF)\r\n"};
  const std::string natural = binary ? endings[2] : endings[0];
  return stream.substr(0, stream.size() - natural.size()) + endings[ending];
}

TEST(Directory, ModeFourOpensAtTheDirectoryFromEachTrailer) {
  const std::vector<int32_t> formats = {WT_BlockRef::Graphics_Hdr, WT_BlockRef::Thumbnail,
                                        WT_BlockRef::Graphics};
  for (const bool binary : {false, true}) {
    const std::string stream = several_blocks(binary, 599, false, formats);
    const Lines plain = read_lines(stream, false, describe_any);
    ASSERT_GE(plain.size(), 2u);
    const std::string directory_line = plain[plain.size() - 2];
    for (int32_t ending = 0; ending < 3; ++ending) {
      SCOPED_TRACE(std::string(binary ? "binary" : "ASCII") + " ending " + std::to_string(ending));
      const std::string bytes = with_ending(stream, binary, ending);
      EXPECT_EQ(check_tail(bytes), "ok 3");
      // Opened at the directory, holding the three entries; reading goes on from there.
      const Lines lines = read_lines(bytes, false, describe_any, WT_File::Mode_Read_Directory);
      ASSERT_EQ(lines.size(), 3u);
      EXPECT_EQ(lines[0], "directory of 3");
      EXPECT_EQ(lines[1], directory_line);
      EXPECT_EQ(lines[2], "end");
    }
  }
}

TEST(Directory, ModeFiveAppendsAndWritesADirectoryOfOldAndNewBlocks) {
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary);
    Memory_Stream stream;
    {
      const std::string old_stream =
          several_blocks(binary, 599, false, {WT_BlockRef::Graphics_Hdr, WT_BlockRef::Graphics});
      stream.bytes.assign(old_stream.begin(), old_stream.end());
    }
    WT_File file;
    attach_memory(file, stream, !binary);
    stream.position = 0;
    file.set_read_callback(memory_output_read);
    file.set_open_callback([](WT_File&) { return WT_Result::Result_Done; });
    file.set_file_mode(WT_File::Mode_Update_Directory);
    file.heuristics().choose_target_version(599, &file);
    ASSERT_EQ(file.open_file(), Done);
    // The form comes from the trailer; the file stands at the old directory.
    EXPECT_EQ(file.heuristics().binary(), binary);
    EXPECT_EQ(file.directory().count_items(), 2);
    EXPECT_EQ(stream.position, file.directory().directory_offset());
    file.pending_rendition().modify_blockref().set_format(WT_BlockRef::Redline);
    WT_Guid_List list;
    list.add(WT_Guid());
    ASSERT_EQ(list.emit(file), Done);
    ASSERT_EQ(file.close_file(), Done);
    const std::string updated(stream.bytes.begin(), stream.bytes.end());
    EXPECT_EQ(check_tail(updated), "ok 3");
    const Lines lines = read_lines_both_ways(updated, describe_any);
    std::vector<std::string> references;
    for (const std::string& line : lines)
      if (line.rfind("96 ", 0) == 0) references.push_back(line);
    EXPECT_EQ(references, (std::vector<std::string>{"96 335", "96 342", "96 344"}));
    const Lines from_directory =
        read_lines(updated, false, describe_any, WT_File::Mode_Read_Directory);
    ASSERT_FALSE(from_directory.empty());
    EXPECT_EQ(from_directory[0], "directory of 3");
  }
}

TEST(Directory, EntriesAreRewrittenWithTheirOwnIndentation) {
  // Block references written at different indentations, the stream closed at another: each
  // record is written again with its own line breaks, so the stream stays in step.
  Stream_Writer writer(false, 599);
  ASSERT_EQ(writer.file.open_file(), Done);
  int32_t indentation = 0;
  for (const int32_t format : {WT_BlockRef::Graphics_Hdr, WT_BlockRef::Overlay_Hdr}) {
    writer.file.set_indentation(indentation += 2);
    writer.file.pending_rendition().modify_blockref().set_format(format);
    ASSERT_EQ(WT_Guid_List().emit(writer.file), Done);
  }
  writer.file.set_indentation(0);
  ASSERT_EQ(writer.file.close_file(), Done);
  EXPECT_EQ(check_tail(writer.text()), "ok 2");
  const Lines lines = read_lines_both_ways(writer.text(), describe_any);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.back(), "end");
  EXPECT_EQ(lines[0], "96 335");
}

TEST(Directory, MalformedDirectories) {
  struct Row {
    const char* what;
    std::string body;
    std::string last;
  };
  const Row rows[] = {
      {"binary count beyond the block",
       std::string("\x7B\x0B\x00\x00\x00\x60\x01\xFF\xFF\xFF\x7F", 11) + std::string(4, '\0') + "}",
       "result 2"},
      {"negative count", "(Directory -0000000001  00000000012)", "result 2"},
      {"an entry that is no block reference", "(Directory 00000000001 (Guid 0 0 0 00) 0)",
       "result 2"},
      {"binary directory not closed",
       std::string("\x7B\x0B\x00\x00\x00\x60\x01", 7) + std::string(8, '\0') + "]", "result 2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(read_lines_both_ways(stream_of(599, row.body), describe_any).back(), row.last);
  }
}

}  // namespace
