// Reads a W2D stream that the driver wrote back through the W2D toolkit's reading loop
// (run_next_object until the end-of-stream code) and describes what it delivers, one line per
// object: object nodes with their numbers and names, drawables with their class, point count and
// first point, and the fill switches between them. The counts of drawables by class show that
// every entity's graphics came out whole; the lines let an ASCII and a binary run be compared.
#ifndef PLATFORM_DRIVER_W2DTRACE_H
#define PLATFORM_DRIVER_W2DTRACE_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/Export.h"

namespace HostSim {

struct W2dNodeUse {
  int32_t number = 0;
  // The name carried by the node opcode (UTF-8); empty for the number-only forms.
  std::string name;
  bool operator==(const W2dNodeUse& other) const = default;
};

// Walks a list that gives its entries by value, one index after the other.
template <class List, class Value>
class W2dListIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = Value;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = Value;

  W2dListIterator() = default;
  W2dListIterator(const List* list, size_t index) : _list(list), _index(index) {}
  Value operator*() const { return (*_list)[_index]; }
  W2dListIterator& operator++() {
    ++_index;
    return *this;
  }
  W2dListIterator operator++(int) {
    W2dListIterator before = *this;
    ++_index;
    return before;
  }
  bool operator==(const W2dListIterator& other) const = default;

 private:
  const List* _list = nullptr;
  size_t _index = 0;
};

// Texts kept one after another in large blocks, so that a long trace costs no allocation per
// text and never moves what it holds as it grows; each is read back as a string.
class QX_EXPORT W2dTextList {
 public:
  using value_type = std::string;
  using size_type = size_t;
  using const_iterator = W2dListIterator<W2dTextList, std::string>;
  using iterator = const_iterator;

  W2dTextList() = default;
  W2dTextList(const W2dTextList& other);
  W2dTextList& operator=(const W2dTextList& other);
  W2dTextList(W2dTextList&&) noexcept = default;
  W2dTextList& operator=(W2dTextList&&) noexcept = default;

  void push_back(std::string_view text);
  // Adds a text of `size` bytes and gives its room, for the caller to fill before the next
  // change to the list.
  char* push_back_room(size_t size);
  size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  std::string_view view(size_t index) const { return std::string_view(_entries[index].data, _entries[index].size); }
  std::string operator[](size_t index) const { return std::string(view(index)); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size()); }
  operator std::vector<std::string>() const { return std::vector<std::string>(begin(), end()); }

  bool operator==(const W2dTextList& other) const;
  bool operator==(const std::vector<std::string>& other) const;

 private:
  struct Entry {
    const char* data;
    size_t size;
  };
  // Texts fill blocks of kBlockBytes; a long one gets a block of its own.
  static constexpr size_t kBlockBytes = 64 * 1024;
  std::vector<std::unique_ptr<char[]>> _blocks;
  size_t _blockLeft = 0;
  char* _blockNext = nullptr;
  std::deque<Entry> _entries;
};

// The object nodes of a trace: each node's number, and its name in a text list.
class QX_EXPORT W2dNodeList {
 public:
  using value_type = W2dNodeUse;
  using size_type = size_t;
  using const_iterator = W2dListIterator<W2dNodeList, W2dNodeUse>;
  using iterator = const_iterator;

  void push_back(int32_t number, std::string_view name) {
    _numbers.push_back(number);
    _names.push_back(name);
  }
  void push_back(const W2dNodeUse& node) { push_back(node.number, node.name); }
  size_t size() const { return _numbers.size(); }
  bool empty() const { return _numbers.empty(); }
  int32_t number(size_t index) const { return _numbers[index]; }
  std::string_view name(size_t index) const { return _names.view(index); }
  W2dNodeUse operator[](size_t index) const { return W2dNodeUse{_numbers[index], std::string(name(index))}; }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size()); }
  operator std::vector<W2dNodeUse>() const { return std::vector<W2dNodeUse>(begin(), end()); }

  bool operator==(const W2dNodeList& other) const = default;
  bool operator==(const std::vector<W2dNodeUse>& other) const {
    if (other.size() != size()) return false;
    for (size_t i = 0; i < size(); ++i) {
      if (_numbers[i] != other[i].number || name(i) != other[i].name) return false;
    }
    return true;
  }

 private:
  std::vector<int32_t> _numbers;
  W2dTextList _names;
};

struct W2dTrace {
  // One line per object after the stream header (the marks of compressed runs left out), for
  // example:
  //   node 1 "Door D1"      node 6      fill on      polyline 4 first 500,0      origin 0,2000
  //   polygon 4 first 2500,500      outline_ellipse first 2000,1000 radii 150,150 angles 0,65536
  W2dTextList lines;
  // The object nodes in stream order.
  W2dNodeList nodes;
  // Drawables by class name ("WT_Polyline", ...), and in all.
  std::map<std::string, int32_t> drawables;
  int32_t drawableCount = 0;
  // True when the loop ended at the end-of-stream object; otherwise why it stopped.
  bool reachedEnd = false;
  std::string failure;
};

// Reads the whole stream (ASCII or binary, compressed runs included). Never throws for malformed
// bytes: the trace then ends with the failure.
QX_EXPORT W2dTrace traceW2dStream(const std::string& bytes);

// The trace as text, one line per object, then "end" or the failure.
QX_EXPORT std::string traceText(const W2dTrace& trace);

}  // namespace HostSim

#endif
