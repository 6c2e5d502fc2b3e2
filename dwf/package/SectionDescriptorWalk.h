// The walk that every typed section descriptor reader makes over its document, written once:
// each reader describes its grammar in a table (its root, the prefixes it strips, the mask bit
// of each attribute and element it reads) and hands its events here. A reader without a
// provide operation for an item has a 0 bit for it, and the calls to provide operations that
// a reader lacks are not compiled for it. Private to the readers' sources.
//
//   depth 0  the root; another root name clears the mask (its attributes were read already)
//   depth 1  Properties | Resources | Paper | Units | Bookmark (the open collection)
//   depth 2  Property in Properties | a resource element in Resources (the current resource,
//            provided when it ends) | Bookmark at any depth from here (global reader)
//   depth 4  in a resource: Property, CoordinateSystem (graphic resources), Relationship
//   depth 6  in a resource: Property of its current coordinate system
#ifndef DWF_PACKAGE_SECTIONDESCRIPTORWALK_H
#define DWF_PACKAGE_SECTIONDESCRIPTORWALK_H

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "dwf/package/Bookmark.h"
#include "dwf/package/CoordinateSystem.h"
#include "dwf/package/FontResource.h"
#include "dwf/package/GraphicResource.h"
#include "dwf/package/ImageResource.h"
#include "dwf/package/Paper.h"
#include "dwf/package/Property.h"
#include "dwf/package/Resource.h"
#include "dwf/package/ResourceRelationship.h"
#include "dwf/package/SectionContentResource.h"
#include "dwf/package/SectionDescriptorReader.h"
#include "dwf/package/SignatureResource.h"
#include "dwf/package/Units.h"
#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwf/presentation/ContentPresentationResource.h"
#include "dwfcore/Exception.h"
#include "dwfcore/String.h"

namespace DWFToolkit {

// One descriptor grammar: the mask bit of every item the reader takes (0: not in the grammar).
struct tDescriptorGrammar {
  const char* root = nullptr;
  uint32_t prefixes = 0;
  // readRootAttributes reads nothing unless the mask has one of these bits.
  uint32_t attributeGate = 0;
  uint32_t name = 0, version = 0, plotOrder = 0, color = 0, objectId = 0;
  uint32_t properties = 0, resources = 0, paper = 0, units = 0, bookmark = 0;
  uint32_t resource = 0, fontResource = 0, graphicResource = 0, imageResource = 0;
  uint32_t contentPresentationResource = 0, signatureResource = 0;
  // A "content definition" Resource or ContentResource becomes a section content resource.
  bool sectionContentResources = false;
  bool coordinateSystems = false;
  bool relationships = false;
};

struct DWFDescriptorWalk {
  typedef DWFSectionDescriptorReader::tDescriptorState tState;
  typedef DWFSectionDescriptorReader::teResourceKind tKind;

  static DWFResource* asResource(DWFSectionContentResource* resource) { return resource; }
  static DWFResource* asResource(DWFContentPresentationResource* resource) { return resource; }

  static bool named(const char* localName, const char* name) { return std::strcmp(localName, name) == 0; }
  static bool takes(const tState& state, uint32_t bit) { return bit != 0 && (state.mask & bit) != 0; }

  // The low 8 bits of a decimal integer as the C library would read it (an optional sign, then
  // digits up to the first other character), kept modulo 256 so that no length overflows.
  static uint32_t lowByteOf(const char*& text) {
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) value = (value * 10 + uint32_t(*text - '0')) & 0xFF;
    while (*text != 0 && *text != ' ') ++text;
    return negative ? (0x100 - value) & 0xFF : value;
  }

  // "R G B", split at runs of spaces; a missing number counts as 0.
  static uint32_t parseColor(const char* text) {
    uint32_t channels[3] = {0, 0, 0};
    for (uint32_t& channel : channels) {
      while (*text == ' ') ++text;
      if (*text == 0) break;
      channel = lowByteOf(text);
    }
    return (channels[0] << 16) | (channels[1] << 8) | channels[2];
  }

