// Helpers shared by the section descriptor reader tests and benchmarks: one recording subclass
// per reader that logs each provide call as a line and owns what it is handed (or hands it
// back, for the reader to free), and reading a document whole or one byte per read.
#ifndef TESTS_DWF_PACKAGE_DESCRIPTORREADERTESTSUPPORT_H
#define TESTS_DWF_PACKAGE_DESCRIPTORREADERTESTSUPPORT_H

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "dwf/package/Bookmark.h"
#include "dwf/package/CoordinateSystem.h"
#include "dwf/package/DataSectionDescriptorReader.h"
#include "dwf/package/EModelSectionDescriptorReader.h"
#include "dwf/package/EPlotSectionDescriptorReader.h"
#include "dwf/package/FontResource.h"
#include "dwf/package/GlobalSectionDescriptorReader.h"
#include "dwf/package/GraphicResource.h"
#include "dwf/package/ImageResource.h"
#include "dwf/package/Paper.h"
#include "dwf/package/Property.h"
#include "dwf/package/Resource.h"
#include "dwf/package/ResourceRelationship.h"
#include "dwf/package/SignatureResource.h"
#include "dwf/package/SignatureSectionDescriptorReader.h"
#include "dwf/package/Units.h"
#include "dwfcore/XMLParser.h"
#include "tests/dwf/package/PackageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace descriptor_test {

using namespace DWFToolkit;
using package_test::utf8;

// Joins the properties as "{name=value,name=value}" in write order, so that the log also shows
// their order. A container without properties gives an empty string rather than "{}", which lets
// callers leave the part out. The caller owns the iterator, and a null one counts as no
// properties.
inline std::string describeProperties(DWFPropertyContainer& container) {
  std::string text;
  std::unique_ptr<DWFPropertyContainer::tOrderedIterator> it(container.getPropertiesInWriteOrder());
  for (; it && it->hasCurrent(); it->advance()) {
    DWFProperty& property = *it->get();
    text += (text.empty() ? "" : ",") + utf8(property.getName()) + "=" + utf8(property.getValue());
  }
  return text.empty() ? text : "{" + text + "}";
}

// Kind href (role) {properties} cs[name{properties}...] rel[objectId type...]
inline std::string describe(DWFResource& resource) {
  // The casts run from top to bottom and the first match names the kind. A class that derives from
  // another one in this chain has to be tested before its base, or it would be reported as the
  // base. What matches none stays "Resource".
  std::string kind = "Resource";
  if (dynamic_cast<DWFImageResource*>(&resource) != nullptr) {
    kind = "Image";
  } else if (dynamic_cast<DWFGraphicResource*>(&resource) != nullptr) {
    kind = "Graphic";
  } else if (dynamic_cast<DWFFontResource*>(&resource) != nullptr) {
    kind = "Font";
  } else if (dynamic_cast<DWFSignatureResource*>(&resource) != nullptr) {
    kind = "Signature";
  }
  // The role is printed even when it is empty, as "()", whereas the parts after it appear when
  // they have content.
  std::string text = kind + " " + utf8(resource.href()) + " (" + utf8(resource.role()) + ")";
  const std::string properties = describeProperties(resource);
  if (!properties.empty()) text += " " + properties;
  // This cast is separate from the choice of kind: whatever can be seen as a graphic resource
  // lists its coordinate systems, under whichever name it was given above.
  if (auto* graphic = dynamic_cast<DWFGraphicResource*>(&resource)) {
    std::unique_ptr<DWFGraphicResource::tCoordinateSystemIterator> systems(graphic->coordinateSystems());
    std::string list;
    for (; systems->hasCurrent(); systems->advance()) {
      // The properties follow the name without a space, so two systems read like "a{n=v} b".
      list += (list.empty() ? "" : " ") + utf8(systems->get()->name()) + describeProperties(*systems->get());
    }
    if (!list.empty()) text += " cs[" + list + "]";
  }
  std::string relationships;
  // Each relationship adds its resource id and type, separated by a space like the relationships
  // themselves. Two of them read "id1 type1 id2 type2", so the words have to be taken in pairs.
  for (std::size_t i = 0; i < resource.relationships().size(); ++i) {
    DWFResourceRelationship& relationship = *resource.relationships()[i];
    relationships +=
        (relationships.empty() ? "" : " ") + utf8(relationship.resourceID()) + " " + utf8(relationship.type());
  }
  if (!relationships.empty()) text += " rel[" + relationships + "]";
  return text;
}

// name(child,child(grandchild)) without recursion limits of its own: trees in these tests are
// shallow, the deep one is checked by counting.
inline std::string describe(const DWFBookmark& bookmark) {
  // A leaf is just its name. A parent puts its children in parentheses by calling this function
  // for each: a root with the children "a" and "b", where "b" has the child "c", becomes
  // "root(a,b(c))". The depth of the calls follows the depth of the tree.
  std::string text = utf8(bookmark.name());
  if (bookmark.getChildBookmarks().empty()) return text;
  text += "(";
  for (std::size_t i = 0; i < bookmark.getChildBookmarks().size(); ++i) {
    text += (i == 0 ? "" : ",") + describe(*bookmark.getChildBookmarks()[i]);
  }
  return text + ")";
}

