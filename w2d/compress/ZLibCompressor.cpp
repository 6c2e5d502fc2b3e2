// The zlib coder of compressed runs: deflate with the dictionary, output in 8 KiB blocks
// through the file's write callback, the run's '}' after the zlib stream's end.
#include "w2d/compress/ZLibCompressor.h"

#include <cstring>

#include "w2d/compress/Dictionary.h"
#include "w2d/stream/File.h"

WT_ZLib_Compressor::WT_ZLib_Compressor(WT_File& file) noexcept : m_file(file) {
  std::memset(&m_stream, 0, sizeof(m_stream));
}

WT_ZLib_Compressor::~WT_ZLib_Compressor() { release_stream(); }

void WT_ZLib_Compressor::release_stream() noexcept {
  if (!m_stream_started) return;
  deflateEnd(&m_stream);
  m_stream_started = false;
}

WT_Result::Enum WT_ZLib_Compressor::begin_run() {
  if (m_run_open) return WT_Result::Result_Done;
  release_stream();
  std::memset(&m_stream, 0, sizeof(m_stream));
  const int started =
      deflateInit2(&m_stream, Level, Z_DEFLATED, Window_Bits, Memory_Level, Z_DEFAULT_STRATEGY);
  if (started != Z_OK)
    return started == Z_MEM_ERROR ? WT_Result::Result_No_Memory : WT_Result::Result_Not_Supported;
  m_stream_started = true;
  if (deflateSetDictionary(&m_stream, WT_Compression_Dictionary,
                           WT_Stream_Format::ZLib_Dictionary_Length) != Z_OK) {
    release_stream();
    return WT_Result::Result_Not_Supported;
  }
  m_stream.next_out = m_output;
  m_stream.avail_out = Output_Buffer_Size;
  m_gathered = 0;
  m_stream_finished = false;
  if (WT_Result::Enum result = write_run_marker(m_file)) {
    release_stream();
    return result;
  }
  m_run_open = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_ZLib_Compressor::write_full_output() {
  if (WT_Result::Enum result = write_through(m_file, Output_Buffer_Size, m_output)) return result;
  m_stream.next_out = m_output;
  m_stream.avail_out = Output_Buffer_Size;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_ZLib_Compressor::deflate_bytes(int32_t count, const uint8_t* bytes,
                                                  int flush) {
  // zlib reads its input through a non-const pointer but never writes to it.
  m_stream.next_in = const_cast<Bytef*>(bytes);
  m_stream.avail_in = static_cast<uInt>(count);
  for (;;) {
    if (m_stream.avail_out == 0) {
      if (WT_Result::Enum result = write_full_output()) return result;
    }
    if (m_stream.avail_in == 0 && flush == Z_NO_FLUSH) return WT_Result::Result_Done;
    const int deflated = deflate(&m_stream, flush);
    if (deflated == Z_STREAM_END) return WT_Result::Result_Done;
    // With room for output and input to take, deflate always moves on; anything else (or no
    // progress at all) is a coder fault, not something more calls would mend.
    if (deflated != Z_OK) return WT_Result::Result_Not_Supported;
  }
}

WT_Result::Enum WT_ZLib_Compressor::flush_gathered() {
  if (m_gathered == 0) return WT_Result::Result_Done;
  const int32_t count = m_gathered;
  m_gathered = 0;
  return deflate_bytes(count, m_gather, Z_NO_FLUSH);
}

WT_Result::Enum WT_ZLib_Compressor::compress_bytes(int32_t count, const void* bytes) {
  if (count < 0 || (count > 0 && bytes == nullptr)) return WT_Result::Result_Bad_Stream_Data;
  if (!m_run_open) return WT_Result::Result_Not_Supported;
  const auto* input = static_cast<const uint8_t*>(bytes);
  if (count <= Gather_Size - m_gathered) {
    // Most writes are a value of a few bytes, for which a loop beats a call to memcpy.
    uint8_t* gather = m_gather + m_gathered;
    if (count <= 8) {
      for (int32_t i = 0; i < count; ++i) gather[i] = input[i];
    } else {
      std::memcpy(gather, input, static_cast<std::size_t>(count));
    }
    m_gathered += count;
    if (m_gathered < Gather_Size) return WT_Result::Result_Done;
    return flush_gathered();
  }
  if (WT_Result::Enum result = flush_gathered()) return result;
  return deflate_bytes(count, input, Z_NO_FLUSH);
}

WT_Result::Enum WT_ZLib_Compressor::end_run() {
  if (!m_run_open) return WT_Result::Result_Done;
  if (!m_stream_finished) {
    if (WT_Result::Enum result = flush_gathered()) return result;
    if (WT_Result::Enum result = deflate_bytes(0, nullptr, Z_FINISH)) return result;
    const int32_t filled = Output_Buffer_Size - static_cast<int32_t>(m_stream.avail_out);
    if (WT_Result::Enum result = write_through(m_file, filled, m_output)) return result;
    m_stream.next_out = m_output;
    m_stream.avail_out = Output_Buffer_Size;
    const int ended = deflateEnd(&m_stream);
    m_stream_started = false;
    m_stream_finished = true;
    if (ended != Z_OK) return WT_Result::Result_Not_Supported;
  }
  const uint8_t closing = '}';
  if (WT_Result::Enum result = write_through(m_file, 1, &closing)) return result;
  m_run_open = false;
  return WT_Result::Result_Done;
}
