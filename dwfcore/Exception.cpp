// Message copying shared by every exception class.
#include "dwfcore/Exception.h"

namespace DWFCore {

// Keeps the message text in an array inside the exception, so that constructing, copying and
// assigning allocate nothing. Function and file are kept as bare pointers, so what they point to
// must outlive every copy.
DWFException::DWFException(const DWFWChar* message, const char* function, const DWFWChar* file,
                           int line) noexcept
    : _message{}, _function(function), _file(file), _line(line) {
  copyMessage(message);
}

DWFException::DWFException(const DWFException& other) noexcept
    : DWFCoreMemory(), _message{}, _function(other._function), _file(other._file), _line(other._line) {
  copyMessage(other._message);
}

DWFException& DWFException::operator=(const DWFException& other) noexcept {
  if (this != &other) {
    copyMessage(other._message);
    _function = other._function;
    _file = other._file;
    _line = other._line;
  }
  return *this;
}

void DWFException::copyMessage(const DWFWChar* message) noexcept {
  std::size_t units = 0;
  if (message != nullptr) {
    // The limit is tested before the unit is read, so units ends at 511 at most and the terminator
    // still fits.
    while (units < kMaxMessageUnits && message[units] != 0) {
      _message[units] = message[units];
      ++units;
    }
  }
  _message[units] = 0;
}

}  // namespace DWFCore
