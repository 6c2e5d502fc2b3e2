// The DWF XML vocabulary: every element name, attribute name, well-known property name,
// namespace prefix and resource role that the DWF element classes write or read, spelled once
// so that the writing and the reading side of a class always agree. Also the namespace pair
// that classes accepting extra namespaces keep, and the XML name test that guards what callers
// hand to those classes.
#ifndef DWF_PACKAGE_XML_H
#define DWF_PACKAGE_XML_H

#include <cstddef>
#include <cstdint>

#include "dwfcore/Core.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializable.h"

// The vocabulary as lists of X(identifier, text). The constants and the tables below are both
// generated from these lists, so a name cannot be in one and missing from the other. Names are
// case-sensitive; the element, attribute and property names and the prefixes are ASCII, the
// roles are wide because a resource keeps its role as a DWFString. The signature elements,
// "primaryContentId", "Algorithm", the transition names and most roles belong to the format but
// are read and written by no class of this system; they are here so that the vocabulary is whole.
// Element names: the package and content elements, then the model-view elements of
// presentations (from Camera), then the XML-signature elements (from CanonicalizationMethod).
#define DWF_XML_ELEMENT_NAMES(X) \
  X(Properties, "Properties") \
  X(Dependency, "Dependency") \
  X(Dependencies, "Dependencies") \
  X(FontResource, "FontResource") \
  X(Presentation, "Presentation") \
  X(Presentations, "Presentations") \
  X(ImageResource, "ImageResource") \
  X(ReferenceNode, "ReferenceNode") \
  X(ContentElement, "ContentElement") \
  X(SectionContent, "SectionContent") \
  X(GraphicResource, "GraphicResource") \
  X(ContentResource, "ContentResource") \
  X(ObjectDefinition, "ObjectDefinition") \
  X(SharedProperties, "SharedProperties") \
  X(PropertyReference, "PropertyReference") \
  X(PropertyReferences, "PropertyReferences") \
  X(PageObjectDefinition, "PageObjectDefinition") \
  X(SpaceObjectDefinition, "SpaceObjectDefinition") \
  X(GlobalObjectDefinition, "GlobalObjectDefinition") \
  X(ContentPresentation, "ContentPresentation") \
  X(ContentPresentationResource, "ContentPresentationResource") \
  X(SignatureResource, "SignatureResource") \
  X(CoordinateSystem, "CoordinateSystem") \
  X(CoordinateSystems, "CoordinateSystems") \
  X(Relationship, "Relationship") \
  X(Relationships, "Relationships") \
  X(Toc, "Toc") \
  X(Node, "Node") \
  X(Page, "Page") \
  X(View, "View") \
  X(Class, "Class") \
  X(Group, "Group") \
  X(Nodes, "Nodes") \
  X(Paper, "Paper") \
  X(Space, "Space") \
  X(Units, "Units") \
  X(Views, "Views") \
  X(Entity, "Entity") \
  X(Global, "Global") \
  X(Groups, "Groups") \
  X(Source, "Source") \
  X(Object, "Object") \
  X(Feature, "Feature") \
  X(Objects, "Objects") \
  X(Section, "Section") \
  X(Classes, "Classes") \
  X(Content, "Content") \
  X(Contents, "Contents") \
  X(Entities, "Entities") \
  X(Features, "Features") \
  X(Sections, "Sections") \
  X(Manifest, "Manifest") \
  X(Bookmark, "Bookmark") \
  X(Instance, "Instance") \
  X(Property, "Property") \
  X(Resource, "Resource") \
  X(Instances, "Instances") \
  X(Interface, "Interface") \
  X(Resources, "Resources") \
  X(Interfaces, "Interfaces") \
  X(Camera, "Camera") \
  X(Color, "Color") \
  X(CuttingPlane, "CuttingPlane") \
  X(ModellingMatrix, "ModellingMatrix") \
  X(TextureMatrix, "TextureMatrix") \
  X(Visibility, "Visibility") \
  X(InstanceVisibility, "InstanceVisibility") \
  X(InstanceTransparency, "InstanceTransparency") \
  X(GeometricVariation, "GeometricVariation") \
  X(ModelViewNode, "ModelViewNode") \
  X(InstanceAttributes, "InstanceAttributes") \
  X(ModelScene, "ModelScene") \
  X(Channels, "Channels") \
  X(Channel, "Channel") \
  X(Planes, "Planes") \
  X(Plane, "Plane") \
  X(AttributeLock, "AttributeLock") \
  X(AttributeUnlock, "AttributeUnlock") \
  X(PropertyReferenceURI, "PropertyReferenceURI") \
  X(PropertyReferenceURIs, "PropertyReferenceURIs") \
  X(DisplayMode, "DisplayMode") \
  X(UserAttributes, "UserAttributes") \
  X(CanonicalizationMethod, "CanonicalizationMethod") \
  X(DigestMethod, "DigestMethod") \
  X(DigestValue, "DigestValue") \
  X(DSAKeyValue, "DSAKeyValue") \
  X(P, "P") \
  X(Q, "Q") \
  X(G, "G") \
  X(Y, "Y") \
  X(J, "J") \
  X(Seed, "Seed") \
  X(PgenCounter, "PgenCounter") \
  X(KeyInfo, "KeyInfo") \
  X(KeyName, "KeyName") \
  X(KeyValue, "KeyValue") \
  X(Reference, "Reference") \
  X(RSAKeyValue, "RSAKeyValue") \
  X(Modulus, "Modulus") \
  X(Exponent, "Exponent") \
  X(Signature, "Signature") \
  X(SignatureMethod, "SignatureMethod") \
  X(SignatureValue, "SignatureValue") \
  X(SignedInfo, "SignedInfo") \
  X(X509Certificate, "X509Certificate") \
  X(X509CRL, "X509CRL") \
  X(X509Data, "X509Data") \
  X(X509IssuerSerial, "X509IssuerSerial") \
  X(X509IssuerName, "X509IssuerName") \
  X(X509SerialNumber, "X509SerialNumber") \
  X(X509SKI, "X509SKI") \
  X(X509SubjectName, "X509SubjectName")

