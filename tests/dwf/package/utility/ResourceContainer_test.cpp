// DWFResourceContainer: the five indexes through adding, replacing, removing, href changes and
// deletions elsewhere (the duplicate-href and changed-key cases included), the container's
// destruction with resources that outlive it, a random sequence of operations against a
// model, and the "dwf:Toc" and "Resources" forms checked with xmllint.
#include "dwf/package/utility/ResourceContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "dwf/package/Resource.h"
#include "tests/dwf/package/PackageTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::render;
using package_test::throwsWith;
using package_test::utf8;
using package_test::xmllintAccepts;

namespace {

// The caller holds the new resource until an add with ownership hands it to a container; one added
// without ownership must be deleted by the test. The title is the same for all, so tests tell
// resources apart by address and by the four values passed here.
DWFResource* resource(const char* href, const char16_t* role = u"thumbnail", const char16_t* mime = u"image/png",
                      const char16_t* objectId = u"") {
  auto* made = new DWFResource(u"title", role, mime, DWFString(href));
  made->setObjectID(objectId);
  return made;
}

// Hears of every deletion of a resource it observes.
struct DeletionWatch : DWFCore::DWFOwner {
  // Holds addresses only to be compared, never followed, because the resources behind them are
  // already being destroyed when they are recorded.
  std::set<const DWFCore::IDWFOwnable*> deleted;
  void onOwnableDeleted(DWFCore::IDWFOwnable& ownable) override { deleted.insert(&ownable); }
};

std::vector<DWFResource*> byRole(DWFResourceContainer& container, const DWFString& role) {
  std::vector<DWFResource*> found;
  // The iterator comes back on the heap and is the caller's to free, hence the unique_ptr. It is
  // copied out into a vector so that a test can compare contents and order in one expectation.
  std::unique_ptr<DWFResourceContainer::ResourceIterator> it(container.findResourcesByRole(role));
  for (; it->hasCurrent(); it->advance()) found.push_back(it->get());
  return found;
}

// Walks the whole MIME index, so the result holds every filed resource, including duplicates that
// no href lookup would return. The order is by MIME type, not by the order of adding.
std::vector<DWFResource*> byMIME(DWFResourceContainer& container) {
  std::vector<DWFResource*> found;
  std::unique_ptr<DWFResourceContainer::ResourceKVIterator> it(container.getResourcesByMIME());
  for (; it->hasCurrent(); it->advance()) found.push_back(it->value());
  return found;
}

// Makes the full three-step change. The first notice must go out while the resource still answers
// with its old href, so that a listener can find the entry to drop; the second follows once the
// new href is readable, so that it can be filed again.
void changeHref(DWFResource& changed, const char* href) {
  changed.notifyHrefChanging();
  changed.setHref(DWFString(href));
  changed.notifyHrefChanged();
}

// Goes through getSerializable() rather than the container itself; the flags choose which of the
// forms is written, and a form with nothing to write gives an empty string.
std::string written(DWFResourceContainer& container, uint32_t flags) {
  return render(
      [&](DWFCore::DWFXMLSerializer& serializer) { container.getSerializable().serializeXML(serializer, flags); });
}

TEST(ResourceContainer, FilesAResourceWithoutHrefUnderAPlainUUID) {
  DWFResourceContainer container;
  DWFResource* added = resource("");
  EXPECT_EQ(container.addResource(added, true), nullptr);
  const std::string href = utf8(added->href());
  // regex_match must cover the whole string, so braces, a prefix, an extension or lowercase digits
  // around the identifier would fail here.
  EXPECT_TRUE(std::regex_match(href, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")))
      << href;
  EXPECT_EQ(container.findResourceByHREF(added->href()), added);
}

TEST(ResourceContainer, ASecondResourceOfTheSameHrefLivesBesideTheFirst) {
  DWFResourceContainer container;
  DWFResource* first = resource("a.png", u"thumbnail", u"image/png", u"1");
  DWFResource* second = resource("a.png", u"preview", u"image/jpeg", u"2");
  EXPECT_EQ(container.addResource(first, true), nullptr);
  // The third argument turns replacing off. The href entry for a.png stays with the first
  // resource, while the second is filed under its object id, role and MIME type alone, which is
  // why the lookups below reach it by those keys.
  EXPECT_EQ(container.addResource(second, true, false), nullptr);
  EXPECT_EQ(container.findResourceByHREF(u"a.png"), first);
  EXPECT_EQ(container.findResourceByObjectID(u"2"), second);
  EXPECT_EQ(byRole(container, u"preview"), std::vector<DWFResource*>{second});
  EXPECT_EQ(byMIME(container), (std::vector<DWFResource*>{second, first})) << "image/jpeg before image/png";

  // Removing the second takes only its own entries.
  EXPECT_EQ(container._removeResource(second, false), second);
  delete second;
  EXPECT_EQ(container.findResourceByHREF(u"a.png"), first);
  EXPECT_EQ(container.findResourceByObjectID(u"1"), first);
  EXPECT_EQ(byMIME(container), std::vector<DWFResource*>{first});

  // The same with equal object ids, and the duplicate removed by role.
  DWFResource* twin = resource("a.png", u"preview", u"image/png", u"1");
  container.addResource(twin, true, false);
  EXPECT_EQ(container.removeResourcesByRole(u"preview", true), nullptr);
  EXPECT_EQ(container.findResourceByHREF(u"a.png"), first);
  EXPECT_EQ(container.findResourceByObjectID(u"1"), first);
}

TEST(ResourceContainer, ReplacesByHref) {
  struct Row {
    const char* what;
    bool deleteReplaced;
  } rows[] = {{"the replaced resource deleted", true}, {"the replaced resource handed back", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    DWFResourceContainer container;
    DeletionWatch watch;
    DWFResource* earlier = resource("a.png", u"thumbnail", u"image/png", u"old");
    earlier->addObserver(&watch);
    container.addResource(earlier, true);
    DWFResource* later = resource("a.png", u"preview");
    // The fourth argument decides the fate of the displaced resource: true deletes it and returns
    // null, false releases it and returns it to the caller. In both cases its entries leave every
    // index before the call returns.
    DWFResource* replaced = container.addResource(later, true, true, row.deleteReplaced);
    EXPECT_EQ(container.findResourceByHREF(u"a.png"), later);
    // The later resource has an empty object id, so nothing may answer to the old one any more.
    EXPECT_EQ(container.findResourceByObjectID(u"old"), nullptr);
    EXPECT_TRUE(byRole(container, u"thumbnail").empty());
    if (row.deleteReplaced) {
      EXPECT_EQ(replaced, nullptr);
      // The earlier pointer is dangling in this row; it serves only as an address to look up in
      // the watch.
      EXPECT_EQ(watch.deleted.count(earlier), 1u);
    } else {
      ASSERT_EQ(replaced, earlier);
      // A resource handed back has no owner left, so the test has to delete it; the container's
      // destructor will not.
      EXPECT_EQ(earlier->currentOwner(), nullptr);
      earlier->removeObserver(&watch);
      delete earlier;
    }
  }
}

TEST(ResourceContainer, AResourceAddedOverItselfStays) {
  DWFResourceContainer container;
  DWFResource* added = resource("a.png", u"thumbnail", u"image/png", u"1");
  container.addResource(added, true);
  // The resource found under a.png is the very one being added. Taking it for a replaced resource
  // would delete it, as the last argument asks, and leave the indexes naming freed memory.
  EXPECT_EQ(container.addResource(added, true, true, true), nullptr);
  EXPECT_EQ(container.findResourceByHREF(u"a.png"), added);
  EXPECT_EQ(byRole(container, u"thumbnail"), std::vector<DWFResource*>{added}) << "filed once";
  EXPECT_EQ(added->currentOwner(), &container);
}

TEST(ResourceContainer, FollowsHrefChanges) {
  DWFResourceContainer container;
  DWFResource* added = resource("old.png");
  container.addResource(added, true);
  changeHref(*added, "new.png");
  EXPECT_EQ(container.findResourceByHREF(u"old.png"), nullptr);
  EXPECT_EQ(container.findResourceByHREF(u"new.png"), added);
  // Through the attribute reader, which tells the sinks too.
  const char* attributes[] = {"href", "newer.png", nullptr};
  added->parseAttributeList(attributes);
  EXPECT_EQ(container.findResourceByHREF(u"newer.png"), added);
  // A change told only afterwards: the entry under the old href goes too, so that no lookup
  // finds the resource once it is deleted.
  added->setHref(u"newest.png");
  added->notifyHrefChanged();
  EXPECT_EQ(container.findResourceByHREF(u"newer.png"), nullptr);
  EXPECT_EQ(container.findResourceByHREF(u"newest.png"), added);
  // This removal looks the resource up by its href, so it also proves that the entry under the
  // newest href is the live one.
  EXPECT_EQ(container.removeResource(*added, true), nullptr);
  EXPECT_EQ(container.resourceCount(), 0u);
  EXPECT_EQ(container.findResourceByHREF(u"newest.png"), nullptr);
}

TEST(ResourceContainer, KeysChangedWhileFiledLeaveNothingBehind) {
  DWFResourceContainer container;
  DWFResource* changed = resource("a.png", u"thumbnail", u"image/png", u"1");
  // Added without ownership, so the test may delete it and the container has to learn of that by
  // observing it.
  container.addResource(changed, false);
  // Unlike an href change, these setters do not move the resource to other entries. The container
  // must therefore clear the entries under the keys it was filed by: a removal that asked the
  // resource for its present role would search preview and leave a dead pointer under thumbnail.
  changed->setObjectID(u"2");
  changed->setRole(u"preview");
  changed->setMIME(u"image/jpeg");
  EXPECT_EQ(byRole(container, u"thumbnail"), std::vector<DWFResource*>{changed}) << "filed under its old role";
  delete changed;
  EXPECT_TRUE(byRole(container, u"thumbnail").empty());
  EXPECT_TRUE(byMIME(container).empty());
  EXPECT_EQ(container.findResourceByObjectID(u"1"), nullptr);
  EXPECT_EQ(container.findResourceByHREF(u"a.png"), nullptr);
}

TEST(ResourceContainer, DropsAnObservedResourceDeletedElsewhere) {
  DWFResourceContainer container;
  DWFResource* parent = resource("p.w2d", u"2d streaming graphics", u"application/x-w2d", u"P");
  DWFResource* child = resource("c.png", u"thumbnail", u"image/png", u"C");
  DWFResource* duplicate = resource("c.png", u"preview", u"image/png", u"D");
  container.addResource(parent, true);
  // The fifth argument names the parent, which gives the container a link to the child beyond the
  // five indexes. That link has to go as well when the child is deleted.
  container.addResource(child, false, true, true, parent);
  container.addResource(duplicate, false, false);
  delete child;
  // The duplicate with the same href does not move up into the freed entry: c.png finds nothing,
  // although the duplicate is still filed by MIME type.
  EXPECT_EQ(container.findResourceByHREF(u"c.png"), nullptr);
  EXPECT_EQ(container.findResourceByObjectID(u"C"), nullptr);
  EXPECT_TRUE(byRole(container, u"thumbnail").empty());
  // application/x-w2d sorts before image/png, so the parent comes first.
  EXPECT_EQ(byMIME(container), (std::vector<DWFResource*>{parent, duplicate}));
  // A deleted duplicate, which has no href entry, goes too.
  delete duplicate;
  EXPECT_EQ(byMIME(container), std::vector<DWFResource*>{parent});
  EXPECT_EQ(container.findResourceByObjectID(u"D"), nullptr);
  // The parent's written form no longer reaches the deleted child.
  EXPECT_TRUE(xmllintAccepts(written(container, eManifestForm)));
}

TEST(ResourceContainer, ADestroyedContainerIsNeverCalledAgain) {
  DeletionWatch watch;
  // The four resources cover each pairing of owned or observed with having or lacking an href
  // entry. A destructor that walked only the href index would miss both duplicates.
  DWFResource* observed = resource("a.png");
  DWFResource* duplicate = resource("a.png", u"preview");
  DWFResource* owned = resource("b.png");
  DWFResource* ownedDuplicate = resource("b.png", u"preview");
  // The watch is declared outside the block and so outlives the container, which lets it record a
  // deletion made by the container's destructor.
  ownedDuplicate->addObserver(&watch);
  {
    DWFResourceContainer container;
    container.addResource(observed, false);
    container.addResource(duplicate, false, false);
    container.addResource(owned, true);
    container.addResource(ownedDuplicate, true, false);
  }
  EXPECT_EQ(watch.deleted.count(ownedDuplicate), 1u) << "an owned resource without an href entry is deleted too";
  // Under AddressSanitizer: neither the href change nor the deletions reach the freed container.
  changeHref(*observed, "c.png");
  changeHref(*duplicate, "d.png");
  EXPECT_EQ(observed->currentOwner(), nullptr);
  delete observed;
  delete duplicate;
}

TEST(ResourceContainer, SurvivesResourcesThatDeleteOthersWhileItIsDestroyed) {
  // An owned resource whose destructor deletes another resource of the same container.
  struct Cascading : DWFResource {
    explicit Cascading(DWFResource* victim) : DWFResource(u"t", u"r", u"m", u"cascading"), victim(victim) {}
    // The body runs before the base destructor, so the victim disappears while the container is
    // still in the middle of deleting this resource. A walk that had saved a pointer to the victim
    // beforehand would then follow it.
    ~Cascading() override { delete victim; }
    DWFResource* victim;
  };
  // The number of other resources varies from 0 to 7, which shifts where the victim and its
  // deleter stand among the entries. There is no expectation to check: the test passes if each
  // container is destroyed at the end of its round without a bad access.
  for (int order = 0; order < 8; ++order) {
    SCOPED_TRACE(order);
    DWFResourceContainer container;
    for (int i = 0; i < order; ++i) container.addResource(resource(("f" + std::to_string(i)).c_str()), true);
    DWFResource* victim = resource("victim");
    container.addResource(victim, false);
    container.addResource(new Cascading(victim), true);
  }
}

TEST(ResourceContainer, RemovesByRole) {
  DWFResourceContainer container;
  // With no resource of the role the result is a null pointer, not an empty iterator, so callers
  // must test it before use.
  EXPECT_EQ(container.removeResourcesByRole(u"thumbnail", false), nullptr);
  DWFResource* first = resource("1.png");
  DWFResource* second = resource("2.png");
  DWFResource* other = resource("3.png", u"preview");
  container.addResource(first, true);
  container.addResource(second, false);
  container.addResource(other, true);
  std::unique_ptr<DWFResourceContainer::tResourceIterator> removed(
      container.removeResourcesByRole(u"thumbnail", false));
  ASSERT_NE(removed, nullptr);
  EXPECT_FALSE(removed->hasCurrent()) << "stands past its end";
  // Without the restart the loop below would visit nothing, because the iterator is handed over
  // standing past its last element.
  removed->restart();
  std::vector<DWFResource*> walked;
  for (; removed->hasCurrent(); removed->advance()) walked.push_back(removed->get());
  EXPECT_EQ(walked, (std::vector<DWFResource*>{first, second}));
  // The first was owned and the second only observed, yet with false both end up with the test,
  // which deletes them below.
  EXPECT_EQ(first->currentOwner(), nullptr);
  EXPECT_EQ(container.findResourceByHREF(u"1.png"), nullptr);
  EXPECT_EQ(container.findResourceByHREF(u"3.png"), other);
  delete first;
  delete second;
}

TEST(ResourceContainer, ReportsItsTwoFailures) {
  DWFResourceContainer container;
  DWFResource* filed = resource("a.png");
  container.addResource(filed, true);
  // Never added, it merely shares its href with the filed resource. The lookup by href finds the
  // other object, and the call must throw rather than remove a resource the caller did not name.
  DWFResource other(u"t", u"thumbnail", u"image/png", u"a.png");
  EXPECT_TRUE(
      throwsWith<DWFCore::DWFTypeMismatchException>([&] { container.removeResource(other, true); },
                                                    "Resource with matching HREF was found but was not the same object",
                                                    "DWFToolkit::DWFResourceContainer::removeResource"));
  EXPECT_EQ(container.findResourceByHREF(u"a.png"), filed);
  DWFResource unknown(u"t", u"r", u"m", u"z.png");
  // An href that is not filed at all is no error: the result is null.
  EXPECT_EQ(container.removeResource(unknown, true), nullptr);

  std::unique_ptr<DWFResourceContainer::ResourceIterator> roles(container.findResourcesByRole(u"none"));
  EXPECT_TRUE(throwsWith<DWFCore::DWFDoesNotExistException>([&] { roles->get(); }, "No more elements",
                                                            "DWFToolkit::DWFResourceContainer::ResourceIterator::get"));
  std::unique_ptr<DWFResourceContainer::ResourceKVIterator> mimes(container.getResourcesByMIME());
  // The container holds one resource, so a single step reaches the end, where key and value must
  // both throw.
  mimes->advance();
  EXPECT_TRUE(throwsWith<DWFCore::DWFDoesNotExistException>(
      [&] { mimes->key(); }, "No more elements", "DWFToolkit::DWFResourceContainer::ResourceKVIterator::key"));
  EXPECT_TRUE(throwsWith<DWFCore::DWFDoesNotExistException>(
      [&] { mimes->value(); }, "No more elements", "DWFToolkit::DWFResourceContainer::ResourceKVIterator::value"));
}

TEST(ResourceContainer, WritesTheTableOfContents) {
  DWFResourceContainer container;
  EXPECT_EQ(written(container, eManifestForm), "<dwf:Toc/>");
  DWFResource* graphics = resource("g.w2d", u"2d streaming graphics", u"application/x-w2d", u"");
  DWFResource* thumbnail = resource("t.png", u"thumbnail", u"image/png", u"");
  DWFResource* descriptor = resource("d.xml", u"descriptor", u"text/xml", u"");
  container.addResource(graphics, true);
  // The graphics resource has an empty object id at this point, so the thumbnail's parent id can
  // only be right if it is filled in after the parent has received its identity.
  container.addResource(thumbnail, true, true, true, graphics);
  container.addResource(descriptor, true);
  container.setPublishingName(u"com.example.dwf.ePlot_1");
  const std::string toc = written(container, eManifestForm);
  // Entries are expected in role order, "2d streaming graphics", "descriptor", "thumbnail",
  // although the descriptor was added last. Each published href is the publishing name, a
  // backslash, a 36-character identifier and the extension of the old href; the two groups capture
  // the identifiers.
  const std::regex shape(
      R"(<dwf:Toc><dwf:Resource role="2d streaming graphics" mime="application/x-w2d" href="com.example.dwf.ePlot_1\\([0-9A-F-]{36}).w2d"/>)"
      R"(<dwf:Resource role="descriptor" mime="text/xml" href="d.xml"/>)"
      R"(<dwf:Resource role="thumbnail" mime="image/png" href="com.example.dwf.ePlot_1\\([0-9A-F-]{36}).png"/></dwf:Toc>)");
  // The match keeps iterators into toc, so that string has to stay alive and unchanged while parts
  // is read.
  std::smatch parts;
  ASSERT_TRUE(std::regex_match(toc, parts, shape)) << toc;
  EXPECT_EQ(utf8(graphics->objectID()), parts[1].str()) << "the identifier becomes the empty object id";
  EXPECT_NE(parts[1].str(), parts[2].str());
  EXPECT_EQ(utf8(thumbnail->parentObjectID()), parts[1].str());
  EXPECT_TRUE(descriptor->objectID().empty()) << "the descriptor keeps its href and gets no identity";
  EXPECT_TRUE(xmllintAccepts(toc));
}

// A parent named by a filed resource but never filed itself is forgotten when it is deleted:
// a resource built later in the very same memory is not taken for it, and a container that
// outlives or precedes the parent is never called on a freed object.
TEST(ResourceContainer, AnUnfiledParentIsForgottenWhenDeleted) {
  // Raw storage guarantees that the second resource gets exactly the address of the first, which
  // two heap allocations would not. Objects in it must be ended by calling the destructor, never
  // by delete.
  alignas(DWFResource) unsigned char place[sizeof(DWFResource)];
  DWFResourceContainer container;
  auto* parent = new (place) DWFResource(u"", u"2d streaming graphics", u"application/x-w2d", u"g.w2d");
  parent->setObjectID(u"P1");
  DWFResource* child = resource("t.png", u"thumbnail", u"image/png", u"");
  // The parent is passed only as an argument and has no entry in any index, so its deletion must
  // be noticed through the parent link alone.
  container.addResource(child, true, true, true, parent);
  parent->~DWFResource();
  // The same address, another resource, now filed here.
  auto* stranger = new (place) DWFResource(u"", u"2d streaming graphics", u"application/x-w2d", u"s.w2d");
  stranger->setObjectID(u"S1");
  container.addResource(stranger, false);
  // Written for its effect on the parent ids; the text is not needed. If the old address were
  // still remembered as the parent, the child would now take S1 from the stranger.
  written(container, eManifestForm);
  EXPECT_TRUE(child->parentObjectID().empty()) << "the child's parent was deleted; it has none now";
  container.removeResource(*stranger, false);
  stranger->~DWFResource();

  // The other order: the container goes first and the parent, deleted later, calls nothing.
  auto* later = new DWFResource(u"", u"2d streaming graphics", u"application/x-w2d", u"l.w2d");
  {
    DWFResourceContainer shortLived;
    // The child is owned and dies with the container at the closing brace, while the parent lives
    // on and must keep no link back.
    shortLived.addResource(resource("u.png", u"thumbnail", u"image/png", u""), true, true, true, later);
  }
  delete later;
}

TEST(ResourceContainer, WritesTheDescriptorListUnlessOnlyTheDescriptorIsThere) {
  DWFResourceContainer container;
  EXPECT_EQ(written(container, eDescriptorForm), "");
  DWFResource* descriptor = resource("d.xml", u"descriptor", u"text/xml", u"");
  container.addResource(descriptor, true);
  // A list that would hold only the descriptor is left out altogether, just like that of an empty
  // container.
  EXPECT_EQ(written(container, eDescriptorForm), "");
  EXPECT_EQ(written(container, 0), "");
  DWFResource* font = resource("f.ttf", u"font", u"application/x-font-ttf", u"F");
  container.addResource(font, true);
  const std::string list = written(container, eDescriptorForm | ePrefixEPlot);
  // An empty parent object id is still written as an attribute, and the prefix flag picks the
  // ePlot namespace.
  EXPECT_EQ(list,
            R"(<ePlot:Resources><ePlot:Resource role="font" mime="application/x-font-ttf" href="f.ttf" title="title")"
            R"( objectId="F" parentObjectId=""/></ePlot:Resources>)")
      << "the descriptor is in the list but writes no entry of itself";
  EXPECT_TRUE(xmllintAccepts(list));
}

// Random adds (owned or not, replacing or not, with the hrefs of earlier ones), removals,
// deletions elsewhere, href changes and re-adds, checked after every step against a model of
// which resource each href and object id names. Freed resources are caught by AddressSanitizer.
TEST(ResourceContainer, StaysConsistentUnderRandomSequences) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    // The generator's sequence is fixed by the standard, so a failing seed shown by the trace
    // repeats the same steps.
    std::mt19937 random(seed);
    auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
    // Held by pointer so that it can be destroyed before the resources in outside are.
    auto container = std::make_unique<DWFResourceContainer>();
    std::vector<DWFResource*> held;     // every resource in the container
    std::vector<DWFResource*> outside;  // resources the test holds and deletes itself
    std::map<std::string, DWFResource*> hrefs;
    std::map<std::string, DWFResource*> ids;
    for (int step = 0; step < 300; ++step) {
      const std::size_t action = pick(6);
      if (action <= 1 || held.empty()) {
        const bool own = pick(2) == 0;
        const bool replace = pick(2) == 0;
        // Eight hrefs and eight ids over 300 steps make collisions frequent, which is where
        // replacing and duplicates matter.
        const std::string href = "r" + std::to_string(pick(8));
        const std::string id = "i" + std::to_string(pick(8));
        DWFResource* added =
            resource(href.c_str(), pick(2) ? u"thumbnail" : u"preview", u"image/png", DWFString(id.c_str()));
        DWFResource* replaced = container->addResource(added, own, replace, true);
        if (replace && hrefs.count(href) != 0) {
          DWFResource* earlier = hrefs[href];
          held.erase(std::find(held.begin(), held.end(), earlier));
          // Erasing returns the next valid iterator; stepping on from an erased one would be
          // undefined.
          for (auto it = ids.begin(); it != ids.end();) it = it->second == earlier ? ids.erase(it) : std::next(it);
          // An owned one was deleted; an observed one is handed back and is already the test's.
          EXPECT_EQ(replaced == nullptr, std::find(outside.begin(), outside.end(), earlier) == outside.end());
        }
        held.push_back(added);
        if (!own) outside.push_back(added);
        // Without replacing, a taken key keeps its resource. With replacing, the new one takes
        // both keys, even an id held under another href: if A has r1 and i3, a replacing add of B
        // with r2 and i3 moves i3 to B, while A stays filed under r1.
        if (replace || hrefs.count(href) == 0) hrefs[href] = added;
        if (replace || ids.count(id) == 0) ids[id] = added;
      } else {
        DWFResource* chosen = held[pick(held.size())];
        const bool observed = std::find(outside.begin(), outside.end(), chosen) != outside.end();
        if (action == 2) {
          // Deleted when owned; an observed one stays the test's.
          container->_removeResource(chosen, true);
        } else if (action == 3 && observed) {
          outside.erase(std::find(outside.begin(), outside.end(), chosen));
          delete chosen;
        } else if (action == 4) {
          const std::string href = "r" + std::to_string(pick(8));
          // A duplicate may carry an href whose entry names another resource; that entry must
          // survive, so it is erased only if it points to the chosen one.
          if (hrefs.count(utf8(chosen->href())) != 0 && hrefs[utf8(chosen->href())] == chosen) {
            hrefs.erase(utf8(chosen->href()));
          }
          changeHref(*chosen, href.c_str());
          // A rename takes over the new href even if another resource had it, and gives an entry
          // to a duplicate that had none. The lookups are compared at the next step that adds or
          // removes something.
          hrefs[href] = chosen;
          continue;
        } else {
          continue;
        }
        // The chosen resource may already be freed here, so this cleanup compares addresses and
        // never reads through the pointer.
        held.erase(std::find(held.begin(), held.end(), chosen));
        for (auto it = hrefs.begin(); it != hrefs.end();) it = it->second == chosen ? hrefs.erase(it) : std::next(it);
        for (auto it = ids.begin(); it != ids.end();) it = it->second == chosen ? ids.erase(it) : std::next(it);
      }
      ASSERT_EQ(container->resourceCount(), held.size()) << "step " << step;
      for (const auto& [href, expected] : hrefs) {
        ASSERT_EQ(container->findResourceByHREF(DWFString(href.c_str())), expected) << "step " << step << " " << href;
      }
      for (const auto& [id, expected] : ids) {
        ASSERT_EQ(container->findResourceByObjectID(DWFString(id.c_str())), expected) << "step " << step << " " << id;
      }
      // Duplicates without an href or id entry are still filed by MIME type, so this count covers
      // resources the two loops above cannot reach.
      ASSERT_EQ(byMIME(*container).size(), held.size());
    }
    container.reset();
    // Released or observed resources outlive the container and are deleted here, calling no one.
    for (DWFResource* kept : outside) {
      changeHref(*kept, "after");
      delete kept;
    }
  }
}

// Thousands of distinct hrefs and object ids, added, replaced, renamed and removed at random:
// the indexes grow several times and take entries out of the middle of long probe runs, and
// every key stays findable while an absent one is never found.
TEST(ResourceContainer, ThousandsOfKeysStayFindableThroughGrowthAndRemovals) {
  std::mt19937 random(45);
  auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
  DWFResourceContainer container;
  std::map<std::string, DWFResource*> hrefs;
  std::map<std::string, DWFResource*> ids;
  std::vector<DWFResource*> held;
  int made = 0;
  // The pointer is passed by value because callers hand in hrefs[href], an element this function
  // erases.
  const auto forget = [&](DWFResource* gone) {
    held.erase(std::find(held.begin(), held.end(), gone));
    for (auto it = hrefs.begin(); it != hrefs.end();) it = it->second == gone ? hrefs.erase(it) : std::next(it);
    for (auto it = ids.begin(); it != ids.end();) it = it->second == gone ? ids.erase(it) : std::next(it);
  };
  for (int step = 0; step < 12000; ++step) {
    const std::size_t action = pick(10);
    if (action < 6 || held.empty()) {
      const std::string href = "h" + std::to_string(pick(3000));
      // The counter makes each id unique, so only hrefs can collide in this test.
      const std::string id = "o" + std::to_string(made++);
      DWFResource* added = resource(href.c_str(), u"thumbnail", u"image/png", DWFString(id.c_str()));
      // The model must forget the earlier resource before the add, which deletes it and, as
      // everything here is owned, returns null.
      if (hrefs.count(href) != 0) forget(hrefs[href]);
      EXPECT_EQ(container.addResource(added, true, true, true), nullptr);
      held.push_back(added);
      hrefs[href] = added;
      ids[id] = added;
    } else if (action < 9) {
      DWFResource* chosen = held[pick(held.size())];
      forget(chosen);
      container._removeResource(chosen, true);
    } else {
      DWFResource* chosen = held[pick(held.size())];
      // Renames draw from h3000 to h5999 and adds from h0 to h2999, so an add never displaces a
      // renamed resource. A name already taken is skipped.
      const std::string href = "h" + std::to_string(3000 + pick(3000));
      if (hrefs.count(href) != 0) continue;
      // No ownership check is needed: adds always replace and renames avoid taken names, so every
      // held resource has its own href entry.
      hrefs.erase(utf8(chosen->href()));
      changeHref(*chosen, href.c_str());
      hrefs[href] = chosen;
    }
    // The full comparison is costly, so it is made only at steps such as 999 and 1999.
    if (step % 1000 != 999) continue;
    ASSERT_EQ(container.resourceCount(), held.size()) << step;
    for (const auto& [href, expected] : hrefs) {
      ASSERT_EQ(container.findResourceByHREF(DWFString(href.c_str())), expected) << step << " " << href;
    }
    for (const auto& [id, expected] : ids) {
      ASSERT_EQ(container.findResourceByObjectID(DWFString(id.c_str())), expected) << step << " " << id;
    }
    // The range covers both href pools, so names that were removed or renamed away are looked up
    // as well as ones never used.
    for (int absent = 0; absent < 6000; ++absent) {
      const std::string href = "h" + std::to_string(absent);
      if (hrefs.count(href) != 0) continue;
      ASSERT_EQ(container.findResourceByHREF(DWFString(href.c_str())), nullptr) << href;
    }
  }
}

}  // namespace
