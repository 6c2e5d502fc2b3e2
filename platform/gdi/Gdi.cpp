// The text-metrics stand-in's objects: one desktop window, device contexts and fonts as small
// records behind the opaque handles, and the deterministic metrics of GdiSim.h.
#include "platform/gdi/Gdi.h"

#include <mutex>
#include <set>

#include "platform/gdi/GdiSim.h"

namespace {

// Advance of one unit per 2048 of the font's height.
constexpr int64_t Advance_Per_2048 = 1229;

// The record's address serves as the HFONT, so an entry must stay at the same place from creation
// until DeleteObject frees it.
struct Font_Record {
  Win32::LOGFONTW request;
};

// The font a device context holds until another is selected, and gets back when that one is
// deselected; it is never deleted.
Font_Record stock_font{};

// Starts with the stock font selected, so the first SelectObject on a new context returns a
// non-null previous object that the caller can select back later.
struct Context_Record {
  Font_Record* selected = &stock_font;
};

// Shared by both the Win32 calls and the GdiSim controls, which take the lock for their whole
// body. The mutex is not recursive, so none of them may call another while holding it.
struct State {
  std::mutex lock;
  GdiSim::Step failing = GdiSim::Step::None;
  Win32::UINT em_square = 2048;
  // Empty means extents are computed from the selected font's height.
  std::optional<Win32::SIZE> fixed_extent;
  // The two sets hold the live handles. A handle is looked up here by address before it is
  // dereferenced, so a stale or unknown one is refused without its memory being read.
  std::set<Context_Record*> contexts;
  std::set<Font_Record*> fonts;
  int32_t fonts_made = 0;
  // Fonts made since the last GetDC: which of the two fonts a measurement makes is next.
  int32_t fonts_in_context = 0;
  Win32::LOGFONTW last_font;
};

// The local static is initialised once even when several threads make the first call together.
State& state() {
  static State* shared = new State();  // never destroyed: callers may measure during exit
  return *shared;
}

// The one desktop window; its address is all that matters.
char desktop_window;

Win32::HWND desktop() { return reinterpret_cast<Win32::HWND>(&desktop_window); }

}  // namespace

