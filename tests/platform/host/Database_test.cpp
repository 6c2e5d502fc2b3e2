// The drawing database of the host stand-in, read through the host API after the drawing
// builder made it: typed opens, tables and iterators, layouts, fields and hyperlinks, summary
// information, handles and Julian dates; and host objects seen from a library with hidden
// visibility.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "platform/host/Output.h"
#include "platform/host/sim/DrawingBuilder.h"
#include "platform/host/sim/HostSim.h"
#include "tests/platform/support/BoundaryProbe.h"

namespace {

using HostSim::DrawingBuilder;

// Gives each test a freshly reset host and afterwards checks the host's counters, so a test fails
// if it leaves an object open, an output text unreturned, or a collection, summary object or
// iterator undeleted.
class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override { HostSim::reset(); }
  // Runs after the test body has returned, also when an ASSERT left it early. Locals of the body,
  // such as the builder, are already destroyed by then. A test that provokes a bad close on
  // purpose must reset the counters itself.
  void TearDown() override {
    HostSim::Counters counters = HostSim::counters();
    EXPECT_EQ(counters.openObjects, 0);
    EXPECT_EQ(counters.outBuffers, 0);
    EXPECT_EQ(counters.badDelBuffers, 0);
    EXPECT_EQ(counters.badCloses, 0);
    EXPECT_EQ(counters.hyperlinkCollections, 0);
    EXPECT_EQ(counters.summaryInfos, 0);
    EXPECT_EQ(counters.tableIterators, 0);
  }
};

// Copies a text the host handed out and gives the buffer back through qxutDelBuffer, which keeps
// the outBuffers counter balanced. The copy has to come first. A null pointer becomes "(null)",
// since a string can't be built from null and the comparison should fail with something readable.
std::u16string take(QxWChar*& outBuffer) {
  std::u16string text = outBuffer == nullptr ? u"(null)" : outBuffer;
  qxutDelBuffer(outBuffer);
  return text;
}

