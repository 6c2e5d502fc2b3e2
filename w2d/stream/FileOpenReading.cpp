// Opening in the directory modes: the trailer search at the end of the stream, the directory
// offset before it, and the placing of the stream at the directory. The trailer search and the
// seeks go straight through the stream callbacks; the reads of the header, the offset and the
// directory go through the file's readers.
#include "w2d/stream/FileOpenReading.h"

#include <cstring>
#include <initializer_list>

#include "w2d/Directory.h"
#include "w2d/stream/File.h"
#include "w2d/Object.h"
#include "w2d/stream/Opcode.h"
#include "w2d/stream/StreamFormat.h"
#include "w2d/stream/LittleEndian.h"

namespace {

using WT_Stream_Format::Trailer;
using WT_Stream_Format::Trailers;

// The endings come in pairs of the same length, ASCII first; they are tried in this order.
constexpr int32_t Trailer_Pairs = 3;
constexpr int32_t Longest_Trailer = 17;
// The directory writes its offset as "%011u".
constexpr int32_t Ascii_Offset_Length = 11;

bool fits_int32(int64_t value) noexcept { return value >= INT32_MIN && value <= INT32_MAX; }

// A relative seek that must move exactly the distance asked.
bool seek_exactly(WT_File& file, int32_t distance) {
  WT_Stream_Seek_Callback seek = file.seek_callback();
  if (seek == nullptr) return false;
  int32_t moved = 0;
  return seek(file, distance, moved) == WT_Result::Result_Done && moved == distance;
}

bool seek_end(WT_File& file) {
  WT_Stream_End_Seek_Callback end_seek = file.end_seek_callback();
  return end_seek != nullptr && end_seek(file) == WT_Result::Result_Done;
}

WT_Result::Enum tell(WT_File& file, int32_t& position) {
  WT_Stream_Tell_Callback tell_callback = file.tell_callback();
  if (tell_callback == nullptr) return WT_Result::Result_Stream_Open_Failed;
  position = -1;
  if (WT_Result::Enum result = tell_callback(file, position)) return result;
  return position < 0 ? WT_Result::Result_Stream_Open_Failed : WT_Result::Result_Done;
}

// count bytes straight from the read callback; a callback that delivers in pieces is asked
// again until it delivers nothing.
bool read_exactly(WT_File& file, int32_t count, uint8_t* bytes) {
  WT_Stream_Read_Callback read = file.read_callback();
  if (read == nullptr) return false;
  int32_t have = 0;
  while (have < count) {
    int32_t got = 0;
    const WT_Result::Enum result = read(file, count - have, got, bytes + have);
    if (got <= 0 || got > count - have) return false;
    have += got;
    if (result != WT_Result::Result_Done && have < count) return false;
  }
  return true;
}

// Seeks to `distance` bytes before the end of the stream.
bool seek_before_end(WT_File& file, int32_t distance) {
  return seek_end(file) && seek_exactly(file, -distance);
}

bool is_directory(const WT_Object* object) {
  return object != nullptr && object->class_code() == WT_Class_Code::Directory;
}

bool is_directory_opcode(const WT_Opcode& opcode) {
  if (opcode.form() == WT_Opcode::Sized_Binary) return opcode.binary_code() == 352;
  return opcode.form() == WT_Opcode::Named && std::strcmp(opcode.text(), "(Directory") == 0;
}

// The directory modes need a stream that has a directory, and a target version whose close
// writes one. A stream's own version is the drawing version its header gave: a stream older
// than 0.55 was written without a directory, whatever the file is set to write.
bool refuses_directory(WT_File& file) {
  return WT_Stream_Format::refuses_directory_close(file.heuristics().target_version()) ||
         WT_Stream_Format::refuses_directory_close(file.drawing_version());
}

}  // namespace

WT_Result::Enum WT_Directory_Opening::continue_open(WT_File& file) {
  WT_Result::Enum result = WT_Result::Result_Done;
  switch (file.file_mode()) {
    case WT_File::Mode_Read_Directory:
      result = read_directory(file);
      break;
    case WT_File::Mode_Update_Directory:
      result = open_for_update(file);
      break;
    default:
      return WT_Result::Result_Done;
  }
  if (result == WT_Result::Result_Done) return result;
  // A stream that could not be opened is released as a read stream is, writing nothing: the
  // close of the update mode would otherwise end the stream wherever the failed open left it
  // standing, also when the file is destroyed.
  file.set_file_mode(WT_File::Mode_Read);
  file.close_file();
  return result;
}

