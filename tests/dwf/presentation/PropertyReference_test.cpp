// DWFPropertyReference and its container: the attribute rules (setId over schemaId, first
// occurrence, checks before change), the written element and its one-time id, and the owning
// list that replaces the first reference of the same id in place.
#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include "dwf/presentation/utility/PropertyReferenceContainer.h"
#include "tests/dwf/presentation/PresentationTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::render;
using package_test::throwsWith;
using presentation_test::Attributes;
using presentation_test::CountedReference;
using presentation_test::idsOf;
using presentation_test::utf8;

namespace {

// Puts all six fields into one text, so a single comparison also catches a field that should have
// stayed empty, which shows as "[]".
std::string describe(const DWFPropertyReference& r) {
  return "id[" + utf8(r.id()) + "] name[" + utf8(r.name()) + "] category[" + utf8(r.category()) + "] set[" +
         utf8(r.propertySetID()) + "] schema[" + utf8(r.propertySchemaID()) + "] label[" + utf8(r.label()) + "]";
}

TEST(PropertyReference, ReadsItsAttributes) {
  // One row serves both outcomes: expected is the describe() text when parsing succeeds and the
  // exception's message when it throws. A row that should throw but does not fails as well,
  // because the description never equals the message.
  struct Row {
    const char* what;
    Attributes attributes;
    std::string expected;  // or the message thrown
  };
  // The array is not const because Attributes::get() is a non-const member. In the row with the
  // empty setId, the set id is chosen by its presence and then rejected for being empty; there is
  // no fallback to the schemaId that follows.
  Row rows[] = {
      {"name and category only", {"name", "Width", "category", "Door"},
       "id[] name[Width] category[Door] set[] schema[] label[]"},
      {"setId beats schemaId", {"schemaId", "SC", "setId", "ST", "name", "n", "label", "L"},
       "id[] name[n] category[] set[ST] schema[] label[L]"},
      {"schemaId alone", {"schemaId", "SC", "name", "n", "id", "R"}, "id[R] name[n] category[] set[] schema[SC] label[]"},
      {"the first occurrence wins; prefixes are not stripped",
       {"name", "first", "name", "second", "dwf:setId", "x", "id", "A", "id", "B"},
       "id[A] name[first] category[] set[] schema[] label[]"},
      {"an empty setId still counts as present", {"setId", "", "schemaId", "SC", "name", "n"},
       "A non-null property set id must be provided"},
      {"no name", {"category", "c"}, "A non-null property name must be provided"},
      {"an empty list", {}, "A non-null property name must be provided"},
  };
  for (Row& row : rows) {
    // A new reference for each row, so no value from an earlier list can satisfy a later one.
    DWFPropertyReference reference;
    try {
      reference.parseAttributeList(row.attributes.get());
      EXPECT_EQ(describe(reference), row.expected) << row.what;
    } catch (const DWFCore::DWFInvalidArgumentException& e) {
      EXPECT_EQ(package_test::ascii(e.message()), row.expected) << row.what;
    }
  }
  DWFPropertyReference reference;
  // A null pointer is told apart from a list without entries: this one gives "No attributes
  // provided", while the empty list in the table gets as far as the missing name.
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [&] { reference.parseAttributeList(nullptr); }, "No attributes provided",
      "DWFToolkit::DWFPropertyReference::parseAttributeList"));
  // The id of a list that then fails stays applied.
  Attributes failing{"id", "kept", "label", "x"};
  // The list has no name, which makes it fail, but its id was applied before that check.
  EXPECT_THROW(reference.parseAttributeList(failing.get()), DWFCore::DWFInvalidArgumentException);
  EXPECT_EQ(utf8(reference.id()), "kept");
}

