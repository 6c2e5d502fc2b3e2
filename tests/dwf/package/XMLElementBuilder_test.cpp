// DWFXMLElementBuilder: each build operation makes its class, hands it the attribute list and
// returns it; a refused list reaches the caller and leaves nothing allocated (LeakSanitizer
// watches these tests); DWFDependency ignores whatever it is given.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <set>

#include "dwf/package/Bookmark.h"
#include "dwf/package/CoordinateSystem.h"
#include "dwf/package/DefinedObject.h"
#include "dwf/package/DefinedObjectInstance.h"
#include "dwf/package/Dependency.h"
#include "dwf/package/FontResource.h"
#include "dwf/package/GraphicResource.h"
#include "dwf/package/ImageResource.h"
#include "dwf/package/Interface.h"
#include "dwf/package/Paper.h"
#include "dwf/package/Property.h"
#include "dwf/package/PropertySet.h"
#include "dwf/package/Resource.h"
#include "dwf/package/ResourceRelationship.h"
#include "dwf/package/SectionContentResource.h"
#include "dwf/package/SignatureResource.h"
#include "dwf/package/Source.h"
#include "dwf/package/Units.h"
#include "dwf/package/XMLElementBuilder.h"
#include "dwf/presentation/ContentPresentation.h"
#include "dwf/presentation/ContentPresentationModelViewNode.h"
#include "dwf/presentation/ContentPresentationReferenceNode.h"
#include "dwf/presentation/ContentPresentationResource.h"
#include "dwf/presentation/PackageContentPresentations.h"
#include "dwf/presentation/ContentPresentationNode.h"
#include "dwf/presentation/ContentPresentationView.h"
#include "dwf/presentation/PropertyReference.h"
#include "tests/dwf/package/PackageTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::throwsWith;
using package_test::utf8;