namespace Win32 {

HWND GetDesktopWindow() {
  State& s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.failing == GdiSim::Step::Desktop_Window ? nullptr : desktop();
}

HDC GetDC(HWND window) {
  State& s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  // A null window, as a failed GetDesktopWindow gives, is refused here too, because it differs
  // from the desktop's address.
  if (window != desktop() || s.failing == GdiSim::Step::Device_Context) return nullptr;
  auto* context = new Context_Record();
  s.contexts.insert(context);
  s.fonts_in_context = 0;
  return reinterpret_cast<HDC>(context);
}

int ReleaseDC(HWND window, HDC context) {
  State& s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  auto* record = reinterpret_cast<Context_Record*>(context);
  // The erase is both the liveness test and the removal, so a second release of the same context
  // returns 0 instead of deleting twice. The window is compared first, so a wrong window leaves
  // the context live.
  if (window != desktop() || s.contexts.erase(record) == 0) return 0;
  delete record;
  return 1;
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  State& s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  if (font == nullptr) return nullptr;
  // Counted before the failure test, so a first font that is made to fail still uses up number 1
  // and the next request is number 2.
  const int32_t which = ++s.fonts_in_context;
  if ((which == 1 && s.failing == GdiSim::Step::First_Font) ||
      (which == 2 && s.failing == GdiSim::Step::Second_Font))
    return nullptr;
  // The request is copied, so the caller's record need not outlive this call.
  auto* record = new Font_Record{*font};
  s.fonts.insert(record);
  ++s.fonts_made;
  s.last_font = *font;
  return reinterpret_cast<HFONT>(record);
}

// Swaps the font and returns the one held before. Callers need that result to put the old font
// back, since DeleteObject refuses a font that is still selected.
HGDIOBJ SelectObject(HDC context, HGDIOBJ object) {
  State& s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  auto* record = reinterpret_cast<Context_Record*>(context);
  auto* font = reinterpret_cast<Font_Record*>(object);
  if (s.contexts.count(record) == 0) return nullptr;
  // The stock font is not in the live set, so it has to be let through by its address.
  if (font != &stock_font && s.fonts.count(font) == 0) return nullptr;
  Font_Record* previous = record->selected;
  record->selected = font;
  return reinterpret_cast<HGDIOBJ>(previous);
}

// The stock font is never in the set, so asking to delete it returns 0 and leaves it alone.
BOOL DeleteObject(HGDIOBJ object) {
  State& s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  auto* font = reinterpret_cast<Font_Record*>(object);
  if (s.fonts.count(font) == 0) return 0;
  // Freeing a selected font would leave that context with a dangling pointer, which a later text
  // measurement would follow.
  for (Context_Record* context : s.contexts)
    if (context->selected == font) return 0;
  s.fonts.erase(font);
  delete font;
  return 1;
}

UINT GetOutlineTextMetricsW(HDC context, UINT size, OUTLINETEXTMETRICW* metrics) {
  State& s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  auto* record = reinterpret_cast<Context_Record*>(context);
  if (s.contexts.count(record) == 0) return 0;
  // A null buffer is the size query, whatever size was passed. It has its own failing step, so a
  // test can make the query fail or let it succeed and fail the fill that follows.
  if (metrics == nullptr)
    return s.failing == GdiSim::Step::Outline_Metrics_Size ? 0 : sizeof(OUTLINETEXTMETRICW);
  if (s.failing == GdiSim::Step::Outline_Metrics || size < sizeof(OUTLINETEXTMETRICW)) return 0;
  metrics->otmSize = sizeof(OUTLINETEXTMETRICW);
  metrics->otmEMSquare = s.em_square;
  return 1;
}

BOOL GetTextExtentPointW(HDC context, const WCHAR* text, int count, SIZE* size) {
  State& s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  auto* record = reinterpret_cast<Context_Record*>(context);
  if (s.contexts.count(record) == 0 || size == nullptr ||
      count < 0 || (count > 0 && text == nullptr) || s.failing == GdiSim::Step::Text_Extent)
    return 0;
  // The fixed extent comes after the argument checks, so bad handles and the failing step still
  // return 0 while it is set.
  if (s.fixed_extent) {
    *size = *s.fixed_extent;
    return 1;
  }
  // A negative height counts by its magnitude. Widening to 64 bits before negating keeps the
  // lowest 32-bit value from overflowing.
  const int64_t height = record->selected->request.lfHeight < 0
                             ? -static_cast<int64_t>(record->selected->request.lfHeight)
                             : record->selected->request.lfHeight;
  // The division comes before the multiplication by count, so rounding down happens per unit and
  // width grows evenly with length. Height 1000 gives 1229000 / 2048 = 600 per unit, and three
  // units give 1800.
  const int64_t width = height * Advance_Per_2048 / 2048 * count;
  // A long text in a tall font can exceed 32 bits, so the width is capped rather than wrapped to a
  // negative value.
  size->cx = width > INT32_MAX ? INT32_MAX : static_cast<LONG>(width);
  size->cy = static_cast<LONG>(height);
  return 1;
}

}  // namespace Win32

namespace GdiSim {

// Contexts and fonts that are still live stay in their sets, so open_device_contexts and
// live_fonts keep reporting them after a reset.
void reset() {
  State& s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  s.failing = Step::None;
  s.em_square = 2048;
  s.fixed_extent.reset();
  s.fonts_made = 0;
  s.last_font = Win32::LOGFONTW();
}

// The step stays set until it is changed or reset, so it fails on every later measurement, not
// just the next one.
void fail_step(Step step) {
  State& s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  s.failing = step;
}

void set_em_square(Win32::UINT em_square) {
  State& s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  s.em_square = em_square;
}

void set_fixed_extent(std::optional<Win32::SIZE> extent) {
  State& s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  s.fixed_extent = extent;
}

int32_t open_device_contexts() {
  State& s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  return static_cast<int32_t>(s.contexts.size());
}

int32_t live_fonts() {
  State& s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  return static_cast<int32_t>(s.fonts.size());
}

int32_t fonts_made() {
  State& s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.fonts_made;
}

Win32::LOGFONTW last_font_asked() {
  State& s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.last_font;
}

}  // namespace GdiSim
