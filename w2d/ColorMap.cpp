// The colour map's default palettes, storage and searches, its stream forms and the body that
// images and pen patterns share.
#include "w2d/ColorMap.h"

#include <cstring>
#include <new>

#include "w2d/Background.h"
#include "w2d/Color.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"
#include "w2d/stream/OperandReaders.h"

namespace {

// Holds no alpha, because the default palettes are opaque throughout; the code that copies these
// triples into a map adds 255 as the fourth component.
struct RGB {
  uint8_t r, g, b;
};

// The palette that streams before version 38 assume: ten fixed colours, a wheel of 24 hues
// 15 degrees apart (each at five intensities, saturated and then pale), and six greys. The
// values do not follow a simple rule and are kept as they stand.
const RGB older_palette[WT_Color_Map::Default_Count] = {
    {0, 0, 0},       {255, 0, 0},     {255, 255, 0},   {0, 255, 0},     {0, 255, 255},
    {0, 0, 255},     {255, 0, 255},   {0, 0, 0},       {128, 128, 128}, {220, 220, 220},
    {255, 0, 0},     {255, 127, 127}, {221, 0, 0},     {221, 110, 110}, {184, 0, 0},
    {184, 92, 92},   {149, 0, 0},     {149, 74, 74},   {114, 0, 0},     {114, 57, 57},
    {255, 63, 0},    {255, 159, 127}, {221, 55, 0},    {221, 138, 110}, {184, 46, 0},
    {184, 115, 92},  {149, 37, 0},    {149, 93, 74},   {114, 28, 0},    {114, 71, 57},
    {255, 127, 0},   {255, 191, 127}, {221, 110, 0},   {221, 165, 110}, {184, 92, 0},
    {184, 138, 92},  {149, 74, 0},    {149, 112, 74},  {114, 57, 0},    {114, 86, 57},
    {255, 191, 0},   {255, 223, 127}, {221, 165, 0},   {221, 193, 110}, {184, 138, 0},
    {184, 161, 92},  {149, 112, 0},   {149, 131, 74},  {114, 86, 0},    {114, 100, 57},
    {255, 255, 0},   {255, 255, 127}, {221, 221, 0},   {221, 221, 110}, {184, 184, 0},
    {184, 184, 92},  {149, 149, 0},   {149, 149, 74},  {114, 114, 0},   {114, 114, 57},
    {191, 255, 0},   {223, 255, 127}, {165, 221, 0},   {193, 221, 110}, {138, 184, 0},
    {161, 184, 92},  {112, 149, 0},   {131, 149, 74},  {86, 114, 0},    {100, 114, 57},
    {127, 255, 0},   {191, 255, 127}, {110, 221, 0},   {165, 221, 110}, {92, 184, 0},
    {138, 184, 92},  {74, 149, 0},    {112, 149, 74},  {57, 114, 0},    {86, 114, 57},
    {63, 255, 0},    {159, 255, 127}, {55, 221, 0},    {138, 221, 110}, {46, 184, 0},
    {115, 184, 92},  {37, 149, 0},    {93, 149, 74},   {28, 114, 0},    {71, 114, 57},
    {0, 255, 0},     {127, 255, 127}, {0, 221, 0},     {110, 221, 110}, {0, 184, 0},
    {92, 184, 92},   {0, 149, 0},     {74, 149, 74},   {0, 114, 0},     {57, 114, 57},
    {0, 255, 63},    {127, 255, 159}, {0, 221, 55},    {110, 221, 138}, {0, 184, 46},
    {92, 184, 115},  {0, 149, 37},    {74, 149, 93},   {0, 114, 28},    {57, 114, 71},
    {0, 255, 127},   {127, 255, 191}, {0, 221, 110},   {110, 221, 165}, {0, 184, 92},
    {92, 184, 138},  {0, 149, 74},    {74, 149, 112},  {0, 114, 57},    {57, 114, 86},
    {0, 255, 191},   {127, 255, 223}, {0, 221, 165},   {110, 221, 193}, {0, 184, 138},
    {92, 184, 161},  {0, 149, 112},   {74, 149, 131},  {0, 114, 86},    {57, 114, 100},
    {0, 255, 255},   {127, 255, 255}, {0, 221, 221},   {110, 221, 221}, {0, 184, 184},
    {92, 184, 184},  {0, 149, 149},   {74, 149, 149},  {0, 114, 114},   {57, 114, 114},
    {0, 191, 255},   {127, 223, 255}, {0, 165, 221},   {110, 193, 221}, {0, 138, 184},
    {92, 161, 184},  {0, 112, 149},   {74, 131, 149},  {0, 86, 114},    {57, 100, 114},
    {0, 127, 255},   {127, 191, 255}, {0, 110, 221},   {110, 165, 221}, {0, 92, 184},
    {92, 138, 184},  {0, 74, 149},    {74, 112, 149},  {0, 57, 114},    {57, 86, 114},
    {0, 63, 255},    {127, 159, 255}, {0, 55, 221},    {110, 138, 221}, {0, 46, 184},
    {92, 115, 184},  {0, 37, 149},    {74, 93, 149},   {0, 28, 114},    {57, 71, 114},
    {0, 0, 255},     {127, 127, 255}, {0, 0, 221},     {110, 110, 221}, {0, 0, 184},
    {92, 92, 184},   {0, 0, 149},     {74, 74, 149},   {0, 0, 114},     {57, 57, 114},
    {63, 0, 255},    {159, 127, 255}, {55, 0, 221},    {138, 110, 221}, {46, 0, 184},
    {115, 92, 184},  {37, 0, 149},    {93, 74, 149},   {28, 0, 114},    {71, 57, 114},
    {127, 0, 255},   {191, 127, 255}, {110, 0, 221},   {165, 110, 221}, {92, 0, 184},
    {138, 92, 184},  {74, 0, 149},    {112, 74, 149},  {57, 0, 114},    {86, 57, 114},
    {191, 0, 255},   {223, 127, 255}, {165, 0, 221},   {193, 110, 221}, {138, 0, 184},
    {161, 92, 184},  {112, 0, 149},   {131, 74, 149},  {86, 0, 114},    {100, 57, 114},
    {255, 0, 255},   {255, 127, 255}, {221, 0, 221},   {221, 110, 221}, {184, 0, 184},
    {184, 92, 184},  {149, 0, 149},   {149, 74, 149},  {114, 0, 114},   {114, 57, 114},
    {255, 0, 191},   {255, 127, 223}, {221, 0, 165},   {221, 110, 193}, {184, 0, 138},
    {184, 92, 161},  {149, 0, 112},   {149, 74, 131},  {114, 0, 86},    {114, 57, 100},
    {255, 0, 127},   {255, 127, 191}, {221, 0, 110},   {221, 110, 165}, {184, 0, 92},
    {184, 92, 138},  {149, 0, 74},    {149, 74, 112},  {114, 0, 57},    {114, 57, 86},
    {255, 0, 63},    {255, 127, 159}, {221, 0, 55},    {221, 110, 138}, {184, 0, 46},
    {184, 92, 115},  {149, 0, 37},    {149, 74, 93},   {114, 0, 28},    {114, 57, 71},
    {84, 84, 84},    {118, 118, 118}, {152, 152, 152}, {186, 186, 186}, {220, 220, 220},
    {255, 255, 255},
};

// The palette of version 38 and above: ten fixed colours, a 6 x 6 x 6 colour cube from entry 10,
// a 20-step grey ramp from entry 226 and ten fixed colours at the end.
void fill_newer_palette(WT_RGBA32* entries) noexcept {
  static const RGB first[10] = {{0, 0, 0},       {128, 0, 0},    {0, 128, 0},   {128, 128, 0},
                                {0, 0, 128},     {128, 0, 128},  {0, 128, 128}, {192, 192, 192},
                                {192, 220, 192}, {166, 202, 240}};
  static const RGB last[10] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
                               {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                               {0, 255, 255},   {255, 255, 255}};
  static const uint8_t cube_levels[6] = {0, 51, 102, 153, 204, 255};
  // Runs through all four groups and has to end at exactly 256 (10 + 216 + 20 + 10), the size the
  // constructor allocates. Nothing here checks the bound, so a colour added to one group without
  // taking one from another would be written past the array.
  int32_t next = 0;
  for (const RGB& c : first) entries[next++] = WT_RGBA32(c.r, c.g, c.b, 255);
  // Blue varies fastest, so the levels r, g, b (0 to 5 each) land at entry 10 + 36r + 6g + b. Pure
  // red, with r = 5, is entry 190, and the cube's white is entry 225.
  for (int32_t r = 0; r < 6; ++r)
    for (int32_t g = 0; g < 6; ++g)
      for (int32_t b = 0; b < 6; ++b)
        entries[next++] = WT_RGBA32(cube_levels[r], cube_levels[g], cube_levels[b], 255);
  for (int32_t k = 0; k < 20; ++k) {
    // Integer division rounds down: step 1 gives 255 / 19 = 13, step 2 gives 26, and step 19 gives
    // exactly 255. The ramp thus runs from black to white inclusive, and the product is formed in
    // int before it is narrowed to a byte.
    const auto grey = static_cast<uint8_t>(k * 255 / 19);
    entries[next++] = WT_RGBA32(grey, grey, grey, 255);
  }
  for (const RGB& c : last) entries[next++] = WT_RGBA32(c.r, c.g, c.b, 255);
}

// Larger than the greatest possible distance (4 * 255 * 255), so the scan always finds an entry.
constexpr int32_t Closest_Start_Bound = 0x80000;

}  // namespace

