// The DWF XML vocabulary, the shared prefix rule of serializable elements, the namespace pair
// with its refusals, the XML name test, and the shared attribute-list reading convention.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwf/package/XMLSerializable.h"
#include "tests/dwf/package/PackageTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::ascii;
using package_test::throwsWith;
using package_test::utf8;

namespace {

// Taking the table by reference to array keeps its length in the type, so the loop covers a whole
// group without a separate count. Text is deduced as the pointer type, so tables of narrow and of
// char16_t strings end in the same vector type and can share one Row.
template <class Text, std::size_t N>
std::vector<std::u16string> asWide(const Text (&names)[N]) {
  std::vector<std::u16string> wide;
  for (const Text name : names) {
    std::u16string text;
    // Each code unit is widened on its own and nothing is decoded, which is right for narrow text
    // only while it is ASCII. The loop ends at the first null, so each entry must be a terminated,
    // non-null string.
    for (std::size_t i = 0; name[i] != 0; ++i) text += char16_t(name[i]);
    wide.push_back(text);
  }
  return wide;
}

TEST(Vocabulary, GroupsHaveTheirCountsAndNoRepeatedName) {
  struct Row {
    const char* group;
    std::vector<std::u16string> names;
    std::size_t count;
  };
  const Row rows[] = {
      {"elements", asWide(DWFXMLVocabulary::kElementNames), 112},
      {"attributes", asWide(DWFXMLVocabulary::kAttributeNames), 105},
      {"transitions", asWide(DWFXMLVocabulary::kTransitionNames), 10},
      {"properties", asWide(DWFXMLVocabulary::kPropertyNames), 8},
      {"prefixes", asWide(DWFXMLVocabulary::kPrefixes), 6},
      {"roles", asWide(DWFXMLVocabulary::kRoles), 34},
  };
  std::size_t total = 0;
  for (const Row& row : rows) {
    EXPECT_EQ(row.names.size(), row.count) << row.group;
    // A set drops repeats, so the two sizes agree only when each name occurs once. Uniqueness is
    // checked within a group; the same text may still stand in two groups.
    EXPECT_EQ(std::set<std::u16string>(row.names.begin(), row.names.end()).size(), row.names.size()) << row.group;
    for (const std::u16string& name : row.names) EXPECT_FALSE(name.empty()) << row.group;
    total += row.names.size();
  }
  // The sum of the row counts: 112 + 105 + 10 + 8 + 6 + 34 = 275. Adding a name to a table means
  // changing both that row's count and this total.
  EXPECT_EQ(total, 275u);
}

TEST(Vocabulary, ConstantsAreNamedAfterGroupAndText) {
  struct Row {
    const char* constant;
    const char* expected;
  };
  // The rows pick texts that the constant's name alone does not settle: objectId and Algorithm
  // differ in the case of their first letter, _PasswordEncryptedDocument has an underscore its
  // constant lacks, and a prefix keeps its colon.
  const Row rows[] = {
      {DWFXMLVocabulary::kElementProperties, "Properties"},
      {DWFXMLVocabulary::kElementContentPresentationResource, "ContentPresentationResource"},
      {DWFXMLVocabulary::kElementX509CRL, "X509CRL"},
      {DWFXMLVocabulary::kAttributeObjectId, "objectId"},
      {DWFXMLVocabulary::kAttributeA, "a"},
      {DWFXMLVocabulary::kAttributeAlgorithm, "Algorithm"},
      {DWFXMLVocabulary::kAttributePropertyReferenceID, "propertyReferenceID"},
      {DWFXMLVocabulary::kTransitionLockCamera, "LockCamera"},
      {DWFXMLVocabulary::kPropertyDWFFormatVersion, "DWFFormatVersion"},
      {DWFXMLVocabulary::kPropertyPasswordEncryptedDocument, "_PasswordEncryptedDocument"},
      {DWFXMLVocabulary::kPrefixEPlot, "ePlot:"},
      {DWFXMLVocabulary::kPrefixSignatures, "Signatures:"},
  };
  // EXPECT_STREQ compares the characters; EXPECT_EQ on two char pointers would compare addresses.
  for (const Row& row : rows) EXPECT_STREQ(row.constant, row.expected);
  // The roles are char16_t text, so they cannot share the table of narrow strings. Wrapping the
  // left side in a u16string makes the comparison one of content and not of pointers.
  EXPECT_EQ(std::u16string(DWFXMLVocabulary::kRoleObjectDefinition), u"object definition");
  EXPECT_EQ(std::u16string(DWFXMLVocabulary::kRole2DStreamingGraphics), u"2d streaming graphics");
  EXPECT_EQ(std::u16string(DWFXMLVocabulary::kRole3DMarkupGraphics), u"3D markup graphics");
  // The schema host is one URI base without a trailing slash.
  const std::string host = DWFXMLVocabulary::kSchemaHostURI;
  // With start position 0, rfind can match only at the very beginning, so the result is 0 for a
  // host that starts with the scheme and npos otherwise.
  EXPECT_EQ(host.rfind("http://", 0), 0u);
  EXPECT_NE(host.back(), '/');
}

// A serializable with nothing to write, to reach the shared rules.
class Bare : public DWFXMLSerializable {
 public:
  // The namespace goes straight to the base constructor, which validates it, so constructing a
  // Bare from a bad prefix throws.
  explicit Bare(const DWFString& own) : DWFXMLSerializable(own) {}
  void serializeXML(DWFCore::DWFXMLSerializer&, uint32_t) override {}
};

TEST(Serializable, NamespacePrefixByFlagsThenOwnNamespace) {
  struct Row {
    uint32_t flags;
    const char* own;
    const char* expected;
  };
  // 0x3 is 0x1 and 0x2 together and 0x18 is 0x8 and 0x10 together, so these rows fix which bit of
  // a pair wins. With none of those bits set the own namespace is used, and dwf: only when that is
  // empty too.
  const Row rows[] = {
      {0x3, "", "ePlot:"},          // ePlot wins over eModel
      {0x2, "", "eModel:"},
      {0x18, "", "Data:"},          // Data wins over Signatures
      {0x10, "", "Signatures:"},
      {0, "", "dwf:"},
      {0, "x:", "x:"},              // the own namespace unchanged
      {0x1, "x:", "ePlot:"},        // a section bit beats the own namespace
      {0x1404, "", "dwf:"},         // forms and the global bit choose no prefix
      {0x10000, "", "dwf:"},
  };
  for (const Row& row : rows) {
    Bare element{DWFString(row.own)};
    // std::hex prints the flags of a failing row the way the table writes them.
    EXPECT_EQ(utf8(element.namespacePrefix(row.flags)), row.expected) << std::hex << row.flags;
  }
}

TEST(Serializable, OwnNamespaceMustBeAnElementPrefix) {
  struct Row {
    const char16_t* text;
    bool accepted;
  };
  // Apart from the empty text, which is accepted, what stands before the final colon must be a
  // name without a colon. "x::" leaves "x:", ":" leaves nothing and "a:b:" leaves "a:b", so all
  // three are refused.
  const Row rows[] = {{u"", true},      {u"x:", true},   {u"dwf:", true},  {u"x", false},
                      {u"x::", false},  {u":", false},   {u"a b:", false}, {u"a:b:", false}};
  for (const Row& row : rows) {
    // Starting from "y:" and not from an empty namespace lets the later check tell an untouched
    // value from one that was cleared, which would read back as dwf:.
    Bare element{DWFString(u"y:")};
    if (row.accepted) {
      EXPECT_EQ(element.setNamespace(row.text), DWFString(row.text)) << ascii(row.text);
      continue;
    }
    EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
        [&] { element.setNamespace(row.text); }, "A namespace prefix must be an XML name followed by a colon.",
        "DWFToolkit::DWFXMLSerializable::setNamespace"))
        << ascii(row.text);
    // Flags of 0 let the own namespace show through; a section bit would choose its own prefix and
    // hide a change.
    EXPECT_EQ(utf8(element.namespacePrefix(0)), "y:") << "left as it was";
    // The constructor applies the same rule with the same message but reports its own name as the
    // function, so the two refusals are told apart.
    EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>(
        [&] { Bare made{DWFString(row.text)}; }, "A namespace prefix must be an XML name followed by a colon.",
        "DWFToolkit::DWFXMLSerializable::DWFXMLSerializable"))
        << ascii(row.text);
  }
}

