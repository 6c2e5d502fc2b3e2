// The controls of the text-metrics stand-in, for tests and demos.
//
// Metrics: every font's em square is em_square() design units (2048 unless set); a string's
// extent in a font of height H is, for each unit, an advance of H * 1229 / 2048 (a typical
// sans face's 0.6 of the height, rounded down) summed, by H. A fixed extent may replace that
// for every string. Each step of a measurement can be made to fail, so that every failure path
// of a caller can be driven.
#ifndef PLATFORM_GDI_GDISIM_H
#define PLATFORM_GDI_GDISIM_H

#include <cstdint>
#include <optional>

#include "platform/gdi/Gdi.h"

namespace GdiSim {

// The step that fails, counted from each GetDC: the desktop window, the device context, the
// first and the second font made, the size query of the outline metrics (which then answers
// 0, no outline), the metrics themselves, and the extent.
enum class Step {
  None,
  Desktop_Window,
  Device_Context,
  First_Font,
  Outline_Metrics_Size,
  Outline_Metrics,
  Second_Font,
  Text_Extent,
};

// Back to the defaults: no failing step, em square 2048, measured extents, counters 0.
void reset();
void fail_step(Step step);
void set_em_square(Win32::UINT em_square);
void set_fixed_extent(std::optional<Win32::SIZE> extent);

// Device contexts given and not released, fonts made and not deleted.
int32_t open_device_contexts();
int32_t live_fonts();
// Fonts made since the last reset, and the last one asked for.
int32_t fonts_made();
Win32::LOGFONTW last_font_asked();

}  // namespace GdiSim

#endif
