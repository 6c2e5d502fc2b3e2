// DWFFile: the name of a file. Descriptors open files through it, and it gives the name in the
// form the operating system takes (UTF-8).
#ifndef DWFCORE_FILE_H
#define DWFCORE_FILE_H

#include <string>

#include "dwfcore/Core.h"
#include "dwfcore/String.h"

namespace DWFCore {

class DWFFile : public virtual DWFCoreMemory {
 public:
  DWFFile(const DWFString& name);
  DWFFile(const DWFFile& other);
  DWFFile& operator=(const DWFFile& other);
  ~DWFFile() override;

  virtual const DWFString& name() const;

  // Puts the name into out as UTF-8, with each surrogate pair combined into one four-byte
  // sequence, so that names with characters outside the BMP match what other programs create.
  // Returns false (out unspecified) when the name has no such form: a lone surrogate, or a zero
  // unit, which would silently cut the path short.
  bool systemName(std::string& out) const;

 private:
  DWFString _name;
};

}  // namespace DWFCore

#endif