TEST(Serializable, RefusesExtraNamespaces) {
  Bare element{DWFString()};
  // The function expected here belongs to the DWFCore base, so the refusal must come from there
  // and not from an override in DWFXMLSerializable.
  EXPECT_TRUE(throwsWith<DWFCore::DWFNotImplementedException>(
      [&] { element.addNamespace(u"x", u"urn:x"); }, "This serializable entity does not support additional namespaces.",
      "DWFCore::DWFXMLSerializableBase::addNamespace"));
}

TEST(Namespace, ChecksPrefixAndURI) {
  const std::string known = "Cannot provide a known DWF namespace to this method.";
  const std::string full = "The full namespace definition must be provided.";
  const std::string notName = "A namespace prefix must be an XML name without a colon.";
  const std::string reserved = "The namespace prefixes xml and xmlns are reserved.";
  struct Row {
    const char16_t* prefix;
    const char16_t* uri;
    std::string error;  // empty: accepted
  };
  // Some rows break two rules and so fix the order of the checks. "dwf:" is also no colon-free
  // name, yet it must be reported as known; an empty prefix is no name either, yet it must be
  // reported as an incomplete definition. The reserved test matches whole prefixes, so xmlx
  // passes.
  const Row rows[] = {
      {u"dwf:", u"urn:a", known},
      {u"ePlot:", u"urn:a", known},
      {u"eModel:", u"urn:a", known},
      {u"Data:", u"urn:a", known},
      {u"eCommon:", u"urn:a", known},
      {u"dwf", u"urn:a", ""},            // without its colon it is an ordinary prefix
      {u"Signatures:", u"urn:a", notName},  // not a known prefix, but its colon would break xmlns:
      {u"", u"urn:a", full},
      {u"x", u"", full},
      {u"x:", u"urn:a", notName},
      {u"a b", u"urn:a", notName},
      {u"1a", u"urn:a", notName},
      {u"a\"b", u"urn:a", notName},
      {u"xml", u"urn:a", reserved},
      {u"xmlns", u"urn:a", reserved},
      {u"xmlx", u"urn:a", ""},
      {u"\u00e9t\u00e9", u"urn:a", ""},
      {u"_a-b.c", u"urn:a & b", ""},
  };
  for (const Row& row : rows) {
    const std::string what = ascii(row.prefix);
    if (row.error.empty()) {
      DWFXMLNamespace made(row.prefix, row.uri);
      // Reading the strings back through a copy checks the constructor and the copy together. The
      // URI is kept as given: the ampersand in "urn:a & b" comes back unescaped.
      const DWFXMLNamespace copy(made);
      EXPECT_EQ(copy.prefixString(), DWFString(row.prefix)) << what;
      EXPECT_EQ(copy.uriString(), DWFString(row.uri)) << what;
      continue;
    }
    // An empty prefix or URI is refused by the base constructor, while the other refusals come
    // from the derived one, so the expected function follows from the message.
    const std::string function =
        row.error == full ? "DWFCore::DWFXMLNamespaceBase::DWFXMLNamespaceBase" : "DWFToolkit::DWFXMLNamespace::DWFXMLNamespace";
    EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>([&] { DWFXMLNamespace(row.prefix, row.uri); },
                                                                 row.error, function))
        << what;
  }
}

