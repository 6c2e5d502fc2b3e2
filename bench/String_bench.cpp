// DWFString against the plain standard-library way of doing the same work: many small appends
// followed by one read (the pattern of the XML writer and of attribute building), and a UTF-8
// round trip of a few megabytes of mixed text (the pattern of reading and writing documents).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "dwfcore/String.h"

using DWFCore::DWFString;
using DWFCore::DWFWChar;

namespace {

// Every iteration allocates a few megabytes on both sides. With glibc's default thresholds those
// come either from fresh mapped pages, whose faults then dominate, or from the warm heap,
// depending on what ran before; fixed thresholds keep the heap warm so that the figures compare
// the string work and do not depend on the order of the benchmarks.
const bool kWarmHeap = [] {
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  return true;
}();

// 100,000 pieces of 5 to 20 units of mixed text, made once.
const std::vector<std::u16string>& pieces() {
  static const std::vector<std::u16string> all = [] {
    std::mt19937 random(1);
    std::vector<std::u16string> out;
    out.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
      std::u16string piece;
      const int length = 5 + random() % 16;
      for (int k = 0; k < length; ++k) {
        piece.push_back(random() % 4 == 0 ? static_cast<char16_t>(0x4E00 + random() % 0x5000)
                                          : static_cast<char16_t>('a' + random() % 26));
      }
      out.push_back(piece);
    }
    return out;
  }();
  return all;
}

// Each piece appended with its length known, then one read that joins the text.
void BM_DWFStringAppendPieces(benchmark::State& state) {
  const auto& all = pieces();
  for (auto _ : state) {
    DWFString s;
    for (const std::u16string& piece : all) s.append(piece.data(), piece.size() * sizeof(DWFWChar));
    const DWFWChar* joined = s;
    benchmark::DoNotOptimize(joined);
  }
  state.SetItemsProcessed(state.iterations() * all.size());
}
BENCHMARK(BM_DWFStringAppendPieces)->Unit(benchmark::kMillisecond);

void BM_U16StringAppendPieces(benchmark::State& state) {
  const auto& all = pieces();
  for (auto _ : state) {
    std::u16string s;
    for (const std::u16string& piece : all) s += piece;
    const char16_t* joined = s.c_str();
    benchmark::DoNotOptimize(joined);
  }
  state.SetItemsProcessed(state.iterations() * all.size());
}
BENCHMARK(BM_U16StringAppendPieces)->Unit(benchmark::kMillisecond);

// The same pieces as zero-terminated text, whose length each append has to find.
void BM_DWFStringAppendZeroTerminated(benchmark::State& state) {
  const auto& all = pieces();
  for (auto _ : state) {
    DWFString s;
    for (const std::u16string& piece : all) s.append(piece.c_str());
    const DWFWChar* joined = s;
    benchmark::DoNotOptimize(joined);
  }
  state.SetItemsProcessed(state.iterations() * all.size());
}
BENCHMARK(BM_DWFStringAppendZeroTerminated)->Unit(benchmark::kMillisecond);

void BM_U16StringAppendZeroTerminated(benchmark::State& state) {
  const auto& all = pieces();
  for (auto _ : state) {
    std::u16string s;
    for (const std::u16string& piece : all) s += piece.c_str();
    const char16_t* joined = s.c_str();
    benchmark::DoNotOptimize(joined);
  }
  state.SetItemsProcessed(state.iterations() * all.size());
}
BENCHMARK(BM_U16StringAppendZeroTerminated)->Unit(benchmark::kMillisecond);

// About 4 MB of UTF-8 in runs of ASCII words, Latin letters, CJK and supplementary characters.
const std::string& mixedUTF8() {
  static const std::string text = [] {
    std::mt19937 random(2);
    std::string out;
    auto put = [&out](std::uint32_t c) {
      char bytes[4];
      out.append(bytes, dwfbench::putUTF8(bytes, c));
    };
    while (out.size() < 4 * 1024 * 1024) {
      const int run = 1 + random() % 12;
      const int kind = random() % 8;  // half of the runs ASCII, as in most documents
      for (int i = 0; i < run; ++i) {
        if (kind < 4) put('a' + random() % 26);
        else if (kind < 6) put(0xC0 + random() % 0x140);
        else if (kind == 6) put(0x4E00 + random() % 0x5000);
        else put(0x1F300 + random() % 0x300);
      }
      put(' ');
    }
    return out;
  }();
  return text;
}

void BM_DWFStringUTF8RoundTrip(benchmark::State& state) {
  const std::string& in = mixedUTF8();
  for (auto _ : state) {
    DWFString s(in.data(), in.size());
    char* out = nullptr;
    const std::size_t written = s.getUTF8(&out);
    benchmark::DoNotOptimize(written);
    delete[] out;
  }
  state.SetBytesProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_DWFStringUTF8RoundTrip)->Unit(benchmark::kMillisecond);

// The same with the output written into a caller's buffer, as the XML writer does.
void BM_DWFStringUTF8RoundTripIntoBuffer(benchmark::State& state) {
  const std::string& in = mixedUTF8();
  std::string out;
  for (auto _ : state) {
    DWFString s(in.data(), in.size());
    out.resize(3 * s.chars() + 1);
    const std::size_t written = s.getUTF8(out.data(), out.size());
    benchmark::DoNotOptimize(written);
  }
  state.SetBytesProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_DWFStringUTF8RoundTripIntoBuffer)->Unit(benchmark::kMillisecond);

// The baseline: a straightforward decoder into std::u16string (four-byte sequences to surrogate
// pairs) and encoder back into std::string (pairs joined into four bytes).
std::u16string plainDecode(const std::string& in) {
  std::u16string out(in.size(), u'\0');
  const unsigned char* p = reinterpret_cast<const unsigned char*>(in.data());
  const unsigned char* end = p + in.size();
  std::size_t n = 0;
  while (p < end) {
    const unsigned char b = *p;
    if (b < 0x80) {
      out[n++] = b;
      p += 1;
    } else if (b < 0xE0 && end - p >= 2) {
      out[n++] = static_cast<char16_t>(((b & 0x1F) << 6) | (p[1] & 0x3F));
      p += 2;
    } else if (b < 0xF0 && end - p >= 3) {
      out[n++] = static_cast<char16_t>(((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
      p += 3;
    } else if (end - p >= 4) {
      const std::uint32_t c = ((b & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
      out[n++] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out[n++] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      p += 4;
    } else {
      out[n++] = 0xFFFD;
      p = end;
    }
  }
  out.resize(n);
  return out;
}

std::string plainEncode(const std::u16string& in) {
  // Three bytes per unit is the most: a surrogate pair of two units takes four.
  std::string out(in.size() * 3, '\0');
  char* end = out.data();
  for (std::size_t i = 0; i < in.size(); ++i) {
    std::uint32_t c = in[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < in.size()) {
      c = 0x10000 + ((c - 0xD800) << 10) + (in[++i] - 0xDC00);
    }
    end = dwfbench::putUTF8(end, c);
  }
  out.resize(static_cast<std::size_t>(end - out.data()));
  return out;
}

void BM_PlainUTF8RoundTrip(benchmark::State& state) {
  const std::string& in = mixedUTF8();
  for (auto _ : state) {
    const std::u16string units = plainDecode(in);
    const std::string out = plainEncode(units);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_PlainUTF8RoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
