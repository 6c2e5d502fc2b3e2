// The names of the DWFx parts: the set id of the DWFx properties, the DWFx namespace, the
// element and attribute names of the document sequence, and the DWFx relationship types. The
// namespace and the relationship types stand on the project's one schema host
// (DWFXMLVocabulary::kSchemaHostURI), so that this file and every fixture made from it agree.
#ifndef DWF_OPC_DWFXVOCABULARY_H
#define DWF_OPC_DWFXVOCABULARY_H

#include <array>
#include <cstddef>

#include "dwf/package/XML.h"
#include "dwfcore/Core.h"

// The tails of the DWFx relationship types, as X(identifier, tail), in table order. Package
// reading follows DocumentSequence and DWFProperties; the others name the relations of a DWFx
// package's documents, sections and resources.
#define DWFX_RELATIONSHIP_TYPES(X)                                        \
  X(Document, "document")                                                 \
  X(Content, "content")                                                   \
  X(DocumentPresentations, "documentpresentations")                       \
  X(Section, "section")                                                   \
  X(DocumentSequence, "documentsequence")                                 \
  X(RequiredResource, "requiredresource")                                 \
  X(Graphics2dResource, "graphics2dresource")                             \
  X(Streaming3dGraphicsResource, "3dstreaminggraphicsresource")           \
  X(DescriptorResource, "descriptorresource")                             \
  X(ThumbnailResource, "thumbnailresource")                               \
  X(VectorOverlay2dResource, "2dvectoroverlayresource")                   \
  X(VectorMarkup2dResource, "2dvectormarkupresource")                     \
  X(RMLMarkupResource, "RMLmarkupresource")                               \
  X(PreviewResource, "previewresource")                                   \
  X(OverlayPreviewResource, "overlaypreviewresource")                     \
  X(MarkupPreviewResource, "markuppreviewresource")                       \
  X(RasterOverlayResource, "rasteroverlayresource")                       \
  X(RasterMarkupResource, "rastermarkupresource")                         \
  X(FontResource, "fontresource")                                         \
  X(MetadataResource, "metadataresource")                                 \
  X(ObjectDefinitionResource, "objectdefinitionresource")                 \
  X(MarkupObjectDefinitionResource, "markupobjectdefinitionresource")     \
  X(TextureResource, "textureresource")                                   \
  X(ContentPresentationResource, "contentpresentationresource")           \
  X(MarkupContentPresentationResource, "markupcontentpresentationresource") \
  X(AnimationResource, "animationresource")                               \
  X(NoteResource, "noteresource")                                         \
  X(MarkupGraphics3dResource, "3Dmarkupgraphicsresource")                 \
  X(ContentDefinitionResource, "contentdefinitionresource")               \
  X(IconResource, "iconresource")                                         \
  X(ObservationMeshResource, "observationmeshresource")                   \
  X(GeographicCoordinateSystemResource, "geographiccoordinatesystemresource") \
  X(Graphics2dExtensionResource, "graphics2dextensionresource")           \
  X(Graphics2dDictionaryResource, "graphics2ddictionaryresource")         \
  X(RasterReferenceResource, "rasterreferenceresource")                   \
  X(DWFProperties, "dwfproperties")                                       \
  X(CustomProperties, "customproperties")

namespace DWFToolkit {
namespace DWFXXML {

namespace detail {
// head followed by tail, as one zero-terminated array of Unit made at compile time, so that the
// host is written once and every URI on it is still a constant.
template <class Unit, std::size_t HeadSize, std::size_t TailSize>
constexpr std::array<Unit, HeadSize + TailSize - 1> join(const char (&head)[HeadSize], const char (&tail)[TailSize]) {
  std::array<Unit, HeadSize + TailSize - 1> text{};
  for (std::size_t i = 0; i + 1 < HeadSize; ++i) text[i] = Unit(head[i]);
  for (std::size_t i = 0; i < TailSize; ++i) text[HeadSize - 1 + i] = Unit(tail[i]);
  return text;
}

inline constexpr auto kNamespaceText = join<char>(DWFXMLVocabulary::kSchemaHostURI, "/dwfx/2006/11");
inline constexpr auto kRelationshipTypeBaseText =
    join<char>(DWFXMLVocabulary::kSchemaHostURI, "/dwfx/2007/relationships/");
}  // namespace detail

// The set id of the DWFx properties (one digit away from the unused OPC property-set id).
inline constexpr char kDWFPropertiesSetID[] = "6B241FB6-E174-4B01-9685-60381F320DA7";
inline constexpr const char* kNamespace = detail::kNamespaceText.data();
inline constexpr char kElementDWFDocumentSequence[] = "DWFDocumentSequence";
inline constexpr char kElementManifestReference[] = "ManifestReference";
inline constexpr char kElementDWFProperties[] = "DWFProperties";
inline constexpr char kAttributeSource[] = "Source";
// A prefix of the format that no operation uses.
inline constexpr char kPrefixDWFResource[] = "dwfresource_";
// What every DWFx relationship type begins with.
inline constexpr const char* kRelationshipTypeBase = detail::kRelationshipTypeBaseText.data();

namespace detail {
#define DWFX_RELATIONSHIP_TEXT(id, tail) \
  inline constexpr auto kRelationshipType##id##Text = \
      join<DWFCore::DWFWChar>(DWFXMLVocabulary::kSchemaHostURI, "/dwfx/2007/relationships/" tail);
DWFX_RELATIONSHIP_TYPES(DWFX_RELATIONSHIP_TEXT)
#undef DWFX_RELATIONSHIP_TEXT
}  // namespace detail

// The relationship types, wide as relationships keep them: kRelationshipTypeDocument and so on.
#define DWFX_RELATIONSHIP_DEFINE(id, tail) \
  inline constexpr const DWFCore::DWFWChar* kRelationshipType##id = detail::kRelationshipType##id##Text.data();
DWFX_RELATIONSHIP_TYPES(DWFX_RELATIONSHIP_DEFINE)
#undef DWFX_RELATIONSHIP_DEFINE

#define DWFX_RELATIONSHIP_ENTRY(id, tail) kRelationshipType##id,
inline constexpr const DWFCore::DWFWChar* kRelationshipTypes[] = {DWFX_RELATIONSHIP_TYPES(DWFX_RELATIONSHIP_ENTRY)};
#undef DWFX_RELATIONSHIP_ENTRY

}  // namespace DWFXXML
}  // namespace DWFToolkit

#endif
