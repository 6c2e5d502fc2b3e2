// The user fill pattern: its shared bitmap, copies, comparison, writing and reading.
#include "w2d/UserFillPattern.h"

#include <cstring>
#include <new>

#include "w2d/stream/LittleEndian.h"
#include "w2d/stream/OperandReaders.h"
#include "w2d/stream/OperandWriters.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

namespace {

// Handles a fill pattern's number, its optional bitmap and the bitmap's scale: sharing,
// comparison, writing and reading in ASCII and binary. Patterns share a reference-counted
// Fill_Pattern, and set_fill_pattern and release_fill_pattern do the counting for constructors,
// assignment, destructor and reader alike. Reading is a state machine over m_stage, which both
// forms use with separate stage numbers, so a call that ran out of input must be repeated with the
// same opcode. The bitmap's bytes gather in m_data_read and become a Fill_Pattern only when they
// are complete.
const char* const option_names[] = {"(FillPatternScale"};

}  // namespace

// The second dimension comes before the first in the parameter list, the reverse of the order in
// the stream. The bytes are copied, so the caller keeps its own array. Null data makes the size 0
// whatever data_size says, which keeps the stored size in step with the bytes held.
WT_User_Fill_Pattern::Fill_Pattern::Fill_Pattern(uint16_t second_dimension,
                                                 uint16_t first_dimension, uint32_t data_size,
                                                 const uint8_t* data)
    : m_first_dimension(first_dimension),
      m_second_dimension(second_dimension),
      m_data_size(data == nullptr ? 0 : data_size) {
  if (m_data_size == 0) return;
  // The non-throwing form of new lets the failure leave as a WT_Result, the exception that
  // keep_bitmap_read catches.
  m_data = new (std::nothrow) uint8_t[m_data_size];
  if (m_data == nullptr) throw WT_Result(WT_Result::Result_No_Memory);
  std::memcpy(m_data, data, m_data_size);
}

WT_User_Fill_Pattern::Fill_Pattern::~Fill_Pattern() { delete[] m_data; }

bool WT_User_Fill_Pattern::Fill_Pattern::same_value(const Fill_Pattern& other) const noexcept {
  if (m_first_dimension != other.m_first_dimension ||
      m_second_dimension != other.m_second_dimension || m_data_size != other.m_data_size)
    return false;
  // The sizes are known to be equal here, so one length serves both arrays. Without bytes there is
  // nothing to compare, and memcmp is kept away from pointers that may be null.
  return m_data_size == 0 || std::memcmp(m_data, other.m_data, m_data_size) == 0;
}

int32_t WT_User_Fill_Pattern::WT_User_Fill_Pattern_Option_Code::look_up_option_number() const {
  // The 1 is the number of entries in option_names and has to grow with the table.
  return position_in(option_names, 1);
}

// Goes through set_fill_pattern, so the pattern takes a reference of its own to the bitmap; null
// gives a pattern with a number only.
WT_User_Fill_Pattern::WT_User_Fill_Pattern(int16_t pattern_number,
                                           Fill_Pattern* fill_pattern) noexcept
    : m_pattern_number(pattern_number) {
  set_fill_pattern(fill_pattern);
}

// The copy shares the bitmap instead of duplicating its bytes. The stage and the partly read data
// are not taken over.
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
  // Self-assignment needs no test: the reference is added before the old one is dropped, so the
  // count cannot reach 0 in between.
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

// Drops this pattern's share; the holder that brings the count to 0 destroys the bitmap. The
// pointer is cleared afterwards, so a second call, such as the destructor's after a reader has
// already released, does nothing.
void WT_User_Fill_Pattern::release_fill_pattern() noexcept {
  if (m_fill_pattern != nullptr && m_fill_pattern->dropReference() == 0)
    m_fill_pattern->destroySelf();
  m_fill_pattern = nullptr;
}

void WT_User_Fill_Pattern::set_scale(double scale) noexcept {
  m_scale.set_scale(scale);
  // Marks the scale as given. emit_ascii writes the scale option only with this flag, while
  // emit_binary has a fixed field for the scale and writes it with every bitmap.
  m_scale_present = true;
}

