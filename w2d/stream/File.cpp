// Construction, destruction and the state operations of the W2D file.
#include "w2d/stream/File.h"

#include <cstring>
#include <new>
#include <typeinfo>

#include "w2d/compress/Compressor.h"
#include "w2d/DWFHeader.h"
#include "w2d/compress/DeCompressor.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/Drawable.h"
#include "w2d/EndOfDWF.h"
#include "w2d/stream/FileOpenReading.h"
#include "w2d/stream/FileStats.h"
#include "w2d/Object.h"
#include "w2d/stream/StreamFormat.h"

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
  for (int32_t slot = 0; slot < WT_Action_Slot::Slot_Count; ++slot)
    m_actions[slot] = WT_Default_Actions::for_slot(slot);
  m_current_rendition = new (std::nothrow) WT_Rendition();
  if (m_current_rendition == nullptr) throw WT_Result::Result_No_Memory;
  m_heuristics.choose_target_version(
      library_major_version() * 100 + library_minor_version(), this);
}

WT_File::~WT_File() {
  // The source of a file destroyed unclosed may be gone already: this close calls no callback
  // but the close callback, as it always did.
  m_destroying = true;
  close_file();
  // A close may refuse and leave the stream open (a directory mode at a version without a
  // directory); the file that goes away releases its stream all the same, writing nothing more.
  if (m_mode != Mode_Closed && m_stream_handle != nullptr && m_close_callback != nullptr)
    m_close_callback(*this);
  delete m_current_rendition;
  delete m_decompressor;
  delete m_compressor;
  delete m_held_drawable;
  delete m_spare_held_drawable;
  delete m_stats;
  if (!m_heuristics.client_keeps_objects()) delete m_active_object;
}

WT_Result::Enum WT_File::open_file() {
  m_opcodes_read = 0;
  // The class is complete by now: no constructor of a derived file is still running.
  m_plain_class = is_file_class_itself() ? 1 : 0;
  // Close has already written or released any drawable of an earlier stream; one still held
  // here was left by a failed write and is not this stream's to write.
  release_held_drawable();
  m_base_point = WT_Logical_Point(0, 0);
  set_header_read(false);
  reset_reading_state();
  m_opcode.reset();
  if (m_open_callback == nullptr) return WT_Result::Result_Stream_Open_Failed;
  if (WT_Result::Enum result = m_open_callback(*this)) return result;
  if (m_mode == Mode_Write || m_mode == Mode_Write_Directory) {
    WT_DWF_Header header;
    return header.emit(*this);
  }
  delete m_stats;
  m_stats = new (std::nothrow) WT_File_Stats(*this);
  if (m_stats == nullptr) return WT_Result::Result_No_Memory;
  // Modes 4 and 5 go on to the stream's directory (w2d/FileOpenReading.cpp).
  return WT_Directory_Opening::continue_open(*this);
}

WT_Result::Enum WT_File::close_file() {
  if (m_stream_handle == nullptr || m_mode == Mode_Closed) return WT_Result::Result_Done;
  const bool allow_compression = m_heuristics.allow_compression();
  const int32_t target_version = m_heuristics.target_version();
  const bool directory_mode = m_mode == Mode_Write_Directory || m_mode == Mode_Read_Directory ||
                              m_mode == Mode_Update_Directory;
  // Streams of these versions have no directory a directory mode could rely on; the stream
  // stays open and nothing is written.
  if (directory_mode && WT_Stream_Format::refuses_directory_close(target_version))
    return WT_Result::Result_Cannot_Close_Old_Version;
  const bool writing =
      m_mode == Mode_Write || m_mode == Mode_Write_Directory || m_mode == Mode_Update_Directory;
  // Every step is attempted; the first failure is what close reports.
  WT_Result::Enum result = WT_Result::Result_Done;
  const auto keep = [&result](WT_Result::Enum step) {
    if (result == WT_Result::Result_Done) result = step;
  };
  if (writing) {
    // A block reference still pending begins a block before the directory, which lists it,
    // rather than after it, where no directory entry would find it.
    keep(prepare_to_emit());
    // A drawable still held could not be written: it is not dropped in silence.
    if (m_held_drawable != nullptr) keep(m_held_drawable_failure);
    if (WT_Stream_Format::writes_directory(target_version)) keep(m_directory.emit(*this));
    // The end of the stream is never compressed: ending the run writes its '}' first.
    m_heuristics.set_allow_compression(false);
    keep(end_compressed_run());
    WT_End_Of_DWF end_of_stream;
    keep(end_of_stream.emit(*this));
    keep(rewrite_directory_entries());
  }
  if (m_mode == Mode_Read && !m_destroying) return_unread_read_ahead();
  keep(m_close_callback == nullptr ? WT_Result::Result_Stream_Not_Open : m_close_callback(*this));
  m_mode = Mode_Closed;
  m_logical_position = 0;
  m_opcode_start_position = 0;
  m_physical_position = 0;
  m_nesting_depth = 0;
  if (!m_heuristics.client_keeps_objects()) delete m_active_object;
  m_active_object = nullptr;
  // Nothing held outlives the stream it belongs to.
  release_held_drawable();
  delete m_stats;
  m_stats = nullptr;
  keep(replace_current_rendition());
  m_heuristics.set_allow_compression(allow_compression);
  m_decompression_kind = 0;
  set_decompressor(nullptr);
  set_drawing_version(0);
  m_put_back.clear();
  m_token.clear();
  m_in_quotes = false;
  m_escape_pending = false;
  if (m_saved_read_callback != nullptr) {
    m_leftover_input.clear();
    m_read_callback = m_saved_read_callback;
    m_seek_callback = m_saved_seek_callback;
    m_end_seek_callback = m_saved_end_seek_callback;
    m_saved_read_callback = nullptr;
    m_saved_seek_callback = nullptr;
    m_saved_end_seek_callback = nullptr;
  }
  m_layers.delete_all_items();
  m_object_nodes.delete_all_items();
  m_dash_patterns.delete_all_items();
  m_directory.delete_all_items();
  m_directory.set_directory_offset(0);
  return result;
}

