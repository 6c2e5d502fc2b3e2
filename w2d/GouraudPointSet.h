// A Gouraud point list with its readers and writer: every vertex is followed by its colour in
// all three forms. The readers can skip the vertices instead of keeping them (discard mode).
#ifndef W2D_GOURAUDPOINTSET_H
#define W2D_GOURAUDPOINTSET_H

#include <cstdint>

#include "w2d/GouraudPointSetData.h"

class WT_Gouraud_Point_Set : public WT_Gouraud_Point_Set_Data {
 public:
  // The stages of the readers.
  enum Stage : int32_t {
    Reading_Count = 0,
    Reading_Point = 1,
    Reading_Color = 2,
    Finished = 3,
  };

  WT_Gouraud_Point_Set() noexcept = default;
  WT_Gouraud_Point_Set(int32_t count, const WT_Logical_Point* points, const WT_RGBA32* colors,
                       bool copy)
      : WT_Gouraud_Point_Set_Data(count, points, colors, copy) {}
  WT_Gouraud_Point_Set(const WT_Gouraud_Point_Set&) = default;
  WT_Gouraud_Point_Set& operator=(const WT_Gouraud_Point_Set&) = default;
  ~WT_Gouraud_Point_Set() override;

  // The writer and readers come with the point-list primitives; until then they answer
  // Result_Not_Supported. name: the ASCII form's opcode name ("GourLine", "Gouraud").
  virtual WT_Result::Enum emit_points(WT_File& file, const char* name, uint8_t byte32,
                                      uint8_t byte16);
  WT_Result::Enum read_points32(WT_File& file);
  WT_Result::Enum read_points_text(WT_File& file);
  WT_Result::Enum read_points16(WT_File& file);

  int32_t next_vertex() const noexcept { return m_next_vertex; }
  bool discard_mode() const noexcept { return m_discard_mode != 0; }
  void set_discard_mode(bool discard) noexcept { m_discard_mode = discard ? 1 : 0; }
  Stage stage() const noexcept { return m_stage; }

 protected:
  int32_t m_next_vertex = 0;
  int32_t m_discard_mode = 0;
  Stage m_stage = Reading_Count;
};

#endif
