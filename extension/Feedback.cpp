// The feedback object's setting readers. The driver calls them from its own code, so they catch
// at their edge: a failure of any kind is a setting not found.
#include "extension/Feedback.h"

#include <memory>
#include <string>

#include "dwfcore/Core.h"
#include "extension/RegistryAccess.h"

using namespace Win32;

namespace {

std::u16string settingPath(const QxWChar* subKey) {
  std::u16string path = moduleRegistryKey();
  if (subKey != nullptr) {
    path += u"\\";
    path += subKey;
  }
  return path;
}

}  // namespace

MyFeedback::~MyFeedback() = default;

bool MyFeedback::readStringSetting(const QxWChar* subKey, const QxWChar* valueName, QxWChar* buffer,
                                   int32_t bufferLength) {
  try {
    QxRegistryAccess access(HKEY_LOCAL_MACHINE, settingPath(subKey).c_str());
    std::unique_ptr<WCHAR[]> text;
    if (!access.isOpen() || !access.readString(valueName, text)) return false;
    // Tested only after the read, so a null buffer still learns whether the value exists. It also
    // keeps a negative length from becoming a huge size_t below.
    if (buffer == nullptr || bufferLength < 1) return true;
    size_t length = DWFCore::DWFWCharLength(text.get()) + 1;
    // Both operands are at least 1, so count - 1 cannot wrap. For "abcdef" and bufferLength 4,
    // length is 7 and count 4: three units are copied and the terminator lands at index 3.
    size_t count = length < static_cast<size_t>(bufferLength) ? length : static_cast<size_t>(bufferLength);
    for (size_t i = 0; i + 1 < count; ++i) buffer[i] = text[i];
    buffer[count - 1] = 0;
    return true;
  } catch (...) {
    return false;
  }
}

bool MyFeedback::readDwordSetting(const QxWChar* subKey, const QxWChar* valueName, uint32_t* value) {
  try {
    if (valueName == nullptr || value == nullptr) return false;
    QxRegistryAccess access(HKEY_LOCAL_MACHINE, settingPath(subKey).c_str());
    // The read goes into a local, so the caller's value changes only after ERROR_SUCCESS.
    DWORD read = 0;
    if (!access.isOpen() || access.readDword(valueName, read) != ERROR_SUCCESS) return false;
    *value = read;
    return true;
  } catch (...) {
    return false;
  }
}
