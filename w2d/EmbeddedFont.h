// A font embedded in the stream: two codes describing it, two texts (counted bytes) naming it,
// and the font's data bytes.
//
//   binary  '{'  int32 size  uint16 318  int32 value  byte code 1  byte code 2
//           int32 length 1, its bytes  int32 length 2, its bytes  int32 length 3, its bytes  '}'
//           size = length 1 + length 2 + length 3 + 21
//   ASCII   "(Embedded_Font " value ' ' code 1 ' ' code 2 ' ' length 1 ' ' bytes 1 ' '
//           length 2 ' ' bytes 2 " (" length 3 ' ' the data as hexadecimal pairs "))"
//
// The texts are raw bytes in both forms. A length from a file is trusted only as far as the
// bytes arrive: a run is read in bounded pieces, so a large length costs memory only for the
// bytes the stream really holds.
#ifndef W2D_EMBEDDEDFONT_H
#define W2D_EMBEDDEDFONT_H

#include <cstdint>
#include <vector>

#include "w2d/HeldArray.h"
#include "w2d/Object.h"

class WT_Embedded_Font : public WT_Object {
 public:
  // The codes that a stream may carry.
  static constexpr uint8_t First_Code_1 = 1;
  static constexpr uint8_t Last_Code_1 = 4;
  static constexpr uint8_t First_Code_2 = 1;
  static constexpr uint8_t Last_Code_2 = 3;

  WT_Embedded_Font() noexcept = default;
  // The three byte runs as owned copies or the caller's own bytes. Throws a WT_Result when a
  // copy cannot be allocated.
  WT_Embedded_Font(int32_t font_value, uint8_t font_code_1, uint8_t font_code_2,
                   int32_t text_1_length, const uint8_t* text_1, int32_t text_2_length,
                   const uint8_t* text_2, int32_t data_length, const uint8_t* data, bool copy);
  WT_Embedded_Font(const WT_Embedded_Font&) = default;
  WT_Embedded_Font& operator=(const WT_Embedded_Font&) = default;
  ~WT_Embedded_Font() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Stream_Structure; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Embedded_Font; }
  // Result_Not_Supported, after the pending block reference, when the low byte of the value is
  // 0 or a code is out of its range.
  WT_Result::Enum emit(WT_File& file) override;
  // The named and the sized binary forms (else Result_Opcode_Form_Mismatch); resumable. A
  // negative length, a binary size that is not the lengths + 21, and a missing '(' or '}' are
  // Result_Bad_Stream_Data. Discarding reads the operands too.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;

  int32_t font_value() const noexcept { return m_font_value; }
  uint8_t font_code_1() const noexcept { return m_font_code_1; }
  uint8_t font_code_2() const noexcept { return m_font_code_2; }
  void set_font_value(int32_t value) noexcept { m_font_value = value; }
  void set_font_codes(uint8_t code_1, uint8_t code_2) noexcept {
    m_font_code_1 = code_1;
    m_font_code_2 = code_2;
  }
  int32_t font_text_1_length() const noexcept { return m_font_text_1.count(); }
  const uint8_t* font_text_1() const noexcept { return m_font_text_1.items(); }
  int32_t font_text_2_length() const noexcept { return m_font_text_2.count(); }
  const uint8_t* font_text_2() const noexcept { return m_font_text_2.items(); }
  int32_t font_data_length() const noexcept { return m_font_data.count(); }
  const uint8_t* font_data() const noexcept { return m_font_data.items(); }
  // True when the object owns any of its byte runs.
  bool owns_buffers() const noexcept {
    return m_font_text_1.is_owned() || m_font_text_2.is_owned() || m_font_data.is_owned();
  }
  // Each takes length bytes, an owned copy or the caller's bytes; Result_No_Memory when a copy
  // cannot be had.
  WT_Result::Enum set_font_text_1(int32_t length, const uint8_t* bytes, bool copy);
  WT_Result::Enum set_font_text_2(int32_t length, const uint8_t* bytes, bool copy);
  WT_Result::Enum set_font_data(int32_t length, const uint8_t* bytes, bool copy);

 protected:
  int32_t m_font_value = 0;
  uint8_t m_font_code_1 = 0;
  uint8_t m_font_code_2 = 0;
  WT_Held_Array<uint8_t> m_font_text_1;
  WT_Held_Array<uint8_t> m_font_text_2;
  WT_Held_Array<uint8_t> m_font_data;
  int32_t m_stage = 0;

 private:
  WT_Result::Enum read_binary(const WT_Opcode& opcode, WT_File& file);
  WT_Result::Enum read_ascii(const WT_Opcode& opcode, WT_File& file);
  // Reads the run of m_run_length bytes (as hexadecimal pairs when hex) into m_run, a bounded
  // piece at a time, and hands it to target. Resumable through m_run_done.
  WT_Result::Enum read_run(WT_File& file, bool hex, WT_Held_Array<uint8_t>& target);
  // Result_Bad_Stream_Data for a negative length; else the next run to read is of it.
  WT_Result::Enum take_run_length(int32_t length) noexcept;
  // The runs in stream order: the two texts, then the data.
  WT_Held_Array<uint8_t>& run(int32_t index) noexcept;

  // The run being read: which one, its length from the stream, the bytes so far and how many
  // there are.
  int32_t m_run_index = 0;
  int32_t m_run_length = 0;
  int32_t m_run_done = 0;
  std::vector<uint8_t> m_run;
  // The lengths read so far in a binary font, checked against the block's size.
  int64_t m_binary_lengths = 0;
};

#endif
