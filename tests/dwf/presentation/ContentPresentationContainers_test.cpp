// Views, presentations and their containers: the attribute rules of View and Presentation,
// replacement by id, iterators as snapshots, and the presentation container's two kinds of
// hold: an owned presentation is deleted by the container, an observed one never is (it stops
// being observed), and one deleted elsewhere leaves the list.
#include <gtest/gtest.h>

#include <memory>

#include "dwf/presentation/utility/ContentPresentationContainer.h"
#include "tests/dwf/presentation/PresentationTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::render;
using package_test::throwsWith;
using presentation_test::Attributes;
using presentation_test::CountedPresentation;
using presentation_test::CountedView;
using presentation_test::idsOf;
using presentation_test::utf8;

namespace {

// Each row feeds one attribute list to a new view and compares either a one-line rendering of the
// view or the message it throws. The direct calls after the table pin down which method throws and
// how the two ids displace each other.
TEST(ContentPresentationView, ReadsItsAttributes) {
  struct Row {
    const char* what;
    Attributes attributes;
    std::string expected;  // or the message thrown
  };
  Row rows[] = {
      {"setId defaults the flag to true", {"id", "V", "setId", "S"}, "V set[S] schema[] default hidden:0"},
      {"schemaId defaults it to false", {"schemaId", "C", "hidden", "true"}, "- set[] schema[C] - hidden:1"},
      {"both: the schema id stays", {"setId", "S", "schemaId", "C", "useDefaultPropertyIfMissing", "true"},
       "- set[] schema[C] default hidden:0"},
      {"the flag only for exactly true", {"setId", "S", "useDefaultPropertyIfMissing", "TRUE", "hidden", "on"},
       "- set[S] schema[] - hidden:0"},
      {"the first occurrence", {"label", "one", "id", "V", "id", "W"}, "V set[] schema[] - hidden:0"},
      {"an empty setId", {"setId", ""}, "Property Set ID cannot be NULL"},
      {"an empty schemaId", {"schemaId", ""}, "Property Schema ID cannot be NULL"},
      {"an empty id", {"id", ""}, "A null id cannot be assigned to a content presentation view"},
  };
  for (Row& row : rows) {
    // The view is built inside the loop because parsing sets ids and flags on it; one shared view
    // would carry them from row to row.
    DWFContentPresentationView view;
    try {
      view.parseAttributeList(row.attributes.get());
      const std::string id = utf8(view.id());
      // The rendering shows "-" both for an empty id and for a flag that is off. A row that
      // expects a message but does not throw fails here too, since the rendering cannot equal the
      // message.
      EXPECT_EQ((id.empty() ? "-" : id) + " set[" + utf8(view.propertySetID()) + "] schema[" +
                    utf8(view.propertySchemaID()) + "] " + (view.useDefaultPropertyIfMissing() ? "default" : "-") +
                    " hidden:" + (view.hidden() ? "1" : "0"),
                row.expected)
          << row.what;
    } catch (const DWFCore::DWFInvalidArgumentException& e) {
      // A row that expects a rendering fails here if parsing throws, so neither outcome can pass
      // for the other.
      EXPECT_EQ(package_test::ascii(e.message()), row.expected) << row.what;
    }
  }
  DWFContentPresentationView view;
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [&] { view.parseAttributeList(nullptr); }, "No attributes provided",
      "DWFToolkit::DWFContentPresentationView::parseAttributeList"));
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [&] { view.setPropertySetID(DWFString(), true); }, "Property Set ID cannot be NULL",
      "DWFToolkit::DWFContentPresentationView::setPropertySetID"));
  // The property set id and the schema id exclude each other: setting one clears the other,
  // whichever comes first. Both orders are checked on the same view.
  view.setPropertySetID(u"S", false);
  view.setPropertySchemaID(u"C", true);
  EXPECT_TRUE(view.propertySetID().empty());
  view.setPropertySetID(u"S", false);
  EXPECT_TRUE(view.propertySchemaID().empty());
}

// The three writes share one view, so each shows what the previous state leaves behind. The flag
// appears only beside setId or schemaId, but then also when it is false, whereas hidden is left
// out when false.
TEST(ContentPresentationView, WritesTheFlagOnlyWithAnID) {
  DWFContentPresentationView view(u"L", u"V");
  view.setHidden(true);
  EXPECT_EQ(render([&](DWFCore::DWFXMLSerializer& s) { view.serializeXML(s, ePresentationsDocument); }),
            "<View id=\"V\" label=\"L\" hidden=\"true\"/>");
  view.setHidden(false);
  view.setPropertySchemaID(u"C", false);
  EXPECT_EQ(render([&](DWFCore::DWFXMLSerializer& s) { view.serializeXML(s, ePresentationsDocument); }),
            "<View id=\"V\" label=\"L\" schemaId=\"C\" useDefaultPropertyIfMissing=\"false\"/>");
  // Setting the set id clears the schema id, so the output carries setId alone and the flag
  // changes from false to true with it.
  view.setPropertySetID(u"S", true);
  EXPECT_EQ(render([&](DWFCore::DWFXMLSerializer& s) { view.serializeXML(s, ePresentationsDocument); }),
            "<View id=\"V\" label=\"L\" setId=\"S\" useDefaultPropertyIfMissing=\"true\"/>");
}

