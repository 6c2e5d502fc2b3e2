// The leftover input of a finished zlib run. The decoder reads the stream in blocks and so
// usually takes bytes past its run's end; they are kept in the file and served before the rest
// of the stream by three callbacks that stand in for the read, seek and seek-end callbacks
// until the kept bytes are used up.
#include "w2d/stream/File.h"

namespace {

constexpr int32_t smaller(int32_t a, int32_t b) noexcept { return a < b ? a : b; }

}  // namespace

WT_Result::Enum WT_File::hand_back_input(int32_t count, const void* bytes) {
  if (count < 0 || (count > 0 && bytes == nullptr)) return WT_Result::Result_Bad_Stream_Data;
  if (count == 0) return WT_Result::Result_Done;
  const auto* data = static_cast<const uint8_t*>(bytes);
  if (m_leftover_input.is_empty()) {
    if (WT_Result::Enum result = m_leftover_input.append(count, data)) return result;
  } else {
    // Bytes handed back while some are still kept were read after those, from the front of the
    // buffer, so they go back in front of them, in order.
    for (int32_t i = count - 1; i >= 0; --i) {
      if (WT_Result::Enum result = m_leftover_input.push_front(data[i])) return result;
    }
  }
  if (m_saved_read_callback == nullptr) {
    m_saved_read_callback = m_read_callback;
    m_saved_seek_callback = m_seek_callback;
    m_saved_end_seek_callback = m_end_seek_callback;
    m_read_callback = leftover_read;
    m_seek_callback = leftover_seek;
    m_end_seek_callback = leftover_end_seek;
  }
  return WT_Result::Result_Done;
}

namespace {

// Puts the stream's own callbacks back once the leftover bytes are used up.
void restore_callbacks(WT_File& file, WT_Stream_Read_Callback read, WT_Stream_Seek_Callback seek,
                       WT_Stream_End_Seek_Callback end_seek) noexcept {
  file.set_read_callback(read);
  file.set_seek_callback(seek);
  file.set_end_seek_callback(end_seek);
}

}  // namespace

WT_Result::Enum WT_File::leftover_read(WT_File& file, int32_t count, int32_t& count_read,
                                       void* buffer) {
  count_read = 0;
  if (count < 0 || (count > 0 && buffer == nullptr)) return WT_Result::Result_Bad_Stream_Data;
  WT_FIFO<uint8_t>& leftover = file.m_leftover_input;
  const int32_t taken = smaller(count, leftover.count());
  if (WT_Result::Enum result = leftover.pop(taken, static_cast<uint8_t*>(buffer))) return result;
  count_read = taken;
  if (!leftover.is_empty()) return WT_Result::Result_Done;
  const WT_Stream_Read_Callback read = file.m_saved_read_callback;
  restore_callbacks(file, read, file.m_saved_seek_callback,
                           file.m_saved_end_seek_callback);
  file.m_saved_read_callback = nullptr;
  file.m_saved_seek_callback = nullptr;
  file.m_saved_end_seek_callback = nullptr;
  if (taken == count || read == nullptr) return WT_Result::Result_Done;
  int32_t more = 0;
  const WT_Result::Enum result =
      read(file, count - taken, more, static_cast<uint8_t*>(buffer) + taken);
  if (more > 0 && more <= count - taken) count_read += more;
  // The bytes taken from the buffer are delivered whatever the stream says; it says it again
  // on the next read.
  if (taken > 0) return WT_Result::Result_Done;
  return result;
}

WT_Result::Enum WT_File::leftover_seek(WT_File& file, int32_t distance, int32_t& distance_moved) {
  distance_moved = 0;
  // The bytes before the leftover ones are gone: there is no way back.
  if (distance < 0) return WT_Result::Result_Stream_At_End;
  WT_FIFO<uint8_t>& leftover = file.m_leftover_input;
  const int32_t dropped = smaller(distance, leftover.count());
  leftover.drop(dropped);
  distance_moved = dropped;
  if (!leftover.is_empty()) return WT_Result::Result_Done;
  const WT_Stream_Seek_Callback seek = file.m_saved_seek_callback;
  restore_callbacks(file, file.m_saved_read_callback, seek,
                           file.m_saved_end_seek_callback);
  file.m_saved_read_callback = nullptr;
  file.m_saved_seek_callback = nullptr;
  file.m_saved_end_seek_callback = nullptr;
  if (dropped == distance || seek == nullptr) return WT_Result::Result_Done;
  int32_t moved = 0;
  const WT_Result::Enum result = seek(file, distance - dropped, moved);
  if (moved > 0 && moved <= distance - dropped) distance_moved += moved;
  if (dropped > 0) return WT_Result::Result_Done;
  return result;
}

WT_Result::Enum WT_File::leftover_end_seek(WT_File& file) {
  file.m_leftover_input.clear();
  const WT_Stream_End_Seek_Callback end_seek = file.m_saved_end_seek_callback;
  restore_callbacks(file, file.m_saved_read_callback, file.m_saved_seek_callback,
                           end_seek);
  file.m_saved_read_callback = nullptr;
  file.m_saved_seek_callback = nullptr;
  file.m_saved_end_seek_callback = nullptr;
  return end_seek == nullptr ? WT_Result::Result_Stream_At_End : end_seek(file);
}