// Used by the constructors and the assignment, which have no result to return and so must throw.
// The methods that return a result, set and read_entries, allocate for themselves and return
// Result_No_Memory instead.
WT_RGBA32* WT_Color_Map::allocate_entries(int32_t count) {
  // An empty map is always represented by a null pointer; set, clear and read_entries keep to the
  // same rule. Code that copies or compares entries therefore has to test the count first.
  if (count == 0) return nullptr;
  // The nothrow form gives null on failure, so that callers meet the library's own result code and
  // not std::bad_alloc.
  auto* entries = new (std::nothrow) WT_RGBA32[count];
  if (entries == nullptr) throw WT_Result::Result_No_Memory;
  return entries;
}

WT_Color_Map::WT_Color_Map(int32_t version)
    : m_count(Default_Count), m_entries(allocate_entries(Default_Count)) {
  // Version 37 still gets the older palette and version 38 the newer one. Both have 256 entries,
  // so the allocation made in the initialiser list fits either.
  if (version >= Newer_Palette_Version) {
    fill_newer_palette(m_entries);
    return;
  }
  for (int32_t i = 0; i < Default_Count; ++i)
    m_entries[i] = WT_RGBA32(older_palette[i].r, older_palette[i].g, older_palette[i].b, 255);
}

// The copy keeps the serial, so it compares equal to its source without a look at the entries. The
// read stage is not copied: the copy starts at stage 0 even when the source is in the middle of a
// read.
WT_Color_Map::WT_Color_Map(const WT_Color_Map& other)
    : WT_Attribute(other),
      m_count(other.m_count),
      m_serial(other.m_serial),
      m_entries(allocate_entries(other.m_count)) {
  // The test keeps memcpy from being handed the null pointer of an empty map.
  if (m_count > 0) std::memcpy(m_entries, other.m_entries, sizeof(WT_RGBA32) * m_count);
}