TEST(ContentPresentation, ReadsItsAttributes) {
  DWFContentPresentation p;
  // The second id is ignored, giving P and not Q, and setId, which belongs to views, does not
  // disturb the parse.
  Attributes attributes{"label", "Plan", "id", "P", "id", "Q", "setId", "x"};
  p.parseAttributeList(attributes.get());
  EXPECT_EQ(utf8(p.id()) + " " + utf8(p.label()), "P Plan");
  Attributes emptyId{"id", ""};
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [&] { p.parseAttributeList(emptyId.get()); }, "A null id cannot be assigned to a content presentation",
      "DWFToolkit::DWFContentPresentation::setID"));
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [&] { p.parseAttributeList(nullptr); }, "No attributes provided",
      "DWFToolkit::DWFContentPresentation::parseAttributeList"));
}

TEST(ContentPresentationViewContainer, ReplacesByIDAndOwnsItsViews) {
  {
    // The inner scope ends the presentation's life before the last count, which can then show that
    // it deleted the views it held.
    DWFContentPresentation p;
    EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
        [&] { p.addView(nullptr); }, "A non-null view must be provided",
        "DWFToolkit::DWFContentPresentationViewContainer::addView"));
    p.addView(new CountedView(u"1", u"a"));
    p.addView(new CountedView(u"2", u"b"));
    // Same id as the first view, so it takes that view's place at the front and the old one is
    // deleted: three were created, two are alive, and the order stays a, b.
    p.addView(new CountedView(u"3", u"a"));
    EXPECT_EQ(idsOf(p.getViews()), "a b");
    EXPECT_EQ(CountedView::alive, 2);
    auto* iterator = p.getViews();
    EXPECT_EQ(utf8(iterator->get()->label()), "3");
    // The cast matters because the parent link refers to the container base of the presentation,
    // so the comparison needs that type.
    EXPECT_EQ(iterator->get()->parent(), static_cast<DWFContentPresentationViewContainer*>(&p));
    DWFContentPresentationView* first = iterator->get();
    delete iterator;
    p.addView(first);  // held: nothing changes
    // Empty ids do not count as equal, so both views are kept and neither replaces the other.
    p.addView(new CountedView(u"", u""));
    p.addView(new CountedView(u"", u""));
    p.addView(new CountedView(u"", u"c"));
    EXPECT_EQ(idsOf(p.getViews()), "a b - - c");
    // After the first goes, a view with the id of the last replaces it at its new place.
    auto* before = p.getViews();
    // Passing false hands the view back undeleted. It must stay alive for the next checks, because
    // the iterator taken before the removal still lists it and its id is read through that
    // iterator.
    p.removeView(first, false);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(idsOf(before), "a b - - c");
    // With the first view gone, c has moved from index 4 to index 3. A position not updated on
    // removal would replace the wrong entry, hence the three steps forward below.
    p.addView(new CountedView(u"new", u"c"));
    EXPECT_EQ(idsOf(p.getViews()), "b - - c");
    iterator = p.getViews();
    for (int i = 0; i < 3; ++i) iterator->advance();
    EXPECT_EQ(utf8(iterator->get()->label()), "new");
    delete iterator;
    // The view is no longer in the container, yet passing true still deletes it: five views were
    // alive (b, two without id, the new c and this one), and four remain. A null view is ignored.
    p.removeView(first, true);
    p.removeView(nullptr, true);
    EXPECT_EQ(CountedView::alive, 4);
    // Writing an empty container writes no Views; a presentation with views writes them.
    DWFContentPresentation empty(u"", u"E");
    EXPECT_EQ(render([&](DWFCore::DWFXMLSerializer& s) { empty.serializeXML(s, ePresentationsDocument); }),
              "<Presentation id=\"E\"/>");
  }
  EXPECT_EQ(CountedView::alive, 0);
}

// Holds the container so that tests can reach its writer.
class TestContainer : public DWFContentPresentationContainer {
 public:
  // Returns what the container writes for the given flags, or an empty string when it writes
  // nothing.
  std::string write(uint32_t flags) {
    return render([&](DWFCore::DWFXMLSerializer& s) { _presentationsSerializer.serializeXML(s, flags); });
  }
};