// Compares with the current rendition's pattern and leaves it to emit_when_different whether
// anything is written. The rendition takes the new pattern before emit runs, so emit cannot learn
// from it what has changed.
WT_Result::Enum WT_User_Fill_Pattern::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_user_fill_pattern(), file);
}

bool WT_User_Fill_Pattern::operator==(const WT_Attribute& other) const {
  // The class code has to be tested first, since it is what makes the cast below valid.
  if (other.class_code() != WT_Class_Code::User_Fill_Pattern) return false;
  return same_value(static_cast<const WT_User_Fill_Pattern&>(other));
}

// Compares number, scale and bitmap, but not m_scale_present: a scale that was set explicitly
// equals the same scale left at its default.
bool WT_User_Fill_Pattern::same_value(const WT_User_Fill_Pattern& other) const noexcept {
  if (m_pattern_number != other.m_pattern_number || !m_scale.same_scale(other.m_scale))
    return false;
  // With at least one null pointer, the two are equal only when both are null.
  if (m_fill_pattern == nullptr || other.m_fill_pattern == nullptr)
    return m_fill_pattern == other.m_fill_pattern;
  // A shared bitmap is equal to itself without a look at its bytes; separate bitmaps are compared
  // by content.
  return m_fill_pattern == other.m_fill_pattern ||
         m_fill_pattern->same_value(*other.m_fill_pattern);
}

// ---- Writing ----------------------------------------------------------------------------------

namespace {

// The opcode number that write_block_opening puts after the block's size.
constexpr uint16_t Binary_Code = 382;
// A block without a bitmap: code, number and '}'; with one, also the two dimensions, the scale
// and the data size.
constexpr int32_t Size_Without_Bitmap = 5;
// The 5 bytes of the short block plus 2 + 2 for the dimensions, 4 for the scale and 4 for the data
// size make 17. The reader checks the block's size against both constants, so a change of layout
// has to change them too.
constexpr int32_t Size_Without_Data = 17;
// One in 16.16 fixed point: a scale of 1.5 is stored as 98304, and the reader divides by the same
// number to get 1.5 back.
constexpr double Fixed_Point_One = 65536.0;

// The scale as an unsigned 16.16 value, truncated toward zero and held to the range the field
// can carry: negative scales and NaN become 0.
uint32_t fixed_point_scale(double scale) noexcept {
  const double fixed = scale * Fixed_Point_One;
  // Written as a negated comparison because every comparison with NaN is false; a test for fixed
  // <= 0 would let NaN through to the cast.
  if (!(fixed > 0)) return 0;
  // Converting a double beyond the range of uint32 is undefined, so large values are cut off
  // first. A scale of 65536 gives 4294967296 and is written as UINT32_MAX.
  if (fixed >= 4294967295.0) return UINT32_MAX;
  return static_cast<uint32_t>(fixed);
}

}  // namespace

WT_Result::Enum WT_User_Fill_Pattern::emit(WT_File& file) {
  // A pending block reference goes out ahead of the opcode: the scale option would otherwise let
  // it out inside the opcode.
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  // Keeps the block size, 17 plus the data, within int32, and with it the casts of the data size
  // in both writers. The limit holds for ASCII as well, although that form states no block size.
  if (m_fill_pattern != nullptr && m_fill_pattern->data_size() > INT32_MAX - Size_Without_Data)
    return WT_Result::Result_Not_Supported;
  return file.heuristics().binary() ? emit_binary(file) : emit_ascii(file);
}

