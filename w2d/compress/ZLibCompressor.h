// The zlib coder of compressed runs, for target versions above 38: one zlib stream (RFC 1950
// wrapper, deflate data) per run, primed with the W2D compression dictionary so that even a
// short run finds matches.
#ifndef W2D_ZLIBCOMPRESSOR_H
#define W2D_ZLIBCOMPRESSOR_H

#include <zlib.h>

#include <cstdint>

#include "w2d/compress/Compressor.h"

class WT_ZLib_Compressor : public WT_Compressor {
 public:
  // The deflate parameters every zlib run is made with; a reader needs none of them, but a run
  // is byte-for-byte reproducible from its input only with the same ones.
  static constexpr int Level = 7;
  static constexpr int Window_Bits = 15;  // the zlib wrapper, 32 KiB window
  static constexpr int Memory_Level = 9;
  // Compressed bytes go out in blocks of this size.
  static constexpr int32_t Output_Buffer_Size = 8192;
  // Writes smaller than this are gathered before deflate sees them: objects are written a few
  // bytes at a time, and each deflate call costs far more than copying a few bytes. deflate's
  // output does not depend on how its input is split, so the run's bytes are the same.
  static constexpr int32_t Gather_Size = 4096;

  explicit WT_ZLib_Compressor(WT_File& file) noexcept;
  ~WT_ZLib_Compressor() override;

  // Starts deflate and sets the dictionary before the marker is written, so that a coder that
  // cannot start leaves no marker behind (the file then gets the failure and no run).
  WT_Result::Enum begin_run() override;
  bool run_open() const override { return m_run_open; }
  WT_Result::Enum end_run() override;
  WT_Result::Enum compress_bytes(int32_t count, const void* bytes) override;

 private:
  // Deflates the given bytes (or finishes the stream), writing the output buffer whenever it
  // fills. A write failure keeps the full buffer, so a later call writes it first.
  WT_Result::Enum deflate_bytes(int32_t count, const uint8_t* bytes, int flush);
  WT_Result::Enum write_full_output();
  WT_Result::Enum flush_gathered();
  void release_stream() noexcept;

  WT_File& m_file;
  bool m_run_open = false;
  bool m_stream_started = false;
  // end_run has finished the zlib stream and written all of it; only the '}' may be left.
  bool m_stream_finished = false;
  z_stream m_stream;
  int32_t m_gathered = 0;
  uint8_t m_gather[Gather_Size];
  uint8_t m_output[Output_Buffer_Size];
};

#endif