WT_Color_Map& WT_Color_Map::operator=(const WT_Color_Map& other) {
  if (this == &other) return *this;
  // The new entries are had before the old ones go, so a failed copy leaves the map whole.
  WT_RGBA32* entries = allocate_entries(other.m_count);
  if (other.m_count > 0) std::memcpy(entries, other.m_entries, sizeof(WT_RGBA32) * other.m_count);
  delete[] m_entries;
  // From here on nothing allocates map entries, so the count, the serial and the pointer change
  // together. The serial comes along because the contents are now the same as the other map's.
  WT_Attribute::operator=(other);
  m_entries = entries;
  m_count = other.m_count;
  m_serial = other.m_serial;
  // Drops any read that was under way in this map; its stage would otherwise be applied to entries
  // that it did not allocate.
  m_stage = 0;
  return *this;
}

WT_Color_Map::~WT_Color_Map() { delete[] m_entries; }

// Compares the map with the one in the file's current rendition and writes only on a difference.
// The rendition is updated before the write, so it already holds the new entries when emit runs,
// and also when emit then fails.
WT_Result::Enum WT_Color_Map::emit_if_changed(WT_File& file) {
  WT_Color_Map& in_force = file.current_rendition().modify_color_map();
  if (*this == in_force) return WT_Result::Result_Done;
  // The current map takes a serial of its own: it now holds what this stream has written.
  if (WT_Result::Enum result = in_force.set(m_count, m_entries, file)) return result;
  return emit(file);
}