TEST(Namespace, NCNameTest) {
  struct Row {
    std::u16string text;
    bool expected;
  };
  // The middle dot U+00B7 and the combining mark U+0300 may continue a name but not start one,
  // hence their paired rows. U+10000 takes two code units that must be read as one character,
  // while a surrogate without its partner is refused.
  const Row rows[] = {
      {u"a", true},           {u"_", true},           {u"A1-._", true},      {u"\u00b7a", false},
      {u"a\u00b7", true},     {u"", false},           {u"-a", false},        {u".a", false},
      {u"9", false},          {u"a:b", false},        {u":", false},         {u"a b", false},
      {u"a=b", false},        {u"a<", false},         {u"\u0300a", false},   {u"a\u0300", true},
      {u"\U00010000", true},  {u"\xD800", false},     {u"a\xDC00", false},   {u"\u4e2d\u6587", true},
  };
  for (const Row& row : rows) {
    // The length is passed in bytes, two for each code unit: "a" gives 2 and U+10000, a surrogate
    // pair, gives 4.
    EXPECT_EQ(DWFIsXMLNCName(DWFString(row.text.c_str(), row.text.size() * 2)), row.expected) << ascii(row.text.c_str());
  }
}

TEST(AttributeReader, StripsOnePrefixAndTakesTheFirstOccurrence) {
  const char* const known[] = {"name", "id", "value"};
  struct Step {
    std::string local;
    // The index of the name in the known array (name 0, id 1, value 2), or kNotKnown.
    std::size_t known;
  };
  struct Row {
    const char* what;
    std::vector<const char*> list;  // pairs; the terminating null is added
    uint32_t prefixes;
    std::vector<Step> expected;
  };
  const std::size_t none = DWFXMLAttributeReader::kNotKnown;
  // A repeated attribute is still returned by next(), but without its index. In the first row
  // dwf:name is stripped to name and gets 0; the plain name after it has the same local name and
  // gets kNotKnown. A caller that acts on the index therefore takes the first value, whichever
  // form came first.
  const Row rows[] = {
      {"dwf: form first, plain form ignored", {"dwf:name", "1", "name", "2"}, DWFXMLAttributeReader::kPackagePrefixes,
       {{"name", 0}, {"name", none}}},
      {"plain first", {"name", "1", "eCommon:name", "2"}, DWFXMLAttributeReader::kPackagePrefixes,
       {{"name", 0}, {"name", none}}},
      {"ePlot: in a dwf-only class stays", {"ePlot:name", "1"}, DWFXMLAttributeReader::kManifestPrefixes,
       {{"ePlot:name", none}}},
      {"one prefix at most", {"dwf:eCommon:id", "1"}, DWFXMLAttributeReader::kPackagePrefixes, {{"eCommon:id", none}}},
      {"dwf: alone is no name", {"dwf:", "1"}, DWFXMLAttributeReader::kPackagePrefixes, {{"", none}}},
      {"foreign prefix", {"x:id", "1", "id", "2"}, DWFXMLAttributeReader::kPackagePrefixes,
       {{"x:id", none}, {"id", 1}}},
      {"section prefixes", {"Data:id", "1", "Signatures:value", "2"}, DWFXMLAttributeReader::kDataPrefixes,
       {{"id", 1}, {"Signatures:value", none}}},
      {"no prefixes stripped", {"dwf:id", "1", "id", "2"}, DWFXMLAttributeReader::kNoPrefixes,
       {{"dwf:id", none}, {"id", 1}}},
      {"case matters", {"Name", "1", "DWF:name", "2"}, DWFXMLAttributeReader::kPackagePrefixes,
       {{"Name", none}, {"DWF:name", none}}},
      {"empty list", {}, DWFXMLAttributeReader::kPackagePrefixes, {}},
  };
  for (const Row& row : rows) {
    // The row is const, so the terminator is added to a copy. The reader gets no length and
    // depends on this null to stop; the empty row becomes a list holding just the null.
    std::vector<const char*> list = row.list;
    list.push_back(nullptr);
    DWFXMLAttributeReader reader(list.data(), row.prefixes, known);
    std::vector<Step> seen;
    while (reader.next()) seen.push_back({reader.localName(), reader.known()});
    // ASSERT ends the test on a length mismatch, since the loop below indexes both vectors by the
    // size of one.
    ASSERT_EQ(seen.size(), row.expected.size()) << row.what;
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].local, row.expected[i].local) << row.what;
      EXPECT_EQ(seen[i].known, row.expected[i].known) << row.what;
    }
  }
  // A null list pointer must act like an empty list.
  DWFXMLAttributeReader empty(nullptr, DWFXMLAttributeReader::kPackagePrefixes, known);
  EXPECT_FALSE(empty.next());
}

}  // namespace
