// The text readers of the W2D file: decimal integers and reals, points, boxes, colours and
// hexadecimal bytes, as ASCII operands write them. Each is a small state machine over the file's
// reader stages, built on read_bytes and push_back_bytes, so that a number cut by a short read is
// finished by the next call.
#include <cmath>

#include "w2d/stream/File.h"
#include "w2d/stream/StreamFormat.h"

namespace {

// Stages of the decimal reader (shared by the signed and unsigned forms).
enum Decimal_Stage : int32_t {
  Decimal_Idle = 0,          // white space before the number
  Decimal_Sign = 1,          // an optional '-' or '+'
  Decimal_After_Sign = 2,    // white space between sign and digits
  Decimal_First_Digit = 3,   // the digit that must come
  Decimal_Digits = 4,        // further digits up to the first other byte
};

// Stages of the real-number reader.
enum Real_Stage : int32_t {
  Real_Idle = 0,
  Real_Sign = 1,
  Real_After_Sign = 2,
  Real_First_Digit = 3,
  Real_Integer = 4,
  Real_Fraction = 5,
  Real_Exponent = 6,
};

// Stages of the point and box readers.
enum Point_Stage : int32_t { Point_X = 0, Point_Comma = 1, Point_Y = 2 };
enum Box_Stage : int32_t { Box_Minimum = 0, Box_Maximum = 1 };

// Stages of the colour reader: the first number, the byte after it, then the other components
// and the commas between them.
enum Color_Stage : int32_t {
  Color_First = 0,
  Color_After_First = 1,
  Color_Green = 2,
  Color_Comma_Before_Blue = 3,
  Color_Blue = 4,
  Color_Comma_Before_Alpha = 5,
  Color_Alpha = 6,
};

bool is_digit(uint8_t byte) noexcept { return byte >= '0' && byte <= '9'; }

int32_t hex_value(uint8_t byte) noexcept {
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
  return -1;
}

// Beyond this many significant digits a double cannot tell the difference, so further fraction
// digits are dropped; that also keeps the divisor finite however long the text.
constexpr double Significant_Limit = 1e17;

}  // namespace

WT_Result::Enum WT_File::read_hex_bytes(int32_t count, uint8_t* bytes) {
  if (m_reading_failure != WT_Result::Result_Done) return m_reading_failure;
  if (count < 0 || (count > 0 && bytes == nullptr)) return WT_Result::Result_Bad_Stream_Data;
  while (m_hex_byte_count < count) {
    // The flag says the white space before the current pair has been skipped.
    if (!m_hex_half_byte) {
      if (WT_Result::Enum result = skip_white_space()) return result;
      m_hex_half_byte = true;
    }
    uint8_t pair[2];
    if (WT_Result::Enum result = read_bytes(2, pair)) return result;
    const int32_t high = hex_value(pair[0]);
    const int32_t low = hex_value(pair[1]);
    if (high < 0 || low < 0) return fail_reading(WT_Result::Result_Bad_Stream_Data);
    bytes[m_hex_byte_count++] = static_cast<uint8_t>(high * 16 + low);
    m_hex_half_byte = false;
  }
  m_hex_byte_count = 0;
  m_hex_half_byte = false;
  return WT_Result::Result_Done;
}

// The digits of a decimal number into m_decimal_magnitude, from the first-digit stage on. A value
// above limit is malformed: the number cannot be one that a writer of the type wrote.
WT_Result::Enum WT_File::read_decimal_digits(uint32_t limit) {
  uint8_t byte = 0;
  if (m_decimal_stage == Decimal_First_Digit) {
    if (WT_Result::Enum result = read_bytes(1, &byte)) return result;
    if (!is_digit(byte)) return fail_reading(WT_Result::Result_Bad_Stream_Data);
    m_decimal_magnitude = static_cast<uint32_t>(byte - '0');
    m_decimal_stage = Decimal_Digits;
  }
  for (;;) {
    // The digits waiting in step in the read-ahead are taken in place, and the byte after them
    // left where it is, as the byte-wise read and its push back would leave the stream.
    if (read_ahead_in_step()) {
      const uint8_t* const digits = m_read_ahead + m_read_ahead_next;
      const int32_t waiting = read_ahead_waiting();
      int32_t taken = 0;
      while (taken < waiting && is_digit(digits[taken])) {
        const uint32_t digit = static_cast<uint32_t>(digits[taken] - '0');
        if (m_decimal_magnitude > (limit - digit) / 10) {
          step_read_ahead(taken + 1);
          return fail_reading(WT_Result::Result_Bad_Stream_Data);
        }
        m_decimal_magnitude = m_decimal_magnitude * 10 + digit;
        ++taken;
      }
      step_read_ahead(taken);
      if (taken < waiting) {
        m_decimal_stage = Decimal_Idle;
        return WT_Result::Result_Done;
      }
    }
    if (WT_Result::Enum result = read_bytes(1, &byte)) return result;
    if (!is_digit(byte)) break;
    const uint32_t digit = static_cast<uint32_t>(byte - '0');
    if (m_decimal_magnitude > (limit - digit) / 10) return fail_reading(WT_Result::Result_Bad_Stream_Data);
    m_decimal_magnitude = m_decimal_magnitude * 10 + digit;
  }
  if (WT_Result::Enum result = push_back_bytes(byte)) return result;
  m_decimal_stage = Decimal_Idle;
  return WT_Result::Result_Done;
}

