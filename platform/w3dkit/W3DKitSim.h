// Controls of the 3D stream kit stand-in for tests: how many handlers are alive (so that a test
// sees every handler it made freed), and each handler's data as one line of text (so that a test
// can compare handlers with a model of its own).
#ifndef PLATFORM_W3DKIT_W3DKITSIM_H
#define PLATFORM_W3DKIT_W3DKITSIM_H

#include <string>

class BBaseOpcodeHandler;

namespace W3DKitSim {

// Handlers constructed and not yet destroyed, over the whole process.
long liveHandlers() noexcept;

// The handler's data, fields separated by single blanks, floats as "%.9g" gives them (in any
// locale), integers in decimal, a missing texture name as "-":
//   color 34 <geometry mask> <channel set> then for diffuse, specular, mirror, transmission,
//         emission, environment and bump <red> <green> <blue> <name>, then <gloss> <index>
//   cutting_plane 47 <count> then a b c d per plane
//   matrix <opcode> then the 16 values
//   visibility 86 <mask> <value>
//   handler <opcode>            for any other handler
std::string describe(const BBaseOpcodeHandler& handler);

}  // namespace W3DKitSim

#endif
