// The host's command-line output and the release of text buffers that host calls return
// through out-parameters.
#ifndef PLATFORM_HOST_OUTPUT_H
#define PLATFORM_HOST_OUTPUT_H

#include "platform/host/Export.h"

// Prints on the host's command line (the stand-in appends to its transcript). The format knows
// %ls and %s (both a const QxWChar* argument, null printed as "(null)"), %d and %i (int), %u
// (unsigned), %x (unsigned, lower-case hexadecimal), %g and %f (double), %c (a text unit passed
// as int) and %%; any other conversion is copied to the output as it stands and takes no
// argument. Never pass text from outside as the format: print it through "%ls".
QX_EXPORT int qxutPrintf(const QxWChar* format, ...);

// Frees a text that a host call returned through an out-parameter and sets the pointer to null.
// Texts returned as results are freed with the C runtime's free instead; the stand-in counts a
// buffer it did not hand out as a misuse and leaves it alone.
QX_EXPORT void qxutDelBuffer(QxWChar*& buffer);

#endif
