// The block reference's record in both forms: written row by row over the field table, read
// back resumably one field at a time, and kept in the file's directory.
#include <bit>
#include <cstring>
#include <memory>
#include <new>

#include "w2d/BlockRef.h"
#include "w2d/FieldRecord.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/LittleEndian.h"
#include "w2d/stream/Opcode.h"
#include "w2d/stream/StreamFormat.h"
#include "w2d/stream/UncompressedScope.h"

namespace {

// What each row holds, in row order.
enum Kind : uint8_t {
  Offset,       // uint32
  Guid,
  Time,
  Encryption,
  Flag,         // the digit '1' or '0'
  Meaning,
  Integer,      // int32
  Real,
  Orientation,
  Short,        // int16
  Alignment,
  Pair,         // two doubles
  Corners,      // two logical points
  Password,
  Three_Integers,  // three int32
  Matrix,       // 16 doubles
};

constexpr Kind row_kinds[WT_BlockRef::Row_Count] = {
    Offset, Offset, Guid,    Time,    Time,        Encryption, Flag,    Flag,      Meaning,
    Guid,   Guid,   Integer, Time,    Guid,        Time,       Flag,    Time,      Guid,
    Time,   Guid,   Time,    Integer, Flag,        Flag,       Flag,    Real,      Orientation,
    Short,  Alignment, Pair, Short,   Pair,        Corners,    Password, Three_Integers, Matrix,
};

// The opcode of each field object, as the reader checks it.
struct Field_Opcode {
  uint16_t code;
  const char* name;
};

Field_Opcode field_opcode(Kind kind) noexcept {
  switch (kind) {
    case Guid: return {330, "(Guid"};
    case Time: return {333, "(Time"};
    case Encryption: return {323, "(Encryption"};
    case Meaning: return {322, "(BlockMeaning"};
    case Orientation: return {325, "(Orientation"};
    case Alignment: return {327, "(Alignment"};
    case Password: return {331, "(Psswd"};
    default: return {0, nullptr};
  }
}

// The names of the formats 335 to 349, in the order of their numbers.
constexpr int32_t First_Named_Format = WT_BlockRef::Graphics_Hdr;
constexpr int32_t Named_Format_Count = 15;
// The longest format name the reader takes.
constexpr int32_t Max_Format_Name = 40;

// The reader's stage: before the first row, at a row (Stage_Rows + row), at the close.
constexpr int32_t Stage_Format = 0;
constexpr int32_t Stage_Rows = 1;
constexpr int32_t Stage_Close = Stage_Rows + WT_BlockRef::Row_Count;

WT_Result::Enum write_double(WT_File& file, double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  if (WT_Result::Enum result = file.write_uint32(static_cast<uint32_t>(bits))) return result;
  return file.write_uint32(static_cast<uint32_t>(bits >> 32));
}

double read_double(const uint8_t* bytes) noexcept {
  const uint64_t low = WT_Little_Endian::read_uint32(bytes);
  const uint64_t high = WT_Little_Endian::read_uint32(bytes + 4);
  return std::bit_cast<double>(low | high << 32);
}

WT_Result::Enum write_field_record(WT_File& file, const WT_Object& field) {
  switch (field.class_code()) {
    case WT_Class_Code::Guid: return static_cast<const WT_Guid&>(field).emit_record(file);
    case WT_Class_Code::FileTime: return static_cast<const WT_FileTime&>(field).emit_record(file);
    case WT_Class_Code::Encryption:
      return static_cast<const WT_Encryption&>(field).emit_record(file);
    case WT_Class_Code::Block_Meaning:
      return static_cast<const WT_Block_Meaning&>(field).emit_record(file);
    case WT_Class_Code::Orientation:
      return static_cast<const WT_Orientation&>(field).emit_record(file);
    case WT_Class_Code::Alignment: return static_cast<const WT_Alignment&>(field).emit_record(file);
    case WT_Class_Code::Password: return static_cast<const WT_Password&>(field).emit_record(file);
    default: return WT_Result::Result_Not_Supported;
  }
}

class Indentation_Scope {
 public:
  Indentation_Scope(WT_File& file, int32_t indentation) noexcept
      : m_file(file), m_saved(file.indentation()) {
    file.set_indentation(indentation);
  }
  Indentation_Scope(const Indentation_Scope&) = delete;
  Indentation_Scope& operator=(const Indentation_Scope&) = delete;
  ~Indentation_Scope() { m_file.set_indentation(m_saved); }

