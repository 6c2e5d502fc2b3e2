// One W2D stream of the driver: a WT_File opened for writing, into memory or into a file
// through the toolkit's stdio callbacks, ASCII or binary, compressed or not, for a target
// version (601 by default: object nodes are written from version 600 on).
#ifndef PLATFORM_DRIVER_W2DSHEETSTREAM_H
#define PLATFORM_DRIVER_W2DSHEETSTREAM_H

#include <cstdint>
#include <string>

#include "w2d/stream/File.h"

namespace HostSim {

class W2dSheetStream {
 public:
  struct Settings {
    bool binary = false;
    bool compress = false;
    int32_t targetVersion = 601;
    // The file to write; empty keeps the stream in memory.
    std::string path;
  };

  explicit W2dSheetStream(const Settings& settings);
  // Closes the stream when it is still open.
  ~W2dSheetStream();
  W2dSheetStream(const W2dSheetStream&) = delete;
  W2dSheetStream& operator=(const W2dSheetStream&) = delete;

  // Opens the stream, which writes its header.
  WT_Result::Enum open();
  // Writes what is held back and the end of the stream, and closes it; Done when not open.
  WT_Result::Enum close();
  bool isOpen() const { return _open; }
  WT_File& file() { return _file; }

  // Every byte written so far (from the file for a file stream, once it is closed).
  std::string bytes() const;
  // The bytes of a stream that is closed, handed over without a copy when they are in memory;
  // the stream keeps none of them.
  std::string takeBytes();

 private:
  Settings _settings;
  WT_File _file;
  std::string _memory;
  bool _open = false;
};

}  // namespace HostSim

#endif
