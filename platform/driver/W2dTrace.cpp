// The driver's reading of its own W2D streams through the toolkit's reading loop.
//
// A toolkit whose object nodes and fill switches answer "not supported" (their readers are not
// built) would stop the loop at the first one. For such a toolkit the trace reads those two
// itself, through the file's own primitive readers (so compressed runs are read the same way),
// and marks the object read; once the toolkit reads them, this path is never taken.
// Which opcode introduced such an object is told by the file's statistics (a single-byte opcode
// counts in the slot of its byte) and by the nesting depth (a named opcode opens a parenthesis).
#include "platform/driver/W2dTrace.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/driver/TextOutput.h"
#include "w2d/ClassCode.h"
#include "w2d/ContourSet.h"
#include "w2d/Ellipse.h"
#include "w2d/FIFO.h"
#include "w2d/File.h"
#include "w2d/FileStats.h"
#include "w2d/Fill.h"
#include "w2d/ObjectNode.h"
#include "w2d/Object.h"
#include "w2d/Origin.h"
#include "w2d/PointSet.h"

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

std::string point(const WT_Logical_Point& p) { return std::to_string(p.m_x) + "," + std::to_string(p.m_y); }

// The opcode bytes of the objects the trace reads in the toolkit's place.
constexpr uint8_t kNextNodeOpcode = 0x0E;
constexpr uint8_t kRelativeNodeOpcode = 'n';
constexpr uint8_t kAbsoluteNodeOpcode = 'N';
constexpr uint8_t kFillOnOpcode = 'F';
constexpr uint8_t kFillOffOpcode = 'f';
constexpr uint8_t kStandInSlots[] = {kNextNodeOpcode, kRelativeNodeOpcode, kAbsoluteNodeOpcode, kFillOnOpcode,
                                     kFillOffOpcode};
