// A point list with its readers, skippers and writer in the three W2D forms (32-bit and 16-bit
// binary deltas, ASCII points). The drawables' read_operands, discard_operands and emit_now call
// the one that matches the opcode.
//
// The forms, as emit_points writes them (letter, byte32 and byte16 are the drawable's opcodes):
//
//   16-bit   ['O' int32 x, int32 y]  byte16  count  (int16 dx, int16 dy) * count
//   32-bit                           byte32  count  (int32 dx, int32 dy) * count
//   ASCII    letter ' ' count ' ' x,y ' ' x,y ... (a nested line break and four blanks
//            instead of the blank after every fourth point)
//
// count is the packed count (one byte below 256, else 0 and the uint16 count - 256). Binary
// points are deltas, each from the point before it and the first from the file's base point;
// the origin comes first when that first delta does not fit 16 bits, and the first delta is
// then written as (0, 0). ASCII points are absolute. All values are little-endian.
#ifndef W2D_POINTSET_H
#define W2D_POINTSET_H

#include <cstdint>
#include <new>
#include <vector>

#include "w2d/PointSetData.h"

class WT_Opcode;

class WT_Point_Set : public WT_Point_Set_Data {
 public:
  // Lists of up to this many points (line segments and the short runs that make up most of a
  // plotted drawing) are read, and made private for writing, in room inside the set, so that
  // they cost no allocation. 16 points take 128 bytes in every set, which also covers the
  // arcs, text outlines and hatch runs that plotters write as lists of 9 to 16 points.
  static constexpr int32_t Small_Count = 16;

  // Where a reader or skipper stands between calls.
  enum Read_Stage : int32_t {
    Reading_Count = 0,   // idle, or waiting for the count
    Reading_Points = 1,  // the count is known and the points are being read
    Read_Failed = 2,     // malformed input was met: the error repeats until clear
  };

  WT_Point_Set() noexcept = default;
  WT_Point_Set(int32_t count, const WT_Logical_Point* points, bool copy)
      : WT_Point_Set_Data(count, points, copy) {}
  // A copy owns copies of the points, wherever the original keeps them.
  WT_Point_Set(const WT_Point_Set&) = default;
  WT_Point_Set& operator=(const WT_Point_Set&) = default;
  ~WT_Point_Set() override = default;

  // Also forgets the room a merge grew, unless the new points live in it.
  WT_Point_Set_Data& set_points(int32_t count, const WT_Logical_Point* points, bool copy) override;
  // A copy of the points, as set_points with copying makes it, except that a list of up to
  // Small_Count points goes into the set's own room instead of an allocated array: the copy a
  // file holds back for merging. Throws WT_Result::Enum Result_No_Memory as set_points does.
  void copy_points(int32_t count, const WT_Logical_Point* points);

  // No points, no flags, nothing read. Here, so that the holding and reading of polylines,
  // which clear a set for every polyline, take it without a call.
  virtual void clear() noexcept {
    m_points.clear();
    m_transformed = false;
    m_relative = false;
    m_points_read = 0;
    m_read_count = 0;
    m_read_stage = Reading_Count;
    // A room a merge grew goes.
    if (m_merge_room.capacity() != 0) std::vector<WT_Logical_Point>().swap(m_merge_room);
  }
  // The resumable readers: Result_Need_More_Input keeps the count and the points read so far,
  // and the next call goes on. Binary points come back absolute (the file's base point moves
  // along them); every reader applies the file's transform when its heuristics ask. An ASCII
  // count below 1 is malformed. A longer ASCII list than a packed count can carry (only a
  // merged one is) is read into room that grows with the points as they arrive: a count from
  // the stream never allocates more than the points present.
  virtual WT_Result::Enum read_points32(WT_File& file);
  virtual WT_Result::Enum read_points_text(WT_File& file);
  virtual WT_Result::Enum read_points16(WT_File& file);
  // The writer (see the table above). The binary forms work the deltas out in the output and
  // leave the set's points as they were, so that a set written twice (or copied after a write)
  // writes the same graphics again; the file's base point moves to the last point. An empty
  // set writes nothing.
  virtual WT_Result::Enum emit_points(WT_File& file, char letter, uint8_t byte32, uint8_t byte16);
  // The skippers read the count the same way and consume the points without keeping them.
  virtual WT_Result::Enum skip_points32(WT_File& file);
  virtual WT_Result::Enum skip_points_text(WT_File& file);
  virtual WT_Result::Enum skip_points16(WT_File& file);

