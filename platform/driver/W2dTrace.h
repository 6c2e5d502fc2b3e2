// Reads a W2D stream that the driver wrote back through the W2D toolkit's reading loop
// (run_next_object until the end-of-stream code) and describes what it delivers, one line per
// object: object nodes with their numbers and names, drawables with their class, point count and
// first point, and the fill switches between them. The counts of drawables by class show that
// every entity's graphics came out whole; the lines let an ASCII and a binary run be compared.
#ifndef PLATFORM_DRIVER_W2DTRACE_H
#define PLATFORM_DRIVER_W2DTRACE_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/host/Export.h"

namespace HostSim {

struct W2dNodeUse {
  int32_t number = 0;
  // The name carried by the node opcode (UTF-8); empty for the number-only forms.
  std::string name;
  bool operator==(const W2dNodeUse& other) const = default;
};

struct W2dTrace {
  // One line per object after the stream header (the marks of compressed runs left out), for
  // example:
  //   node 1 "Door D1"      node 6      fill on      polyline 4 first 500,0      origin 0,2000
  //   polygon 4 first 2500,500      outline_ellipse first 2000,1000 radii 150,150 angles 0,65536
  std::vector<std::string> lines;
  // The object nodes in stream order.
  std::vector<W2dNodeUse> nodes;
  // Drawables by class name ("WT_Polyline", ...), and in all.
  std::map<std::string, int32_t> drawables;
  int32_t drawableCount = 0;
  // True when the loop ended at the end-of-stream object; otherwise why it stopped.
  bool reachedEnd = false;
  std::string failure;
};

// Reads the whole stream (ASCII or binary, compressed runs included). Never throws for malformed
// bytes: the trace then ends with the failure.
QX_EXPORT W2dTrace traceW2dStream(const std::string& bytes);

// The trace as text, one line per object, then "end" or the failure.
QX_EXPORT std::string traceText(const W2dTrace& trace);

}  // namespace HostSim

#endif