// A node name is at most this many units: far above any name a plot gives, and it bounds what a
// malformed size in a stream can make the trace hold.
constexpr int32_t kMaximumNameUnits = 65536;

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
      std::array<int32_t, sizeof kStandInSlots> before = slotCounts();
      const int32_t depthBefore = _file.nesting_depth();
      const WT_Result::Enum result = _file.run_next_object();
      if (result == WT_Result::Result_Done) {
        describe();
        continue;
      }
      if (result == WT_Result::Result_End_Marker_Reached) {
        _trace.reachedEnd = true;
        break;
      }
      if (result == WT_Result::Result_Not_Supported && standIn(before, depthBefore)) continue;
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

  std::array<int32_t, sizeof kStandInSlots> slotCounts() const {
    std::array<int32_t, sizeof kStandInSlots> counts{};
    if (WT_File_Stats* stats = _file.stats()) {
      for (size_t i = 0; i < counts.size(); ++i) counts[i] = stats->object_count(kStandInSlots[i]);
    }
    return counts;
  }

  // The single-byte opcode among the stand-in slots that was just counted, or 0.
  uint8_t countedByte(const std::array<int32_t, sizeof kStandInSlots>& before) const {
    std::array<int32_t, sizeof kStandInSlots> after = slotCounts();
    for (size_t i = 0; i < after.size(); ++i)
      if (after[i] != before[i]) return kStandInSlots[i];
    return 0;
  }

  bool standIn(const std::array<int32_t, sizeof kStandInSlots>& before, int32_t depthBefore) {
    WT_Object* object = _file.fetched_object();
    if (object == nullptr || object->materialized()) return false;
    const uint8_t byte = countedByte(before);
    if (object->class_code() == WT_Class_Code::Fill && (byte == kFillOnOpcode || byte == kFillOffOpcode)) {
      // A fill switch has no operands; the current rendition follows it, as the fill's action
      // has it, so that the polygon opcodes after it read as polygons.
      _file.current_rendition().modify_fill().set_on(byte == kFillOnOpcode);
      object->set_materialized(true);
      _trace.lines.push_back(byte == kFillOnOpcode ? "fill on" : "fill off");
      return true;
    }
    if (object->class_code() != WT_Class_Code::Object_Node) return false;
    W2dNodeUse node;
    if (_file.nesting_depth() > depthBefore) {
      if (!readNamedNode(node)) return false;
    } else if (byte == kNextNodeOpcode) {
      node.number = _lastNode + 1;
    } else if (byte == kRelativeNodeOpcode || byte == kAbsoluteNodeOpcode) {
      uint8_t operand[4] = {};
      const int32_t size = byte == kRelativeNodeOpcode ? 2 : 4;
      if (_file.read_bytes(size, operand) != WT_Result::Result_Done) return false;
      if (size == 2) {
        const int16_t delta = static_cast<int16_t>(operand[0] | operand[1] << 8);
        node.number = _lastNode + delta;
      } else {
        node.number = static_cast<int32_t>(static_cast<uint32_t>(operand[0]) | static_cast<uint32_t>(operand[1]) << 8 |
                                           static_cast<uint32_t>(operand[2]) << 16 |
                                           static_cast<uint32_t>(operand[3]) << 24);
      }
    } else {
      return false;
    }
    object->set_materialized(true);
    addNode(node);
    return true;
  }

  void addNode(const W2dNodeUse& node) {
    _lastNode = node.number;
    _trace.nodes.push_back(node);
    _trace.lines.push_back("node " + std::to_string(node.number) + (node.name.empty() ? "" : " " + quotedJson(node.name)));
  }

  // "(Node" is read: the number, a blank and the name, up to the ')' that closes the opcode.
  bool readNamedNode(W2dNodeUse& node) {
    WT_FIFO<uint8_t> capture;
    if (_file.skip_to_matching_close(_file.nesting_depth() - 1, &capture) != WT_Result::Result_Done) return false;
    std::string text(static_cast<size_t>(capture.count()), '\0');
    if (!text.empty() && capture.peek(capture.count(), 0, reinterpret_cast<uint8_t*>(text.data())) != WT_Result::Result_Done)
      return false;
    size_t at = 0;
    const auto skipBlanks = [&] {
      while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
    };
    skipBlanks();
    bool negative = false;
    if (at < text.size() && text[at] == '-') {
      negative = true;
      ++at;
    }
    int64_t number = 0;
    const size_t digitsStart = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && number <= INT32_MAX) number = number * 10 + (text[at++] - '0');
    if (at == digitsStart || number > INT32_MAX) return false;
    node.number = static_cast<int32_t>(negative ? -number : number);
    skipBlanks();
    return readName(text, at, node.name);
  }

  static bool readName(const std::string& text, size_t at, std::string& name) {
    if (at >= text.size()) return false;
    const char first = text[at];
    if (first == '\'') {
      for (++at; at < text.size() && text[at] != '\''; ++at) {
        if (text[at] == '\\' && at + 1 < text.size()) ++at;
        name.push_back(text[at]);
      }
      return at < text.size();
    }
    std::u16string wide;
    if (first == '"') {
      // Four hexadecimal digits per UTF-16 unit.
      for (++at; at + 4 <= text.size() && text[at] != '"'; at += 4) {
        uint32_t unit = 0;
        for (size_t i = 0; i < 4; ++i) {
          const char c = text[at + i];
          const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
          if (digit < 0) return false;
          unit = unit << 4 | static_cast<uint32_t>(digit);
        }
        wide.push_back(static_cast<char16_t>(unit));
      }
      if (at >= text.size() || text[at] != '"') return false;
      name = utf8(wide);
      return true;
    }
    if (first == '{') {
      // '{', the int32 unit count, the units little-endian, '}'.
      if (at + 5 > text.size()) return false;
      const auto byteAt = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(text[i])); };
      const uint32_t count = byteAt(at + 1) | byteAt(at + 2) << 8 | byteAt(at + 3) << 16 | byteAt(at + 4) << 24;
      if (count > static_cast<uint32_t>(kMaximumNameUnits)) return false;
      at += 5;
      if (text.size() - at < static_cast<size_t>(count) * 2 + 1 || text[at + count * 2] != '}') return false;
      for (uint32_t i = 0; i < count; ++i) wide.push_back(static_cast<char16_t>(byteAt(at + 2 * i) | byteAt(at + 2 * i + 1) << 8));
      name = utf8(wide);
      return true;
    }
    while (at < text.size() && text[at] != ' ' && text[at] != ')' && text[at] != '\r' && text[at] != '\n') name.push_back(text[at++]);
    return !name.empty();
  }

  void describe() {
    const WT_Object* object = _file.fetched_object();
    if (object == nullptr || object->class_code() == WT_Class_Code::DWF_Header) return;
    if (const auto* fill = dynamic_cast<const WT_Fill*>(object)) {
      _trace.lines.push_back(fill->on() ? "fill on" : "fill off");
      return;
    }
    if (const auto* read = dynamic_cast<const WT_Object_Node*>(object)) {
      W2dNodeUse node;
      node.number = read->number();
      WT_Toolkit_String name(read->name());
      if (name.form() == WT_Toolkit_String::ASCII_Form) {
        node.name = name.narrow_text();
      } else if (name.form() == WT_Toolkit_String::Wide_Form) {
        node.name = utf8(std::u16string(name.wide_text(), static_cast<size_t>(name.length())));
      }
      addNode(node);
      return;
    }
    const char* className = WT_Class_Code::class_name(object->class_code());
    std::string name = className == nullptr ? "class " + std::to_string(object->class_code()) : className;
    std::string line = name.rfind("WT_", 0) == 0 ? name.substr(3) : name;
    std::transform(line.begin(), line.end(), line.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    if (const auto* set = dynamic_cast<const WT_Point_Set*>(object)) {
      line += " " + std::to_string(set->count());
      if (set->count() > 0) line += " first " + point(set->points()[0]);
    } else if (const auto* ellipse = dynamic_cast<const WT_Ellipse*>(object)) {
      line += " first " + point(ellipse->center()) + " radii " + std::to_string(ellipse->major()) + "," +
              std::to_string(ellipse->minor()) + " angles " + std::to_string(ellipse->start()) + "," +
              std::to_string(ellipse->end());
    } else if (const auto* contours = dynamic_cast<const WT_Contour_Set*>(object)) {
      line += " " + std::to_string(contours->total_point_count());
      if (contours->total_point_count() > 0) line += " first " + point(contours->points()[0]);
    } else if (const auto* origin = dynamic_cast<const WT_Origin*>(object)) {
      line += " " + point(origin->origin());
    }
    _trace.lines.push_back(line);
    if (object->object_kind() == WT_Object_Kind::Drawable) {
      ++_trace.drawables[name];
      ++_trace.drawableCount;
    }
  }

  MemoryInput _input;
  WT_File _file;
  W2dTrace _trace;
  int64_t _callsLeft = 0;
  // The number a relative node form counts from: the last node read.
  int32_t _lastNode = -1;
};

}  // namespace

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
  for (const std::string& line : trace.lines) text += line + "\n";
  text += trace.reachedEnd ? "end\n" : "stopped: " + trace.failure + "\n";
  return text;
}

}  // namespace HostSim
