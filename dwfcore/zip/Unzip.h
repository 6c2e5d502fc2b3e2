// The whole zip archive reader: archives, entries, names and result codes.
#ifndef DWFCORE_ZIP_UNZIP_H
#define DWFCORE_ZIP_UNZIP_H

#include "dwfcore/zip/Archive.h"
#include "dwfcore/zip/EntryReader.h"
#include "dwfcore/zip/EntryRecord.h"
#include "dwfcore/zip/NameIndex.h"
#include "dwfcore/zip/UnzipResult.h"
#include "dwfcore/zip/ZipCipher.h"

#endif
