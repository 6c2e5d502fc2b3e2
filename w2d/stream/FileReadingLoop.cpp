// The reading loop: each call reads one opcode, has the object factory build its object and
// reads the object's operands, and run_next_object then hands the object to the file's action
// for its class. All three steps are resumable, so a client that feeds the stream in pieces
// calls again after Result_Need_More_Input and the loop goes on where it stood.
//
// The object read last belongs to the file until the next one is built, unless the client keeps
// objects; then the client owns every object built and the file only forgets it. An object the
// file owns is destroyed when the next is built, as always, but its storage is kept for the next
// object of the same size, which the factory builds in it: reading a stream of like objects then
// allocates no object storage at all.
#include "w2d/stream/File.h"

#include <new>
#include <typeinfo>

#include "w2d/Object.h"
#include "w2d/stream/FileStats.h"
#include "w2d/Polyline.h"
#include "w2d/stream/ObjectFactory.h"
#include "w2d/Unknown.h"

namespace {

// Unknown objects of up to this many kept bytes are kept for the next one: their buffer is then
// had once, while one huge block does not pin its memory until the next unknown object.
constexpr int32_t Largest_Kept_Unknown = 64 * 1024;

void delete_object(WT_Object* object) { delete object; }

}  // namespace

void WT_File::release_active_object() {
  WT_Object* object = m_active_object;
  // The size is believed only for the object the factory noted last: a client may have set
  // another active object meanwhile.
  const std::size_t size = m_spare_object.made == object ? m_spare_object.made_size : 0;
  m_spare_object.made = nullptr;
  m_spare_object.made_size = 0;
  // Only the class itself: a client's class derived from it is no object the factory makes.
  // The class code comes first because comparing type identities may compare their names.
  const WT_Class_Code::Enum code = object->class_code();
  const bool is_unknown = code == WT_Class_Code::Unknown && typeid(*object) == typeid(WT_Unknown);
  auto* unknown = is_unknown ? static_cast<WT_Unknown*>(object) : nullptr;
  if (unknown != nullptr && unknown->kept_length() <= Largest_Kept_Unknown &&
      m_spare_object.live_unknown == nullptr) {
    try {
      // The assignment from a new object leaves it as a new one, its buffer's room aside.
      *unknown = WT_Unknown();
      m_spare_object.live_unknown = unknown;
      m_spare_object.delete_live_unknown = delete_object;
      return;
    } catch (...) {
      // Not kept: it goes as any other object.
    }
  }
  // A polyline of the class itself (the factory's) is kept whole as well, made as new.
  if (size == sizeof(WT_Polyline) && m_spare_object.live_polyline == nullptr &&
      code == WT_Class_Code::Polyline && typeid(*object) == typeid(WT_Polyline)) {
    static_cast<WT_Polyline*>(object)->reset_as_new();
    m_spare_object.live_polyline = object;
    m_spare_object.delete_live_polyline = delete_object;
    return;
  }
  if (size == 0) {
    delete object;
    return;
  }
  // The complete object begins here, wherever the object part sits in it.
  void* storage = dynamic_cast<void*>(object);
  object->~WT_Object();
  // The newest storage comes first, the next object being most likely of the class just read;
  // the one before it stays as the older, and the older of a third size is given up.
  if (m_spare_object.bytes != nullptr) {
    ::operator delete(m_spare_object.older_bytes);
    m_spare_object.older_bytes = m_spare_object.bytes;
    m_spare_object.older_size = m_spare_object.size;
  }
  m_spare_object.bytes = storage;
  m_spare_object.size = size;
}

WT_Result::Enum WT_File::fetch_next_object() {
  // An object whose operands came up short goes on from where it stopped. A client that keeps
  // objects has taken it, so the file reads on from the stream's position instead.
  if (m_active_object != nullptr && !m_heuristics.client_keeps_objects() &&
      !m_active_object->materialized())
    return m_active_object->read_operands(m_opcode, *this);
  if (WT_Result::Enum result = build_next_object()) return result;
  return m_active_object->read_operands(m_opcode, *this);
}

