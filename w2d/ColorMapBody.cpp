// The colour-map body's writers and its resumable reader.
#include "w2d/ColorMapBody.h"

#include <new>

#include "w2d/ColorMap.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

namespace {

// The ASCII form puts four entries on a line.
constexpr int32_t Entries_Per_Line = 4;

}  // namespace

// Gives 5 for one entry and 1,025 for 256. The count is not checked here, so the figure describes
// a real body only for the 1 to 256 entries that write_binary accepts.
int32_t WT_Color_Map_Body::binary_length(const WT_Color_Map& map) noexcept {
  return 1 + 4 * map.count();
}

WT_Result::Enum WT_Color_Map_Body::write_binary(const WT_Color_Map& map, WT_File& file) {
  const int32_t count = map.count();
  // Checked before the first byte goes out, so a refused map leaves nothing half written.
  if (count < 1 || count > Largest_Binary_Count) return WT_Result::Result_Not_For_Target_Version;
  // 256 wraps to the 0 that stands for it.
  if (WT_Result::Enum result = file.write_byte(static_cast<uint8_t>(count & 0xFF))) return result;
  for (int32_t i = 0; i < count; ++i)
    if (WT_Result::Enum result = file.write_rgba(map.entries()[i])) return result;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Color_Map_Body::write_text(const WT_Color_Map& map, WT_File& file) {
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(ColorMap ")) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(map.count())) return result;
  for (int32_t i = 0; i < map.count(); ++i) {
    // Entries 0, 4, 8 and so on open a new line with a TAB; the others follow a blank.
    if (i % Entries_Per_Line == 0) {
      if (WT_Result::Enum result = file.write_line_break()) return result;
      if (WT_Result::Enum result = file.write_byte('\t')) return result;
    } else if (WT_Result::Enum result = file.write_byte(' ')) {
      return result;
    }
    if (WT_Result::Enum result = file.write_rgba_text(map.entries()[i])) return result;
  }
  return file.write_byte(')');
}

// Collects the entries in this object's own buffer and hands them to the map only at the end. The
// map therefore keeps its old contents while a read is interrupted, and each resumed call must be
// given the same map and form.
WT_Result::Enum WT_Color_Map_Body::read(WT_Color_Map& map, const WT_Opcode& opcode, bool binary,
                                        bool expect_close, WT_File& file) {
  switch (m_stage) {
    case Reading_Count: {
      int32_t count = 0;
      if (binary) {
        uint8_t byte = 0;
        if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
        count = byte == 0 ? Largest_Binary_Count : byte;
      } else {
        int32_t value = 0;
        if (WT_Result::Enum result = file.read_decimal_int32(value)) return result;
        // Taken unsigned, so that a negative count is refused with those beyond the limit.
        if (static_cast<uint32_t>(value) > static_cast<uint32_t>(WT_Color_Map::Max_Count))
          return WT_Result::Result_Bad_Stream_Data;
        count = value;
      }
      // At most 65,535 entries of 4 bytes: the count alone may decide the room.
      try {
        m_entries.assign(static_cast<size_t>(count), WT_RGBA32());
      } catch (const std::bad_alloc&) {
        return WT_Result::Result_No_Memory;
      }
      m_entries_read = 0;
      // The buffer's size now records the count, so a resumed call does not need to read it again.
      m_stage = Reading_Entries;
      [[fallthrough]];
    }
    case Reading_Entries:
      if (binary) {
        if (WT_Result::Enum result =
                file.read_rgba_list(static_cast<int32_t>(m_entries.size()), m_entries.data()))
          return result;
      } else {
        // The counter advances only past entries read in full, so an interrupted entry is read
        // again from its start.
        for (; m_entries_read < static_cast<int32_t>(m_entries.size()); ++m_entries_read)
          if (WT_Result::Enum result =
                  file.read_rgba_text(m_entries[static_cast<size_t>(m_entries_read)]))
            return result;
      }
      if (!expect_close) break;
      m_stage = Reading_Close;
      [[fallthrough]];
    case Reading_Close:
      if (binary) {
        uint8_t byte = 0;
        if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
        if (byte != '}') return WT_Result::Result_Bad_Stream_Data;
      } else if (WT_Result::Enum result = opcode.skip_operands(file)) {
        return result;
      }
      break;
  }
  // set copies the buffer and gives the map its new serial. An empty body passes a count of 0, for
  // which set does not look at the pointer.
  const WT_Result::Enum result =
      map.set(static_cast<int32_t>(m_entries.size()), m_entries.data(), file);
  // Done whether set succeeded or not, and only after it has copied the entries, since this frees
  // them.
  reset();
  if (result == WT_Result::Result_Done) map.set_materialized(true);
  return result;
}

void WT_Color_Map_Body::reset() noexcept {
  m_stage = Reading_Count;
  m_entries_read = 0;
  // Swapping with an empty temporary releases the memory; clear() would keep the capacity, up to
  // 65,535 entries, for as long as this object lives.
  std::vector<WT_RGBA32>().swap(m_entries);
}