// Opens ids as various classes and checks the status, the returned pointer and the count of open
// objects together. The second half turns to ids that outlive their database.
TEST_F(DatabaseTest, TypedOpenChecksClassErasureAndIds) {
  DrawingBuilder builder(u"C:\\drawings\\tower.dwg");
  QxDbText* text = builder.addText(u"Room 101", QxGePoint3d(1, 2, 0));
  QxDbAttribute* attribute = builder.addAttribute(builder.addBlockReference(nullptr, QxGePoint3d()), u"TAG", u"A1");
  QxDbCircle* erased = builder.addCircle(QxGePoint3d(), 2.0);
  // Erasing leaves the object and its id in place. The rows below show that only the openErased
  // flag decides whether it can be opened.
  erased->setErased(true);

  struct Row {
    const char* what;
    QxDbObjectId id;
    QxRxClass* openAs;
    bool openErased;
    Drfx::ErrorStatus expected;
  };
  // A second database lets a row pair the text's valid id value with the wrong owner. The value
  // alone must not find an object.
  QxDbDatabase other;
  const Row rows[] = {
      {"text as text", text->objectId(), QxDbText::desc(), false, Drfx::eOk},
      {"text as entity", text->objectId(), QxDbEntity::desc(), false, Drfx::eOk},
      {"text as circle", text->objectId(), QxDbCircle::desc(), false, Drfx::eNotThatKindOfClass},
      {"text as multiline text", text->objectId(), QxDbMText::desc(), false, Drfx::eNotThatKindOfClass},
      {"attribute as text", attribute->objectId(), QxDbText::desc(), false, Drfx::eOk},
      {"erased circle", erased->objectId(), QxDbCircle::desc(), false, Drfx::eWasErased},
      {"erased circle, erased allowed", erased->objectId(), QxDbCircle::desc(), true, Drfx::eOk},
      {"null id", QxDbObjectId(), QxDbObject::desc(), false, Drfx::eNullObjectId},
      {"id of no object", QxDbObjectId(9999, builder.database()), QxDbObject::desc(), false, Drfx::eKeyNotFound},
      {"id of another database", QxDbObjectId(text->objectId().asValue(), &other), QxDbObject::desc(), false,
       Drfx::eKeyNotFound},
  };
  for (const Row& row : rows) {
    // A pointer that is neither null nor usable shows that a failed open writes null itself and
    // doesn't merely leave the variable alone.
    QxDbObject* object = reinterpret_cast<QxDbObject*>(0x1);
    Drfx::ErrorStatus status = qxdbOpenObjectOfClass(object, row.id, row.openAs, QxDb::kForRead, row.openErased);
    EXPECT_EQ(status, row.expected) << row.what;
    if (status == Drfx::eOk) {
      // The count is exactly 1 because every earlier row closed what it opened. An unbalanced
      // close would show in the next row.
      EXPECT_EQ(HostSim::counters().openObjects, 1) << row.what;
      EXPECT_EQ(object->close(), Drfx::eOk);
    } else {
      EXPECT_EQ(object, nullptr) << row.what;
      EXPECT_EQ(HostSim::counters().openObjects, 0) << row.what;
    }
  }
  // The loop closed the text already, so this close has nothing to end. It reports eWasNotOpen and
  // counts as a bad close.
  EXPECT_EQ(text->close(), Drfx::eWasNotOpen);
  EXPECT_EQ(HostSim::counters().badCloses, 1);

  // An id kept from a database that is gone names nothing in a new database made at the very
  // same address, though the new one gives its first objects the same values.
  alignas(QxDbDatabase) unsigned char place[sizeof(QxDbDatabase)];
  // Building the database in a local array lets the next one be made at exactly the same address,
  // which the heap wouldn't promise. The destructor must then be called by hand, since delete
  // would try to free the array.
  auto* gone = new (place) QxDbDatabase();
  const QxDbObjectId kept = gone->layerTableId();
  gone->~QxDbDatabase();
  auto* made = new (place) QxDbDatabase();
  ASSERT_EQ(static_cast<void*>(made), static_cast<void*>(place));
  // Value and database address both match the kept id, yet the two ids must compare unequal. The
  // comparison therefore has to rest on something more than those two.
  EXPECT_EQ(made->layerTableId().asValue(), kept.asValue());
  EXPECT_EQ(kept.database(), made);
  EXPECT_NE(made->layerTableId(), kept);
  EXPECT_EQ(made->objectAt(kept), nullptr);
  QxDbObject* object = nullptr;
  EXPECT_EQ(qxdbOpenObjectOfClass(object, kept, QxDbObject::desc(), QxDb::kForRead, false), Drfx::eKeyNotFound);
  made->~QxDbDatabase();
  // Clears the bad close provoked above, which TearDown would otherwise report. The builder's
  // drawing survives the reset: the open below still finds the text and fails only over its class.
  HostSim::reset();

  // Here no class is passed; the type of the pointer says what is asked for. A text opened as a
  // circle gives the same error as in the table and a null pointer.
  QxDbCircle* circle = nullptr;
  EXPECT_EQ(qxdbOpenObject(circle, text->objectId(), QxDb::kForRead), Drfx::eNotThatKindOfClass);
  EXPECT_EQ(circle, nullptr);
}