WT_Result::Enum WT_File::build_next_object() {
  if (m_active_object != nullptr) {
    if (!m_heuristics.client_keeps_objects()) {
      // Its operands are consumed first, so that the next opcode is read in step. A failure
      // leaves it active: the next call tries the discard again.
      if (!m_active_object->materialized()) {
        if (WT_Result::Enum result = m_active_object->discard_operands(m_opcode, *this))
          return result;
      }
      release_active_object();
    }
    m_active_object = nullptr;
    // The next opcode begins here, white space before it included. Set only once the previous
    // object is done with, so that an opcode resumed after a short read keeps its start.
    m_opcode_start_position = m_logical_position;
  }
  if (WT_Result::Enum result = m_opcode.read_next(*this, false)) return result;
  ++m_opcodes_read;
  WT_Result::Enum result = WT_Result::Result_Done;
  // Cleared first, so that a note left by an object made elsewhere never stands for this one.
  m_spare_object.made = nullptr;
  m_spare_object.made_size = 0;
  m_active_object = WT_Object_Factory::make_object(m_opcode, current_rendition(), result, *this);
  if (m_active_object == nullptr) {
    // The opcode has been consumed all the same: the next one starts after it.
    m_opcode_start_position = m_logical_position;
    // The operands of a byte nobody reads have no known length, so nothing after it can be
    // read in step: the reading stays failed.
    if (result == WT_Result::Result_Unknown_Byte_Opcode) return fail_reading(result);
    return result == WT_Result::Result_Done ? WT_Result::Result_Not_Supported : result;
  }
  return result;
}

// The direct path of the most common object of a plotted drawing. When the file is of the file
// class itself (its loop functions are these), the active object is the factory's polyline,
// read whole and not kept by the client, and the next object is a short 16-bit polyline whose
// bytes all wait in the read-ahead, in step, that object is read again in place: the release,
// the opcode reader, the factory and the point readers would do the same to it, one byte and
// one check at a time. Everything is checked before anything changes; whatever is not as
// described takes the whole general path.
bool WT_File::read_polyline_again() {
  WT_Object* object = m_active_object;
  if (m_plain_class != 1 || object == nullptr || !object->materialized() ||
      m_heuristics.client_keeps_objects() || m_heuristics.apply_transform() ||
      m_spare_object.made != object || m_spare_object.made_size != sizeof(WT_Polyline) ||
      m_spare_object.live_polyline != nullptr || !m_header_read || !m_opcode.between_tokens() ||
      m_shared_stage != 0 || m_points_read != 0 || m_reading_failure != WT_Result::Result_Done ||
      !plain_read_ahead() || !m_put_back.is_empty() ||
      m_logical_position != m_physical_position || m_read_ahead_place != m_physical_position)
    return false;
  const int32_t available = m_read_ahead_end - m_read_ahead_next;
  if (available < 2) return false;
  const uint8_t* bytes = m_read_ahead + m_read_ahead_next;
  int32_t lead = 0;
  int32_t count = 0;
  if (!WT_Polyline::short_narrow_form(bytes[0], bytes[1], lead, count)) return false;
  const int32_t size = lead + 4 * count;
  if (size > available || static_cast<int64_t>(m_logical_position) + size > INT32_MAX)
    return false;
  // The class code first, as the release tests it.
  if (object->class_code() != WT_Class_Code::Polyline || typeid(*object) != typeid(WT_Polyline))
    return false;
  // Last, since it marks the fill as the factory does.
  if (!WT_Object_Factory::makes_polyline(bytes[0], current_rendition())) return false;

  m_opcode_start_position = m_logical_position;
  m_opcode.take_single_byte(bytes[0], m_nesting_depth);
  ++m_opcodes_read;
  // A single byte is its own statistics slot.
  if (m_stats != nullptr) m_stats->count_opcode(bytes[0], m_opcode_start_position);
  sum_deltas<int16_t>(bytes + lead, count, static_cast<WT_Polyline*>(object)->renew_as_read(count));
  m_read_ahead_next += size;
  m_logical_position += size;
  m_physical_position = m_logical_position;
  m_read_ahead_place = m_physical_position;
  return true;
}

WT_Result::Enum WT_File::run_next_object() {
  // The size the factory noted for the active object screens out every other object without a
  // call, so that streams of other objects pay nothing for the direct path.
  if (m_spare_object.made_size != sizeof(WT_Polyline) || !read_polyline_again()) {
    if (WT_Result::Enum result = fetch_next_object()) return result;
  }
  WT_Object* object = fetched_object();
  if (object == nullptr) return WT_Result::Result_Not_Supported;
  const WT_Result::Enum result = object->dispatch(*this);
  // The stream has ended: what follows it in the source is not the file's.
  if (result == WT_Result::Result_End_Marker_Reached) return_unread_read_ahead();
  return result;
}
