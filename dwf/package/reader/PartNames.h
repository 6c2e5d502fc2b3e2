// Private to package reading: the names of package entries as the readers handle them. Names
// come from untrusted package XML (relationship targets, manifest references, resource hrefs),
// so they are brought to one form, and a name that would leave the package is refused here
// once, for every reader.
#ifndef DWF_PACKAGE_READER_PARTNAMES_H
#define DWF_PACKAGE_READER_PARTNAMES_H

#include "dwfcore/String.h"

namespace DWFToolkit {
namespace PartNames {

// The entry name in the form the archive is asked for: segments separated by "/" or "\"
// joined by "/", without leading separators, empty segments and "." segments, each ".."
// taking back the segment before it. False (and out empty) when a ".." has no segment to take
// back or nothing is left: such a name names nothing inside the package.
bool normalise(const DWFCore::DWFString& name, DWFCore::DWFString& out);

// A relationship target as a part name: a target that starts with "/" names a part from the
// package root; any other is relative to the folder of the source part (the text of
// sourcePartName up to and including its last "/"; the root for a name without one).
DWFCore::DWFString resolveTarget(const DWFCore::DWFString& sourcePartName, const DWFCore::DWFString& target);

// Raises DWFDoesNotExistException "<what>: <name>" for a part that the package should hold and
// does not, as the operation function.
[[noreturn]] void throwMissingPart(const DWFCore::DWFWChar* what, const DWFCore::DWFString& name, const char* function);

}  // namespace PartNames
}  // namespace DWFToolkit

#endif
