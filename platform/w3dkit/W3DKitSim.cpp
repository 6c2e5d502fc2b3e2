// The one-line description of a handler's data.
#include "platform/w3dkit/W3DKitSim.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "platform/w3dkit/Color.h"
#include "platform/w3dkit/CuttingPlane.h"
#include "platform/w3dkit/Matrix.h"
#include "platform/w3dkit/Visibility.h"

namespace {

// The int64_t parameter takes 32-bit signed and unsigned values unchanged, so a high mask bit does
// not print as a minus sign. An opcode, an unsigned char, widens to its number: 'V' gives " 86",
// not the letter.
void appendInteger(std::string& line, int64_t value) {
  line += ' ';
  line += std::to_string(value);
}

// "%.9g" of the float widened to double, without the locale's decimal separator.
void appendFloat(std::string& line, float value) {
  char text[32];
  // Nine significant digits tell any two different floats apart; 0.1f gives "0.100000001".
  // std::to_chars writes no terminator, so the append below ends at end.ptr.
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, double(value), std::chars_format::general, 9);
  line += ' ';
  line.append(text, end.ptr);
}

void appendName(std::string& line, const char* name) {
  line += ' ';
  line += name != nullptr ? name : "-";
}

}  // namespace

// Tries the known handler classes in turn by dynamic_cast and takes the first that fits; the final
// else still gives a line with the opcode. The order of the appends is the text format that tests
// compare, so a moved or added field changes their expected lines.
std::string W3DKitSim::describe(const BBaseOpcodeHandler& handler) {
  std::string line;
  if (const TK_Color* color = dynamic_cast<const TK_Color*>(&handler)) {
    line = "color";
    appendInteger(line, color->Opcode());
    appendInteger(line, color->GetGeometryMask());
    appendInteger(line, color->GetChannels());
    // These channel numbers follow the field order documented in the header; 5, 6 and 7 are left
    // out.
    for (int channel : {0, 1, 2, 3, 4, 8, 9}) {
      const float* rgb = color->GetChannelColor(channel);
      for (int i = 0; i < 3; ++i) appendFloat(line, rgb[i]);
      appendName(line, color->GetChannelName(channel));
    }
    appendFloat(line, color->GetGloss());
    appendFloat(line, color->GetIndex());
  } else if (const TK_Cutting_Plane* planes = dynamic_cast<const TK_Cutting_Plane*>(&handler)) {
    line = "cutting_plane";
    appendInteger(line, planes->Opcode());
    appendInteger(line, planes->GetCount());
    // Four floats per plane, so two planes give eight numbers; with a count of 0 the line ends
    // after the count.
    for (int32_t i = 0; i < planes->GetCount() * 4; ++i) appendFloat(line, planes->GetPlanes()[i]);
  } else if (const TK_Matrix* matrix = dynamic_cast<const TK_Matrix*>(&handler)) {
    line = "matrix";
    appendInteger(line, matrix->Opcode());
    for (int i = 0; i < 16; ++i) appendFloat(line, matrix->GetMatrix()[i]);
  } else if (const TK_Visibility* visibility = dynamic_cast<const TK_Visibility*>(&handler)) {
    line = "visibility";
    appendInteger(line, visibility->Opcode());
    appendInteger(line, visibility->GetMask());
    appendInteger(line, visibility->GetValue());
  } else {
    line = "handler";
    appendInteger(line, handler.Opcode());
  }
  return line;
}
