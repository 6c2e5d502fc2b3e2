// Paging of property contents through the core's memory manager: with the core's limits a
// batch pages out as the manager's strategy says, every field comes back equal, a content only
// read is never written again, asking for the owner and deleting a property only its owner
// observes bring nothing back, the archive bytes follow the documented layout (checked by an
// independent Python decoder), and damaged archives are refused without harm.
//
// The process-wide manager runs with a strategy of the core's own limits over a recording page
// store, so that the test can count saves and inspect the bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dwf/package/Property.h"
#include "dwf/package/XML.h"
#include "dwf/package/utility/PropertyContainer.h"
#include "dwfcore/MemoryManager.h"
#include "dwfcore/Owner.h"
#include "tests/dwf/package/PackageTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFMemoryManager;
using DWFCore::DWFOwner;
using DWFCore::DWFString;
using package_test::throwsWith;
using package_test::utf8;

namespace {

class RecordingStore : public DWFCore::DWFPagingAdapter {
 public:
  std::map<int32_t, std::vector<uint8_t>> blobs;
  std::map<int32_t, int> savesPerKey;
  int saves = 0;
  int loads = 0;

  int32_t load(int32_t key, std::vector<uint8_t>& bytes) override {
    ++loads;
    bytes.clear();
    auto found = blobs.find(key);
    if (found == blobs.end()) return 12;
    bytes = found->second;
    return 0;
  }
  int32_t save(const std::vector<uint8_t>& bytes, int32_t key) override {
    if (key == 0) key = ++_lastKey;
    blobs[key] = bytes;
    ++savesPerKey[key];
    ++saves;
    return key;
  }

 private:
  int32_t _lastKey = 0;
};

struct Paging {
  uint64_t coreHighWater;
  uint64_t coreLowWater;
  RecordingStore* store;
};

// Replaces the process strategy once, before any property of this program exists, by one with
// the same limits over the recording store. Both live until the process ends.
const Paging& paging() {
  static const Paging instance = [] {
    DWFMemoryManager& manager = DWFMemoryManager::instance();
    Paging made{manager.highWater(), manager.lowWater(), new RecordingStore};
    auto* strategy = new DWFCore::DWFNruStrategy(made.coreHighWater, made.coreLowWater, made.store);
    manager.attachStrategy(strategy);
    return made;
  }();
  return instance;
}

RecordingStore& store() { return *paging().store; }

// Counts the deletions it hears of and logs its address into a shared log.
class Observer : public DWFOwner {
 public:
  explicit Observer(std::vector<const DWFOwner*>* log) : _log(log) {}
  void onOwnableDeleted(DWFCore::IDWFOwnable&) override { _log->push_back(this); }

