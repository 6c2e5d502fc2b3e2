// The command-line output and out-parameter buffers of the host stand-in.
#include "platform/host/Output.h"

#include <charconv>
#include <cstdarg>
#include <string>

#include "platform/host/sim/HostState.h"

namespace {

// Expands a printf-like format of 16-bit text units into one string, appends that to the
// transcript in the host state and returns its length in units. The format loop reads one argument
// per known conversion, and the helpers write numbers as ASCII into a stack buffer and widen them.
// The release function uses the same state, freeing a buffer when it is listed there as handed
// out.
void appendAscii(std::u16string& out, const char* begin, const char* end) {
  for (const char* p = begin; p < end; ++p) out.push_back(static_cast<QxWChar>(static_cast<unsigned char>(*p)));
}

// Numbers are written with std::to_chars, so the process locale never changes them.
void appendDouble(std::u16string& out, double value, std::chars_format format) {
  // 6 digits, the precision of %g and %f without one; 400 characters hold any double in fixed form.
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, 6);
  if (result.ec == std::errc()) appendAscii(out, buffer, result.ptr);
}

template <class Integer>
void appendInteger(std::u16string& out, Integer value, int base) {
  // An int in base 10 takes at most 11 characters and an unsigned in base 16 at most 8, so the
  // conversion cannot run out of room.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, base);
  appendAscii(out, buffer, result.ptr);
}

}  // namespace

int qxutPrintf(const QxWChar* format, ...) {
  if (format == nullptr) return 0;
  std::u16string out;
  va_list args;
  va_start(args, format);
  for (const QxWChar* p = format; *p != 0; ++p) {
    if (*p != u'%') {
      out.push_back(*p);
      continue;
    }
    const QxWChar* conversion = p;
    // The l counts as part of a conversion only before s: for %ld, p stops on the l, the default
    // case copies %l, and d follows as plain text.
    if (p[1] == u'l' && p[2] == u's') {
      p += 2;
    } else if (p[1] != 0) {
      ++p;
    } else {
      // A % that ends the format is printed, and leaving here keeps the loop from stepping past
      // the terminator.
      out.push_back(u'%');
      break;
    }
    switch (*p) {
      case u's': {
        const QxWChar* text = va_arg(args, const QxWChar*);
        out += text == nullptr ? std::u16string(u"(null)") : std::u16string(text);
        break;
      }
      case u'd':
      case u'i':
        appendInteger(out, va_arg(args, int), 10);
        break;
      case u'u':
        appendInteger(out, va_arg(args, unsigned), 10);
        break;
      case u'x':
        appendInteger(out, va_arg(args, unsigned), 16);
        break;
      case u'g':
        appendDouble(out, va_arg(args, double), std::chars_format::general);
        break;
      case u'f':
        appendDouble(out, va_arg(args, double), std::chars_format::fixed);
        break;
      case u'c':
        out.push_back(static_cast<QxWChar>(va_arg(args, int)));
        break;
      case u'%':
        out.push_back(u'%');
        break;
      default:
        out.append(conversion, p + 1);
        break;
    }
  }
  va_end(args);
  HostSim::detail::state().transcript += out;
  return static_cast<int>(out.size());
}

void qxutDelBuffer(QxWChar*& buffer) {
  if (buffer == nullptr) return;
  auto& s = HostSim::detail::state();
  auto found = s.outBuffers.find(buffer);
  if (found == s.outBuffers.end()) {
    ++s.counters.badDelBuffers;
  } else {
    s.outBuffers.erase(found);
    --s.counters.outBuffers;
    delete[] buffer;
  }
  // Nulled for an unlisted buffer too, so a second call with the same variable returns at the
  // first test.
  buffer = nullptr;
}
