// The DMM data records: copies own new texts (null stays null, empty stays empty), assignment
// frees what the target held and does nothing to itself, and destruction frees everything (the
// sanitizer's leak check sees the rest).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extension/DMMRecords.h"

namespace {

using DWFCore::DWFWChar;

// The text fields of each record, in order, for the checks that apply to all of them.
std::vector<DWFWChar*> texts(DMMAttributeRecord& r) { return {r.nameSpace, r.nameSpaceUri, r.name, r.value}; }
std::vector<DWFWChar*> texts(DMMPropertyRecord& r) { return {r.name, r.value, r.type, r.units, r.category}; }
std::vector<DWFWChar*> texts(DMMResourceRecord& r) { return {r.first, r.second, r.third}; }
std::vector<DWFWChar*> texts(DMMNodeRecord& r) { return {r.name}; }

// Records whose fields mix a text, an empty text and a null.
DMMAttributeRecord sample(const DMMAttributeRecord*) { return DMMAttributeRecord(u"x", u"", nullptr, u"1"); }
// The null pointer argument only picks the overload by its type and is never read. This sample
// also carries an attribute, so the typed tests copy and assign a nested record too, although
// texts() lists only the record's own fields.
DMMPropertyRecord sample(const DMMPropertyRecord*) {
  DMMPropertyRecord record(u"Width", u"12", nullptr, u"", u"Size");
  record.attributes.append(DMMAttributeRecord(u"x", u"urn:x", u"unit", u"mm"));
  return record;
}
DMMResourceRecord sample(const DMMResourceRecord*) { return DMMResourceRecord(u"a", nullptr, u""); }
DMMNodeRecord sample(const DMMNodeRecord*) { return DMMNodeRecord(7, u"Door"); }

// The fixture is empty because each typed test makes its records through sample() and reads them
// through texts(). A new record type needs an overload of both, plus an entry in RecordTypes.
template <class Record>
class DMMRecordTest : public ::testing::Test {};

using RecordTypes = ::testing::Types<DMMAttributeRecord, DMMPropertyRecord, DMMResourceRecord, DMMNodeRecord>;
TYPED_TEST_SUITE(DMMRecordTest, RecordTypes);

std::u16string textOf(const DWFWChar* text) { return text != nullptr ? std::u16string(text) : u"(null)"; }

TYPED_TEST(DMMRecordTest, CopiesOwnTheirTexts) {
  TypeParam original = sample(static_cast<const TypeParam*>(nullptr));
  TypeParam copy(original);
  std::vector<DWFWChar*> from = texts(original);
  std::vector<DWFWChar*> to = texts(copy);
  ASSERT_EQ(from.size(), to.size());
  for (size_t i = 0; i < from.size(); ++i) {
    EXPECT_EQ(textOf(to[i]), textOf(from[i])) << "field " << i;
    // textOf() gives a null and a text spelled "(null)" the same result, so whether the field is
    // null is compared separately.
    EXPECT_EQ(to[i] == nullptr, from[i] == nullptr) << "field " << i << ": null stays null";
    // Null fields have no allocation to compare. An empty text is not null, so it too must have
    // its own address in the copy.
    if (from[i] != nullptr) {
      EXPECT_NE(to[i], from[i]) << "field " << i << ": a new allocation";
    }
  }
}

TYPED_TEST(DMMRecordTest, AssignmentReplacesAndSelfAssignmentKeeps) {
  TypeParam target;
  // The temporary is destroyed at the end of this statement, so target must hold texts of its own
  // afterwards.
  target = sample(static_cast<const TypeParam*>(nullptr));
  TypeParam other = sample(static_cast<const TypeParam*>(nullptr));
  target = other;  // frees what target held; the leak check would see it otherwise
  std::vector<DWFWChar*> before = texts(target);
  TypeParam& alias = target;
  target = alias;
  // This compares the vectors of pointers, so equal text at a new address would fail.
  EXPECT_EQ(texts(target), before) << "assigning a record to itself changes no pointer";
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(textOf(texts(target)[i]), textOf(texts(other)[i]));
  }
}

TEST(DMMRecordsTest, PropertyRecordCopiesKeepNullAndEmptyApartAndOwnTheirAttributes) {
  DMMPropertyRecord original(u"Width", u"12", nullptr, u"", nullptr);
  original.attributes.append(DMMAttributeRecord(u"x", u"urn:x", u"unit", u"mm"));
  original.attributes.append(DMMAttributeRecord(u"y", u"urn:y", u"note", u"n"));
  DMMPropertyRecord copy(original);
  EXPECT_EQ(copy.type, nullptr);
  ASSERT_NE(copy.units, nullptr);
  EXPECT_EQ(std::u16string(copy.units), u"");
  ASSERT_EQ(copy.attributes.length(), 2);
  EXPECT_NE(copy.attributes[0].name, original.attributes[0].name);
  EXPECT_EQ(std::u16string(copy.attributes[1].value), u"n");
  // The original gives up its texts before the copy's attributes are read; a text shared between
  // them would be dangling here.
  original.attributes.removeAll();
  original = DMMPropertyRecord();
  EXPECT_EQ(std::u16string(copy.attributes[0].nameSpaceUri), u"urn:x") << "the copy's attributes are its own";
}

TEST(DMMRecordsTest, ANodeRecordMadeForANumberHasTheEmptyName) {
  DMMNodeRecord record(7);
  EXPECT_EQ(record.number, 7);
  ASSERT_NE(record.name, nullptr);
  EXPECT_EQ(std::u16string(record.name), u"");
  // An explicit null name stays null, unlike the one-argument constructor above, which allocates
  // an empty text.
  DMMNodeRecord unnamed(3, nullptr);
  EXPECT_EQ(unnamed.name, nullptr);
}

TEST(DMMRecordsTest, ArraysOfRecordsCopyAndReuseTheirSlots) {
  DMMPropertyRecordArray records;
  EXPECT_EQ(records.growLength(), 8);
  // Ten records are more than one growth step of 8 can hold.
  for (int i = 0; i < 10; ++i) records.append(DMMPropertyRecord(u"p", u"v"));
  DMMPropertyRecordArray copy(records);
  ASSERT_EQ(copy.length(), 10);
  EXPECT_NE(copy[9].name, records[9].name);
  // Emptied slots keep their records until they are overwritten or the array goes.
  records.removeAll();
  // This lands in slot 0, which still holds "p" and "v"; the null value must replace the "v" and
  // not leave it behind.
  records.append(DMMPropertyRecord(u"q", nullptr));
  EXPECT_EQ(std::u16string(records[0].name), u"q");
  EXPECT_EQ(records[0].value, nullptr);
}

class StubPublisher : public Qx3dDwfPublisher {
 public:
  Qx3dDwfNavTreeNode* navigationTreeNode() override { return nullptr; }
  bool forwardedRequest(intptr_t, intptr_t, intptr_t) override { return true; }
  bool forwardedReadyRequest(intptr_t, intptr_t, intptr_t) override { return true; }
};

// The current publisher is shared by the whole process, so the first check depends on other tests
// clearing theirs. The stub lives on the stack and has to be cleared before it goes out of scope.
TEST(DMMRecordsTest, ThePublisherIsKeptUntilCleared) {
  EXPECT_EQ(current3dDwfPublisher(), nullptr) << "none at load";
  StubPublisher publisher;
  setCurrent3dDwfPublisher(&publisher);
  EXPECT_EQ(current3dDwfPublisher(), &publisher);
  setCurrent3dDwfPublisher(nullptr);
  EXPECT_EQ(current3dDwfPublisher(), nullptr);
}

}  // namespace
