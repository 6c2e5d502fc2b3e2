// The block reference's field table, and the copy, equality and size that walk it. Reading
// and writing the records come with the block-reference forms.
#include "w2d/BlockRef.h"

#include "w2d/stream/File.h"

namespace {

// One line of the format table. The mask needs 64 bits because there are 36 rows.
struct Format_Row {
  int32_t format;
  const char* name;
  // Bit n: row n is carried.
  uint64_t rows;
};

// Bits first..last set.
constexpr uint64_t span(int32_t first, int32_t last) {
  // Both ends are included: span(0, 4) is 0x1F. The one being shifted must be 64 bits wide, since
  // rows 32 to 35 lie beyond a 32-bit integer.
  uint64_t bits = 0;
  for (int32_t row = first; row <= last; ++row) bits |= uint64_t{1} << row;
  return bits;
}

constexpr uint64_t row(int32_t number) { return uint64_t{1} << number; }

// The single place that decides which fields a format carries; copying, equality and size all
// follow it. User, for example, carries rows 0 to 4, 6 and 9. A changed mask changes the record
// length as well.
const Format_Row format_rows[] = {
    {WT_BlockRef::Graphics_Hdr, "Graphics_Hdr", span(0, 7) | span(21, 32)},
    {WT_BlockRef::Overlay_Hdr, "Overlay_Hdr", span(0, 9) | span(21, 33)},
    {WT_BlockRef::Redline_Hdr, "Redline_Hdr", span(0, 7) | row(9) | span(21, 33)},
    {WT_BlockRef::Thumbnail, "Thumbnail", span(0, 6) | row(9) | row(21) | span(34, 35)},
    {WT_BlockRef::Preview, "Preview", span(0, 6) | row(9) | row(21) | span(34, 35)},
    {WT_BlockRef::Overlay_Preview, "Overlay_Preview",
     span(0, 6) | span(9, 10) | row(21) | span(34, 35)},
    {WT_BlockRef::EmbedFont, "EmbedFont", span(0, 4) | row(6)},
    {WT_BlockRef::Graphics, "Graphics", span(0, 4) | row(6)},
    {WT_BlockRef::Overlay, "Overlay", span(0, 4) | row(6)},
    {WT_BlockRef::Redline, "Redline", span(0, 4) | row(6)},
    {WT_BlockRef::User, "User", span(0, 4) | row(6) | row(9)},
    {WT_BlockRef::Null, "Null", span(0, 1) | span(6, 7)},
    {WT_BlockRef::Global_Sheet, "Global_Sheet", span(0, 4) | row(6) | span(11, 12)},
    {WT_BlockRef::Global, "Global", span(0, 4) | row(6) | span(13, 20)},
    {WT_BlockRef::Signature, "Signature", span(0, 4) | row(6) | row(9)},
    {WT_BlockRef::No_Fields, nullptr, 0},
};

// The binary size of each row's field, in row order: GUID records 24 bytes, file times 16,
// field codes 10, flags 1, the password record 40 and the matrix its 16 doubles.
const int32_t row_binary_sizes[WT_BlockRef::Row_Count] = {
    4, 4, 24, 16, 16, 10, 1, 1, 10, 24, 24, 4, 16, 24, 16, 1, 16, 24,
    16, 24, 16, 4, 1, 1, 1, 8, 10, 2, 10, 16, 2, 16, 16, 40, 12, 128,
};

// Null for a format outside the table. No_Fields is found, but its entry has a null name and an
// empty mask, so rows_of and format_name answer the same for it as for an unknown format.
const Format_Row* find_format(int32_t format) noexcept {
  for (const Format_Row& entry : format_rows)
    if (entry.format == format) return &entry;
  return nullptr;
}

}  // namespace

// Goes through set_format, although m_format is Null already, so that the directory record length
// is computed: 18 for this format.
WT_BlockRef::WT_BlockRef() { set_format(Null); }

WT_BlockRef::WT_BlockRef(int32_t format) : m_format(format) {}

// WT_Item is built afresh rather than copied, which keeps the new object out of the other's list.
// Fields the format does not carry stay at their defaults, because the assignment skips them.
WT_BlockRef::WT_BlockRef(const WT_BlockRef& other) : WT_Item(), WT_Attribute(other) {
  *this = other;
}

