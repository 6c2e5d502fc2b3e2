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
class WT_Opcode;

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
  // The end of a record that carries a counted run: the length (an int32 in the form of the
  // opcode), the bytes (raw in the sized binary form, hexadecimal pairs in the named form) and
  // the record's close, resumably. A negative length, and in the sized binary form one that is
  // not `room` (what the block's size leaves for the bytes), are malformed.
  WT_Result::Enum read_counted_run(const WT_Opcode& opcode, WT_File& file, int64_t room);
  // Puts the run read into data, as an owned array of its count, and frees the room;
  // Result_No_Memory when the copy cannot be had.
  WT_Result::Enum hand_over(WT_Held_Array<uint8_t>& data);

 private:
  std::vector<uint8_t> m_bytes;
  int32_t m_count = 0;
  int32_t m_done = 0;
  // Where read_counted_run stands: 0 the length, 1 the bytes, 2 the close.
  int32_t m_stage = 0;
};

#endif