// Builds a small drawing and then finds each part again by its id, through the calls a plug-in
// would use. What is opened is closed before the next part, and texts are freed in the way that
// fits the call that gave them.
TEST_F(DatabaseTest, BuilderDrawingReadsBackThroughTheDatabase) {
  DrawingBuilder builder(u"C:\\drawings\\tower.dwg");
  builder.setGuids(u"{11111111-2222-3333-4444-555555555555}", u"{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");
  QxDbObjectId walls = builder.addLayer(u"WALLS");
  // The second argument turns the layer off, which isOff() confirms through the hatch placed on
  // it.
  QxDbObjectId hidden = builder.addLayer(u"HIDDEN", true);
  // Entities added before endBlock() belong to the block DOOR and not to a layout, so the line and
  // the text are expected in door->entityIds() only.
  QxDbBlockTableRecord* door = builder.beginBlock(u"DOOR");
  QxDbLine* doorLine = builder.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(1, 0, 0));
  QxDbText* doorText = builder.addText(u"D", QxGePoint3d(0.5, 0.5, 0), walls);
  builder.endBlock();
  // From here on, top-level entities go to the new layout A1.
  QxDbLayout* paper = builder.addLayout(u"A1");
  QxDbBlockReference* insert = builder.addBlockReference(door, QxGePoint3d(10, 10, 0), walls);
  QxDbAttribute* attribute = builder.addAttribute(insert, u"NUMBER", u"D1");
  QxDbHatch* hatch = builder.addHatch({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, hidden);
  QxDbMText* notes = builder.addMText(u"Notes");
  QxDbMInsertBlock* windows = builder.addMInsert(door, QxGePoint3d(), 2, 3, 1.0, 2.0);

  QxDbDatabase* db = builder.database();
  // The file name is a pointer to const text that the caller doesn't free. The two GUIDs below
  // come in buffers of their own, which take() returns to the host.
  const QxWChar* fileName = nullptr;
  ASSERT_EQ(db->getFilename(fileName), Drfx::eOk);
  EXPECT_EQ(std::u16string(fileName), u"C:\\drawings\\tower.dwg");
  QxWChar* guid = nullptr;
  ASSERT_EQ(db->getFingerprintGuid(guid), Drfx::eOk);
  EXPECT_EQ(take(guid), u"{11111111-2222-3333-4444-555555555555}");
  ASSERT_EQ(db->getVersionGuid(guid), Drfx::eOk);
  EXPECT_EQ(take(guid), u"{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");

  // Layers: the names by id, whether they are off, and the entity's layer name as a result text.
  QxDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->openLayerTable(layers, QxDb::kForRead), Drfx::eOk);
  QxDbObjectId found;
  // The layer was added as WALLS, so this lookup also shows that layer names match without regard
  // to case.
  EXPECT_EQ(layers->lookup(u"walls", found), Drfx::eOk);
  EXPECT_EQ(found, walls);
  // Nothing here added layer 0; a new drawing has it from the start.
  EXPECT_TRUE(layers->has(u"0"));
  EXPECT_EQ(layers->lookup(u"NONE", found), Drfx::eKeyNotFound);
  layers->close();
  QxDbLayerTableRecord* layerRecord = nullptr;
  ASSERT_EQ(qxdbOpenObject(layerRecord, hatch->layerId(), QxDb::kForRead), Drfx::eOk);
  EXPECT_TRUE(layerRecord->isOff());
  layerRecord->close();
  // This text is released with std::free and not with qxutDelBuffer, unlike the output buffers
  // above. The line was added without a layer, so it lies on layer 0.
  QxWChar* layerName = doorLine->layerName();
  EXPECT_EQ(std::u16string(layerName), u"0");
  std::free(layerName);

  // Layouts and their blocks: the model layout first, then A1 with its top-level entities.
  ASSERT_EQ(db->layoutIds().size(), 2u);
  QxDbLayout* layout = nullptr;
  ASSERT_EQ(qxdbOpenObject(layout, db->layoutIds()[1], QxDb::kForRead), Drfx::eOk);
  const QxWChar* layoutName = nullptr;
  layout->getLayoutName(layoutName);
  EXPECT_EQ(std::u16string(layoutName), u"A1");
  EXPECT_FALSE(layout->modelType());
  QxDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(qxdbOpenObject(block, layout->blockId(), QxDb::kForRead), Drfx::eOk);
  // The order is the order of adding. The attribute is missing from the list because it belongs to
  // its block reference, where attributeIds() finds it.
  EXPECT_EQ(block->entityIds(),
            (std::vector<QxDbObjectId>{insert->objectId(), hatch->objectId(), notes->objectId(), windows->objectId()}));
  block->close();
  layout->close();
  EXPECT_EQ(paper->objectId(), db->layoutIds()[1]);
  ASSERT_EQ(qxdbOpenObject(layout, db->layoutIds()[0], QxDb::kForRead), Drfx::eOk);
  EXPECT_TRUE(layout->modelType());
  layout->close();

  // The block definition, the reference with its attribute and block end, the multiple insert.
  QxDbBlockReference* reference = nullptr;
  ASSERT_EQ(qxdbOpenObject(reference, insert->objectId(), QxDb::kForRead), Drfx::eOk);
  EXPECT_EQ(reference->blockId(), door->objectId());
  EXPECT_EQ(reference->attributeIds(), std::vector<QxDbObjectId>{attribute->objectId()});
  QxDbBlockEnd* blockEnd = nullptr;
  ASSERT_EQ(qxdbOpenObject(blockEnd, reference->blockEndId(), QxDb::kForRead), Drfx::eOk);
  // The block end was never given a layer; it has the one of its reference, WALLS.
  EXPECT_EQ(blockEnd->layerId(), walls);
  blockEnd->close();
  reference->close();
  EXPECT_EQ(door->entityIds(), (std::vector<QxDbObjectId>{doorLine->objectId(), doorText->objectId()}));
  QxDbMInsertBlock* array = nullptr;
  ASSERT_EQ(qxdbOpenObject(array, windows->objectId(), QxDb::kForRead), Drfx::eOk);
  EXPECT_EQ(array->rows(), 2);
  EXPECT_EQ(array->columns(), 3);
  array->close();
  QxDbAttribute* openedAttribute = nullptr;
  ASSERT_EQ(qxdbOpenObject(openedAttribute, attribute->objectId(), QxDb::kForRead), Drfx::eOk);
  EXPECT_EQ(std::u16string(openedAttribute->text()), u"D1");
  EXPECT_EQ(std::u16string(openedAttribute->tag()), u"NUMBER");
  openedAttribute->close();
  QxWChar* contents = notes->contents();
  EXPECT_EQ(std::u16string(contents), u"Notes");
  std::free(contents);
}