  template <class Reader>
  static void readRootAttributes(Reader& reader, const tDescriptorGrammar& grammar, tState& state,
                                 const char** attributes) {
    if ((state.mask & grammar.attributeGate) == 0) return;
    using namespace DWFXMLVocabulary;
    enum { kName, kObjectId, kVersion, kPlotOrder, kColor };
    static const char* const kKnown[] = {kAttributeName, kAttributeObjectId, kAttributeVersion, kAttributePlotOrder,
                                         kAttributeColor};
    DWFXMLAttributeReader list(attributes, grammar.prefixes, kKnown);
    while (list.next()) {
      switch (list.known()) {
        case kName:
          if (takes(state, grammar.name)) reader.provideName(list.value());
          break;
        case kObjectId:
          if constexpr (requires { reader.provideObjectID(""); }) {
            if (takes(state, grammar.objectId)) reader.provideObjectID(list.value());
          }
          break;
        case kVersion:
          if (takes(state, grammar.version)) reader.provideVersion(DWFCore::DWFString::ParseDouble(list.value()));
          break;
        case kPlotOrder:
          if constexpr (requires { reader.providePlotOrder(0.0); }) {
            if (takes(state, grammar.plotOrder)) reader.providePlotOrder(DWFCore::DWFString::ParseDouble(list.value()));
          }
          break;
        case kColor:
          if constexpr (requires { reader.provideColor(0u); }) {
            if (takes(state, grammar.color)) reader.provideColor(parseColor(list.value()));
          }
          break;
        default:
          break;
      }
    }
  }

  template <class Reader>
  static void start(Reader& reader, const tDescriptorGrammar& grammar, tState& state, const char* name,
                    const char** attributes) {
    reader.DWFSectionDescriptorReader::onStartElement(name, attributes);
    const char* localName = DWFXMLAttributeReader::LocalName(name, grammar.prefixes);
    // Counted before anything is built, so that the depth of an end always matches its start,
    // also after a builder's exception.
    const uint32_t depth = reader._depth++;
    if (localName == nullptr) return;
    switch (depth) {
      case 0:
        // Not this reader's document: nothing more is read, in this document or a later one.
        if (!named(localName, grammar.root)) state.mask = 0;
        return;
      case 1:
        startCollection(reader, grammar, state, localName, attributes);
        return;
      case 2:
        startItem(reader, grammar, state, localName, attributes);
        break;
      case 4:
        startResourceChild(reader, grammar, state, localName, attributes);
        break;
      case 6:
        if (grammar.coordinateSystems && state.collection == grammar.resources && state.resource &&
            state.coordinateSystem != nullptr && named(localName, DWFXMLVocabulary::kElementProperty)) {
          addOwnedProperty(*state.coordinateSystem, reader.elementBuilder()->buildProperty(attributes));
        }
        break;
      default:
        break;
    }
    if constexpr (requires { reader.provideBookmark(std::unique_ptr<DWFBookmark>()); }) {
      if (takes(state, grammar.bookmark) && named(localName, DWFXMLVocabulary::kElementBookmark)) {
        startNestedBookmark(reader, state, depth, attributes);
      }
    }
  }

  static void addOwnedProperty(DWFPropertyContainer& container, DWFProperty* built) {
    std::unique_ptr<DWFProperty> property(built);
    if (!property) return;
    container.addProperty(property.get(), true);
    property.release();
  }

  template <class Reader>
  static void startCollection(Reader& reader, const tDescriptorGrammar& grammar, tState& state, const char* localName,
                              const char** attributes) {
    using namespace DWFXMLVocabulary;
    state.collection = 0;
    if (takes(state, grammar.properties) && named(localName, kElementProperties)) {
      state.collection = grammar.properties;
    } else if (takes(state, grammar.resources) && named(localName, kElementResources)) {
      state.collection = grammar.resources;
    } else if (takes(state, grammar.paper) && named(localName, kElementPaper)) {
      if constexpr (requires { reader.providePaper(std::unique_ptr<DWFPaper>()); }) {
        reader.providePaper(std::unique_ptr<DWFPaper>(reader.elementBuilder()->buildPaper(attributes)));
      }
    } else if (takes(state, grammar.units) && named(localName, kElementUnits)) {
      if constexpr (requires { reader.provideUnits(std::unique_ptr<DWFUnits>()); }) {
        reader.provideUnits(std::unique_ptr<DWFUnits>(reader.elementBuilder()->buildUnits(attributes)));
      }
    } else if (takes(state, grammar.bookmark) && named(localName, kElementBookmark)) {
      state.openBookmarks.clear();
      state.bookmarkTree.reset(reader.elementBuilder()->buildBookmark(attributes));
      if (state.bookmarkTree) state.openBookmarks.push_back(state.bookmarkTree.get());
      state.collection = grammar.bookmark;
    }
  }

