// DWFProperty: the "Property" element for every flag case (checked by xmllint and read back
// through the core's parser), the reading of attribute lists with its name splits and failures,
// custom attributes and their refusals, copies, and the ownership protocol.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "dwf/package/Property.h"
#include "dwf/package/XML.h"
#include "dwfcore/Owner.h"
#include "tests/dwf/package/PackageTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFOwner;
using DWFCore::DWFString;
using package_test::render;
using package_test::throwsWith;
using package_test::utf8;

namespace {

std::string written(DWFProperty& property, uint32_t flags) {
  return render([&](DWFCore::DWFXMLSerializer& serializer) { property.serializeXML(serializer, flags); });
}

// The custom attributes as "prefix:name=value" in stored order.
std::vector<std::string> customAttributes(const DWFProperty& property) {
  std::vector<std::string> flat;
  for (const auto& [prefix, pairs] : property.getXMLAttributes()) {
    for (const auto& [name, value] : pairs) flat.push_back(utf8(prefix) + ":" + utf8(name) + "=" + utf8(value));
  }
  return flat;
}

TEST(PropertyXML, WritesTheGoldenFormOfEachCase) {
  struct Row {
    const char* what;
    std::function<std::unique_ptr<DWFProperty>()> make;
    uint32_t flags;
    std::string expected;
    std::vector<std::string> extraPrefixes;
  };
  auto nameValue = [] { return std::make_unique<DWFProperty>(u"a", u"1"); };
  auto allFive = [] { return std::make_unique<DWFProperty>(u"Color", u"ByLayer", u"General", u"string", u"none"); };
  const Row rows[] = {
      {"no flags: no prefix, empty fields absent", nameValue, 0, R"(<Property name="a" value="1"/>)", {}},
      {"all five in their order", allFive, 0,
       R"(<Property name="Color" value="ByLayer" category="General" type="string" units="none"/>)", {}},
      {"all empty", [] { return std::make_unique<DWFProperty>(u"", u""); }, 0, "<Property/>", {}},
      {"never filled", [] { return std::make_unique<DWFProperty>(); }, 0, "<Property/>", {}},
      {"manifest form", nameValue, eManifestForm, R"(<dwf:Property name="a" value="1"/>)", {}},
      {"descriptor form, own namespace empty", nameValue, eDescriptorForm, R"(<dwf:Property name="a" value="1"/>)", {}},
      {"descriptor form in ePlot", nameValue, eDescriptorForm | ePrefixEPlot,
       R"(<ePlot:Property name="a" value="1"/>)", {}},
      {"ePlot bit alone", nameValue, ePrefixEPlot, R"(<Property name="a" value="1"/>)", {}},
      {"content document in eModel", nameValue, eContentDocument | ePrefixEModel,
       R"(<eModel:Property name="a" value="1"/>)", {}},
      {"section content document in Data", nameValue, eSectionContentDocument | ePrefixData,
       R"(<Data:Property name="a" value="1"/>)", {}},
      {"object definition document", nameValue, eObjectDefinitionDocument, R"(<Property name="a" value="1"/>)", {}},
      {"manifest form ignores the section bit", nameValue, eManifestForm | ePrefixSignatures,
       R"(<dwf:Property name="a" value="1"/>)", {}},
      {"descriptor form with an own namespace",
       [] {
         auto property = std::make_unique<DWFProperty>(u"a", u"1");
         property->setNamespace(u"x:");
         return property;
       },
       eDescriptorForm, R"(<x:Property name="a" value="1"/>)", {"x"}},
      {"escaped values", [] { return std::make_unique<DWFProperty>(u"a<b", u"\"&'>", u"\u00e9"); }, 0,
       R"(<Property name="a&lt;b" value="&quot;&amp;&apos;&gt;" category="&#x00E9;"/>)", {}},
      {"custom attributes: prefixes ascending (upper case first), pairs as added",
       [] {
         auto property = std::make_unique<DWFProperty>(u"a", u"1");
         property->addXMLAttribute(DWFXMLNamespace(u"b", u"urn:b"), u"z", u"1");
         property->addXMLAttribute(DWFXMLNamespace(u"a", u"urn:a"), u"y", u"2");
         property->addXMLAttribute(DWFXMLNamespace(u"B", u"urn:B"), u"x", u"3");
         property->addXMLAttribute(DWFXMLNamespace(u"b", u"urn:b"), u"a", u"4");
         return property;
       },
       0, R"(<Property name="a" value="1" B:x="3" a:y="2" b:z="1" b:a="4"/>)", {"a", "b", "B"}},
  };
  for (const Row& row : rows) {
    std::unique_ptr<DWFProperty> property = row.make();
    const std::string document = written(*property, row.flags);
    EXPECT_EQ(document, row.expected) << row.what;
    EXPECT_TRUE(package_test::xmllintAccepts(document, row.extraPrefixes)) << row.what;

    // Read back through the core's parser into a fresh property, which writes the same.
    DWFProperty reread;
    package_test::ElementCollector collector;
    collector.onElement = [&](const char* name, const char** attributes) {
      const std::string qualified = name;
      if (qualified.substr(qualified.find(':') + 1) == "Property") reread.parseAttributeList(attributes);
    };
    package_test::parseDocument(package_test::wrap(document, row.extraPrefixes), collector);
    const DWFString own = property->namespacePrefix(0);
    if (own != DWFString(u"dwf:")) reread.setNamespace(own);
    EXPECT_EQ(written(reread, row.flags), row.expected) << row.what;
  }
}

TEST(PropertyXML, ReadsAttributeListsWithTheNameSplits) {
  struct Row {
    const char* what;
    std::vector<const char*> list;
    std::vector<std::string> fields;  // name, value, category, type, units
    std::vector<std::string> custom;
  };
  const Row rows[] = {
      {"plain names", {"name", "n", "value", "v", "category", "c", "type", "t", "units", "u"},
       {"n", "v", "c", "t", "u"}, {}},
      {"known prefixes stripped", {"dwf:name", "n", "ePlot:value", "v", "eModel:type", "t", "eCommon:units", "u"},
       {"n", "v", "", "t", "u"}, {}},
      {"Data: is not a prefix of properties", {"Data:category", "c"}, {"", "", "", "", ""}, {"Data:category=c"}},
      {"a:b:c splits at the first colon", {"a:b:c", "1"}, {"", "", "", "", ""}, {"a:b:c=1"}},
      {"no colon goes under unknown", {"foo", "1"}, {"", "", "", "", ""}, {"unknown:foo=1"}},
      {"a leading colon only goes under unknown", {":foo", "1"}, {"", "", "", "", ""}, {"unknown::foo=1"}},
      {"dwf:foo is foo under unknown", {"dwf:foo", "1"}, {"", "", "", "", ""}, {"unknown:foo=1"}},
      {"first name wins, the other is custom", {"name", "1", "dwf:name", "2"}, {"1", "", "", "", ""},
       {"unknown:name=2"}},
      {"first name wins, prefixed first", {"dwf:name", "1", "name", "2"}, {"1", "", "", "", ""}, {"unknown:name=2"}},
      {"a known name with an empty value stores it", {"name", "", "value", "v"}, {"", "v", "", "", ""}, {}},
      {"a repeated custom name keeps the first", {"dwf:foo", "1", "foo", "2"}, {"", "", "", "", ""},
       {"unknown:foo=1"}},
      {"namespace declarations are kept as read", {"xmlns:x", "urn:x", "x:a", "1"}, {"", "", "", "", ""},
       {"x:a=1", "xmlns:x=urn:x"}},
      {"UTF-8 decoded", {"name", "\xC3\xA9", "x:\xC3\xA9", "\xE2\x82\xAC"}, {"\xC3\xA9", "", "", "", ""},
       {"x:\xC3\xA9=\xE2\x82\xAC"}},
  };
  for (const Row& row : rows) {
    std::vector<const char*> list = row.list;
    list.push_back(nullptr);
    DWFProperty property;
    property.parseAttributeList(list.data());
    const std::vector<std::string> fields = {utf8(property.getName()), utf8(property.getValue()),
                                             utf8(property.getCategory()), utf8(property.getType()),
                                             utf8(property.getUnits())};
    EXPECT_EQ(fields, row.fields) << row.what;
    EXPECT_EQ(customAttributes(property), row.custom) << row.what;
  }
  DWFProperty untouched;
  untouched.parseAttributeList(nullptr);
  EXPECT_TRUE(untouched.getName().empty());
}

TEST(PropertyXML, ReadingStopsAtACustomAttributeThatCannotBeStored) {
  const std::string message = "Attribute name and value parameters must be provided.";
  const std::string function = "DWFToolkit::DWFProperty::addXMLAttribute";
  struct Row {
    const char* what;
    std::vector<const char*> list;
  };
  const Row rows[] = {
      {"empty value", {"name", "n", "x:a", "", "value", "v"}},
      {"empty local name", {"name", "n", "x:", "1", "value", "v"}},
      {"dwf: alone", {"name", "n", "dwf:", "1", "value", "v"}},
  };
  for (const Row& row : rows) {
    std::vector<const char*> list = row.list;
    list.push_back(nullptr);
    DWFProperty property;
    EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>([&] { property.parseAttributeList(list.data()); },
                                                                 message, function))
        << row.what;
    // What came before is applied, what came after is not.
    EXPECT_EQ(utf8(property.getName()), "n") << row.what;
    EXPECT_TRUE(property.getValue().empty()) << row.what;
    EXPECT_TRUE(customAttributes(property).empty()) << row.what;
  }
}

TEST(PropertyXML, PropertiesReadWithUnknownPrefixesWriteWellFormedXML) {
  const char* list[] = {"name", "n", "foo", "1", "a:b", "2", nullptr};
  DWFProperty property;
  property.parseAttributeList(list);
  const std::string document = written(property, 0);
  EXPECT_EQ(document, R"(<Property name="n" a:b="2" unknown:foo="1"/>)");
  EXPECT_TRUE(package_test::xmllintAccepts(document, {"a"}));
}

TEST(PropertyAttributes, AddingChecksNamesAndReplacesARepeatedOne) {
  const std::string function = "DWFToolkit::DWFProperty::addXMLAttribute";
  struct Row {
    const char16_t* name;
    const char16_t* value;
    std::string error;
  };
  const Row rows[] = {
      {u"", u"1", "Attribute name and value parameters must be provided."},
      {u"a", u"", "Attribute name and value parameters must be provided."},
      {u"a b", u"1", "Attribute names must be XML names without a colon."},
      {u"b:c", u"1", "Attribute names must be XML names without a colon."},
      {u"a=\"", u"1", "Attribute names must be XML names without a colon."},
      {u"9a", u"1", "Attribute names must be XML names without a colon."},
  };
  const DWFXMLNamespace x(u"x", u"urn:x");
  for (const Row& row : rows) {
    DWFProperty property(u"p", u"v");
    EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
        [&] { property.addXMLAttribute(x, row.name, row.value); }, row.error, function))
        << package_test::ascii(row.name);
    EXPECT_TRUE(customAttributes(property).empty());
  }

  DWFProperty property(u"p", u"v");
  property.addXMLAttribute(x, u"a", u"1");
  property.addXMLAttribute(x, u"b", u"2");
  property.addXMLAttribute(x, u"a", u"3");
  EXPECT_EQ(customAttributes(property), (std::vector<std::string>{"x:a=3", "x:b=2"}));
  const std::string document = written(property, 0);
  EXPECT_EQ(document, R"(<Property name="p" value="v" x:a="3" x:b="2"/>)");
  EXPECT_TRUE(package_test::xmllintAccepts(document, {"x"}));
}