TEST(PropertyReference, SettersCheckBeforeTheyChangeAnything) {
  DWFPropertyReference r;
  // All of set id, name, category and label are filled, so a failing call below that changed one
  // of them would alter the description.
  r.setReferenceWithSetID(u"S", u"n", u"c", u"l");
  const std::string before = describe(r);
  // Both the set id and the name are empty here; the message shows that the set id is checked
  // first.
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [&] { r.setReferenceWithSetID(DWFString(), DWFString(), u"x", u"y"); },
      "A non-null property set id must be provided", "DWFToolkit::DWFPropertyReference::setReferenceWithSetID"));
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [&] { r.setReferenceWithSetID(u"T", DWFString(), u"x", u"y"); }, "A non-null property name must be provided",
      "DWFToolkit::DWFPropertyReference::setReferenceWithSetID"));
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [&] { r.setReferenceWithSchemaID(DWFString(), u"n", u"x", u"y"); },
      "A non-null property schema id must be provided",
      "DWFToolkit::DWFPropertyReference::setReferenceWithSchemaID"));
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
      [&] { r.setReference(DWFString(), u"x", u"y"); }, "A non-null property name must be provided",
      "DWFToolkit::DWFPropertyReference::setReference"));
  // One comparison covers the four failed calls above, which passed "x" and "y" as category and
  // label.
  EXPECT_EQ(describe(r), before);
  // A reference has a set id or a schema id, not both: setting the schema id clears "S", and the
  // plain setReference after it clears "SC" as well.
  r.setReferenceWithSchemaID(u"SC", u"n", u"c", u"l");
  EXPECT_EQ(describe(r), "id[] name[n] category[c] set[] schema[SC] label[l]");
  r.setReference(u"m", DWFString(), DWFString());
  EXPECT_EQ(describe(r), "id[] name[m] category[] set[] schema[] label[]");
}

TEST(PropertyReference, WritesItsElementOnlyInAPresentationDocument) {
  DWFPropertyReference r;
  // The set id contains an ampersand to show escaping as "&amp;", and the empty label shows that
  // no attribute is written for it.
  r.setReferenceWithSetID(u"S&1", u"Width", u"Door", DWFString());
  EXPECT_EQ(render([&](DWFCore::DWFXMLSerializer& s) { r.serializeXML(s, eDescriptorForm); }), "");
  // A call that writes nothing must not assign an id either.
  EXPECT_TRUE(r.id().empty());
  const std::string first = render([&](DWFCore::DWFXMLSerializer& s) { r.serializeXML(s, ePresentationsDocument); });
  const std::string id = utf8(r.id());
  // The generated id is random text to this test, so its form is checked here and its value is
  // then used to build the expected element.
  EXPECT_TRUE(std::regex_match(id, std::regex("[A-Za-z0-9+_]{22}"))) << id;
  EXPECT_EQ(first, "<PropertyReference id=\"" + id + "\" setId=\"S&amp;1\" name=\"Width\" category=\"Door\"/>");
  EXPECT_EQ(render([&](DWFCore::DWFXMLSerializer& s) { r.serializeXML(s, ePresentationsDocument); }), first);
  // With eAttributesOnly the reference adds its attributes to whatever element the caller has
  // open, so the caller starts and ends that element itself. The attributes and their order equal
  // those of the full element.
  const std::string inside = render([&](DWFCore::DWFXMLSerializer& s) {
    s.startElement(u"Open");
    r.serializeXML(s, ePresentationsDocument | eAttributesOnly);
    s.endElement();
  });
  EXPECT_EQ(inside, "<Open id=\"" + id + "\" setId=\"S&amp;1\" name=\"Width\" category=\"Door\"/>");
}

// Makes a counted reference that passes the name check. The caller owns it until a container takes
// it; deletion through the base pointer still lowers CountedReference::alive, because the
// destructor is virtual.
DWFPropertyReference* named(const char* id, const char16_t* name = u"n") {
  auto* r = new CountedReference(DWFString(id));
  r->setReference(name, DWFString(), DWFString());
  return r;
}

// Returns the held object itself, not a copy, and deletes the iterator, which belongs to the
// caller. The container must not be empty, as the iterator is read without asking hasCurrent().
DWFPropertyReference* first(DWFPropertyReferenceContainer& container) {
  auto* iterator = container.getPropertyReferences();
  DWFPropertyReference* reference = iterator->get();
  delete iterator;
  return reference;
}