// Attribute names, written without a prefix.
#define DWF_XML_ATTRIBUTE_NAMES(X) \
  X(Id, "id") \
  X(Uri, "uri") \
  X(Name, "name") \
  X(Type, "type") \
  X(Href, "href") \
  X(Refs, "refs") \
  X(Mime, "mime") \
  X(Role, "role") \
  X(Clip, "clip") \
  X(Show, "show") \
  X(Size, "size") \
  X(Node, "node") \
  X(Nodes, "nodes") \
  X(Label, "label") \
  X(Value, "value") \
  X(Units, "units") \
  X(Title, "title") \
  X(Color, "color") \
  X(SetId, "setId") \
  X(Width, "width") \
  X(Height, "height") \
  X(Hidden, "hidden") \
  X(ZOrder, "zOrder") \
  X(Closed, "closed") \
  X(Object, "object") \
  X(Author, "author") \
  X(Visible, "visible") \
  X(Extents, "extents") \
  X(Version, "version") \
  X(Request, "request") \
  X(Scanned, "scanned") \
  X(SchemaId, "schemaId") \
  X(Children, "children") \
  X(Provider, "provider") \
  X(ObjectId, "objectId") \
  X(Category, "category") \
  X(ContentId, "contentId") \
  X(Transform, "transform") \
  X(PlotOrder, "plotOrder") \
  X(Privilege, "privilege") \
  X(ContentIds, "contentIds") \
  X(InternalId, "internalId") \
  X(ColorDepth, "colorDepth") \
  X(Transparent, "transparent") \
  X(Exclusivity, "exclusivity") \
  X(Description, "description") \
  X(Orientation, "orientation") \
  X(LogfontName, "logfontName") \
  X(ResourceURI, "resourceURI") \
  X(InvertColors, "invertColors") \
  X(CreationTime, "creationTime") \
  X(CanonicalName, "canonicalName") \
  X(CharacterCode, "characterCode") \
  X(SchemaLocation, "schemaLocation") \
  X(DefaultIconURI, "defaultIconURI") \
  X(ActiveIconURI, "activeIconURI") \
  X(ParentObjectId, "parentObjectId") \
  X(OriginalExtents, "originalExtents") \
  X(ExpandedIconURI, "expandedIconURI") \
  X(ModificationTime, "modificationTime") \
  X(PrimaryContentId, "primaryContentId") \
  X(ScannedResolution, "scannedResolution") \
  X(GeometricVariation, "geometricVariation") \
  X(EffectiveResolution, "effectiveResolution") \
  X(ClassRefs, "classRefs") \
  X(EntityRef, "entityRef") \
  X(EntityRefs, "entityRefs") \
  X(FeatureRefs, "featureRefs") \
  X(RenderableRef, "renderableRef") \
  X(ContentElementRefs, "contentElementRefs") \
  X(PositionX, "positionX") \
  X(PositionY, "positionY") \
  X(PositionZ, "positionZ") \
  X(TargetX, "targetX") \
  X(TargetY, "targetY") \
  X(TargetZ, "targetZ") \
  X(UpVectorX, "upVectorX") \
  X(UpVectorY, "upVectorY") \
  X(UpVectorZ, "upVectorZ") \
  X(FieldWidth, "fieldWidth") \
  X(FieldHeight, "fieldHeight") \
  X(ProjectionType, "projectionType") \
  X(ResetFlags, "resetFlags") \
  X(Mask, "mask") \
  X(Red, "red") \
  X(Green, "green") \
  X(Blue, "blue") \
  X(Gloss, "gloss") \
  X(Index, "index") \
  X(Count, "count") \
  X(A, "a") \
  X(B, "b") \
  X(C, "c") \
  X(D, "d") \
  X(Elements, "elements") \
  X(State, "state") \
  X(Mode, "mode") \
  X(PropertyReferenceID, "propertyReferenceID") \
  X(SmoothTransition, "smoothTransition") \
  X(UseDefaultPropertyIfMissing, "useDefaultPropertyIfMissing") \
  X(Algorithm, "Algorithm") \
  X(OriginX, "originX") \
  X(OriginY, "originY") \
  X(OriginZ, "originZ") \
  X(Rotation, "rotation")