TEST(PropertyFields, StringsArePooledAndSettersReturnThePooledCopy) {
  DWFProperty first(u"name", u"value", u"cat");
  DWFString built(u"na");
  built.append(u"me");
  DWFProperty second(built, u"other", u"cat");
  EXPECT_EQ(&first.getName(), &second.getName());
  EXPECT_EQ(&first.getCategory(), &second.getCategory());
  const DWFString& units = first.setUnits(u"mm");
  EXPECT_EQ(&units, &first.getUnits());
  EXPECT_EQ(&second.setType(u"mm"), &units);
  EXPECT_EQ(utf8(first.setCategory(u"")), "");
  EXPECT_EQ(written(first, 0), R"(<Property name="name" value="value" units="mm"/>)");
}

// An owner that records what it is told, in order, into a shared log.
class RecordingOwner : public DWFOwner {
 public:
  RecordingOwner(std::vector<std::string>* log, std::string name) : _log(log), _name(std::move(name)) {}
  void onOwnershipReleased(DWFCore::IDWFOwnable&) override { _log->push_back(_name + " released"); }
  void onOwnableDeleted(DWFCore::IDWFOwnable&) override { _log->push_back(_name + " deleted"); }

 private:
  std::vector<std::string>* _log;
  std::string _name;
};