  // The progress of the ASCII reader and skipper.
  int32_t points_read() const noexcept { return m_points_read; }
  Read_Stage read_stage() const noexcept { return m_read_stage; }

 protected:
  // The counted forms of a drawable, by the opcode's byte: byte16, byte32 or the ASCII letter
  // (else Result_Opcode_Form_Mismatch, as for any other opcode form).
  WT_Result::Enum read_point_list(const WT_Opcode& opcode, WT_File& file, char letter,
                                  uint8_t byte32, uint8_t byte16);
  WT_Result::Enum skip_point_list(const WT_Opcode& opcode, WT_File& file, char letter,
                                  uint8_t byte32, uint8_t byte16);
  // The two-point forms of the polyline, read into a set of two points like the counted ones.
  WT_Result::Enum read_fixed_points16(WT_File& file, int32_t count);
  WT_Result::Enum read_fixed_points32(WT_File& file, int32_t count);
  WT_Result::Enum read_fixed_points_text(WT_File& file, int32_t count);

  // Merging. prepare_merge returns room for new_count points that holds the set's points from
  // index `offset` on (the caller fills the rest); finish_merge makes those new_count points the
  // set's. The room grows to twice what a merge needs, so a long run of merges costs amortised
  // constant time per point; the set then refers to the room (its capacity reads 0). Throws the
  // bare WT_Result::Result_No_Memory when the room cannot be had.
  WT_Logical_Point* prepare_merge(int64_t new_count, int32_t offset);
  void finish_merge(int32_t new_count) noexcept;

  // Owned points, the small room or the merge room: the set's own, changed in place.
  WT_Logical_Point* private_points() override;

  // What a binary read of a list of count points (1 to Small_Count) leaves in the set but the
  // points themselves: the count, the flags cleared, the small room lent out. Returns the room,
  // which the caller fills with the absolute points at once.
  WT_Logical_Point* take_small_list(int32_t count) noexcept {
    m_read_count = count;
    m_merge_room.clear();
    m_points.borrow(count, small_room());
    m_transformed = false;
    m_relative = false;
    m_points_read = 0;
    m_read_stage = Reading_Count;
    return small_room();
  }

  // Absolute points after a binary read, transformed when the file asks for it.
  WT_Result::Enum finish_binary_read(WT_File& file);
  WT_Result::Enum finish_text_read(WT_File& file);
  WT_Result::Enum fail_read() noexcept;

  int32_t m_points_read = 0;
  int32_t m_read_count = 0;
  Read_Stage m_read_stage = Reading_Count;
  // The room of short lists (see Small_Count), which the set refers to as borrowed points.
  // Bytes rather than points, so that a new set leaves them as they are: zeroing them cost a
  // fifth of writing a short polyline that a client makes for one write, and only the points a
  // list puts there are ever read.
  WT_Logical_Point* small_room() noexcept {
    return std::launder(reinterpret_cast<WT_Logical_Point*>(m_small_room_bytes));
  }
  alignas(WT_Logical_Point) unsigned char
      m_small_room_bytes[Small_Count * sizeof(WT_Logical_Point)];
  // The room of merged points (see prepare_merge).
  std::vector<WT_Logical_Point> m_merge_room;

 private:
  WT_Result::Enum read_count(WT_File& file, bool text);
  WT_Result::Enum read_points(WT_File& file, bool wide, bool text, int32_t fixed_count);
  WT_Result::Enum read_long_text_list(WT_File& file);
  // Where a list being read of m_read_count points goes: the small room or the owned points.
  WT_Logical_Point* points_room() noexcept {
    return m_read_count <= Small_Count ? small_room() : m_points.owned_items();
  }
  WT_Result::Enum skip_points(WT_File& file, int32_t bytes_per_point);
};

#endif