WT_Result::Enum WT_File::rewrite_directory_entries() {
  // Each block reference is written again where it stands, now with its final block size; the
  // record keeps its length, since offsets and sizes have a fixed width in both forms.
  for (WT_Item* item = m_directory.head(); item != nullptr; item = item->next()) {
    auto* entry = static_cast<WT_BlockRef*>(item);
    int32_t position = 0;
    if (m_tell_callback == nullptr || m_seek_callback == nullptr || m_end_seek_callback == nullptr)
      return WT_Result::Result_Not_Supported;
    if (WT_Result::Enum result = m_tell_callback(*this, position)) return result;
    const int64_t distance = static_cast<int64_t>(entry->file_offset()) - position;
    if (distance < INT32_MIN || distance > INT32_MAX) return WT_Result::Result_Not_Supported;
    int32_t moved = 0;
    if (m_seek_callback(*this, static_cast<int32_t>(distance), moved) != WT_Result::Result_Done ||
        moved != distance)
      return WT_Result::Result_Not_Supported;
    if (WT_Result::Enum result = entry->emit_record(*this, false, true)) return result;
    if (WT_Result::Enum result = m_end_seek_callback(*this)) return result;
  }
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_File::replace_current_rendition() {
  // The new rendition is had before the old one goes, so that a failure leaves the file with a
  // rendition to work with rather than none.
  WT_Rendition* fresh = nullptr;
  try {
    fresh = new WT_Rendition();
  } catch (...) {
    return WT_Result::Result_No_Memory;
  }
  delete m_current_rendition;
  m_current_rendition = fresh;
  // The next stream's picture starts as a new file's does: the target version's default
  // palette in force, and every pending member compared afresh with the defaults.
  try {
    m_heuristics.choose_target_version(m_heuristics.target_version(), this);
  } catch (...) {
    return WT_Result::Result_No_Memory;
  }
  m_pending_rendition.forget_stream_written();
  return WT_Result::Result_Done;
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

bool WT_File::is_file_class_itself() const noexcept { return typeid(*this) == typeid(WT_File); }

void WT_File::from_relative_points(int32_t count, WT_Logical_Point* points) {
  if (!converts_points_plainly()) {
    for (int32_t i = 0; i < count; ++i) points[i] = from_relative_point(points[i]);
    return;
  }
  WT_Logical_Point base = m_base_point;
  for (int32_t i = 0; i < count; ++i) {
    base = WT_Logical_Point(wrapping_add(base.m_x, points[i].m_x),
                            wrapping_add(base.m_y, points[i].m_y));
    points[i] = base;
  }
  m_base_point = base;
}

void WT_File::to_relative_points(int32_t count, WT_Logical_Point* points) {
  if (!converts_points_plainly()) {
    for (int32_t i = 0; i < count; ++i) points[i] = to_relative_point(points[i]);
    return;
  }
  WT_Logical_Point base = m_base_point;
  for (int32_t i = 0; i < count; ++i) {
    const WT_Logical_Point point = points[i];
    points[i] = WT_Logical_Point(wrapping_subtract(point.m_x, base.m_x),
                                 wrapping_subtract(point.m_y, base.m_y));
    base = point;
  }
  m_base_point = base;
}

WT_Result::Enum WT_File::flush_held_drawable() {
  if (m_held_drawable == nullptr || m_held_drawable_guard) return WT_Result::Result_Done;
  // The guard keeps the held drawable's own writing (the attributes it lets out first) from
  // flushing it again. After a failure it stays set and the drawable stays held: part of it may
  // be in the stream already, so it is never written again; the close that releases it reports
  // the failure once more.
  m_held_drawable_guard = true;
  if (WT_Result::Enum result = m_held_drawable->emit_now(*this)) {
    m_held_drawable_failure = result;
    return result;
  }
  m_held_drawable_guard = false;
  // Kept for the next hold rather than deleted; an older spare goes.
  delete m_spare_held_drawable;
  m_spare_held_drawable = m_held_drawable;
  m_held_drawable = nullptr;
  return WT_Result::Result_Done;
}

void WT_File::release_held_drawable() {
  set_held_drawable(nullptr);
  m_held_drawable_guard = false;
  m_held_drawable_failure = WT_Result::Result_Done;
}

WT_Result::Enum WT_File::merge_or_hold_drawable(WT_Drawable& drawable) {
  if (!m_heuristics.allow_drawable_merging()) {
    // A drawable held from before merging was switched off goes out first, in the order the
    // client gave them: the later one is drawn over it.
    if (WT_Result::Enum result = flush_held_drawable()) return result;
    return drawable.emit_now(*this);
  }
  if (m_held_drawable != nullptr && !m_held_drawable_guard) {
    if (m_held_drawable->class_code() == drawable.class_code() &&
        m_held_drawable->merge_with(drawable))
      return WT_Result::Result_Done;
    // Through the virtual slot, so that a client's replacement writes it.
    if (WT_Result::Enum result = flush_held_drawable()) return result;
  }
  // A drawable still held now is one whose write failed (or is in progress): it is never
  // merged into nor replaced, so this one goes out at once and the held one stays for the
  // close to report.
  if (m_held_drawable != nullptr) return drawable.emit_now(*this);
  return drawable.hold_copy(*this);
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
