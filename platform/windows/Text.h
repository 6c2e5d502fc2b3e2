// UTF-8 and UTF-16 conversion and ASCII case folding for the Windows services stand-in; the
// other stand-ins and the demo tool use its conversions too.
#ifndef PLATFORM_WINDOWS_TEXT_H
#define PLATFORM_WINDOWS_TEXT_H

#include <optional>
#include <string>

namespace WinSim::detail {

// Strict UTF-8 to UTF-16: nullopt for any malformed sequence, overlong form or surrogate.
std::optional<std::u16string> utf16FromUtf8(const std::string& text);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string utf8FromUtf16(const std::u16string& text);
std::u16string upperAscii(std::u16string text);
std::u16string lowerAscii(std::u16string text);

}  // namespace WinSim::detail

#endif