bool WT_Color_Map::operator==(const WT_Attribute& other) const {
  // The class code has to be checked before the cast, since the argument may be any attribute.
  if (other.class_code() != WT_Class_Code::Color_Map) return false;
  const auto& map = static_cast<const WT_Color_Map&>(other);
  if (map.m_count != m_count) return false;
  // The counts are known to agree here, so a zero count means that both maps are empty. That case
  // must be settled before memcmp, which may not be given their null pointers.
  if (map.m_serial == m_serial || m_count == 0) return true;
  return std::memcmp(map.m_entries, m_entries, sizeof(WT_RGBA32) * m_count) == 0;
}

WT_RGBA32 WT_Color_Map::entry(int32_t index) const noexcept {
  // The mask maps every int32_t to 0..255, negative ones too: 300 reads entry 44, and -1 reads
  // entry 255. The comparison below then only has to guard against a map shorter than that.
  const int32_t position = index & 0xFF;
  if (position < m_count) return m_entries[position];
  return WT_RGBA32(0, 0, 0, 255);
}

WT_Result::Enum WT_Color_Map::set(int32_t count, const WT_RGBA32* entries, WT_File& file) {
  if (count < 0 || count > Max_Count) return WT_Result::Result_Bad_Stream_Data;
  if (count > 0 && entries == nullptr) return WT_Result::Result_Bad_Stream_Data;
  // The copy is complete before the old entries are deleted. A refused count or a failed
  // allocation leaves the map as it was, and the caller may even pass this map's own entries.
  WT_RGBA32* copy = nullptr;
  if (count > 0) {
    copy = new (std::nothrow) WT_RGBA32[count];
    if (copy == nullptr) return WT_Result::Result_No_Memory;
    std::memcpy(copy, entries, sizeof(WT_RGBA32) * count);
  }
  delete[] m_entries;
  m_entries = copy;
  m_count = count;
  // New contents need a new serial: under the old one, maps copied from this one earlier would
  // still compare equal to it whenever the counts agree.
  m_serial = file.take_next_object_serial();
  return WT_Result::Result_Done;
}

void WT_Color_Map::clear() noexcept {
  delete[] m_entries;
  // The pointer must be null after the delete, because the destructor and the next set or read
  // delete it again.
  m_entries = nullptr;
  m_count = 0;
  m_serial = Cleared_Serial;
  // Makes the next read_entries start with the count, even if an earlier body was left half read.
  m_stage = 0;
}

int32_t WT_Color_Map::find_exact(const WT_Color& color) const noexcept {
  const int32_t own = color.index();
  // Trying the colour's own index first matters when a palette repeats a colour. In the newer
  // default palette opaque red is at 190 and again at 249: a colour carrying 249 keeps it, while
  // the search below would answer 190.
  if (own != WT_Color::No_Index && own >= 0 && own < m_count && entry(own) == color.rgba())
    return own;
  for (int32_t i = 0; i < m_count; ++i)
    if (entry(i) == color.rgba()) return i;
  return WT_Color::No_Index;
}

int32_t WT_Color_Map::find_closest(const WT_Color& color) const noexcept {
  const int32_t exact = find_exact(color);
  if (exact != WT_Color::No_Index) return exact;
  if (m_count == 0) return 0;
  const WT_RGBA32 wanted = color.rgba();
  // Each difference is at most 255, so the sum of four squares stays at or below 260,100 and
  // cannot overflow an int32_t.
  const auto square = [](int32_t a, int32_t b) { return (a - b) * (a - b); };
  int32_t bound = Closest_Start_Bound;
  int32_t closest = 0;
  for (int32_t i = 0; i < m_count; ++i) {
    const WT_RGBA32 candidate = entry(i);
    // Alpha weighs as much as each colour component. For opaque (60, 0, 0) in the newer default
    // palette, entry 46 (51, 0, 0) is at distance 81 and black at 3,600, so 46 is chosen.
    const int32_t distance = square(wanted.m_r, candidate.m_r) + square(wanted.m_g, candidate.m_g) +
                             square(wanted.m_b, candidate.m_b) + square(wanted.m_a, candidate.m_a);
    // The strict comparison keeps the first of several equally near entries. It also keeps the
    // answer below 256 in longer maps, where entry wraps and offers the same candidates again.
    if (distance < bound) {
      bound = distance;
      closest = i;
    }
  }
  return closest;
}