// Handles are written into a buffer of the caller. With room for 4 units, 0x100 just fits as three
// digits and the terminator, while 0x1000 needs five units and gives an empty text, not a
// shortened one.
TEST_F(DatabaseTest, HandlesAreUpperCaseHexadecimalWithoutLeadingZeros) {
  struct Row {
    uint64_t handle;
    size_t bufferSize;
    std::u16string expected;
  };
  const Row rows[] = {{0x1F, 256, u"1F"},
                      {0x0, 256, u"0"},
                      {0xABCDEF0123456789ull, 256, u"ABCDEF0123456789"},
                      {0x100, 4, u"100"},
                      {0x1000, 4, u""}};  // does not fit with its terminator
  for (const Row& row : rows) {
    // The leading 'x' proves that the call writes a terminator even when the handle doesn't fit;
    // an untouched buffer would read as "x".
    QxWChar buffer[256] = {u'x'};
    // The array has 256 units whatever size is passed, so a call that ignored the size would stay
    // inside it and show up as the text "1000".
    QxDbHandle(row.handle).getIntoAsciiBuffer(buffer, row.bufferSize);
    EXPECT_EQ(std::u16string(buffer), row.expected);
  }
  DrawingBuilder builder;
  QxDbLine* first = builder.addLine(QxGePoint3d(), QxGePoint3d());
  QxDbLine* second = builder.addLine(QxGePoint3d(), QxGePoint3d());
  // Handle and id are separate numberings: both differ between objects, but an object's handle is
  // not its id value. Ids also order objects by creation.
  EXPECT_NE(first->objectHandle(), second->objectHandle());
  EXPECT_NE(first->objectHandle().value(), first->objectId().asValue());
  EXPECT_TRUE(first->objectId() < second->objectId());
}

TEST_F(DatabaseTest, ViewTableIteratorSkipsErasedRecords) {
  DrawingBuilder builder;
  builder.addNamedView(u"INITIAL", QxGePoint2d(5, 5), 10, 8, false);
  // The erased view stands between two live ones, so the iterator has to step over it in the
  // middle of the table and not just stop early.
  builder.addNamedView(u"Gone", QxGePoint2d(), 1, 1, true)->setErased(true);
  // The direction has length 2, which is why the check below normalizes it before comparing it
  // with the unit vector.
  builder.addNamedView(u"Detail", QxGePoint2d(1, 2), 3, 4, true, QxGeVector3d(0, 0, 2), 0.5);
  QxDbViewTable* table = nullptr;
  ASSERT_EQ(builder.database()->openViewTable(table, QxDb::kForRead), Drfx::eOk);
  QxDbViewTableIterator* iterator = nullptr;
  ASSERT_EQ(table->newIterator(iterator), Drfx::eOk);
  std::vector<std::u16string> names;
  for (; !iterator->done(); iterator->step()) {
    QxDbViewTableRecord* record = nullptr;
    ASSERT_EQ(iterator->openRecord(record, QxDb::kForRead), Drfx::eOk);
    const QxWChar* name = nullptr;
    record->getName(name);
    // Copies the name while the record is still open, as getName() only lends a pointer.
    names.push_back(name);
    if (names.back() == u"Detail") {
      EXPECT_TRUE(record->isPaperSpace());
      EXPECT_TRUE(record->direction().normalized().equals(QxGeVector3d(0, 0, 1)));
      EXPECT_DOUBLE_EQ(record->twist(), 0.5);
      EXPECT_DOUBLE_EQ(record->width(), 3);
      EXPECT_DOUBLE_EQ(record->center().y, 2);
    }
    record->close();
  }
  // The caller owns the iterator and deletes it, here before the table closes. TearDown counts
  // iterators left over.
  delete iterator;
  table->close();
  EXPECT_EQ(names, (std::vector<std::u16string>{u"INITIAL", u"Detail"}));
}

