// The end-sheet data that the host's DWF writer reads through the device option "End Sheet
// Data": its byte layout, the "File Name" property, the page properties and resources that the
// DMM reactors added, the page object definition built from the sheet's nodes, the handover, and
// the building flag. Whole sheets run through the host stand-in's plot engine, with a writer
// hook in the place of the host's DWF writer.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dwfcore/InputStream.h"
#include "extension/DMMReactorManager.h"
#include "platform/host/sim/DrawingBuilder.h"
#include "platform/host/sim/HostSim.h"
#include "platform/host/sim/PlotEngine.h"
#include "tests/extension/PlotHarness.h"
#include "tests/support/TestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define EXPECT_NO_LEAKS() EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "the leak check found unreachable memory"
#else
#define EXPECT_NO_LEAKS() (void)0
#endif

// The writer reads the record by these offsets (this file is compiled with offsetof allowed on
// a class with a virtual table).
static_assert(sizeof(CEndSheetData) == 112);
static_assert(offsetof(CEndSheetData, properties) == 8);
static_assert(offsetof(CEndSheetData, productText) == 32);
static_assert(offsetof(CEndSheetData, secondText) == 56);
static_assert(offsetof(CEndSheetData, pageResource) == 80);
static_assert(offsetof(CEndSheetData, resourceRecords) == 88);
static_assert(sizeof(CEndSheetData::properties) == 24 && sizeof(VX_String) == 24 && sizeof(DMMResourceRecordArray) == 24);

namespace {

using DWFCore::DWFString;
using plot_test::NodeGivingReactor;
using plot_test::Registration;
using plot_test::SheetSteps;

std::u16string text(const DWFString& string) {
  const char16_t* units = string;
  return units != nullptr ? units : u"";
}

std::string documentOf(DWFToolkit::DWFObjectDefinitionResource& resource) {
  std::unique_ptr<DWFCore::DWFInputStream> stream(resource.getInputStream());
  std::string bytes;
  char buffer[4096];
  while (stream->available() > 0) {
    size_t count = static_cast<size_t>(stream->read(buffer, sizeof(buffer)));
    if (count == 0) break;
    bytes.append(buffer, count);
  }
  return bytes;
}

// The document's sets, objects and instances, one line each, as ElementTree reads them.
const char* const kOutline = R"(
import sys, xml.etree.ElementTree as ET
root = ET.fromstring(sys.stdin.buffer.read())
print(root.tag, *[p.get('id') for p in root.findall('Properties')])
for o in root.findall('Objects/Object'):
    refs = [p.get('refs') for p in o.findall('Properties')]
    print('Object', o.get('id'), *refs)
for i in root.findall('Instances/Instance'):
    print('Instance', i.get('object'), i.get('nodes'), len(i.get('id')))
)";

// A client that, besides nodes, adds property sets and attaches them, and adds page property and
// resource records at the begin of each sheet. It gives nodes in the first sheet only.
class SheetClient : public NodeGivingReactor {
 public:
  void onBeginSheet(QxDMMSheetReactorInfo* info) override {
    NodeGivingReactor::onBeginSheet(info);
    ++sheetsBegun;
    for (const auto& [name, properties] : sets) {
      DMMPropertySetRecord record;
      for (const DMMPropertyRecord& property : properties) record.properties.append(property);
      record.name = name.c_str();
      setRecords.push_back(record);
    }
    DMMPropertyRecordArray pageProperties;
    for (const DMMPropertyRecord& property : pagePropertyRecords) pageProperties.append(property);
    info->addPageProperties(pageProperties);
    DMMResourceRecordArray pageResources;
    for (const DMMResourceRecord& resource : pageResourceRecords) pageResources.append(resource);
    info->addPageResources(pageResources);
  }
  void onBeginEntity(QxDMMEntityReactorInfo* info) override {
    if (sheetsBegun > 1) return;
    NodeGivingReactor::onBeginEntity(info);
    if (!setsAdded) {
      for (const DMMPropertySetRecord& record : setRecords) info->addPropertySet(&record);
      setsAdded = true;
    }
    QxDbEntity* entity = info->entity();
    auto found = entity != nullptr ? attached.find(entity->objectId().asValue()) : attached.end();
    if (found == attached.end()) return;
    DMMNameListRecord names;
    for (const std::u16string& name : found->second.second) names.append(DMMNameListEntry{nullptr, name.c_str(), nullptr});
    int32_t number = found->second.first;
    info->attachPropertySets(&names, &number);
  }
  void onEndSheet(QxDMMSheetReactorInfo* info) override {
    NodeGivingReactor::onEndSheet(info);
    if (duringEndSheet) duringEndSheet();
  }

