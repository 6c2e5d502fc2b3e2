// Helpers shared by the object definition reader's tests: the plot module's page document,
// reading a document whole or one byte per read, a description of everything a definition holds
// (one line per item), and the same description made by an independent model of the reading
// rules in Python over ElementTree.
#ifndef TESTS_DWF_PACKAGE_OBJECTDEFINITIONTESTSUPPORT_H
#define TESTS_DWF_PACKAGE_OBJECTDEFINITIONTESTSUPPORT_H

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dwf/package/DefinedObject.h"
#include "dwf/package/DefinedObjectInstance.h"
#include "dwf/package/ObjectDefinition.h"
#include "dwf/package/ObjectDefinitionResource.h"
#include "dwf/package/Property.h"
#include "dwfcore/XMLParser.h"
#include "tests/dwf/package/PackageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace object_definition_test {

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::utf8;

// The plot module's page object definition as the demo drawing's sheet gives it.
inline constexpr char kDemoPage[] =
    R"(<PageObjectDefinition xmlns:demo="urn:example:eplot-demo"><Properties id="Door"><Property name="Fire Rating")"
    R"( value="30 min" category="Door" type="string" demo:source="door-schedule"/><Property name="Width" value="0.9")"
    R"( category="Door" type="float" units="m"/></Properties><Properties id="Common"><Property name="Department")"
    R"( value="Facilities" category="General" type="string"/></Properties><Objects><Object id="1"><Properties)"
    R"( id="G21zmYeF7UKUKTrrMwXa8w" refs="Door Common "/></Object></Objects><Instances><Instance)"
    R"( id="H21zmYeF7UKUKTrrMwXa8w" object="1" nodes="1"/></Instances></PageObjectDefinition>)";

// Reads a document into reader, piece bytes per read of the stream (0: all at once).
inline void parse(DWFCore::DWFXMLCallback& reader, const std::string& document, std::size_t piece = 0) {
  // When piece is 0, the piece size becomes the document's length plus one, so a single read can
  // take the whole document. The added one also keeps the size above zero for an empty document.
  dwftest::PieceStream stream(document, piece == 0 ? document.size() + 1 : piece);
  DWFCore::DWFXMLParser parser(reader);
  parser.parseDocument(stream);
}

// Seventeen significant digits are enough to tell any two different doubles apart, and the Python
// model prints the version with the same format, so both sides can be compared as text. For
// example, 0.1 comes out as 0.10000000000000001 on both. The longest result is about 24
// characters, well within the buffer.
inline std::string number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The separator goes before each item except the first, so an empty list gives an empty string and
// a list of a and b gives "a,b". An empty item still gets its separator and stays visible in the
// result.
inline std::string joined(const std::vector<std::string>& items, const char* separator = ",") {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) text += (i == 0 ? "" : separator) + items[i];
  return text;
}

// Converts the items to UTF-8 and hands them to the overload above with its default comma, the
// separator the model uses for ids.
inline std::string joined(const std::vector<DWFString>& items) {
  std::vector<std::string> texts;
  for (const DWFString& item : items) texts.push_back(utf8(item));
  return joined(texts);
}

// name|value|category|type|units, then prefix:name=value for each custom attribute.
inline std::string describe(const DWFProperty& property) {
  // All five fields are written even when empty, so each keeps its position. In the demo page,
  // Width becomes "Width|0.9|Door|float|m", while Fire Rating has no units and becomes "Fire
  // Rating|30 min|Door|string||demo:source=door-schedule".
  std::string text = utf8(property.getName()) + "|" + utf8(property.getValue()) + "|" + utf8(property.getCategory()) +
                     "|" + utf8(property.getType()) + "|" + utf8(property.getUnits());
  // Attributes are written in the order the property holds them. The model writes prefixes sorted
  // and, within a prefix, attributes in document order, so a property that ordered them otherwise
  // would fail the comparison.
  for (const auto& [prefix, pairs] : property.getXMLAttributes()) {
    for (const auto& [name, value] : pairs) text += "|" + utf8(prefix) + ":" + utf8(name) + "=" + utf8(value);
  }
  return text;
}