// The text carries a top field without a link of its own, and that field has two children: one
// with a complete hyperlink and one whose fetch fails.
TEST_F(DatabaseTest, FieldsGiveTheirHyperlinksAndChildren) {
  DrawingBuilder builder;
  QxDbText* text = builder.addText(u"Room 101", QxGePoint3d());
  QxDbField* top = builder.addField(text);
  QxDbField* child = builder.addChildField(top);
  builder.setFieldHyperlink(child, u"http://example.com/room", u"Room sheet", u"#101", u"Room 101", 7);
  QxDbField* broken = builder.addChildField(top);
  builder.setFieldHyperlink(broken, u"x", u"y", u"z", u"w");
  // The child still says it has a hyperlink, but fetching it fails. Callers therefore can't take
  // hasHyperlink() as a promise that getHyperlink() will succeed.
  broken->setFailsHyperlinkFetch(true);

  QxDbField* field = nullptr;
  // An entity's field is found by name; the one the builder adds answers to TEXT.
  EXPECT_EQ(text->getField(u"OTHER", field, QxDb::kForRead), Drfx::eKeyNotFound);
  ASSERT_EQ(text->getField(u"TEXT", field, QxDb::kForRead), Drfx::eOk);
  EXPECT_FALSE(field->hasHyperlink());
  ASSERT_EQ(field->childCount(), 2);
  QxDbField* opened = nullptr;
  // Children count from zero, so with two of them index 2 is the first one out of range.
  EXPECT_EQ(field->openChild(2, opened, QxDb::kForRead), Drfx::eOutOfRange);
  ASSERT_EQ(field->openChild(0, opened, QxDb::kForRead), Drfx::eOk);
  ASSERT_TRUE(opened->hasHyperlink());
  QxWChar *name, *description, *subLocation, *display;
  int32_t flags = 0;
  ASSERT_EQ(opened->getHyperlink(name, description, subLocation, display, flags), Drfx::eOk);
  EXPECT_EQ(take(name), u"http://example.com/room");
  EXPECT_EQ(take(description), u"Room sheet");
  EXPECT_EQ(take(subLocation), u"#101");
  EXPECT_EQ(take(display), u"Room 101");
  EXPECT_EQ(flags, 7);
  opened->close();
  ASSERT_EQ(field->openChild(1, opened, QxDb::kForRead), Drfx::eOk);
  EXPECT_TRUE(opened->hasHyperlink());
  EXPECT_EQ(opened->getHyperlink(name, description, subLocation, display, flags), Drfx::eKeyNotFound);
  // A failed fetch leaves the name null, so there is no buffer to give back.
  EXPECT_EQ(name, nullptr);
  opened->close();
  field->close();
}

