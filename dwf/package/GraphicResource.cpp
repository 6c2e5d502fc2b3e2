// DWFGraphicResource: its attributes, its descriptor element and its coordinate systems.
#include "dwf/package/GraphicResource.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dwf/package/AttributeValues.h"
#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"

namespace DWFToolkit {

using DWFCore::DWFString;

// Reads, stores and writes how a drawable resource is placed and shown, and owns its coordinate
// systems. Parsing hands the attribute list to the base class first, then scans the same list
// again for the names handled here and stores the values in fields. Writing first chooses between
// the plain and the descriptor form from the flags. The descriptor form is put together from two
// helpers, one for attributes and one for coordinate systems, which the image resource also calls
// inside an element of its own. The attributes have to be added before any child element is
// started.
DWFGraphicResource::DWFGraphicResource(DWFPackageReader* packageReader) : DWFResource(packageReader) {}

DWFGraphicResource::~DWFGraphicResource() {
  // The list may name one coordinate system more than once; each is deleted once.
  std::vector<DWFCoordinateSystem*> owned;
  for (std::size_t i = 0; i < _coordinateSystems.size(); ++i) owned.push_back(_coordinateSystems[i]);
  // Sorting brings equal pointers together, which std::unique needs because it drops adjacent
  // repeats: A, B, A becomes A, A, B and then A, B. The work is done on a copy, so the list itself
  // keeps its order.
  std::sort(owned.begin(), owned.end());
  owned.erase(std::unique(owned.begin(), owned.end()), owned.end());
  for (DWFCoordinateSystem* coordinateSystem : owned) delete coordinateSystem;
}

// The parameter is a reference to an array of exactly four doubles, so a bare pointer or a shorter
// array does not compile and the loop cannot run past its end. Four zeros mean no clip when the
// resource is written.
void DWFGraphicResource::setClip(const double (&clip)[kRectangleSize]) noexcept {
  for (int i = 0; i < kRectangleSize; ++i) _clip[i] = clip[i];
}

void DWFGraphicResource::setExtents(const double (&extents)[kRectangleSize]) noexcept {
  for (int i = 0; i < kRectangleSize; ++i) _extents[i] = extents[i];
}

void DWFGraphicResource::setTransform(const double (&transform)[kTransformSize]) noexcept {
  for (int i = 0; i < kTransformSize; ++i) _transform[i] = transform[i];
}

// The copied list holds the same pointers, so the coordinate systems stay owned by the resource
// and must not be deleted through the iterator.
DWFGraphicResource::tCoordinateSystemIterator* DWFGraphicResource::coordinateSystems() {
  return _coordinateSystems.iterateAll();
}

void DWFGraphicResource::removeCoordinateSystem(DWFCoordinateSystem* coordinateSystem, bool deleteIt) {
  // The pointer leaves the list before the object is deleted, so the destructor cannot meet it
  // again. Without deleteIt, ownership passes to the caller, who must then delete the object.
  _coordinateSystems.eraseValue(coordinateSystem);
  if (deleteIt) delete coordinateSystem;
}

// Adding the same pointer twice is allowed: it is written twice, but the destructor deletes it
// once.
void DWFGraphicResource::addCoordinateSystem(DWFCoordinateSystem* coordinateSystem) {
  if (coordinateSystem != nullptr) _coordinateSystems.push_back(coordinateSystem);
}

void DWFGraphicResource::parseAttributeList(const char** attributes) {
  DWFResource::parseAttributeList(attributes);
  // The reader reports a name by its position in kKnown, so these enumerators and the table must
  // keep the same order. For example, kClip is 4 and the clip name is the fifth entry; moving one
  // without the other would store values in the wrong field.
  enum {
    kShow, kZOrder, kExtents, kTransform, kClip, kEffectiveResolution, kOrientation,
    kAuthor, kDescription, kCreationTime, kModificationTime
  };
  static const char* const kKnown[] = {
      DWFXMLVocabulary::kAttributeShow,        DWFXMLVocabulary::kAttributeZOrder,
      DWFXMLVocabulary::kAttributeExtents,     DWFXMLVocabulary::kAttributeTransform,
      DWFXMLVocabulary::kAttributeClip,        DWFXMLVocabulary::kAttributeEffectiveResolution,
      DWFXMLVocabulary::kAttributeOrientation, DWFXMLVocabulary::kAttributeAuthor,
      DWFXMLVocabulary::kAttributeDescription, DWFXMLVocabulary::kAttributeCreationTime,
      DWFXMLVocabulary::kAttributeModificationTime};
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kPackagePrefixes, kKnown);
  while (reader.next()) {
    const char* value = reader.value();
    switch (reader.known()) {
      case kShow:
        _show = DWFReadTruthValue(value);
        break;
      case kZOrder:
        _zOrder = DWFReadInteger(value);
        break;
      case kExtents:
        DWFReadNumberList(value, _extents, kRectangleSize);
        break;
      case kTransform:
        // Numbers missing from the text keep their former values. In a new resource, a text of 12
        // numbers sets the first three rows and leaves the last row of the identity, 0 0 0 1.
        DWFReadNumberList(value, _transform, kTransformSize);
        break;
      case kClip:
        DWFReadNumberList(value, _clip, kRectangleSize);
        break;
      case kEffectiveResolution:
        _effectiveResolution = DWFReadInteger(value);
        break;
      case kOrientation:
        // The comparison is exact and case matters. Any other text, such as "AlwaysInSync", leaves
        // the orientation as it was instead of resetting it to eNotSet.
        if (std::strcmp(value, "alwaysInSync") == 0) {
          _orientation = eAlwaysInSync;
        } else if (std::strcmp(value, "alwaysDifferent") == 0) {
          _orientation = eAlwaysDifferent;
        } else if (std::strcmp(value, "decoupled") == 0) {
          _orientation = eDecoupled;
        }
        break;
      case kAuthor:
        _author = DWFString(value);
        break;
      case kDescription:
        _description = DWFString(value);
        break;
      case kCreationTime:
        _creationTime = DWFString(value);
        break;
      case kModificationTime:
        _modificationTime = DWFString(value);
        break;
      default:
        break;
    }
  }
}

