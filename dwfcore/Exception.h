// The exception family of the DWF layers. Every DWF failure is thrown by value as one of these
// classes; each carries a message cut to 511 units, the qualified name of the throwing
// operation, the source file and the line.
#ifndef DWFCORE_EXCEPTION_H
#define DWFCORE_EXCEPTION_H

#include "dwfcore/Core.h"
#include "dwfcore/FunctionName.h"

namespace DWFCore {

class DWFException : public virtual DWFCoreMemory {
 public:
  // The message array holds at most this many units of text plus the terminator.
  static constexpr std::size_t kMaxMessageUnits = 511;

  DWFException(const DWFWChar* message, const char* function, const DWFWChar* file, int line) noexcept;
  DWFException(const DWFException& other) noexcept;
  DWFException& operator=(const DWFException& other) noexcept;
  ~DWFException() override = default;

  virtual const DWFWChar* typeName() const noexcept = 0;

  const DWFWChar* message() const noexcept { return _message; }
  const char* function() const noexcept { return _function; }
  const DWFWChar* file() const noexcept { return _file; }
  int line() const noexcept { return _line; }

 private:
  void copyMessage(const DWFWChar* message) noexcept;

  DWFWChar _message[kMaxMessageUnits + 1];
  const char* _function;
  const DWFWChar* _file;
  int _line;
};

// Declares a concrete exception class that differs from its base only by its type name.
#define DWFCORE_DECLARE_EXCEPTION(Class, Base)                                                  \
  class Class : public Base {                                                                   \
   public:                                                                                      \
    Class(const DWFWChar* message, const char* function, const DWFWChar* file, int line) noexcept \
        : Base(message, function, file, line) {}                                                \
    Class(const Class& other) noexcept = default;                                               \
    const DWFWChar* typeName() const noexcept override { return u"" #Class; }                   \
  }

DWFCORE_DECLARE_EXCEPTION(DWFMemoryException, DWFException);
DWFCORE_DECLARE_EXCEPTION(DWFOverflowException, DWFException);
DWFCORE_DECLARE_EXCEPTION(DWFUnexpectedException, DWFException);
DWFCORE_DECLARE_EXCEPTION(DWFInvalidArgumentException, DWFException);
DWFCORE_DECLARE_EXCEPTION(DWFNotImplementedException, DWFException);
DWFCORE_DECLARE_EXCEPTION(DWFNullPointerException, DWFException);
DWFCORE_DECLARE_EXCEPTION(DWFIOException, DWFException);
DWFCORE_DECLARE_EXCEPTION(DWFIllegalStateException, DWFException);
DWFCORE_DECLARE_EXCEPTION(DWFDoesNotExistException, DWFException);
DWFCORE_DECLARE_EXCEPTION(DWFTypeMismatchException, DWFException);
DWFCORE_DECLARE_EXCEPTION(DWFStringException, DWFException);
DWFCORE_DECLARE_EXCEPTION(DWFInvalidPasswordException, DWFException);
DWFCORE_DECLARE_EXCEPTION(DWFInvalidTypeException, DWFException);
DWFCORE_DECLARE_EXCEPTION(DWFZlibDataException, DWFIOException);
DWFCORE_DECLARE_EXCEPTION(DWFXMLDuplicateAttributeException, DWFIOException);

}  // namespace DWFCore

// Throws Class with a wide message literal, filling in the qualified name of the enclosing
// operation ("DWFCore::DWFString::substring"), the source file and the line.
#define _DWFCORE_THROW(Class, message)                                                 \
  do {                                                                                 \
    static constexpr auto _dwfcore_function = ::DWFCore::QualifiedFunctionName(__PRETTY_FUNCTION__); \
    throw Class(message, _dwfcore_function.text, u"" __FILE__, __LINE__);              \
  } while (false)

#endif
