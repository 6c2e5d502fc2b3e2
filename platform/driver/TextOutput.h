// Text helpers of the driver's outputs: UTF-8 from the host's UTF-16 text, JSON string literals
// and file names made from sheet names.
#ifndef PLATFORM_DRIVER_TEXTOUTPUT_H
#define PLATFORM_DRIVER_TEXTOUTPUT_H

#include <string>
#include <string_view>

namespace HostSim {

// UTF-8 of UTF-16 text; a lone surrogate becomes U+FFFD.
std::string utf8(const std::u16string& text);
// The UTF-8 text as a JSON string literal, quotes included.
std::string quotedJson(const std::string& text);
// The same literal appended to out.
void appendQuotedJson(std::string& out, std::string_view text);
// A file name for a sheet: ASCII letters, digits, '-', '_' and '.' kept, every other unit '_';
// "sheet" for an empty name, and a leading '.' made '_' so no name is hidden or climbs up.
std::string sheetFileName(const std::u16string& sheetName);

}  // namespace HostSim

#endif
