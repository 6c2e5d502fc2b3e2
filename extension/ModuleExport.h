// The export marker of the plot metadata extension module. The module is built with hidden
// visibility, so only what carries this marker is seen by the host and by client modules: the
// entry point, the DMM API and the graphics-system global. Everything else, the toolkits linked
// into the module included, stays private to it. The linker's version script
// (extension/ModuleExports.map) lists the same names and is the final word: a marked symbol it
// does not list stays inside.
#ifndef EXTENSION_MODULEEXPORT_H
#define EXTENSION_MODULEEXPORT_H

#define EPLOTEXT_API __attribute__((visibility("default")))

#endif
