// An object of an opcode the toolkit does not know, kept as its raw bytes (opcode included) so
// that a program that reads a stream and writes it again loses nothing, and so that reading goes
// on in step after it.
//
// What is kept, by the opcode's form:
//
//   Named         "(" name, then every operand byte up to and including the ')' that closes the
//                 object (quoted text, escapes, nested parentheses and '{' blocks inside)
//   Sized_Binary  "{", int32 size, uint16 code, then size - 2 bytes: the operands and the '}'
//
// Single bytes, bare words and a lone ')' cannot be kept: their extent is not known.
#ifndef W2D_UNKNOWN_H
#define W2D_UNKNOWN_H

#include <cstdint>
#include <vector>

#include "w2d/stream/FIFO.h"
#include "w2d/Object.h"

class WT_Unknown : public WT_Object {
 public:
  WT_Unknown() noexcept = default;
  // A copy has the kept bytes of the original and no read under way. Copies throw
  // WT_Result::Result_No_Memory when the bytes cannot be had.
  WT_Unknown(const WT_Unknown& other);
  WT_Unknown& operator=(const WT_Unknown& other);
  ~WT_Unknown() override;

  // No class of the stream: kind and code 0.
  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::None; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Unknown; }

  // discard_operands, then the object is materialized.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  // The file's action for unknown objects.
  WT_Result::Enum dispatch(WT_File& file) override;
  // Writes the kept bytes back unchanged, outside any compressed run: an open run is ended first
  // and compression stays allowed for what follows.
  WT_Result::Enum emit(WT_File& file) override;
  // Reads the operands and keeps the raw bytes; resumable. A sized block of size 0 gives
  // Result_Empty_Binary_Block; one whose size cannot hold the code and the '}' (below 3) is
  // malformed; any form but Named and Sized_Binary gives Result_Opcode_Form_Mismatch. The kept
  // bytes grow as they arrive, so a claimed size costs no memory before its bytes are there.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;

  // The kept bytes are counted in 32 bits, so that objects above 64 KiB are kept whole.
  int32_t kept_length() const noexcept { return static_cast<int32_t>(m_kept_bytes.size()); }
  // Null when nothing is kept.
  const uint8_t* kept_bytes() const noexcept {
    return m_kept_bytes.empty() ? nullptr : m_kept_bytes.data();
  }

 protected:
  std::vector<uint8_t> m_kept_bytes;

 private:
  WT_Result::Enum fail(WT_Result::Enum code) noexcept;
  WT_Result::Enum keep(int32_t count, const uint8_t* bytes) noexcept;

  enum Stage : int32_t {
    Stage_Start = 0,
    Stage_Named_Operands = 1,  // up to the closing ')'
    Stage_Block_Bytes = 2,     // the rest of a sized block
    Stage_Complete = 3,
    Stage_Failed = 4,
  };
  Stage m_stage = Stage_Start;
  WT_Result::Enum m_failure = WT_Result::Result_Done;
  int32_t m_block_remaining = 0;
  // The bytes the skip to the closing ')' consumes, gathered while a named object is read.
  WT_FIFO<uint8_t> m_capture;
};

#endif