TEST(PropertyOwnership, FollowsTheOwnerAndObserverProtocol) {
  std::vector<std::string> log;
  RecordingOwner first(&log, "first");
  RecordingOwner second(&log, "second");
  RecordingOwner watcher(&log, "watcher");
  auto property = std::make_unique<DWFProperty>(u"p", u"v");

  property->setOwner(&first);
  property->setOwner(&first);
  EXPECT_TRUE(log.empty()) << "setting the same owner again tells nobody";
  property->setOwner(&second);
  EXPECT_EQ(log, std::vector<std::string>{"first released"});
  EXPECT_EQ(property->currentOwner(), &second);

  log.clear();
  EXPECT_FALSE(property->releaseOwner(&first, true));
  EXPECT_FALSE(property->removeObserver(&second));
  property->addObserver(&second);
  property->addObserver(&watcher);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(property->currentOwner(), &second);

  EXPECT_TRUE(property->releaseOwner(&second, false));
  EXPECT_EQ(log, std::vector<std::string>{"second released"});
  EXPECT_EQ(property->currentOwner(), nullptr);

  // first stayed an observer when it lost the property, second was kept as one on release.
  log.clear();
  property.reset();
  std::vector<std::string> sorted = log;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"first deleted", "second deleted", "watcher deleted"}));

  log.clear();
  property = std::make_unique<DWFProperty>(u"p", u"v");
  property->setOwner(&first);
  EXPECT_TRUE(property->releaseOwner(&first, true));
  EXPECT_TRUE(property->removeObserver(&watcher)) << "removing a non-observer is no failure";
  log.clear();
  property.reset();
  EXPECT_TRUE(log.empty()) << "released with removal, first is no observer any more";
}