inline std::string describe(DWFProperty& property) {
  return utf8(property.getName()) + "=" + utf8(property.getValue());
}

// A white paper of 8.5 by 11 becomes "8.5 x 11 FFFFFF". The unit is not part of the line, so a
// test that cares about it has to look at the paper itself.
inline std::string describe(DWFPaper& paper) {
  char text[96];
  std::snprintf(text, sizeof text, "%g x %g %06X", paper.width(), paper.height(), paper.color());
  return text;
}

inline std::string describe(DWFUnits& units) { return utf8(units.type()); }

// Uses six significant digits without trailing zeros: 1.0 becomes "1" and 1234567 becomes
// "1.23457e+06". Values that differ beyond the sixth digit look alike in the log.
inline std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// What a recorder saw, and what it keeps.
struct Log {
  // One line per provide call in the order of the calls, so comparing the whole vector checks
  // order as well as content.
  std::vector<std::string> lines;
  // Objects of unrelated types share one list as shared_ptr<void>. They live as long as the log.
  std::vector<std::shared_ptr<void>> kept;
  // Hand every object back, so that the reader frees it.
  bool handBack = false;

  // Logs an object and decides who owns it afterwards. The describe overload follows from T, the
  // type in the provide call's signature, so a resource of any kind goes through the DWFResource
  // overload, which then finds its real class.
  template <class T>
  std::unique_ptr<T> take(const char* what, std::unique_ptr<T> object) {
    // The line is made before the object is moved away below; afterwards the pointer would be
    // empty and the log would say "null".
    lines.push_back(std::string(what) + " " + (object ? describe(*object) : std::string("null")));
    if (handBack) return object;
    // The shared_ptr is first made for T and then converted to void. That way it keeps the deleter
    // for T, and the object is destroyed with its proper type.
    kept.push_back(std::shared_ptr<T>(std::move(object)));
    // Null goes back because ownership has stayed with the log; returning the object as well would
    // give it two owners.
    return nullptr;
  }
  // Copies the text into the log and passes the same pointer on, so the reader goes on as if
  // nothing had listened. The value must not be null, since it is appended to a std::string.
  const char* text(const char* what, const char* value) {
    lines.push_back(std::string(what) + " " + value);
    return value;
  }
  double value(const char* what, double value) {
    lines.push_back(std::string(what) + " " + number(value));
    return value;
  }
};

// Defines one overriding provide method per use. The second argument is both pasted into the
// method name and turned into the log label: (DWFPaper, Paper) yields providePaper, whose lines
// start with "Paper". The class that uses it needs a member called log.
#define DESCRIPTOR_TEST_RECORDS(Kind, what)                                    \
  std::unique_ptr<Kind> provide##what(std::unique_ptr<Kind> object) override { \
    return log.take(#what, std::move(object));                                 \
  }

// The label tells which provide method was called and the text after it tells the object's real
// class, so a font handed to provideFontResource reads "FontResource Font href (role)". A mismatch
// between method and class is thus visible in the log.
class GlobalRecorder : public DWFGlobalSectionDescriptorReader {
 public:
  // Public so that a test can read the lines afterwards and can set handBack, which has to happen
  // before parsing to affect the objects of that parse.
  Log log;
  explicit GlobalRecorder(uint32_t mask = eProvideAll) : DWFGlobalSectionDescriptorReader(nullptr, mask) {}
  const char* provideName(const char* name) override { return log.text("Name", name); }
  double provideVersion(double version) override { return log.value("Version", version); }
  DESCRIPTOR_TEST_RECORDS(DWFProperty, Property)
  DESCRIPTOR_TEST_RECORDS(DWFResource, Resource)
  DESCRIPTOR_TEST_RECORDS(DWFFontResource, FontResource)
  DESCRIPTOR_TEST_RECORDS(DWFGraphicResource, GraphicResource)
  DESCRIPTOR_TEST_RECORDS(DWFImageResource, ImageResource)
  DESCRIPTOR_TEST_RECORDS(DWFBookmark, Bookmark)
};