// ---- Writing and reading ---------------------------------------------------------------------

namespace {

constexpr uint16_t Color_Map_Code = 1;
// The size field counts the opcode number (2 bytes), the count byte, the entries and the '}'.
constexpr int32_t Binary_Size_Overhead = 4;
// ASCII maps put four entries on a line.
constexpr int32_t Entries_Per_Line = 4;
// Streams up to this drawing version set their background with their colour map's first entry.
constexpr int32_t Last_Map_Background_Version = 24;

// The values m_stage takes between calls of read_entries, in the order in which its cases fall
// through. Read_Count has to stay 0, because the member's initialiser, clear and the assignment
// all write a plain 0 to start over.
enum Read_Stage : int32_t {
  Read_Count = 0,    // the count, after which the entries are allocated
  Read_Entries = 1,  // the entries
  Read_Close = 2,    // the '}' of a binary body, or the rest up to the opcode's ')'
};

}  // namespace

// Writes the bare body, without braces, size or code, so that the caller can place it inside an
// opcode of its own.
WT_Result::Enum WT_Color_Map::write_entries_binary(WT_File& file) const {
  if (m_count < 1 || m_count > Largest_Binary_Count)
    return WT_Result::Result_Not_For_Target_Version;
  // 256 does not fit in a byte; the mask turns it into the 0 that readers take as 256. The range
  // check above has already ruled out a genuine zero.
  if (WT_Result::Enum result = file.write_byte(static_cast<uint8_t>(m_count & 0xFF))) return result;
  for (int32_t i = 0; i < m_count; ++i)
    if (WT_Result::Enum result = file.write_rgba(m_entries[i])) return result;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Color_Map::emit_text(WT_File& file) const {
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(ColorMap ")) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(m_count)) return result;
  for (int32_t i = 0; i < m_count; ++i) {
    // True for entries 0, 4, 8 and so on. A map of five entries thus gives the count, a line with
    // four entries parted by blanks, and a second line with the fifth entry and the closing
    // parenthesis.
    if (i % Entries_Per_Line == 0) {
      if (WT_Result::Enum result = file.write_line_break()) return result;
      if (WT_Result::Enum result = file.write_byte('\t')) return result;
    } else if (WT_Result::Enum result = file.write_byte(' ')) {
      return result;
    }
    if (WT_Result::Enum result = file.write_rgba_text(m_entries[i])) return result;
  }
  return file.write_byte(')');
}

WT_Result::Enum WT_Color_Map::emit(WT_File& file) {
  // Has to come before either form is chosen and written, as emit_text does not prepare the file
  // itself.
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  // The binary body cannot say no entries or more than 256 (an ASCII map may hold up to
  // 65,535): such a map goes out in the text form, which binary streams read as well.
  if (!file.heuristics().binary() || m_count < 1 || m_count > Largest_Binary_Count)
    return emit_text(file);
  if (WT_Result::Enum result = file.write_byte('{')) return result;
  // For 256 entries the size is 4 + 1,024 = 1,028: two bytes of code, one count byte, the entries
  // and the closing brace. The opening brace and the size field itself are not counted.
  if (WT_Result::Enum result = file.write_int32(Binary_Size_Overhead + 4 * m_count)) return result;
  if (WT_Result::Enum result = file.write_uint16(Color_Map_Code)) return result;
  if (WT_Result::Enum result = write_entries_binary(file)) return result;
  return file.write_byte('}');
}

// Any read may stop the method with a result other than Result_Done. The stage and the entry
// counter stay in the map, so calling again with the same arguments goes on from that point.
WT_Result::Enum WT_Color_Map::read_entries(const WT_Opcode& opcode, bool binary, bool expect_close,
                                           WT_File& file) {
  switch (m_stage) {
    case Read_Count: {
      int32_t count = 0;
      if (binary) {
        uint8_t byte = 0;
        if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
        count = byte == 0 ? Largest_Binary_Count : byte;
      } else {
        int32_t value = 0;
        if (WT_Result::Enum result = file.read_decimal_int32(value)) return result;
        // Taken unsigned, so that a negative count is refused with the ones beyond the limit.
        if (static_cast<uint32_t>(value) > static_cast<uint32_t>(Max_Count))
          return WT_Result::Result_Bad_Stream_Data;
        count = value;
      }
      WT_RGBA32* entries = nullptr;
      if (count > 0) {
        entries = new (std::nothrow) WT_RGBA32[count]();
        if (entries == nullptr) return WT_Result::Result_No_Memory;
      }
      // The old palette is given up as soon as the new room is had, not when the body is complete.
      // Until the read ends, the map has its new count but entries that may not have been read
      // yet.
      delete[] m_entries;
      m_entries = entries;
      m_count = count;
      m_serial = file.take_next_object_serial();
      m_entries_read = 0;
      // Set only once the count and the array are in place, so a resumed call neither reads the
      // count again nor allocates a second time.
      m_stage = Read_Entries;
      [[fallthrough]];
    }
    case Read_Entries:
      if (binary) {
        if (WT_Result::Enum result = file.read_rgba_list(m_count, m_entries)) return result;
      } else {
        // The counter is a member and moves on only after an entry has been read in full. If the
        // read of entry 6 stops, the next call starts with entry 6 again and leaves 0 to 5 alone.
        for (; m_entries_read < m_count; ++m_entries_read)
          if (WT_Result::Enum result = file.read_rgba_text(m_entries[m_entries_read]))
            return result;
        m_entries_read = 0;
      }
      // Without a closing mark to read, the body ends with its last entry, and the break goes
      // straight to the common ending below the switch.
      if (!expect_close) break;
      m_stage = Read_Close;
      [[fallthrough]];
    case Read_Close:
      if (binary) {
        if (WT_Result::Enum result = WT_Operand_Readers::expect_byte(file, '}')) return result;
      } else if (WT_Result::Enum result = opcode.skip_operands(file)) {
        return result;
      }
      break;
    default:
      return WT_Result::Result_Not_Supported;
  }
  // Back to the first stage, so that the same map object can read another body later.
  m_stage = Read_Count;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Color_Map::read_operands(const WT_Opcode& opcode, WT_File& file) {
  m_serial = file.take_next_object_serial();
  bool binary;
  // The opcode decides the form, not the kind of stream, because a binary stream may also carry
  // the text form that emit falls back to.
  if (opcode.is_named(Opcode_Name))
    binary = false;
  else if (opcode.form() == WT_Opcode::Sized_Binary && opcode.binary_code() == Color_Map_Code)
    binary = true;
  else
    return WT_Result::Result_Opcode_Form_Mismatch;
  if (WT_Result::Enum result = read_entries(opcode, binary, true, file)) return result;
  // Drawing version 24 still goes on to the background step, while 25 returns here. The test comes
  // after the entries are complete, since the first one is needed below.
  if (file.current_rendition().drawing_info().drawing_version() > Last_Map_Background_Version)
    return WT_Result::Result_Done;
  // An old stream has no background opcode: its map's first entry is the background. A map of
  // no entries has none to give.
  if (m_count == 0) return WT_Result::Result_Bad_Stream_Data;
  WT_Color color(m_entries[0]);
  // The background's colour keeps its tie to the map: it carries index 0 as well as the components
  // of that entry.
  color.set_index(0);
  WT_Background background(color);
  background.set_materialized(true);
  // The outcome of the background action becomes the outcome of reading the map.
  return WT_Default_Actions::dispatch(background, file, WT_Action_Slot::Background_Action);
}

WT_Result::Enum WT_Color_Map::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  // The name and the code cover the same two forms that read_operands accepts. The map itself is
  // not touched.
  return opcode.skip_operands_of(file, Opcode_Name, Color_Map_Code);
}

WT_Result::Enum WT_Color_Map::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Color_Map_Action);
}
