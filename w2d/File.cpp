// Construction, destruction and the state operations of the W2D file.
#include "w2d/File.h"

#include <cstring>
#include <new>

#include "w2d/Compressor.h"
#include "w2d/DeCompressor.h"
#include "w2d/Drawable.h"
#include "w2d/FileStats.h"
#include "w2d/Object.h"

namespace {

// Relative coordinates wrap around the int32 range, as 32-bit arithmetic does, so that every
// delta is defined and from_relative_point undoes to_relative_point exactly.
int32_t wrapping_subtract(int32_t a, int32_t b) noexcept {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t wrapping_add(int32_t a, int32_t b) noexcept {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

// One floating-point conversion: '%', flags, a width and a precision of at most two digits each,
// and one of e E f F g G a A, with nothing before or after it.
bool is_safe_real_format(const char* format) noexcept {
  if (format == nullptr || *format != '%') return false;
  const char* p = format + 1;
  while (*p != 0 && std::strchr("-+ #0", *p) != nullptr) ++p;
  for (int digits = 0; is_digit(*p); ++p)
    if (++digits > 2) return false;
  if (*p == '.') {
    ++p;
    for (int digits = 0; is_digit(*p); ++p)
      if (++digits > 2) return false;
  }
  if (*p == 0 || std::strchr("eEfFgGaA", *p) == nullptr) return false;
  return p[1] == 0;
}

}  // namespace

WT_File::WT_File() {
  for (WT_Object_Handler& handler : m_actions) handler = ignore_object;
  m_current_rendition = new (std::nothrow) WT_Rendition();
  if (m_current_rendition == nullptr) throw WT_Result::Result_No_Memory;
  m_heuristics.choose_target_version(
      library_major_version() * 100 + library_minor_version(), this);
}

WT_File::~WT_File() {
  close_file();
  delete m_current_rendition;
  delete m_decompressor;
  delete m_compressor;
  delete m_held_drawable;
  delete m_stats;
  if (!m_heuristics.client_keeps_objects()) delete m_active_object;
}

WT_Result::Enum WT_File::open_file() { return WT_Result::Result_Not_Supported; }

WT_Result::Enum WT_File::close_file() {
  if (m_stream_handle == nullptr || m_mode == Mode_Closed) return WT_Result::Result_Done;
  // Until the header, directory and end-of-stream objects exist, a writing mode cannot be
  // closed properly; the stream is still released, so that nothing leaks, and the caller is
  // told.
  const bool writing =
      m_mode == Mode_Write || m_mode == Mode_Write_Directory || m_mode == Mode_Update_Directory;
  WT_Result::Enum result = WT_Result::Result_Done;
  if (writing) {
    result = flush_held_drawable();
    end_compression_quietly();
  }
  const WT_Result::Enum close_result = m_close_callback(*this);
  if (result == WT_Result::Result_Done) result = close_result;
  m_mode = Mode_Closed;
  m_logical_position = 0;
  m_opcode_start_position = 0;
  m_physical_position = 0;
  m_nesting_depth = 0;
  if (!m_heuristics.client_keeps_objects()) delete m_active_object;
  m_active_object = nullptr;
  // A drawable whose write failed stays held; it belongs to the stream just closed.
  set_held_drawable(nullptr);
  m_held_drawable_guard = false;
  if (writing && result == WT_Result::Result_Done) result = WT_Result::Result_Not_Supported;
  return result;
}

void WT_File::end_compression_quietly() {
  if (m_compressor == nullptr) return;
  if (m_compressor->run_open()) m_compressor->end_run();
  delete m_compressor;
  m_compressor = nullptr;
}

WT_Object* WT_File::active_object() { return m_active_object; }
WT_Logical_Point WT_File::base_point() const { return m_base_point; }
void WT_File::set_active_object(WT_Object* object) { m_active_object = object; }
WT_Dash_Pattern_List& WT_File::dash_patterns() { return m_dash_patterns; }
WT_Rendition& WT_File::pending_rendition() { return m_pending_rendition; }
WT_Layer_List& WT_File::layers() { return m_layers; }
WT_Rendition& WT_File::current_rendition() { return *m_current_rendition; }
WT_Object* WT_File::fetched_object() { return m_active_object; }
WT_Object_Node_List& WT_File::object_nodes() { return m_object_nodes; }
void WT_File::set_stream_handle(void* handle) { m_stream_handle = handle; }
void* WT_File::stream_handle() const { return m_stream_handle; }

WT_Result::Enum WT_File::fetch_next_object() { return WT_Result::Result_Not_Supported; }
WT_Result::Enum WT_File::build_next_object() { return WT_Result::Result_Not_Supported; }
WT_Result::Enum WT_File::run_next_object() { return WT_Result::Result_Not_Supported; }

WT_Logical_Point WT_File::from_relative_point(const WT_Logical_Point& delta) {
  m_base_point = WT_Logical_Point(wrapping_add(m_base_point.m_x, delta.m_x),
                                  wrapping_add(m_base_point.m_y, delta.m_y));
  return m_base_point;
}

WT_Logical_Point WT_File::to_relative_point(const WT_Logical_Point& point) {
  const WT_Logical_Point delta(wrapping_subtract(point.m_x, m_base_point.m_x),
                               wrapping_subtract(point.m_y, m_base_point.m_y));
  m_base_point = point;
  return delta;
}

WT_Result::Enum WT_File::flush_held_drawable() {
  if (m_held_drawable == nullptr || m_held_drawable_guard) return WT_Result::Result_Done;
  // The guard keeps the held drawable's own writing from flushing it again. After a failure it
  // stays set and the drawable stays held, so later flushes write nothing until the close.
  m_held_drawable_guard = true;
  if (WT_Result::Enum result = m_held_drawable->emit_now(*this)) return result;
  m_held_drawable_guard = false;
  delete m_held_drawable;
  m_held_drawable = nullptr;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_File::prepare_to_emit() {
  if (WT_Result::Enum result = flush_held_drawable()) return result;
  m_pending_rendition.mark_changed(WT_Rendition::BlockRef_Bit);
  return m_pending_rendition.emit_changes(*this, WT_Rendition::BlockRef_Bit);
}

void WT_File::set_indentation(int32_t indentation) noexcept {
  m_indentation = indentation < 0 ? 0 : indentation;
}

WT_Result::Enum WT_File::set_number_format(const char* format) {
  if (!is_safe_real_format(format) || std::strlen(format) >= sizeof(m_number_format))
    return WT_Result::Result_Not_Supported;
  std::strcpy(m_number_format, format);
  return WT_Result::Result_Done;
}

WT_Object_Handler WT_File::action(WT_Action_Slot::Enum slot) const noexcept {
  if (slot < 0 || slot >= WT_Action_Slot::Slot_Count) return nullptr;
  return m_actions[slot];
}

void WT_File::set_action(WT_Action_Slot::Enum slot, WT_Object_Handler handler) noexcept {
  if (slot < 0 || slot >= WT_Action_Slot::Slot_Count) return;
  m_actions[slot] = handler == nullptr ? ignore_object : handler;
}

WT_Result::Enum WT_File::ignore_object(WT_Object&, WT_File&) { return WT_Result::Result_Done; }

void WT_File::set_compressor(WT_Compressor* compressor) {
  if (compressor == m_compressor) return;
  delete m_compressor;
  m_compressor = compressor;
}

void WT_File::set_held_drawable(WT_Drawable* drawable) {
  if (drawable == m_held_drawable) return;
  delete m_held_drawable;
  m_held_drawable = drawable;
}
