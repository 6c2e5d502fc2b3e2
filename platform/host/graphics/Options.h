// The graphics system's plot devices with their option tables, options and reference-counted
// option values, its string class, and the global object every module of the graphics system
// carries. The module reaches the host's DWF driver through these options.
#ifndef PLATFORM_HOST_GRAPHICS_OPTIONS_H
#define PLATFORM_HOST_GRAPHICS_OPTIONS_H

#include <cstddef>
#include <cstdint>
#include <map>

#include "platform/host/Export.h"

// The graphics system's wide string: a buffer pointer, a length and a capacity, 24 bytes, a width
// that records of the module embedding one rely on.
class QX_EXPORT VX_String {
 public:
  VX_String() = default;
  VX_String(const QxWChar* text);  // NOLINT: converts like the graphics system's own class
  VX_String(const VX_String& other);
  VX_String(VX_String&& other) noexcept;
  ~VX_String();
  VX_String& operator=(const VX_String& other);
  VX_String& operator=(VX_String&& other) noexcept;
  VX_String& operator=(const QxWChar* text);

  // Never null: an empty string gives "".
  const QxWChar* text() const;
  size_t length() const { return _length; }
  bool empty() const { return _length == 0; }
  bool operator==(const VX_String& other) const;
  bool operator<(const VX_String& other) const;

 private:
  void assign(const QxWChar* text, size_t length);
  QxWChar* _text = nullptr;
  size_t _length = 0;
  size_t _capacity = 0;
};

static_assert(sizeof(VX_String) == 24, "VX_String is 24 bytes");

// An option's value: a string, an integer or a pointer, shared by reference count. A new value
// has the count 1, held by its maker; every holder releases its reference when done.
class QX_EXPORT VX_Option_Value {
 public:
  enum Kind : int32_t { kString = 1, kInteger = 2, kPointer = 3 };

  static VX_Option_Value* create_string(const QxWChar* text);
  static VX_Option_Value* create_integer(int64_t value);
  static VX_Option_Value* create_pointer(void* pointer);

  void add_reference();
  // Drops one reference and deletes the value when it was the last.
  void release();
  int32_t reference_count() const { return _references; }

  Kind kind() const { return _kind; }
  bool is_string() const { return _kind == kString; }
  // The first byte of the payload as it lies in memory: the low byte of an integer or pointer,
  // the low byte of a string's first unit (0 for the empty string).
  uint8_t as_byte() const;
  // The pointer of a pointer value; null for the other kinds.
  void* as_pointer() const;
  // The text of a string value; "" for the other kinds.
  const QxWChar* as_string() const;
  // The integer of an integer value; 0 for the other kinds.
  int64_t as_integer() const;

  // Values alive in the process, so a test can see every reference released.
  static int32_t live_count();

 private:
  explicit VX_Option_Value(Kind kind);
  ~VX_Option_Value();
  VX_Option_Value(const VX_Option_Value&) = delete;
  VX_Option_Value& operator=(const VX_Option_Value&) = delete;

  Kind _kind;
  int32_t _references = 1;
  VX_String _text;
  int64_t _integer = 0;
  void* _pointer = nullptr;
};

// A named option of a device. It holds one reference to its value.
class QX_EXPORT VX_Option {
 public:
  explicit VX_Option(const VX_String& name);
  ~VX_Option();
  VX_Option(const VX_Option&) = delete;
  VX_Option& operator=(const VX_Option&) = delete;

  const VX_String& name() const { return _name; }
  bool has_value() const { return _value != nullptr; }
  // The value held, or null; the option keeps its reference.
  const VX_Option_Value* value() const { return _value; }
  // Takes a reference to the new value (null clears) and releases the old one.
  void set(VX_Option_Value* value);
  // The number of set calls, so a test can see that the module wrote an option.
  int32_t set_count() const { return _setCount; }

 private:
  VX_String _name;
  VX_Option_Value* _value = nullptr;
  int32_t _setCount = 0;
};

class QX_EXPORT VX_Option_Table {
 public:
  VX_Option_Table() = default;
  ~VX_Option_Table();
  VX_Option_Table(const VX_Option_Table&) = delete;
  VX_Option_Table& operator=(const VX_Option_Table&) = delete;

  // The option of that name (exact comparison), or null.
  VX_Option* find(const VX_String& name) const;
  // Stand-in controls: add returns the option of the name, made when missing; lookup is find
  // for the host's own code (the engine, the driver), which no injected fault touches.
  VX_Option* add(const VX_String& name);
  VX_Option* lookup(const VX_String& name) const;
  bool remove(const VX_String& name);
  size_t option_count() const { return _options.size(); }

 private:
  // Names ordered by length first, so that finding one compares few names unit by unit.
  struct ByLengthThenUnits {
    bool operator()(const VX_String& a, const VX_String& b) const;
  };
  std::map<VX_String, VX_Option*, ByLengthThenUnits> _options;
};

// A plot device of the graphics system with its options.
class QX_EXPORT VX_Plot_Device {
 public:
  explicit VX_Plot_Device(const VX_String& name = VX_String());
  virtual ~VX_Plot_Device();
  const VX_String& name() const { return _name; }
  VX_Option_Table* option_table() { return &_options; }
  const VX_Option_Table* option_table() const { return &_options; }

 private:
  VX_String _name;
  VX_Option_Table _options;
};

// The graphics system's per-module global object. Each module defines one; it has no data.
class QX_EXPORT Tavex_Global {
 public:
  Tavex_Global();
  ~Tavex_Global();
  Tavex_Global(const Tavex_Global&) = delete;
  Tavex_Global& operator=(const Tavex_Global&) = delete;
  // Objects alive in the process.
  static int32_t live_count();
};

#endif
