// Shared by the tests of the block structure (field objects, block references, the directory,
// groups, GUID lists, signature and user data): the records as Python builds them from the
// formats' own rules with struct, uuid and %-formatting, a description of each object read, the
// reading loop run over a stream whole and one byte per read, and the Python checker of a
// stream's directory and trailer.
#ifndef TESTS_W2D_BLOCKSTRUCTURESUPPORT_H
#define TESTS_W2D_BLOCKSTRUCTURESUPPORT_H

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/w2d/ReadFeed.h"
#include "tests/w2d/W2DTestSupport.h"
#include "w2d/BlockRef.h"
#include "w2d/Directory.h"
#include "w2d/GroupBegin.h"
#include "w2d/GuidList.h"
#include "w2d/ObjectNode.h"
#include "w2d/SignData.h"
#include "w2d/UserData.h"
#include "w2d/stream/File.h"

namespace w2d_test {

// The Python side: the records of the field objects and of block references, written from the
// formats' rules. lb is the line break at indentation 0, nlb the nested one.
inline const char* const Block_Prologue = R"py(
import uuid
lb = b'\r\n'
nlb = b'\r\n   '
def sized(code, payload): return b'{' + struct.pack('<iH', len(payload) + 3, code) + payload + b'}'
def coded(code, opcode, value, name, binary):
    if binary: return sized(code, struct.pack('<h', value))
    return nlb + opcode + ((b"'" + name + b"'") if name is not None else b'') + b')'
def hexrun(data):
    out = b''
    for i in range(0, len(data), 30): out += lb + b'\t' + data[i:i+30].hex().upper().encode()
    return out
def guid(u, binary):
    if binary: return sized(330, u.bytes_le)
    return nlb + b'(Guid %u %d %d ' % u.fields[0:3] + hexrun(u.bytes[8:]) + b' )'
def time(lo, hi, binary):
    if binary: return sized(333, struct.pack('<II', lo, hi))
    return nlb + b'(Time %011u %011u)' % (lo, hi)
def password(data, binary):
    data = data.ljust(32, b'\0') if data[:1] != b'\0' else bytes(32)
    if binary: return sized(331, data)
    return nlb + b"(Psswd '" + data + b"')"
MEANINGS = {1: b'None     ', 2: b'Seal     ', 4: b'Stamp    ', 8: b'Label    ', 16: b'Redline  ',
            32: b'Reserved1', 64: b'Reserved2'}
ENCRYPTIONS = {1: b'None     ', 2: b'Reserved1', 4: b'Reserved2', 8: b'Reserved3'}
ORIENTATIONS = {1: b'Always_In_Sync  ', 2: b'Always_Different', 4: b'Decoupled       '}
ALIGNMENTS = {1: b'Align_Center      ', 2: b'Align_Title_Block ', 4: b'Align_Top         ',
              8: b'Align_Bottom      ', 16: b'Align_Left        ', 32: b'Align_Right       ',
              64: b'Align_Top_Left    ', 128: b'Align_Top_Right   ', 256: b'Align_Bottom_Left ',
              512: b'Align_Bottom_Right', 1024: b'Align_None        '}
def meaning(v, b): return coded(322, b'(BlockMeaning ', v, MEANINGS.get(v), b)
def encryption(v, b): return coded(323, b'(Encryption ', v, ENCRYPTIONS.get(v), b)
def orientation(v, b): return coded(325, b'(Orientation ', v, ORIENTATIONS.get(v), b)
def alignment(v, b): return coded(327, b'(Alignment ', v, ALIGNMENTS[v], b)
def span(a, b): return list(range(a, b + 1))
FORMATS = {
    335: (b'Graphics_Hdr', span(0, 7) + span(21, 32)),
    336: (b'Overlay_Hdr', span(0, 9) + span(21, 33)),
    337: (b'Redline_Hdr', span(0, 7) + [9] + span(21, 33)),
    338: (b'Thumbnail', span(0, 6) + [9, 21, 34, 35]),
    339: (b'Preview', span(0, 6) + [9, 21, 34, 35]),
    340: (b'Overlay_Preview', span(0, 6) + [9, 10, 21, 34, 35]),
    341: (b'EmbedFont', span(0, 4) + [6]), 342: (b'Graphics', span(0, 4) + [6]),
    343: (b'Overlay', span(0, 4) + [6]), 344: (b'Redline', span(0, 4) + [6]),
    345: (b'User', span(0, 4) + [6, 9]), 346: (b'Null', [0, 1, 6, 7]),
    347: (b'Global_Sheet', span(0, 4) + [6, 11, 12]), 348: (b'Global', span(0, 4) + [6] + span(13, 20)),
    349: (b'Signature', span(0, 4) + [6, 9]), 350: (None, []),
}
GUID_ROWS = (2, 9, 10, 13, 17, 19); TIME_ROWS = (3, 4, 12, 14, 16, 18, 20)
FLAG_ROWS = (6, 7, 15, 22, 23, 24)
def matrix_text(m):
    rows = [b' '.join(b'%011g' % v for v in m[r*4:r*4+4]) for r in range(4)]
    return lb + b'\t\t((' + (b')' + lb + b'\t\t(').join(rows) + b'))'
def blockref(fmt, f, binary, directory=False):
    name, rows = FORMATS[fmt]
    out = b''
    for row in rows:
        if row == 0 and not directory: continue
        v = f[row]
        if row in (0, 1): out += struct.pack('<I', v) if binary else b'%011u ' % v
        elif row in GUID_ROWS: out += guid(v, binary) if binary else b' ' + guid(v, binary) + b' '
        elif row in TIME_ROWS: out += time(*v, binary) if binary else b' ' + time(*v, binary) + b' '
        elif row == 5: out += encryption(v, binary) if binary else b' ' + encryption(v, binary) + b' '
        elif row == 8: out += meaning(v, binary) if binary else b' ' + meaning(v, binary) + b' '
        elif row == 26: out += orientation(v, binary) if binary else b' ' + orientation(v, binary) + b' '
        elif row == 28: out += alignment(v, binary) if binary else b' ' + alignment(v, binary) + b' '
        elif row == 33: out += password(v, binary) if binary else b' ' + password(v, binary) + b' '
        elif row in FLAG_ROWS: out += (b'1' if v else b'0') + (b'' if binary else b' ')
        elif row in (11, 21): out += struct.pack('<i', v) if binary else b'%011d ' % v
        elif row == 25: out += struct.pack('<d', v) if binary else b'%011g' % v
        elif row in (27, 30): out += struct.pack('<h', v) if binary else b'%6d ' % v
        elif row in (29, 31): out += struct.pack('<dd', *v) if binary else b'%011g %011g ' % v
        elif row == 32: out += struct.pack('<iiii', *v) if binary else b'%011d,%011d %011d,%011d ' % v
        elif row == 34: out += struct.pack('<iii', *v) if binary else b'%011d %011d %011d ' % v
        elif row == 35: out += struct.pack('<16d', *v) if binary else b' ' + matrix_text(v) + b' '
    if binary: return sized(fmt, out)
    return lb + b"(BlockRef '" + name + b"' " + out + b')'
)py";

