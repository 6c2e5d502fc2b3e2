// The user fill pattern's shared bitmap, copies and comparison; reading and writing come with
// its opcode.
#include "w2d/UserFillPattern.h"

#include <cstring>
#include <new>

#include "w2d/stream/File.h"

namespace {

const char* const option_names[] = {"(FillPatternScale"};

}  // namespace

WT_User_Fill_Pattern::Fill_Pattern::Fill_Pattern(uint16_t second_dimension,
                                                 uint16_t first_dimension, uint32_t data_size,
                                                 const uint8_t* data)
    : m_first_dimension(first_dimension),
      m_second_dimension(second_dimension),
      m_data_size(data == nullptr ? 0 : data_size) {
  if (m_data_size == 0) return;
  m_data = new (std::nothrow) uint8_t[m_data_size];
  if (m_data == nullptr) throw WT_Result(WT_Result::Result_No_Memory);
  std::memcpy(m_data, data, m_data_size);
}

WT_User_Fill_Pattern::Fill_Pattern::~Fill_Pattern() { delete[] m_data; }

bool WT_User_Fill_Pattern::Fill_Pattern::same_value(const Fill_Pattern& other) const noexcept {
  if (m_first_dimension != other.m_first_dimension ||
      m_second_dimension != other.m_second_dimension || m_data_size != other.m_data_size)
    return false;
  return m_data_size == 0 || std::memcmp(m_data, other.m_data, m_data_size) == 0;
}

int32_t WT_User_Fill_Pattern::WT_User_Fill_Pattern_Option_Code::look_up_option_number() const {
  return position_in(option_names, 1);
}

WT_User_Fill_Pattern::WT_User_Fill_Pattern(int16_t pattern_number,
                                           Fill_Pattern* fill_pattern) noexcept
    : m_pattern_number(pattern_number) {
  set_fill_pattern(fill_pattern);
}

WT_User_Fill_Pattern::WT_User_Fill_Pattern(const WT_User_Fill_Pattern& other) noexcept
    : WT_Attribute(other),
      m_pattern_number(other.m_pattern_number),
      m_scale(other.m_scale),
      m_scale_present(other.m_scale_present) {
  set_fill_pattern(other.m_fill_pattern);
}

WT_User_Fill_Pattern& WT_User_Fill_Pattern::operator=(const WT_User_Fill_Pattern& other) noexcept {
  m_pattern_number = other.m_pattern_number;
  m_scale_present = other.m_scale_present;
  m_scale = other.m_scale;
  set_fill_pattern(other.m_fill_pattern);
  return *this;
}

WT_User_Fill_Pattern::~WT_User_Fill_Pattern() { release_fill_pattern(); }

void WT_User_Fill_Pattern::set_fill_pattern(Fill_Pattern* fill_pattern) noexcept {
  // The new share is taken before the old one goes, so that setting the bitmap already held
  // never destroys it.
  if (fill_pattern != nullptr) fill_pattern->addReference();
  release_fill_pattern();
  m_fill_pattern = fill_pattern;
}

void WT_User_Fill_Pattern::release_fill_pattern() noexcept {
  if (m_fill_pattern != nullptr && m_fill_pattern->dropReference() == 0)
    m_fill_pattern->destroySelf();
  m_fill_pattern = nullptr;
}

void WT_User_Fill_Pattern::set_scale(double scale) noexcept {
  m_scale.set_scale(scale);
  m_scale_present = true;
}

WT_Result::Enum WT_User_Fill_Pattern::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_user_fill_pattern(), file);
}

bool WT_User_Fill_Pattern::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::User_Fill_Pattern) return false;
  return same_value(static_cast<const WT_User_Fill_Pattern&>(other));
}

bool WT_User_Fill_Pattern::same_value(const WT_User_Fill_Pattern& other) const noexcept {
  if (m_pattern_number != other.m_pattern_number || !m_scale.same_scale(other.m_scale))
    return false;
  if (m_fill_pattern == nullptr || other.m_fill_pattern == nullptr)
    return m_fill_pattern == other.m_fill_pattern;
  return m_fill_pattern == other.m_fill_pattern ||
         m_fill_pattern->same_value(*other.m_fill_pattern);
}
