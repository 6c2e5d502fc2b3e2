// DWFPackageContentPresentations: loading the package's presentations part and naming it in
// the manifest.
#include "dwf/presentation/PackageContentPresentations.h"

#include <memory>

#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwfcore/Exception.h"
#include "dwfcore/XMLParser.h"

namespace DWFToolkit {

using DWFCore::DWFString;
namespace Vocabulary = DWFXMLVocabulary;

DWFPackageContentPresentations::DWFPackageContentPresentations(DWFPackageReader* packageReader)
    : _packageReader(packageReader) {}

DWFPackageContentPresentations::~DWFPackageContentPresentations() = default;

void DWFPackageContentPresentations::parseAttributeList(const char** attributes) {
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  static const char* const kKnown[] = {Vocabulary::kAttributeHref};
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kManifestPrefixes, kKnown);
  while (reader.next()) {
    // known() is compared with a position in kKnown, so a name added to that array must go after
    // href or this test must change.
    if (reader.known() == 0) _href = DWFString(reader.value());
  }
}

void DWFPackageContentPresentations::_parsePart(DWFContentPresentationReader& reader) {
  // Both load forms check the package reader before they come here, since it is used without a
  // test. The stream is owned here and outlives the parser, which is declared later.
  std::unique_ptr<DWFCore::DWFInputStream> stream(_packageReader->openEntryStream(_href, false));
  if (!stream) {
    DWFString message(u"The package has no presentations part named ");
    message.append(_href);
    _DWFCORE_THROW(DWFCore::DWFDoesNotExistException, message);
  }
  try {
    DWFCore::DWFXMLParser parser(reader);
    parser.parseDocument(*stream);
  } catch (...) {
    // A failed parse may leave a document half built in the reader; it is dropped before the same
    // exception goes on to the caller.
    reader.discardPendingDocument();
    throw;
  }
}

void DWFPackageContentPresentations::load(DWFContentPresentationReader& reader) {
  if (_packageReader == nullptr) {
    _DWFCORE_THROW(DWFCore::DWFIllegalStateException,
                   u"If a package reader is not set load cannot be called on the content");
  }
  // _loaded is neither tested nor set, so this form can be repeated and does not stop the other
  // one from loading this object.
  _parsePart(reader);
}

void DWFPackageContentPresentations::load(DWFContentPresentationReader* chainedReader) {
  if (_packageReader == nullptr || _loaded) return;
  // A null argument leaves a reader chained earlier in place.
  if (chainedReader != nullptr) setChainedReader(chainedReader);
  _parsePart(*this);
  // Set only after the parse has returned, so an exception leaves the object free to load again.
  _loaded = true;
}

void DWFPackageContentPresentations::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  // The manifest form is tested first and returns, so with both flags set only the manifest
  // element is written.
  if ((flags & eManifestForm) != 0) {
    std::unique_ptr<tPresentationIterator> presentations(getPresentations());
    if (!presentations->hasCurrent()) return;
    serializer.startElement(Vocabulary::kElementPresentations, DWFString(Vocabulary::kPrefixDWF));
    DWFString href = serializer.nextUUID(true);
    href.append(u".presentations.xml");
    // The name is kept so that href() matches the element just written; a value fetched before
    // this call is out of date.
    _href = href;
    serializer.addAttribute(Vocabulary::kAttributeHref, _href);
    serializer.endElement();
    return;
  }
  if ((flags & ePresentationsDocument) != 0) _documentSerializer.serializeXML(serializer, flags);
}

DWFXMLNamespace& DWFPackageContentPresentations::addNamespace(const DWFString& prefix, const DWFString& uri) {
  // Static storage keeps the text valid even when an exception leaves this function.
  static constexpr auto kFunction = DWFCore::QualifiedFunctionName(__PRETTY_FUNCTION__);
  return _namespaces.add(prefix, uri, kFunction.text);
}

}  // namespace DWFToolkit