// A stream of the given version: its header, the bytes, and its end.
inline std::string stream_of(int32_t version, const std::string& body) {
  char header[48];
  std::snprintf(header, sizeof(header), "(DWF V%02d.%02d)", version / 100, version % 100);
  return header + body + "(EndOfDWF)\r\n";
}

// A file writing a whole stream into memory, opened for the target version and form.
struct Stream_Writer {
  Memory_Stream stream;
  WT_File file;
  Stream_Writer(bool binary, int32_t target_version, WT_File::Mode mode = WT_File::Mode_Write) {
    attach_memory(file, stream, binary);
    file.set_open_callback([](WT_File&) { return WT_Result::Result_Done; });
    file.set_file_mode(mode);
    file.heuristics().choose_target_version(target_version, &file);
  }
  std::string text() const { return std::string(stream.bytes.begin(), stream.bytes.end()); }
};

// The lines a read gives: one per object (its class code and what the describer makes of it),
// then the result that ended the loop.
using Lines = std::vector<std::string>;
using Describer = std::function<std::string(WT_Object&, WT_File&)>;

// Runs the reading loop over the stream in the mode (1 or 4), describing each object fetched
// after the header; with bytewise one byte arrives each time the loop asks for more. Mode 4
// needs the whole stream to open, so only its objects after the open are fed by the byte.
inline Lines read_lines(const std::string& stream, bool bytewise, const Describer& describe,
                        WT_File::Mode mode = WT_File::Mode_Read) {
  WT_File file;
  Feed feed;
  feed.bytes = bytes_of(stream);
  attach_feed(file, feed, mode);
  if (WT_Result::Enum opened = file.open_file())
    return {"open gave " + std::to_string(opened)};
  Lines lines;
  if (mode == WT_File::Mode_Read_Directory) {
    lines.push_back("directory of " + std::to_string(file.directory().count_items()));
    bytewise = false;
  }
  feed.arrived = bytewise ? feed.position : static_cast<int64_t>(feed.bytes.size());
  feed.ended = !bytewise;
  const int64_t bound = 64 + 8 * static_cast<int64_t>(feed.bytes.size());
  for (int64_t call = 0; call < bound; ++call) {
    const WT_Result::Enum result = file.run_next_object();
    if (result == WT_Result::Result_Need_More_Input) {
      if (feed.arrived < static_cast<int64_t>(feed.bytes.size()))
        ++feed.arrived;
      else
        feed.ended = true;
      continue;
    }
    WT_Object* object = file.fetched_object();
    if (result == WT_Result::Result_Done) {
      if (object != nullptr && object->class_code() != WT_Class_Code::DWF_Header)
        lines.push_back(std::to_string(object->class_code()) + " " + describe(*object, file));
      continue;
    }
    lines.push_back(result == WT_Result::Result_End_Marker_Reached
                        ? "end"
                        : "result " + std::to_string(result));
    file.close_file();
    return lines;
  }
  lines.push_back("no end");
  return lines;
}