bool WT_File::take_whole_decimal(uint32_t positive_limit, int32_t& value) noexcept {
  if (!read_ahead_in_step()) return false;
  const uint8_t* const bytes = m_read_ahead + m_read_ahead_next;
  const int32_t waiting = read_ahead_waiting();
  int32_t at = 0;
  while (at < waiting && WT_Stream_Format::is_white_space(bytes[at])) ++at;
  if (at == waiting) return false;
  const bool negative = bytes[at] == '-';
  if (negative || bytes[at] == '+') {
    ++at;
    while (at < waiting && WT_Stream_Format::is_white_space(bytes[at])) ++at;
  }
  if (at == waiting || !is_digit(bytes[at])) return false;
  // The magnitude of INT32_MIN is one more than that of INT32_MAX.
  const uint32_t limit = negative ? positive_limit + 1 : positive_limit;
  uint32_t magnitude = 0;
  for (; at < waiting && is_digit(bytes[at]); ++at) {
    const uint32_t digit = static_cast<uint32_t>(bytes[at] - '0');
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  // The digits may go on in bytes not yet read.
  if (at == waiting) return false;
  step_read_ahead(at);
  const int64_t signed_magnitude = magnitude;
  value = static_cast<int32_t>(negative ? -signed_magnitude : signed_magnitude);
  return true;
}

WT_Result::Enum WT_File::read_decimal_int32(int32_t& value) {
  if (m_reading_failure != WT_Result::Result_Done) return m_reading_failure;
  if (m_decimal_stage == Decimal_Idle && take_whole_decimal(INT32_MAX, value))
    return WT_Result::Result_Done;
  switch (m_decimal_stage) {
    case Decimal_Idle:
      if (WT_Result::Enum result = skip_white_space()) return result;
      m_decimal_stage = Decimal_Sign;
      [[fallthrough]];
    case Decimal_Sign: {
      uint8_t byte = 0;
      if (WT_Result::Enum result = read_bytes(1, &byte)) return result;
      m_decimal_sign = byte == '-' ? -1 : 1;
      if (byte != '-' && byte != '+') {
        if (WT_Result::Enum result = push_back_bytes(byte)) return result;
      }
      m_decimal_stage = Decimal_After_Sign;
      [[fallthrough]];
    }
    case Decimal_After_Sign:
      if (WT_Result::Enum result = skip_white_space()) return result;
      m_decimal_stage = Decimal_First_Digit;
      [[fallthrough]];
    default: {
      // The magnitude of INT32_MIN is one more than that of INT32_MAX.
      const uint32_t limit = m_decimal_sign < 0 ? 2147483648u : 2147483647u;
      if (WT_Result::Enum result = read_decimal_digits(limit)) return result;
      const int64_t magnitude = m_decimal_magnitude;
      value = static_cast<int32_t>(m_decimal_sign < 0 ? -magnitude : magnitude);
      return WT_Result::Result_Done;
    }
  }
}

WT_Result::Enum WT_File::read_decimal_uint32(uint32_t& value) {
  if (m_reading_failure != WT_Result::Result_Done) return m_reading_failure;
  if (m_decimal_stage == Decimal_Idle) {
    if (WT_Result::Enum result = skip_white_space()) return result;
    m_decimal_sign = 1;
    m_decimal_stage = Decimal_First_Digit;
  }
  if (WT_Result::Enum result = read_decimal_digits(UINT32_MAX)) return result;
  value = m_decimal_magnitude;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_File::read_decimal_uint16(uint16_t& value) {
  int32_t number = 0;
  if (WT_Result::Enum result = read_decimal_int32(number)) return result;
  if (number < 0 || number > UINT16_MAX) return fail_reading(WT_Result::Result_Bad_Stream_Data);
  value = static_cast<uint16_t>(number);
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_File::read_decimal_int16(int16_t& value) {
  int32_t number = 0;
  if (WT_Result::Enum result = read_decimal_int32(number)) return result;
  // -32768 is refused: the int16 fields of the format are symmetric.
  if (number < -INT16_MAX || number > INT16_MAX) return fail_reading(WT_Result::Result_Bad_Stream_Data);
  value = static_cast<int16_t>(number);
  return WT_Result::Result_Done;
}

// The real is gathered as an integer of all its digits (m_real_value) and a power of ten to divide
// it by (m_real_fraction_factor), so that a value of up to 15 significant digits comes out as the
// double nearest to its text.
WT_Result::Enum WT_File::read_decimal_double(double& value) {
  if (m_reading_failure != WT_Result::Result_Done) return m_reading_failure;
  uint8_t byte = 0;
  int32_t exponent = 0;
  switch (m_real_stage) {
    case Real_Idle:
      if (WT_Result::Enum result = skip_white_space()) return result;
      m_real_stage = Real_Sign;
      [[fallthrough]];
    case Real_Sign:
      if (WT_Result::Enum result = read_bytes(1, &byte)) return result;
      m_real_sign = byte == '-' ? -1.0 : 1.0;
      if (byte != '-' && byte != '+') {
        if (WT_Result::Enum result = push_back_bytes(byte)) return result;
      }
      m_real_stage = Real_After_Sign;
      [[fallthrough]];
    case Real_After_Sign:
      if (WT_Result::Enum result = skip_white_space()) return result;
      m_real_stage = Real_First_Digit;
      [[fallthrough]];
    case Real_First_Digit:
      if (WT_Result::Enum result = read_bytes(1, &byte)) return result;
      m_real_value = 0;
      m_real_fraction_factor = 1;
      if (byte == '.' || byte == ',') {
        // ".5" has no integer digit: the point is read again as the start of the fraction.
        if (WT_Result::Enum result = push_back_bytes(byte)) return result;
      } else if (is_digit(byte)) {
        m_real_value = byte - '0';
      } else {
        return fail_reading(WT_Result::Result_Bad_Stream_Data);
      }
      m_real_stage = Real_Integer;
      [[fallthrough]];
    case Real_Integer:
      for (;;) {
        if (WT_Result::Enum result = read_bytes(1, &byte)) return result;
        if (!is_digit(byte)) break;
        m_real_value = m_real_value * 10 + (byte - '0');
      }
      if (byte == 'E' || byte == 'e') {
        if (WT_Result::Enum result = push_back_bytes(byte)) return result;
      } else if (byte != '.' && byte != ',') {
        if (WT_Result::Enum result = push_back_bytes(byte)) return result;
        break;
      }
      m_real_stage = Real_Fraction;
      [[fallthrough]];
    case Real_Fraction:
      for (;;) {
        if (WT_Result::Enum result = read_bytes(1, &byte)) return result;
        if (!is_digit(byte)) break;
        if (m_real_value < Significant_Limit) {
          m_real_value = m_real_value * 10 + (byte - '0');
          m_real_fraction_factor *= 10;
        }
      }
      if (byte != 'E' && byte != 'e') {
        if (WT_Result::Enum result = push_back_bytes(byte)) return result;
        break;
      }
      m_real_stage = Real_Exponent;
      [[fallthrough]];
    case Real_Exponent:
      if (WT_Result::Enum result = read_decimal_int32(exponent)) return result;
      break;
    default:
      return fail_reading(WT_Result::Result_Not_Supported);
  }
  double number = m_real_value / m_real_fraction_factor;
  // A zero mantissa stays zero whatever the exponent (0 times an infinite power is no number).
  if (number != 0 && exponent > 0) number *= std::pow(10.0, exponent);
  if (number != 0 && exponent < 0) number /= std::pow(10.0, -static_cast<double>(exponent));
  value = m_real_sign * number;
  m_real_stage = Real_Idle;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_File::read_point_text(WT_Logical_Point& point) {
  if (m_reading_failure != WT_Result::Result_Done) return m_reading_failure;
  switch (m_point_stage) {
    case Point_X:
      if (WT_Result::Enum result = read_decimal_int32(m_read_point.m_x)) return result;
      m_point_stage = Point_Comma;
      [[fallthrough]];
    case Point_Comma: {
      uint8_t byte = 0;
      if (WT_Result::Enum result = read_bytes(1, &byte)) return result;
      if (byte != ',') return fail_reading(WT_Result::Result_Bad_Stream_Data);
      m_point_stage = Point_Y;
      [[fallthrough]];
    }
    case Point_Y:
      if (WT_Result::Enum result = read_decimal_int32(m_read_point.m_y)) return result;
      point = m_read_point;
      m_point_stage = Point_X;
      return WT_Result::Result_Done;
    default:
      return fail_reading(WT_Result::Result_Not_Supported);
  }
}

WT_Result::Enum WT_File::read_logical_box_text(WT_Logical_Box& box) {
  if (m_reading_failure != WT_Result::Result_Done) return m_reading_failure;
  if (m_box_stage == Box_Minimum) {
    if (WT_Result::Enum result = read_point_text(m_read_box.m_min)) return result;
    m_box_stage = Box_Maximum;
  }
  // The point reader skips the white space between the two points.
  if (WT_Result::Enum result = read_point_text(m_read_box.m_max)) return result;
  box = m_read_box;
  m_box_stage = Box_Minimum;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_File::read_color_text(WT_RGBA32& color, int32_t& index, bool allow_index,
                                         int32_t map_size, const WT_RGBA32* map) {
  if (m_reading_failure != WT_Result::Result_Done) return m_reading_failure;
  uint8_t byte = 0;
  // A component is a byte; a negative one keeps its low 8 bits, as the format always has.
  auto component = [this](uint8_t& slot) {
    if (m_read_color_value > 255) return fail_reading(WT_Result::Result_Bad_Stream_Data);
    slot = static_cast<uint8_t>(m_read_color_value & 0xFF);
    return WT_Result::Result_Done;
  };
  switch (m_color_stage) {
    case Color_First:
      if (WT_Result::Enum result = read_decimal_int32(m_read_color_value)) return result;
      m_color_stage = Color_After_First;
      [[fallthrough]];
    case Color_After_First:
      if (WT_Result::Enum result = read_bytes(1, &byte)) return result;
      if (byte != ',') {
        if (!allow_index || map == nullptr || m_read_color_value < 0 ||
            m_read_color_value >= map_size)
          return fail_reading(WT_Result::Result_Bad_Stream_Data);
        if (WT_Result::Enum result = push_back_bytes(byte)) return result;
        color = map[m_read_color_value];
        index = m_read_color_value;
        m_color_stage = Color_First;
        return WT_Result::Result_Done;
      }
      if (WT_Result::Enum result = component(m_read_color.m_r)) return result;
      m_color_stage = Color_Green;
      [[fallthrough]];
    case Color_Green:
      if (WT_Result::Enum result = read_decimal_int32(m_read_color_value)) return result;
      if (WT_Result::Enum result = component(m_read_color.m_g)) return result;
      m_color_stage = Color_Comma_Before_Blue;
      [[fallthrough]];
    case Color_Comma_Before_Blue:
      if (WT_Result::Enum result = read_bytes(1, &byte)) return result;
      if (byte != ',') return fail_reading(WT_Result::Result_Bad_Stream_Data);
      m_color_stage = Color_Blue;
      [[fallthrough]];
    case Color_Blue:
      if (WT_Result::Enum result = read_decimal_int32(m_read_color_value)) return result;
      if (WT_Result::Enum result = component(m_read_color.m_b)) return result;
      m_color_stage = Color_Comma_Before_Alpha;
      [[fallthrough]];
    case Color_Comma_Before_Alpha:
      if (WT_Result::Enum result = read_bytes(1, &byte)) return result;
      if (byte != ',') return fail_reading(WT_Result::Result_Bad_Stream_Data);
      m_color_stage = Color_Alpha;
      [[fallthrough]];
    case Color_Alpha:
      if (WT_Result::Enum result = read_decimal_int32(m_read_color_value)) return result;
      if (WT_Result::Enum result = component(m_read_color.m_a)) return result;
      color = m_read_color;
      index = -1;
      m_color_stage = Color_First;
      return WT_Result::Result_Done;
    default:
      return fail_reading(WT_Result::Result_Not_Supported);
  }
}

WT_Result::Enum WT_File::read_rgba_text(WT_RGBA32& color) {
  int32_t index = -1;
  return read_color_text(color, index, false, 0, nullptr);
}
