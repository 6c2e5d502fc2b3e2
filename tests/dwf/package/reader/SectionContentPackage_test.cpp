// A DWF 6 package made by Info-ZIP with a content (listed by the manifest) and a section whose
// ePlot descriptor lists a content definition resource: through the zip package reader the
// resource is a section content resource attached to the manifest's content, the section's
// content definitions load the content and its section content document, the instances are the
// ones ElementTree finds in the document, and the document the resource writes reads back to
// them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dwf/package/Content.h"
#include "dwf/package/ContentManager.h"
#include "dwf/package/ContentElement.h"
#include "dwf/package/Instance.h"
#include "dwf/package/Manifest.h"
#include "dwf/package/Section.h"
#include "dwf/package/SectionContentResource.h"
#include "dwf/package/reader/ContentResourceReader.h"
#include "dwfcore/XMLParser.h"
#include "tests/dwf/package/SectionContentTestSupport.h"
#include "tests/dwf/package/reader/PackageFixtures.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::utf8;
using section_content_test::listed;
using section_content_test::readAll;

namespace {

class SectionContentPackageTest : public dwftest::FixtureFolderTest<package_test::PackageFixtures> {};

TEST_F(SectionContentPackageTest, TheContentDefinitionReadsThroughThePackageReader) {
  // ElementTree's view of the stored section content document.
  const std::vector<std::string> expected = dwftest::pythonLines(
      "import sys, zipfile, xml.etree.ElementTree as ET\n"
      "root = ET.fromstring(zipfile.ZipFile('" +
      folder->file("dwf6_content.dwf") +
      "').read('S1/sc.xml'))\n"
      "rows = []\n"
      "for e in root.iter():\n"
      "    if e.tag.endswith('}Instance'):\n"
      "        rows.append('%s %s %s %s' % (e.get('id'), e.get('renderableRef'), e.get('node', '0'),\n"
      "                                     '0' if e.get('visible') == 'false' else '1'))\n"
      "print('\\n'.join(sorted(rows)))\n");
  ASSERT_EQ(expected.size(), 2u);

  package_test::FixtureReader reader(folder->file("dwf6_content.dwf"), package_test::PackageSource::File);
  DWFManifest* manifest = reader->getManifest();
  ASSERT_NE(manifest->contentManager(), nullptr);
  DWFSection* section = manifest->findSectionByName(u"S1");
  ASSERT_NE(section, nullptr);
  section->readDescriptor(nullptr);
  std::unique_ptr<DWFResourceContainer::ResourceIterator> definitions(
      section->findResourcesByRole(DWFString(u"content definition")));
  ASSERT_TRUE(definitions && definitions->hasCurrent());
  auto* resource = dynamic_cast<DWFSectionContentResource*>(definitions->get());
  ASSERT_NE(resource, nullptr);
  DWFContent* content = manifest->contentManager()->getContent(u"C");
  ASSERT_EQ(resource->content(), content);

  std::unique_ptr<DWFSection::tContentIterator> contents(section->getContentDefinitions(nullptr, true));
  ASSERT_TRUE(contents && contents->hasCurrent());
  EXPECT_EQ(contents->get(), content);
  EXPECT_TRUE(content->isLoaded());
  EXPECT_EQ(listed(*content, u"R1"), expected);

  // The document the resource writes now reads back, in another content of the same
  // document, to the same instances.
  std::unique_ptr<DWFCore::DWFInputStream> stream(resource->getInputStream());
  ASSERT_TRUE(stream);
  const std::string written = readAll(*stream);
  DWFContent copy(reader.reader.get(), DWFString(u"C"));
  copy.load();
  DWFContentResourceReader& instances = copy;
  instances.setResourceObjectID(DWFString(u"R1"));
  DWFCore::DWFBufferInputStream bytes(written.data(), written.size());
  DWFCore::DWFXMLParser parser(instances);
  parser.parseDocument(bytes);
  EXPECT_EQ(listed(copy, u"R1"), expected) << written;
}

}  // namespace