// Extended data is found by the application's whole name: a name that only begins or ends the
// same, or runs on past it, finds nothing.
TEST_F(DatabaseTest, ExtendedDataIsFoundByTheWholeApplicationName) {
  // The stored names are chosen to trip partial matching: F begins FACILITIES, FACILITIES begins
  // FACILITIES2, and the empty name begins every name.
  DrawingBuilder builder;
  QxDbLine* line = builder.addLine(QxGePoint3d(), QxGePoint3d(1, 0, 0));
  line->setXData(u"FACILITIES", u"node=a");
  line->setXData(u"F", u"one");
  line->setXData(u"", u"unnamed");
  line->setXData(u"FACILITIES2", u"node=b");
  struct Row {
    const QxWChar* asked;
    const QxWChar* found;  // null: nothing
  };
  // The lower-case row finds nothing, so case counts here, unlike in the layer lookup. A null name
  // finds nothing either, although an entry with an empty name exists.
  const Row rows[] = {
      {u"FACILITIES", u"node=a"}, {u"FACILITIES2", u"node=b"}, {u"F", u"one"},       {u"", u"unnamed"},
      {u"FACILITIE", nullptr},    {u"FACILITIES3", nullptr},   {u"FACILITIES22", nullptr}, {u"ACILITIES", nullptr},
      {u"facilities", nullptr},   {nullptr, nullptr},
  };
  for (const Row& row : rows) {
    // The trace shows the length of the name, 10 for FACILITIES, because a UTF-16 string doesn't
    // go into the message directly.
    SCOPED_TRACE(row.asked == nullptr ? "null" : std::to_string(std::u16string(row.asked).size()));
    const QxWChar* data = line->xData(row.asked);
    if (row.found == nullptr) {
      EXPECT_EQ(data, nullptr);
    } else {
      ASSERT_NE(data, nullptr);
      EXPECT_EQ(std::u16string(data), row.found);
    }
  }
  // Replaced and removed by name, the others untouched.
  line->setXData(u"F", u"two");
  // Null data removes the entry. The two checks after it show that neighbours sharing the
  // beginning of the name stay.
  line->setXData(u"FACILITIES", nullptr);
  EXPECT_EQ(line->xData(u"FACILITIES"), nullptr);
  EXPECT_EQ(std::u16string(line->xData(u"F")), u"two");
  EXPECT_EQ(std::u16string(line->xData(u"FACILITIES2")), u"node=b");
}

// Covers the two ways to a link: a collection for the whole entity, and single links for its
// numbered sub-entities. The two kinds are separate, as the collection counts 2 although three
// links were added.
TEST_F(DatabaseTest, HyperlinkExtensionsGiveCollectionsAndSubEntityLinks) {
  DrawingBuilder builder;
  QxDbCircle* circle = builder.addCircle(QxGePoint3d(), 1);
  builder.addHyperlink(circle, u"address", u"description", u"sub-location", 3);
  builder.addHyperlink(circle, u"second", u"", u"", 0);
  builder.addSubHyperlink(circle, 7, u"sub address", u"sub description", u"sub sub-location", 1);

  auto* extension = static_cast<QxDbEntityHyperlinkPE*>(circle->x(QxDbEntityHyperlinkPE::desc()));
  QxDbHyperlinkCollection* collection = nullptr;
  ASSERT_EQ(extension->hyperlinkCollection(circle, collection, false, false), Drfx::eOk);
  ASSERT_EQ(collection->count(), 2);
  EXPECT_EQ(std::u16string(collection->item(0)->address()), u"address");
  EXPECT_EQ(std::u16string(collection->item(0)->description()), u"description");
  EXPECT_EQ(std::u16string(collection->item(0)->subLocation()), u"sub-location");
  EXPECT_EQ(collection->item(0)->flags(), 3);
  // An index past the end gives null, not an error status.
  EXPECT_EQ(collection->item(2), nullptr);
  // The collection belongs to the caller, and TearDown counts those not deleted.
  delete collection;

  circle->setFailsHyperlinkQuery(true);
  EXPECT_NE(extension->hyperlinkCollection(circle, collection, false, false), Drfx::eOk);
  // After the delete above, the variable still held the old address, so the failing call has to
  // write the null itself. Otherwise a caller could delete the collection twice.
  EXPECT_EQ(collection, nullptr);
  // A layout is a database object but no entity, so the query must fail even though nothing was
  // told to make it fail.
  QxDbLayout notAnEntity;
  EXPECT_NE(extension->hyperlinkCollection(&notAnEntity, collection, false, false), Drfx::eOk);

  auto* sub = static_cast<QxDbSubHyperlink*>(circle->queryX(QxDbSubHyperlink::desc()));
  QxDbSubHyperlinkContext context;
  EXPECT_TRUE(sub->hasHyperlink(circle, 7, context));
  EXPECT_FALSE(sub->hasHyperlink(circle, 8, context));
  QxWChar *a, *b, *c;
  int32_t flags = 0;
  ASSERT_EQ(sub->getHyperlink(circle, 7, context, a, b, c, flags), Drfx::eOk);
  // The host's order: address, sub-location, description.
  EXPECT_EQ(take(a), u"sub address");
  EXPECT_EQ(take(b), u"sub sub-location");
  EXPECT_EQ(take(c), u"sub description");
  EXPECT_EQ(flags, 1);
  EXPECT_EQ(sub->getHyperlink(circle, 8, context, a, b, c, flags), Drfx::eKeyNotFound);
}

