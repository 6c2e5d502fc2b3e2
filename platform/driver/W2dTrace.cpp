// The driver's reading of its own W2D streams through the toolkit's reading loop.
#include "platform/driver/W2dTrace.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/driver/TextOutput.h"
#include "w2d/stream/ClassCode.h"
#include "w2d/ContourSet.h"
#include "w2d/Ellipse.h"
#include "w2d/stream/File.h"
#include "w2d/Fill.h"
#include "w2d/Object.h"
#include "w2d/ObjectNode.h"
#include "w2d/Origin.h"
#include "w2d/PointSet.h"
#include "w2d/Polygon.h"
#include "w2d/Polyline.h"
#include "w2d/Text.h"

namespace HostSim {

namespace {

struct MemoryInput {
  const std::string* bytes = nullptr;
  size_t position = 0;
};

WT_Result::Enum memoryRead(WT_File& file, int32_t count, int32_t& countRead, void* buffer) {
  auto* input = static_cast<MemoryInput*>(file.stream_handle());
  const size_t left = input->bytes->size() - input->position;
  const size_t n = std::min(left, static_cast<size_t>(std::max(count, 0)));
  if (n > 0) std::memcpy(buffer, input->bytes->data() + input->position, n);
  input->position += n;
  countRead = static_cast<int32_t>(n);
  return n == 0 && count > 0 ? WT_Result::Result_Stream_At_End : WT_Result::Result_Done;
}

WT_Result::Enum memorySeek(WT_File& file, int32_t distance, int32_t& moved) {
  auto* input = static_cast<MemoryInput*>(file.stream_handle());
  const int64_t wanted = static_cast<int64_t>(input->position) + distance;
  const int64_t target = std::clamp<int64_t>(wanted, 0, static_cast<int64_t>(input->bytes->size()));
  moved = static_cast<int32_t>(target - static_cast<int64_t>(input->position));
  input->position = static_cast<size_t>(target);
  return target == wanted ? WT_Result::Result_Done : WT_Result::Result_Stream_At_End;
}

WT_Result::Enum memoryEndSeek(WT_File& file) {
  auto* input = static_cast<MemoryInput*>(file.stream_handle());
  input->position = input->bytes->size();
  return WT_Result::Result_Done;
}

WT_Result::Enum memoryTell(WT_File& file, int32_t& position) {
  position = static_cast<int32_t>(static_cast<MemoryInput*>(file.stream_handle())->position);
  return WT_Result::Result_Done;
}

template <class Integer>
void appendNumber(std::string& text, Integer value) {
  static_assert(std::is_integral_v<Integer>);
  char digits[24];
  const auto made = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, made.ptr);
}

void appendPoint(std::string& text, const WT_Logical_Point& p) {
  appendNumber(text, p.m_x);
  appendNumber(text.append(1, ','), p.m_y);
}

class Tracer {
 public:
  explicit Tracer(const std::string& bytes) {
    _input.bytes = &bytes;
    _file.set_stream_handle(&_input);
    _file.set_open_callback([](WT_File&) { return WT_Result::Result_Done; });
    _file.set_close_callback([](WT_File& f) {
      f.set_stream_handle(nullptr);
      return WT_Result::Result_Done;
    });
    _file.set_read_callback(memoryRead);
    _file.set_seek_callback(memorySeek);
    _file.set_end_seek_callback(memoryEndSeek);
    _file.set_tell_callback(memoryTell);
    _file.set_file_mode(WT_File::Mode_Read);
    // Bounds the loop: every call consumes input or ends, so a few calls per byte is plenty; a
    // loop that stops making progress ends the trace instead of hanging it.
    _callsLeft = 64 + 8 * static_cast<int64_t>(bytes.size());
  }

  W2dTrace run() {
    if (WT_Result::Enum result = _file.open_file()) return failed("open: result " + std::to_string(result));
    while (_callsLeft-- > 0) {
      const WT_Result::Enum result = _file.run_next_object();
      if (result == WT_Result::Result_Done) {
        describe();
        continue;
      }
      if (result == WT_Result::Result_End_Marker_Reached) {
        _trace.reachedEnd = true;
        break;
      }
      _trace.failure = "result " + std::to_string(result);
      break;
    }
    if (!_trace.reachedEnd && _trace.failure.empty()) _trace.failure = "the reading loop did not end";
    _file.close_file();
    return std::move(_trace);
  }

 private:
  W2dTrace failed(const std::string& why) {
    _trace.failure = why;
    return std::move(_trace);
  }

