// Readers of the host's system variables as the module's steps take them: as text, as a whole
// number, as a real and as a 3D vector. Each reader accepts the value types that make sense for
// its use and gives a neutral value for the others, so a variable of an unexpected type in a
// drawing never stops a step. Texts the host allocates for a reading are freed here.
#ifndef EXTENSION_SYSTEMVARIABLES_H
#define EXTENSION_SYSTEMVARIABLES_H

#include <cstdint>
#include <optional>
#include <string>

#include "platform/host/Export.h"
#include "platform/host/Geometry.h"

// The variable as text: a real as "%g" writes it (always with a '.' as the decimal point,
// whatever the process locale), a 16-bit or 32-bit integer in decimal, a text as it is. Any
// other type, and a variable the host cannot read, give the empty text.
std::u16string sysVarText(const QxWChar* name);

// The variable as a 32-bit integer: a real truncated toward zero (clamped to the 32-bit range,
// NaN giving 0), a 16-bit integer sign-extended, a 32-bit integer as it is. nullopt for any
// other type and for a variable the host cannot read.
std::optional<int32_t> sysVarInteger(const QxWChar* name);

// sysVarInteger, with 0 in place of nullopt.
int32_t sysVarInt(const QxWChar* name);

// The variable as a real: a real as it is, a 16-bit or 32-bit integer converted; 0.0 for any
// other type and for a variable the host cannot read.
double sysVarReal(const QxWChar* name);

// A 3D point variable as a vector; the zero vector for any other type and for a variable the
// host cannot read.
QxGeVector3d sysVarVector(const QxWChar* name);

#endif