WT_BlockRef& WT_BlockRef::operator=(const WT_BlockRef& other) {
  if (this == &other) return *this;
  // Recomputes the directory record length instead of copying it, so a source built with the
  // format constructor, whose length is still 0, gives a copy with the right one.
  set_format(other.m_format);
  m_file_offset = other.m_file_offset;
  m_block_size = other.m_block_size;
  m_line_indentation = other.m_line_indentation;
  // Starts at 2 because rows 0 and 1 have no case in copy_row; the offset and the size were copied
  // above whatever the format. The reading state (stages, field opcode, passed-over mark) is not
  // copied and remains this object's own.
  for (int32_t row = 2; row < Row_Count; ++row)
    if (carries_row(m_format, row)) copy_row(row, other);
  m_matrix_35 = other.m_matrix_35;
  return *this;
}

WT_BlockRef::~WT_BlockRef() = default;

// Valid only for an object made with new; the caller must not use it afterwards.
void WT_BlockRef::free_item() { delete this; }

WT_Result::Enum WT_BlockRef::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_blockref(), file);
}

// The formats must match before the rows are walked, so one mask serves both sides. Two references
// of the same format without rows, such as No_Fields, are equal. The matrix counts only for
// formats that carry row 35, although assignment copies it for every format.
bool WT_BlockRef::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::BlockRef) return false;
  const auto& reference = static_cast<const WT_BlockRef&>(other);
  if (reference.m_format != m_format) return false;
  for (int32_t row = 2; row < Row_Count; ++row)
    if (carries_row(m_format, row) && !row_equal(row, reference)) return false;
  return true;
}

uint64_t WT_BlockRef::rows_of(int32_t format) noexcept {
  const Format_Row* entry = find_format(format);
  return entry == nullptr ? 0 : entry->rows;
}

// The range check comes before the shift, because shifting by a negative count or by 64 and more
// is undefined.
bool WT_BlockRef::carries_row(int32_t format, int32_t row) noexcept {
  if (row < 0 || row >= Row_Count) return false;
  return (rows_of(format) & (uint64_t{1} << row)) != 0;
}

// Callers have to test for null before using the name as text.
const char* WT_BlockRef::format_name(int32_t format) noexcept {
  const Format_Row* entry = find_format(format);
  return entry == nullptr ? nullptr : entry->name;
}

// Adds up the sizes of the carried rows. For Graphics, rows 0 to 4 and 6 give 4 + 4 + 24 + 16 + 16
// + 1 = 65, so a directory entry counts 68 and a plain record, without row 0, 64. A format outside
// the table gives 3.
int32_t WT_BlockRef::binary_size(bool as_directory_entry) const noexcept {
  // The two code bytes and the closing '}'.
  int32_t size = 3;
  for (int32_t row = as_directory_entry ? 0 : 1; row < Row_Count; ++row)
    if (carries_row(m_format, row)) size += row_binary_sizes[row];
  return size;
}

// The format is stored first because binary_size reads it. For Graphics the length becomes 68 + 5
// = 73. Field values are not reset: a field the new format carries shows whatever it held before.
// Code that assigns m_format directly leaves the length stale.
void WT_BlockRef::set_format(int32_t format) noexcept {
  m_format = format;
  // The '{' and the int32 size field come before what binary_size counts.
  m_directory_record_length = binary_size(true) + 5;
}