  template <class Reader>
  static void startItem(Reader& reader, const tDescriptorGrammar& grammar, tState& state, const char* localName,
                        const char** attributes) {
    using namespace DWFXMLVocabulary;
    if (state.collection == 0) return;
    if (state.collection == grammar.properties) {
      if (named(localName, kElementProperty)) {
        reader.provideProperty(std::unique_ptr<DWFProperty>(reader.elementBuilder()->buildProperty(attributes)));
      }
      return;
    }
    if (state.collection != grammar.resources) return;
    DWFXMLElementBuilder& builder = *reader.elementBuilder();
    DWFPackageReader* packageReader = reader.packageReader();
    // The resource read before belongs to no element any more.
    state.resource.reset();
    state.resourceKind = DWFSectionDescriptorReader::eNoResource;
    state.coordinateSystem = nullptr;
    tKind kind = DWFSectionDescriptorReader::eNoResource;
    std::unique_ptr<DWFResource> built;
    if (takes(state, grammar.resource) &&
        (named(localName, kElementResource) || named(localName, kElementContentResource))) {
      built.reset(builder.buildResource(attributes, packageReader));
      if (grammar.sectionContentResources && built && built->role() == kRoleContentDefinition) {
        built.reset();
        built.reset(asResource(builder.buildSectionContentResource(attributes, packageReader)));
      }
      kind = DWFSectionDescriptorReader::ePlainResource;
    } else if (takes(state, grammar.fontResource) && named(localName, kElementFontResource)) {
      built.reset(builder.buildFontResource(attributes, packageReader));
      kind = DWFSectionDescriptorReader::eFontResource;
    } else if (takes(state, grammar.graphicResource) && named(localName, kElementGraphicResource)) {
      built.reset(builder.buildGraphicResource(attributes, packageReader));
      kind = DWFSectionDescriptorReader::eGraphicResource;
    } else if (takes(state, grammar.imageResource) && named(localName, kElementImageResource)) {
      built.reset(builder.buildImageResource(attributes, packageReader));
      kind = DWFSectionDescriptorReader::eImageResource;
    } else if (takes(state, grammar.contentPresentationResource) &&
               named(localName, kElementContentPresentationResource)) {
      built.reset(asResource(builder.buildContentPresentationResource(attributes, packageReader)));
      kind = DWFSectionDescriptorReader::eContentPresentationResource;
    } else if (takes(state, grammar.signatureResource) && named(localName, kElementSignatureResource)) {
      built.reset(builder.buildSignatureResource(attributes, packageReader));
      kind = DWFSectionDescriptorReader::eSignatureResource;
    }
    if (!built) return;
    state.resource = std::move(built);
    state.resourceKind = kind;
  }

  template <class Reader>
  static void startResourceChild(Reader& reader, const tDescriptorGrammar& grammar, tState& state,
                                 const char* localName, const char** attributes) {
    using namespace DWFXMLVocabulary;
    if (state.collection == 0 || state.collection != grammar.resources || !state.resource) return;
    DWFXMLElementBuilder& builder = *reader.elementBuilder();
    if (named(localName, kElementProperty)) {
      addOwnedProperty(*state.resource, builder.buildProperty(attributes));
    } else if (grammar.coordinateSystems && named(localName, kElementCoordinateSystem)) {
      DWFGraphicResource* graphic = dynamic_cast<DWFGraphicResource*>(state.resource.get());
      if (graphic == nullptr) return;
      std::unique_ptr<DWFCoordinateSystem> system(builder.buildCoordinateSystem(attributes));
      if (!system) return;
      graphic->addCoordinateSystem(system.get());
      state.coordinateSystem = system.release();
    } else if (grammar.relationships && named(localName, kElementRelationship)) {
      std::unique_ptr<DWFResourceRelationship> relationship(builder.buildResourceRelationship(attributes));
      if (!relationship) return;
      state.resource->addRelationship(relationship.get());
      relationship.release();
    }
  }

