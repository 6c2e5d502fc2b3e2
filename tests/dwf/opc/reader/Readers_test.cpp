// The OPC element builder and the core properties reader on their own.
#include "dwf/opc/reader/XMLElementBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dwf/opc/reader/CorePropertiesReader.h"
#include "dwfcore/Exception.h"
#include "tests/dwf/opc/OPCTestSupport.h"

using namespace DWFToolkit;
using opc_test::utf8;

namespace {

TEST(OPCXMLElementBuilder, BuildsAndParses) {
  OPCXMLElementBuilder builder;
  OPCRelationship* built = nullptr;
  const char* attributes[] = {"Target", "t", "Target", "second", "Type", "ty", "Id", "i", nullptr};
  builder.build(built, attributes);
  std::unique_ptr<OPCRelationship> held(built);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(utf8(built->targetUri()), "t");
  EXPECT_EQ(utf8(built->type()), "ty");
  EXPECT_EQ(utf8(built->id()), "i");
  // The list is refused after the relationship was handed to the caller, who frees it.
  OPCRelationship* refused = nullptr;
  EXPECT_THROW(builder.build(refused, nullptr), DWFCore::DWFInvalidArgumentException);
  delete refused;
}

// A reader of its own sees every hook with the element's text, the text of nested elements
// included.
class RecordingReader : public OPCCorePropertiesReader {
 public:
  std::string seen;
  DWFCore::DWFString _provideTitle(const DWFCore::DWFString& value) override {
    seen += "title=" + utf8(value) + ";";
    return value;
  }
  DWFCore::DWFString _provideModified(const DWFCore::DWFString& value) override {
    seen += "modified=" + utf8(value) + ";";
    return value;
  }
};

TEST(OPCCorePropertiesReader, HooksReceiveTheText) {
  for (std::size_t piece : opc_test::pieceSizes()) {
    RecordingReader reader;
    opc_test::parse(reader, "<r><title>a<b>c</b>d</title><x:modified>m&amp;n</x:modified><modifiedx>no</modifiedx></r>",
                    piece);
    EXPECT_EQ(reader.seen, "title=acd;modified=m&n;") << piece;
  }
}

}  // namespace
