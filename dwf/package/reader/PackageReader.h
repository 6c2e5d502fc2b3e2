// DWFPackageReader: the object through which every part of a DWF package is read. Resources,
// sections, contents and presentations keep a pointer to the reader of their package (never
// owning it) and open their bytes through it: the two operations a concrete reader supplies,
// the package it reads and the package password. On that face the reader classifies the file
// (getPackageInfo), finds and reads the manifest (getManifest) and, for DWFx packages, the
// document sequence and the DWFx properties.
//
// Classification, from the first twelve bytes and a few zip entries:
//   bytes 0-11                    kind                       version
//   "(DWF V" dd.dd ")", >= 06.00  PackageDWF6                the digits (0600 -> 600); the zip
//                                 PackageDWF6Encrypted       follows; encrypted when the
//                                                            archive's first entry is enciphered
//   "(DWF V" dd.dd ")", < 06.00   PackageDWFStream           the digits
//   "(W2D V" dd.dd ")", >= 06.00  PackageW2DStream           the digits
//   "(W2D V" dd.dd ")", < 06.00   PackageUnknown             the digits
//   either tag, malformed digits  PackageUnknown             0
//   "PK\3\4", has "_rels/.rels"   PackageDWFX                700, or the DWFx properties'
//                                 PackageDWFXEncrypted       "DWFFormatVersion" x 100, rounded
//   "PK\3\4", no "_rels/.rels"    PackageZip                 0
//   anything else                 PackageUnknown             0
// An answer whose version is not 0 is kept and given again; the others are worked out anew on
// every call.
#ifndef DWF_PACKAGE_READER_PACKAGEREADER_H
#define DWF_PACKAGE_READER_PACKAGEREADER_H

#include <cstddef>
#include <cstdint>
#include <memory>

#include "dwfcore/File.h"
#include "dwfcore/InputStream.h"
#include "dwfcore/String.h"

namespace DWFCore {
class DWFZipFileDescriptor;
}

namespace DWFToolkit {

class DWFResource;
class DWFManifest;
class DWFManifestReader;
class DWFSectionBuilder;
class DWFXDWFProperties;
class OPCPart;

class DWFPackageReader {
 public:
  enum PackageKind : int32_t {
    PackageDWF6 = 0,
    PackageDWF6Encrypted = 1,
    PackageW2DStream = 2,
    PackageDWFStream = 3,
    PackageZip = 4,
    PackageUnknown = 5,
    PackageDWFX = 6,
    PackageDWFXEncrypted = 7
  };

  struct PackageInfo {
    // Major x 100 + minor of the header tag; 700 for a DWFx package unless its properties say
    // otherwise; 0 when no version was found.
    int32_t version = 0;
    PackageKind kind = PackageUnknown;
    // Cleared by classification and set by nothing in this system.
    DWFCore::DWFString typeText;
    // The DWFx package carries digital-signature parts that pass a shallow check of their
    // names and namespace. Nothing is verified (no digest, certificate or signer is looked
    // at), so this must never be taken as a sign of trust.
    bool isSigned = false;

    bool operator==(const PackageInfo& other) const {
      return version == other.version && kind == other.kind && typeText == other.typeText &&
             isSigned == other.isSigned;
    }
  };

  virtual ~DWFPackageReader();

  DWFPackageReader(const DWFPackageReader&) = delete;
  DWFPackageReader& operator=(const DWFPackageReader&) = delete;

  // A new stream over the named entry, owned by the caller, or null when the package has no
  // such entry. The name is looked up in the package's own entry table and is never joined
  // onto a folder of the file system. skipDecompression asks for the entry's stored bytes.
  virtual DWFCore::DWFInputStream* openEntryStream(const DWFCore::DWFString& entryName, bool skipDecompression) = 0;
  // A new descriptor over the package's zip container, opened, owned by the caller, or null
  // when the package cannot be opened as a zip.
  virtual DWFCore::DWFZipFileDescriptor* openArchive() = 0;