  std::function<void()> duringEndSheet;
  std::vector<std::pair<std::u16string, std::vector<DMMPropertyRecord>>> sets;
  // By entity: the node number and the names of the sets attached to it.
  std::map<uint64_t, std::pair<int32_t, std::vector<std::u16string>>> attached;
  std::vector<DMMPropertyRecord> pagePropertyRecords;
  std::vector<DMMResourceRecord> pageResourceRecords;

 private:
  std::vector<DMMPropertySetRecord> setRecords;
  bool setsAdded = false;
  int sheetsBegun = 0;
};

// What the host's DWF writer found in the record of one sheet; it takes what is handed over.
struct Handover {
  bool optionSet = false;
  std::u16string productText;
  std::vector<std::u16string> properties;  // name=value (category)
  std::vector<std::u16string> resources;   // the three texts, "null" for none
  std::string document;                    // the page resource's document; empty without one
  std::vector<std::unique_ptr<DWFToolkit::DWFProperty>> ownedProperties;
  std::unique_ptr<DWFToolkit::DWFObjectDefinitionResource> ownedResource;
};

class EndSheetDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostSim::reset();
    manager().nodeCache()->clear();
    manager().setBuildingObjectDefinitions(false);
  }
  static QxDMMReactorManagerImp& manager() { return QxDMMReactorManagerImp::instance(); }

  // Plots the sheets of the model layout with the record as the end-sheet data; the writer hook
  // takes what each sheet hands over.
  std::vector<Handover> plot(HostSim::DrawingBuilder& drawing, CEndSheetData& record, int sheets,
                             bool hasOption = true, bool takes = true) {
    std::vector<Handover> handovers;
    EntityReactor reactor;
    SheetSteps sheetSteps(reactor, record);
    HostSim::PlotEngine engine(drawing.database());
    engine.plotObject().addLayoutReactor(&sheetSteps);
    engine.writeSheet = [&](HostSim::PlotEngine& e) {
      Handover handover;
      const VX_Option* option = e.pageDevice().option_table()->find(u"End Sheet Data");
      auto* data = option != nullptr && option->has_value() ? static_cast<CEndSheetData*>(option->value()->as_pointer())
                                                           : nullptr;
      if (data != nullptr) {
        EXPECT_EQ(data, &record);
        handover.optionSet = true;
        handover.productText = data->productText.text();
        for (DWFToolkit::DWFProperty* property : data->properties) {
          handover.properties.push_back(text(property->getName()) + u"=" + text(property->getValue()) + u" (" +
                                        text(property->getCategory()) + u")");
          if (takes) handover.ownedProperties.emplace_back(property);
        }
        for (int32_t i = 0; i < data->resourceRecords.length(); ++i) {
          const DMMResourceRecord& resource = data->resourceRecords[i];
          for (const DWFCore::DWFWChar* part : {resource.first, resource.second, resource.third})
            handover.resources.push_back(part != nullptr ? part : u"null");
        }
        if (data->pageResource != nullptr) {
          handover.document = documentOf(*data->pageResource);
          if (takes) handover.ownedResource.reset(data->pageResource);
        }
      }
      handovers.push_back(std::move(handover));
    };
    std::vector<HostSim::SheetSetup> setups(sheets);
    for (HostSim::SheetSetup& setup : setups) {
      setup.layout = drawing.modelLayout();
      setup.hasFilePointerOption = false;
      setup.hasEndSheetDataOption = hasOption;
    }
    engine.plot(setups);
    EXPECT_TRUE(engine.escapedExceptions().empty());
    return handovers;
  }
};

