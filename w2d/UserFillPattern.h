// A fill pattern of the stream's own: a number, optionally a bitmap, and a scale. The bitmap is
// shared, by reference count, between the copies of the attribute (the object read from the
// stream, the renditions' members), so that copying a pattern does not copy its bytes.
#ifndef W2D_USERFILLPATTERN_H
#define W2D_USERFILLPATTERN_H

#include <cstdint>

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

  int16_t m_pattern_number = No_Pattern;
  WT_Pattern_Scale m_scale;
  bool m_scale_present = false;
  Fill_Pattern* m_fill_pattern = nullptr;
  // Its cached option number is the recognised option (-1 until looked up).
  WT_User_Fill_Pattern_Option_Code m_option_code;
};

#endif