 private:
  WT_File& m_file;
  int32_t m_saved;
};

WT_Result::Enum tell(WT_File& file, int32_t& position) {
  WT_Stream_Tell_Callback callback = file.tell_callback();
  if (callback == nullptr) return WT_Result::Result_Not_Supported;
  return callback(file, position);
}

}  // namespace

WT_Object* WT_BlockRef::field_object(int32_t row) noexcept {
  switch (row) {
    case 2: return &m_guid_2;
    case 3: return &m_time_3;
    case 4: return &m_time_4;
    case 5: return &m_encryption_5;
    case 8: return &m_meaning_8;
    case 9: return &m_guid_9;
    case 10: return &m_guid_10;
    case 12: return &m_time_12;
    case 13: return &m_guid_13;
    case 14: return &m_time_14;
    case 16: return &m_time_16;
    case 17: return &m_guid_17;
    case 18: return &m_time_18;
    case 19: return &m_guid_19;
    case 20: return &m_time_20;
    case 26: return &m_orientation_26;
    case 28: return &m_alignment_28;
    case 33: return &m_password_33;
    default: return nullptr;
  }
}

// ---- Writing --------------------------------------------------------------------------------

WT_Result::Enum WT_BlockRef::emit(WT_File& file) {
  if (!WT_Stream_Format::writes_block_references(file.heuristics().target_version()))
    return WT_Result::Result_Not_For_Target_Version;
  return emit_record(file, false, false);
}

WT_Result::Enum WT_BlockRef::emit_record(WT_File& file, bool as_directory_entry, bool rewrite) {
  if (!WT_Stream_Format::writes_block_references(file.heuristics().target_version()))
    return WT_Result::Result_Not_For_Target_Version;
  if (WT_Result::Enum result = file.flush_held_drawable()) return result;
  // The record's offset must be a true byte position: the next write ends an open run.
  const WT_Uncompressed_Scope uncompressed(file);
  // Written again in place, the record takes the indentation it was first written with, so that
  // its line breaks, and with them its length, are the same.
  const Indentation_Scope indentation(file, rewrite ? m_line_indentation : file.indentation());
  if (!as_directory_entry && !rewrite) m_line_indentation = file.indentation();
  const bool binary = file.heuristics().binary();
  const bool plain = !as_directory_entry && !rewrite;
  WT_BlockRef* previous = static_cast<WT_BlockRef*>(file.directory().tail());
  const auto take_offset = [&](int32_t back) -> WT_Result::Enum {
    int32_t position = 0;
    if (WT_Result::Enum result = tell(file, position)) return result;
    m_file_offset = static_cast<uint32_t>(position - back);
    if (previous != nullptr) previous->m_block_size = m_file_offset - previous->m_file_offset;
    return WT_Result::Result_Done;
  };
  if (binary) {
    const int32_t size = binary_size(as_directory_entry);
    if (!as_directory_entry) m_directory_record_length = binary_size(true) + 5;
    if (WT_Result::Enum result = file.write_byte('{')) return result;
    if (plain)
      if (WT_Result::Enum result = take_offset(1)) return result;
    if (WT_Result::Enum result = file.write_int32(size)) return result;
    if (WT_Result::Enum result = file.write_uint16(static_cast<uint16_t>(m_format)))
      return result;
  } else {
    if (WT_Result::Enum result = file.write_line_break()) return result;
    if (plain)
      if (WT_Result::Enum result = take_offset(file.indentation() + 2)) return result;
    if (WT_Result::Enum result = file.write_text("(BlockRef ")) return result;
    const char* name = format_name(m_format);
    if (name == nullptr) return WT_Result::Result_Not_Supported;
    if (WT_Result::Enum result = file.write_string_token(name, true)) return result;
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
  }
  for (int32_t row = as_directory_entry ? 0 : 1; row < Row_Count; ++row)
    if (carries_row(m_format, row))
      if (WT_Result::Enum result = write_row(file, row, binary)) return result;
  if (WT_Result::Enum result = file.write_byte(binary ? '}' : ')')) return result;
  return plain ? file.directory().add(*this) : WT_Result::Result_Done;
}

