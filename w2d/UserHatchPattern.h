// A hatch of the stream's own: a number, two size values and an ordered list of hatch entries.
// The entries are shared, by reference count, between the copies of the attribute, so that
// copying a pattern does not copy their values. The toolkit carries the values; it does not
// draw hatches.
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
  int16_t m_pattern_number = No_Pattern;
  uint16_t m_first_size = 0;
  uint16_t m_second_size = 0;
  std::vector<Hatch_Pattern*> m_entries;
};

#endif