// Both feeds must give the same lines; the whole feed's are returned.
inline Lines read_lines_both_ways(const std::string& stream, const Describer& describe) {
  const Lines whole = read_lines(stream, false, describe);
  EXPECT_EQ(whole, read_lines(stream, true, describe)) << "fed whole and one byte at a time";
  return whole;
}

// Reads the record's opcode, lets the object discard its operands, and gives the text of the
// opcode that follows (the record is followed by "(EndOfDWF)"), or the discard's failure.
inline std::string discard_then_next(const std::string& record, WT_Object& object) {
  WT_File file;
  Feed feed;
  feed.bytes = bytes_of(record + "(EndOfDWF)");
  attach_feed(file, feed);
  file.set_header_read(true);
  WT_Opcode opcode;
  if (WT_Result::Enum result = opcode.read_next(file, false))
    return "opcode " + std::to_string(result);
  if (WT_Result::Enum result = object.discard_operands(opcode, file))
    return "discard " + std::to_string(result);
  if (WT_Result::Enum result = opcode.read_next(file, false))
    return "next " + std::to_string(result);
  return opcode.text();
}

// Runs the tail checker on the bytes; "ok N" when it passes.
inline std::string check_tail(const std::string& bytes, const char* environment = "") {
  char path[] = "/tmp/w2d_tail_XXXXXX";
  const int descriptor = mkstemp(path);
  if (descriptor < 0) return "no file";
  const bool written =
      write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  close(descriptor);
  std::string output;
  if (written) {
    const std::string command = std::string(environment) + " python3 " DWF_TEST_DATA_DIR
                                "/w2d/directory_tail.py " + path + " 2>&1";
    if (FILE* pipe = popen(command.c_str(), "r")) {
      for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe))
        if (c != '\n') output += static_cast<char>(c);
      pclose(pipe);
    }
  }
  unlink(path);
  return output;
}

// A block reference as its binary directory entry, so that two compare by every field their
// format carries (with offset and size).
inline std::string entry_hex(const WT_BlockRef& reference) {
  WT_File file;
  Memory_Stream stream;
  attach_memory(file, stream, true);
  file.heuristics().choose_target_version(599, &file);
  WT_BlockRef copy(reference);
  if (WT_Result::Enum result = copy.emit_record(file, true, false))
    return "entry gave " + std::to_string(result);
  return hex(stream.bytes);
}

}  // namespace w2d_test

#endif
