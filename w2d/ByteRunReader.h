// Private to the W2D layer: reads a run of bytes whose count a stream gives, raw or as
// hexadecimal pairs, into room that grows with the bytes as they arrive. A count read from a
// file then costs memory only for the bytes that really follow it, however large it claims to
// be, and the run can be read across any number of calls.
#ifndef W2D_BYTERUNREADER_H
#define W2D_BYTERUNREADER_H

#include <cstdint>
#include <vector>

#include "w2d/HeldArray.h"
#include "w2d/stream/Result.h"

class WT_File;

class WT_Byte_Run_Reader {
 public:
  // A new run of count bytes (at least 0).
  void start(int32_t count) noexcept;
  // Resumable: Result_Need_More_Input keeps the place, and the next call goes on. Result_Done
  // once all count bytes are in bytes(); Result_No_Memory when the room cannot grow.
  WT_Result::Enum read(WT_File& file, bool hex_pairs);
  const std::vector<uint8_t>& bytes() const noexcept { return m_bytes; }
  int32_t count() const noexcept { return m_count; }
  // Frees the room.
  void clear() noexcept;
  // Puts the run read into data, as an owned array of its count, and frees the room;
  // Result_No_Memory when the copy cannot be had.
  WT_Result::Enum hand_over(WT_Held_Array<uint8_t>& data);

 private:
  std::vector<uint8_t> m_bytes;
  int32_t m_count = 0;
  int32_t m_done = 0;
};

#endif