// Logs its own address when told of a deletion.
class AddressLogger : public DWFOwner {
 public:
  explicit AddressLogger(std::vector<const DWFOwner*>* log) : _log(log) {}
  void onOwnableDeleted(DWFCore::IDWFOwnable&) override { _log->push_back(this); }

 private:
  std::vector<const DWFOwner*>* _log;
};

TEST(PropertyOwnership, DeletionTellsEachObserverButTheOwnerOnceInAddressOrder) {
  std::vector<const DWFOwner*> log;
  std::vector<std::unique_ptr<AddressLogger>> loggers;
  for (int i = 0; i < 6; ++i) loggers.push_back(std::make_unique<AddressLogger>(&log));
  std::vector<const DWFOwner*> byAddress;
  for (auto& logger : loggers) byAddress.push_back(logger.get());
  std::sort(byAddress.begin(), byAddress.end(), std::less<const DWFOwner*>());

  auto property = std::make_unique<DWFProperty>(u"p", u"v");
  // Added out of order and some twice; loggers[2] is never added.
  for (int i : {4, 1, 5, 0, 3, 1, 4}) property->addObserver(loggers[i].get());
  property->setOwner(loggers[3].get());
  property.reset();

  std::vector<const DWFOwner*> expected;
  for (const DWFOwner* owner : byAddress) {
    if (owner != loggers[2].get() && owner != loggers[3].get()) expected.push_back(owner);
  }
  EXPECT_EQ(log, expected);
}