WT_Result::Enum WT_User_Fill_Pattern::emit_binary(WT_File& file) const {
  // The size goes out ahead of the operands and has to match them exactly: a bitmap of 32 bytes
  // gives 17 + 32 = 49.
  const int32_t size =
      m_fill_pattern == nullptr
          ? Size_Without_Bitmap
          : Size_Without_Data + static_cast<int32_t>(m_fill_pattern->data_size());
  if (WT_Result::Enum result = WT_Operand_Writers::write_block_opening(file, size, Binary_Code))
    return result;
  if (WT_Result::Enum result = file.write_int16(m_pattern_number)) return result;
  if (m_fill_pattern != nullptr) {
    const Fill_Pattern& bitmap = *m_fill_pattern;
    // The order here, first dimension, second dimension, scale, data size, is the one read_binary
    // decodes from its 12-byte header.
    if (WT_Result::Enum result = file.write_uint16(bitmap.first_dimension())) return result;
    if (WT_Result::Enum result = file.write_uint16(bitmap.second_dimension())) return result;
    if (WT_Result::Enum result = file.write_uint32(fixed_point_scale(m_scale.scale())))
      return result;
    if (WT_Result::Enum result = file.write_uint32(bitmap.data_size())) return result;
    // A bitmap may have dimensions and no bytes; its data size of 0 is then followed directly by
    // the closing brace.
    if (bitmap.data_size() > 0) {
      if (WT_Result::Enum result =
              file.write_bytes(static_cast<int32_t>(bitmap.data_size()), bitmap.data()))
        return result;
    }
  }
  return file.write_byte('}');
}

