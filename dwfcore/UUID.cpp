// The UUID provider: starts on the platform generator and falls back, once and for good, to the
// portable generator when the platform cannot make UUIDs. Also the text formatting that both
// generators share.
#include "dwfcore/UUID.h"

#include <new>

#include "dwfcore/Exception.h"
#include "dwfcore/ansi/UUIDImpl.h"
#include "dwfcore/posix/UUIDImpl.h"

namespace DWFCore {

void DWFUUIDImpl::formatText(const uint8_t digitOrder[16], const uint8_t storageOrder[16], bool squash,
                             DWFString& text) {
  // Both forms are plain ASCII, so each character is its unit: the units are made straight
  // and stored at their known length, with no UTF-8 decoding and no length count (a package
  // makes one identifier per object, and the string's buffer is reused from one identifier to
  // the next).
  DWFWChar units[kTextBufferBytes];
  std::size_t count = 0;
  if (squash) {
    count = DWFString::EncodeBase64Wide(storageOrder, 16, units, kTextBufferBytes - 1, false);
  } else {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int i = 0; i < 16; ++i) {
      // The groups of the usual form: 4, 2, 2, 2 and 6 bytes.
      if (i == 4 || i == 6 || i == 8 || i == 10) units[count++] = u'-';
      units[count++] = DWFWChar(kDigits[digitOrder[i] >> 4]);
      units[count++] = DWFWChar(kDigits[digitOrder[i] & 0x0F]);
    }
  }
  text.assign(units, count * sizeof(DWFWChar));
}

DWFUUID::DWFUUID(const DWFUUID& other) : DWFCoreMemory() {
  if (other._impl != nullptr) _impl = other._impl->clone();
}

DWFUUID& DWFUUID::operator=(const DWFUUID& other) {
  if (this == &other) return *this;
  DWFUUIDImpl* copy = other._impl != nullptr ? other._impl->clone() : nullptr;
  delete _impl;
  _impl = copy;
  return *this;
}

DWFUUID::~DWFUUID() { delete _impl; }

void DWFUUIDImpl::nextSquashed(char* out) {
  const DWFString& text = next(true);
  const DWFWChar* units = text;
  // Both generators make the squashed form of Base64 characters only, one unit each.
  for (std::size_t i = 0; i < kSquashedChars; ++i) out[i] = static_cast<char>(units[i]);
}

const DWFString& DWFUUID::uuid(bool squash) { return call(&DWFUUIDImpl::uuid, squash); }

const DWFString& DWFUUID::next(bool squash) { return call(&DWFUUIDImpl::next, squash); }

DWFUUIDImpl& DWFUUID::impl() {
  if (_impl == nullptr) {
    _impl = new (std::nothrow) DWFUUIDImpl_POSIX();
    if (_impl == nullptr) _DWFCORE_THROW(DWFMemoryException, u"Failed to initialize object");
  }
  return *_impl;
}

void DWFUUID::fallBack() {
  // The platform cannot make UUIDs: from now on this provider uses the portable generator.
  delete _impl;
  _impl = new (std::nothrow) DWFUUIDImpl_ANSI();
  if (_impl == nullptr) _DWFCORE_THROW(DWFMemoryException, u"Failed to initialize object");
}

const DWFString& DWFUUID::call(Operation operation, bool squash) {
  try {
    return (impl().*operation)(squash);
  } catch (const DWFNotImplementedException&) {
    fallBack();
  }
  return (_impl->*operation)(squash);
}

void DWFUUID::nextSquashed(char* out) {
  try {
    impl().nextSquashed(out);
    return;
  } catch (const DWFNotImplementedException&) {
    fallBack();
  }
  _impl->nextSquashed(out);
}

}  // namespace DWFCore