TEST(PropertyCopy, CopiesStringsAndAttributesButNoOwnerOrObservers) {
  std::vector<std::string> log;
  RecordingOwner owner(&log, "owner");
  RecordingOwner watcher(&log, "watcher");
  DWFProperty original(u"n", u"v", u"c", u"t", u"u");
  original.addXMLAttribute(DWFXMLNamespace(u"x", u"urn:x"), u"a", u"1");
  original.setOwner(&owner);
  original.addObserver(&watcher);
  original.setNamespace(u"y:");

  auto copy = std::make_unique<DWFProperty>(original);
  EXPECT_EQ(copy->currentOwner(), nullptr);
  EXPECT_EQ(&copy->getName(), &original.getName());
  EXPECT_EQ(&copy->getUnits(), &original.getUnits());
  EXPECT_EQ(customAttributes(*copy), customAttributes(original));
  EXPECT_EQ(utf8(copy->namespacePrefix(0)), "dwf:");
  log.clear();
  copy.reset();
  EXPECT_TRUE(log.empty());

  DWFProperty empty;
  DWFProperty copyOfEmpty(empty);
  EXPECT_FALSE(copyOfEmpty.isResident());
  EXPECT_EQ(copyOfEmpty.pageKey(), 0);
  EXPECT_EQ(written(copyOfEmpty, 0), "<Property/>");
}

// Properties made, read and deleted on several threads at once: they share the process-wide
// string pool (the names and the category are the same on every thread) and the memory
// manager's records, and each keeps its own value. The ThreadSanitizer build checks the sharing.
TEST(PropertyThreads, PropertiesOnSeveralThreadsShareThePoolAndTheRecords) {
  constexpr int kThreads = 4;
  constexpr int kEach = 300;
  const auto text = [](const std::string& narrow) { return DWFString(narrow.c_str()); };
  std::atomic<bool> go{false};
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      std::vector<std::unique_ptr<DWFProperty>> made;
      for (int i = 0; i < kEach; ++i) {
        made.push_back(std::make_unique<DWFProperty>(text("Name " + std::to_string(i % 17)),
                                                     text(std::to_string(t) + "/" + std::to_string(i)),
                                                     text("Shared")));
        if (i % 3 == 0) made.back()->setUnits(text("mm"));
      }
      for (int i = 0; i < kEach; ++i) {
        const DWFProperty& property = *made[static_cast<size_t>(i)];
        if (property.getName() != text("Name " + std::to_string(i % 17)) ||
            property.getValue() != text(std::to_string(t) + "/" + std::to_string(i)) ||
            property.getCategory() != text("Shared") || property.getUnits() != text(i % 3 == 0 ? "mm" : ""))
          ++mismatches[static_cast<size_t>(t)];
      }
    });
  }
  go = true;
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(kThreads, 0));
}

// The content's observer set: one observer held inline, more in a sorted list, through random
// inserts and erases against std::set (order, count, membership and the answers of both).
TEST(PropertyOwnership, ObserverSetFollowsAnOrderedSet) {
  std::mt19937 random(46);
  std::vector<DWFOwner> owners(6);
  for (int round = 0; round < 50; ++round) {
    DWFProperty::tObserverSet set;
    std::set<DWFOwner*> model;
    for (int step = 0; step < 40; ++step) {
      DWFOwner* owner = &owners[random() % owners.size()];
      if (random() % 3 != 0) {
        ASSERT_EQ(set.insert(owner), model.insert(owner).second);
      } else {
        ASSERT_EQ(set.erase(owner), model.erase(owner) == 1);
      }
      ASSERT_EQ(set.count(), model.size());
      ASSERT_TRUE(std::equal(set.begin(), set.end(), model.begin(), model.end()));
      for (DWFOwner& candidate : owners) ASSERT_EQ(set.contains(&candidate), model.count(&candidate) == 1);
    }
  }
}

}  // namespace
