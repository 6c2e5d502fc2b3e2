// Text helpers of the driver's outputs.
#include "platform/driver/TextOutput.h"

#include <cstdio>

#include "platform/windows/Text.h"

namespace HostSim {

// Converts UTF-16 text to UTF-8 through the platform's text helper, escapes UTF-8 into JSON
// literals and reduces sheet names to plain ASCII. The functions share no state, and quotedJson
// only wraps appendQuotedJson, so both give the same escapes.
std::string utf8(const std::u16string& text) { return WinSim::detail::utf8FromUtf16(text); }

void appendQuotedJson(std::string& out, std::string_view text) {
  out.push_back('"');
  size_t plain = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Bytes from 0x80 up pass unescaped, which keeps multi-byte UTF-8 whole; without the unsigned
    // cast they could compare as negative and be escaped as control bytes.
    if (c != '"' && c != '\\' && c >= 0x20) continue;
    // The plain bytes before this one go in one piece.
    out.append(text.substr(plain, i - plain));
    plain = i + 1;
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    }
  }
  out.append(text.substr(plain));
  out.push_back('"');
}

std::string quotedJson(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 2);
  appendQuotedJson(out, text);
  return out;
}

std::string sheetFileName(const std::u16string& sheetName) {
  std::string name;
  for (char16_t unit : sheetName) {
    const bool kept = (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9') ||
                      unit == u'-' || unit == u'_' || unit == u'.';
    // Works per UTF-16 unit, so a character held as a surrogate pair gives two underscores.
    name.push_back(kept ? static_cast<char>(unit) : '_');
  }
  if (name.empty()) return "sheet";
  if (name[0] == '.') name[0] = '_';
  return name;
}

}  // namespace HostSim
