// Writing cost of the W2D primitive writers: the bytes of 1,000,000 16-bit relative polyline
// points (an opcode byte, a packed count and int16 pairs per polyline of 255 points) into a
// memory write callback, next to a memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/KeptStreams.h"
#include "w2d/stream/File.h"

namespace {

constexpr int32_t Point_Count = 1000000;
// The most points a polyline's one-byte count holds.
constexpr int32_t Points_Per_Polyline = 255;
// The single-byte opcode of a polyline of 16-bit relative points.
constexpr uint8_t Polyline_16 = 0x0C;

struct Memory_Sink {
  std::vector<uint8_t> buffer;
  std::size_t used = 0;
};

WT_Result::Enum sink_write(WT_File& file, int32_t count, const void* bytes) {
  auto* sink = static_cast<Memory_Sink*>(file.stream_handle());
  std::memcpy(sink->buffer.data() + sink->used, bytes, static_cast<std::size_t>(count));
  sink->used += static_cast<std::size_t>(count);
  return WT_Result::Result_Done;
}

std::vector<WT_Logical_Point> relative_points() {
  std::vector<WT_Logical_Point> points;
  points.reserve(Point_Count);
  for (int32_t i = 0; i < Point_Count; ++i)
    points.emplace_back((i * 37) % 2001 - 1000, (i * 91) % 1999 - 999);
  return points;
}

std::size_t stream_size() {
  const std::size_t polylines = (Point_Count + Points_Per_Polyline - 1) / Points_Per_Polyline;
  return polylines * 2 + static_cast<std::size_t>(Point_Count) * 4;
}

// Writes every polyline into a memory sink once per iteration: the opcode and the count by
// themselves, then the points as write_points puts them.
template <class Write_Points>
void write_polylines(benchmark::State& state, const char* name, Write_Points write_points) {
  const std::vector<WT_Logical_Point> points = relative_points();
  Memory_Sink sink;
  sink.buffer.resize(stream_size());
  WT_File file;
  file.set_stream_handle(&sink);
  file.set_write_callback(sink_write);
  for (auto _ : state) {
    sink.used = 0;
    for (int32_t first = 0; first < Point_Count; first += Points_Per_Polyline) {
      const int32_t count = std::min(Points_Per_Polyline, Point_Count - first);
      file.write_byte(Polyline_16);
      file.write_packed_count(count);
      write_points(file, points.data() + first, count);
    }
    benchmark::DoNotOptimize(sink.buffer.data());
  }
  file.set_stream_handle(nullptr);
  dwfbench::keep_stream(name, sink.buffer.data(), sink.used);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream_size()));
}

// One writer call per value: the opcode, the count and every coordinate on its own.
void BM_W2DWrite_PerValue(benchmark::State& state) {
  write_polylines(state, "W2DWrite_PerValue",
                  [](WT_File& file, const WT_Logical_Point* points, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
      file.write_int16(static_cast<int16_t>(points[i].m_x));
      file.write_int16(static_cast<int16_t>(points[i].m_y));
    }
  });
}
BENCHMARK(BM_W2DWrite_PerValue)->Unit(benchmark::kMillisecond);

// The point-list writer: one call per polyline for all its coordinates.
void BM_W2DWrite_PointRuns(benchmark::State& state) {
  write_polylines(state, "W2DWrite_PointRuns",
                  [](WT_File& file, const WT_Logical_Point* points, int32_t count) {
    file.write_points16(count, points);
  });
}
BENCHMARK(BM_W2DWrite_PointRuns)->Unit(benchmark::kMillisecond);

// The floor: the finished bytes copied in one memcpy.
void BM_W2DWrite_Memcpy(benchmark::State& state) {
  std::vector<uint8_t> source(stream_size(), 0x5A);
  std::vector<uint8_t> destination(stream_size());
  for (auto _ : state) {
    std::memcpy(destination.data(), source.data(), source.size());
    benchmark::DoNotOptimize(destination.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream_size()));
}
BENCHMARK(BM_W2DWrite_Memcpy)->Unit(benchmark::kMillisecond);

}  // namespace
