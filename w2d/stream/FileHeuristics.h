// The switches that steer how a file is written and read, and the W2D version it writes.
#ifndef W2D_FILEHEURISTICS_H
#define W2D_FILEHEURISTICS_H

#include <cstdint>

#include "w2d/Transform.h"

class WT_File;

class WT_File_Heuristics {
 public:
  WT_File_Heuristics() noexcept = default;

  // Bytes go out through a compressed run.
  bool allow_compression() const noexcept { return m_allow_compression; }
  void set_allow_compression(bool allow) noexcept { m_allow_compression = allow; }
  // Colours found in the pending colour map may be written as map indexes.
  bool allow_indexed_colors() const noexcept { return m_allow_indexed_colors; }
  void set_allow_indexed_colors(bool allow) noexcept { m_allow_indexed_colors = allow; }
  // Binary opcodes and operands where a class has them; ASCII otherwise.
  bool binary() const noexcept { return m_binary; }
  void set_binary(bool binary) noexcept { m_binary = binary; }
  // Consecutive drawables of one class may be held back and written as one.
  bool allow_drawable_merging() const noexcept { return m_allow_drawable_merging; }
  void set_allow_drawable_merging(bool allow) noexcept { m_allow_drawable_merging = allow; }
  // Points pass through the transform when written and read.
  bool apply_transform() const noexcept { return m_apply_transform; }
  void set_apply_transform(bool apply) noexcept { m_apply_transform = apply; }
  // The transform's rotation also turns the units' matrix when units are written.
  bool apply_transform_to_units() const noexcept { return m_apply_transform_to_units; }
  void set_apply_transform_to_units(bool apply) noexcept { m_apply_transform_to_units = apply; }
  const WT_Transform& transform() const noexcept { return m_transform; }
  void set_transform(const WT_Transform& transform) noexcept { m_transform = transform; }
  // The version written, major * 100 + minor.
  int32_t target_version() const noexcept { return m_target_version; }
  // The file never deletes the objects it builds while reading.
  bool client_keeps_objects() const noexcept { return m_client_keeps_objects; }
  void set_client_keeps_objects(bool keeps) noexcept { m_client_keeps_objects = keeps; }
  // Set by the creator check when the stream names one of the old producer builds.
  bool old_creator() const noexcept { return m_old_creator; }
  void set_old_creator(bool old_creator) noexcept { m_old_creator = old_creator; }
  // Set by the opcode reader when the stream's header was "(W2D V".
  bool began_with_w2d() const noexcept { return m_began_with_w2d; }
  void set_began_with_w2d(bool began) noexcept { m_began_with_w2d = began; }

  // Sets the target version. With a file, the file's current rendition is also told that the
  // default colour map of that version is in force (its colour-map change bit is set there), so
  // that the writer's picture matches what a reader of that version assumes.
  void choose_target_version(int32_t version, WT_File* file);

 private:
  bool m_allow_compression = false;
  bool m_allow_indexed_colors = true;
  bool m_binary = true;
  bool m_allow_drawable_merging = true;
  bool m_apply_transform = false;
  bool m_apply_transform_to_units = true;
  WT_Transform m_transform;
  // The toolkit's own version, 6.01; the file's constructor chooses it again with the file.
  int32_t m_target_version = 601;
  bool m_client_keeps_objects = false;
  bool m_old_creator = false;
  bool m_began_with_w2d = false;
};

#endif
