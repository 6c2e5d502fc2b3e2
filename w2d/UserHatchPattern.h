// A hatch of the stream's own: a number, two size values and an ordered list of hatch entries.
// The entries are shared, by reference count, between the copies of the attribute, so that
// copying a pattern does not copy their values. The toolkit carries the values; it does not
// draw hatches.
//
//   '{' int32 size, uint16 384, int16 number, '}'                              size 5
//   '{' int32 size, uint16 384, int16 number, uint16 first, uint16 second, uint16 count,
//       count * (5 int32 line values, uint32 n, n int32 values), '}'   size 11 + sum(24 + 4n)
//   "(UserHatchPattern" number ")"
//   "(UserHatchPattern" number first "," second count
//       count * ("(" v1 v2 v3 v4 [v5 n n*value] ")") ")"
//
// Binary values are signed 16.16 fixed point, taken through single precision on the way out
// and held to the int32 range.
#ifndef W2D_USERHATCHPATTERN_H
#define W2D_USERHATCHPATTERN_H

#include <cstdint>
#include <vector>

#include "dwfcore/CountedObject.h"
#include "w2d/Attribute.h"

class WT_User_Hatch_Pattern : public WT_Attribute {
 public:
  // One hatch entry: five line values and an array of further values. Holders follow the
  // counted-object protocol: addReference when they take it, dropReference and, when that
  // returns 0, destroySelf when they let go.
  class Hatch_Pattern : public DWFCore::DWFCountedObject {
   public:
    static constexpr int32_t Line_Value_Count = 5;

    // Copies array_count values (none without an array). Throws a WT_Result carrying
    // Result_No_Memory when the copy cannot be allocated.
    Hatch_Pattern(const double (&line_values)[Line_Value_Count], uint32_t array_count,
                  const double* array);
    Hatch_Pattern(const Hatch_Pattern&) = delete;
    Hatch_Pattern& operator=(const Hatch_Pattern&) = delete;
    ~Hatch_Pattern() override;

    // Line values are numbered 1 to 5 (the fifth travels only with the array in ASCII
    // streams); any other number gives 0.
    double line_value(int32_t number) const noexcept;
    uint32_t array_count() const noexcept { return m_array_count; }
    const double* array() const noexcept { return m_array; }
    // Every value equal (a NaN is never equal).
    bool same_value(const Hatch_Pattern& other) const noexcept;

   private:
    double m_line_values[Line_Value_Count];
    uint32_t m_array_count;
    double* m_array = nullptr;
  };

  // The number of a pattern that names none.
  static constexpr int16_t No_Pattern = -1;

  WT_User_Hatch_Pattern() noexcept = default;
  WT_User_Hatch_Pattern(int16_t pattern_number, uint16_t first_size, uint16_t second_size) noexcept
      : m_pattern_number(pattern_number), m_first_size(first_size), m_second_size(second_size) {}
  // The copies share the other's entries. They throw a WT_Result carrying Result_No_Memory when
  // the list of entries cannot be allocated.
  WT_User_Hatch_Pattern(const WT_User_Hatch_Pattern& other);
  WT_User_Hatch_Pattern& operator=(const WT_User_Hatch_Pattern& other);
  ~WT_User_Hatch_Pattern() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::User_Hatch_Pattern; }
  // More than 65,535 entries, or a block larger than its size field can count, is refused with
  // Result_Not_Supported before anything is written.
  WT_Result::Enum emit(WT_File& file) override;
  // Resumable in both forms. A missing separator, an ASCII array count of 0, or binary counts
  // that do not add up to the block's size is Result_Bad_Stream_Data; any form but the two above
  // is Result_Opcode_Form_Mismatch. Values are kept as they arrive, so counts that a stream only
  // claims cost no memory.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // By the block's size, or up to the opcode's ')'.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;
  // Number, both sizes and the entries position by position (the same shared entry, or equal).
  bool same_value(const WT_User_Hatch_Pattern& other) const noexcept;

  int16_t pattern_number() const noexcept { return m_pattern_number; }
  void set_pattern_number(int16_t pattern_number) noexcept { m_pattern_number = pattern_number; }
  // The size values a stream carries first and second after the number.
  uint16_t first_size() const noexcept { return m_first_size; }
  void set_first_size(uint16_t size) noexcept { m_first_size = size; }
  uint16_t second_size() const noexcept { return m_second_size; }
  void set_second_size(uint16_t size) noexcept { m_second_size = size; }

  int32_t entry_count() const noexcept { return static_cast<int32_t>(m_entries.size()); }
  // The entry at a position below entry_count, else null.
  const Hatch_Pattern* entry(int32_t position) const noexcept;
  // Appends a share of the entry; Result_No_Memory when the list cannot grow.
  WT_Result::Enum add_entry(Hatch_Pattern* entry);
  // Lets go of every entry.
  void clear_entries() noexcept;

 private:
  WT_Result::Enum read_ascii(const WT_Opcode& opcode, WT_File& file);
  WT_Result::Enum read_binary(const WT_Opcode& opcode, WT_File& file);
  WT_Result::Enum emit_ascii(WT_File& file) const;
  WT_Result::Enum emit_binary(WT_File& file) const;
  // Appends the entry of the values read.
  WT_Result::Enum add_entry_read();

  int16_t m_pattern_number = No_Pattern;
  uint16_t m_first_size = 0;
  uint16_t m_second_size = 0;
  std::vector<Hatch_Pattern*> m_entries;

  // Reading state: the stage, the entry being read and the failure a failed read repeats.
  // Copies do not take it.
  int32_t m_stage = 0;
  uint16_t m_entry_count_read = 0;
  uint16_t m_entry_index = 0;
  int32_t m_line_value_index = 0;
  double m_line_values_read[Hatch_Pattern::Line_Value_Count] = {};
  uint32_t m_array_count_read = 0;
  std::vector<double> m_array_read;
  // The bytes of the binary block accounted for so far.
  int64_t m_block_bytes = 0;
  WT_Result::Enum m_failure = WT_Result::Result_Done;
};

#endif
