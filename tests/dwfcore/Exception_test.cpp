// Exceptions: message truncation, copies, type names through base references, and the
// qualified function name filled in at the throw site.
#include "dwfcore/Exception.h"

#include <gtest/gtest.h>

#include <string>

using namespace DWFCore;

namespace {

std::u16string units(std::size_t count) { return std::u16string(count, u'x'); }

}  // namespace

TEST(Exception, MessageIsCutAfter511Units) {
  // Longer text is cut silently: 511 units are kept whole, 512 lose one and 2000 lose 1489.
  struct Row {
    std::size_t length;
    std::size_t kept;
  } rows[] = {{0, 0}, {1, 1}, {511, 511}, {512, 511}, {2000, 511}};
  for (const Row& row : rows) {
    const std::u16string text = units(row.length);
    DWFMemoryException e(text.c_str(), "f", u"file", 7);
    EXPECT_EQ(std::u16string(e.message()), units(row.kept)) << row.length;
  }
  // A null message must turn into an empty string, because readers of message() use it without a
  // null check.
  DWFMemoryException nullMessage(nullptr, "f", u"file", 7);
  EXPECT_EQ(nullMessage.message()[0], u'\0');
}

TEST(Exception, CopyKeepsEveryField) {
  DWFIOException original(u"File read error", "DWFCore::X::read", u"src/x.cpp", 42);
  DWFIOException copy(original);
  EXPECT_EQ(std::u16string(copy.message()), u"File read error");
  // These compare pointers, not text: the copy refers to the same function and file strings, so
  // those have to outlive every copy of the exception.
  EXPECT_EQ(copy.function(), original.function());
  EXPECT_EQ(copy.file(), original.file());
  EXPECT_EQ(copy.line(), 42);
}

TEST(Exception, TypeNameThroughBaseReference) {
  try {
    throw DWFZlibDataException(u"ZLIB data error occured", "f", u"file", 1);
  } catch (const DWFIOException& e) {
    // Catching by the base type shows two things: the class derives from DWFIOException, and
    // typeName still answers for the object thrown rather than for the type of the reference.
    EXPECT_EQ(std::u16string(e.typeName()), u"DWFZlibDataException");
  }
  try {
    throw DWFXMLDuplicateAttributeException(u"m", "f", u"file", 1);
  } catch (const DWFException& e) {
    EXPECT_EQ(std::u16string(e.typeName()), u"DWFXMLDuplicateAttributeException");
  }
}

namespace DWFCore {
namespace testing {

// Each member is a different shape of function for the throw macro to name: a const method, a
// constructor, an operator and a static template. The default constructor does not throw, so the
// rows can create objects to call the others on.
struct Thrower {
  void substring(int) const { _DWFCORE_THROW(DWFInvalidArgumentException, u"Invalid starting position"); }
  Thrower() = default;
  explicit Thrower(int) { _DWFCORE_THROW(DWFUnexpectedException, u"ctor"); }
  bool operator<(const Thrower&) const { _DWFCORE_THROW(DWFUnexpectedException, u"less"); }
  template <class T>
  static const T& pick(const T&) { _DWFCORE_THROW(DWFUnexpectedException, u"template"); }
};

}  // namespace testing
}  // namespace DWFCore

TEST(Exception, ThrowSiteFillsQualifiedNameFileAndLine) {
  using DWFCore::testing::Thrower;
  struct Row {
    // The lambdas capture nothing, so they convert to plain function pointers. The expected names
    // carry both namespaces but no return type, parameters or template arguments.
    void (*call)();
    const char* function;
  } rows[] = {
      {[] { Thrower().substring(1); }, "DWFCore::testing::Thrower::substring"},
      {[] { Thrower t(1); }, "DWFCore::testing::Thrower::Thrower"},
      {[] { (void)(Thrower() < Thrower()); }, "DWFCore::testing::Thrower::operator<"},
      {[] { Thrower::pick(3); }, "DWFCore::testing::Thrower::pick"},
  };
  for (const Row& row : rows) {
    try {
      row.call();
      ADD_FAILURE() << "no throw for " << row.function;
    } catch (const DWFException& e) {
      EXPECT_STREQ(e.function(), row.function);
      EXPECT_GT(e.line(), 0);
      // The file is searched for its name instead of compared whole, so any directories in front
      // of it do not matter.
      EXPECT_NE(std::u16string(e.file()).find(u"Exception_test.cpp"), std::u16string::npos);
    }
  }
}
