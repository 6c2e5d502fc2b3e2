// A fill pattern of the stream's own: a number, optionally a bitmap, and a scale. The bitmap is
// shared, by reference count, between the copies of the attribute (the object read from the
// stream, the renditions' members), so that copying a pattern does not copy its bytes.
//
//   '{' int32 size, uint16 382, int16 number, '}'                          size 5: no bitmap
//   '{' int32 size, uint16 382, int16 number, uint16 first, uint16 second,
//       uint32 scale (16.16 fixed point), uint32 n, n bytes, '}'            size 17 + n
//   "(UserFillPattern" number ")"
//   "(UserFillPattern" number first "," second [ "(FillPatternScale" real ")" ]
//       "(" n hex bytes ")" ")"
//
// The scale travels as an unsigned 16.16 value: the writer holds it to 0 .. 65535.99998.
#ifndef W2D_USERFILLPATTERN_H
#define W2D_USERFILLPATTERN_H

#include <cstdint>
#include <vector>

#include "dwfcore/CountedObject.h"
#include "w2d/Attribute.h"
#include "w2d/Optioncode.h"
#include "w2d/PatternScale.h"

class WT_User_Fill_Pattern : public WT_Attribute {
 public:
  // The bitmap: two dimensions and bytes that the toolkit carries and compares but never
  // interprets. Holders follow the counted-object protocol: addReference when they take it,
  // dropReference and, when that returns 0, destroySelf when they let go.
  class Fill_Pattern : public DWFCore::DWFCountedObject {
   public:
    // Copies data_size bytes; without bytes the bitmap holds none and its size is 0. Throws a
    // WT_Result carrying Result_No_Memory when the copy cannot be allocated.
    Fill_Pattern(uint16_t second_dimension, uint16_t first_dimension, uint32_t data_size,
                 const uint8_t* data);
    Fill_Pattern(const Fill_Pattern&) = delete;
    Fill_Pattern& operator=(const Fill_Pattern&) = delete;
    ~Fill_Pattern() override;

    // The dimension a stream carries first, and the one it carries second.
    uint16_t first_dimension() const noexcept { return m_first_dimension; }
    uint16_t second_dimension() const noexcept { return m_second_dimension; }
    uint32_t data_size() const noexcept { return m_data_size; }
    const uint8_t* data() const noexcept { return m_data; }
    // Equal dimensions, size and bytes.
    bool same_value(const Fill_Pattern& other) const noexcept;

   private:
    uint16_t m_first_dimension;
    uint16_t m_second_dimension;
    uint32_t m_data_size;
    uint8_t* m_data = nullptr;
  };

  // Recognises the option nested in the pattern's ASCII opcode.
  class WT_User_Fill_Pattern_Option_Code : public WT_Optioncode {
   public:
    static constexpr int32_t Scale_Option_Number = 1;

   protected:
    // 1 for "(FillPatternScale", 0 for any other token.
    int32_t look_up_option_number() const override;
  };

  // The number of a pattern that names none.
  static constexpr int16_t No_Pattern = -1;

  WT_User_Fill_Pattern() noexcept = default;
  explicit WT_User_Fill_Pattern(int16_t pattern_number) noexcept
      : m_pattern_number(pattern_number) {}
  // Shares the bitmap (which may be null).
  WT_User_Fill_Pattern(int16_t pattern_number, Fill_Pattern* fill_pattern) noexcept;
  // The copies share the other's bitmap and take its number, scale and scale-present flag.
  WT_User_Fill_Pattern(const WT_User_Fill_Pattern& other) noexcept;
  WT_User_Fill_Pattern& operator=(const WT_User_Fill_Pattern& other) noexcept;
  ~WT_User_Fill_Pattern() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::User_Fill_Pattern; }
  // The ASCII form carries the scale whenever the pattern has one (scale_present). A bitmap of
  // more bytes than a block's size field can count is refused with Result_Not_Supported.
  WT_Result::Enum emit(WT_File& file) override;
  // Resumable in both forms. A missing separator, a size field that does not match the
  // bitmap's bytes, or an option other than the scale is Result_Bad_Stream_Data; any form but
  // the two above is Result_Opcode_Form_Mismatch. The bitmap's bytes are kept as they arrive,
  // so a size that a stream only claims costs no memory.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // By the block's size, or up to the opcode's ')'.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;
  // The number, the bitmaps (both absent, or equal) and the scale (a NaN is never equal); the
  // scale-present flag does not count.
  bool same_value(const WT_User_Fill_Pattern& other) const noexcept;

  int16_t pattern_number() const noexcept { return m_pattern_number; }
  void set_pattern_number(int16_t pattern_number) noexcept { m_pattern_number = pattern_number; }
  const WT_Pattern_Scale& scale() const noexcept { return m_scale; }
  // True when a scale was read from an ASCII stream, set, or copied from a pattern that had one.
  bool scale_present() const noexcept { return m_scale_present; }
  void set_scale(double scale) noexcept;
  const Fill_Pattern* fill_pattern() const noexcept { return m_fill_pattern; }
  // Shares the bitmap (null for none), letting go of the one held before.
  void set_fill_pattern(Fill_Pattern* fill_pattern) noexcept;

 private:
  void release_fill_pattern() noexcept;
  WT_Result::Enum read_binary(const WT_Opcode& opcode, WT_File& file);
  WT_Result::Enum read_ascii(const WT_Opcode& opcode, WT_File& file);
  // The next piece of the bitmap's bytes, raw or as hexadecimal pairs.
  WT_Result::Enum read_data(WT_File& file, bool hex);
  // Makes the bitmap read this pattern's own.
  WT_Result::Enum keep_bitmap_read();
  WT_Result::Enum emit_binary(WT_File& file) const;
  WT_Result::Enum emit_ascii(WT_File& file);

  int16_t m_pattern_number = No_Pattern;
  WT_Pattern_Scale m_scale;
  bool m_scale_present = false;
  Fill_Pattern* m_fill_pattern = nullptr;
  // Its cached option number is the recognised option (-1 until looked up).
  WT_User_Fill_Pattern_Option_Code m_option_code;

  // Reading state: the stage, the bitmap's values and the bytes that have arrived, and the
  // failure a failed read repeats. Copies do not take it.
  int32_t m_stage = 0;
  uint16_t m_first_read = 0;
  uint16_t m_second_read = 0;
  uint32_t m_data_size_read = 0;
  uint32_t m_data_arrived = 0;
  int32_t m_piece = 0;
  std::vector<uint8_t> m_data_read;
  WT_Result::Enum m_failure = WT_Result::Result_Done;
};

#endif