// Fills the builder's summary data and reads it back through the info object, then checks the
// index limits of the custom entries and the two ways in which the whole query fails.
TEST_F(DatabaseTest, SummaryInformationGivesTheSevenTextsAndCustomEntries) {
  DrawingBuilder builder;
  QxDbSummaryData& summary = builder.summary();
  summary.title = u"Tower";
  summary.subject = u"Floor plans";
  summary.author = u"A. Builder";
  summary.keywords = u"plans";
  summary.comments = u"Draft";
  summary.lastSavedBy = u"someone";
  summary.revisionNumber = u"3";
  // The value contains an equals sign, so the key and the value must stay separate texts; joining
  // and splitting them at "=" would be open to error.
  builder.addCustomSummary(u"Project", u"Tower=B");
  builder.addCustomSummary(u"dwfunits", u"meters");

  QxDbDatabaseSummaryInfo* info = nullptr;
  ASSERT_EQ(qxdbGetSummaryInfo(builder.database(), info), Drfx::eOk);
  using Getter = Drfx::ErrorStatus (QxDbDatabaseSummaryInfo::*)(QxWChar*&) const;
  // The getters share one signature, so a table of member pointers can pair each with its own
  // text. All seven texts differ, which reveals a getter that returns its neighbour's.
  const std::pair<Getter, std::u16string> rows[] = {
      {&QxDbDatabaseSummaryInfo::title, u"Tower"},       {&QxDbDatabaseSummaryInfo::subject, u"Floor plans"},
      {&QxDbDatabaseSummaryInfo::author, u"A. Builder"}, {&QxDbDatabaseSummaryInfo::keywords, u"plans"},
      {&QxDbDatabaseSummaryInfo::comments, u"Draft"},    {&QxDbDatabaseSummaryInfo::lastSavedBy, u"someone"},
      {&QxDbDatabaseSummaryInfo::revisionNumber, u"3"}};
  for (const auto& [getter, expected] : rows) {
    QxWChar* text = nullptr;
    ASSERT_EQ((info->*getter)(text), Drfx::eOk);
    EXPECT_EQ(take(text), expected);
  }
  ASSERT_EQ(info->customEntryCount(), 2);
  QxWChar *key, *value;
  ASSERT_EQ(info->customEntry(0, key, value), Drfx::eOk);
  EXPECT_EQ(take(key), u"Project");
  EXPECT_EQ(take(value), u"Tower=B");
  // Two entries mean valid indexes 0 and 1. Both 2 and -1 are refused, so the lower limit is
  // checked as well as the upper one.
  EXPECT_EQ(info->customEntry(2, key, value), Drfx::eOutOfRange);
  EXPECT_EQ(info->customEntry(-1, key, value), Drfx::eOutOfRange);
  // The info object is the caller's to delete. The variable keeps its old address, so the null
  // expected further down must come from the failing call.
  delete info;

  builder.database()->setFailsSummaryInfo(true);
  EXPECT_NE(qxdbGetSummaryInfo(builder.database(), info), Drfx::eOk);
  EXPECT_EQ(info, nullptr);
  EXPECT_EQ(qxdbGetSummaryInfo(nullptr, info), Drfx::eInvalidInput);
}

TEST_F(DatabaseTest, NeverSavedDrawingHasNoFileNameAndNoGuids) {
  DrawingBuilder builder;
  // Starting from a text that isn't null shows that the failing call clears the pointer and
  // doesn't leave an old name behind.
  const QxWChar* name = u"stale";
  EXPECT_NE(builder.database()->getFilename(name), Drfx::eOk);
  EXPECT_EQ(name, nullptr);
  QxWChar* guid = nullptr;
  EXPECT_NE(builder.database()->getFingerprintGuid(guid), Drfx::eOk);
  EXPECT_EQ(guid, nullptr);
}

