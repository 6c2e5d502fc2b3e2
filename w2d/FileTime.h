// A file time of a block (created, modified and the like), kept as the two 32-bit words the
// stream carries: a field of block references, and an object of its own. The toolkit gives the
// words no meaning.
//
//   binary  '{'  int32 11  uint16 333  uint32 low word  uint32 high word  '}'   16 bytes
//   ASCII   "(Time " low word "%011u" ' ' high word "%011u" ')'
//
// Both forms have a fixed length, so a block reference that embeds file times keeps its length
// when it is rewritten.
#ifndef W2D_FILETIME_H
#define W2D_FILETIME_H

#include <cstdint>

#include "w2d/Object.h"

class WT_FileTime : public WT_Object {
 public:
  WT_FileTime() noexcept = default;
  WT_FileTime(uint32_t low_word, uint32_t high_word) noexcept
      : m_low_word(low_word), m_high_word(high_word) {}
  WT_FileTime(const WT_FileTime&) noexcept = default;
  WT_FileTime& operator=(const WT_FileTime&) noexcept = default;
  ~WT_FileTime() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Informational; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::FileTime; }
  // The fixed form of the file's kind, after a pending block reference; inside a block
  // reference that the rendition writes there is none to let out.
  WT_Result::Enum emit(WT_File& file) override;
  // The record alone, with nothing let out first: also a field of block references, which the
  // rendition writes inside their own record.
  WT_Result::Enum emit_record(WT_File& file) const;
  // The named or the sized binary form (else Result_Opcode_Form_Mismatch); resumable. A binary
  // time that does not end in '}' is Result_Bad_Stream_Data. Discarding reads it too.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;

  // True when the other object is no file time or either word differs.
  bool differs_from(const WT_Object& other) const noexcept;
  bool operator==(const WT_FileTime& other) const noexcept { return !differs_from(other); }
  bool operator!=(const WT_FileTime& other) const noexcept { return differs_from(other); }

  uint32_t low_word() const noexcept { return m_low_word; }
  uint32_t high_word() const noexcept { return m_high_word; }
  void set(uint32_t low_word, uint32_t high_word) noexcept {
    m_low_word = low_word;
    m_high_word = high_word;
  }

 protected:
  // The operand bytes of the binary form, from the low word to the closing '}'.
  static constexpr int32_t Binary_Operand_Size = 9;

  uint32_t m_low_word = 0;
  uint32_t m_high_word = 0;
  int32_t m_stage = 0;
};

#endif