namespace {

// A null-terminated attribute list over literal texts.
struct Attributes {
  // Holds the pointers only, not copies of the texts, so the texts must outlive the list. String
  // literals do.
  std::vector<const char*> list;
  // The terminator is added here so that no row has to write it. An empty list becomes a single
  // null entry, which is a valid list without attributes and not the same as a null pointer.
  Attributes(std::initializer_list<const char*> pairs) : list(pairs) { list.push_back(nullptr); }
  // The pointer is good as long as this object lives and its vector is not changed. The method is
  // not const, so a row has to be reached through a non-const reference to use it.
  const char** get() { return list.data(); }
};

// Stands in for a package: the resource keeps the pointer and must hand it back untouched.
DWFPackageReader* const kPackageReader = reinterpret_cast<DWFPackageReader*>(0x1000);

// Every row turns what it built into one line of text, so a single loop can compare objects of
// unrelated classes. Each function takes ownership of the element first, which frees it once the
// text is made.
TEST(XMLElementBuilder, EachOperationBuildsItsClassFromTheAttributes) {
  DWFXMLElementBuilder builder;
  struct Row {
    const char* what;
    Attributes attributes;
    // Builds from the attributes and describes the result.
    std::function<std::string(DWFXMLElementBuilder&, const char**)> build;
    // The texts depend on the exact spacing and separators used in the row's function; change both
    // together.
    std::string expected;
  };
  Row rows[] = {
      {"a resource keeps its package reader and reads its attributes",
       {"dwf:role", "descriptor", "mime", "text/xml", "href", "a\\b.xml", "role", "ignored"},
       [](DWFXMLElementBuilder& b, const char** a) {
         // The list names the role twice. The prefixed "descriptor" comes first and is kept, and
         // the later plain "ignored" has no effect.
         std::unique_ptr<DWFResource> r(b.buildResource(a, kPackageReader));
         return std::string(r->packageReader() == kPackageReader ? "reader " : "no reader ") + utf8(r->role()) +
                " " + utf8(r->mime()) + " " + utf8(r->href());
       },
       "reader descriptor text/xml a\\b.xml"},
      {"a defined object takes the first id, prefixed or not",
       {"eModel:id", "7", "id", "8", "children", "x y"},
       [](DWFXMLElementBuilder& b, const char** a) {
         // Again the first match counts: eModel:id gives 7 before id could give 8. The children
         // attribute creates no child objects, so the count stays 0 although two names are listed.
         std::unique_ptr<DWFDefinedObject> o(b.buildDefinedObject(a));
         return utf8(o->id()) + " children:" + std::to_string(o->children().size());
       },
       "7 children:0"},
      {"an instance gets the sequence before its attributes are read",
       {"id", "I", "object", "7", "nodes", "7", "children", "  a  b "},
       [](DWFXMLElementBuilder& b, const char** a) {
         // The sequence number is an argument of the operation and not an attribute, so 41 must
         // survive the reading of the list.
         std::unique_ptr<DWFDefinedObjectInstance> i(b.buildDefinedObjectInstance(a, 41));
         std::string text = utf8(i->id()) + " seq " + std::to_string(i->sequence()) + " object " +
                            utf8(i->objectID()) + " nodes " + utf8(i->nodes()) + " children";
         // The text "  a  b " is split at its spaces, and leading, doubled and trailing ones
         // produce no empty entries: exactly a and b are left.
         for (const DWFString& child : i->childIDs()) text += " " + utf8(child);
         return text;
       },
       "I seq 41 object 7 nodes 7 children a b"},
      {"a property reads its five fields and keeps a custom attribute",
       {"name", "Width", "value", "0.9", "category", "Door", "type", "float", "units", "m", "demo:source", "sched"},
       [](DWFXMLElementBuilder& b, const char** a) {
         std::unique_ptr<DWFProperty> p(b.buildProperty(a));
         // Custom attributes are grouped by prefix and then by name. The name demo:source is split
         // at the colon into the prefix "demo" and the name "source", which the loop below puts
         // together again.
         const DWFProperty::tAttributeMap custom = p->getXMLAttributes();
         std::string text = utf8(p->getName()) + "|" + utf8(p->getValue()) + "|" + utf8(p->getCategory()) + "|" +
                            utf8(p->getType()) + "|" + utf8(p->getUnits());
         for (const auto& [prefix, pairs] : custom) {
           for (const auto& [name, value] : pairs) text += "|" + utf8(prefix) + ":" + utf8(name) + "=" + utf8(value);
         }
         return text;
       },
       "Width|0.9|Door|float|m|demo:source=sched"},
      {"a property set has an empty label and leaves its refs unresolved",
       {"id", "S", "refs", "A B ", "closed", "true"},
       [](DWFXMLElementBuilder& b, const char** a) {
         // The references cannot be resolved while the set is being built, since they are only
         // identifiers. The operation leaves them in this list for the caller to resolve.
         DWFCore::DWFXMLBuildable::tUnresolvedList unresolved;
         std::unique_ptr<DWFPropertySet> s(b.buildPropertySet(a, unresolved));
         std::string text = utf8(s->id()) + " label[" + utf8(s->getLabel()) + "]" + (s->isClosed() ? " closed" : "");
         // The brackets make the blank at the end visible: the ids are passed on as the raw text
         // "A B ", neither split nor trimmed.
         for (const auto& entry : unresolved) text += " kind " + std::to_string(entry.kind) + " [" + utf8(entry.ids) + "]";
         return text;
       },
       "S label[] closed kind 0 [A B ]"},
      {"a relationship has no target and reads objectId and type",
       {"ePlot:objectId", "R1", "type", "thumbnail"},
       [](DWFXMLElementBuilder& b, const char** a) {
         // The relationship knows its resource only by identifier after the build. The pointer to
         // the target stays null, so code that uses it has to set it first or test for null.
         std::unique_ptr<DWFResourceRelationship> r(b.buildResourceRelationship(a));
         return std::string(r->target() == nullptr ? "no target " : "target ") + utf8(r->resourceID()) + " " +
                utf8(r->type());
       },
       "no target R1 thumbnail"},
      {"a presentation reads its id and label, no prefix stripped",
       {"dwf:id", "x", "id", "P", "label", "Plan"},
       [](DWFXMLElementBuilder& b, const char** a) {
         // Presentation elements compare the full attribute name. If the prefix were removed here,
         // dwf:id would come first and the id would be "x" instead of "P".
         std::unique_ptr<DWFContentPresentation> p(b.buildContentPresentation(a));
         return utf8(p->id()) + " " + utf8(p->label());
       },
       "P Plan"},
      {"a view takes its set id with the default flag",
       {"id", "V", "setId", "S"},
       [](DWFXMLElementBuilder& b, const char** a) {
         // The list says nothing about missing properties, so the flag printed is the default,
         // which is on.
         std::unique_ptr<DWFContentPresentationView> v(b.buildContentPresentationView(a));
         return utf8(v->id()) + " " + utf8(v->propertySetID()) + (v->useDefaultPropertyIfMissing() ? " default" : "");
       },
       "V S default"},
      {"a property reference is built with an empty id and reads its own",
       {"name", "Width", "category", "Door", "id", "R"},
       [](DWFXMLElementBuilder& b, const char** a) {
         // The id arrives last in the list, after name and category, and is still read: the order
         // of different attributes does not matter.
         std::unique_ptr<DWFPropertyReference> r(b.buildPropertyReference(a));
         return utf8(r->id()) + " " + utf8(r->name()) + " " + utf8(r->category());
       },
       "R Width Door"},
      {"a node reads its flags",
       {"id", "N", "hidden", "true", "exclusivity", "1"},
       [](DWFXMLElementBuilder& b, const char** a) {
         // Only one of the two flags comes out set: "true" is accepted for hidden, while "1" is
         // not taken as true for exclusivity.
         std::unique_ptr<DWFContentPresentationNode> n(b.buildContentPresentationNode(a));
         return utf8(n->id()) + (n->hidden() ? " hidden" : "") + (n->exclusivity() ? " exclusive" : "");
       },
       "N hidden"},
      {"a reference node reads the node's attributes and its own",
       {"uri", "u", "id", "R", "contentElementRefs", "e1 e2 ", "resourceURI", "resource=X"},
       [](DWFXMLElementBuilder& b, const char** a) {
         // One pass over the list has to serve both the node's attributes and those of the
         // reference node, whatever their order. The element references keep their trailing blank,
         // so they are stored as text and not split here.
         std::unique_ptr<DWFContentPresentationReferenceNode> n(b.buildContentPresentationReferenceNode(a));
         return utf8(n->id()) + "|" + utf8(n->contentElementRefs()) + "|" + utf8(n->resourceURI()) + "|" +
                utf8(n->uri());
       },
       "R|e1 e2 |resource=X|u"},
      {"a model-view node reads its reset flags",
       {"resetFlags", "12abc", "label", "M"},
       [](DWFXMLElementBuilder& b, const char** a) {
         // The number is read from the front of the text and stops at the first character that is
         // no digit, so "12abc" gives 12 and is not refused.
         std::unique_ptr<DWFContentPresentationModelViewNode> n(b.buildContentPresentationModelViewNode(a));
         return utf8(n->label()) + " " + std::to_string(n->getResetFlags());
       },
       "M 12"},
      {"a presentation resource is a resource with its package reader",
       {"role", "content presentation", "href", "p.xml"},
       [](DWFXMLElementBuilder& b, const char** a) {
         // The role contains a blank and must arrive whole; it is a single value, unlike the
         // attributes that hold lists.
         std::unique_ptr<DWFContentPresentationResource> r(b.buildContentPresentationResource(a, kPackageReader));
         return std::string(r->packageReader() == kPackageReader ? "reader " : "no reader ") + utf8(r->role()) + " " +
                utf8(r->href());
       },
       "reader content presentation p.xml"},
      {"the package presentations take the first href, dwf: stripped",
       {"dwf:href", "a.presentations.xml", "href", "b"},
       [](DWFXMLElementBuilder& b, const char** a) {
         // The first href wins with its prefix ignored, so "b" is never used. This differs from
         // the presentation above, which reads prefixed names as other names.
         std::unique_ptr<DWFPackageContentPresentations> p(b.buildPackageContentPresentations(a, kPackageReader));
         return utf8(p->href());
       },
       "a.presentations.xml"},
      {"a dependency drops everything it is given",
       {"id", "D", "href", "x"},
       [](DWFXMLElementBuilder& b, const char** a) {
         // The class offers nothing to compare, so the row can only show that an object was made
         // and that its attributes caused no exception.
         std::unique_ptr<DWFDependency> d(b.buildDependency(a));
         return std::string(d ? "built" : "null");
       },
       "built"},
  };
  // The rows are taken by non-const reference because get() is not const. The name of the row is
  // printed on failure, as the texts alone do not always tell which element was built.
  for (Row& row : rows) EXPECT_EQ(row.build(builder, row.attributes.get()), row.expected) << row.what;
}

// The caller never receives a pointer when the list is refused, so only the builder can free the
// element it had already made. The delete in each row takes effect just when a build returns after
// all, and keeps such a failure from adding a leak of its own.
TEST(XMLElementBuilder, ARefusedListReachesTheCallerAndFreesTheElement) {
  DWFXMLElementBuilder builder;
  DWFCore::DWFXMLBuildable::tUnresolvedList unresolved;
  struct Row {
    const char* what;
    std::function<void()> build;
    // The function the exception has to name. It shows which class's reader refused the list: an
    // instance passes its list to the defined object's reader, so those two rows expect the same
    // name.
    const char* function;
  };
  const Row rows[] = {
      {"resource", [&] { delete builder.buildResource(nullptr, kPackageReader); },
       "DWFToolkit::DWFResource::parseAttributeList"},
      {"defined object", [&] { delete builder.buildDefinedObject(nullptr); },
       "DWFToolkit::DWFDefinedObject::parseAttributeList"},
      {"instance (through the object's reader)", [&] { delete builder.buildDefinedObjectInstance(nullptr, 1); },
       "DWFToolkit::DWFDefinedObject::parseAttributeList"},
      {"property set", [&] { delete builder.buildPropertySet(nullptr, unresolved); },
       "DWFToolkit::DWFPropertySet::parseAttributeList"},
      {"relationship", [&] { delete builder.buildResourceRelationship(nullptr); },
       "DWFToolkit::DWFResourceRelationship::parseAttributeList"},
  };
  // The same message is expected everywhere, so the function name is what tells the rows apart.
  for (const Row& row : rows) {
    EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(row.build, "No attributes provided", row.function))
        << row.what;
  }
  // A property refusing a custom attribute without a value is freed as well.
  Attributes emptyCustom{"name", "n", "x:y", ""};
  // The list itself is valid here and "name" can be read before the custom x:y is refused for its
  // empty value. The exception therefore comes out of the middle of the reading, from a different
  // function and with a different message than for a null list.
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [&] { delete builder.buildProperty(emptyCustom.get()); }, "Attribute name and value parameters must be provided.",
      "DWFToolkit::DWFProperty::addXMLAttribute"));

  // The elements that accept a null list.
  std::unique_ptr<DWFDependency> dependency(builder.buildDependency(nullptr));
  EXPECT_NE(dependency, nullptr);
  std::unique_ptr<DWFProperty> property(builder.buildProperty(nullptr));
  // An assertion that ends the test, because the next line goes through the pointer.
  ASSERT_NE(property, nullptr);
  // A null list leaves the property blank instead of raising the exception that the elements above
  // raise.
  EXPECT_TRUE(property->getName().empty());
}

