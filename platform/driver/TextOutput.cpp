// Text helpers of the driver's outputs.
#include "platform/driver/TextOutput.h"

#include <cstdio>

#include "platform/windows/Text.h"

namespace HostSim {

std::string utf8(const std::u16string& text) { return WinSim::detail::utf8FromUtf16(text); }

std::string quotedJson(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out + "\"";
}

std::string sheetFileName(const std::u16string& sheetName) {
  std::string name;
  for (char16_t unit : sheetName) {
    const bool kept = (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9') ||
                      unit == u'-' || unit == u'_' || unit == u'.';
    name.push_back(kept ? static_cast<char>(unit) : '_');
  }
  if (name.empty()) return "sheet";
  if (name[0] == '.') name[0] = '_';
  return name;
}

}  // namespace HostSim
