// The names of the OPC layer, spelled once: the OPC vocabulary (element, attribute, namespace,
// prefix, relationship-type and core-property names, all ASCII) that the OPC classes write and
// their readers compare with byte for byte, and the wide names of the package level (the package
// relationships part and the digital-signature names that package reading tests for).
#ifndef DWF_OPC_VOCABULARY_H
#define DWF_OPC_VOCABULARY_H

#include <cstddef>

#include "dwfcore/Core.h"

// The OPC vocabulary as X(identifier, text), in table order. The namespace URIs and the
// relationship types are those of the Open Packaging Conventions (ECMA-376 Part 2), the Dublin
// Core Metadata Initiative and the W3C, which every producer of OPC packages writes; they are
// compared exactly, so they are spelled exactly as those standards define them.
#define OPC_XML_VOCABULARY(X)                                                                            \
  X(ElementLanguage, "language")                                                                         \
  X(ElementCreated, "created")                                                                           \
  X(ElementModified, "modified")                                                                         \
  /* A property-set identifier of the format; no operation uses it. */                                   \
  X(PropertySetID, "6B241FB3-E174-4B01-9685-60381F320DA7")                                               \
  X(NamespaceContentTypes, "http://schemas.openxmlformats.org/package/2006/content-types")               \
  X(NamespaceCoreProperties, "http://schemas.openxmlformats.org/package/2006/metadata/core-properties")  \
  X(NamespaceRelationships, "http://schemas.openxmlformats.org/package/2006/relationships")              \
  X(NamespaceDublinCore, "http://purl.org/dc/elements/1.1/")                                             \
  X(NamespaceDublinCoreTerms, "http://purl.org/dc/terms/")                                               \
  X(NamespaceXMLSchemaInstance, "http://www.w3.org/2001/XMLSchema-instance")                             \
  X(PrefixDublinCore, "dc:")                                                                             \
  X(PrefixDublinCoreTerms, "dcterms:")                                                                   \
  X(PrefixXMLSchemaInstance, "xsi:")                                                                     \
  X(ElementRelationships, "Relationships")                                                               \
  X(ElementRelationship, "Relationship")                                                                 \
  X(ElementTypes, "Types")                                                                               \
  X(ElementDefault, "Default")                                                                           \
  X(ElementOverride, "Override")                                                                         \
  X(ElementCoreProperties, "coreProperties")                                                             \
  X(AttributeTargetMode, "TargetMode")                                                                   \
  X(AttributeTarget, "Target")                                                                           \
  X(AttributeType, "Type")                                                                               \
  X(AttributeId, "Id")                                                                                   \
  X(AttributeContentType, "ContentType")                                                                 \
  X(AttributeExtension, "Extension")                                                                     \
  X(AttributePartName, "PartName")                                                                       \
  /* Internal is what a missing TargetMode means, so it is never written or compared. */                 \
  X(TargetModeInternal, "Internal")                                                                      \
  X(TargetModeExternal, "External")                                                                      \
  X(RelationshipTypeThumbnail, "http://schemas.openxmlformats.org/package/2006/relationships/metadata/thumbnail") \
  X(RelationshipTypeCoreProperties,                                                                      \
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties")             \
  X(ElementKeywords, "keywords")                                                                         \
  X(ElementContentType, "contentType")                                                                   \
  X(ElementCategory, "category")                                                                         \
  X(ElementVersion, "version")                                                                           \
  X(ElementRevision, "revision")                                                                         \
  X(ElementLastModifiedBy, "lastModifiedBy")                                                             \
  X(ElementLastPrinted, "lastPrinted")                                                                   \
  X(ElementContentStatus, "contentStatus")                                                               \
  X(ElementCreator, "creator")                                                                           \
  X(ElementIdentifier, "identifier")                                                                     \
  X(ElementTitle, "title")                                                                               \
  X(ElementSubject, "subject")                                                                           \
  X(ElementDescription, "description")

// The package names, wide because parts name themselves with DWFString.
#define OPC_PACKAGE_NAMES(X)                                                                    \
  X(PackageRelationships, "_rels/.rels")                                                        \
  X(SignatureOrigin, "/package/services/digital-signature/origin.psdsor")                       \
  X(SignatureOriginRelationships, "/package/services/digital-signature/_rels/origin.psdsor.rels") \
  X(SignatureExtension, ".psdsxs")                                                              \
  /* The start of every fixed-page document schema namespace (".../xps/2005/06"). */           \
  X(XPSSchemaNamespacePrefix, "http://schemas.microsoft.com/xps")

namespace DWFToolkit {

namespace OPCXML {
#define OPC_XML_DEFINE(id, text) inline constexpr char k##id[] = text;
OPC_XML_VOCABULARY(OPC_XML_DEFINE)
#undef OPC_XML_DEFINE

// The whole vocabulary in table order.
#define OPC_XML_ENTRY(id, text) text,
inline constexpr const char* kVocabulary[] = {OPC_XML_VOCABULARY(OPC_XML_ENTRY)};
#undef OPC_XML_ENTRY
}  // namespace OPCXML

namespace OPCPackageNames {
#define OPC_PACKAGE_DEFINE(id, text) inline constexpr DWFCore::DWFWChar k##id[] = u"" text;
OPC_PACKAGE_NAMES(OPC_PACKAGE_DEFINE)
#undef OPC_PACKAGE_DEFINE

#define OPC_PACKAGE_ENTRY(id, text) u"" text,
inline constexpr const DWFCore::DWFWChar* kNames[] = {OPC_PACKAGE_NAMES(OPC_PACKAGE_ENTRY)};
#undef OPC_PACKAGE_ENTRY
}  // namespace OPCPackageNames

}  // namespace DWFToolkit

#endif