WT_Result::Enum WT_User_Fill_Pattern::emit_ascii(WT_File& file) {
  WT_User_Fill_Pattern& current = file.current_rendition().modify_user_fill_pattern();
  if (m_scale_present) current.m_scale_present = true;
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(UserFillPattern ")) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(m_pattern_number)) return result;
  // Without a bitmap the record is the number alone, and a scale that was set is not written.
  if (m_fill_pattern != nullptr) {
    const Fill_Pattern& bitmap = *m_fill_pattern;
    if (WT_Result::Enum result = WT_Operand_Writers::write_comma_pair(
            file, bitmap.first_dimension(), bitmap.second_dimension()))
      return result;
    // Whenever the pattern has a scale: the current rendition has already taken this pattern
    // when emit_if_changed writes it, so comparing the two would leave the scale out.
    if (m_scale_present) {
      if (WT_Result::Enum result = file.write_byte(' ')) return result;
      if (WT_Result::Enum result = m_scale.emit_option(*this, file)) return result;
    }
    // The data has parentheses of its own, holding the byte count and then the hex digits. The
    // digit after this '(' is how the reader tells the data from the scale option.
    if (WT_Result::Enum result = file.write_text(" (")) return result;
    if (WT_Result::Enum result = file.write_decimal_uint32(bitmap.data_size())) return result;
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
    if (WT_Result::Enum result =
            file.write_hex_bytes(static_cast<int32_t>(bitmap.data_size()), bitmap.data()))
      return result;
    if (WT_Result::Enum result = file.write_byte(')')) return result;
  }
  return file.write_byte(')');
}

// ---- Reading ----------------------------------------------------------------------------------

namespace {

// The places where a read can stop and be taken up again. Read_Start and Read_Failed belong to
// both forms; the stages between them belong to one form each, and the other form's reader answers
// them with Result_Not_Supported.
enum Read_Stage : int32_t {
  Read_Start = 0,
  // The binary form. The number and the byte after it ('}' or the bitmap) are the stages of
  // read_int16_and_peek.
  Read_Binary_Number = 1,
  // Derived from the helper's own offset, because read_int16_and_peek moves m_stage itself,
  // counting from the base it is given. The fixed numbers that follow must stay clear of the
  // helper's range.
  Read_Binary_After_Number = Read_Binary_Number + WT_Operand_Readers::Int16_And_Peek_Next,
  Read_Binary_Bitmap = 3,  // dimensions, scale and data size
  Read_Binary_Data = 4,
  Read_Binary_Close = 5,
  // The ASCII form.
  Read_Number = 10,
  Read_After_Number = 11,  // ')' or the bitmap
  // The two dimensions: read_comma_pair's stages.
  Read_First = 12,
  // The comma and second stages follow read_comma_pair's offsets in the same way; read_ascii also
  // tests for Read_Comma to tell a missing comma from a bad number.
  Read_Comma = Read_First + WT_Operand_Readers::Comma_Pair_Comma,
  Read_Second = Read_First + WT_Operand_Readers::Comma_Pair_Second,
  Read_Before_Option = 15,  // white space, then "(F" of the scale option or the data
  Read_Option_Code = 16,
  Read_Option = 17,
  Read_Data_Open = 18,
  Read_Data_Size = 19,
  Read_Data = 20,
  Read_Data_Close = 21,
  Read_Before_Close = 22,
  Read_Close = 23,  // the opcode's ')'
  Read_Failed = 30,
};

// The bytes of a bitmap are taken in pieces of at most this many, so that the memory held grows
// with the bytes that have arrived, not with the size a stream claims.
constexpr uint32_t Data_Piece = 65536;

}  // namespace

WT_Result::Enum WT_User_Fill_Pattern::read_operands(const WT_Opcode& opcode, WT_File& file) {
  // Once a read has failed for good, further calls return the stored code without touching the
  // file. Results returned without the readers' fail helper leave the stage alone, so the same
  // call can be tried again.
  if (m_stage == Read_Failed) return m_failure;
  if (opcode.form() == WT_Opcode::Sized_Binary) return read_binary(opcode, file);
  if (opcode.form() == WT_Opcode::Named) return read_ascii(opcode, file);
  return WT_Result::Result_Opcode_Form_Mismatch;
}

// Gathers the bitmap's bytes in m_data_read, as hex digits or raw. m_data_arrived counts the
// finished pieces, and a nonzero m_piece means that a piece has been begun. A claimed size of
// 100000 is read as 65536 and then 34464 bytes.
WT_Result::Enum WT_User_Fill_Pattern::read_data(WT_File& file, bool hex) {
  while (m_data_arrived < m_data_size_read) {
    // Skipped when an interrupted piece is resumed, so that the file is asked again for the same
    // count at the same place in the buffer.
    if (m_piece == 0) {
      const uint32_t remaining = m_data_size_read - m_data_arrived;
      m_piece = static_cast<int32_t>(remaining < Data_Piece ? remaining : Data_Piece);
      try {
        m_data_read.resize(static_cast<std::size_t>(m_data_arrived) + m_piece);
      } catch (const std::bad_alloc&) {
        // Back to 0, so that a repeated call tries the allocation again instead of reading into
        // room that was never made.
        m_piece = 0;
        return WT_Result::Result_No_Memory;
      }
    }
    // Worked out anew for each piece, since the resize may have moved the buffer.
    uint8_t* const piece = m_data_read.data() + m_data_arrived;
    if (WT_Result::Enum result =
            hex ? file.read_hex_bytes(m_piece, piece) : file.read_bytes(m_piece, piece))
      return result;
    m_data_arrived += static_cast<uint32_t>(m_piece);
    m_piece = 0;
  }
  return WT_Result::Result_Done;
}

// Turns the gathered bytes into the pattern's bitmap. The constructor copies them, so for a moment
// they are held twice. Memory can run out for the object, which gives null, or for its bytes,
// which throws; both end as Result_No_Memory and leave the pattern without a new bitmap.
WT_Result::Enum WT_User_Fill_Pattern::keep_bitmap_read() {
  Fill_Pattern* bitmap = nullptr;
  try {
    bitmap = new (std::nothrow)
        Fill_Pattern(m_second_read, m_first_read, m_data_size_read, m_data_read.data());
  } catch (const WT_Result&) {
    bitmap = nullptr;
  }
  if (bitmap == nullptr) return WT_Result::Result_No_Memory;
  set_fill_pattern(bitmap);
  // Swapping with an empty vector gives the memory back; clear would be free to keep the capacity.
  std::vector<uint8_t>().swap(m_data_read);
  return WT_Result::Result_Done;
}

// Falls from stage to stage and returns the file's own result when a read cannot finish. The stage
// is advanced only after a step's values are in members, so the next call goes on from there.
WT_Result::Enum WT_User_Fill_Pattern::read_binary(const WT_Opcode& opcode, WT_File& file) {
  auto fail = [this](WT_Result::Enum code) {
    m_stage = Read_Failed;
    m_failure = code;
    return code;
  };
  switch (m_stage) {
    case Read_Start:
      // Done on first entry only, as the stage moves on right after. A bitmap or scale from
      // earlier use therefore cannot survive into a record that has none.
      release_fill_pattern();
      m_scale = WT_Pattern_Scale();
      m_scale_present = false;
      m_stage = Read_Binary_Number;
      [[fallthrough]];
    case Read_Binary_Number:
    case Read_Binary_After_Number: {
      uint8_t byte = 0;
      if (WT_Result::Enum result = WT_Operand_Readers::read_int16_and_peek(
              file, m_stage, Read_Binary_Number, m_pattern_number, byte))
        return result;
      if (byte == '}') {
        if (opcode.binary_size() != Size_Without_Bitmap)
          return fail(WT_Result::Result_Bad_Stream_Data);
        m_stage = Read_Binary_Close;
        break;
      }
      m_stage = Read_Binary_Bitmap;
      [[fallthrough]];
    }
    case Read_Binary_Bitmap: {
      uint8_t bytes[12];
      // The four fixed fields are read as one piece, so the local buffer need not outlive an
      // interrupted call.
      if (WT_Result::Enum result = file.read_bytes(12, bytes)) return result;
      m_first_read = WT_Little_Endian::read_uint16(bytes);
      m_second_read = WT_Little_Endian::read_uint16(bytes + 2);
      m_scale.set_scale(WT_Little_Endian::read_uint32(bytes + 4) / Fixed_Point_One);
      m_data_size_read = WT_Little_Endian::read_uint32(bytes + 8);
      // The size field counts the data too: a data size it does not match is forged.
      if (static_cast<int64_t>(opcode.binary_size()) !=
          Size_Without_Data + static_cast<int64_t>(m_data_size_read))
        return fail(WT_Result::Result_Bad_Stream_Data);
      // Both counters are reset before the stage moves on, since read_data takes whatever they
      // hold as progress already made.
      m_data_arrived = 0;
      m_piece = 0;
      m_stage = Read_Binary_Data;
      [[fallthrough]];
    }
    case Read_Binary_Data:
      if (WT_Result::Enum result = read_data(file, false)) return result;
      if (WT_Result::Enum result = keep_bitmap_read()) return fail(result);
      m_stage = Read_Binary_Close;
      break;
    case Read_Binary_Close:
      break;
    default:
      // A stage of the other form, or none that code sets.
      return WT_Result::Result_Not_Supported;
  }
  // Both kinds of block end here. In the short one this is the brace that was only peeked at after
  // the number.
  uint8_t close = 0;
  if (WT_Result::Enum result = file.read_bytes(1, &close)) return result;
  if (close != '}') return fail(WT_Result::Result_Bad_Stream_Data);
  // Back to the start, so that the same object can read another record.
  m_stage = Read_Start;
  m_materialized = true;
  return WT_Result::Result_Done;
}

// Works in two switches: the first takes the number, the dimensions and the scale option, the
// second the data and the closing parentheses. A break in the first goes on to the second, which
// is also how a call resumed at a later stage gets there.
WT_Result::Enum WT_User_Fill_Pattern::read_ascii(const WT_Opcode& opcode, WT_File& file) {
  auto fail = [this](WT_Result::Enum code) {
    m_stage = Read_Failed;
    m_failure = code;
    return code;
  };
  auto expect_byte = [&file](uint8_t wanted) {
    return WT_Operand_Readers::expect_byte(file, wanted);
  };
  switch (m_stage) {
    case Read_Start:
      release_fill_pattern();
      m_scale = WT_Pattern_Scale();
      m_scale_present = false;
      m_stage = Read_Number;
      [[fallthrough]];
    case Read_Number:
      if (WT_Result::Enum result = file.read_decimal_int16(m_pattern_number)) return result;
      m_stage = Read_After_Number;
      [[fallthrough]];
    case Read_After_Number: {
      uint8_t byte = 0;
      if (WT_Result::Enum result = WT_Operand_Readers::peek_byte(file, byte)) return result;
      // A number alone is a complete pattern. The ')' is only peeked at, because Read_Close has to
      // consume it through the opcode.
      if (byte == ')') {
        m_stage = Read_Close;
        break;
      }
      m_stage = Read_First;
      [[fallthrough]];
    }
    case Read_First:
    case Read_Comma:
    case Read_Second:
      // A missing comma fails the pattern for good; the numbers' failures are the file's own.
      if (WT_Result::Enum result = WT_Operand_Readers::read_comma_pair(
              file, m_stage, Read_First, m_first_read, m_second_read))
        return m_stage == Read_Comma ? fail(result) : result;
      m_stage = Read_Before_Option;
      [[fallthrough]];
    case Read_Before_Option: {
      if (WT_Result::Enum result = file.skip_white_space()) return result;
      // "(F" begins the scale option; the data begins with "(" and a digit.
      uint8_t bytes[2];
      if (WT_Result::Enum result = file.read_bytes(2, bytes)) return result;
      // Pushed back last byte first, so that the next read meets them in their original order.
      if (WT_Result::Enum result = file.push_back_bytes(bytes[1])) return result;
      if (WT_Result::Enum result = file.push_back_bytes(bytes[0])) return result;
      m_stage = bytes[0] == '(' && bytes[1] == 'F' ? Read_Option_Code : Read_Data_Open;
      if (m_stage == Read_Data_Open) break;
      // Clears the number looked up for an earlier option before a new option name is read.
      m_option_code.reset_option_number();
      [[fallthrough]];
    }
    case Read_Option_Code:
      if (WT_Result::Enum result = m_option_code.read_next(file, true)) return result;
      // The name began with "(F", but it still has to be the scale option in full; another name
      // fails the pattern.
      if (m_option_code.form() == WT_Opcode::Close ||
          m_option_code.option_number() != WT_User_Fill_Pattern_Option_Code::Scale_Option_Number)
        return fail(WT_Result::Result_Bad_Stream_Data);
      m_stage = Read_Option;
      [[fallthrough]];
    case Read_Option:
      if (WT_Result::Enum result = m_scale.read_option(*this, m_option_code, file)) return result;
      // Remembered so that emit_ascii writes the option again.
      m_scale_present = true;
      m_stage = Read_Data_Open;
      break;
    case Read_Data_Open:
    case Read_Data_Size:
    case Read_Data:
    case Read_Data_Close:
    case Read_Before_Close:
    case Read_Close:
      break;
    default:
      // A stage of the other form, or none that code sets.
      return WT_Result::Result_Not_Supported;
  }
  switch (m_stage) {
    case Read_Data_Open:
      if (WT_Result::Enum result = file.skip_white_space()) return result;
      if (WT_Result::Enum result = expect_byte('(')) return fail(result);
      m_stage = Read_Data_Size;
      [[fallthrough]];
    case Read_Data_Size:
      if (WT_Result::Enum result = file.read_decimal_uint32(m_data_size_read)) return result;
      // Reset together with the new size and before the stage changes, as in the binary form, so
      // that read_data starts from the first byte.
      m_data_arrived = 0;
      m_piece = 0;
      m_stage = Read_Data;
      [[fallthrough]];
    case Read_Data:
      if (WT_Result::Enum result = read_data(file, true)) return result;
      m_stage = Read_Data_Close;
      [[fallthrough]];
    case Read_Data_Close:
      if (WT_Result::Enum result = file.skip_white_space()) return result;
      if (WT_Result::Enum result = expect_byte(')')) return fail(result);
      if (WT_Result::Enum result = keep_bitmap_read()) return fail(result);
      m_stage = Read_Before_Close;
      [[fallthrough]];
    // White space may stand between the data's ')' and the opcode's. The latter is checked here
    // and left in the stream for Read_Close.
    case Read_Before_Close: {
      uint8_t byte = 0;
      if (WT_Result::Enum result = WT_Operand_Readers::skip_white_space_and_peek(file, byte))
        return result;
      if (byte != ')') return fail(WT_Result::Result_Bad_Stream_Data);
      m_stage = Read_Close;
      [[fallthrough]];
    }
    case Read_Close:
      // The opcode's own ')', through the skip that keeps the nesting depth.
      if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
      m_stage = Read_Start;
      m_materialized = true;
      return WT_Result::Result_Done;
    default:
      return WT_Result::Result_Not_Supported;
  }
}

WT_Result::Enum WT_User_Fill_Pattern::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::User_Fill_Pattern_Action);
}

// Skips a record of either form without touching the pattern's number, scale, bitmap or stage.
WT_Result::Enum WT_User_Fill_Pattern::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  return WT_Operand_Readers::skip_block_or_named(opcode, file);
}