// Copies one field without asking whether the format carries it; the caller checks that. Rows
// without a case are ignored. A new row needs a case here and in row_equal, a size in
// row_binary_sizes, a higher Row_Count and a bit in the formats that carry it.
void WT_BlockRef::copy_row(int32_t row, const WT_BlockRef& source) {
  switch (row) {
    case 2:
      m_guid_2 = source.m_guid_2;
      break;
    case 3:
      m_time_3 = source.m_time_3;
      break;
    case 4:
      m_time_4 = source.m_time_4;
      break;
    case 5:
      m_encryption_5 = source.m_encryption_5;
      break;
    case 6:
      m_flag_6 = source.m_flag_6;
      break;
    case 7:
      m_flag_7 = source.m_flag_7;
      break;
    case 8:
      m_meaning_8 = source.m_meaning_8;
      break;
    case 9:
      m_guid_9 = source.m_guid_9;
      break;
    case 10:
      m_guid_10 = source.m_guid_10;
      break;
    case 11:
      m_integer_11 = source.m_integer_11;
      break;
    case 12:
      m_time_12 = source.m_time_12;
      break;
    case 13:
      m_guid_13 = source.m_guid_13;
      break;
    case 14:
      m_time_14 = source.m_time_14;
      break;
    case 15:
      m_flag_15 = source.m_flag_15;
      break;
    case 16:
      m_time_16 = source.m_time_16;
      break;
    case 17:
      m_guid_17 = source.m_guid_17;
      break;
    case 18:
      m_time_18 = source.m_time_18;
      break;
    case 19:
      m_guid_19 = source.m_guid_19;
      break;
    case 20:
      m_time_20 = source.m_time_20;
      break;
    case 21:
      m_integer_21 = source.m_integer_21;
      break;
    case 22:
      m_flag_22 = source.m_flag_22;
      break;
    case 23:
      m_flag_23 = source.m_flag_23;
      break;
    case 24:
      m_flag_24 = source.m_flag_24;
      break;
    case 25:
      m_real_25 = source.m_real_25;
      break;
    case 26:
      m_orientation_26 = source.m_orientation_26;
      break;
    case 27:
      m_short_27 = source.m_short_27;
      break;
    case 28:
      m_alignment_28 = source.m_alignment_28;
      break;
    case 29:
      m_pair_29 = source.m_pair_29;
      break;
    case 30:
      m_short_30 = source.m_short_30;
      break;
    case 31:
      m_pair_31 = source.m_pair_31;
      break;
    case 32:
      m_corners_32 = source.m_corners_32;
      break;
    case 33:
      m_password_33 = source.m_password_33;
      break;
    case 34:
      m_triple_34 = source.m_triple_34;
      break;
    case 35:
      m_matrix_35 = source.m_matrix_35;
      break;
    default:
      break;
  }
}

// The counterpart of copy_row, with the same row numbers. A row without a case counts as equal, so
// a case left out here would hide a difference instead of reporting one.
bool WT_BlockRef::row_equal(int32_t row, const WT_BlockRef& other) const {
  switch (row) {
    case 2:
      return m_guid_2 == other.m_guid_2;
    case 3:
      return m_time_3 == other.m_time_3;
    case 4:
      return m_time_4 == other.m_time_4;
    case 5:
      return m_encryption_5 == other.m_encryption_5;
    case 6:
      return m_flag_6 == other.m_flag_6;
    case 7:
      return m_flag_7 == other.m_flag_7;
    case 8:
      return m_meaning_8 == other.m_meaning_8;
    case 9:
      return m_guid_9 == other.m_guid_9;
    case 10:
      return m_guid_10 == other.m_guid_10;
    case 11:
      return m_integer_11 == other.m_integer_11;
    case 12:
      return m_time_12 == other.m_time_12;
    case 13:
      return m_guid_13 == other.m_guid_13;
    case 14:
      return m_time_14 == other.m_time_14;
    case 15:
      return m_flag_15 == other.m_flag_15;
    case 16:
      return m_time_16 == other.m_time_16;
    case 17:
      return m_guid_17 == other.m_guid_17;
    case 18:
      return m_time_18 == other.m_time_18;
    case 19:
      return m_guid_19 == other.m_guid_19;
    case 20:
      return m_time_20 == other.m_time_20;
    case 21:
      return m_integer_21 == other.m_integer_21;
    case 22:
      return m_flag_22 == other.m_flag_22;
    case 23:
      return m_flag_23 == other.m_flag_23;
    case 24:
      return m_flag_24 == other.m_flag_24;
    // An exact comparison with no tolerance. A NaN here makes a reference unequal even to its own
    // copy.
    case 25:
      return m_real_25 == other.m_real_25;
    case 26:
      return m_orientation_26 == other.m_orientation_26;
    case 27:
      return m_short_27 == other.m_short_27;
    case 28:
      return m_alignment_28 == other.m_alignment_28;
    case 29:
      return m_pair_29 == other.m_pair_29;
    case 30:
      return m_short_30 == other.m_short_30;
    case 31:
      return m_pair_31 == other.m_pair_31;
    case 32:
      return m_corners_32 == other.m_corners_32;
    case 33:
      return m_password_33 == other.m_password_33;
    case 34:
      return m_triple_34 == other.m_triple_34;
    case 35:
      // The cast makes the left operand a plain WT_Matrix, so the comparison uses the matrix's
      // equality and not a member operator of WT_Matrix_IO.
      return static_cast<const WT_Matrix&>(m_matrix_35) == other.m_matrix_35;
    default:
      return true;
  }
}