TEST(PropertyReferenceContainer, ReplacesTheFirstSameIDInPlaceAndOwnsTheRest) {
  {
    DWFPropertyReferenceContainer container;
    EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
        [&] { container.addPropertyReference(nullptr); }, "A non-null property reference must be provided",
        "DWFToolkit::DWFPropertyReferenceContainer::addPropertyReference"));
    container.addPropertyReference(named("A"));
    container.addPropertyReference(named("C"));
    container.addPropertyReference(named("A", u"second"));
    // The second A takes the place of the first instead of going to the end, so the order is "A C"
    // and not "C A".
    EXPECT_EQ(idsOf(container.getPropertyReferences()), "A C");
    EXPECT_EQ(utf8(first(container)->name()), "second");
    // Three references were created and two are alive: the replaced A was deleted by the
    // container.
    EXPECT_EQ(CountedReference::alive, 2);
    // An empty id matches nothing, not even another empty id, so both references are kept.
    container.addPropertyReference(named(""));
    container.addPropertyReference(named(""));
    EXPECT_EQ(idsOf(container.getPropertyReferences()), "A C - -");

    // Held already: nothing changes, whatever its id.
    container.addPropertyReference(first(container));
    EXPECT_EQ(idsOf(container.getPropertyReferences()), "A C - -");
    // Adding a held reference again must not be taken for a replacement by the same id, which
    // would delete the very object being added.
    EXPECT_EQ(CountedReference::alive, 4);

    // An iterator is a copy; removing without delete gives the reference back.
    auto* before = container.getPropertyReferences();
    DWFPropertyReference* a = first(container);
    // From here on the caller owns the reference, so the count stays at 4 although the list is one
    // shorter.
    container.removePropertyReference(a, false);
    EXPECT_EQ(idsOf(container.getPropertyReferences()), "C - -");
    EXPECT_EQ(idsOf(before), "A C - -");
    EXPECT_EQ(CountedReference::alive, 4);
    // Removing with delete deletes even what the container does not hold.
    container.removePropertyReference(a, true);
    EXPECT_EQ(CountedReference::alive, 3);
  }
  // The inner block ends the container's life before this check. C and the two references without
  // ids were still held, and its destructor has to bring the count from 3 to 0.
  EXPECT_EQ(CountedReference::alive, 0);
}

// Ids can change after a reference was added, so a lookup that remembers only the ids seen at that
// time would miss matches. The list goes from X and two references without ids to "X, generated,
// generated", then to "Y, Y, generated" and finally to "Y, generated".
TEST(PropertyReferenceContainer, FindsIDsThatChangedWhileHeld) {
  DWFContentPresentationView view;
  view.addPropertyReference(named("X"));
  view.addPropertyReference(named(""));
  view.addPropertyReference(named(""));
  // Writing gives the two references their ids; a later one with such an id replaces it.
  render([&](DWFCore::DWFXMLSerializer& s) { view.serializeXML(s, ePresentationsDocument); });
  // The two advances lead to the third reference, whose generated id can be known only by reading
  // it back.
  auto* iterator = view.getPropertyReferences();
  iterator->advance();
  iterator->advance();
  const std::string third = utf8(iterator->get()->id());
  delete iterator;
  view.addPropertyReference(named(third.c_str(), u"again"));
  // Three before and three after: the reference named "again" replaced the third one and was not
  // appended.
  EXPECT_EQ(CountedReference::alive, 3);
  // assignID on a held reference counts too, and the first match is the one replaced.
  iterator = view.getPropertyReferences();
  // The iterator's list is a copy but its elements are the held objects, so this changes an id
  // inside the container without the container being called.
  iterator->get()->assignID(u"Y");
  iterator->advance();
  iterator->get()->assignID(u"Y");
  delete iterator;
  view.addPropertyReference(named("Y", u"new"));
  iterator = view.getPropertyReferences();
  EXPECT_EQ(utf8(iterator->get()->name()), "new");
  iterator->advance();
  // The second Y must survive the replacement of the first; just one match is replaced per add.
  EXPECT_EQ(utf8(iterator->get()->id()), "Y");
  iterator->advance();
  EXPECT_EQ(utf8(iterator->get()->name()), "again");
  delete iterator;
  // After the first Y is removed, the second one is the first.
  DWFPropertyReference* newY = first(view);
  // Removing the first Y must leave the other one findable under the same id. If the lookup forgot
  // Y altogether, the next add would append and the count below would be 3.
  view.removePropertyReference(newY, true);
  view.addPropertyReference(named("Y", u"third"));
  EXPECT_EQ(utf8(first(view)->name()), "third");
  EXPECT_EQ(CountedReference::alive, 2);
}

