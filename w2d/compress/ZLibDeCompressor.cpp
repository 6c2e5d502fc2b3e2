// The zlib decoder of compressed runs.
#include "w2d/compress/ZLibDeCompressor.h"

#include <cstring>

#include "w2d/compress/Dictionary.h"
#include "w2d/stream/File.h"
#include "w2d/compress/ZLibCompressor.h"

WT_ZLib_DeCompressor::WT_ZLib_DeCompressor(WT_File& file) noexcept : m_file(file) {
  std::memset(&m_stream, 0, sizeof(m_stream));
}

WT_ZLib_DeCompressor::~WT_ZLib_DeCompressor() { release_stream(); }

void WT_ZLib_DeCompressor::release_stream() noexcept {
  if (!m_stream_started) return;
  inflateEnd(&m_stream);
  m_stream_started = false;
}

WT_Result::Enum WT_ZLib_DeCompressor::fail(WT_Result::Enum code) noexcept {
  m_failure = code;
  release_stream();
  return code;
}

// inflate goes on decoding block headers and the trailing check after the output is full, so
// with more input at hand it meets corrupt data behind the bytes asked for sooner than with
// less. Those bytes are still the run's: when they are all the request wanted they are
// delivered and the failure waits for the next call, so that the answer does not depend on how
// the stream was cut into reads.
WT_Result::Enum WT_ZLib_DeCompressor::fail_after(WT_Result::Enum code, bool request_met) noexcept {
  fail(code);
  return request_met ? WT_Result::Result_Done : code;
}

WT_Result::Enum WT_ZLib_DeCompressor::begin_run() {
  release_stream();
  std::memset(&m_stream, 0, sizeof(m_stream));
  m_run_ended = false;
  m_failure = WT_Result::Result_Done;
  const int started = inflateInit2(&m_stream, WT_ZLib_Compressor::Window_Bits);
  if (started != Z_OK)
    return started == Z_MEM_ERROR ? WT_Result::Result_No_Memory : WT_Result::Result_Not_Supported;
  m_stream_started = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_ZLib_DeCompressor::finish_run() {
  m_run_ended = true;
  m_file.set_decompression_kind(0);
  // The input left in the buffer belongs to the stream after the run: its '}' and what follows.
  const int32_t unused = static_cast<int32_t>(m_stream.avail_in);
  const uint8_t* rest = m_stream.next_in;
  const int ended = inflateEnd(&m_stream);
  m_stream_started = false;
  if (ended != Z_OK) return fail(WT_Result::Result_Not_Supported);
  if (unused > 0) {
    if (WT_Result::Enum result = m_file.hand_back_input(unused, rest)) return fail(result);
  }
  return WT_Result::Result_Compressed_Run_Ended;
}

WT_Result::Enum WT_ZLib_DeCompressor::decompress_bytes(int32_t wanted, int32_t& delivered,
                                                       void* buffer) {
  delivered = 0;
  if (m_failure != WT_Result::Result_Done) return m_failure;
  if (m_run_ended) return WT_Result::Result_Compressed_Run_Ended;
  if (wanted < 0 || (wanted > 0 && buffer == nullptr)) return WT_Result::Result_Bad_Stream_Data;
  if (!m_stream_started) return WT_Result::Result_Not_Supported;
  if (wanted == 0) return WT_Result::Result_Done;
  m_stream.next_out = static_cast<Bytef*>(buffer);
  m_stream.avail_out = static_cast<uInt>(wanted);
  const auto produced = [&] { return wanted - static_cast<int32_t>(m_stream.avail_out); };
  for (;;) {
    // inflate goes first, also with no input left: it may still hold output (the rest of a
    // match, bits already taken in) that needs none. Only what it cannot make without more
    // input sends the decoder to the stream, or a request would wait for input it does not
    // need, and fail where the stream ends, depending on how the input came in.
    int inflated = inflate(&m_stream, Z_NO_FLUSH);
    if (inflated == Z_NEED_DICT) {
      if (inflateSetDictionary(&m_stream, WT_Compression_Dictionary,
                               WT_Stream_Format::ZLib_Dictionary_Length) != Z_OK)
        return fail(WT_Result::Result_Not_Supported);
      continue;
    }
    delivered = produced();
    switch (inflated) {
      case Z_OK:
      case Z_BUF_ERROR:  // no progress without more input
        break;
      case Z_STREAM_END:
        return finish_run();
      case Z_MEM_ERROR:
        return fail_after(WT_Result::Result_No_Memory, delivered == wanted);
      case Z_DATA_ERROR:
        return fail_after(WT_Result::Result_Bad_Stream_Data, delivered == wanted);
      default:
        return fail_after(WT_Result::Result_Not_Supported, delivered == wanted);
    }
    if (m_stream.avail_out == 0) return WT_Result::Result_Done;
    // inflate stops short of the output only when its input is used up.
    if (m_stream.avail_in != 0) return fail_after(WT_Result::Result_Not_Supported, false);
    int32_t got = 0;
    const WT_Stream_Read_Callback read = m_file.read_callback();
    const WT_Result::Enum result = read == nullptr
                                       ? WT_Result::Result_Stream_Read_Failed
                                       : read(m_file, Input_Buffer_Size, got, m_input);
    if (got < 0 || got > Input_Buffer_Size) return fail(WT_Result::Result_Stream_Read_Failed);
    if (got == 0) {
      const bool no_input_yet = result == WT_Result::Result_Done ||
                                result == WT_Result::Result_Need_More_Input ||
                                result == WT_Result::Result_Stream_At_End;
      if (!no_input_yet) return result;
      if (delivered > 0) return WT_Result::Result_Done;
      // A stream that has ended inside a run will never finish it: report the end rather than
      // waiting for input that cannot come.
      return result == WT_Result::Result_Stream_At_End ? result : WT_Result::Result_Need_More_Input;
    }
    // Bytes that came with a failure are still this run's input: they are used, and the
    // callback reports its failure again on the next read.
    m_stream.next_in = m_input;
    m_stream.avail_in = static_cast<uInt>(got);
  }
}