TEST_F(EndSheetDataTest, TheRecordIsLaidOutAsTheWriterReadsIt) {
  CEndSheetData record;
  record.productText = u"22.0";
  DWFToolkit::DWFProperty first(DWFString(u"a"), DWFString(u"1"));
  DWFToolkit::DWFProperty second(DWFString(u"b"), DWFString(u"2"));
  record.addProperty(&first);
  record.addProperty(&second);
  for (int i = 0; i < 3; ++i) record.resourceRecords.append(DMMResourceRecord(u"x", nullptr, u"z"));
  const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
  auto pointerAt = [&](size_t offset) {
    const void* value = nullptr;
    std::memcpy(&value, bytes + offset, sizeof(value));
    return value;
  };
  auto int32At = [&](size_t offset) {
    int32_t value = 0;
    std::memcpy(&value, bytes + offset, sizeof(value));
    return value;
  };
  // The properties: first, end of used, end of storage.
  EXPECT_EQ(pointerAt(8), record.properties.data());
  EXPECT_EQ(pointerAt(16), record.properties.data() + 2);
  EXPECT_EQ(pointerAt(24), record.properties.data() + record.properties.capacity());
  // The product text's buffer comes first in its string.
  EXPECT_EQ(pointerAt(32), record.productText.text());
  EXPECT_EQ(pointerAt(80), nullptr);
  // The resource records: storage, then physical, logical and grow lengths.
  EXPECT_EQ(pointerAt(88), &record.resourceRecords[0]);
  EXPECT_EQ(int32At(96), 8);
  EXPECT_EQ(int32At(100), 3);
  EXPECT_EQ(int32At(104), 8);
  record.properties.clear();
}

TEST_F(EndSheetDataTest, TheFileNamePropertyIsTheDrawingsNameAndExtension) {
  struct Row {
    const char16_t* path;  // null: a drawing never saved
    const char16_t* expected;
    bool pythonAgrees;     // ntpath.basename gives the same value
  };
  const std::u16string tooLong = u"C:\\plans\\" + std::u16string(300, u'a') + u".dwg";
  const Row rows[] = {
      {u"C:\\dir one\\a b.dwg", u"a b.dwg", true},
      {u"D:plan.dwg", u"plan.dwg", true},
      {u"\\\\server\\share\\tower.v2.dwg", u"tower.v2.dwg", true},
      {u"/home/plans/tower.dwg", u"tower.dwg", true},
      {u"C:\\plans\\noext", u"noext", true},
      {nullptr, u"", false},
      // A name longer than the 256 units the split takes gives no value.
      {tooLong.c_str(), u"", false},
  };
  std::string script = "import ntpath\n";
  for (const Row& row : rows) {
    if (!row.pythonAgrees) continue;
    std::string path;
    for (const char16_t* c = row.path; *c != 0; ++c) path += static_cast<char>(*c);
    std::string escaped;
    for (char c : path) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    script += "print(ntpath.basename('" + escaped + "'))\n";
  }
  const std::vector<std::string> basenames = dwftest::pythonLines(script);
  size_t next = 0;
  for (const Row& row : rows) {
    HostSim::DrawingBuilder drawing(row.path);
    QxApPlotReactorInfoImp host;
    host.setDatabase(drawing.database());
    CEndSheetData record;
    record.addFileNameProperty(&host);
    ASSERT_EQ(record.properties.size(), 1u);
    std::unique_ptr<DWFToolkit::DWFProperty> property(record.properties[0]);
    record.properties.clear();
    EXPECT_EQ(text(property->getName()), u"File Name");
    EXPECT_EQ(text(property->getValue()), row.expected);
    EXPECT_EQ(text(property->getCategory()), u"Draftix Drawing");
    EXPECT_EQ(text(property->getType()), u"");
    EXPECT_EQ(text(property->getUnits()), u"");
    if (row.pythonAgrees && next < basenames.size()) {
      std::string value;
      for (char16_t c : text(property->getValue())) value += static_cast<char>(c);
      EXPECT_EQ(value, basenames[next++]);
    }
  }
  // Without sheet information or database the value is empty.
  CEndSheetData record;
  record.addFileNameProperty(nullptr);
  ASSERT_EQ(record.properties.size(), 1u);
  EXPECT_EQ(text(record.properties[0]->getValue()), u"");
  delete record.properties[0];
  record.properties.clear();
}

