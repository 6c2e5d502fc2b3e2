// The text-metrics stand-in: the few GDI calls with which the W2D toolkit measures a text that
// carries no bounds (a device context of the desktop window, a font made from a logical-font
// record, the font's em square and the extent of a string in it). Metrics are deterministic
// (platform/gdi/GdiSim.h), so measured bounds are the same on every machine.
#ifndef PLATFORM_GDI_GDI_H
#define PLATFORM_GDI_GDI_H

#include <cstdint>

#include "platform/windows/Types.h"

namespace Win32 {

using LONG = int32_t;

struct HWND__;
struct HDC__;
struct HGDIOBJ__;
using HWND = HWND__*;
using HDC = HDC__*;
using HGDIOBJ = HGDIOBJ__*;
using HFONT = HGDIOBJ;

// The face field holds 31 units and the terminator.
inline constexpr int LF_FACESIZE = 32;
inline constexpr LONG FW_BOLD = 700;

// What a font is asked for: the fields the toolkit fills.
struct LOGFONTW {
  LONG lfHeight = 0;
  LONG lfWidth = 0;
  LONG lfEscapement = 0;   // tenths of a degree
  LONG lfOrientation = 0;  // tenths of a degree
  LONG lfWeight = 0;       // 0 the default weight, FW_BOLD bold
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  WCHAR lfFaceName[LF_FACESIZE] = {};
};

// The outline metrics the toolkit reads: their size and the em square, in design units.
struct OUTLINETEXTMETRICW {
  UINT otmSize = 0;
  UINT otmEMSquare = 0;
};

struct SIZE {
  LONG cx = 0;
  LONG cy = 0;
};

// Null when there is no desktop.
HWND GetDesktopWindow();
// Null when the window has no device context to give.
HDC GetDC(HWND window);
// 1 when the context was the window's and is now released, else 0.
int ReleaseDC(HWND window, HDC context);
// Null when the font cannot be made.
HFONT CreateFontIndirectW(const LOGFONTW* font);
// The object the context held before, or null for a context or object that is not live.
HGDIOBJ SelectObject(HDC context, HGDIOBJ object);
// Nonzero when a live object was deleted; a font still selected into a context is not.
BOOL DeleteObject(HGDIOBJ object);
// With size 0 and no buffer: the bytes the metrics need, or 0 when the selected font has no
// outline. Otherwise fills the buffer when size is large enough: nonzero on success.
UINT GetOutlineTextMetricsW(HDC context, UINT size, OUTLINETEXTMETRICW* metrics);
// The advance width and the height of count units in the selected font; nonzero on success.
BOOL GetTextExtentPointW(HDC context, const WCHAR* text, int count, SIZE* size);

}  // namespace Win32

#endif
