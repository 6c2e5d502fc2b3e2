// DWFTempFile: a scratch file written once through an output stream, then read back any number
// of times through fresh input streams, and normally removed when the object goes. The package
// layer spills large XML parts to disk through it.
#ifndef DWFCORE_TEMPFILE_H
#define DWFCORE_TEMPFILE_H

#include "dwfcore/Core.h"
#include "dwfcore/File.h"
#include "dwfcore/FileInputStream.h"
#include "dwfcore/FileOutputStream.h"
#include "dwfcore/String.h"

namespace DWFCore {

class DWFTempFile : public virtual DWFCoreMemory {
 public:
  // Creates a new file, readable and writable by its owner only, in the temporary folder
  // ($TMPDIR, else /tmp) under the prefix followed by a random suffix. The file is created
  // exclusively, so an existing file or link is never taken over; a name already taken is
  // replaced by another. The caller owns the result.
  static DWFTempFile* Create(const DWFString& prefix, bool deleteOnDestroy);

  // Takes ownership of the stream, which must be attached to the file's open descriptor.
  DWFTempFile(DWFFileOutputStream* stream, bool deleteOnDestroy);
  // Flushes and closes the output stream when it is still there (errors are ignored), then
  // removes the file when asked to. Input streams handed out stay the callers'.
  ~DWFTempFile() override;

  DWFTempFile(const DWFTempFile&) = delete;
  DWFTempFile& operator=(const DWFTempFile&) = delete;

  // The writing side, owned by the temporary file; gone once reading has begun.
  DWFFileOutputStream& getOutputStream();
  // Ends writing (flushing and closing the output) on the first call, then opens a new,
  // independent reader at the start of the file. The caller owns it.
  DWFFileInputStream* getInputStream();

  const DWFFile& file() const noexcept { return _file; }

 private:
  DWFFile _file;
  DWFFileOutputStream* _outputStream;
  bool _deleteOnDestroy;
};

}  // namespace DWFCore

#endif