TEST_F(EndSheetDataTest, ASheetHandsOverItsPropertiesResourcesAndObjectDefinition) {
  HostSim::DrawingBuilder drawing(u"C:\\plans\\tower.dwg");
  QxDbLine* one = drawing.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(1, 0, 0));
  QxDbLine* two = drawing.addLine(QxGePoint3d(0, 1, 0), QxGePoint3d(1, 1, 0));
  QxDbLine* three = drawing.addLine(QxGePoint3d(0, 2, 0), QxGePoint3d(1, 2, 0));
  SheetClient client;
  // Nodes 3 and 1 with sets, node 2 without; both nodes share "Common".
  client.nodes[three->objectId().asValue()] = {3, u"Three", {}};
  client.nodes[one->objectId().asValue()] = {1, u"One", {}};
  client.nodes[two->objectId().asValue()] = {2, u"Two", {}};
  client.sets = {{u"Doors", {DMMPropertyRecord(u"Width", u"90", nullptr, u"cm", u"Size")}},
                 {u"Common", {DMMPropertyRecord(u"Owner", u"Facilities")}}};
  client.attached[three->objectId().asValue()] = {3, {u"Doors", u"Common"}};
  client.attached[one->objectId().asValue()] = {1, {u"Common"}};
  client.pagePropertyRecords = {DMMPropertyRecord(u"Reviewed By", u"QA", nullptr, nullptr, u"Review"),
                                DMMPropertyRecord(u"Phase", u"2")};
  client.pageResourceRecords = {DMMResourceRecord(u"image/png", u"preview.png", nullptr)};
  Registration registration(client);
  CEndSheetData record;
  std::vector<Handover> handovers = plot(drawing, record, 2);
  ASSERT_EQ(handovers.size(), 2u);

  const Handover& first = handovers[0];
  EXPECT_TRUE(first.optionSet);
  EXPECT_EQ(first.productText, u"22.0");
  // The file name first, then the page properties in their order.
  EXPECT_EQ(first.properties, (std::vector<std::u16string>{u"File Name=tower.dwg (Draftix Drawing)",
                                                           u"Reviewed By=QA (Review)", u"Phase=2 ()"}));
  EXPECT_EQ(first.resources, (std::vector<std::u16string>{u"image/png", u"preview.png", u"null"}));
  // Objects in ascending node number; node 2 has no sets and no object; the shared set is
  // declared once (in the order the build met the sets) and referred to by both objects.
  EXPECT_EQ(dwftest::pythonLines(kOutline, first.document),
            (std::vector<std::string>{"PageObjectDefinition Common Doors", "Object 1 Common ",
                                      "Object 3 Doors Common ", "Instance 1 1 22", "Instance 3 3 22"}));
  EXPECT_TRUE(manager().isBuildingObjectDefinitions());

  // The second sheet has no node: it hands over no object definition, not the first sheet's
  // again.
  const Handover& second = handovers[1];
  EXPECT_TRUE(second.optionSet);
  EXPECT_EQ(second.document, "");
  EXPECT_EQ(second.properties.front(), u"File Name=tower.dwg (Draftix Drawing)");
  EXPECT_TRUE(manager().isBuildingObjectDefinitions()) << "a sheet without nodes leaves the flag as it was";
  record.endPlot();
  EXPECT_EQ(record.pageResource, nullptr);
  EXPECT_TRUE(record.properties.empty());
  EXPECT_TRUE(record.resourceRecords.isEmpty());
  EXPECT_TRUE(record.productText.empty());
}

TEST_F(EndSheetDataTest, WithoutTheOptionNothingIsHandedOverAndNothingLeaks) {
  HostSim::DrawingBuilder drawing(u"C:\\plans\\tower.dwg");
  QxDbLine* line = drawing.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(1, 0, 0));
  SheetClient client;
  client.nodes[line->objectId().asValue()] = {1, u"One", {}};
  client.sets = {{u"Doors", {DMMPropertyRecord(u"Width", u"90")}}};
  client.attached[line->objectId().asValue()] = {1, {u"Doors"}};
  client.pagePropertyRecords = {DMMPropertyRecord(u"Phase", u"2")};
  Registration registration(client);
  CEndSheetData record;
  std::vector<Handover> handovers = plot(drawing, record, 1, false);
  ASSERT_EQ(handovers.size(), 1u);
  EXPECT_FALSE(handovers[0].optionSet);
  // The page properties and the object definition were made, and deleted with nobody to take
  // them.
  EXPECT_TRUE(record.properties.empty());
  EXPECT_EQ(record.pageResource, nullptr);
  EXPECT_TRUE(manager().isBuildingObjectDefinitions());
  EXPECT_NO_LEAKS();
}

TEST_F(EndSheetDataTest, ABuildThatFailsHandsOverNoObjectDefinition) {
  HostSim::DrawingBuilder drawing(u"C:\\plans\\tower.dwg");
  QxDbLine* line = drawing.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(1, 0, 0));
  SheetClient client;
  client.nodes[line->objectId().asValue()] = {1, u"One", {}};
  client.sets = {{u"Doors", {DMMPropertyRecord(u"Width", u"90")}}};
  client.attached[line->objectId().asValue()] = {1, {u"Doors"}};
  // At the end of the sheet another container takes the set, so that the page resource
  // refuses it and the build fails with a toolkit exception.
  DWFToolkit::DWFPropertyContainer stranger;
  client.duringEndSheet = [&] {
    stranger.addPropertyContainer(manager().nodeCache()->propertySet(DWFString(u"Doors")));
  };
  Registration registration(client);
  CEndSheetData record;
  std::vector<Handover> handovers = plot(drawing, record, 1);
  ASSERT_EQ(handovers.size(), 1u);
  EXPECT_TRUE(handovers[0].optionSet) << "the sheet is handed over all the same";
  EXPECT_EQ(handovers[0].document, "");
  EXPECT_TRUE(manager().isBuildingObjectDefinitions());
  ASSERT_NE(manager().nodeCache()->pageResource(), nullptr) << "the resource stays with the cache";
  DWFToolkit::DWFPropertyContainer::tList released;
  stranger.releaseOwnedContainers(released, false);
  manager().nodeCache()->reset();
  EXPECT_NO_LEAKS();
}