 private:
  std::vector<const DWFOwner*>* _log;
};

struct Expected {
  std::string name, value, category, type, units;
  DWFOwner* owner;
  std::vector<DWFOwner*> observers;  // the owner excluded
  std::vector<std::string> custom;
};

std::vector<std::string> customAttributes(const DWFProperty& property) {
  std::vector<std::string> flat;
  for (const auto& [prefix, pairs] : property.getXMLAttributes()) {
    for (const auto& [name, value] : pairs) flat.push_back(utf8(prefix) + ":" + utf8(name) + "=" + utf8(value));
  }
  return flat;
}

std::unique_ptr<DWFProperty> makeNumbered(int i) {
  const std::string n = std::to_string(i);
  return std::make_unique<DWFProperty>(DWFString(("name-" + n).c_str()), DWFString(("v\xC3\xA9-" + n).c_str()),
                                       DWFString(("cat" + std::to_string(i % 5)).c_str()), DWFString("type"),
                                       DWFString(i % 2 != 0 ? "mm" : ""));
}

TEST(PropertyPaging, RunsWithTheCoreLimits) {
  // The documented limits of the process strategy: one chunk of records, and a tenth of it.
  EXPECT_EQ(paging().coreHighWater, 4094u);
  EXPECT_EQ(paging().coreLowWater, 409u);
}

TEST(PropertyPaging, ABatchPagesOutAsTheLimitsSayAndEveryFieldReadsBackEqual) {
  const Paging& limits = paging();
  DWFMemoryManager& manager = DWFMemoryManager::instance();
  const int count = 5000;
  std::vector<const DWFOwner*> log;
  std::vector<std::unique_ptr<Observer>> observers;
  for (int i = 0; i < 7; ++i) observers.push_back(std::make_unique<Observer>(&log));
  const DWFXMLNamespace x(u"x", u"urn:x");
  const DWFXMLNamespace upper(u"X", u"urn:X");

  const uint64_t used0 = manager.usedCount();
  const int saves0 = store().saves;
  std::vector<std::unique_ptr<DWFProperty>> properties;
  std::vector<Expected> expected;
  int drops = 0;
  for (int i = 0; i < count; ++i) {
    const uint64_t before = manager.usedCount();
    const int savesBefore = store().saves;
    properties.push_back(makeNumbered(i));
    const uint64_t after = manager.usedCount();
    if (after != before + 1) {
      ++drops;
      // The acquisition that finds more than the high water in use pages out down to the low
      // water; every victim was written since it was made, so each is saved.
      EXPECT_EQ(before, limits.coreHighWater + 1);
      EXPECT_EQ(after, limits.coreLowWater + 1);
      EXPECT_EQ(store().saves - savesBefore, int(limits.coreHighWater + 1 - limits.coreLowWater));
      EXPECT_EQ(uint64_t(i), limits.coreHighWater + 1 - used0);
    }
    DWFProperty& property = *properties.back();
    Expected row{"name-" + std::to_string(i), "v\xC3\xA9-" + std::to_string(i), "cat" + std::to_string(i % 5),
                 "type", i % 2 != 0 ? "mm" : "", observers[i % 7].get(), {}, {}};
    property.setOwner(row.owner);
    for (int k : {1, 3}) {
      property.addObserver(observers[(i + k) % 7].get());
      row.observers.push_back(observers[(i + k) % 7].get());
    }
    if (i % 3 == 0) {
      property.addXMLAttribute(x, u"b", DWFString(std::to_string(i).c_str()));
      property.addXMLAttribute(upper, u"a", u"\u20ac");
      property.addXMLAttribute(x, u"a", u"2");
      row.custom = {"X:a=\xE2\x82\xAC", "x:b=" + std::to_string(i), "x:a=2"};
    }
    std::sort(row.observers.begin(), row.observers.end(), std::less<DWFOwner*>());
    expected.push_back(row);
  }
  EXPECT_EQ(drops, 1);
  EXPECT_GT(store().saves, saves0);
  ASSERT_FALSE(properties[0]->isResident());
  const int32_t firstKey = properties[0]->pageKey();
  ASSERT_NE(firstKey, 0);
  EXPECT_EQ(store().savesPerKey[firstKey], 1);

  for (int i = 0; i < count; ++i) {
    const DWFProperty& property = *properties[i];
    const Expected& row = expected[i];
    ASSERT_EQ(utf8(property.getName()), row.name) << i;
    EXPECT_EQ(utf8(property.getValue()), row.value) << i;
    EXPECT_EQ(utf8(property.getCategory()), row.category) << i;
    EXPECT_EQ(utf8(property.getType()), row.type) << i;
    EXPECT_EQ(utf8(property.getUnits()), row.units) << i;
    EXPECT_EQ(property.currentOwner(), row.owner) << i;
    EXPECT_EQ(customAttributes(property), row.custom) << i;
  }

  // The first content was loaded and only read, then paged out again: nothing was written.
  EXPECT_FALSE(properties[0]->isResident());
  EXPECT_EQ(properties[0]->pageKey(), firstKey);
  EXPECT_EQ(store().savesPerKey[firstKey], 1);
  // A content written after loading is saved again, under its key.
  ASSERT_FALSE(properties[1]->isResident());
  const int32_t secondKey = properties[1]->pageKey();
  properties[1]->setUnits(u"in");
  for (int i = 2; i < count; ++i) properties[i]->getName();
  EXPECT_FALSE(properties[1]->isResident());
  EXPECT_EQ(properties[1]->pageKey(), secondKey);
  EXPECT_EQ(store().savesPerKey[secondKey], 2);
  EXPECT_EQ(utf8(properties[1]->getUnits()), "in");
  EXPECT_EQ(store().savesPerKey[firstKey], 1);

  // Deleting each property tells its observers but not its owner, once each, in address order.
  for (int i = 0; i < count; ++i) {
    log.clear();
    properties[i].reset();
    ASSERT_EQ(log, std::vector<const DWFOwner*>(expected[i].observers.begin(), expected[i].observers.end())) << i;
  }
  EXPECT_EQ(manager.usedCount(), used0);
}

// Decodes an archive by the documented layout, independently of the C++ decoder.
const char* const kArchiveDecoder = R"PY(
import struct, sys
b = open(sys.argv[1], 'rb').read()
p = 0
def q():
    global p
    v = struct.unpack_from('<Q', b, p)[0]
    p += 8
    return v
def s():
    global p
    n = q()
    assert n % 2 == 0 and p + n <= len(b), 'bad string length'
    t = b[p:p + n].decode('utf-16-le')
    p += n
    return t
out = []
for field in ('name', 'category', 'type', 'units', 'value', 'owner'):
    out.append('%s %d' % (field, q()))
observers = [q() for _ in range(q())]
assert observers == sorted(observers), 'observers out of order'
out.append('observers ' + ' '.join(map(str, observers)))
prefixes = []
for _ in range(q()):
    prefix = s()
    prefixes.append(prefix)
    pairs = q()
    out.append('prefix %s %d' % (prefix, pairs))
    for _ in range(pairs):
        out.append('pair %s=%s' % (s(), s()))
assert prefixes == sorted(prefixes, key=lambda t: t.encode('utf-16-be')), 'prefixes out of order'
assert p == len(b), 'trailing bytes'
sys.stdout.buffer.write('\n'.join(out).encode('utf-8'))
)PY";