// The view that deletes the reference does not hold it, yet the view that does must drop it too.
// Otherwise its list would keep a dangling pointer, which the iteration and the serialization
// below would follow.
TEST(PropertyReferenceContainer, AReferenceDeletedElsewhereLeavesTheList) {
  DWFContentPresentationView one, other;
  DWFPropertyReference* r = named("R");
  one.addPropertyReference(r);
  other.removePropertyReference(r, true);
  EXPECT_EQ(idsOf(one.getPropertyReferences()), "");
  // "Property" occurs in the wrapper's tag as well as in the element's, so this rules out an empty
  // wrapper too.
  EXPECT_EQ(render([&](DWFCore::DWFXMLSerializer& s) { one.serializeXML(s, ePresentationsDocument); }).find("Property"),
            std::string::npos);
}

TEST(PropertyReferenceContainer, ManyIdentifiedReferencesAreAddedWithoutScanning) {
  // 50,000 distinct ids: a scan from the front per add would compare ids over a billion times.
  DWFPropertyReferenceContainer container;
  for (int i = 0; i < 50000; ++i) {
    auto* r = new DWFPropertyReference(DWFString(std::to_string(i).c_str()));
    r->setReference(u"n", DWFString(), DWFString());
    container.addPropertyReference(r);
  }
  // Shares its id with the reference added last, which is the worst case for a search from the
  // front. It must replace that one: the count stays at 50,000 and the final entry carries the new
  // name.
  auto* r = new DWFPropertyReference(u"49999");
  r->setReference(u"last", DWFString(), DWFString());
  container.addPropertyReference(r);
  auto* iterator = container.getPropertyReferences();
  std::size_t count = 0;
  DWFPropertyReference* last = nullptr;
  // The pointer taken in the last round stays valid after the iterator is deleted, because the
  // container owns the reference.
  for (; iterator->hasCurrent(); iterator->advance(), ++count) last = iterator->get();
  delete iterator;
  EXPECT_EQ(count, 50000u);
  EXPECT_EQ(utf8(last->name()), "last");
}

TEST(PropertyReferenceContainer, WritesTheWrapperOnlyWhenNotEmpty) {
  // Fixed ids here and on the references keep the expected texts literal, as nothing has to be
  // generated while writing.
  DWFContentPresentationView view(u"", u"V");
  EXPECT_EQ(render([&](DWFCore::DWFXMLSerializer& s) { view.serializeXML(s, ePresentationsDocument); }),
            "<View id=\"V\"/>");
  view.addPropertyReference(named("A"));
  view.addPropertyReference(named("B"));
  EXPECT_EQ(render([&](DWFCore::DWFXMLSerializer& s) { view.serializeXML(s, ePresentationsDocument); }),
            "<View id=\"V\"><PropertyReferences><PropertyReference id=\"A\" name=\"n\"/>"
            "<PropertyReference id=\"B\" name=\"n\"/></PropertyReferences></View>");
  EXPECT_EQ(
      render([&](DWFCore::DWFXMLSerializer& s) {
        // The prefix goes on the PropertyReferences wrapper alone; View and PropertyReference stay
        // as they are in the document form.
        view.serializeXML(s, ePresentationsDocument | eDescriptorForm | ePrefixEModel);
      }),
      "<View id=\"V\"><eModel:PropertyReferences><PropertyReference id=\"A\" name=\"n\"/>"
      "<PropertyReference id=\"B\" name=\"n\"/></eModel:PropertyReferences></View>");
}

}  // namespace
