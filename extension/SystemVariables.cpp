// The system variable readers.
#include "extension/SystemVariables.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/host/Variables.h"

namespace {

// One reading of a variable. The host allocates a text value with malloc; the reading owns it
// and frees it, also when the host reported a failure after allocating.
class VariableReading {
 public:
  explicit VariableReading(const QxWChar* name) {
    _status = name != nullptr ? qxedGetVar(name, &_buffer) : Drfx::eInvalidInput;
  }
  ~VariableReading() {
    if (_buffer.type == kQxVarText) std::free(_buffer.value.text);
  }
  VariableReading(const VariableReading&) = delete;
  VariableReading& operator=(const VariableReading&) = delete;

  // The value's type code, or 0 when the host could not read the variable.
  int32_t type() const { return _status == Drfx::eOk ? _buffer.type : 0; }
  const QxResultBuffer& buffer() const { return _buffer; }

 private:
  QxResultBuffer _buffer;
  Drfx::ErrorStatus _status;
};

std::u16string widenAscii(const char* first, const char* last) { return std::u16string(first, last); }

}  // namespace

std::u16string sysVarText(const QxWChar* name) {
  VariableReading reading(name);
  // Wide enough for "%g" of any double (at most "-1.79769e+308") and any 32-bit integer.
  char digits[32];
  std::to_chars_result written{digits, std::errc()};
  switch (reading.type()) {
    case kQxVarReal:
      // Six significant digits in the shorter of the fixed and exponent forms: what "%g" does,
      // without taking the decimal point from the locale.
      written =
          std::to_chars(digits, digits + sizeof digits, reading.buffer().value.real, std::chars_format::general, 6);
      break;
    case kQxVarInt16:
      written = std::to_chars(digits, digits + sizeof digits, static_cast<int32_t>(reading.buffer().value.int16));
      break;
    case kQxVarInt32:
      written = std::to_chars(digits, digits + sizeof digits, reading.buffer().value.int32);
      break;
    case kQxVarText: {
      const QxWChar* text = reading.buffer().value.text;
      return text != nullptr ? std::u16string(text) : std::u16string();
    }
    default:
      return std::u16string();
  }
  if (written.ec != std::errc()) return std::u16string();
  return widenAscii(digits, written.ptr);
}

std::optional<int32_t> sysVarInteger(const QxWChar* name) {
  VariableReading reading(name);
  switch (reading.type()) {
    case kQxVarReal: {
      // A drawing may hold any double; converting one outside the 32-bit range is undefined,
      // so the truncated value is clamped first.
      double value = std::trunc(reading.buffer().value.real);
      if (std::isnan(value)) return 0;
      if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
      if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
      return static_cast<int32_t>(value);
    }
    case kQxVarInt16:
      return static_cast<int32_t>(reading.buffer().value.int16);
    case kQxVarInt32:
      return reading.buffer().value.int32;
    default:
      return std::nullopt;
  }
}

int32_t sysVarInt(const QxWChar* name) { return sysVarInteger(name).value_or(0); }

double sysVarReal(const QxWChar* name) {
  VariableReading reading(name);
  switch (reading.type()) {
    case kQxVarReal:
      return reading.buffer().value.real;
    case kQxVarInt16:
      return static_cast<double>(reading.buffer().value.int16);
    case kQxVarInt32:
      return static_cast<double>(reading.buffer().value.int32);
    default:
      return 0.0;
  }
}

QxGeVector3d sysVarVector(const QxWChar* name) {
  VariableReading reading(name);
  if (reading.type() != kQxVarPoint3d) return QxGeVector3d();
  const double* point = reading.buffer().value.point;
  return QxGeVector3d(point[0], point[1], point[2]);
}
