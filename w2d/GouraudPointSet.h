// A Gouraud point list with its readers and writer: every vertex is followed by its colour in
// all three forms. The readers can skip the vertices instead of keeping them (discard mode).
//
//   16-bit   ['O' int32 x, int32 y]  byte16  count  (int16 dx, int16 dy, R, G, B, A) * count
//   32-bit                           byte32  count  (int32 dx, int32 dy, R, G, B, A) * count
//   ASCII    "(" name ' ' count, then per vertex x,y r,g,b,a (a nested line break and four
//            blanks before every third vertex from the first, a blank before the others) ")"
//
// count is the packed count; binary points are deltas as in a plain point list (see
// w2d/PointSet.h), with the origin first and a first delta of (0, 0) when the first point is
// far from the base point. ASCII points are absolute.
#ifndef W2D_GOURAUDPOINTSET_H
#define W2D_GOURAUDPOINTSET_H

#include <cstdint>

#include "w2d/GouraudPointSetData.h"

class WT_Opcode;

class WT_Gouraud_Point_Set : public WT_Gouraud_Point_Set_Data {
 public:
  // The stages of the readers.
  enum Stage : int32_t {
    Reading_Count = 0,
    Reading_Point = 1,
    Reading_Color = 2,
    Finished = 3,  // the ASCII reader's list is complete; its ')' is the drawable's to read
    Read_Failed = 4,
  };

  WT_Gouraud_Point_Set() noexcept = default;
  WT_Gouraud_Point_Set(int32_t count, const WT_Logical_Point* points, const WT_RGBA32* colors,
                       bool copy)
      : WT_Gouraud_Point_Set_Data(count, points, colors, copy) {}
  WT_Gouraud_Point_Set(const WT_Gouraud_Point_Set&) = default;
  WT_Gouraud_Point_Set& operator=(const WT_Gouraud_Point_Set&) = default;
  ~WT_Gouraud_Point_Set() override;

  // The writer (see the table above); name: the ASCII form's opcode name ("GourLine",
  // "Gouraud"). An empty list writes nothing; a vertex without a colour of its own is written
  // with every component 0. The binary forms leave the set's points as they were (the deltas
  // are worked out in the output).
  virtual WT_Result::Enum emit_points(WT_File& file, const char* name, uint8_t byte32,
                                      uint8_t byte16);
  // The resumable readers: Result_Need_More_Input keeps the vertex and the stage reached, and
  // the next call goes on there. An ASCII count below 1 or above Max_Count is malformed. In
  // discard mode the binary readers skip the vertices after the count, and the ASCII reader
  // drops them.
  WT_Result::Enum read_points32(WT_File& file);
  WT_Result::Enum read_points_text(WT_File& file);
  WT_Result::Enum read_points16(WT_File& file);

  int32_t next_vertex() const noexcept { return m_next_vertex; }
  bool discard_mode() const noexcept { return m_discard_mode != 0; }
  void set_discard_mode(bool discard) noexcept { m_discard_mode = discard ? 1 : 0; }
  Stage stage() const noexcept { return m_stage; }

 protected:
  // The drawables' read_operands and discard_operands: the named ASCII form (then up to its
  // ')'), byte16 or byte32; anything else is Result_Opcode_Form_Mismatch, or, when discarding
  // another single byte, other_byte_result.
  WT_Result::Enum read_shaded(const WT_Opcode& opcode, WT_File& file, const char* name,
                              uint8_t byte32, uint8_t byte16);
  WT_Result::Enum discard_shaded(const WT_Opcode& opcode, WT_File& file, uint8_t byte32,
                                 uint8_t byte16, WT_Result::Enum other_byte_result);

  int32_t m_next_vertex = 0;
  int32_t m_discard_mode = 0;
  Stage m_stage = Reading_Count;
  int32_t m_read_count = 0;

 private:
  WT_Result::Enum read_vertices(WT_File& file, bool wide, bool text);
  WT_Result::Enum fail_read() noexcept;
};

#endif