WT_Result::Enum WT_BlockRef::write_row(WT_File& file, int32_t row, bool binary) {
  const auto blank = [&file] { return file.write_byte(' '); };
  const auto then_blank = [&](WT_Result::Enum result) { return result ? result : blank(); };
  switch (row_kinds[row]) {
    case Offset: {
      const uint32_t value = row == 0 ? m_file_offset : m_block_size;
      return binary ? file.write_uint32(value) : then_blank(file.write_padded_uint32(value));
    }
    case Flag: {
      const bool value = row == 6    ? m_flag_6
                         : row == 7  ? m_flag_7
                         : row == 15 ? m_flag_15
                         : row == 22 ? m_flag_22
                         : row == 23 ? m_flag_23
                                     : m_flag_24;
      const WT_Result::Enum result = file.write_byte(value ? '1' : '0');
      return binary ? result : then_blank(result);
    }
    case Integer: {
      const int32_t value = row == 11 ? m_integer_11 : m_integer_21;
      return binary ? file.write_int32(value) : then_blank(file.write_padded_int32(value));
    }
    case Real:
      // The orientation that follows in every format begins with a blank of its own.
      return binary ? write_double(file, m_real_25) : file.write_padded_real(m_real_25);
    case Short: {
      const int16_t value = row == 27 ? m_short_27 : m_short_30;
      return binary ? file.write_int16(value) : then_blank(file.write_int16_width6(value));
    }
    case Pair: {
      const WT_Point2D& pair = row == 29 ? m_pair_29 : m_pair_31;
      for (double value : {pair.m_x, pair.m_y}) {
        const WT_Result::Enum result =
            binary ? write_double(file, value) : then_blank(file.write_padded_real(value));
        if (result) return result;
      }
      return WT_Result::Result_Done;
    }
    case Corners:
      for (const WT_Logical_Point& point : {m_corners_32.m_min, m_corners_32.m_max}) {
        WT_Result::Enum result = WT_Result::Result_Done;
        if (binary) {
          result = file.write_int32(point.m_x);
          if (!result) result = file.write_int32(point.m_y);
        } else {
          result = then_blank(file.write_padded_point(point));
        }
        if (result) return result;
      }
      return WT_Result::Result_Done;
    case Three_Integers:
      for (int32_t value : m_triple_34) {
        const WT_Result::Enum result =
            binary ? file.write_int32(value) : then_blank(file.write_padded_int32(value));
        if (result) return result;
      }
      return WT_Result::Result_Done;
    case Matrix:
      if (binary) {
        for (int32_t i = 0; i < 16; ++i)
          if (WT_Result::Enum result = write_double(file, m_matrix_35(i / 4, i % 4)))
            return result;
        return WT_Result::Result_Done;
      }
      if (WT_Result::Enum result = blank()) return result;
      return then_blank(m_matrix_35.write_padded_text(file));
    default: {
      // A field object: its own complete record, set off by blanks in ASCII.
      const WT_Object* field = field_object(row);
      if (!binary)
        if (WT_Result::Enum result = blank()) return result;
      const WT_Result::Enum result = write_field_record(file, *field);
      return binary ? result : then_blank(result);
    }
  }
}

// ---- Reading --------------------------------------------------------------------------------

WT_Result::Enum WT_BlockRef::read_operands(const WT_Opcode& opcode, WT_File& file) {
  return read_record(opcode, file, false);
}

WT_Result::Enum WT_BlockRef::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  bool complete = false;
  return read_fields(opcode, file, false, complete);
}

WT_Result::Enum WT_BlockRef::dispatch(WT_File& file) {
  if (m_passed_over) return WT_Result::Result_Done;
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::BlockRef_Action);
}

