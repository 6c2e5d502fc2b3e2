// The user hatch pattern: its shared entries, copies and comparison. Writing and reading are in
// w2d/UserHatchPatternStream.cpp.
#include "w2d/UserHatchPattern.h"

#include <cstddef>
#include <new>

#include "w2d/stream/OperandReaders.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"

namespace {

// Gives up one share of an entry. The caller must not use the pointer afterwards, since the last
// holder's call destroys the object. The entry must not be null; add_entry ensures this by never
// storing a null one.
void release(WT_User_Hatch_Pattern::Hatch_Pattern* entry) noexcept {
  if (entry->dropReference() == 0) entry->destroySelf();
}

}  // namespace

// A null array forces the count to 0 whatever array_count says, so a finished entry has a non-null
// m_array exactly when its count is above 0.
WT_User_Hatch_Pattern::Hatch_Pattern::Hatch_Pattern(const double (&line_values)[Line_Value_Count],
                                                    uint32_t array_count, const double* array)
    : m_array_count(array == nullptr ? 0 : array_count) {
  for (int32_t i = 0; i < Line_Value_Count; ++i) m_line_values[i] = line_values[i];
  if (m_array_count == 0) return;
  m_array = new (std::nothrow) double[m_array_count];
  if (m_array == nullptr) throw WT_Result(WT_Result::Result_No_Memory);
  for (uint32_t i = 0; i < m_array_count; ++i) m_array[i] = array[i];
}

WT_User_Hatch_Pattern::Hatch_Pattern::~Hatch_Pattern() { delete[] m_array; }

// Numbers start at 1 and the storage at 0: number 1 reads index 0 and number 5 reads index 4. Both
// 0 and 6 give 0.0, which a caller cannot tell from a stored zero.
double WT_User_Hatch_Pattern::Hatch_Pattern::line_value(int32_t number) const noexcept {
  if (number < 1 || number > Line_Value_Count) return 0.0;
  return m_line_values[number - 1];
}

bool WT_User_Hatch_Pattern::Hatch_Pattern::same_value(const Hatch_Pattern& other) const noexcept {
  for (int32_t i = 0; i < Line_Value_Count; ++i)
    if (!(m_line_values[i] == other.m_line_values[i])) return false;
  if (m_array_count != other.m_array_count) return false;
  for (uint32_t i = 0; i < m_array_count; ++i)
    if (!(m_array[i] == other.m_array[i])) return false;
  return true;
}

// The list is copied in the body so that a failed allocation can be turned into a WT_Result. No
// share is taken until the list exists, so a throw leaves the reference counts as they were. The
// reading state starts at its defaults, even when the other pattern is halfway through a read.
WT_User_Hatch_Pattern::WT_User_Hatch_Pattern(const WT_User_Hatch_Pattern& other)
    : WT_Attribute(other),
      m_pattern_number(other.m_pattern_number),
      m_first_size(other.m_first_size),
      m_second_size(other.m_second_size) {
  try {
    m_entries = other.m_entries;
  } catch (const std::bad_alloc&) {
    throw WT_Result(WT_Result::Result_No_Memory);
  }
  for (Hatch_Pattern* entry : m_entries) entry->addReference();
}

// The new list is built in a local first: if that throws, this pattern still has its old entries
// and values.
WT_User_Hatch_Pattern& WT_User_Hatch_Pattern::operator=(const WT_User_Hatch_Pattern& other) {
  if (this == &other) return *this;
  std::vector<Hatch_Pattern*> entries;
  try {
    entries = other.m_entries;
  } catch (const std::bad_alloc&) {
    throw WT_Result(WT_Result::Result_No_Memory);
  }
  // The other's entries are shared before this pattern's go, so that an entry both hold
  // survives.
  for (Hatch_Pattern* entry : entries) entry->addReference();
  clear_entries();
  m_entries.swap(entries);
  m_pattern_number = other.m_pattern_number;
  m_first_size = other.m_first_size;
  m_second_size = other.m_second_size;
  return *this;
}

WT_User_Hatch_Pattern::~WT_User_Hatch_Pattern() { clear_entries(); }

const WT_User_Hatch_Pattern::Hatch_Pattern* WT_User_Hatch_Pattern::entry(
    int32_t position) const noexcept {
  if (position < 0 || position >= entry_count()) return nullptr;
  return m_entries[static_cast<std::size_t>(position)];
}

WT_Result::Enum WT_User_Hatch_Pattern::add_entry(Hatch_Pattern* entry) {
  if (entry == nullptr) return WT_Result::Result_Done;
  try {
    // The slot comes first and the share second, so a failed push_back leaves the entry's count
    // unchanged.
    m_entries.push_back(entry);
  } catch (const std::bad_alloc&) {
    return WT_Result::Result_No_Memory;
  }
  entry->addReference();
  return WT_Result::Result_Done;
}

void WT_User_Hatch_Pattern::clear_entries() noexcept {
  for (Hatch_Pattern* entry : m_entries) release(entry);
  m_entries.clear();
}

WT_Result::Enum WT_User_Hatch_Pattern::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_user_hatch_pattern(), file);
}

bool WT_User_Hatch_Pattern::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::User_Hatch_Pattern) return false;
  return same_value(static_cast<const WT_User_Hatch_Pattern&>(other));
}

bool WT_User_Hatch_Pattern::same_value(const WT_User_Hatch_Pattern& other) const noexcept {
  if (m_pattern_number != other.m_pattern_number || m_first_size != other.m_first_size ||
      m_second_size != other.m_second_size || m_entries.size() != other.m_entries.size())
    return false;
  // Comparing the pointers first saves work between copies and also decides the result for NaN:
  // two patterns sharing one entry that holds a NaN are equal, while separate entries holding the
  // same NaN are not.
  for (std::size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i] != other.m_entries[i] && !m_entries[i]->same_value(*other.m_entries[i]))
      return false;
  return true;
}

WT_Result::Enum WT_User_Hatch_Pattern::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::User_Hatch_Pattern_Action);
}

WT_Result::Enum WT_User_Hatch_Pattern::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  return WT_Operand_Readers::skip_block_or_named(opcode, file);
}
