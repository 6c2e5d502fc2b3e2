// The driver's W2D streams.
#include "platform/driver/W2dSheetStream.h"

#include <fstream>
#include <iterator>

namespace HostSim {

W2dSheetStream::W2dSheetStream(const Settings& settings) : _settings(settings) {
  if (_settings.path.empty()) {
    _file.set_stream_handle(&_memory);
    _file.set_open_callback([](WT_File&) { return WT_Result::Result_Done; });
    _file.set_write_callback([](WT_File& file, int32_t count, const void* bytes) {
      static_cast<std::string*>(file.stream_handle())->append(static_cast<const char*>(bytes), static_cast<size_t>(count));
      return WT_Result::Result_Done;
    });
    // The handle is the memory buffer, which outlives the stream: closing only lets go of it.
    _file.set_close_callback([](WT_File& file) {
      file.set_stream_handle(nullptr);
      return WT_Result::Result_Done;
    });
  } else {
    _file.filename().set_narrow(static_cast<int32_t>(_settings.path.size()), _settings.path.c_str());
  }
  _file.set_file_mode(WT_File::Mode_Write);
  _file.heuristics().set_binary(_settings.binary);
  _file.heuristics().set_allow_compression(_settings.compress);
  _file.heuristics().choose_target_version(_settings.targetVersion, &_file);
  // Each entity's graphics stay drawables of their own, so that what an entity drew can be told
  // from its neighbours' in the stream.
  _file.heuristics().set_allow_drawable_merging(false);
}

W2dSheetStream::~W2dSheetStream() { close(); }

WT_Result::Enum W2dSheetStream::open() {
  if (_open) return WT_Result::Result_Done;
  const WT_Result::Enum result = _file.open_file();
  // A stream that failed to open may still hold its handle: closing releases it.
  _open = true;
  if (result != WT_Result::Result_Done) close();
  return result;
}

WT_Result::Enum W2dSheetStream::close() {
  if (!_open) return WT_Result::Result_Done;
  _open = false;
  return _file.close_file();
}

std::string W2dSheetStream::bytes() const {
  if (_settings.path.empty()) return _memory;
  std::ifstream in(_settings.path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string W2dSheetStream::takeBytes() {
  if (_open || !_settings.path.empty()) return bytes();
  return std::move(_memory);
}

}  // namespace HostSim
