// Shows the core runtime's first layer at work: an exception thrown and caught with its
// qualified function name, file and line.
#include <cstdio>
#include <string>

#include "dwfcore/Exception.h"

namespace {

std::string narrow(const char16_t* text) {
  std::string out;
  for (; text != nullptr && *text != 0; ++text) out += *text < 0x80 ? char(*text) : '?';
  return out;
}

struct Demo {
  void fail() { _DWFCORE_THROW(DWFCore::DWFIOException, u"No file currently open"); }
};

}  // namespace

int main() {
  try {
    Demo().fail();
  } catch (const DWFCore::DWFException& e) {
    std::printf("%s: \"%s\" thrown by %s at %s:%d\n", narrow(e.typeName()).c_str(),
                narrow(e.message()).c_str(), e.function(), narrow(e.file()).c_str(), e.line());
  }
  return 0;
}