// The iterator is owned here and freed on return. A null iterator is treated like one without
// items, so a container without properties of its own gives an empty string after "props=".
inline std::string describeOwnProperties(DWFPropertyContainer& container) {
  std::vector<std::string> texts;
  std::unique_ptr<DWFPropertyContainer::tOrderedIterator> properties(container.getPropertiesInWriteOrder());
  for (; properties && properties->hasCurrent(); properties->advance()) texts.push_back(describe(*properties->get()));
  return joined(texts, ";");
}

// Everything a definition holds, one line per item in id order; the Python model below writes
// the same lines.
inline std::vector<std::string> describe(DWFObjectDefinition& definition) {
  // The version line comes first because the model prints it first; the lists are compared line by
  // line, so the order of the groups matters as much as their text.
  std::vector<std::string> lines{"version " + number(definition.version())};
  // Sets refer to each other by pointer, but the lines need ids. The ids are collected in a first
  // pass over all sets, because a set may refer to one that comes later in the order.
  std::map<const DWFObjectDefinition::_tPropertySet*, std::string> setIds;
  std::unique_ptr<DWFObjectDefinition::tPropertySetMap::ConstIterator> sets(definition.getPropertySets());
  for (; sets->hasCurrent(); sets->advance()) setIds[sets->value()] = utf8(sets->key());
  // The first pass has run the iterator to its end, so it must be restarted; otherwise this loop
  // would write no set at all.
  for (sets->restart(); sets->hasCurrent(); sets->advance()) {
    const DWFObjectDefinition::_tPropertySet& set = *sets->value();
    std::vector<std::string> references;
    for (const DWFObjectDefinition::_tPropertySet* reference : set.references) {
      // The pointer is only looked up, not followed, so a reference to a set the definition does
      // not hold shows up as a differing line instead of a read through a bad pointer. Testing
      // with count first also keeps operator[] from adding an empty id for it.
      references.push_back(setIds.count(reference) != 0 ? setIds[reference] : "<dangling>");
    }
    std::vector<std::string> properties;
    for (const auto& property : set.properties) properties.push_back(describe(*property));
    lines.push_back("set " + utf8(sets->key()) + " refs=" + joined(references) + " props=" + joined(properties, ";"));
  }
  std::unique_ptr<tDefinedObjectMap::Iterator> objects(definition.getObjects());
  for (; objects->hasCurrent(); objects->advance()) {
    DWFDefinedObject& object = *objects->get();
    // Objects and instances hold their references as ids, so no lookup is needed here. For the
    // demo page the model gives "object 1 refs=Door,Common props=": the trailing blank in the refs
    // attribute adds no empty item.
    lines.push_back("object " + utf8(object.id()) + " refs=" + joined(object.propertySetReferences()) +
                    " props=" + describeOwnProperties(object));
  }
  std::unique_ptr<tDefinedObjectInstanceMap::Iterator> instances(definition.getInstances());
  for (; instances->hasCurrent(); instances->advance()) {
    DWFDefinedObjectInstance& instance = *instances->get();
    // The lines follow the map's order, so the sequence number is what shows document order. The
    // model counts Instance elements from 1 and also counts one whose id was already used,
    // although it keeps the first instance with that id.
    lines.push_back("instance " + utf8(instance.id()) + " seq=" + std::to_string(instance.sequence()) +
                    " object=" + utf8(instance.objectID()) + " nodes=" + utf8(instance.nodes()) +
                    " children=" + joined(instance.childIDs()) + " refs=" + joined(instance.propertySetReferences()) +
                    " props=" + describeOwnProperties(instance));
  }
  return lines;
}

// The reading rules modelled over ElementTree, which resolves the namespaces itself: a property
// attribute in a declared namespace is reported under the prefix declared for it.
inline constexpr char kPythonModel[] = R"(
import io, sys, xml.etree.ElementTree as ET
data = sys.stdin.buffer.read()
prefixes = {}
for event, item in ET.iterparse(io.BytesIO(data), events=('start-ns',)):
    prefixes[item[1]] = item[0]
