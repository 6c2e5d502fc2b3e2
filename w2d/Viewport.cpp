// The viewport's clip, copies and comparison; reading and writing come with its opcode.
#include "w2d/Viewport.h"

#include <memory>

#include "w2d/ContourSet.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"
#include "w2d/PointSet.h"

// Owns the viewport's clip and keeps the rendition's current viewport in step with what has been
// written. The viewport holds its own copy of the contours, so a replacement is made before the
// old clip is deleted. emit_if_changed relies on the comparison to skip needless writing, and on
// assignment to record what was written.
WT_Viewport::WT_Viewport(const WT_Toolkit_String& name, const WT_Contour_Set* clip) : m_name(name) {
  if (set_clip(clip) != WT_Result::Result_Done) throw WT_Result(WT_Result::Result_No_Memory);
}

WT_Viewport::WT_Viewport(const WT_Viewport& other) : WT_Attribute(other) { *this = other; }

WT_Viewport& WT_Viewport::operator=(const WT_Viewport& other) {
  if (this == &other) return *this;
  // The fallible copies come first, so that a failure leaves the viewport as it was.
  std::unique_ptr<WT_Contour_Set> clip;
  if (other.m_clip != nullptr) {
    clip = other.m_clip->copy(true);
    if (!clip) throw WT_Result(WT_Result::Result_No_Memory);
  }
  m_name = other.m_name;
  if (other.m_option_flags & Units_Option_Flag) m_units = other.m_units;
  delete_reading_state();
  delete m_clip;
  m_clip = clip.release();
  m_read_serial = other.m_read_serial;
  // Flags are merged: a target with 0x1 assigned from a source with 0 keeps both the flag and its
  // own units.
  m_option_flags |= other.m_option_flags;
  m_stage = 0;
  return *this;
}

WT_Viewport::~WT_Viewport() {
  delete_reading_state();
  delete m_clip;
}

void WT_Viewport::delete_reading_state() noexcept {
  delete m_point_list;
  m_point_list = nullptr;
  delete m_nested_opcode;
  m_nested_opcode = nullptr;
}

WT_Result::Enum WT_Viewport::set_clip(const WT_Contour_Set* clip) {
  std::unique_ptr<WT_Contour_Set> copy;
  if (clip != nullptr) {
    copy = clip->copy(true);
    if (!copy) return WT_Result::Result_No_Memory;
  }
  delete m_clip;
  m_clip = copy.release();
  return WT_Result::Result_Done;
}

void WT_Viewport::set_units(const WT_Units& units) {
  // The cast limits the assignment to the units base and leaves the option base alone.
  static_cast<WT_Units&>(m_units) = units;
  m_option_flags |= Units_Option_Flag;
}

WT_Result::Enum WT_Viewport::emit_if_changed(WT_File& file) {
  WT_Viewport& in_force = file.current_rendition().modify_viewport();
  if (*this == in_force) return WT_Result::Result_Done;
  // Copied only once written: a failed write leaves the current viewport as the stream has it.
  if (WT_Result::Enum result = emit(file)) return result;
  in_force = *this;
  return WT_Result::Result_Done;
}

bool WT_Viewport::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Viewport) return false;
  const auto& viewport = static_cast<const WT_Viewport&>(other);
  // Two viewports with serial 7 are equal at once; two with -1 were built in memory and must be
  // compared by content.
  if (m_read_serial != -1 && m_read_serial == viewport.m_read_serial) return true;
  if (!m_name.same_as(viewport.m_name, true)) return false;
  if (!(static_cast<const WT_Units&>(m_units) == static_cast<const WT_Units&>(viewport.m_units)))
    return false;
  // With at least one pointer null, they are equal only if both are.
  if (m_clip == nullptr || viewport.m_clip == nullptr) return m_clip == viewport.m_clip;
  return *m_clip == *viewport.m_clip;
}
