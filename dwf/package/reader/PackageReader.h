// DWFPackageReader: the object through which every part of a DWF package is read. Resources,
// sections, contents and presentations keep a pointer to the reader of their package (never
// owning it) and open their bytes through it. This is the reader's face towards them: the two
// operations a concrete reader supplies, the package it reads and the package password. The
// classification of packages, the manifest and the section builder are added to this class by
// the package-reading layer.
#ifndef DWF_PACKAGE_READER_PACKAGEREADER_H
#define DWF_PACKAGE_READER_PACKAGEREADER_H

#include <cstddef>
#include <memory>

#include "dwfcore/File.h"
#include "dwfcore/InputStream.h"
#include "dwfcore/String.h"

namespace DWFCore {
class DWFZipFileDescriptor;
}

namespace DWFToolkit {

class DWFResource;
class DWFSectionBuilder;

class DWFPackageReader {
 public:
  virtual ~DWFPackageReader();

  DWFPackageReader(const DWFPackageReader&) = delete;
  DWFPackageReader& operator=(const DWFPackageReader&) = delete;

  // A new stream over the named entry, owned by the caller, or null when the package has no
  // such entry. The name is looked up in the package's own entry table and is never joined
  // onto a folder of the file system. skipDecompression asks for the entry's stored bytes.
  virtual DWFCore::DWFInputStream* openEntryStream(const DWFCore::DWFString& entryName, bool skipDecompression) = 0;
  // A new descriptor over the package's zip container, owned by the caller, or null when the
  // package cannot be opened as a zip.
  virtual DWFCore::DWFZipFileDescriptor* openArchive() = 0;

  // Copies the package password into password and returns its length in bytes (one per unit
  // for a string in its ASCII-only form, two otherwise). resource is not used: one password
  // protects every resource of a package.
  std::size_t getPackagePassword(const DWFResource* resource, DWFCore::DWFString& password) const;

  // The builder of the package's sections, the reader's, made on first use with a factory for
  // each typed section.
  DWFSectionBuilder& getSectionBuilder();

 protected:
  // The package is the named file.
  DWFPackageReader(const DWFCore::DWFFile& packageFile, const DWFCore::DWFString& packagePassword);
  // The package is read from packageStream, which stays the caller's and must outlive the reader.
  DWFPackageReader(DWFCore::DWFInputStream* packageStream, const DWFCore::DWFString& packagePassword);

  // A new builder with the six typed sections' factories; "Failed to allocate section
  // builder" (DWFMemoryException) when none could be allocated.
  DWFSectionBuilder* _makeSectionBuilder();

  DWFCore::DWFFile _packageFile;
  DWFCore::DWFString _packagePassword;
  DWFCore::DWFInputStream* _packageStream;

 private:
  std::unique_ptr<DWFSectionBuilder> _sectionBuilder;
};

}  // namespace DWFToolkit

#endif