TEST_F(DatabaseTest, JulianDatesBecomeCalendarDates) {
  struct Row {
    double julian;
    int year, month, day, hour, minute, second, millisecond;
  };
  // Expected values from Python's datetime (1970-01-01 plus the days after JD 2440587.5), and for
  // the Julian calendar the last day before the Gregorian reform.
  const Row rows[] = {
      {2440587.5, 1970, 1, 1, 0, 0, 0, 0},
      {2440588.75, 1970, 1, 2, 6, 0, 0, 0},
      {2451545.0, 2000, 1, 1, 12, 0, 0, 0},
      {2488069.5, 2100, 1, 1, 0, 0, 0, 0},
      {2440587.4999999, 1969, 12, 31, 23, 59, 59, 991},
      {2299160.5, 1582, 10, 15, 0, 0, 0, 0},
      {2299159.5, 1582, 10, 4, 0, 0, 0, 0},
  };
  // The row just below 1970 lies 0.0000001 day, or 8.64 milliseconds, before midnight and so reads
  // 23:59:59.991. The last two rows are one day apart but go from 15 back to 4 October 1582, since
  // the calendar reform left out the dates between.
  for (const Row& row : rows) {
    QxDbDate date;
    date.setJulianFraction(row.julian);
    EXPECT_EQ(date.year(), row.year) << row.julian;
    EXPECT_EQ(date.month(), row.month) << row.julian;
    EXPECT_EQ(date.day(), row.day) << row.julian;
    EXPECT_EQ(date.hour(), row.hour) << row.julian;
    EXPECT_EQ(date.minute(), row.minute) << row.julian;
    EXPECT_EQ(date.second(), row.second) << row.julian;
    EXPECT_EQ(date.millisecond(), row.millisecond) << row.julian;
  }
  // Dates from drawing data that are not usable stay in range instead of overflowing.
  for (double bad : {std::nan(""), -1e300, 1e300, HUGE_VAL}) {
    QxDbDate date;
    // Converting a NaN or a double beyond an integer's range is undefined in C++, so such input
    // must be caught before the date is computed.
    date.setJulianFraction(bad);
    // The month is checked because code that looks up a month's name or length would index with
    // it. The year has only an upper limit here.
    EXPECT_GE(date.month(), 1);
    EXPECT_LE(date.month(), 12);
    EXPECT_LE(date.year(), 30000);
  }
}

// Passes host objects to the probe functions and back, in both directions. Casts and class checks
// must agree on both sides, which depends on type information and class descriptors being shared
// and not duplicated.
TEST_F(DatabaseTest, HostTypesWorkAcrossTheLibraryBoundary) {
  DrawingBuilder builder;
  QxDbAttribute* attribute = builder.addAttribute(builder.addBlockReference(nullptr, QxGePoint3d()), u"T", u"v");
  QxDbLine* line = builder.addLine(QxGePoint3d(), QxGePoint3d());
  // An attribute is a kind of text, so the probe returns the same object; a line isn't, so it
  // returns null.
  EXPECT_EQ(probeTextOf(attribute), attribute);
  EXPECT_EQ(probeTextOf(line), nullptr);
  EXPECT_EQ(probeOpenAsText(attribute->objectId()), Drfx::eOk);
  EXPECT_EQ(probeOpenAsText(line->objectId()), Drfx::eNotThatKindOfClass);

  QxApPlotEntityReactorInfo* info = createPlotReactorInfo();
  auto* imp = dynamic_cast<QxApPlotReactorInfoImp*>(info);
  ASSERT_NE(imp, nullptr);
  EXPECT_EQ(probeImpOfEntityInfo(info), imp);
  // The implementation has both the entity info and the sheet info as bases, and a base may lie at
  // another address inside the object. The probe must find its way back to the same implementation
  // from either one.
  EXPECT_EQ(probeImpOfSheetInfo(static_cast<QxApPlotSheetReactorInfo*>(imp)), imp);
  delete info;

  // Now the object is made on the probe's side and examined here, once by dynamic_cast and once by
  // the host's own derivesFrom().
  QxRxObject* reactor = probeNewEntityReactor();
  EXPECT_NE(dynamic_cast<QxApPlotEntityReactor*>(reactor), nullptr);
  EXPECT_TRUE(reactor->derivesFrom(QxApPlotEntityReactor::desc()));
  delete reactor;
}

}  // namespace
