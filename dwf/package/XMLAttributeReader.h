// DWFXMLAttributeReader: the one way every DWF element class reads the attribute list of its
// element. From each name at most one of the class's namespace prefixes is stripped; each
// attribute the class knows is taken at its first occurrence only (a later one, such as the
// "dwf:" form of a name after the plain form, is not), and whatever else stands in the list is
// left to the class, which ignores it or keeps it. Matching compares raw UTF-8 bytes and
// allocates nothing.
#ifndef DWF_PACKAGE_XMLATTRIBUTEREADER_H
#define DWF_PACKAGE_XMLATTRIBUTEREADER_H

#include <cstddef>
#include <cstdint>

namespace DWFToolkit {

class DWFXMLAttributeReader {
 public:
  // The namespace prefixes a class strips, as bits.
  enum tStrip : uint32_t {
    eStripDWF = 0x1,
    eStripECommon = 0x2,
    eStripEPlot = 0x4,
    eStripEModel = 0x8,
    eStripData = 0x10,
    eStripSignatures = 0x20,
  };
  // The prefix sets of the element classes: the package elements (properties, resources,
  // coordinate systems, defined objects, ...), the elements of each section kind, the manifest
  // elements, and the classes that strip nothing (property sets, content elements, presentations).
  static constexpr uint32_t kPackagePrefixes = eStripDWF | eStripECommon | eStripEPlot | eStripEModel;
  static constexpr uint32_t kEPlotPrefixes = eStripDWF | eStripECommon | eStripEPlot;
  static constexpr uint32_t kEModelPrefixes = eStripDWF | eStripECommon | eStripEModel;
  static constexpr uint32_t kDataPrefixes = eStripDWF | eStripECommon | eStripData;
  static constexpr uint32_t kSignaturesPrefixes = eStripDWF | eStripECommon | eStripSignatures;
  static constexpr uint32_t kManifestPrefixes = eStripDWF;
  static constexpr uint32_t kNoPrefixes = 0;

  // What known() gives for a name the class does not know or has already taken.
  static constexpr std::size_t kNotKnown = ~std::size_t(0);
  // One bit per known name keeps the walk free of allocation; the largest class (the image
  // resource with its graphic and resource attributes) knows about 30.
  static constexpr std::size_t kMaxKnownNames = 64;

  // name without the first prefix of the set that it begins with (dwf:, eCommon:, then the
  // section prefixes); name itself when it begins with none. Element names are matched so too.
  static const char* LocalName(const char* name, uint32_t prefixes) noexcept;

  // attributes: name, value, name, value, ..., ended by a null name; a null list reads as
  // empty. knownNames are the local names the class reads, in an order of its choosing.
  template <std::size_t N>
  DWFXMLAttributeReader(const char** attributes, uint32_t prefixes, const char* const (&knownNames)[N]) noexcept
      : DWFXMLAttributeReader(attributes, prefixes, knownNames, N) {
    static_assert(N <= kMaxKnownNames, "too many known attribute names for the taken-bit mask");
  }
  // For classes that know no names of their own and look at every attribute themselves.
  DWFXMLAttributeReader(const char** attributes, uint32_t prefixes) noexcept
      : DWFXMLAttributeReader(attributes, prefixes, nullptr, 0) {}

  // Moves to the next attribute (the first call to the first one); false at the end of the list.
  bool next() noexcept;

  // The current attribute: its whole name, its name after prefix stripping, its value ("" for
  // a null value) and the position of its local name in knownNames when this is the first
  // occurrence of that name, else kNotKnown.
  const char* name() const noexcept { return _name; }
  const char* localName() const noexcept { return _localName; }
  const char* value() const noexcept { return _value; }
  std::size_t known() const noexcept { return _known; }

 private:
  DWFXMLAttributeReader(const char** attributes, uint32_t prefixes, const char* const* knownNames,
                        std::size_t knownCount) noexcept;

  const char** _next;
  uint32_t _prefixes;
  const char* const* _knownNames;
  std::size_t _knownCount;
  uint64_t _taken = 0;
  const char* _name = nullptr;
  const char* _localName = nullptr;
  const char* _value = nullptr;
  std::size_t _known = kNotKnown;
};

}  // namespace DWFToolkit

#endif