std::string address(const void* pointer) { return std::to_string(reinterpret_cast<uintptr_t>(pointer)); }

TEST(PropertyPaging, TheStoredArchiveFollowsTheLayout) {
  paging();
  std::vector<const DWFOwner*> log;
  Observer owner(&log), first(&log), second(&log);
  auto property = std::make_unique<DWFProperty>(u"name", u"value", u"cat", u"", u"\U0001F600");
  property->setOwner(&owner);
  property->addObserver(&second);
  property->addObserver(&first);
  property->addXMLAttribute(DWFXMLNamespace(u"b", u"urn:b"), u"z", u"1");
  property->addXMLAttribute(DWFXMLNamespace(u"B", u"urn:B"), u"y", u"\u00e9");
  property->addXMLAttribute(DWFXMLNamespace(u"b", u"urn:b"), u"a", u"2");

  // Make enough others to page it out.
  std::vector<std::unique_ptr<DWFProperty>> others;
  for (int i = 0; property->isResident() && i < 5000; ++i) others.push_back(makeNumbered(i));
  ASSERT_FALSE(property->isResident());
  const std::vector<uint8_t>& blob = store().blobs[property->pageKey()];
  const std::string path = package_test::writeTempFile(std::string(blob.begin(), blob.end()), "archive");
  ASSERT_FALSE(path.empty());
  const std::string script = package_test::writeTempFile(kArchiveDecoder, "decoder");
  int status = 0;
  const std::string decoded = package_test::run("python3 '" + script + "' '" + path + "' 2>&1", status);
  unlink(path.c_str());
  unlink(script.c_str());

  std::vector<const DWFOwner*> sorted = {&owner, &first, &second};
  std::sort(sorted.begin(), sorted.end(), std::less<const DWFOwner*>());
  const std::string expected = "name " + address(&property->getName()) + "\ncategory " +
                               address(&property->getCategory()) + "\ntype " + address(&property->getType()) +
                               "\nunits " + address(&property->getUnits()) + "\nvalue " +
                               address(&property->getValue()) + "\nowner " + address(&owner) + "\nobservers " +
                               address(sorted[0]) + " " + address(sorted[1]) + " " + address(sorted[2]) +
                               "\nprefix B 1\npair y=\xC3\xA9\nprefix b 2\npair z=1\npair a=2";
  EXPECT_EQ(status, 0) << decoded;
  EXPECT_EQ(decoded, expected);
}

TEST(PropertyPaging, DamagedArchivesAreRefused) {
  paging();
  DWFProperty::tPropertyContent content;
  content.xmlAttributes[u"x"] = {{u"a", u"1"}};
  std::vector<uint8_t> valid;
  DWFProperty::tPropertyArchive::encode(content, valid);
  // Layout of this archive: 5 strings and the owner (0-47), N = 0 (48), M = 1 (56), the prefix
  // "x" (byte count at 64, text at 72), K = 1 (74), then "a" (82, 90) and "1" (92, 100).
  ASSERT_EQ(valid.size(), 102u);
  auto patched = [&](std::size_t offset, uint64_t value) {
    std::vector<uint8_t> bytes = valid;
    std::memcpy(bytes.data() + offset, &value, 8);
    return bytes;
  };
  struct Row {
    const char* what;
    std::vector<uint8_t> bytes;
    bool accepted;
  };
  const Row rows[] = {
      {"whole", valid, true},
      {"last byte missing", std::vector<uint8_t>(valid.begin(), valid.end() - 1), false},
      {"cut inside the fixed fields", std::vector<uint8_t>(valid.begin(), valid.begin() + 20), false},
      {"a trailing byte", [&] { auto b = valid; b.push_back(0); return b; }(), false},
      {"null name", patched(0, 0), false},
      {"observer count past the end", patched(48, uint64_t(1) << 60), false},
      {"prefix count past the end", patched(56, 1000), false},
      {"odd string length", patched(64, 3), false},
      {"string longer than the rest", patched(64, 1000), false},
      {"pair count past the end", patched(74, uint64_t(1) << 62), false},
  };
  for (const Row& row : rows) {
    DWFProperty::tPropertyContent decoded;
    EXPECT_EQ(DWFProperty::tPropertyArchive::decode(row.bytes, decoded), row.accepted) << row.what;
  }

  DWFProperty::tPropertyContent empty;
  EXPECT_TRUE(throwsWith<DWFCore::DWFUnexpectedException>(
      [&] { DWFProperty::tPropertyArchive::load(store(), 0x7FFFFFF0, empty); },
      "The Adapter returned invalid data, data source may be damaged",
      "DWFToolkit::DWFProperty::tPropertyArchive::load"));
}