  // Copies the package password into password and returns its length in bytes (one per unit
  // for a string in its ASCII-only form, two otherwise). resource is not used: one password
  // protects every resource of a package.
  std::size_t getPackagePassword(const DWFResource* resource, DWFCore::DWFString& password) const;

  // The builder of the package's sections, the reader's, made on first use with a factory for
  // each typed section.
  DWFSectionBuilder& getSectionBuilder();

  // Classifies the package (table above) into info. Fewer than twelve bytes raise
  // DWFIOException ("Invalid DWF stream" from a package stream, "Invalid DWF file" from the
  // file). A DWFx format version below 7.00 raises DWFUnexpectedException "Unexpected DWFx
  // Package version < 7.00" once: the answer is kept all the same and given by later calls
  // without raising. Any other failure while looking into the package is raised on every call,
  // and nothing of it is kept.
  virtual void getPackageInfo(PackageInfo& info);

  // The package's manifest, read once and kept, owned by the reader; a filter given to the
  // first call sees every object first, later calls return the kept manifest as it is. A
  // package that is not DWF 6 or DWFx raises "Not a package file format", one without its
  // manifest part DWFDoesNotExistException naming the part. For a protected DWFx package the
  // password is then tested on a resource of the first section that is not global: a wrong one
  // raises DWFInvalidPasswordException "Bad password provided". A failed read keeps nothing,
  // so a later call starts again.
  virtual DWFManifest* getManifest(DWFManifestReader* filter = nullptr);

  // The DWFx properties part, read once and kept, owned by the reader; null for a package that
  // is not DWFx, for one without a DWFx document (no document sequence or no manifest
  // reference), and for one whose manifest has no properties relationship or whose properties
  // part is missing. A null answer is not kept: the next call looks again.
  virtual DWFXDWFProperties* getDWFProperties();

  // The manifest's entry name: "manifest.xml" for DWF 6 packages, for DWFx packages the first
  // manifest reference of the document sequence. Other kinds raise DWFUnexpectedException
  // "Not a package file format"; a DWFx package without document sequence relationship
  // "Unable to locate document sequence part", and one whose sequence has no manifest
  // reference "Unable to locate manifest"; a document sequence part that the package lacks
  // raises DWFDoesNotExistException naming it.
  virtual void _getManifestFilename(DWFCore::DWFString& name);
  // A new part for the DWFx manifest, owned by the caller; null unless the package is DWFx.
  // With attachStream the manifest's bytes become the part's data (a missing manifest raises
  // DWFDoesNotExistException naming it); with loadRelationships the part's relationships are
  // read from its relationships part, and a missing relationships part means none. A name
  // without "/" raises DWFUnexpectedException "Unable to parse manifest path".
  virtual OPCPart* _getDWFXManifestPart(bool attachStream, bool loadRelationships);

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
  enum class DWFXDocumentLookup { Found, NoSequenceRelationship, NoSequencePart, NoManifestReference };

  // Classification after the kept record was reset; fills _packageInfo as it goes, so that the
  // DWFx lookups it makes, which ask for the package information again, find the kind and
  // version already set.
  void classify();
  void readHeader(unsigned char (&header)[12]);
  void classifyZip();
  void applyDWFXProperties(bool& versionTooOld);
  // The shallow signature check of a DWFx package whose signature origin part exists.
  bool carriesSignatureParts();
  // The password test of a protected DWFx package whose manifest was read.
  void testPassword(DWFManifest& manifest);
  // Finds the DWFx manifest name once and keeps it; the outcome says what is missing.
  DWFXDocumentLookup findDWFXManifestName(DWFCore::DWFString& sequencePartName);

  PackageInfo _packageInfo;
  DWFCore::DWFString _dwfxManifestName;
  DWFXDWFProperties* _dwfxProperties;
  std::unique_ptr<DWFSectionBuilder> _sectionBuilder;
  std::unique_ptr<DWFManifest> _manifest;
};

}  // namespace DWFToolkit

#endif