// What a section does: replace one operation, call the base and keep what it built.
class KeepingBuilder : public DWFXMLElementBuilder {
 public:
  // Pointers for looking at only. The caller of buildResource owns each resource, so this class
  // must not delete them, and they dangle once the caller has.
  std::vector<DWFResource*> kept;
  DWFResource* buildResource(const char** attributes, DWFPackageReader* packageReader) override {
    // The base does the building and may throw for a refused list. In that case the next line is
    // not reached and kept holds no entry for the failed call.
    DWFResource* resource = DWFXMLElementBuilder::buildResource(attributes, packageReader);
    kept.push_back(resource);
    return resource;
  }
};

TEST(XMLElementBuilder, ASubclassReplacesOneOperationAndKeepsWhatTheBaseBuilt) {
  KeepingBuilder keeping;
  // Called through the base class, so the test passes only if the operation is virtual and the
  // replacement is the one that runs.
  DWFXMLElementBuilder& builder = keeping;
  Attributes attributes{"href", "one"};
  std::unique_ptr<DWFResource> resource(builder.buildResource(attributes.get(), nullptr));
  ASSERT_EQ(keeping.kept.size(), 1u);
  // The same object must be in both places: the subclass passes on what the base built and makes
  // no copy.
  EXPECT_EQ(keeping.kept[0], resource.get());
  EXPECT_EQ(utf8(resource->href()), "one");
  // The list holds only an href and no id, which is enough to build the object. The call must not
  // pass through buildResource, or kept would grow to two.
  std::unique_ptr<DWFDefinedObject> object(builder.buildDefinedObject(attributes.get()));
  EXPECT_EQ(keeping.kept.size(), 1u) << "the other operations are the base's";
}