TEST(PropertyPaging, OwnersAndDeletionsNeedNoPageIn) {
  paging();
  std::vector<const DWFOwner*> log;
  Observer watcher(&log);
  std::vector<std::unique_ptr<DWFPropertyContainer>> containers;
  std::vector<DWFProperty*> properties;
  for (int i = 0; i < 5000; ++i) {
    containers.push_back(std::make_unique<DWFPropertyContainer>());
    properties.push_back(containers.back()->addProperty(DWFString(("p" + std::to_string(i)).c_str()), u"v"));
  }
  properties[1]->addObserver(&watcher);
  // The second one is handed to the third container, staying observed by the second.
  containers[2]->addProperty(properties[1], true);
  containers[3]->addProperty(properties[3], true);  // owned already: nothing changes
  for (int i = 0; i < 5000; ++i) containers.push_back(std::make_unique<DWFPropertyContainer>(u"filler"));
  for (int i = 0; i < 5000; ++i) containers.back()->addProperty(DWFString(("q" + std::to_string(i)).c_str()), u"w");
  ASSERT_FALSE(properties[0]->isResident());
  ASSERT_FALSE(properties[1]->isResident());
  ASSERT_FALSE(properties[3]->isResident());

  const int loads = store().loads;
  EXPECT_EQ(properties[0]->currentOwner(), containers[0].get());
  EXPECT_EQ(properties[1]->currentOwner(), containers[2].get());
  EXPECT_EQ(properties[3]->currentOwner(), containers[3].get());
  EXPECT_FALSE(properties[0]->removeObserver(containers[0].get())) << "the owner stays an observer";
  EXPECT_EQ(store().loads, loads);
  EXPECT_FALSE(properties[0]->isResident());

  // Containers whose properties only they observe are deleted without a load.
  containers[0].reset();
  containers[3].reset();
  for (int i = 4; i < 5000; ++i) containers[std::size_t(i)].reset();
  EXPECT_EQ(store().loads, loads);
  // The second container observes the second property, which the third owns; deleting the
  // former only stops it observing.
  containers[1].reset();
  EXPECT_EQ(properties[1]->currentOwner(), containers[2].get());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(utf8(containers[2]->findProperty(u"p1")->getValue()), "v");
  // Deleting the owner tells the remaining observer.
  containers[2].reset();
  EXPECT_EQ(log, std::vector<const DWFOwner*>{&watcher});
  const int loadsBefore = store().loads;
  containers.clear();
  EXPECT_EQ(store().loads, loadsBefore);
}

TEST(PropertyPaging, AFailedPageInLeavesThePropertyPagedOutAndTriesAgain) {
  paging();
  auto property = std::make_unique<DWFProperty>(u"kept", u"1");
  auto source = std::make_unique<DWFProperty>(u"copied", u"2", u"c");
  std::vector<std::unique_ptr<DWFProperty>> others;
  for (int i = 0; (property->isResident() || source->isResident()) && i < 5000; ++i) others.push_back(makeNumbered(i));
  ASSERT_FALSE(property->isResident());
  const int32_t key = property->pageKey();
  const std::vector<uint8_t> saved = store().blobs[key];
  store().blobs[key].resize(saved.size() - 3);

  EXPECT_TRUE(throwsWith<DWFCore::DWFUnexpectedException>([&] { property->getName(); },
                                                          "The Adapter returned invalid data, data source may be damaged",
                                                          "DWFToolkit::DWFProperty::tPropertyArchive::load"));
  EXPECT_FALSE(property->isResident());
  EXPECT_EQ(property->pageKey(), key);
  store().blobs[key] = saved;
  EXPECT_EQ(utf8(property->getName()), "kept");

  // A copy of a paged-out property brings the original back first.
  ASSERT_FALSE(source->isResident());
  DWFProperty copy(*source);
  EXPECT_EQ(&copy.getName(), &source->getName());
  EXPECT_EQ(utf8(copy.getCategory()), "c");
  EXPECT_EQ(copy.currentOwner(), nullptr);
}

}  // namespace