WT_Result::Enum WT_Directory_Opening::find_trailer(WT_File& file, bool& found, bool& binary,
                                                   int32_t& distance) {
  found = false;
  int32_t start = 0;
  if (WT_Result::Enum result = tell(file, start)) return result;
  uint8_t bytes[Longest_Trailer];
  for (int32_t pair = 0; pair < Trailer_Pairs && !found; ++pair) {
    const Trailer& ascii = Trailers[pair];
    const Trailer& binary_form = Trailers[pair + Trailer_Pairs];
    if (!seek_before_end(file, ascii.length)) return WT_Result::Result_Stream_Open_Failed;
    if (!read_exactly(file, ascii.length, bytes)) return WT_Result::Result_Stream_Open_Failed;
    for (const Trailer* trailer : {&ascii, &binary_form}) {
      if (std::memcmp(bytes, trailer->bytes, static_cast<size_t>(trailer->length)) != 0) continue;
      found = true;
      binary = trailer->binary;
      distance = trailer->length + trailer->offset_length;
      break;
    }
  }
  // Back to where the search began.
  int32_t position = 0;
  if (tell(file, position) != WT_Result::Result_Done) return WT_Result::Result_Stream_Open_Failed;
  if (!seek_exactly(file, start - position)) return WT_Result::Result_Stream_Open_Failed;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Directory_Opening::seek_to_directory(WT_File& file, uint32_t offset) {
  if (!seek_end(file)) return WT_Result::Result_Not_Supported;
  int32_t end = 0;
  if (tell(file, end) != WT_Result::Result_Done) return WT_Result::Result_Not_Supported;
  const int64_t distance = static_cast<int64_t>(offset) - end;
  if (!fits_int32(distance) || !seek_exactly(file, static_cast<int32_t>(distance)))
    return WT_Result::Result_Not_Supported;
  int32_t position = 0;
  if (tell(file, position) != WT_Result::Result_Done ||
      static_cast<int64_t>(position) != static_cast<int64_t>(offset))
    return WT_Result::Result_Not_Supported;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Directory_Opening::read_directory_offset(WT_File& file, bool binary,
                                                            uint32_t& offset) {
  if (binary) {
    uint8_t bytes[4];
    if (WT_Result::Enum result = file.read_bytes(4, bytes)) return result;
    offset = WT_Little_Endian::read_uint32(bytes);
    return WT_Result::Result_Done;
  }
  const int32_t start = file.logical_position();
  if (WT_Result::Enum result = file.read_decimal_uint32(offset)) return result;
  // The offset fills its field; a number that ends early is no offset the directory wrote.
  if (file.logical_position() - start != Ascii_Offset_Length)
    return WT_Result::Result_Bad_Stream_Data;
  // The byte that ended the number was given back; it belongs to the trailer, and the lazy skip
  // drops it before the next read.
  return file.skip_bytes(1);
}

WT_Result::Enum WT_Directory_Opening::read_directory(WT_File& file) {
  if (WT_Result::Enum result = file.fetch_next_object()) return result;
  if (refuses_directory(file)) return WT_Result::Result_Stream_Open_Failed;
  bool found = false;
  bool binary = true;
  int32_t distance = 0;
  if (WT_Result::Enum result = find_trailer(file, found, binary, distance)) return result;
  // A stream without a trailer has no directory to read.
  if (!found) return WT_Result::Result_Stream_Open_Failed;
  file.heuristics().set_binary(binary);
  if (!seek_before_end(file, distance)) return WT_Result::Result_Stream_Open_Failed;
  uint32_t offset = 0;
  // The ASCII endings are also how a stream of version 6 ends whose last object is named (its
  // ')' then stands before the end of the stream), so an ending is no proof of a directory: an
  // offset that is no number, or one that does not stand before itself, means there is none.
  if (WT_Result::Enum result = read_directory_offset(file, binary, offset))
    return result == WT_Result::Result_Bad_Stream_Data ? WT_Result::Result_Stream_Open_Failed
                                                       : result;
  if (!seek_end(file)) return WT_Result::Result_Stream_Open_Failed;
  int32_t size = 0;
  if (tell(file, size) != WT_Result::Result_Done) return WT_Result::Result_Stream_Open_Failed;
  if (static_cast<int64_t>(offset) > static_cast<int64_t>(size) - distance)
    return WT_Result::Result_Stream_Open_Failed;
  const int64_t to_directory = static_cast<int64_t>(offset) - size;
  if (!fits_int32(to_directory) || !seek_exactly(file, static_cast<int32_t>(to_directory)))
    return WT_Result::Result_Stream_Open_Failed;
  WT_Opcode opcode;
  if (WT_Result::Enum result = opcode.read_next(file, false)) return result;
  if (!is_directory_opcode(opcode)) return WT_Result::Result_Stream_Open_Failed;
  // The whole directory is there to be read: a wait for more input means a cut stream.
  WT_Result::Enum result = file.directory().read_operands(opcode, file);
  if (result == WT_Result::Result_Need_More_Input) result = WT_Result::Result_Bad_Stream_Data;
  if (result != WT_Result::Result_Done) return result;
  return seek_to_directory(file, file.directory().directory_offset());
}

WT_Result::Enum WT_Directory_Opening::open_for_update(WT_File& file) {
  bool directory_read = false;
  WT_Result::Enum result = WT_Result::Result_Done;
  while (result == WT_Result::Result_Done) {
    result = file.fetch_next_object();
    if (result != WT_Result::Result_Done) break;
    WT_Object* object = file.fetched_object();
    if (object == nullptr) return WT_Result::Result_Not_Supported;
    result = object->dispatch(file);
    if (result == WT_Result::Result_Done && is_directory(object)) directory_read = true;
  }
  // Only a stream read whole to its end marker is opened for writing over its end.
  if (result != WT_Result::Result_End_Marker_Reached) return result;
  if (refuses_directory(file)) return WT_Result::Result_Stream_Open_Failed;
  // Without a directory the file would stand at offset 0 and write over the header.
  if (!directory_read) return WT_Result::Result_Stream_Open_Failed;
  // The directory's action has made the file's directory a copy of it; what is written next
  // goes where it stood, in the form its trailer gives.
  const uint32_t offset = file.directory().directory_offset();
  if (WT_Result::Enum placed = seek_to_directory(file, offset)) return placed;
  bool found = false;
  bool binary = true;
  int32_t distance = 0;
  if (WT_Result::Enum searched = find_trailer(file, found, binary, distance)) return searched;
  if (!found) return WT_Result::Result_Stream_Open_Failed;
  file.heuristics().set_binary(binary);
  return seek_to_directory(file, offset);
}
