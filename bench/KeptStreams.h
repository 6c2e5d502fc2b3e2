// Lets the W2D benchmarks hand over the bytes they wrote, so that a change that must not alter
// any byte (a move, a faster path) can be checked by digests of every stream before and after:
// with DWF_BENCH_STREAMS naming a folder, each benchmark writes its stream there as
// "<name>.bin" (the last iteration's bytes); without it, nothing is written.
#ifndef BENCH_KEPTSTREAMS_H
#define BENCH_KEPTSTREAMS_H

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <string>

namespace dwfbench {

// The folder DWF_BENCH_STREAMS names, or null when the run keeps no streams.
inline const char* kept_streams_folder() {
  const char* folder = std::getenv("DWF_BENCH_STREAMS");
  return folder != nullptr && *folder != '\0' ? folder : nullptr;
}

inline void keep_stream(const char* name, const void* bytes, std::size_t size) {
  const char* folder = kept_streams_folder();
  if (folder == nullptr) return;
  std::ofstream out(std::string(folder) + "/" + name + ".bin", std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

}  // namespace dwfbench

#endif