// Names of view transitions and camera motion.
#define DWF_XML_TRANSITION_NAMES(X) \
  X(TransitionType, "TransitionType") \
  X(Duration, "Duration") \
  X(LeftRightAngle, "LeftRightAngle") \
  X(UpDownAngle, "UpDownAngle") \
  X(CameraPosition, "CameraPosition") \
  X(CinematicType, "CinematicType") \
  X(InOutDistance, "InOutDistance") \
  X(LeftRightDistance, "LeftRightDistance") \
  X(UpDownDistance, "UpDownDistance") \
  X(LockCamera, "LockCamera")

// Names of well-known package properties.
#define DWF_XML_PROPERTY_NAMES(X) \
  X(SourceProductVendor, "SourceProductVendor") \
  X(SourceProductName, "SourceProductName") \
  X(SourceProductVersion, "SourceProductVersion") \
  X(DWFProductVendor, "DWFProductVendor") \
  X(DWFProductVersion, "DWFProductVersion") \
  X(DWFToolkitVersion, "DWFToolkitVersion") \
  X(DWFFormatVersion, "DWFFormatVersion") \
  X(PasswordEncryptedDocument, "_PasswordEncryptedDocument")

// Namespace prefixes, each with its colon, ready to go in front of a name.
#define DWF_XML_PREFIXES(X) \
  X(DWF, "dwf:") \
  X(EPlot, "ePlot:") \
  X(EModel, "eModel:") \
  X(Data, "Data:") \
  X(ECommon, "eCommon:") \
  X(Signatures, "Signatures:")