root = ET.fromstring(data)
def local(tag):
    return tag.split('}')[-1]
def prop(e):
    known = {k: e.get(k, '') for k in ('name', 'value', 'category', 'type', 'units')}
    custom = {}
    for k, v in e.attrib.items():
        if k in known: continue
        if k.startswith('{'):
            uri, n = k[1:].split('}')
            custom.setdefault(prefixes[uri], []).append((n, v))
        else:
            custom.setdefault('unknown', []).append((k, v))
    text = '|'.join(known[k] for k in ('name', 'value', 'category', 'type', 'units'))
    for p in sorted(custom):
        for n, v in custom[p]:
            text += '|%s:%s=%s' % (p, n, v)
    return text, (known['category'], known['name'])
version = float(root.get('version', '0'))
sets, objects, instances, sequence = {}, {}, {}, 0
def record(i):
    return sets.setdefault(i, {'props': [], 'refs': []})
def item(e):
    refs, props = [], []
    for child in e:
        if local(child.tag) == 'Properties':
            refs += child.get('refs', '').split()
        for grandchild in child:
            if local(grandchild.tag) == 'Property':
                text, key = prop(grandchild)
                props = [p for p in props if p[1] != key] + [(text, key)]
    return refs, ';'.join(p[0] for p in props)
for part in root:
    name = local(part.tag)
    if name == 'Properties':
        found = [prop(c)[0] for c in part if local(c.tag) == 'Property']
        if any(local(c.tag) == 'Property' for c in part):
            r = record(part.get('id', ''))
            r['props'] = found
            for ref in part.get('refs', '').split():
                record(ref)
                r['refs'].append(ref)
    elif name == 'Objects':
        for o in part:
            if local(o.tag) != 'Object': continue
            refs, props = item(o)
            objects.setdefault(o.get('id', ''), 'object %s refs=%s props=%s' % (o.get('id', ''), ','.join(refs), props))
    elif name == 'Instances':
        for i in part:
            if local(i.tag) != 'Instance': continue
            sequence += 1
            refs, props = item(i)
            objects_line = 'instance %s seq=%d object=%s nodes=%s children=%s refs=%s props=%s' % (
                i.get('id'), sequence, i.get('object', ''), i.get('nodes', ''),
                ','.join(i.get('children', '').split()), ','.join(refs), props)
            instances.setdefault(i.get('id'), objects_line)
print('version %.17g' % version)
for i in sorted(sets):
    print('set %s refs=%s props=%s' % (i, ','.join(sets[i]['refs']), ';'.join(sets[i]['props'])))
for i in sorted(objects): print(objects[i])
for i in sorted(instances): print(instances[i])
)";

// Reads the document whole and one byte per read; both must give the same definition, which is
// returned. With checkModel the Python model must give it too.
inline std::vector<std::string> readBothWays(const std::string& document, bool checkModel = true) {
  // Each reading gets a definition of its own, so nothing from the first can hide something the
  // second missed.
  DWFObjectDefinition whole(nullptr);
  parse(whole, document);
  DWFObjectDefinition bytewise(nullptr);
  // With one byte per read, tag names, attribute values and multi-byte characters are all split
  // between reads, so the result must not depend on where a read ends.
  parse(bytewise, document, 1);
  const std::vector<std::string> lines = describe(whole);
  EXPECT_EQ(describe(bytewise), lines) << "one byte per read gives the same objects\n" << document;
  // The model can only judge a document that ElementTree parses and whose version Python's float
  // accepts; pass false for others. The checks here are EXPECTs, so the lines are returned to the
  // caller even after a mismatch.
  if (checkModel) {
    EXPECT_EQ(dwftest::pythonLines(kPythonModel, document), lines) << document;
  }
  return lines;
}

// The stream obtained from the resource is released here once its bytes have been copied into the
// returned string.
inline std::string documentOf(DWFObjectDefinitionResource& resource) {
  std::unique_ptr<DWFCore::DWFInputStream> stream(resource.getInputStream());
  return dwftest::readAll<std::string>(*stream);
}

}  // namespace object_definition_test

#endif
