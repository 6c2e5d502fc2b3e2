// Strings, option values, options, option tables, plot devices and the per-module global of
// the graphics system stand-in.
#include "platform/host/graphics/Options.h"

#include <atomic>
#include <cstring>
#include <new>

#include "platform/host/sim/HostState.h"

namespace {
std::atomic<int32_t> g_liveValues{0};
std::atomic<int32_t> g_liveGlobals{0};
}  // namespace

VX_String::VX_String(const QxWChar* text) { assign(text, DWFCore::DWFWCharLength(text)); }
VX_String::VX_String(const VX_String& other) { assign(other._text, other._length); }
VX_String::VX_String(VX_String&& other) noexcept
    : _text(other._text), _length(other._length), _capacity(other._capacity) {
  other._text = nullptr;
  other._length = 0;
  other._capacity = 0;
}
VX_String::~VX_String() { delete[] _text; }

VX_String& VX_String::operator=(const VX_String& other) {
  if (this != &other) assign(other._text, other._length);
  return *this;
}
VX_String& VX_String::operator=(VX_String&& other) noexcept {
  if (this == &other) return *this;
  delete[] _text;
  _text = other._text;
  _length = other._length;
  _capacity = other._capacity;
  other._text = nullptr;
  other._length = 0;
  other._capacity = 0;
  return *this;
}
VX_String& VX_String::operator=(const QxWChar* text) {
  // Copy first: the text may lie inside this string's own buffer.
  VX_String copy(text);
  *this = std::move(copy);
  return *this;
}

void VX_String::assign(const QxWChar* text, size_t length) {
  if (text == nullptr || length == 0) {
    _length = 0;
    if (_text != nullptr) _text[0] = 0;
    return;
  }
  if (length + 1 > _capacity) {
    auto* buffer = new QxWChar[length + 1];
    delete[] _text;
    _text = buffer;
    _capacity = length + 1;
  }
  std::memmove(_text, text, length * sizeof(QxWChar));
  _text[length] = 0;
  _length = length;
}

const QxWChar* VX_String::text() const { return _length == 0 ? u"" : _text; }

bool VX_String::operator==(const VX_String& other) const {
  return _length == other._length && std::memcmp(text(), other.text(), _length * sizeof(QxWChar)) == 0;
}
bool VX_String::operator<(const VX_String& other) const {
  size_t common = _length < other._length ? _length : other._length;
  for (size_t i = 0; i < common; ++i) {
    if (_text[i] != other._text[i]) return _text[i] < other._text[i];
  }
  return _length < other._length;
}

VX_Option_Value::VX_Option_Value(Kind kind) : _kind(kind) { ++g_liveValues; }
VX_Option_Value::~VX_Option_Value() { --g_liveValues; }

VX_Option_Value* VX_Option_Value::create_string(const QxWChar* text) {
  auto* value = new VX_Option_Value(kString);
  value->_text = text;
  return value;
}
VX_Option_Value* VX_Option_Value::create_integer(int64_t integer) {
  auto* value = new VX_Option_Value(kInteger);
  value->_integer = integer;
  return value;
}
VX_Option_Value* VX_Option_Value::create_pointer(void* pointer) {
  auto* value = new VX_Option_Value(kPointer);
  value->_pointer = pointer;
  return value;
}

void VX_Option_Value::add_reference() { ++_references; }
void VX_Option_Value::release() {
  if (--_references == 0) delete this;
}

uint8_t VX_Option_Value::as_byte() const {
  switch (_kind) {
    case kString:
      return static_cast<uint8_t>(_text.empty() ? 0 : _text.text()[0] & 0xFF);
    case kInteger:
      return static_cast<uint8_t>(static_cast<uint64_t>(_integer) & 0xFF);
    case kPointer:
      return static_cast<uint8_t>(reinterpret_cast<uintptr_t>(_pointer) & 0xFF);
  }
  return 0;
}
void* VX_Option_Value::as_pointer() const { return _kind == kPointer ? _pointer : nullptr; }
const QxWChar* VX_Option_Value::as_string() const { return _kind == kString ? _text.text() : u""; }
int64_t VX_Option_Value::as_integer() const { return _kind == kInteger ? _integer : 0; }
int32_t VX_Option_Value::live_count() { return g_liveValues.load(); }

VX_Option::VX_Option(const VX_String& name) : _name(name) {}
VX_Option::~VX_Option() {
  if (_value != nullptr) _value->release();
}
void VX_Option::set(VX_Option_Value* value) {
  ++_setCount;
  if (value != nullptr) value->add_reference();
  if (_value != nullptr) _value->release();
  _value = value;
}

VX_Option_Table::~VX_Option_Table() {
  for (auto& entry : _options) delete entry.second;
}
bool VX_Option_Table::ByLengthThenUnits::operator()(const VX_String& a, const VX_String& b) const {
  if (a.length() != b.length()) return a.length() < b.length();
  return std::memcmp(a.text(), b.text(), a.length() * sizeof(QxWChar)) < 0;
}

VX_Option* VX_Option_Table::find(const VX_String& name) const {
  HostSim::detail::faultPoint("VX_Option_Table::find");
  return lookup(name);
}
VX_Option* VX_Option_Table::lookup(const VX_String& name) const {
  auto found = _options.find(name);
  return found == _options.end() ? nullptr : found->second;
}
VX_Option* VX_Option_Table::add(const VX_String& name) {
  VX_Option*& option = _options[name];
  if (option == nullptr) option = new VX_Option(name);
  return option;
}
bool VX_Option_Table::remove(const VX_String& name) {
  auto found = _options.find(name);
  if (found == _options.end()) return false;
  delete found->second;
  _options.erase(found);
  return true;
}

VX_Plot_Device::VX_Plot_Device(const VX_String& name) : _name(name) {}
VX_Plot_Device::~VX_Plot_Device() = default;

Tavex_Global::Tavex_Global() { ++g_liveGlobals; }
Tavex_Global::~Tavex_Global() { --g_liveGlobals; }
int32_t Tavex_Global::live_count() { return g_liveGlobals.load(); }