// The element classes: each operation builds its own class (the dynamic type, not only the
// static one) and hands it the attributes.
TEST(XMLElementBuilder, ThePackageElementClassesAreBuiltAndRead) {
  DWFXMLElementBuilder builder;
  struct Row {
    const char* what;
    Attributes attributes;
    std::function<std::string(DWFXMLElementBuilder&, const char**)> build;
    std::string expected;
  };
  // The name of the dynamic type among the resource classes, most derived first.
  auto kind = [](DWFResource* r) {
    // A cast to a base class succeeds as well, so a derived class has to be asked for before any
    // of its bases. A class tested too late would be reported under the name of its base.
    if (dynamic_cast<DWFImageResource*>(r)) return std::string("image");
    if (dynamic_cast<DWFGraphicResource*>(r)) return std::string("graphic");
    if (dynamic_cast<DWFFontResource*>(r)) return std::string("font");
    if (dynamic_cast<DWFSignatureResource*>(r)) return std::string("signature");
    // Reached when none of the casts succeeds, which means a plain resource, a class not listed
    // here, or a null pointer.
    return std::string("resource");
  };
  // The resource rows capture kind by reference, so it has to be declared before the rows and stay
  // alive while they run.
  Row rows[] = {
      {"font resource", {"request", "3", "role", "font"},
       [&](DWFXMLElementBuilder& b, const char** a) {
         std::unique_ptr<DWFFontResource> r(b.buildFontResource(a, kPackageReader));
         // The reader is compared by address only, to show that the font resource passes it on to
         // its base class.
         return kind(r.get()) + " " + std::to_string(r->request()) + " " + utf8(r->role()) +
                (r->packageReader() == kPackageReader ? " reader" : "");
       },
       "font 3 font reader"},
      {"image resource", {"colorDepth", "8", "zOrder", "2"},
       [&](DWFXMLElementBuilder& b, const char** a) {
         // The pointer's static type already says image, but kind looks at the object itself. The
         // depth and the order are printed as numbers, which shows that both texts were converted.
         std::unique_ptr<DWFImageResource> r(b.buildImageResource(a, kPackageReader));
         return kind(r.get()) + " " + std::to_string(r->colorDepth()) + " " + std::to_string(r->zOrder());
       },
       "image 8 2"},
      {"graphic resource", {"zOrder", "5"},
       [&](DWFXMLElementBuilder& b, const char** a) {
         std::unique_ptr<DWFGraphicResource> r(b.buildGraphicResource(a, kPackageReader));
         return kind(r.get()) + " " + std::to_string(r->zOrder());
       },
       "graphic 5"},
      {"signature resource", {"role", "signature"},
       [&](DWFXMLElementBuilder& b, const char** a) {
         std::unique_ptr<DWFSignatureResource> r(b.buildSignatureResource(a, kPackageReader));
         return kind(r.get()) + " " + utf8(r->role());
       },
       "signature signature"},
      {"bookmark", {"name", "n", "href", "h"},
       [](DWFXMLElementBuilder& b, const char** a) {
         std::unique_ptr<DWFBookmark> m(b.buildBookmark(a));
         return utf8(m->name()) + " " + utf8(m->href());
       },
       "n h"},
      {"interface", {"name", "ePlot", "objectId", "x"},
       [](DWFXMLElementBuilder& b, const char** a) {
         std::unique_ptr<DWFInterface> i(b.buildInterface(a));
         // Unlike a resource, which reports its own objectID, the value here comes straight from
         // the attribute objectId.
         return utf8(i->name()) + " " + utf8(i->objectID());
       },
       "ePlot x"},
      {"paper", {"units", "mm", "width", "210"},
       [](DWFXMLElementBuilder& b, const char** a) {
         std::unique_ptr<DWFPaper> p(b.buildPaper(a));
         // The units are printed as the number of their enumerator, which is 0 for "mm", and the
         // width is cut to a whole number so that 210 needs no decimals in the expected text.
         // Reordering the enumerators would change this row.
         return std::to_string(int(p->units())) + " " + std::to_string(int(p->width()));
       },
       "0 210"},
      {"source", {"provider", "p"},
       [](DWFXMLElementBuilder& b, const char** a) { return utf8(std::unique_ptr<DWFSource>(b.buildSource(a))->provider()); },
       "p"},
      {"units", {"type", "mm"},
       [](DWFXMLElementBuilder& b, const char** a) { return utf8(std::unique_ptr<DWFUnits>(b.buildUnits(a))->type()); },
       "mm"},
      {"coordinate system", {"type", "markedup", "name", "c"},
       [](DWFXMLElementBuilder& b, const char** a) {
         std::unique_ptr<DWFCoordinateSystem> c(b.buildCoordinateSystem(a));
         // The type is an enumerator printed as a number; "markedup" has to give 1. The name is
         // read from the same list.
         return std::to_string(int(c->type())) + " " + utf8(c->name());
       },
       "1 c"},
  };
  for (Row& row : rows) EXPECT_EQ(row.build(builder, row.attributes.get()), row.expected) << row.what;

  // All five kinds of resource hand a null list to the reader of the resource class, so one
  // expected function name serves them all. The second null is the package reader, which plays no
  // part in the refusal.
  const std::function<void()> refusing[] = {
      [&] { delete builder.buildFontResource(nullptr, nullptr); },
      [&] { delete builder.buildImageResource(nullptr, nullptr); },
      [&] { delete builder.buildGraphicResource(nullptr, nullptr); },
      [&] { delete builder.buildSignatureResource(nullptr, nullptr); },
      [&] { delete builder.buildSectionContentResource(nullptr, nullptr); },
  };
  for (const auto& build : refusing) {
    EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(build, "No attributes provided",
                                                                 "DWFToolkit::DWFResource::parseAttributeList"));
  }
  // A bookmark is not a resource and has its own reader, hence a check of its own with another
  // function name.
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>([&] { delete builder.buildBookmark(nullptr); },
                                                               "No attributes provided",
                                                               "DWFToolkit::DWFBookmark::parseAttributeList"));
}