  // The node's line and its record go straight into the trace's lists. A name that JSON quotes
  // as it is (no quote, backslash or control byte) makes the line in place at its exact length.
  void addNode(int32_t number, std::string_view name) {
    _trace.nodes.push_back(number, name);
    if (std::none_of(name.begin(), name.end(), [](char c) {
          const auto byte = static_cast<unsigned char>(c);
          return byte == '"' || byte == '\\' || byte < 0x20;
        })) {
      static constexpr std::string_view kOpening = "node ";
      char digits[16];
      const auto made = std::to_chars(digits, digits + sizeof digits, number);
      const auto numberLength = static_cast<size_t>(made.ptr - digits);
      const size_t quoted = name.empty() ? 0 : name.size() + 3;
      char* at = _trace.lines.push_back_room(kOpening.size() + numberLength + quoted);
      at = std::copy(kOpening.begin(), kOpening.end(), at);
      at = std::copy(digits, made.ptr, at);
      if (!name.empty()) {
        *at++ = ' ';
        *at++ = '"';
        at = std::copy(name.begin(), name.end(), at);
        *at = '"';
      }
      return;
    }
    _line.assign("node ");
    appendNumber(_line, number);
    if (!name.empty()) appendQuotedJson(_line.append(1, ' '), name);
    _trace.lines.push_back(_line);
  }

  // A node's name as UTF-8, read from the string as it is held: an ASCII name up to its first
  // zero byte, as its zero-terminated bytes read, whether it is held as bytes or as units.
  std::string_view nodeName(const WT_Toolkit_String& name) {
    const auto length = static_cast<size_t>(name.length());
    if (name.form() == WT_Toolkit_String::ASCII_Form) {
      if (const char* bytes = name.held_narrow()) return std::string_view(bytes, strnlen(bytes, length));
      _name.clear();
      if (const DWFCore::DWFWChar* units = name.held_wide()) {
        for (size_t i = 0; i < length && units[i] != 0; ++i) _name.push_back(static_cast<char>(units[i]));
      }
      return _name;
    }
    if (name.form() == WT_Toolkit_String::Wide_Form) {
      _name = utf8(std::u16string(name.held_wide(), length));
      return _name;
    }
    return std::string_view();
  }

  // The classes a plot draws are told by their class code, the others by their type: a failed
  // type check costs more than the whole line.
  static const WT_Point_Set* pointSet(const WT_Object* object) {
    switch (object->class_code()) {
      case WT_Class_Code::Polyline: return static_cast<const WT_Polyline*>(object);
      case WT_Class_Code::Polygon: return static_cast<const WT_Polygon*>(object);
      case WT_Class_Code::Outline_Ellipse:
      case WT_Class_Code::Filled_Ellipse:
      case WT_Class_Code::Text: return nullptr;
      default: return dynamic_cast<const WT_Point_Set*>(object);
    }
  }

