// DWFContentManager: the five cases of getContent, making and adopting contents, the manifest's
// list of contents (checked with xmllint's XPath), and ownership: destruction with contents
// owned here, unowned and owned elsewhere, a content taken over and deleted by another owner,
// a replaced entry, and random call sequences against a model of the map and the primary
// content (under AddressSanitizer and LeakSanitizer, nothing freed twice or leaked).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dwf/package/Content.h"
#include "dwf/package/ContentManager.h"
#include "dwf/package/XMLSerializable.h"
#include "dwfcore/Exception.h"
#include "dwfcore/Owner.h"
#include "tests/dwf/package/ContentModelTestSupport.h"
#include "tests/dwf/package/ContentTestSupport.h"
#include "tests/dwf/package/PackageTestSupport.h"
#include "tests/support/RandomRounds.h"
#include "tests/support/TestSupport.h"

using namespace DWFToolkit;
using namespace content_model_test;
using DWFCore::DWFString;
using package_test::throwsWith;
using package_test::utf8;

namespace {

// Another owner, as a section content resource is one: it deletes what it owns.
struct OtherOwner : DWFCore::DWFOwner {
  std::vector<DWFContent*> owned;
  void take(DWFContent* content) {
    content->setOwner(this);
    owned.push_back(content);
  }
  ~OtherOwner() override {
    for (DWFContent* content : owned) delete content;
  }
};

std::string listed(DWFContentManager& manager, uint32_t flags = eManifestForm) {
  return content_test::written(manager, flags);
}

TEST(ContentManager, GetContentInItsFiveCases) {
  DWFContentManager memory;
  EXPECT_EQ(memory.getContent(u"absent"), nullptr);
  // No reader, no content: one is made in memory, with a new id, and is primary from then on.
  DWFContent* made = memory.getContent();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(utf8(made->id()).size(), 36u);
  EXPECT_EQ(made->currentOwner(), &memory);
  EXPECT_EQ(made->getContentManager(), &memory);
  EXPECT_EQ(memory.getContent(), made);
  EXPECT_EQ(memory.getContent(made->id()), made);
  EXPECT_EQ(memory.contents().count(), 1u);

  MemoryPackageReader reader;
  DWFContentManager reading(&reader);
  EXPECT_EQ(reading.getContent(), nullptr);
  EXPECT_EQ(reading.contents().count(), 0u);
  EXPECT_EQ(reading.getContent(u"absent"), nullptr);

  // Contents but no primary: the primary was taken over and deleted elsewhere.
  DWFContent* first = reading.getOrCreateContent(u"a", &reader);
  reading.getOrCreateContent(u"b", &reader);
  {
    OtherOwner other;
    other.take(first);
  }
  EXPECT_EQ(reading.getPrimaryContent(), nullptr);
  EXPECT_EQ(reading.contents().count(), 1u);
  EXPECT_TRUE(throwsWith<DWFCore::DWFUnexpectedException>([&] { reading.getContent(); },
                                                          "PrimaryContent should not be NULL if a content exists",
                                                          "DWFToolkit::DWFContentManager::getContent"));
  EXPECT_TRUE(throwsWith<DWFCore::DWFIllegalStateException>(
      [&] { listed(reading); }, "The content manager has content, but the primary content was not set",
      "DWFToolkit::DWFContentManager::serializeXML"));
}

TEST(ContentManager, MakesAndAdoptsContents) {
  MemoryPackageReader reader;
  DWFContentManager manager(&reader);
  DWFContent* read = manager.getOrCreateContent(u"r", &reader);
  EXPECT_FALSE(read->isLoaded());
  EXPECT_EQ(read->getPackageReader(), &reader);
  EXPECT_EQ(read->getContentManager(), &manager);
  EXPECT_EQ(read->getIDProvider(), manager.getUUIDProvider());
  EXPECT_EQ(manager.getOrCreateContent(u"r", nullptr), read);
  DWFContent* made = manager.getOrCreateContent(DWFString(), nullptr);
  EXPECT_TRUE(made->isLoaded());
  EXPECT_EQ(manager.getPrimaryContent(), read);

  // A reader-made content with an empty id, twice: one content, none replaced or leaked.
  DWFContent* unnamed = manager.getOrCreateContent(DWFString(), &reader);
  EXPECT_EQ(manager.getOrCreateContent(DWFString(), &reader), unnamed);
  EXPECT_EQ(manager.contents().count(), 3u);

  // Adopting: a new id is filed, owned and managed; a known id changes nothing.
  auto adopted = new DWFContent(&reader, DWFString(u"z"));
  EXPECT_EQ(manager.adoptContent(adopted), adopted);
  EXPECT_EQ(adopted->currentOwner(), &manager);
  EXPECT_EQ(adopted->getContentManager(), &manager);
  DWFContent duplicate(&reader, DWFString(u"z"));
  EXPECT_EQ(manager.adoptContent(&duplicate), &duplicate);
  EXPECT_EQ(duplicate.currentOwner(), nullptr);
  EXPECT_EQ(duplicate.getContentManager(), nullptr);
  EXPECT_EQ(manager.getContent(u"z"), adopted);
  EXPECT_EQ(manager.getPrimaryContent(), read);
}

TEST(ContentManager, ListsThePrimaryContentFirst) {
  MemoryPackageReader reader;
  DWFContentManager manager(&reader);
  EXPECT_EQ(listed(manager), "");
  manager.adoptContent(new DWFContent(&reader, DWFString(u"m")));
  manager.adoptContent(new DWFContent(&reader, DWFString(u"b")));
  manager.adoptContent(new DWFContent(&reader, DWFString(u"z")));
  EXPECT_EQ(listed(manager, eContentDocument), "");
  const std::string list = listed(manager);
  EXPECT_EQ(list,
            "<dwf:Contents><dwf:Content href=\"m.content.xml\" contentId=\"m\" mime=\"text/xml\"/>"
            "<dwf:Content href=\"b.content.xml\" contentId=\"b\" mime=\"text/xml\"/>"
            "<dwf:Content href=\"z.content.xml\" contentId=\"z\" mime=\"text/xml\"/></dwf:Contents>");
  dwftest::TempFolder folder("content-manifest");
  const std::string path = folder.write("manifest.xml", package_test::wrap(list));
  EXPECT_EQ(dwftest::runCommand("xmllint --xpath 'concat(count(//*[name()=\"dwf:Contents\"]/*), "
                                "//*[name()=\"dwf:Content\"][1]/@contentId, //*[name()=\"dwf:Content\"][2]/@contentId, "
                                "//*[name()=\"dwf:Content\"][3]/@href)' '" +
                                path + "'"),
            "3mbz.content.xml\n");
  EXPECT_THROW(manager.addNamespace(u"p", u"urn:p"), DWFCore::DWFNotImplementedException);
}

// Destruction: what the manager owns and what nobody owns is deleted, what another owner holds
// is left to it (and no longer names the manager); nothing calls back into the map.
TEST(ContentManager, DestructionDeletesOnlyWhatIsNotOwnedElsewhere) {
  MemoryPackageReader reader;
  OtherOwner other;
  DeletionCounter observer;
  DWFContent* kept = nullptr;
  {
    DWFContentManager manager(&reader);
    manager.addObserver(&observer);
    manager.getOrCreateContent(u"owned", &reader)->addObserver(&observer);
    DWFContent* unowned = manager.getOrCreateContent(u"unowned", nullptr);
    unowned->releaseOwner(&manager, false);
    kept = manager.getOrCreateContent(u"kept", &reader);
    other.take(kept);
  }
  EXPECT_EQ(observer.deleted, 2);  // the owned content and the manager
  EXPECT_EQ(kept->getContentManager(), nullptr);
  EXPECT_EQ(kept->currentOwner(), &other);
}

// A content that another owner takes over and deletes leaves the map, and the primary content
// with it.
TEST(ContentManager, AContentDeletedByAnotherOwnerLeavesTheMap) {
  MemoryPackageReader reader;
  DWFContentManager manager(&reader);
  DWFContent* primary = manager.getOrCreateContent(u"p", &reader);
  DWFContent* second = manager.getOrCreateContent(u"s", &reader);
  OtherOwner other;
  other.take(second);
  other.take(primary);
  for (DWFContent* content : other.owned) delete content;
  other.owned.clear();
  EXPECT_EQ(manager.contents().count(), 0u);
  EXPECT_EQ(manager.getPrimaryContent(), nullptr);
  EXPECT_EQ(manager.getContent(), nullptr);
  EXPECT_EQ(listed(manager), "");
  // The next content into the empty map is primary.
  DWFContent* next = manager.getOrCreateContent(u"n", &reader);
  EXPECT_EQ(manager.getContent(), next);
}

// Random calls, as clients make them, against a model of the map (id -> who owns the content)
// and of the primary content.
TEST(ContentManager, RandomCallsKeepMapAndPrimaryInStep) {
  const int rounds = dwftest::randomRounds(40);
  const char* const ids[] = {"", "a", "b", "c"};
  for (int round = 0; round < rounds; ++round) {
    std::mt19937 random(1234 + round);
    MemoryPackageReader reader;
    OtherOwner other;
    std::vector<std::unique_ptr<DWFContent>> callers;  // contents the manager refused
    auto manager = std::make_unique<DWFContentManager>(&reader);
    std::map<std::string, DWFContent*> model;
    DWFContent* primary = nullptr;
    for (int step = 0; step < 30; ++step) {
      const std::string id = ids[random() % 4];
      switch (random() % 5) {
        case 0: {
          const bool withReader = random() % 2 == 0;
          DWFContent* got = manager->getOrCreateContent(DWFString(id.c_str()), withReader ? &reader : nullptr);
          const std::string key = utf8(got->id());
          if (model.count(key) == 0) {
            if (model.empty()) primary = got;
            model[key] = got;
          }
          EXPECT_EQ(model[key], got);
          break;
        }
        case 1: {
          auto content = std::make_unique<DWFContent>(&reader, DWFString(id.c_str()));
          DWFContent* raw = content.get();
          if (model.count(id) != 0) {
            EXPECT_EQ(manager->adoptContent(raw), raw);
            EXPECT_EQ(raw->currentOwner(), nullptr);
            callers.push_back(std::move(content));
          } else {
            if (model.empty()) primary = raw;
            manager->adoptContent(content.release());
            model[id] = raw;
          }
          break;
        }
        case 2: {
          // Another owner takes a filed content over and, half of the time, deletes it.
          if (model.empty()) break;
          auto entry = model.begin();
          std::advance(entry, random() % model.size());
          DWFContent* taken = entry->second;
          if (taken->currentOwner() != manager.get()) break;
          taken->setOwner(&other);
          if (random() % 2 == 0) {
            delete taken;
            model.erase(entry);
            if (taken == primary) primary = nullptr;
          } else {
            other.owned.push_back(taken);
          }
          break;
        }
        case 3: {
          std::string list;
          bool threw = false;
          try {
            list = listed(*manager);
          } catch (const DWFCore::DWFIllegalStateException&) {
            threw = true;
          }
          EXPECT_EQ(threw, !model.empty() && primary == nullptr);
          if (!threw && primary != nullptr) {
            // The href, never empty (an empty contentId is not written).
            const std::size_t first = list.find("href=\"") + std::string("href=\"").size();
            EXPECT_EQ(list.substr(first, list.find('"', first) - first), utf8(primary->href()));
          }
          break;
        }
        default:
          EXPECT_EQ(manager->getPrimaryContent(), primary) << "round " << round << " step " << step;
          break;
      }
      ASSERT_EQ(manager->contents().count(), model.size()) << "round " << round << " step " << step;
      for (const auto& [key, content] : model) {
        if (!key.empty()) {
          EXPECT_EQ(manager->getContent(DWFString(key.c_str())), content);
        }
      }
    }
    manager.reset();
    for (DWFContent* content : other.owned) EXPECT_EQ(content->getContentManager(), nullptr);
  }
}

}  // namespace