// Resource roles: what a package part holds. Compared whole and case-sensitively.
#define DWF_XML_ROLES(X) \
  X(2DStreamingGraphics, "2d streaming graphics") \
  X(3DStreamingGraphics, "3d streaming graphics") \
  X(Descriptor, "descriptor") \
  X(Thumbnail, "thumbnail") \
  X(2DVectorOverlay, "2d vector overlay") \
  X(2DVectorMarkup, "2d vector markup") \
  X(RMLMarkup, "RML markup") \
  X(Preview, "preview") \
  X(OverlayPreview, "overlay preview") \
  X(MarkupPreview, "markup preview") \
  X(RasterOverlay, "raster overlay") \
  X(RasterMarkup, "raster markup") \
  X(Font, "font") \
  X(Metadata, "metadata") \
  X(PackageSignature, "package signature") \
  X(SectionSignature, "section signature") \
  X(FilesetSignature, "fileset signature") \
  X(Signature, "signature") \
  X(ObjectDefinition, "object definition") \
  X(MarkupObjectDefinition, "markup object definition") \
  X(Texture, "texture") \
  X(ContentPresentation, "content presentation") \
  X(MarkupContentPresentation, "markup content presentation") \
  X(Animation, "animation") \
  X(Note, "note") \
  X(3DMarkupGraphics, "3D markup graphics") \
  X(3DMarkup, "3D markup") \
  X(ContentDefinition, "content definition") \
  X(Icon, "icon") \
  X(ObservationMesh, "observation mesh") \
  X(GeographicCoordinateSystem, "geographic coordinate system") \
  X(2DGraphicsExtension, "2d graphics extension") \
  X(2DGraphicsDictionary, "2d graphics dictionary") \
  X(RasterReference, "raster reference")