  template <class Reader>
  static void startNestedBookmark(Reader& reader, tState& state, uint32_t depth, const char** attributes) {
    // Top-level bookmarks open their collection (above); a nested one needs its parent open.
    if (depth < 2 || state.openBookmarks.size() < depth - 1) return;
    std::unique_ptr<DWFBookmark> bookmark(reader.elementBuilder()->buildBookmark(attributes));
    if (!bookmark) return;
    DWFBookmark* child = bookmark.get();
    state.openBookmarks[depth - 2]->addChildBookmark(bookmark.release());
    state.openBookmarks.resize(depth - 1);
    state.openBookmarks.push_back(child);
  }

  template <class Reader>
  static void end(Reader& reader, const tDescriptorGrammar& grammar, tState& state) {
    // An end without a start (only a caller driving the reader by hand makes one) is ignored.
    if (reader._depth == 0) return;
    const uint32_t depth = --reader._depth;
    if (depth == 1) {
      state.collection = 0;
      if constexpr (requires { reader.provideBookmark(std::unique_ptr<DWFBookmark>()); }) {
        if (state.bookmarkTree) {
          state.openBookmarks.clear();
          reader.provideBookmark(std::move(state.bookmarkTree));
        }
      }
    } else if (depth == 2 && state.collection != 0 && state.collection == grammar.resources && state.resource) {
      endResource(reader, grammar, state);
    }
  }

  template <class Reader>
  static void endResource(Reader& reader, const tDescriptorGrammar& grammar, tState& state) {
    // Taken out first: whatever the receiver does, the resource is no longer being read.
    std::unique_ptr<DWFResource> resource(std::move(state.resource));
    const tKind kind = state.resourceKind;
    state.resourceKind = DWFSectionDescriptorReader::eNoResource;
    state.coordinateSystem = nullptr;
    // Provided as the kind it was built as, which the element's name chose.
    switch (kind) {
      case DWFSectionDescriptorReader::ePlainResource:
        if (takes(state, grammar.resource)) reader.provideResource(std::move(resource));
        break;
      case DWFSectionDescriptorReader::eFontResource:
        if constexpr (requires { reader.provideFontResource(std::unique_ptr<DWFFontResource>()); }) {
          if (takes(state, grammar.fontResource)) reader.provideFontResource(downcast<DWFFontResource>(resource));
        }
        break;
      case DWFSectionDescriptorReader::eGraphicResource:
        if constexpr (requires { reader.provideGraphicResource(std::unique_ptr<DWFGraphicResource>()); }) {
          if (takes(state, grammar.graphicResource))
            reader.provideGraphicResource(downcast<DWFGraphicResource>(resource));
        }
        break;
      case DWFSectionDescriptorReader::eImageResource:
        if constexpr (requires { reader.provideImageResource(std::unique_ptr<DWFImageResource>()); }) {
          if (takes(state, grammar.imageResource)) reader.provideImageResource(downcast<DWFImageResource>(resource));
        }
        break;
      case DWFSectionDescriptorReader::eContentPresentationResource:
        if constexpr (requires { reader.provideContentPresentationResource(std::unique_ptr<DWFResource>()); }) {
          if (takes(state, grammar.contentPresentationResource)) {
            reader.provideContentPresentationResource(std::move(resource));
          }
        }
        break;
      case DWFSectionDescriptorReader::eSignatureResource:
        if constexpr (requires { reader.provideSignatureResource(std::unique_ptr<DWFSignatureResource>()); }) {
          if (takes(state, grammar.signatureResource)) {
            reader.provideSignatureResource(downcast<DWFSignatureResource>(resource));
          }
        }
        break;
      default:
        break;
    }
  }

  // The resource was built as Kind (its kind was recorded with it).
  template <class Kind>
  static std::unique_ptr<Kind> downcast(std::unique_ptr<DWFResource>& resource) {
    return std::unique_ptr<Kind>(static_cast<Kind*>(resource.release()));
  }

  template <class Reader>
  static void discard(Reader& reader, tState& state) noexcept {
    reader._depth = 0;
    state.collection = 0;
    state.resource.reset();
    state.resourceKind = DWFSectionDescriptorReader::eNoResource;
    state.coordinateSystem = nullptr;
    state.openBookmarks.clear();
    state.bookmarkTree.reset();
  }
};

}  // namespace DWFToolkit

#endif