TEST_F(EndSheetDataTest, TheBuildingFlagFollowsTheSheetsNodesAndResource) {
  QxDMMReactorManagerImp& m = manager();
  HostSim::DrawingBuilder drawing;
  QxDbLine* line = drawing.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(1, 0, 0));
  QxApPlotReactorInfoImp host;
  host.setEntity(line);
  m.entityInfo()->setHostEntityInfo(&host);
  CEndSheetData record;

  // No node: nothing is built and the flag keeps its state, whichever it is.
  for (bool building : {false, true}) {
    m.nodeCache()->reset();
    m.setBuildingObjectDefinitions(building);
    m.buildPageObjectDefinition(record);
    EXPECT_EQ(m.isBuildingObjectDefinitions(), building);
    EXPECT_EQ(record.pageResource, nullptr);
  }
  // Nodes without a page resource: the flag goes back to false.
  m.nodeCache()->reset();
  delete m.nodeCache()->releaseResource();
  m.entityInfo()->setNodeNumber(line->objectId(), QxDbObjectIdArray(), 1);
  m.setBuildingObjectDefinitions(false);
  m.buildPageObjectDefinition(record);
  EXPECT_FALSE(m.isBuildingObjectDefinitions());
  // Nodes and a resource: built, the flag set, the resource now the record's.
  m.nodeCache()->reset();
  m.entityInfo()->setNodeNumber(line->objectId(), QxDbObjectIdArray(), 1);
  m.buildPageObjectDefinition(record);
  EXPECT_TRUE(m.isBuildingObjectDefinitions());
  ASSERT_NE(record.pageResource, nullptr);
  EXPECT_EQ(m.nodeCache()->pageResource(), nullptr);
  std::unique_ptr<DWFToolkit::DWFObjectDefinitionResource> taken(record.pageResource);
  record.forgetPageResource();
  m.entityInfo()->setHostEntityInfo(nullptr);
}

TEST_F(EndSheetDataTest, ClearingTheCacheForgetsTheListsButDeletesNothing) {
  HostSim::DrawingBuilder drawing(u"C:\\plans\\tower.dwg");
  QxDbLine* line = drawing.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(1, 0, 0));
  SheetClient client;
  client.nodes[line->objectId().asValue()] = {1, u"One", {}};
  client.pagePropertyRecords = {DMMPropertyRecord(u"Phase", u"2")};
  client.pageResourceRecords = {DMMResourceRecord(u"a", u"b", u"c")};
  Registration registration(client);
  CEndSheetData& record = moduleEndSheetData();
  // The writer looks but does not take: the properties stay listed until the cache is cleared.
  std::vector<Handover> handovers = plot(drawing, record, 1, true, false);
  ASSERT_EQ(handovers.size(), 1u);
  std::vector<DWFToolkit::DWFProperty*> listed = record.properties;
  ASSERT_EQ(listed.size(), 2u);
  ASSERT_EQ(manager().sheetInfo()->pageProperties().length(), 1);
  QxGlobalClearCache();
  EXPECT_TRUE(record.properties.empty());
  EXPECT_TRUE(record.resourceRecords.isEmpty());
  EXPECT_TRUE(record.productText.empty());
  EXPECT_EQ(manager().sheetInfo()->pageProperties().length(), 0);
  EXPECT_EQ(manager().sheetInfo()->pageResources().length(), 0);
  EXPECT_EQ(manager().entityReactorInfo()->nextFreeNodeNumber(), 1) << "the node cache was cleared";
  // Still alive: they are the writer's to delete.
  for (DWFToolkit::DWFProperty* property : listed) {
    EXPECT_FALSE(text(property->getName()).empty());
    delete property;
  }
  delete record.pageResource;
  record.endPlot();
}

}  // namespace
