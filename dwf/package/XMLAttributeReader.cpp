// The attribute-list walk shared by the DWF element classes.
#include "dwf/package/XMLAttributeReader.h"

#include <cstring>

#include "dwf/package/XML.h"

namespace DWFToolkit {

namespace {

struct tStrippable {
  uint32_t bit;
  const char* prefix;
  std::size_t length;
};

template <std::size_t N>
constexpr tStrippable strippable(uint32_t bit, const char (&prefix)[N]) {
  return tStrippable{bit, prefix, N - 1};
}

// In the order a name is tested. No prefix begins another, so the order never changes which
// one is stripped; it only puts the common ones first.
constexpr tStrippable kStrippable[] = {
    strippable(DWFXMLAttributeReader::eStripDWF, DWFXMLVocabulary::kPrefixDWF),
    strippable(DWFXMLAttributeReader::eStripECommon, DWFXMLVocabulary::kPrefixECommon),
    strippable(DWFXMLAttributeReader::eStripEPlot, DWFXMLVocabulary::kPrefixEPlot),
    strippable(DWFXMLAttributeReader::eStripEModel, DWFXMLVocabulary::kPrefixEModel),
    strippable(DWFXMLAttributeReader::eStripData, DWFXMLVocabulary::kPrefixData),
    strippable(DWFXMLAttributeReader::eStripSignatures, DWFXMLVocabulary::kPrefixSignatures),
};

// For each first byte, the prefixes that begin with it, so that a name no prefix asked for can
// begin is passed over with one look-up.
struct tFirstBytes {
  uint32_t prefixes[256] = {};
  constexpr tFirstBytes() {
    for (const tStrippable& candidate : kStrippable) {
      prefixes[static_cast<unsigned char>(candidate.prefix[0])] |= candidate.bit;
    }
  }
};
constexpr tFirstBytes kFirstBytes;

}  // namespace

const char* DWFXMLAttributeReader::LocalName(const char* name, uint32_t prefixes) noexcept {
  if (name == nullptr) return nullptr;
  if ((kFirstBytes.prefixes[static_cast<unsigned char>(name[0])] & prefixes) == 0) return name;
  // The first bytes are compared before the call: a name is passed over at once by the others.
  for (const tStrippable& candidate : kStrippable) {
    if ((prefixes & candidate.bit) != 0 && name[0] == candidate.prefix[0] &&
        std::strncmp(name, candidate.prefix, candidate.length) == 0) {
      return name + candidate.length;
    }
  }
  return name;
}

DWFXMLAttributeReader::DWFXMLAttributeReader(const char** attributes, uint32_t prefixes,
                                             const char* const* knownNames, std::size_t knownCount) noexcept
    : _next(attributes), _prefixes(prefixes), _knownNames(knownNames), _knownCount(knownCount) {}

bool DWFXMLAttributeReader::next() noexcept {
  if (_next == nullptr || _next[0] == nullptr) {
    _next = nullptr;
    _name = _localName = _value = nullptr;
    _known = kNotKnown;
    return false;
  }
  _name = _next[0];
  _value = _next[1] != nullptr ? _next[1] : "";
  _next += 2;
  _localName = LocalName(_name, _prefixes);
  _known = kNotKnown;
  for (std::size_t i = 0; i < _knownCount; ++i) {
    // As for prefixes, a first byte that differs settles it without the call.
    if (_localName[0] != _knownNames[i][0] || std::strcmp(_localName, _knownNames[i]) != 0) continue;
    const uint64_t bit = uint64_t(1) << i;
    if ((_taken & bit) == 0) {
      _taken |= bit;
      _known = i;
    }
    break;
  }
  return true;
}

}  // namespace DWFToolkit
