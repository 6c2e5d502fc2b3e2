// The default stream callbacks of a W2D file, over a C stdio stream held as the stream handle.
// File names go to the system as UTF-8.
#include <cstdio>
#include <string>

#include "w2d/stream/File.h"

namespace {

// Null while no stream is open, so each callback tests the result before use. The cast is right
// only for a handle that default_open stored, or for another FILE*.
FILE* stream_of(WT_File& file) noexcept { return static_cast<FILE*>(file.stream_handle()); }

// UTF-16 to UTF-8; a unit of a broken surrogate pair becomes U+FFFD, so that a bad name fails to
// open rather than naming some other file.
std::string utf8_from_utf16(int32_t count, const DWFCore::DWFWChar* units) {
  std::string text;
  // A unit outside a pair takes at most 3 bytes and a pair takes 4 for its two units, so the text
  // never outgrows this.
  text.reserve(static_cast<std::size_t>(count) * 3);
  for (int32_t i = 0; i < count; ++i) {
    uint32_t code = units[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      // Each half gives 10 bits: D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600, written
      // below as F0 9F 98 80.
      code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
      // The low half is used up; left in place it would come round again as a broken one and add a
      // U+FFFD.
      ++i;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = 0xFFFD;
    }
    if (code < 0x80) {
      text += static_cast<char>(code);
    } else if (code < 0x800) {
      text += static_cast<char>(0xC0 | (code >> 6));
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      text += static_cast<char>(0xE0 | (code >> 12));
      text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | (code >> 18));
      text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return text;
}

}  // namespace

WT_Result::Enum WT_File::default_open(WT_File& file) {
  // Opening over a live handle would lose the only pointer to its stream, which could then never
  // be closed.
  if (file.stream_handle() != nullptr) return WT_Result::Result_Stream_Already_Open;
  const char* mode = nullptr;
  switch (file.file_mode()) {
    case Mode_Read:
    case Mode_Read_Directory:
      mode = "rb";
      break;
    case Mode_Write:
    case Mode_Write_Directory:
      // Text mode for ASCII streams, as stdio's line-end translation is what the reader's
      // CR CR LF trailers allow for.
      mode = file.heuristics().binary() ? "wb" : "w";
      break;
    case Mode_Update_Directory:
      // Needs an existing file and keeps its contents, where "wb" would empty it. On such a stream
      // stdio wants a seek between a read and a following write.
      mode = "r+b";
      break;
    default:
      return WT_Result::Result_Stream_Open_Failed;
  }
  WT_Toolkit_String& name = file.filename();
  // Stays null for a name of neither form, which then fails just as a refused fopen does.
  FILE* stream = nullptr;
  if (name.form() == WT_Toolkit_String::ASCII_Form) {
    stream = std::fopen(name.narrow_text(), mode);
  } else if (name.form() == WT_Toolkit_String::Wide_Form) {
    stream = std::fopen(utf8_from_utf16(name.length(), name.wide_text()).c_str(), mode);
  }
  if (stream == nullptr) return WT_Result::Result_Stream_Open_Failed;
  file.set_stream_handle(stream);
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_File::default_close(WT_File& file) {
  FILE* stream = stream_of(file);
  if (stream == nullptr) return WT_Result::Result_Stream_Not_Open;
  std::fclose(stream);
  // The FILE is gone after fclose whatever that returned. Clearing the handle makes a second close
  // answer Result_Stream_Not_Open and lets default_open run again.
  file.set_stream_handle(nullptr);
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_File::default_read(WT_File& file, int32_t count, int32_t& count_read,
                                      void* buffer) {
  count_read = 0;
  if (count < 0 || (count > 0 && buffer == nullptr)) return WT_Result::Result_Bad_Stream_Data;
  FILE* stream = stream_of(file);
  if (stream == nullptr) return WT_Result::Result_Stream_Read_Failed;
  if (std::feof(stream)) return WT_Result::Result_Stream_At_End;
  const std::size_t got = std::fread(buffer, 1, static_cast<std::size_t>(count), stream);
  // A short read is still Result_Done: with 10 bytes left and 64 asked for, count_read is 10, and
  // the end flag that fread set makes the next call answer Result_Stream_At_End.
  count_read = static_cast<int32_t>(got);
  return got == 0 ? WT_Result::Result_Stream_Read_Failed : WT_Result::Result_Done;
}

WT_Result::Enum WT_File::default_seek(WT_File& file, int32_t distance, int32_t& distance_moved) {
  distance_moved = 0;
  FILE* stream = stream_of(file);
  // A negative distance moves back. Success also clears the end flag, so default_read works again
  // after a seek from the end.
  if (stream == nullptr || std::fseek(stream, distance, SEEK_CUR) != 0)
    return WT_Result::Result_Stream_At_End;
  distance_moved = distance;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_File::default_end_seek(WT_File& file) {
  FILE* stream = stream_of(file);
  if (stream == nullptr || std::fseek(stream, 0, SEEK_END) != 0)
    return WT_Result::Result_Stream_At_End;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_File::default_tell(WT_File& file, int32_t& position) {
  FILE* stream = stream_of(file);
  // A missing stream takes the same way out as a failed ftell, and position is then left
  // untouched.
  const long where = stream == nullptr ? -1 : std::ftell(stream);
  // Stream positions are int32 throughout the toolkit; a larger one cannot be told truly.
  if (where < 0 || where > INT32_MAX) return WT_Result::Result_Stream_At_End;
  position = static_cast<int32_t>(where);
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_File::default_write(WT_File& file, int32_t count, const void* bytes) {
  FILE* stream = stream_of(file);
  if (stream == nullptr || count < 0) return WT_Result::Result_Stream_Write_Failed;
  if (count == 0) return WT_Result::Result_Done;
  // A partial write counts as failed, without telling how much went out. Success means only that
  // stdio took the bytes: they may wait in its buffer until the stream is closed.
  if (std::fwrite(bytes, 1, static_cast<std::size_t>(count), stream) !=
      static_cast<std::size_t>(count))
    return WT_Result::Result_Stream_Write_Failed;
  return WT_Result::Result_Done;
}
