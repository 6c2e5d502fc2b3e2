// Keeps the bytes written while it lives outside any compressed run: the stream header, which a
// reader must find as the stream's first bytes, and the end of the stream, which the directory
// search finds by its raw bytes at the end of the file. The first write made in its scope ends
// an open run ('}' included); compression is allowed again, as before, when it ends.
#ifndef W2D_UNCOMPRESSEDSCOPE_H
#define W2D_UNCOMPRESSEDSCOPE_H

#include "w2d/stream/File.h"

class WT_Uncompressed_Scope {
 public:
  explicit WT_Uncompressed_Scope(WT_File& file) noexcept
      : m_file(file), m_allow_compression(file.heuristics().allow_compression()) {
    file.heuristics().set_allow_compression(false);
  }
  WT_Uncompressed_Scope(const WT_Uncompressed_Scope&) = delete;
  WT_Uncompressed_Scope& operator=(const WT_Uncompressed_Scope&) = delete;
  ~WT_Uncompressed_Scope() { m_file.heuristics().set_allow_compression(m_allow_compression); }

 private:
  WT_File& m_file;
  bool m_allow_compression;
};

#endif