// Records the plot values and the paper as well. The mask goes unchanged to the base class, so a
// test can pass a narrower one and see in the log which calls remain.
class EPlotRecorder : public DWFEPlotSectionDescriptorReader {
 public:
  Log log;
  explicit EPlotRecorder(uint32_t mask = eProvideAll) : DWFEPlotSectionDescriptorReader(nullptr, mask) {}
  const char* provideName(const char* name) override { return log.text("Name", name); }
  const char* provideObjectID(const char* id) override { return log.text("ObjectID", id); }
  double provideVersion(double version) override { return log.value("Version", version); }
  double providePlotOrder(double order) override { return log.value("PlotOrder", order); }
  // The colour is logged as at least six hexadecimal digits. The buffer lasts for this call alone,
  // which is enough because the log copies it, and the return value is the number itself, not the
  // text.
  uint32_t provideColor(uint32_t color) override {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", color);
    log.text("Color", text);
    return color;
  }
  // Two of the uses below share the type DWFResource but differ in name, so ordinary resources and
  // content presentation resources are told apart by their label alone.
  DESCRIPTOR_TEST_RECORDS(DWFPaper, Paper)
  DESCRIPTOR_TEST_RECORDS(DWFProperty, Property)
  DESCRIPTOR_TEST_RECORDS(DWFResource, Resource)
  DESCRIPTOR_TEST_RECORDS(DWFFontResource, FontResource)
  DESCRIPTOR_TEST_RECORDS(DWFGraphicResource, GraphicResource)
  DESCRIPTOR_TEST_RECORDS(DWFImageResource, ImageResource)
  DESCRIPTOR_TEST_RECORDS(DWFResource, ContentPresentationResource)
};

// Units take the place that paper has in the ePlot recorder. Object id and colour are not
// overridden here, so they leave no lines.
class EModelRecorder : public DWFEModelSectionDescriptorReader {
 public:
  Log log;
  explicit EModelRecorder(uint32_t mask = eProvideAll) : DWFEModelSectionDescriptorReader(nullptr, mask) {}
  const char* provideName(const char* name) override { return log.text("Name", name); }
  double provideVersion(double version) override { return log.value("Version", version); }
  double providePlotOrder(double order) override { return log.value("PlotOrder", order); }
  DESCRIPTOR_TEST_RECORDS(DWFUnits, Units)
  DESCRIPTOR_TEST_RECORDS(DWFProperty, Property)
  DESCRIPTOR_TEST_RECORDS(DWFResource, Resource)
  DESCRIPTOR_TEST_RECORDS(DWFFontResource, FontResource)
  DESCRIPTOR_TEST_RECORDS(DWFGraphicResource, GraphicResource)
  DESCRIPTOR_TEST_RECORDS(DWFImageResource, ImageResource)
  DESCRIPTOR_TEST_RECORDS(DWFResource, ContentPresentationResource)
};

// There is no override for graphic resources in this recorder, so a log from it never has a
// "GraphicResource" line.
class DataRecorder : public DWFDataSectionDescriptorReader {
 public:
  Log log;
  explicit DataRecorder(uint32_t mask = eProvideAll) : DWFDataSectionDescriptorReader(nullptr, mask) {}
  const char* provideName(const char* name) override { return log.text("Name", name); }
  const char* provideObjectID(const char* id) override { return log.text("ObjectID", id); }
  double provideVersion(double version) override { return log.value("Version", version); }
  double providePlotOrder(double order) override { return log.value("PlotOrder", order); }
  DESCRIPTOR_TEST_RECORDS(DWFProperty, Property)
  DESCRIPTOR_TEST_RECORDS(DWFResource, Resource)
  DESCRIPTOR_TEST_RECORDS(DWFFontResource, FontResource)
  DESCRIPTOR_TEST_RECORDS(DWFImageResource, ImageResource)
  DESCRIPTOR_TEST_RECORDS(DWFResource, ContentPresentationResource)
};

// Signature resources get a label of their own here; plot order, fonts, graphics and images have
// no override.
class SignatureRecorder : public DWFSignatureSectionDescriptorReader {
 public:
  Log log;
  explicit SignatureRecorder(uint32_t mask = eProvideAll) : DWFSignatureSectionDescriptorReader(nullptr, mask) {}
  const char* provideName(const char* name) override { return log.text("Name", name); }
  const char* provideObjectID(const char* id) override { return log.text("ObjectID", id); }
  double provideVersion(double version) override { return log.value("Version", version); }
  DESCRIPTOR_TEST_RECORDS(DWFProperty, Property)
  DESCRIPTOR_TEST_RECORDS(DWFResource, Resource)
  DESCRIPTOR_TEST_RECORDS(DWFSignatureResource, SignatureResource)
};

#undef DESCRIPTOR_TEST_RECORDS

// Reads document into reader, piece bytes per read (0: all at once).
inline void parse(DWFCore::DWFXMLCallback& reader, const std::string& document, std::size_t piece = 0) {
  // For piece 0 the size is the document's length plus one, so a single read can take it whole and
  // the size is at least 1 even for an empty document. A piece of 1 splits names, values and
  // multi-byte characters across reads, which should not change the log.
  dwftest::PieceStream stream(document, piece == 0 ? document.size() + 1 : piece);
  // The parser calls back into the reader during parseDocument, so the log is complete when this
  // function returns.
  DWFCore::DWFXMLParser parser(reader);
  parser.parseDocument(stream);
}

}  // namespace descriptor_test

#endif