// With neither flag the answer is true, with eDescriptorForm alone it is false, and with both
// flags it is true again.
bool DWFGraphicResource::writesPlainForm(uint32_t flags) noexcept {
  // The manifest form wins over the descriptor form, as it does for every resource.
  return (flags & eDescriptorForm) == 0 || (flags & eManifestForm) != 0;
}

// The caller must already have started the element that these attributes belong to, and must not
// have added children to it yet.
void DWFGraphicResource::serializeGraphicAttributes(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  static const DWFString kAuthor(DWFXMLVocabulary::kAttributeAuthor);
  static const DWFString kDescription(DWFXMLVocabulary::kAttributeDescription);
  static const DWFString kCreationTime(DWFXMLVocabulary::kAttributeCreationTime);
  static const DWFString kModificationTime(DWFXMLVocabulary::kAttributeModificationTime);
  static const DWFString kOrientation(DWFXMLVocabulary::kAttributeOrientation);
  static const DWFString kShow(DWFXMLVocabulary::kAttributeShow);
  static const DWFString kZOrder(DWFXMLVocabulary::kAttributeZOrder);
  static const DWFString kClip(DWFXMLVocabulary::kAttributeClip);
  static const DWFString kExtents(DWFXMLVocabulary::kAttributeExtents);
  static const DWFString kTransform(DWFXMLVocabulary::kAttributeTransform);
  static const DWFString kEffectiveResolution(DWFXMLVocabulary::kAttributeEffectiveResolution);
  // The added flag limits the base class to its attributes, so they join the open element instead
  // of producing a second one.
  DWFResource::serializeXML(serializer, flags | eAttributesOnly);
  // These four are written even when empty, unlike the optional attributes further down.
  serializer.addAttributeAlways(kAuthor, _author);
  serializer.addAttributeAlways(kDescription, _description);
  serializer.addAttributeAlways(kCreationTime, _creationTime);
  serializer.addAttributeAlways(kModificationTime, _modificationTime);
  // eNotSet writes nothing and is also the default, so it survives writing and reading into a new
  // resource. The last branch takes every value other than the first two, so an orientation added
  // to the enumeration needs its own branch here.
  if (_orientation != eNotSet) {
    serializer.addAttribute(kOrientation, _orientation == eAlwaysInSync     ? DWFString(u"alwaysInSync")
                                          : _orientation == eAlwaysDifferent ? DWFString(u"alwaysDifferent")
                                                                             : DWFString(u"decoupled"));
  }
  // Only the hidden state is written, because a new resource starts out visible. The default here
  // and the initial value of the field have to change together.
  if (!_show) serializer.addAttribute(kShow, DWFString(u"false"));
  if (_zOrder != 0) serializer.addAttribute(kZOrder, _zOrder);
  // A rectangle counts as given as soon as one number differs from zero: 0 0 0 5 is written, 0 0 0
  // 0 is not.
  if (DWFAnyNonZero(_clip, kRectangleSize)) serializer.addAttribute(kClip, _clip, kRectangleSize);
  if (DWFAnyNonZero(_extents, kRectangleSize)) serializer.addAttribute(kExtents, _extents, kRectangleSize);
  // The transform has no such test because its default is the identity, not zeros. If an all-zero
  // transform were left out, it would read back as the identity.
  serializer.addAttribute(kTransform, _transform, kTransformSize);
  if (_effectiveResolution != 0) serializer.addAttribute(kEffectiveResolution, _effectiveResolution);
}

void DWFGraphicResource::serializeCoordinateSystems(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  // An empty list writes no wrapper element at all.
  if (_coordinateSystems.empty()) return;
  static const DWFString kElement(DWFXMLVocabulary::kElementCoordinateSystems);
  serializer.startElement(kElement, namespacePrefix(flags));
  for (std::size_t i = 0; i < _coordinateSystems.size(); ++i) _coordinateSystems[i]->serializeXML(serializer, flags);
  serializer.endElement();
}

// Three outcomes depend on the flags: a plain resource, the attributes alone for a caller that has
// its own element open, or the complete element with its children.
void DWFGraphicResource::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if (writesPlainForm(flags)) {
    DWFResource::serializeXML(serializer, flags);
    return;
  }
  static const DWFString kElement(DWFXMLVocabulary::kElementGraphicResource);
  const DWFString prefix = namespacePrefix(flags);
  // An image resource has opened its own element and writes the rest itself.
  if ((flags & eAttributesOnly) != 0) {
    serializeGraphicAttributes(serializer, flags);
    return;
  }
  serializer.startElement(kElement, prefix);
  serializeGraphicAttributes(serializer, flags);
  // eAttributesOnly is certainly clear here, since the branch above has returned for it, so the
  // children can take the flags unchanged and write whole elements.
  serializeProperties(serializer, flags);
  serializeCoordinateSystems(serializer, flags);
  serializeRelationships(serializer, prefix);
  serializer.endElement();
}

}  // namespace DWFToolkit