TEST(ContentPresentationContainer, OwnsOrObservesEachPresentation) {
  {
    // Held by pointer so that the test can destroy the container midway and look at what outlives
    // it.
    auto container = std::make_unique<TestContainer>();
    EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
        [&] { container->addPresentation(nullptr, true); }, "A non-null presentation must be provided",
        "DWFToolkit::DWFContentPresentationContainer::addPresentation"));
    EXPECT_EQ(container->write(ePresentationsDocument), "");
    auto* owned = new CountedPresentation(u"", u"a");
    container->addPresentation(owned, true);
    EXPECT_EQ(owned->currentOwner(), container.get());
    EXPECT_EQ(owned->parent(), container.get());
    // An observed presentation replaced by id is only no longer observed: its owner keeps it.
    auto observed = std::make_unique<CountedPresentation>(u"", u"b");
    container->addPresentation(observed.get(), false);
    EXPECT_EQ(idsOf(container->getPresentations()), "a b");
    container->addPresentation(new CountedPresentation(u"", u"b"), true);
    EXPECT_EQ(idsOf(container->getPresentations()), "a b");
    // The three are the owned a, the new b and the observed b, which was dropped from the list but
    // not deleted.
    EXPECT_EQ(CountedPresentation::alive, 3);
    EXPECT_EQ(observed->parent(), nullptr);
    // Not observed any more: deleting it tells the container nothing and changes nothing.
    observed.reset();
    EXPECT_EQ(idsOf(container->getPresentations()), "a b");
    // An owned presentation replaced by id is deleted.
    container->addPresentation(new CountedPresentation(u"", u"a"), true);
    // The old a is deleted, leaving the new a and the container's b.
    EXPECT_EQ(CountedPresentation::alive, 2);

    // Deleted elsewhere while observed: it leaves the list.
    auto elsewhere = std::make_unique<CountedPresentation>(u"", u"c");
    container->addPresentation(elsewhere.get(), false);
    // Adding a presentation already held does not turn observation into ownership. If it did, the
    // container and the unique_ptr would both delete it.
    container->addPresentation(elsewhere.get(), true);  // held already: still only observed
    EXPECT_EQ(elsewhere->currentOwner(), nullptr);
    EXPECT_EQ(idsOf(container->getPresentations()), "a b c");
    // Destroying the presentation notifies the container, which drops the entry; otherwise the
    // list would keep a dangling pointer.
    elsewhere.reset();
    EXPECT_EQ(idsOf(container->getPresentations()), "a b");

    // removePresentation: observed never deleted, owned deleted or released; the parent link goes.
    auto kept = std::make_unique<CountedPresentation>(u"", u"k");
    container->addPresentation(kept.get(), false);
    container->removePresentation(kept.get(), true);
    EXPECT_EQ(kept->parent(), nullptr);
    // Passing true did not delete the observed presentation: a, b and kept are all alive.
    EXPECT_EQ(CountedPresentation::alive, 3);
    kept.reset();
    auto* iterator = container->getPresentations();
    DWFContentPresentation* a = iterator->get();
    iterator->advance();
    DWFContentPresentation* b = iterator->get();
    delete iterator;
    // Releasing an owned presentation clears its owner and its parent, and the test must then
    // delete it itself, as it does below.
    container->removePresentation(a, false);
    EXPECT_EQ(a->currentOwner(), nullptr);
    EXPECT_EQ(a->parent(), nullptr);
    container->removePresentation(b, true);
    EXPECT_EQ(idsOf(container->getPresentations()), "");
    EXPECT_EQ(CountedPresentation::alive, 1);
    delete a;
    container->removePresentation(nullptr, true);

    // The container's end deletes what it owns and leaves the observed alone.
    auto survivor = std::make_unique<CountedPresentation>(u"", u"s");
    container->addPresentation(survivor.get(), false);
    container->addPresentation(new CountedPresentation(u"", u"o"), true);
    const DWFContentPresentationContainer& constContainer = *container;
    auto* constIterator = constContainer.getPresentations();
    EXPECT_EQ(utf8(constIterator->get()->id()), "s");
    delete constIterator;
    // The document flag decides whether anything is written, and the descriptor flag adds a
    // prefix, dwf unless the ePlot flag is set. The prefix goes on the Presentations element, not
    // on the Presentation elements inside it.
    EXPECT_EQ(container->write(ePresentationsDocument | eDescriptorForm | ePrefixEPlot),
              "<ePlot:Presentations><Presentation id=\"s\"/><Presentation id=\"o\"/></ePlot:Presentations>");
    EXPECT_EQ(container->write(ePresentationsDocument | eDescriptorForm),
              "<dwf:Presentations><Presentation id=\"s\"/><Presentation id=\"o\"/></dwf:Presentations>");
    EXPECT_EQ(container->write(eDescriptorForm), "");
    // Deletes o, which the container owns, and leaves s, so one presentation is still alive.
    container.reset();
    EXPECT_EQ(CountedPresentation::alive, 1);
    // No container left among its observers: deleting it now calls nobody.
  }
  // The survivor's unique_ptr has gone out of scope by now, so a count above zero would mean a
  // leak, and one below zero a double delete.
  EXPECT_EQ(CountedPresentation::alive, 0);
}

}  // namespace
