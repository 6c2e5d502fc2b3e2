// Cost of the point-list drawables against the primitives they are made of: writing and reading
// 1,000,000 polylines of 8 points in the binary 16-bit relative form, each next to the same bytes
// written or read with the primitive writers and readers alone; and writing 1,000,000 short
// polylines through the rendition with an object-node change before every tenth, next to the
// same bytes written directly. Items are polylines. Each pair makes its file the same way (a new
// one per run), so that the ratio is that of the writing alone. The aims: writing through
// WT_Polyline within 1.5 times the primitives, and through the rendition within 1.5 times the
// direct writes, merging off and on; reading within 1.5 times the primitive readers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bench/KeptStreams.h"
#include "w2d/stream/File.h"
#include "w2d/ObjectNode.h"
#include "w2d/Polyline.h"

namespace {

constexpr int32_t Polyline_Count = 1000000;
constexpr int32_t Long_Points = 8;
constexpr int32_t Short_Points = 3;
// An object node changes before every tenth polyline.
constexpr int32_t Node_Interval = 10;
constexpr uint8_t Polyline_16 = 0x10;
constexpr uint8_t Next_Node = 0x0E;
constexpr uint8_t Node_Number = 'N';
constexpr char Header[] = "(W2D V06.01)";
constexpr char End[] = "(EndOfDWF)";

struct Memory_Stream {
  std::vector<uint8_t> bytes;
  std::size_t position = 0;
};

WT_Result::Enum stream_write(WT_File& file, int32_t count, const void* bytes) {
  auto* stream = static_cast<Memory_Stream*>(file.stream_handle());
  const auto* data = static_cast<const uint8_t*>(bytes);
  stream->bytes.insert(stream->bytes.end(), data, data + count);
  return WT_Result::Result_Done;
}

WT_Result::Enum stream_read(WT_File& file, int32_t count, int32_t& count_read, void* buffer) {
  auto* stream = static_cast<Memory_Stream*>(file.stream_handle());
  const std::size_t n =
      std::min(static_cast<std::size_t>(count), stream->bytes.size() - stream->position);
  std::memcpy(buffer, stream->bytes.data() + stream->position, n);
  stream->position += n;
  count_read = static_cast<int32_t>(n);
  return n == 0 ? WT_Result::Result_Stream_At_End : WT_Result::Result_Done;
}

void attach(WT_File& file, Memory_Stream& stream) {
  file.set_stream_handle(&stream);
  file.set_write_callback(stream_write);
  file.set_read_callback(stream_read);
  file.set_open_callback([](WT_File&) { return WT_Result::Result_Done; });
  file.set_close_callback([](WT_File&) { return WT_Result::Result_Done; });
}

// count points per polyline, each polyline starting near the last one ended, so that every
// delta fits 16 bits, and never where it ended, so that no two join.
std::vector<WT_Logical_Point> polyline_points(int32_t points_per_polyline) {
  std::vector<WT_Logical_Point> points;
  points.reserve(static_cast<std::size_t>(Polyline_Count) * points_per_polyline);
  for (int32_t i = 0; i < Polyline_Count; ++i) {
    const WT_Logical_Point base((i * 37) % 2000, (i * 91) % 2000);
    for (int32_t k = 0; k < points_per_polyline; ++k)
      points.emplace_back(base.m_x + 3 * k, base.m_y + k % 3);
  }
  return points;
}

// The deltas the writer makes of those points, from a base point at the origin.
std::vector<WT_Logical_Point> deltas_of(const std::vector<WT_Logical_Point>& points) {
  std::vector<WT_Logical_Point> deltas;
  deltas.reserve(points.size());
  WT_Logical_Point base;
  for (const WT_Logical_Point& point : points) {
    deltas.emplace_back(point.m_x - base.m_x, point.m_y - base.m_y);
    base = point;
  }
  return deltas;
}

void report(benchmark::State& state, std::size_t bytes) {
  state.SetItemsProcessed(state.iterations() * Polyline_Count);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// The stream of the polylines written once, between a header and the end of the stream.
std::vector<uint8_t> polyline_stream() {
  const std::vector<WT_Logical_Point> points = polyline_points(Long_Points);
  Memory_Stream stream;
  stream.bytes.assign(Header, Header + sizeof Header - 1);
  WT_File file;
  attach(file, stream);
  file.heuristics().set_allow_drawable_merging(false);
  for (int32_t i = 0; i < Polyline_Count; ++i) {
    WT_Polyline line(Long_Points, points.data() + static_cast<std::size_t>(i) * Long_Points,
                     false);
    line.emit(file);
  }
  file.write_text(End);
  file.set_stream_handle(nullptr);
  return stream.bytes;
}

// Each polyline through its emit, merging off, so that every one is written at once.
void BM_W2DDrawables_WritePolylines(benchmark::State& state) {
  const std::vector<WT_Logical_Point> points = polyline_points(Long_Points);
  Memory_Stream stream;
  stream.bytes.reserve(points.size() * 4 + 2 * Polyline_Count);
  for (auto _ : state) {
    WT_File file;
    attach(file, stream);
    file.heuristics().set_allow_drawable_merging(false);
    stream.bytes.clear();
    for (int32_t i = 0; i < Polyline_Count; ++i) {
      WT_Polyline line(Long_Points, points.data() + static_cast<std::size_t>(i) * Long_Points,
                       false);
      line.emit(file);
    }
    benchmark::DoNotOptimize(stream.bytes.data());
    file.set_stream_handle(nullptr);
  }
  dwfbench::keep_stream("W2DDrawables_WritePolylines", stream.bytes.data(), stream.bytes.size());
  report(state, stream.bytes.size());
}
BENCHMARK(BM_W2DDrawables_WritePolylines)->Unit(benchmark::kMillisecond);

// The same bytes from the primitive writers: opcode, count and the precomputed deltas.
void BM_W2DDrawables_WritePolylinePrimitives(benchmark::State& state) {
  const std::vector<WT_Logical_Point> deltas = deltas_of(polyline_points(Long_Points));
  Memory_Stream stream;
  stream.bytes.reserve(deltas.size() * 4 + 2 * Polyline_Count);
  for (auto _ : state) {
    // A new file per run, as the drawables' run makes one.
    WT_File file;
    attach(file, stream);
    stream.bytes.clear();
    for (int32_t i = 0; i < Polyline_Count; ++i) {
      file.write_byte(Polyline_16);
      file.write_packed_count(Long_Points);
      file.write_points16(Long_Points, deltas.data() + static_cast<std::size_t>(i) * Long_Points);
    }
    benchmark::DoNotOptimize(stream.bytes.data());
    file.set_stream_handle(nullptr);
  }
  // The bytes must be those the drawables write.
  const std::vector<uint8_t> objects = polyline_stream();
  if (!std::equal(stream.bytes.begin(), stream.bytes.end(), objects.begin() + sizeof Header - 1))
    state.SkipWithError("the primitives wrote other bytes");
  dwfbench::keep_stream("W2DDrawables_WritePolylinePrimitives", stream.bytes.data(),
                        stream.bytes.size());
  report(state, stream.bytes.size());
}
BENCHMARK(BM_W2DDrawables_WritePolylinePrimitives)->Unit(benchmark::kMillisecond);

// The reading loop: opcode, object from the factory, operands, dispatch to the default action.
void BM_W2DDrawables_ReadPolylines(benchmark::State& state) {
  Memory_Stream stream;
  stream.bytes = polyline_stream();
  for (auto _ : state) {
    WT_File file;
    attach(file, stream);
    file.set_file_mode(WT_File::Mode_Read);
    stream.position = 0;
    file.open_file();
    int64_t objects = 0;
    while (file.run_next_object() == WT_Result::Result_Done) ++objects;
    if (objects != Polyline_Count + 1) state.SkipWithError("the stream did not read back");
    file.close_file();
  }
  report(state, stream.bytes.size());
}
BENCHMARK(BM_W2DDrawables_ReadPolylines)->Unit(benchmark::kMillisecond);

// The same bytes through the primitive readers alone: opcode byte, count and 16-bit pairs.
void BM_W2DDrawables_ReadPolylinePrimitives(benchmark::State& state) {
  Memory_Stream stream;
  stream.bytes = polyline_stream();
  std::vector<WT_Logical_Point_16> points(Long_Points);
  for (auto _ : state) {
    WT_File file;
    attach(file, stream);
    stream.position = sizeof Header - 1;
    for (int32_t i = 0; i < Polyline_Count; ++i) {
      uint8_t opcode = 0;
      int32_t count = 0;
      file.read_bytes(1, &opcode);
      file.read_packed_count(count);
      file.read_points16(count, points.data());
    }
    benchmark::DoNotOptimize(points.data());
  }
  report(state, stream.bytes.size());
}
BENCHMARK(BM_W2DDrawables_ReadPolylinePrimitives)->Unit(benchmark::kMillisecond);

// Short polylines through the rendition: before every tenth, the client sets the pending
// object node to the next number (a node made with the file, copied into the pending one, as
// the plot module does), which goes out ahead of the polyline. merging: the drawables are held
// and merged as the file does by default.
void write_through_rendition(Memory_Stream& stream, const std::vector<WT_Logical_Point>& points,
                             bool merging) {
  WT_File file;
  attach(file, stream);
  file.heuristics().set_allow_drawable_merging(merging);
  stream.bytes.clear();
  int32_t node = 1;
  for (int32_t i = 0; i < Polyline_Count; ++i) {
    if (i % Node_Interval == 0)
      file.pending_rendition().modify_object_node() = WT_Object_Node(file, node++, nullptr);
    WT_Polyline line(Short_Points, points.data() + static_cast<std::size_t>(i) * Short_Points,
                     false);
    line.emit(file);
  }
  file.flush_held_drawable();
  file.set_stream_handle(nullptr);
}

// The same bytes written directly: the node (its number the first time, then the one-byte
// "next node"), then opcode, count and deltas.
void write_directly(Memory_Stream& stream, const std::vector<WT_Logical_Point>& deltas) {
  // A new file per run, as the rendition's run makes one.
  WT_File file;
  attach(file, stream);
  stream.bytes.clear();
  for (int32_t i = 0; i < Polyline_Count; ++i) {
    if (i == 0) {
      file.write_byte(Node_Number);
      file.write_int32(1);
    } else if (i % Node_Interval == 0) {
      file.write_byte(Next_Node);
    }
    file.write_byte(Polyline_16);
    file.write_packed_count(Short_Points);
    file.write_points16(Short_Points, deltas.data() + static_cast<std::size_t>(i) * Short_Points);
  }
  file.set_stream_handle(nullptr);
}

void write_short_polylines(benchmark::State& state, bool merging, const char* name) {
  const std::vector<WT_Logical_Point> points = polyline_points(Short_Points);
  Memory_Stream stream;
  stream.bytes.reserve(points.size() * 4 + 3 * Polyline_Count);
  for (auto _ : state) {
    write_through_rendition(stream, points, merging);
    benchmark::DoNotOptimize(stream.bytes.data());
  }
  // The bytes must be those the direct writer makes.
  Memory_Stream direct;
  write_directly(direct, deltas_of(points));
  if (direct.bytes != stream.bytes) state.SkipWithError("the rendition wrote other bytes");
  dwfbench::keep_stream(name, stream.bytes.data(), stream.bytes.size());
  report(state, stream.bytes.size());
}

void BM_W2DDrawables_WriteThroughRendition(benchmark::State& state) {
  write_short_polylines(state, false, "W2DDrawables_WriteThroughRendition");
}
BENCHMARK(BM_W2DDrawables_WriteThroughRendition)->Unit(benchmark::kMillisecond);

void BM_W2DDrawables_WriteThroughRenditionMerging(benchmark::State& state) {
  write_short_polylines(state, true, "W2DDrawables_WriteThroughRenditionMerging");
}
BENCHMARK(BM_W2DDrawables_WriteThroughRenditionMerging)->Unit(benchmark::kMillisecond);

void BM_W2DDrawables_WriteDirectly(benchmark::State& state) {
  const std::vector<WT_Logical_Point> deltas = deltas_of(polyline_points(Short_Points));
  Memory_Stream stream;
  stream.bytes.reserve(deltas.size() * 4 + 3 * Polyline_Count);
  for (auto _ : state) {
    write_directly(stream, deltas);
    benchmark::DoNotOptimize(stream.bytes.data());
  }
  dwfbench::keep_stream("W2DDrawables_WriteDirectly", stream.bytes.data(), stream.bytes.size());
  report(state, stream.bytes.size());
}
BENCHMARK(BM_W2DDrawables_WriteDirectly)->Unit(benchmark::kMillisecond);

}  // namespace
