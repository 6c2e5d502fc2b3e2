// Cost of compressed runs: the same W2D bytes (ASCII objects and binary polylines, about 1 MiB)
// written into a memory write callback plainly and in a zlib run, next to one raw deflate call
// over the whole buffer at the same level; and the LZ run for comparison. The bytes go to the
// file in two ways: one write per object (as the text and point-run writers do), and one write
// per value (an opcode, a count, each coordinate: the most calls the file ever sees).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/KeptStreams.h"
#include "w2d/stream/File.h"
#include "w2d/compress/ZLibCompressor.h"

namespace {

struct Memory_Sink {
  std::vector<uint8_t> buffer;
  std::size_t used = 0;
};

WT_Result::Enum sink_write(WT_File& file, int32_t count, const void* bytes) {
  auto* sink = static_cast<Memory_Sink*>(file.stream_handle());
  if (sink->used + static_cast<std::size_t>(count) > sink->buffer.size())
    sink->buffer.resize((sink->used + static_cast<std::size_t>(count)) * 2);
  std::memcpy(sink->buffer.data() + sink->used, bytes, static_cast<std::size_t>(count));
  sink->used += static_cast<std::size_t>(count);
  return WT_Result::Result_Done;
}

// The body and the sizes of the writes that make it up: per value, and per object.
struct Workload {
  std::vector<uint8_t> bytes;
  std::vector<int32_t> value_pieces;
  std::vector<int32_t> object_pieces;
  int32_t object_length = 0;

  void add(const void* data, std::size_t count) {
    const auto* begin = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), begin, begin + count);
    value_pieces.push_back(static_cast<int32_t>(count));
    object_length += static_cast<int32_t>(count);
  }
  void end_object() {
    object_pieces.push_back(object_length);
    object_length = 0;
  }
};

const Workload& workload() {
  static const Workload made = [] {
    Workload w;
    char text[96];
    for (int32_t i = 0; w.bytes.size() < (1u << 20); ++i) {
      if (i % 3 == 0) {
        const int length = std::snprintf(text, sizeof(text), "\r\n(Color %d,%d,%d,255)", i % 256,
                                         (i * 7) % 256, (i * 13) % 256);
        w.add(text, static_cast<std::size_t>(length));
        w.end_object();
        const int weight = std::snprintf(text, sizeof(text), "\r\n(LineWeight %d)", i % 50);
        w.add(text, static_cast<std::size_t>(weight));
        w.end_object();
      }
      // A binary polyline: opcode, count, then each int16 coordinate on its own.
      const uint8_t header[2] = {0x0C, 6};
      w.add(header, 1);
      w.add(header + 1, 1);
      for (int32_t k = 0; k < 12; ++k) {
        const auto value = static_cast<int16_t>((i * 37 + k * 91) % 400 - 200);
        const uint8_t pair[2] = {static_cast<uint8_t>(value & 0xFF),
                                 static_cast<uint8_t>((value >> 8) & 0xFF)};
        w.add(pair, 2);
      }
      w.end_object();
    }
    return w;
  }();
  return made;
}

void write_workload(WT_File& file, const Workload& w, bool per_value) {
  const uint8_t* cursor = w.bytes.data();
  for (const int32_t piece : per_value ? w.value_pieces : w.object_pieces) {
    file.write_bytes(piece, cursor);
    cursor += piece;
  }
}

void run_file_benchmark(benchmark::State& state, const char* name, bool compress, int32_t target,
                        bool per_value) {
  const Workload& w = workload();
  Memory_Sink sink;
  sink.buffer.resize(w.bytes.size() + 4096);
  WT_File file;
  file.set_stream_handle(&sink);
  file.set_write_callback(sink_write);
  file.heuristics().choose_target_version(target, &file);
  for (auto _ : state) {
    sink.used = 0;
    file.heuristics().set_allow_compression(compress);
    write_workload(file, w, per_value);
    // Switching compression off ends the run before the last bytes.
    file.heuristics().set_allow_compression(false);
    file.write_byte('}');
    benchmark::DoNotOptimize(sink.buffer.data());
  }
  file.set_stream_handle(nullptr);
  dwfbench::keep_stream(name, sink.buffer.data(), sink.used);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.bytes.size()));
  state.counters["out_bytes"] = static_cast<double>(sink.used);
}

void BM_W2DCompress_Plain_PerObject(benchmark::State& state) {
  run_file_benchmark(state, "W2DCompress_Plain_PerObject", false, 601, false);
}
BENCHMARK(BM_W2DCompress_Plain_PerObject)->Unit(benchmark::kMillisecond);

void BM_W2DCompress_ZLibRun_PerObject(benchmark::State& state) {
  run_file_benchmark(state, "W2DCompress_ZLibRun_PerObject", true, 601, false);
}
BENCHMARK(BM_W2DCompress_ZLibRun_PerObject)->Unit(benchmark::kMillisecond);

void BM_W2DCompress_Plain_PerValue(benchmark::State& state) {
  run_file_benchmark(state, "W2DCompress_Plain_PerValue", false, 601, true);
}
BENCHMARK(BM_W2DCompress_Plain_PerValue)->Unit(benchmark::kMillisecond);

void BM_W2DCompress_ZLibRun_PerValue(benchmark::State& state) {
  run_file_benchmark(state, "W2DCompress_ZLibRun_PerValue", true, 601, true);
}
BENCHMARK(BM_W2DCompress_ZLibRun_PerValue)->Unit(benchmark::kMillisecond);

// One deflate call over the whole body at the run's level, window and memory level.
void BM_W2DCompress_RawDeflate(benchmark::State& state) {
  const Workload& w = workload();
  std::vector<uint8_t> output(deflateBound(nullptr, w.bytes.size()) + 64);
  std::size_t produced = 0;
  for (auto _ : state) {
    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    deflateInit2(&stream, WT_ZLib_Compressor::Level, Z_DEFLATED, WT_ZLib_Compressor::Window_Bits,
                 WT_ZLib_Compressor::Memory_Level, Z_DEFAULT_STRATEGY);
    stream.next_in = const_cast<Bytef*>(w.bytes.data());
    stream.avail_in = static_cast<uInt>(w.bytes.size());
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt>(output.size());
    deflate(&stream, Z_FINISH);
    produced = stream.total_out;
    deflateEnd(&stream);
    benchmark::DoNotOptimize(output.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.bytes.size()));
  state.counters["out_bytes"] = static_cast<double>(produced);
}
BENCHMARK(BM_W2DCompress_RawDeflate)->Unit(benchmark::kMillisecond);

void BM_W2DCompress_LZRun_PerObject(benchmark::State& state) {
  run_file_benchmark(state, "W2DCompress_LZRun_PerObject", true, 38, false);
}
BENCHMARK(BM_W2DCompress_LZRun_PerObject)->Unit(benchmark::kMillisecond);

}  // namespace