// The operations whose classes were still to come; all of them build their classes now, and
// none refuses as not implemented any more.
const std::set<std::string> kStillToCome = {};

// Compares the set of operations that refuse with the set expected to refuse. The expected set is
// empty, so a single operation that throws the not-implemented exception fails the test.
TEST(XMLElementBuilder, OnlyTheOperationsStillToComeRefuseAsNotImplemented) {
  DWFXMLElementBuilder builder;
  // A list with nothing but its terminator. A null pointer would be refused for another reason
  // before the point of interest is reached.
  Attributes none{};
  const char** a = none.get();
  // Each call answers whether it refused as not implemented. A call that builds an object of a
  // class this test cannot name yet leaves it unfreed; that happens only when the test fails.
  auto refuses = [](const std::function<const void*()>& build) {
    try {
      build();
    } catch (const DWFCore::DWFNotImplementedException&) {
      return true;
    } catch (const DWFCore::DWFException&) {
    }
    return false;
  };
  // The operations return pointers to different classes. Returning const void* lets them share one
  // function type.
  const std::pair<const char*, std::function<const void*()>> operations[] = {
      {"buildSectionContentResource", [&] { return builder.buildSectionContentResource(a, nullptr); }},
      {"buildContent", [&] { return builder.buildContent(a, nullptr); }},
  };
  // The names are collected first and compared at the end, so a failure prints every operation
  // that refused and not just the first.
  std::set<std::string> refusing;
  for (const auto& [name, build] : operations) {
    if (refuses(build)) refusing.insert(name);
  }
  // Equality works in both directions: an operation that refuses without being listed fails, and
  // so does a listed one that no longer refuses.
  EXPECT_EQ(refusing, kStillToCome);
}

}  // namespace
