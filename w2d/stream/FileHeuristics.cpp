// Choosing the target version of a file.
#include "w2d/stream/FileHeuristics.h"

#include "w2d/stream/File.h"
#include "w2d/stream/Rendition.h"

void WT_File_Heuristics::choose_target_version(int32_t version, WT_File* file) {
  m_target_version = version;
  if (file == nullptr) return;
  // The current rendition takes the version's default colour map and marks it changed, as its
  // modify accessor does.
  file->current_rendition().adopt_default_color_map(version);
}
