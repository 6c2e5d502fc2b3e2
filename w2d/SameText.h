// Comparison of two toolkit strings that the caller may only read. WT_Toolkit_String::same_as
// may convert the held form of both strings (a cache), so it needs strings it may change; the
// comparisons of constant objects read the texts as they are held instead.
#ifndef W2D_SAMETEXT_H
#define W2D_SAMETEXT_H

#include "w2d/ToolkitString.h"

// Same form, length and characters (without case_sensitive, ASCII letters match either case):
// what same_as answers, without converting or copying either string.
bool same_text(const WT_Toolkit_String& first, const WT_Toolkit_String& second,
               bool case_sensitive) noexcept;

#endif