WT_Result::Enum WT_BlockRef::read_record(const WT_Opcode& opcode, WT_File& file,
                                         bool as_directory_entry) {
  bool complete = false;
  if (WT_Result::Enum result = read_fields(opcode, file, as_directory_entry, complete))
    return result;
  // A record passed over is consumed all the same (the reading loop would otherwise read it
  // again), but it describes no block: it joins nothing, and its dispatch does nothing.
  m_materialized = true;
  m_passed_over = !complete;
  if (!complete) return WT_Result::Result_Done;
  if (as_directory_entry) return WT_Result::Result_Done;
  if (WT_Result::Enum result = file.directory().add(*this)) return result;
  file.pending_rendition().modify_blockref() = *this;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_BlockRef::read_fields(const WT_Opcode& opcode, WT_File& file,
                                         bool as_directory_entry, bool& complete) {
  const bool binary = opcode.form() == WT_Opcode::Sized_Binary;
  if (!binary && opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  if (m_stage == Stage_Format) {
    if (binary) {
      set_format(opcode.binary_code());
      // A size that is not the format's would read the fields out of step.
      if (opcode.binary_size() != binary_size(as_directory_entry))
        return WT_Result::Result_Bad_Stream_Data;
    } else {
      char* text = nullptr;
      if (WT_Result::Enum result = file.read_string_token(text, Max_Format_Name)) return result;
      const std::unique_ptr<char[]> name(text);
      int32_t found = 0;
      for (int32_t format = First_Named_Format;
           format < First_Named_Format + Named_Format_Count && found == 0; ++format)
        if (std::strcmp(format_name(format), name.get()) == 0) found = format;
      // A record of a format this reader does not know is passed over whole.
      if (found == 0) {
        m_stage = Stage_Close;
        m_row_stage = -1;
      } else {
        set_format(found);
        m_stage = Stage_Rows + (as_directory_entry ? 0 : 1);
      }
    }
    if (binary) m_stage = Stage_Rows + (as_directory_entry ? 0 : 1);
  }
  for (; m_stage < Stage_Close; ++m_stage) {
    const int32_t row = m_stage - Stage_Rows;
    if (!carries_row(m_format, row)) continue;
    if (WT_Result::Enum result = read_row(file, row, binary)) {
      if (result != WT_Result::Result_Need_More_Input) {
        m_stage = Stage_Format;
        m_row_stage = 0;
        m_field_opcode.reset();
      }
      return result;
    }
    m_row_stage = 0;
  }
  const bool skipped = m_row_stage == -1;
  const WT_Result::Enum result = WT_Field_Record::read_close(opcode, file);
  if (result == WT_Result::Result_Need_More_Input) return result;
  m_stage = Stage_Format;
  m_row_stage = 0;
  // An unknown format leaves the object incomplete; the skip's own result stands.
  complete = !skipped;
  return result;
}

WT_Result::Enum WT_BlockRef::read_field_object(WT_File& file, WT_Object& field, uint16_t code,
                                               const char* name) {
  if (m_row_stage == 0) {
    if (!m_field_opcode) {
      m_field_opcode.reset(new (std::nothrow) WT_Opcode());
      if (!m_field_opcode) return WT_Result::Result_No_Memory;
    }
    if (WT_Result::Enum result = m_field_opcode->read_next(file, false)) return result;
    // Another object in a field's place would read bytes that are not its own.
    if (!WT_Field_Record::opcode_is(*m_field_opcode, code, name))
      return WT_Result::Result_Bad_Stream_Data;
    m_row_stage = 1;
  }
  if (WT_Result::Enum result = field.read_operands(*m_field_opcode, file)) return result;
  m_field_opcode.reset();
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_BlockRef::read_row(WT_File& file, int32_t row, bool binary) {
  const Kind kind = row_kinds[row];
  if (WT_Object* field = field_object(row)) {
    const Field_Opcode opcode = field_opcode(kind);
    return read_field_object(file, *field, opcode.code, opcode.name);
  }
  // Binary values are read whole: the file keeps a short read's bytes for the next call.
  uint8_t bytes[128];
  const auto read = [&](int32_t count) { return file.read_bytes(count, bytes); };
  // The ASCII pairs and corners: first value, one blank, second value.
  const auto separator = [&]() -> WT_Result::Enum {
    uint8_t byte = 0;
    if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
    return byte == ' ' ? WT_Result::Result_Done : WT_Result::Result_Bad_Stream_Data;
  };
  switch (kind) {
    case Offset: {
      uint32_t& value = row == 0 ? m_file_offset : m_block_size;
      if (!binary) return file.read_decimal_uint32(value);
      if (WT_Result::Enum result = read(4)) return result;
      value = WT_Little_Endian::read_uint32(bytes);
      return WT_Result::Result_Done;
    }
    case Flag: {
      bool& flag = row == 6    ? m_flag_6
                   : row == 7  ? m_flag_7
                   : row == 15 ? m_flag_15
                   : row == 22 ? m_flag_22
                   : row == 23 ? m_flag_23
                               : m_flag_24;
      // 1 sets the flag, 0 clears it, anything else leaves it as it was.
      int32_t value = 0;
      if (binary) {
        if (WT_Result::Enum result = read(1)) return result;
        value = bytes[0] == '1' ? 1 : bytes[0] == '0' ? 0 : -1;
      } else {
        uint16_t number = 0;
        if (WT_Result::Enum result = file.read_decimal_uint16(number)) return result;
        value = number;
      }
      if (value == 1) flag = true;
      if (value == 0) flag = false;
      return WT_Result::Result_Done;
    }
    case Integer: {
      int32_t& value = row == 11 ? m_integer_11 : m_integer_21;
      if (!binary) return file.read_decimal_int32(value);
      if (WT_Result::Enum result = read(4)) return result;
      value = WT_Little_Endian::read_int32(bytes);
      return WT_Result::Result_Done;
    }
    case Real:
      if (!binary) return file.read_decimal_double(m_real_25);
      if (WT_Result::Enum result = read(8)) return result;
      m_real_25 = read_double(bytes);
      return WT_Result::Result_Done;
    case Short: {
      int16_t& value = row == 27 ? m_short_27 : m_short_30;
      if (!binary) return file.read_decimal_int16(value);
      if (WT_Result::Enum result = read(2)) return result;
      value = WT_Little_Endian::read_int16(bytes);
      return WT_Result::Result_Done;
    }
    case Pair: {
      WT_Point2D& pair = row == 29 ? m_pair_29 : m_pair_31;
      if (binary) {
        if (WT_Result::Enum result = read(16)) return result;
        pair = WT_Point2D(read_double(bytes), read_double(bytes + 8));
        return WT_Result::Result_Done;
      }
      double* parts[] = {&pair.m_x, nullptr, &pair.m_y};
      for (; m_row_stage < 3; ++m_row_stage) {
        double* part = parts[m_row_stage];
        if (WT_Result::Enum result = part ? file.read_decimal_double(*part) : separator())
          return result;
      }
      return WT_Result::Result_Done;
    }
    case Corners: {
      if (binary) {
        if (WT_Result::Enum result = read(16)) return result;
        m_corners_32 = WT_Logical_Box(
            WT_Little_Endian::read_int32(bytes), WT_Little_Endian::read_int32(bytes + 4),
            WT_Little_Endian::read_int32(bytes + 8), WT_Little_Endian::read_int32(bytes + 12));
        return WT_Result::Result_Done;
      }
      WT_Logical_Point* parts[] = {&m_corners_32.m_min, nullptr, &m_corners_32.m_max};
      for (; m_row_stage < 3; ++m_row_stage) {
        WT_Logical_Point* part = parts[m_row_stage];
        if (WT_Result::Enum result = part ? file.read_point_text(*part) : separator())
          return result;
      }
      return WT_Result::Result_Done;
    }
    case Three_Integers:
      if (binary) {
        if (WT_Result::Enum result = read(12)) return result;
        for (int32_t i = 0; i < 3; ++i)
          m_triple_34[i] = WT_Little_Endian::read_int32(bytes + 4 * i);
        return WT_Result::Result_Done;
      }
      for (; m_row_stage < 3; ++m_row_stage)
        if (WT_Result::Enum result = file.read_decimal_int32(m_triple_34[m_row_stage]))
          return result;
      return WT_Result::Result_Done;
    case Matrix:
      if (binary) {
        if (WT_Result::Enum result = read(128)) return result;
        for (int32_t i = 0; i < 16; ++i) m_matrix_35(i / 4, i % 4) = read_double(bytes + 8 * i);
        return WT_Result::Result_Done;
      }
      // The text is read into an identity matrix.
      if (m_row_stage == 0) {
        m_matrix_35 = WT_Matrix_IO();
        m_row_stage = 1;
      }
      return m_matrix_35.read_text(file);
    default:
      return WT_Result::Result_Not_Supported;
  }
}
