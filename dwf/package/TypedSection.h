// What the typed sections (global, ePlot, eModel, data, signature) share in their sources,
// written once: reading the descriptor with the section itself, and the provide operations
// that each of them answers alike. Private to the typed sections' sources.
#ifndef DWF_PACKAGE_TYPEDSECTION_H
#define DWF_PACKAGE_TYPEDSECTION_H

#include <memory>
#include <utility>

#include "dwf/package/Section.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

// readDescriptor of a typed section: a null reader means the section's own reader face, which
// is put back between documents when a parse fails (what it was reading is freed), so that
// the next descriptor is read from its root again.
template <class OwnReader>
DWFResource* DWFReadTypedDescriptor(DWFSection& section, OwnReader& own, DWFCore::DWFXMLCallback* reader) {
  if (reader != nullptr) return section.DWFSection::readDescriptor(reader);
  try {
    return section.DWFSection::readDescriptor(&own);
  } catch (...) {
    own.discardPendingDocument();
    throw;
  }
}

}  // namespace DWFToolkit

// The descriptor's "name" is the section's title, its "version" the version.
#define DWF_TYPED_SECTION_KEEPS_NAME_AND_VERSION(Section) \
  const char* Section::provideName(const char* name) {    \
    setTitle(DWFCore::DWFString(name));                   \
    return name;                                          \
  }                                                       \
  double Section::provideVersion(double version) {        \
    setVersion(version);                                  \
    return version;                                       \
  }

#define DWF_TYPED_SECTION_KEEPS_OBJECT_ID(Section)             \
  const char* Section::provideObjectID(const char* objectId) { \
    setObjectID(DWFCore::DWFString(objectId));                 \
    return objectId;                                           \
  }

#define DWF_TYPED_SECTION_KEEPS_PLOT_ORDER(Section)    \
  double Section::providePlotOrder(double plotOrder) { \
    setPlotOrder(plotOrder);                           \
    return plotOrder;                                  \
  }

// readsHidden: whether "_Label", "_LabelIconResourceID" and "_InitialURI" set their members.
#define DWF_TYPED_SECTION_KEEPS_PROPERTIES(Section, readsHidden)                                 \
  std::unique_ptr<DWFProperty> Section::provideProperty(std::unique_ptr<DWFProperty> property) { \
    keepDescriptorProperty(std::move(property), readsHidden);                                    \
    return nullptr;                                                                              \
  }

// Each resource kind the descriptor provides through Operation joins the section's resources.
#define DWF_TYPED_SECTION_KEEPS_RESOURCES(Section, Kind, Operation)          \
  std::unique_ptr<Kind> Section::Operation(std::unique_ptr<Kind> resource) { \
    keepDescriptorResource(std::move(resource));                             \
    return nullptr;                                                          \
  }

#endif