  void describe() {
    const WT_Object* object = _file.fetched_object();
    // The header and the marks of compressed runs are the stream's framing, not its contents:
    // leaving them out lets the traces of every form of one drawing be compared.
    if (object == nullptr || object->class_code() == WT_Class_Code::DWF_Header ||
        object->object_kind() == WT_Object_Kind::Compressed_Data_Moniker)
      return;
    // Fills and nodes are told by their class code (no class derives from either), which saves
    // the type checks below on a node per entity.
    const WT_Class_Code::Enum classCode = object->class_code();
    if (classCode == WT_Class_Code::Fill) {
      _trace.lines.push_back(static_cast<const WT_Fill*>(object)->on() ? "fill on" : "fill off");
      return;
    }
    if (classCode == WT_Class_Code::Object_Node) {
      const auto* read = static_cast<const WT_Object_Node*>(object);
      addNode(read->number(), nodeName(read->name()));
      return;
    }
    // The line is made in a buffer used again from one to the next.
    const char* className = this->className(classCode);
    if (className == nullptr) {
      _line.assign("class ");
      appendNumber(_line, static_cast<int32_t>(classCode));
    } else {
      _line.assign(std::strncmp(className, "WT_", 3) == 0 ? className + 3 : className);
    }
    std::transform(_line.begin(), _line.end(), _line.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    if (const auto* set = pointSet(object)) {
      _line.append(1, ' ');
      appendNumber(_line, set->count());
      if (set->count() > 0) appendPoint(_line.append(" first "), set->points()[0]);
    } else if (const auto* ellipse = classCode == WT_Class_Code::Outline_Ellipse || classCode == WT_Class_Code::Filled_Ellipse
                                          ? static_cast<const WT_Ellipse*>(object)
                                          : dynamic_cast<const WT_Ellipse*>(object)) {
      appendPoint(_line.append(" first "), ellipse->center());
      appendNumber(_line.append(" radii "), ellipse->major());
      appendNumber(_line.append(1, ','), ellipse->minor());
      appendNumber(_line.append(" angles "), ellipse->start());
      appendNumber(_line.append(1, ','), ellipse->end());
    } else if (const auto* contours = dynamic_cast<const WT_Contour_Set*>(object)) {
      _line.append(1, ' ');
      appendNumber(_line, contours->total_point_count());
      if (contours->total_point_count() > 0) appendPoint(_line.append(" first "), contours->points()[0]);
    } else if (const auto* text = classCode == WT_Class_Code::Text ? static_cast<const WT_Text*>(object)
                                                                  : dynamic_cast<const WT_Text*>(object)) {
      WT_Toolkit_String string(text->string());
      std::u16string units;
      if (const DWFCore::DWFWChar* wide = string.wide_text()) units.assign(wide, static_cast<size_t>(string.length()));
      appendPoint(_line.append(" first "), text->position());
      appendQuotedJson(_line.append(1, ' '), utf8(units));
    } else if (const auto* origin = dynamic_cast<const WT_Origin*>(object)) {
      appendPoint(_line.append(1, ' '), origin->origin());
    }
    _trace.lines.push_back(_line);
    if (object->object_kind() == WT_Object_Kind::Drawable) {
      ++drawableCount(classCode, className);
      ++_trace.drawableCount;
    }
  }

  // A class's name, looked up once per class.
  const char* className(WT_Class_Code::Enum classCode) {
    if (classCode < 0 || classCode >= kCachedClassCodes) return WT_Class_Code::class_name(classCode);
    const auto code = static_cast<size_t>(classCode);
    if (code >= _classNames.size()) _classNames.resize(code + 1);
    std::optional<const char*>& name = _classNames[code];
    if (!name) name = WT_Class_Code::class_name(classCode);
    return *name;
  }

  // The trace's count of drawables of a class, found once per class.
  int32_t& drawableCount(WT_Class_Code::Enum classCode, const char* className) {
    if (classCode < 0 || classCode >= kCachedClassCodes)
      return _trace.drawables[className == nullptr ? "class " + std::to_string(classCode) : className];
    const auto code = static_cast<size_t>(classCode);
    if (code >= _drawableCounts.size()) _drawableCounts.resize(code + 1, nullptr);
    int32_t*& count = _drawableCounts[code];
    if (count == nullptr) {
      const std::string name = className == nullptr ? "class " + std::to_string(classCode) : className;
      count = &_trace.drawables[name];
    }
    return *count;
  }

  MemoryInput _input;
  WT_File _file;
  W2dTrace _trace;
  // The line being made, and a node's name when it has to be made, their buffers used again
  // from one to the next.
  std::string _line;
  std::string _name;
  // The trace's drawable counts by class code, once each class has been met.
  std::vector<int32_t*> _drawableCounts;
  std::vector<std::optional<const char*>> _classNames;
  // Class codes below this are looked up once each; a code past it (from a malformed stream)
  // every time.
  static constexpr int32_t kCachedClassCodes = 1024;
  int64_t _callsLeft = 0;
};

}  // namespace

W2dTextList::W2dTextList(const W2dTextList& other) {
  for (size_t i = 0; i < other.size(); ++i) push_back(other.view(i));
}

W2dTextList& W2dTextList::operator=(const W2dTextList& other) {
  if (this != &other) {
    W2dTextList copy(other);
    *this = std::move(copy);
  }
  return *this;
}

void W2dTextList::push_back(std::string_view text) {
  char* at = push_back_room(text.size());
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
}

char* W2dTextList::push_back_room(size_t size) {
  char* at = nullptr;
  if (size > kBlockBytes / 4) {
    // A long text would leave much of a shared block unused: it takes a block of its own, and
    // the shared block stays open for the next ones.
    _blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
    at = _blocks.back().get();
  } else {
    if (size > _blockLeft) {
      _blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
      _blockNext = _blocks.back().get();
      _blockLeft = kBlockBytes;
    }
    at = _blockNext;
    _blockNext += size;
    _blockLeft -= size;
  }
  _entries.push_back({at, size});
  return at;
}

namespace {

template <class Texts>
bool sameTexts(const W2dTextList& list, const Texts& other) {
  if (other.size() != list.size()) return false;
  for (size_t i = 0; i < list.size(); ++i) {
    if constexpr (std::is_same_v<Texts, W2dTextList>) {
      if (list.view(i) != other.view(i)) return false;
    } else if (list.view(i) != other[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool W2dTextList::operator==(const W2dTextList& other) const { return sameTexts(*this, other); }
bool W2dTextList::operator==(const std::vector<std::string>& other) const { return sameTexts(*this, other); }

W2dTrace traceW2dStream(const std::string& bytes) {
  try {
    return Tracer(bytes).run();
  } catch (const WT_Result& failure) {
    W2dTrace trace;
    trace.failure = "thrown result " + std::to_string(failure.code());
    return trace;
  } catch (WT_Result::Enum failure) {
    W2dTrace trace;
    trace.failure = "thrown result " + std::to_string(failure);
    return trace;
  } catch (const std::bad_alloc&) {
    W2dTrace trace;
    trace.failure = "out of memory";
    return trace;
  }
}

std::string traceText(const W2dTrace& trace) {
  std::string text;
  for (size_t i = 0; i < trace.lines.size(); ++i) text.append(trace.lines.view(i)).append(1, '\n');
  text += trace.reachedEnd ? "end\n" : "stopped: " + trace.failure + "\n";
  return text;
}

}  // namespace HostSim
