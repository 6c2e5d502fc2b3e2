// A text's bounds: its bounds option's points when it carries them, otherwise its position and
// the far corner of its string as the current font measures it. Measuring goes through the
// platform's text metrics (platform/gdi), with the em square as the font's height so that the
// extent comes in design units, which the font's height then scales.
#include <cmath>

#include "platform/gdi/Gdi.h"
#include "w2d/Font.h"
#include "w2d/Text.h"
#include "w2d/stream/File.h"

namespace {

// A font's em square when it has no outline metrics, and the height measured at when the
// metrics cannot be fetched.
constexpr Win32::LONG No_Outline_Em_Square = 1000;
constexpr Win32::LONG Default_Em_Square = 2048;
// The options that measuring reads: name, charset, pitch, family, style, height, rotation and
// oblique.
constexpr uint16_t Measured_Options = 0x27F;

// An angle of 65,536 units to the turn as whole radians, in single precision as stored
// streams' producers worked it out.
Win32::LONG whole_radians(uint16_t angle) noexcept {
  const float turned = static_cast<float>(angle) * 6.2831855f;
  return static_cast<Win32::LONG>(turned * 0.0000152587890625f);
}

// position + delta, held to the int32 range both ways.
int32_t far_coordinate(int32_t position, double delta) noexcept {
  const double sum = static_cast<double>(position) + std::trunc(delta);
  if (std::isnan(sum)) return position;
  if (sum >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (sum <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(sum);
}

// The font made from the request, selected for as long as the object lives, then deselected
// and deleted.
class Selected_Font {
 public:
  Selected_Font(Win32::HDC context, const Win32::LOGFONTW& request)
      : m_context(context), m_font(Win32::CreateFontIndirectW(&request)) {
    if (m_font != nullptr) m_previous = Win32::SelectObject(m_context, m_font);
  }
  Selected_Font(const Selected_Font&) = delete;
  Selected_Font& operator=(const Selected_Font&) = delete;
  ~Selected_Font() {
    if (m_font == nullptr) return;
    Win32::SelectObject(m_context, m_previous);
    Win32::DeleteObject(m_font);
  }
  bool made() const noexcept { return m_font != nullptr && m_previous != nullptr; }

 private:
  Win32::HDC m_context;
  Win32::HFONT m_font;
  Win32::HGDIOBJ m_previous = nullptr;
};

// The em square of the requested font, or the fallbacks above; none when the font cannot be
// made.
bool measure_em_square(Win32::HDC context, const Win32::LOGFONTW& request, Win32::LONG& em) {
  Selected_Font font(context, request);
  if (!font.made()) return false;
  const Win32::UINT size = Win32::GetOutlineTextMetricsW(context, 0, nullptr);
  if (size == 0) {
    em = No_Outline_Em_Square;
    return true;
  }
  Win32::OUTLINETEXTMETRICW metrics;
  em = Default_Em_Square;
  if (size <= sizeof metrics && Win32::GetOutlineTextMetricsW(context, sizeof metrics, &metrics))
    em = static_cast<Win32::LONG>(metrics.otmEMSquare);
  return true;
}

}  // namespace

void WT_Text::recompute_bounds(WT_File& file) {
  if (const WT_Logical_Point* corners = m_bounds_option.bounds()) {
    add_points_to_bounds(corners, 2, nullptr);
    return;
  }
  add_point_to_bounds(m_position, nullptr);
  if (m_string.is_empty()) return;

  // The font in force, read as through its modify accessors: measuring marks the font and its
  // measured options changed, whether or not the measurement succeeds.
  WT_Font& font = file.current_rendition().modify_font();
  font.set_option_mask(font.option_mask() | Measured_Options);
  const int32_t height = font.height().height();
  Win32::LOGFONTW request;
  request.lfHeight = Default_Em_Square;
  request.lfEscapement = whole_radians(font.oblique().oblique());
  request.lfOrientation = whole_radians(font.rotation().rotation());
  request.lfWeight = font.style().bold() ? Win32::FW_BOLD : 0;
  request.lfItalic = font.style().italic() ? 1 : 0;
  request.lfUnderline = font.style().underlined() ? 1 : 0;
  request.lfCharSet = font.charset().charset();
  request.lfPitchAndFamily =
      static_cast<Win32::BYTE>(font.pitch().pitch() | font.family().family());
  // The face field holds 31 units: a longer name is cut there.
  if (const DWFCore::DWFWChar* face = font.font_name().name().wide_text()) {
    for (int i = 0; i < Win32::LF_FACESIZE - 1 && face[i] != 0; ++i)
      request.lfFaceName[i] = face[i];
  }
  const DWFCore::DWFWChar* units = m_string.wide_text();
  const int32_t unit_count = m_string.length();

  const Win32::HWND window = Win32::GetDesktopWindow();
  if (window == nullptr) return;
  const Win32::HDC context = Win32::GetDC(window);
  if (context == nullptr) return;
  Win32::LONG em = Default_Em_Square;
  Win32::SIZE extent;
  bool measured = false;
  if (measure_em_square(context, request, em) && em > 0) {
    request.lfHeight = em;
    Selected_Font measuring(context, request);
    measured = measuring.made() &&
               Win32::GetTextExtentPointW(context, units, unit_count, &extent) != 0;
  }
  Win32::ReleaseDC(window, context);
  if (!measured) return;
  const double dx = static_cast<double>(extent.cx) * height / em;
  const double dy = static_cast<double>(extent.cy) * height / em;
  add_point_to_bounds(WT_Logical_Point(far_coordinate(m_position.m_x, dx),
                                       far_coordinate(m_position.m_y, dy)),
                      nullptr);
}