namespace DWFToolkit {
namespace DWFXMLVocabulary {

#define DWF_XML_DEFINE_ELEMENT(id, text) inline constexpr char kElement##id[] = text;
#define DWF_XML_DEFINE_ATTRIBUTE(id, text) inline constexpr char kAttribute##id[] = text;
#define DWF_XML_DEFINE_TRANSITION(id, text) inline constexpr char kTransition##id[] = text;
#define DWF_XML_DEFINE_PROPERTY(id, text) inline constexpr char kProperty##id[] = text;
#define DWF_XML_DEFINE_PREFIX(id, text) inline constexpr char kPrefix##id[] = text;
#define DWF_XML_DEFINE_ROLE(id, text) inline constexpr DWFCore::DWFWChar kRole##id[] = u"" text;
DWF_XML_ELEMENT_NAMES(DWF_XML_DEFINE_ELEMENT)
DWF_XML_ATTRIBUTE_NAMES(DWF_XML_DEFINE_ATTRIBUTE)
DWF_XML_TRANSITION_NAMES(DWF_XML_DEFINE_TRANSITION)
DWF_XML_PROPERTY_NAMES(DWF_XML_DEFINE_PROPERTY)
DWF_XML_PREFIXES(DWF_XML_DEFINE_PREFIX)
DWF_XML_ROLES(DWF_XML_DEFINE_ROLE)
#undef DWF_XML_DEFINE_ELEMENT
#undef DWF_XML_DEFINE_ATTRIBUTE
#undef DWF_XML_DEFINE_TRANSITION
#undef DWF_XML_DEFINE_PROPERTY
#undef DWF_XML_DEFINE_PREFIX
#undef DWF_XML_DEFINE_ROLE

// Every name of a group, in list order, for whoever needs to walk a group (a test of the
// vocabulary, a reader that matches against all element names).
#define DWF_XML_NARROW_ENTRY(id, text) text,
#define DWF_XML_WIDE_ENTRY(id, text) u"" text,
inline constexpr const char* kElementNames[] = {DWF_XML_ELEMENT_NAMES(DWF_XML_NARROW_ENTRY)};
inline constexpr const char* kAttributeNames[] = {DWF_XML_ATTRIBUTE_NAMES(DWF_XML_NARROW_ENTRY)};
inline constexpr const char* kTransitionNames[] = {DWF_XML_TRANSITION_NAMES(DWF_XML_NARROW_ENTRY)};
inline constexpr const char* kPropertyNames[] = {DWF_XML_PROPERTY_NAMES(DWF_XML_NARROW_ENTRY)};
inline constexpr const char* kPrefixes[] = {DWF_XML_PREFIXES(DWF_XML_NARROW_ENTRY)};
inline constexpr const DWFCore::DWFWChar* kRoles[] = {DWF_XML_ROLES(DWF_XML_WIDE_ENTRY)};
#undef DWF_XML_NARROW_ENTRY
#undef DWF_XML_WIDE_ENTRY

// Where a schema or namespace URI is ours to choose, its scheme and host are this one value
// (no trailing slash; each URI appends its own path, such as "/global/dwf/sectioncontent.xsd").
// The ".invalid" top-level domain is reserved and never resolves, so the URIs name our schemas
// without pointing at anybody's server.
#define DWF_XML_SCHEMA_HOST "http://schemas.dwf-toolkit.invalid"
inline constexpr char kSchemaHostURI[] = DWF_XML_SCHEMA_HOST;
// Where the interface of every typed section points readers for a viewer: our host again.
inline constexpr char kViewersURI[] = DWF_XML_SCHEMA_HOST "/viewers";
#undef DWF_XML_SCHEMA_HOST

// The section type strings: one reverse-domain head of our own (the host's domain above, read
// backwards) and the type's fixed tail. A manifest section whose type carries another head is
// none of these types and is read as a general section.
#define DWF_XML_SECTION_TYPE(tail) u"invalid.dwf-toolkit" tail
inline constexpr DWFCore::DWFWChar kSectionTypeEPlot[] = DWF_XML_SECTION_TYPE(".dwf.ePlot");
inline constexpr DWFCore::DWFWChar kSectionTypeEModel[] = DWF_XML_SECTION_TYPE(".dwf.eModel");
inline constexpr DWFCore::DWFWChar kSectionTypeData[] = DWF_XML_SECTION_TYPE(".dwf.Data");
inline constexpr DWFCore::DWFWChar kSectionTypeSignatures[] = DWF_XML_SECTION_TYPE(".dwf.signatures");
inline constexpr DWFCore::DWFWChar kSectionTypeEPlotGlobal[] = DWF_XML_SECTION_TYPE(".dwf.ePlotGlobal");
inline constexpr DWFCore::DWFWChar kSectionTypeEModelGlobal[] = DWF_XML_SECTION_TYPE(".dwf.eModelGlobal");
#undef DWF_XML_SECTION_TYPE

}  // namespace DWFXMLVocabulary

// True when text is an XML name without a colon (an NCName of the XML namespaces
// recommendation, with the name characters of XML 1.0 fifth edition): what a namespace prefix
// and the local part of a prefixed attribute name must be for the written document to be
// namespace-well-formed. The serializer writes names as they are, so this test is the only
// thing between a caller's text and a malformed document.
bool DWFIsXMLNCName(const DWFCore::DWFString& text);

// The text of a document version as the section descriptors and the manifest write it: two
// significant digits, the decimal point always kept ("0.0", "1.0", "6.0", "1.2", "10.",
// "1.0e+02"), as printf's "%#.2g" gives it in the C locale, whatever the process locale is.
DWFCore::DWFString DWFVersionText(double version);

// A 0x00RRGGBB colour as the "color" attributes carry it: red, green and blue in decimal,
// separated by blanks ("255 128 0").
DWFCore::DWFString DWFColorText(uint32_t color);

// One extra namespace (prefix and URI) of an element class that accepts them; the prefix is
// given without its colon and is written as the attribute xmlns:prefix="uri".
class DWFXMLNamespace : public DWFCore::DWFXMLNamespaceBase {
 public:
  // Throws DWFInvalidArgumentException for an empty prefix or URI, for one of the DWF prefixes
  // in their colon form ("dwf:", "ePlot:", "eModel:", "Data:", "eCommon:"), for a prefix that
  // is not an XML name without a colon, and for the reserved prefixes "xml" and "xmlns".
  DWFXMLNamespace(const DWFCore::DWFString& prefix, const DWFCore::DWFString& uri);
  ~DWFXMLNamespace() override;
};

}  // namespace DWFToolkit

#endif
