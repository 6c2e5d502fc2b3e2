// Reading cost of the W2D reading loop: a 100 MB stream of simple binary opcodes read from memory
// with run_next_object and actions that do nothing, next to a plain loop that walks the same
// bytes (each opcode's length from its own bytes, every byte summed). Two streams: 16-bit
// polylines (two-point lines and lists of 16 points), and sized blocks of a code nobody reads,
// which the reader keeps whole as unknown objects. The aim: the polylines read through the loop
// within 3 times the plain walk of the same bytes, in the same run; the unknown blocks beside it
// and no slower.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "w2d/stream/File.h"
#include "w2d/Object.h"

namespace {

constexpr size_t Stream_Size = size_t(100) << 20;

// Opcodes of 16-bit relative points: a two-point line, and a list with a one-byte count.
constexpr uint8_t Line_16 = 0x0C;
constexpr uint8_t List_16 = 0x10;
constexpr uint8_t List_Points = 16;
// The unknown blocks: '{', int32 size, uint16 code, payload, '}'.
constexpr uint16_t Unknown_Code = 0x1234;
constexpr int32_t Block_Payload = 32;

const char Header[] = "(W2D V06.01)";
const char Ending[] = "(EndOfDWF)\r\n";

void put16(std::vector<uint8_t>& out, int32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

std::vector<uint8_t> polyline_stream() {
  std::vector<uint8_t> out(Header, Header + 12);
  out.reserve(Stream_Size + 256);
  for (int32_t i = 0; out.size() < Stream_Size; ++i) {
    if (i % 2 == 0) {
      out.push_back(Line_16);
      for (int32_t k = 0; k < 4; ++k) put16(out, (i * 7 + k * 13) % 2000 - 1000);
    } else {
      out.push_back(List_16);
      out.push_back(List_Points);
      for (int32_t k = 0; k < 2 * List_Points; ++k) put16(out, (i * 5 + k * 31) % 2000 - 1000);
    }
  }
  out.insert(out.end(), Ending, Ending + 12);
  return out;
}

std::vector<uint8_t> block_stream() {
  std::vector<uint8_t> out(Header, Header + 12);
  out.reserve(Stream_Size + 256);
  for (int32_t i = 0; out.size() < Stream_Size; ++i) {
    out.push_back('{');
    const int32_t size = Block_Payload + 3;
    for (int32_t k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(size >> (8 * k)));
    put16(out, Unknown_Code);
    for (int32_t k = 0; k < Block_Payload; ++k) out.push_back(static_cast<uint8_t>(i + k));
    out.push_back('}');
  }
  out.insert(out.end(), Ending, Ending + 12);
  return out;
}

struct Memory_Source {
  const std::vector<uint8_t>* bytes = nullptr;
  size_t position = 0;
};

WT_Result::Enum source_read(WT_File& file, int32_t count, int32_t& count_read, void* buffer) {
  auto* source = static_cast<Memory_Source*>(file.stream_handle());
  const size_t left = source->bytes->size() - source->position;
  const size_t n = left < static_cast<size_t>(count) ? left : static_cast<size_t>(count);
  std::memcpy(buffer, source->bytes->data() + source->position, n);
  source->position += n;
  count_read = static_cast<int32_t>(n);
  return n == 0 ? WT_Result::Result_Stream_At_End : WT_Result::Result_Done;
}

WT_Result::Enum source_seek(WT_File& file, int32_t distance, int32_t& moved) {
  auto* source = static_cast<Memory_Source*>(file.stream_handle());
  source->position += static_cast<size_t>(distance);
  moved = distance;
  return WT_Result::Result_Done;
}

WT_Result::Enum do_nothing(WT_Object&, WT_File&) { return WT_Result::Result_Done; }

void read_with_loop(benchmark::State& state, const std::vector<uint8_t>& stream) {
  int64_t objects = 0;
  for (auto _ : state) {
    Memory_Source source{&stream, 0};
    WT_File file;
    file.set_stream_handle(&source);
    file.set_read_callback(source_read);
    file.set_seek_callback(source_seek);
    file.set_open_callback([](WT_File&) { return WT_Result::Result_Done; });
    file.set_close_callback([](WT_File& f) {
      f.set_stream_handle(nullptr);
      return WT_Result::Result_Done;
    });
    file.set_file_mode(WT_File::Mode_Read);
    for (int32_t slot = 0; slot < WT_Action_Slot::Slot_Count; ++slot)
      file.set_action(static_cast<WT_Action_Slot::Enum>(slot), do_nothing);
    if (file.open_file() != WT_Result::Result_Done) state.SkipWithError("open failed");
    WT_Result::Enum result = WT_Result::Result_Done;
    objects = 0;
    while ((result = file.run_next_object()) == WT_Result::Result_Done) ++objects;
    // The end marker's action does nothing here, so the stream ends with a read at its end.
    if (result != WT_Result::Result_Stream_At_End) state.SkipWithError("the stream did not read");
    file.close_file();
  }
  state.counters["objects"] = static_cast<double>(objects);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(stream.size()));
}

// The plain walk: each opcode's length from its bytes, every byte summed. The walks are tight
// loops whose speed depends on where their code falls relative to the processor's fetch blocks:
// aligned, and kept out of line, they sit at the same place in every build, so that a change
// to the toolkit (which moves the code linked before them) cannot move the baseline.
[[gnu::noinline, gnu::aligned(64)]] uint64_t walk_polylines(const std::vector<uint8_t>& stream) {
  uint64_t sum = 0;
  size_t i = 12;
  const size_t end = stream.size() - 12;
  while (i < end) {
    const uint8_t opcode = stream[i++];
    const size_t length = opcode == Line_16 ? 8 : 1 + size_t(stream[i]) * 4;
    for (size_t k = 0; k < length; ++k) sum += stream[i + k];
    i += length;
  }
  return sum;
}

[[gnu::noinline, gnu::aligned(64)]] uint64_t walk_blocks(const std::vector<uint8_t>& stream) {
  uint64_t sum = 0;
  size_t i = 12;
  const size_t end = stream.size() - 12;
  while (i < end) {
    int32_t size = 0;
    std::memcpy(&size, &stream[i + 1], 4);
    const size_t length = 5 + static_cast<size_t>(size);
    for (size_t k = 0; k < length; ++k) sum += stream[i + k];
    i += length;
  }
  return sum;
}

void BM_ReadPolylines(benchmark::State& state) {
  static const std::vector<uint8_t> stream = polyline_stream();
  read_with_loop(state, stream);
}

void BM_ScanPolylines(benchmark::State& state) {
  static const std::vector<uint8_t> stream = polyline_stream();
  for (auto _ : state) benchmark::DoNotOptimize(walk_polylines(stream));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(stream.size()));
}

void BM_ReadUnknownBlocks(benchmark::State& state) {
  static const std::vector<uint8_t> stream = block_stream();
  read_with_loop(state, stream);
}

void BM_ScanUnknownBlocks(benchmark::State& state) {
  static const std::vector<uint8_t> stream = block_stream();
  for (auto _ : state) benchmark::DoNotOptimize(walk_blocks(stream));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(stream.size()));
}

BENCHMARK(BM_ReadPolylines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanPolylines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadUnknownBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanUnknownBlocks)->Unit(benchmark::kMillisecond);

}  // namespace
