// Whole packages read end to end through the zip package reader: the DWF 6 and DWFx packages of
// tests/data/packages/whole_packages.py, plain and protected, each read from a file and from a
// stream. The manifest, every section's descriptor (attributes, properties, paper, resources
// with their properties, coordinate systems and relationships, the bookmark tree), the object
// definitions, the content definitions (loaded) with their section content instances, the
// content presentations of the section and of the package (loaded while the manifest is read),
// the bytes of every resource through getInputStream and of every part through openEntryStream
// must equal the model that the script took out of its own documents with ElementTree
// (<package>.json). The model is turned into lines by the reading rules,
// written out in Python below; the reader's objects are turned into the same lines here.
// Protected packages read so with the right password; with a wrong one the first enciphered
// read (the manifest entry of the DWF 6 zip, the resource that the DWFx manifest's password
// test deciphers) ends in "Bad password provided", and nothing is kept or leaked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dwf/package/Bookmark.h"
#include "dwf/package/Content.h"
#include "dwf/package/ContentManager.h"
#include "dwf/package/EPlotSection.h"
#include "dwf/package/GlobalSection.h"
#include "dwf/package/GraphicResource.h"
#include "dwf/package/ImageResource.h"
#include "dwf/package/Instance.h"
#include "dwf/package/Interface.h"
#include "dwf/package/Manifest.h"
#include "dwf/package/ObjectDefinition.h"
#include "dwf/package/Paper.h"
#include "dwf/package/ResourceRelationship.h"
#include "dwf/package/Section.h"
#include "dwf/package/SectionContentResource.h"
#include "dwf/presentation/ContentPresentation.h"
#include "dwf/presentation/ContentPresentationReferenceNode.h"
#include "dwf/presentation/ContentPresentationResource.h"
#include "dwf/presentation/ContentPresentationView.h"
#include "dwf/presentation/PackageContentPresentations.h"
#include "dwf/presentation/PropertyReference.h"
#include "dwfcore/Exception.h"
#include "tests/dwf/package/ObjectDefinitionTestSupport.h"
#include "tests/dwf/package/reader/PackageFixtures.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::FixtureReader;
using package_test::PackageSource;

namespace {

// The model's lines, by the reading rules of the manifest, the descriptor readers and the
// sections, the object definition, content and presentation readers. Lines whose place in
// the document matters carry it (an index or a path), so that both sides can be compared
// sorted.
constexpr char kExpectedLines[] = R"PY(
import json, re, sys
model = json.load(open(MODEL))
out = []
def num(text):
    try:
        return float(text)
    except ValueError:
        return 0.0
def g(value):
    return '%.17g' % value
def atoi(text):
    found = re.match(r'\s*([+-]?\d+)', text)
    return int(found.group(1)) if found else 0
def numbers(text, count, default):
    values = list(default)
    for i, piece in enumerate(text.split()[:count]):
        values[i] = num(piece)
    return ','.join(g(v) for v in values)
def identity(n):
    return [1.0 if i % (n + 1) == 0 else 0.0 for i in range(n * n)]
def truth(text):
    return text[:1] in ('t', 'T', 'y', 'Y', '1')
def rgb(text, default):
    pieces = text.split()
    if len(pieces) < 3:
        return default
    r, gr, b = (atoi(p) & 0xff for p in pieces[:3])
    return '%06X' % (r << 16 | gr << 8 | b)
def desc(p):
    return '|'.join(p.get(k, '') for k in ('name', 'value', 'category', 'type', 'units'))
def mime(m):
    return (m[:-2], 1) if len(m) >= 2 and m.endswith('-p') else (m, 0)
def ids(text):
    return ','.join(text.split())

m = model['manifest']
out.append('manifest version=%s objectId=%s' % (g(num(m['attributes'].get('version', '0'))),
                                                m['attributes'].get('objectId', '')))
out.append('interfaces %d' % len({i['objectId'] for i in m['interfaces']}))
for i in m['interfaces']:
    out.append('interface %s name=%s href=%s' % (i['objectId'], i.get('name', ''), i.get('href', '')))
for n, p in enumerate(m['properties']):
    out.append('manifest property %d %s' % (n, desc(p)))
for c in m['contents']:
    out.append('content %s href=%s' % (c['contentId'], c['href']))
is_global = lambda s: s['attributes']['type'].endswith('Global')
sections = [s for s in m['sections'] if is_global(s)] + [s for s in m['sections'] if not is_global(s)]
for s in sections:
    a, source = s['attributes'], (s['source'] or [{}])[0]
    out.append('section %s type=%s title=%s source=%s|%s|%s' % (a['name'], a['type'], a.get('title', ''),
               source.get('provider', ''), source.get('href', ''), source.get('objectId', '')))
    for r in s['resources']:
        out.append('toc %s %s role=%s mime=%s encrypted=%d' % ((a['name'], r['href'], r.get('role', '')) + mime(r.get('mime', ''))))

KINDS = {'GraphicResource': 'Graphic', 'ImageResource': 'Image', 'ContentPresentationResource': 'ContentPresentation'}
definitions = []
for s in sections:
    name, d = s['attributes']['name'], model['descriptors'][s['attributes']['name']]
    a, glob = d['attributes'], d['root'] == 'Global'
    label = '' if glob else next((p.get('value', '') for p in d['properties'] if p.get('name') == '_Label'), '')
    line = 'descriptor %s title=%s version=%s objectId=%s plotOrder=%s label=%s' % (
        name, a.get('name', s['attributes'].get('title', '')), g(num(a.get('version', '0'))),
        '' if glob else a.get('objectId', ''), g(-1.0 if glob else num(a.get('plotOrder', '-1'))), label)
    if not glob:
        line += ' color=' + rgb(a.get('color', ''), '000000')
    out.append(line)
    for n, p in enumerate(d['properties']):
        out.append('section property %s %d %s' % (name, n, desc(p)))
    if d['paper'] is not None:
        pa = d['paper']
        units = {'M': 'mm', 'm': 'mm', 'I': 'in', 'i': 'in'}.get(pa.get('units', '')[:1], 'none')
        out.append('paper %s units=%s width=%s height=%s color=%s clip=%s' % (
            name, units, g(num(pa.get('width', '0'))), g(num(pa.get('height', '0'))),
            rgb(pa.get('color', ''), 'FFFFFF'), numbers(pa.get('clip', ''), 4, [0.0] * 4)))
    # The descriptor's resources take the place of the manifest's of the same href.
    resources = {r['href']: {'element': None, 'attributes': r, 'properties': [], 'coordinateSystems': [],
                             'relationships': []} for r in s['resources']}
    resources.update({r['attributes']['href']: r for r in d['resources']})
    for href, r in resources.items():
        ra, element = r['attributes'], r['element']
        kind = KINDS.get(element, 'Resource')
        if element in ('Resource', 'ContentResource') and ra.get('role') == 'content definition' and not glob:
            kind = 'SectionContent'
            definitions.append((name, ra.get('objectId', ''), ids(ra.get('contentIds', ra.get('contentId', ''))), href))
        out.append('resource %s %s kind=%s role=%s mime=%s encrypted=%d title=%s objectId=%s parentObjectId=%s contentIds=%s' % (
            (name, href, kind, ra.get('role', '')) + mime(ra.get('mime', '')) +
            (ra.get('title', ''), ra.get('objectId', ''), ra.get('parentObjectId', ''),
             ids(ra.get('contentIds', ra.get('contentId', ''))))))
        if kind in ('Graphic', 'Image'):
            orientation = {'alwaysInSync': 1, 'alwaysDifferent': 2, 'decoupled': 3}.get(ra.get('orientation'), 0)
            out.append('graphic %s author=%s description=%s created=%s modified=%s orientation=%d show=%d zOrder=%d'
                       ' clip=%s extents=%s transform=%s effectiveResolution=%d' % (
                href, ra.get('author', ''), ra.get('description', ''), ra.get('creationTime', ''),
                ra.get('modificationTime', ''), orientation, truth(ra['show']) if 'show' in ra else 1,
                atoi(ra.get('zOrder', '')), numbers(ra.get('clip', ''), 4, [0.0] * 4),
                numbers(ra.get('extents', ''), 4, [0.0] * 4), numbers(ra.get('transform', ''), 16, identity(4)),
                atoi(ra.get('effectiveResolution', ''))))
        if kind == 'Image':
            depth = atoi(ra.get('colorDepth', ''))
            out.append('image %s scanned=%d invertColors=%d colorDepth=%d scannedResolution=%d originalExtents=%s' % (
                href, truth(ra.get('scanned', '')), truth(ra.get('invertColors', '')), depth if 0 <= depth <= 255 else 0,
                atoi(ra.get('scannedResolution', '')), numbers(ra.get('originalExtents', ''), 4, [0.0] * 4)))
        for n, p in enumerate(r['properties']):
            out.append('resource property %s %d %s' % (href, n, desc(p)))
        for n, cs in enumerate(r['coordinateSystems']):
            ca = cs['attributes']
            out.append('coordinate system %s %d type=%s origin=%s,%s,%s rotation=%s name=%s id=%s' % (
                href, n, 'markedup' if ca.get('type', 'published') != 'published' else 'published',
                g(num(ca.get('originX', '0'))), g(num(ca.get('originY', '0'))), g(num(ca.get('originZ', '0'))),
                numbers(ca.get('rotation', ''), 9, identity(3)), ca.get('name', ''), ca.get('id', '')))
            for k, p in enumerate(cs['properties']):
                out.append('coordinate system property %s %d %d %s' % (href, n, k, desc(p)))
        for n, rel in enumerate(r['relationships']):
            out.append('relationship %s %d objectId=%s type=%s' % (href, n, rel.get('objectId', ''), rel.get('type', '')))
    def bookmarks(items, path):
        for n, b in enumerate(items):
            here = path + [str(n)]
            out.append('bookmark %s %s name=%s href=%s' % (name, '.'.join(here), b['attributes'].get('name', ''),
                                                          b['attributes'].get('href', '')))
            bookmarks(b['children'], here)
    bookmarks(d['bookmarks'] or [], [])

def custom(p, namespaces):
    text = desc(p)
    extra = {}
    for key, value in p.items():
        if key.startswith('{'):
            uri, local = key[1:].split('}')
            extra.setdefault(namespaces[uri], []).append((local, value))
    for prefix in sorted(extra):
        for local, value in extra[prefix]:
            text += '|%s:%s=%s' % (prefix, local, value)
    return text
for href, od in model['objectDefinitions'].items():
    head, ns = 'objdef %s ' % href, od['namespaces']
    out.append(head + 'version ' + g(num(od['attributes'].get('version', '0'))))
    sets = {}
    for ps in od['propertySets']:
        if not ps['properties']:
            continue
        record = sets.setdefault(ps['id'], {'properties': [], 'refs': []})
        record['properties'] = [custom(p, ns) for p in ps['properties']]
        for ref in ps['refs']:
            sets.setdefault(ref, {'properties': [], 'refs': []})
            record['refs'].append(ref)
    for i in sets:
        out.append(head + 'set %s refs=%s props=%s' % (i, ','.join(sets[i]['refs']), ';'.join(sets[i]['properties'])))
    def item(e):
        return (','.join(ref for ps in e['propertySets'] for ref in ps['refs']),
                ';'.join(custom(p, ns) for ps in e['propertySets'] for p in ps['properties']))
    objects, instances = {}, {}
    for o in od['objects']:
        objects.setdefault(o.get('id', ''), 'object %s refs=%s props=%s' % ((o.get('id', ''),) + item(o)))
    for sequence, i in enumerate(od['instances'], 1):
        instances.setdefault(i['id'], 'instance %s seq=%d object=%s nodes=%s children=%s refs=%s props=%s' % (
            (i['id'], sequence, i.get('object', ''), i.get('nodes', ''), ids(i.get('children', ''))) + item(i)))
    out += [head + line for line in list(objects.values()) + list(instances.values())]

for cid, c in model['contents'].items():
    out.append('content %s version=%s loaded=1' % (cid, c['attributes'].get('version', '')))
    for k in c['classes']:
        out.append('class %s %s bases=%s' % (cid, k['id'], ids(k.get('classRefs', ''))))
    for e in c['entities']:
        out.append('entity %s %s classes=%s' % (cid, e['id'], ids(e.get('classRefs', ''))))
    for o in c['objects']:
        out.append('object %s %s entity=%s parent=%s children=%s' % (cid, o['id'], o.get('entityRef', ''),
                                                                     o['parent'] or '-', ','.join(o['children'])))
for section, object_id, content_ids, href in definitions:
    out.append('content definition %s %s' % (section, content_ids))
    for i in model['sectionContents'][href]['instances']:
        out.append('instance %s %s renderable=%s node=%d visible=%d transparent=%d variation=%d' % (
            object_id, i['id'], i.get('renderableRef', ''), atoi(i.get('node', '')),
            i['visible'] == 'true' if 'visible' in i else 1, i.get('transparent') == 'true',
            atoi(i['geometricVariation']) if 'geometricVariation' in i else -1))

for href, document in model['presentations'].items():
    for p in document['presentations']:
        pid = p['attributes'].get('id', '')
        out.append('presentation %s %s label=%s' % (href, pid, p['attributes'].get('label', '')))
        for v in p['views']:
            va = v['attributes']
            vid = va.get('id', '')
            out.append('view %s %s label=%s setId=%s schemaId=%s hidden=%d' % (
                pid, vid, va.get('label', ''), va.get('setId', ''), va.get('schemaId', ''), va.get('hidden') == 'true'))
            for n, r in enumerate(v['propertyReferences']):
                out.append('property reference %s %d id=%s name=%s category=%s setId=%s label=%s' % (
                    vid, n, r.get('id', ''), r.get('name', ''), r.get('category', ''), r.get('setId', ''),
                    r.get('label', '')))
            def nodes(items, path):
                for n, node in enumerate(items):
                    na, here = node['attributes'], path + [str(n)]
                    line = 'node %s %s kind=%s id=%s label=%s hidden=%d' % (
                        vid, '.'.join(here), node['element'], na.get('id', ''), na.get('label', ''),
                        na.get('hidden') == 'true')
                    if node['element'] == 'ReferenceNode':
                        line += ' contentElementRefs=%s resourceURI=%s uri=%s' % (
                            na.get('contentElementRefs', ''), na.get('resourceURI', ''), na.get('uri', ''))
                    out.append(line)
                    nodes(node['children'], here)
            nodes(v['nodes'], [])

out += ['bytes %s %s' % item for item in model['resources'].items()]
out += ['part %s %s' % item for item in model['parts'].items()]
sys.stdout.buffer.write('\n'.join(out).encode('utf-8') + b'\n')
)PY";

// Hashes the blobs: the standard input holds, per blob, its label and its byte count on a line
// each, then the bytes; one line "<label> <SHA-256>" per blob comes out.
constexpr char kHashes[] = R"PY(
import hashlib, sys
data = sys.stdin.buffer.read()
at = 0
while at < len(data):
    end = data.index(b'\n', at)
    label = data[at:end].decode()
    counted = data.index(b'\n', end + 1)
    count = int(data[end + 1:counted])
    print(label, hashlib.sha256(data[counted + 1:counted + 1 + count]).hexdigest())
    at = counted + 1 + count
)PY";

// The text as UTF-8, made from its UTF-16 units by the independent coder of the test support
// (DWFString's own UTF-8 form writes each unit of a surrogate pair on its own).
std::string utf8(const DWFString& text) {
  // An empty string returns before its units are asked for, so the result does not hang on what
  // pointer an empty DWFString gives. Otherwise the count of units is passed along with the
  // pointer, and the text does not end early at a zero unit.
  if (text.chars() == 0) return std::string();
  const DWFCore::DWFWChar* units = text;
  return dwftest::utf8(std::u16string(units, text.chars()));
}

// Seventeen significant digits tell any two different doubles apart, and the model's g() uses the
// same format, so equal values give equal text: 0.1 becomes "0.10000000000000001" on both sides.
// The longest finite result, such as "-2.2250738585072014e-308", takes 24 characters and fits the
// buffer with its terminator.
std::string number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The caller must pass at least count values, since the pointer carries no length. The comma
// depends on the index, so four zeros give "0,0,0,0", the same form as the model's numbers().
std::string numbers(const double* values, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i == 0 ? "" : ",") + number(values[i]);
  return text;
}

// The mask drops the top byte, so 0xFF102030 and 0x00102030 both give "102030". It also holds the
// result to six digits, which with the terminator fit the eight characters of the buffer.
std::string hexColour(uint32_t colour) {
  char text[8];
  std::snprintf(text, sizeof text, "%06X", colour & 0xFFFFFFu);
  return text;
}

// The comma is written once the text is no longer empty, so an empty item at the front leaves no
// trace: an empty item and "a" give "a", while "a" and an empty item give "a,". The model splits
// its id lists at white space and has no empty items.
std::string joined(const std::vector<DWFString>& items) {
  std::string text;
  for (const DWFString& item : items) text += (text.empty() ? "" : ",") + utf8(item);
  return text;
}

// Like joined, but for elements that the objects point to, taking the id of each. A null pointer
// is written as "(null)" and not followed, so a reference that was not resolved shows up as a
// differing line in the report instead of ending the test program.
template <class Element>
std::string idsOf(const std::vector<Element*>& elements) {
  std::string text;
  for (const Element* element : elements) text += (text.empty() ? "" : ",") + (element ? utf8(element->id()) : "(null)");
  return text;
}

// The five fields stand in the order of the model's desc(), and absent ones keep their separators:
// a property with only the name "a" and the value "1" gives "a|1|||". Leaving out empty fields
// would let a category pass for a type.
std::string describe(const DWFProperty& property) {
  return utf8(property.getName()) + "|" + utf8(property.getValue()) + "|" + utf8(property.getCategory()) + "|" +
         utf8(property.getType()) + "|" + utf8(property.getUnits());
}

// The container's properties in the order they were added, one line each after head.
void addProperties(std::vector<std::string>& lines, const std::string& head, DWFPropertyContainer& container) {
  // The index goes into each line because sameLines sorts everything: without it, two properties
  // in the wrong order would go unnoticed. A null iterator counts as a container with no
  // properties.
  std::unique_ptr<DWFPropertyContainer::tOrderedIterator> properties(container.getPropertiesInWriteOrder());
  for (int index = 0; properties && properties->hasCurrent(); properties->advance(), ++index) {
    lines.push_back(head + " " + std::to_string(index) + " " + describe(*properties->get()));
  }
}

// Everything a package reads to, in the model's lines.
class PackageLines {
 public:
  // The ids of the interfaces and the names of the parts are taken from the model, because read()
  // looks both up by name. The space in the prefix keeps the line "interfaces 1" out. From
  // "interface I1 name=..." the text from position 10 up to the next space is taken, "I1", so ids
  // and part names must hold no space.
  PackageLines(FixtureReader& reader, const std::vector<std::string>& expected) : _reader(reader) {
    for (const std::string& line : expected) {
      if (line.rfind("interface ", 0) == 0) _interfaceIDs.push_back(line.substr(10, line.find(' ', 10) - 10));
      if (line.rfind("part ", 0) == 0) _partNames.push_back(line.substr(5, line.find(' ', 5) - 5));
    }
  }

  // Call it once for each object, since every step appends to the members and a second call would
  // repeat all lines. The order of the steps matters: readManifest collects the sections that the
  // later loops walk, and readDefinitions loads the contents and collects the resources that
  // readContents looks up.
  std::vector<std::string> read() {
    DWFManifest* manifest = _reader->getManifest();
    // The "toc" lines must be taken before any descriptor is read, because a descriptor's
    // resources take the place of the manifest's resources with the same href, and the manifest's
    // own view of them would be gone.
    readManifest(*manifest);
    for (DWFSection* section : _sections) {
      section->readDescriptor(nullptr);
      readDescriptor(*section);
    }
    // The bytes before the contents and presentations are loaded, which makes their resources
    // write their documents from memory.
    for (DWFSection* section : _sections) {
      std::unique_ptr<DWFResourceContainer::ResourceKVIterator> resources(section->getResourcesByMIME());
      for (; resources->hasCurrent(); resources->advance()) {
        DWFResource& resource = *resources->value();
        // The label is the start of the model's line for this resource, and hashBlobs puts the
        // digest behind it. The bytes are only stored here, so that a single Python run can hash
        // them all at the end.
        _blobs.emplace_back("bytes " + utf8(resource.href()), package_test::drainStream(resource.getInputStream(false)));
      }
    }
    // This pass has to finish for all sections before readContents runs, which reports whether
    // each content is loaded and looks up the instances of the collected resources.
    for (DWFSection* section : _sections) readDefinitions(*section);
    readContents(*manifest);
    for (DWFSection* section : _sections) readPresentations(*section);
    // The package's presentations were loaded while the manifest was read.
    if (DWFPackageContentPresentations* presentations = manifest->packageContentPresentations()) {
      // The container is shared with the section resources, so the package's presentations go
      // through the same lines as theirs, told apart by the href.
      addPresentations(utf8(presentations->href()), *presentations);
    }
    // Parts are read by name straight from the package, past the manifest and its resources. The
    // names come from the model, so a part that the package holds and the model does not list is
    // not noticed here.
    for (const std::string& name : _partNames) {
      _blobs.emplace_back("part " + name, package_test::drainStream(_reader->openEntryStream(DWFString(name.c_str()), false)));
    }
    hashBlobs();
    return _lines;
  }

 private:
  void readManifest(DWFManifest& manifest) {
    _lines.push_back("manifest version=" + number(manifest.version()) + " objectId=" + utf8(manifest.objectID()));
    _lines.push_back("interfaces " + std::to_string(manifest.interfaceCount()));
    for (const std::string& id : _interfaceIDs) {
      // The lookup goes by object id, and a failed one writes a line that the model cannot contain
      // instead of following a null pointer. An interface that the model does not know is caught
      // by the count in the line above the loop.
      const DWFInterface* found = manifest.findInterface(DWFString(id.c_str()));
      _lines.push_back(found == nullptr ? "interface " + id + " missing"
                                        : "interface " + utf8(found->objectID()) + " name=" + utf8(found->name()) +
                                              " href=" + utf8(found->href()));
    }
    addProperties(_lines, "manifest property", manifest);
    // The content manager is used without a null check, so the manifest must have one, as those of
    // the whole packages do. The key of the map is written and not the content's own id, which
    // readContents writes later, so both are compared with the model.
    std::unique_ptr<DWFContentManager::tContentMap::ConstIterator> contents(
        manifest.contentManager()->contents().constIterateAll());
    for (; contents && contents->hasCurrent(); contents->advance()) {
      _lines.push_back("content " + utf8(contents->key()) + " href=" + utf8(contents->value()->href()));
    }
    // getSections leaves out the global sections, so two walks are needed to reach all of them.
    // The global ones come first, as in the model's list, although the final sorting makes the
    // order of the lines unimportant.
    for (bool global : {true, false}) {
      std::unique_ptr<DWFManifest::SectionIterator> sections(global ? manifest.getGlobalSections()
                                                                     : manifest.getSections());
      for (; sections->hasCurrent(); sections->advance()) {
        DWFSection& section = *sections->get();
        // Only the pointer is kept. The section belongs to the manifest, which the reader holds,
        // so the reader must live until read() returns.
        _sections.push_back(&section);
        const std::string name = utf8(section.name());
        _lines.push_back("section " + name + " type=" + utf8(section.type()) + " title=" + utf8(section.title()) +
                         " source=" + utf8(section.source().provider()) + "|" + utf8(section.source().href()) + "|" +
                         utf8(section.source().objectID()));
        // The role, the type and the encrypted mark are what the manifest alone says about the
        // resource. The model takes the ending "-p" off the type and turns it into the mark, so
        // "application/x-w2d-p" must read as "application/x-w2d" with encrypted=1.
        std::unique_ptr<DWFResourceContainer::ResourceKVIterator> resources(section.getResourcesByMIME());
        for (; resources->hasCurrent(); resources->advance()) {
          const DWFResource& resource = *resources->value();
          _lines.push_back("toc " + name + " " + utf8(resource.href()) + " role=" + utf8(resource.role()) +
                           " mime=" + utf8(resource.mime()) + " encrypted=" + (resource.isEncrypted() ? "1" : "0"));
        }
      }
    }
  }

  void readDescriptor(DWFSection& section) {
    const std::string name = utf8(section.name());
    std::string line = "descriptor " + name + " title=" + utf8(section.title()) + " version=" +
                       number(section.version()) + " objectId=" + utf8(section.objectID()) +
                       " plotOrder=" + number(section.plotOrder()) + " label=" + utf8(section.label());
    // Only an ePlot section has a colour and a paper. The model writes a colour for every section
    // that is not global, so a section made as some other class would lack that part of its line
    // and fail the comparison.
    auto* sheet = dynamic_cast<DWFEPlotSection*>(&section);
    if (sheet != nullptr) line += " color=" + hexColour(sheet->color());
    _lines.push_back(line);
    addProperties(_lines, "section property " + name, section);
    // A section without paper writes no line at all, as the model does when its paper entry is
    // null, so a paper made up from default values would be reported as unexpected.
    if (sheet != nullptr && sheet->paper() != nullptr) {
      const DWFPaper& paper = *sheet->paper();
      // Any unit other than millimetres and inches is written as "none". The model decides by the
      // first letter alone, so "mm", "M" and "Metric" all count as "mm" there.
      const char* units = paper.units() == DWFPaper::eMillimeters ? "mm" : paper.units() == DWFPaper::eInches ? "in" : "none";
      _lines.push_back("paper " + name + " units=" + units + " width=" + number(paper.width()) +
                       " height=" + number(paper.height()) + " color=" + hexColour(paper.color()) +
                       " clip=" + numbers(paper.clip(), DWFPaper::kClipSize));
    }
    // By now the list holds the descriptor's resources together with those that only the manifest
    // names, and both kinds are written. One of the latter has an empty title and no properties
    // unless the manifest gave them.
    std::unique_ptr<DWFResourceContainer::ResourceKVIterator> resources(section.getResourcesByMIME());
    for (; resources->hasCurrent(); resources->advance()) readResource(name, *resources->value());
    // The root bookmark gets no line of its own. It only serves as the parent of the first level,
    // whose paths start from the empty text, which matches the model's list of top bookmarks.
    if (auto* global = dynamic_cast<DWFGlobalSection*>(&section); global != nullptr && global->bookmark() != nullptr) {
      addBookmarks(name, *global->bookmark(), "");
    }
  }

  void readResource(const std::string& section, DWFResource& resource) {
    const std::string href = utf8(resource.href());
    // The most derived of the classes that descriptors build resources of, an image being a
    // graphic too.
    const std::pair<bool, const char*> kinds[] = {
        {dynamic_cast<DWFImageResource*>(&resource) != nullptr, "Image"},
        {dynamic_cast<DWFGraphicResource*>(&resource) != nullptr, "Graphic"},
        {dynamic_cast<DWFSectionContentResource*>(&resource) != nullptr, "SectionContent"},
        {dynamic_cast<DWFContentPresentationResource*>(&resource) != nullptr, "ContentPresentation"},
        {true, "Resource"}};
    // The rows are tried from the top and the first true one wins, so an image, for which the
    // second row is true as well, is reported as "Image". The last row is true for everything, so
    // the search cannot reach the end and following its result is valid.
    const char* kind = std::find_if(std::begin(kinds), std::end(kinds), [](const auto& row) { return row.first; })->second;
    std::vector<DWFString> contentIDs;
    for (std::size_t i = 0; i < resource.contentIDs().size(); ++i) contentIDs.push_back(resource.contentIDs()[i]);
    _lines.push_back("resource " + section + " " + href + " kind=" + std::string(kind) + " role=" + utf8(resource.role()) +
                     " mime=" + utf8(resource.mime()) + " encrypted=" + (resource.isEncrypted() ? "1" : "0") +
                     " title=" + utf8(resource.title()) + " objectId=" + utf8(resource.objectID()) +
                     " parentObjectId=" + utf8(resource.parentObjectID()) + " contentIds=" + joined(contentIDs));
    // An image passes this cast too, so it gets a "graphic" line here and an "image" line further
    // down, as the model writes for both kinds. The orientation is written as its number, which
    // the model fixes as 1 for alwaysInSync, 2 for alwaysDifferent, 3 for decoupled and 0 for
    // anything else.
    if (auto* graphic = dynamic_cast<DWFGraphicResource*>(&resource)) {
      _lines.push_back("graphic " + href + " author=" + utf8(graphic->author()) +
                       " description=" + utf8(graphic->description()) + " created=" + utf8(graphic->creationTime()) +
                       " modified=" + utf8(graphic->modificationTime()) +
                       " orientation=" + std::to_string(graphic->orientation()) +
                       " show=" + (graphic->show() ? "1" : "0") + " zOrder=" + std::to_string(graphic->zOrder()) +
                       " clip=" + numbers(graphic->clip(), 4) + " extents=" + numbers(graphic->extents(), 4) +
                       " transform=" + numbers(graphic->transform(), 16) +
                       " effectiveResolution=" + std::to_string(graphic->effectiveResolution()));
      std::unique_ptr<DWFGraphicResource::tCoordinateSystemIterator> systems(graphic->coordinateSystems());
      // The number of the system is part of its head, and the head is repeated in front of its
      // properties. The second property of the first system thus starts with the href and "0 1",
      // and cannot be taken for one of another system.
      for (int index = 0; systems->hasCurrent(); systems->advance(), ++index) {
        DWFCoordinateSystem& system = *systems->get();
        const std::string head = href + " " + std::to_string(index);
        _lines.push_back("coordinate system " + head +
                         " type=" + (system.type() == DWFCoordinateSystem::ePublished ? "published" : "markedup") +
                         " origin=" + number(system.originX()) + "," + number(system.originY()) + "," +
                         number(system.originZ()) + " rotation=" + numbers(system.rotation(), 9) +
                         " name=" + utf8(system.name()) + " id=" + utf8(system.id()));
        addProperties(_lines, "coordinate system property " + head, system);
      }
    }
    if (auto* image = dynamic_cast<DWFImageResource*>(&resource)) {
      _lines.push_back("image " + href + " scanned=" + (image->scanned() ? "1" : "0") +
                       " invertColors=" + (image->invertColors() ? "1" : "0") +
                       " colorDepth=" + std::to_string(image->colorDepth()) +
                       " scannedResolution=" + std::to_string(image->scannedResolution()) +
                       " originalExtents=" + numbers(image->originalExtents(), 4));
    }
    // Properties are written for resources of every kind, so this stands outside the casts.
    addProperties(_lines, "resource property " + href, resource);
    // What the class calls the resource id is the objectId attribute of the relationship in the
    // model, hence the differing names in the line.
    for (std::size_t i = 0; i < resource.relationships().size(); ++i) {
      const DWFResourceRelationship& relationship = *resource.relationships()[i];
      _lines.push_back("relationship " + href + " " + std::to_string(i) + " objectId=" +
                       utf8(relationship.resourceID()) + " type=" + utf8(relationship.type()));
    }
  }

  // Writes the children of parent and then goes down into each, so parent itself is written by the
  // caller's level. The path alone keeps the shape of the tree once the lines are sorted: the
  // second child of the first bookmark has the path "0.1". The descent ends at a bookmark without
  // children.
  void addBookmarks(const std::string& section, const DWFBookmark& parent, const std::string& path) {
    const DWFBookmark::tList& children = parent.getChildBookmarks();
    for (std::size_t i = 0; i < children.size(); ++i) {
      const std::string here = path + (path.empty() ? "" : ".") + std::to_string(i);
      _lines.push_back("bookmark " + section + " " + here + " name=" + utf8(children[i]->name()) +
                       " href=" + utf8(children[i]->href()));
      addBookmarks(section, *children[i], here);
    }
  }

  void readDefinitions(DWFSection& section) {
    std::unique_ptr<DWFResourceContainer::ResourceIterator> definitions(
        section.findResourcesByRole(DWFString(u"object definition")));
    for (; definitions && definitions->hasCurrent(); definitions->advance()) {
      // The resource is passed in, so a section with several object definitions gives the lines of
      // each under its own href. The definition is owned here and freed after its lines are
      // written.
      std::unique_ptr<DWFObjectDefinition> definition(section.getObjectDefinition(nullptr, definitions->get()));
      // A failed assertion leaves only this function. read() goes on with the next section, and
      // the lines that were not written appear as missing in the comparison as well.
      ASSERT_TRUE(definition);
      for (const std::string& line : object_definition_test::describe(*definition)) {
        _lines.push_back("objdef " + utf8(definitions->get()->href()) + " " + line);
      }
    }
    // This call is made for its effect as much as for its result: with true it loads the contents
    // and their section content documents, and without that readContents would find contents that
    // are not loaded and no instances.
    std::unique_ptr<DWFSection::tContentIterator> contents(section.getContentDefinitions(nullptr, true));
    std::vector<DWFString> ids;
    for (; contents && contents->hasCurrent(); contents->advance()) ids.push_back(contents->get()->id());
    // All contents of the section go into one line, while the model writes one line for each
    // content definition resource, so the two agree as long as a section has at most one such
    // resource. With no contents nothing is written, because the model has no line for that case
    // either.
    if (!ids.empty()) _lines.push_back("content definition " + utf8(section.name()) + " " + joined(ids));
    std::unique_ptr<DWFResourceContainer::ResourceKVIterator> resources(section.getResourcesByMIME());
    for (; resources->hasCurrent(); resources->advance()) {
      auto* resource = dynamic_cast<DWFSectionContentResource*>(resources->value());
      // Resources that are not attached to a content are left out here, because readContents
      // follows content() without testing it.
      if (resource != nullptr && resource->content() != nullptr) _definitions.push_back(resource);
    }
  }

  void readContents(DWFManifest& manifest) {
    std::unique_ptr<DWFContentManager::tContentMap::ConstIterator> contents(
        manifest.contentManager()->contents().constIterateAll());
    for (; contents && contents->hasCurrent(); contents->advance()) {
      const DWFContent& content = *contents->value();
      const std::string id = utf8(content.id());
      _lines.push_back("content " + id + " version=" + utf8(content.version()) +
                       " loaded=" + (content.isLoaded() ? "1" : "0"));
      // The three maps are written by the same walk, each with a lambda that knows the fields of
      // its kind. Every line names the content, so elements with equal ids in two contents stay
      // apart.
      addElements(content.classes(), [&](const DWFClass& element) {
        _lines.push_back("class " + id + " " + utf8(element.id()) + " bases=" + idsOf(element.baseClasses()));
      });
      addElements(content.entities(), [&](const DWFEntity& element) {
        _lines.push_back("entity " + id + " " + utf8(element.id()) + " classes=" + idsOf(element.classes()));
      });
      addElements(content.objects(), [&](const DWFObject& element) {
        // A missing parent is "-" on both sides. For the entity the model writes the reference or
        // nothing, so the "-" of an object whose entity was not resolved matches no line and is
        // reported.
        _lines.push_back("object " + id + " " + utf8(element.id()) +
                         " entity=" + (element.getEntity() ? utf8(element.getEntity()->id()) : "-") +
                         " parent=" + (element.getParent() ? utf8(element.getParent()->id()) : "-") +
                         " children=" + idsOf(element.childObjects()));
      });
    }
    for (DWFSectionContentResource* resource : _definitions) {
      // The instances are asked for by the object id of the resource, and a null result stands for
      // none. Since one branch is a temporary, the conditional yields a temporary map in both
      // cases, copied from the real one if there is one. The loop keeps that temporary alive until
      // it ends.
      const DWFContent::tResourceInstances* instances = resource->content()->getResourceInstances(resource->objectID());
      for (const auto& entry : instances ? *instances : DWFContent::tResourceInstances()) {
        const DWFInstance& instance = *entry.second;
        // The instance may render something that is not a content element, or nothing at all. The
        // cast gives null for both, and the line then says "-" instead of an id.
        const auto* element = dynamic_cast<const DWFContentElement*>(instance.getRenderedElement());
        // The model expects node 0, visible 1, transparent 0 and variation -1 for attributes that
        // the document leaves out, so these lines also check the defaults of an instance. The id
        // of the resource in front keeps equal instance ids of two documents apart.
        _lines.push_back("instance " + utf8(resource->objectID()) + " " + utf8(instance.id()) +
                         " renderable=" + (element ? utf8(element->id()) : "-") +
                         " node=" + std::to_string(instance.getNodeID()) +
                         " visible=" + (instance.getVisibility() ? "1" : "0") +
                         " transparent=" + (instance.getTransparency() ? "1" : "0") +
                         " variation=" + std::to_string(instance.getGeometricVariationIndex()));
      }
    }
  }

  // Works for any map that offers constIterateAll with pointers as values, and hands each element
  // on by reference. A null iterator counts as an empty map. The order of the walk does not
  // matter, since the lines are compared sorted.
  template <class Map, class Describe>
  static void addElements(const Map& map, Describe&& describeElement) {
    std::unique_ptr<typename Map::ConstIterator> walk(map.constIterateAll());
    for (; walk && walk->hasCurrent(); walk->advance()) describeElement(*walk->value());
  }

  void readPresentations(DWFSection& section) {
    // The presentations must be loaded before the walk, or the containers would have nothing to
    // list. read() calls this after it has drained the resources, so that their stored bytes and
    // not newly written documents are hashed.
    section.loadContentPresentations();
    std::unique_ptr<DWFResourceContainer::ResourceKVIterator> resources(section.getResourcesByMIME());
    for (; resources->hasCurrent(); resources->advance()) {
      auto* document = dynamic_cast<DWFContentPresentationResource*>(resources->value());
      if (document != nullptr) addPresentations(utf8(document->href()), *document);
    }
  }

  // Takes the container type that section resources and the package's own presentations have in
  // common. Each level names the one above it: a presentation its href, a view its presentation. A
  // null iterator at either level means that there is nothing to write.
  void addPresentations(const std::string& href, DWFContentPresentationContainer& document) {
    std::unique_ptr<DWFContentPresentationContainer::tPresentationIterator> presentations(document.getPresentations());
    for (; presentations && presentations->hasCurrent(); presentations->advance()) {
      DWFContentPresentation& presentation = *presentations->get();
      const std::string id = utf8(presentation.id());
      _lines.push_back("presentation " + href + " " + id + " label=" + utf8(presentation.label()));
      std::unique_ptr<DWFContentPresentationViewContainer::tViewIterator> views(presentation.getViews());
      for (; views && views->hasCurrent(); views->advance()) addView(id, *views->get());
    }
  }

  // The lines of references and nodes carry the id of the view but not that of the presentation,
  // so views of different presentations need different ids for a mismatch to be traced to the
  // right one.
  void addView(const std::string& presentation, DWFContentPresentationView& view) {
    const std::string id = utf8(view.id());
    _lines.push_back("view " + presentation + " " + id + " label=" + utf8(view.label()) +
                     " setId=" + utf8(view.propertySetID()) + " schemaId=" + utf8(view.propertySchemaID()) +
                     " hidden=" + (view.hidden() ? "1" : "0"));
    std::unique_ptr<DWFPropertyReferenceContainer::tPropertyReferenceIterator> references(view.getPropertyReferences());
    // The references are numbered because their order in the view counts and would be lost in the
    // sorting.
    for (int index = 0; references && references->hasCurrent(); references->advance(), ++index) {
      const DWFPropertyReference& reference = *references->get();
      _lines.push_back("property reference " + id + " " + std::to_string(index) + " id=" + utf8(reference.id()) +
                       " name=" + utf8(reference.name()) + " category=" + utf8(reference.category()) +
                       " setId=" + utf8(reference.propertySetID()) + " label=" + utf8(reference.label()));
    }
    std::unique_ptr<DWFContentPresentationNodeContainer::tNodeIterator> nodes(view.getNodes());
    // addNodes only borrows the iterator. The pointer above owns it and must outlive the whole
    // descent.
    addNodes(id, nodes.get(), "");
  }

  // Writes a level of nodes and, after each node, the levels below it. The path is built as for
  // bookmarks: the third child of the first node has the path "0.2". A null or exhausted iterator
  // ends the descent. The iterator is used up by the call, so it cannot be walked again
  // afterwards.
  void addNodes(const std::string& view, DWFContentPresentationNodeContainer::tNodeIterator* nodes,
                const std::string& path) {
    for (int index = 0; nodes && nodes->hasCurrent(); nodes->advance(), ++index) {
      DWFContentPresentationNode& node = *nodes->get();
      const std::string here = path + (path.empty() ? "" : ".") + std::to_string(index);
      // The kind is decided by the class of the node and must equal the element name in the model.
      // Only a reference node has the three further fields, and the model adds them under the same
      // condition.
      auto* reference = dynamic_cast<DWFContentPresentationReferenceNode*>(&node);
      std::string line = "node " + view + " " + here + " kind=" + (reference ? "ReferenceNode" : "Node") +
                         " id=" + utf8(node.id()) + " label=" + utf8(node.label()) +
                         " hidden=" + (node.hidden() ? "1" : "0");
      if (reference != nullptr) {
        line += " contentElementRefs=" + utf8(reference->contentElementRefs()) +
                " resourceURI=" + utf8(reference->resourceURI()) + " uri=" + utf8(reference->uri());
      }
      _lines.push_back(line);
      // Children are asked for on nodes of both kinds, and their iterator lives here until the
      // level below is done.
      std::unique_ptr<DWFContentPresentationNodeContainer::tNodeIterator> children(node.getChildNodes());
      addNodes(view, children.get(), here);
    }
  }

  // Each blob is framed as label, byte count and bytes. The label "part a" with the bytes "hi"
  // becomes "part a", a newline, "2", a newline and "hi": the script finds the newlines at 6 and
  // 8, hashes the bytes 9 and 10 and goes on at 11. The count lets the bytes hold newlines of
  // their own, while a label must not contain one.
  void hashBlobs() {
    std::string input;
    for (const auto& [label, bytes] : _blobs) input += label + "\n" + std::to_string(bytes.size()) + "\n" + bytes;
    // The script gives back each label with its digest, which is already the form of the model's
    // "bytes" and "part" lines. One run serves all blobs, so Python is not started for each of
    // them.
    for (const std::string& line : dwftest::pythonLines(kHashes, input)) _lines.push_back(line);
  }

  // Held by reference, so the reader must outlive this object. The section and resource pointers
  // below also lead into the manifest that it keeps.
  FixtureReader& _reader;
  std::vector<std::string> _interfaceIDs;
  std::vector<std::string> _partNames;
  // Filled by readManifest, the global sections first, and walked by every later pass. The
  // pointers are not owned.
  std::vector<DWFSection*> _sections;
  // Filled by readDefinitions and used by readContents. Each entry has a content, and none is
  // owned here.
  std::vector<DWFSectionContentResource*> _definitions;
  // Pairs of label and bytes, held in memory until hashBlobs turns them into lines.
  std::vector<std::pair<std::string, std::string>> _blobs;
  std::vector<std::string> _lines;
};

// Both sides sorted; the failure lists what one side has and the other lacks.
::testing::AssertionResult sameLines(std::vector<std::string> found, std::vector<std::string> expected) {
  // Both vectors are copies, so they can be sorted without touching the caller's, which is used
  // again for the next source. Sorting is also what set_difference requires of its ranges.
  std::sort(found.begin(), found.end());
  std::sort(expected.begin(), expected.end());
  if (found == expected) return ::testing::AssertionSuccess();
  std::vector<std::string> missing, unexpected;
  // Repeated lines count: one found twice but expected once is listed once as unexpected. A line
  // with a single wrong value appears in both lists, in the expected form under missing and in the
  // actual form under unexpected.
  std::set_difference(expected.begin(), expected.end(), found.begin(), found.end(), std::back_inserter(missing));
  std::set_difference(found.begin(), found.end(), expected.begin(), expected.end(), std::back_inserter(unexpected));
  ::testing::AssertionResult result = ::testing::AssertionFailure();
  for (const std::string& line : missing) result << "\n  missing:    " << line;
  for (const std::string& line : unexpected) result << "\n  unexpected: " << line;
  return result;
}

class WholePackageTest : public dwftest::FixtureFolderTest<package_test::PackageFixtures> {
 protected:
  // The script reads the name MODEL, so the line that sets it must come first. For "whole.dwf" the
  // model is the file whole.dwf.json in the fixture folder. The path is put between single quotes
  // as it is, so it must hold neither a quote nor a backslash.
  static std::vector<std::string> expectedLines(const std::string& package) {
    return dwftest::pythonLines("MODEL = '" + folder->file(package + ".json") + "'\n" + kExpectedLines);
  }
};

// One row for each package: the password to open it with, empty for a plain one, and the kind and
// version that getPackageInfo must report.
struct Package {
  const char* file;
  const char16_t* password;
  DWFPackageReader::PackageKind kind;
  int32_t version;
};

constexpr Package kPackages[] = {
    {"whole.dwf", u"", DWFPackageReader::PackageDWF6, 600},
    {"whole_protected.dwf", u"secret", DWFPackageReader::PackageDWF6Encrypted, 600},
    {"whole.dwfx", u"", DWFPackageReader::PackageDWFX, 725},
    {"whole_protected.dwfx", u"secret", DWFPackageReader::PackageDWFXEncrypted, 725},
};

TEST_F(WholePackageTest, EveryDocumentAndByteEqualsTheModel) {
  for (const Package& package : kPackages) {
    const std::vector<std::string> expected = expectedLines(package.file);
    // Two empty lists would compare as equal, so a model that gave few or no lines must stop the
    // test here. The assertion ends the whole test, and the packages after this one are then not
    // read.
    ASSERT_GT(expected.size(), 60u) << package.file;
    for (PackageSource source : {PackageSource::File, PackageSource::Stream}) {
      // A new reader for each source makes sure that the stream is really read and that no
      // manifest kept from the file stands in for it.
      FixtureReader reader(folder->file(package.file), source, DWFString(package.password));
      DWFPackageReader::PackageInfo info;
      reader->getPackageInfo(info);
      EXPECT_EQ(info.kind, package.kind) << package.file;
      EXPECT_EQ(info.version, package.version) << package.file;
      // The expected lines serve twice: here they only supply the interface ids and part names to
      // look up, and below they are the answer that the lines found must equal.
      PackageLines lines(reader, expected);
      EXPECT_TRUE(sameLines(lines.read(), expected)) << package.file << " read from a " << sourceName(source);
    }
  }
}

TEST_F(WholePackageTest, AWrongPasswordEndsTheFirstEncipheredRead) {
  // No password at all, a different word, and the right one with its last letter in the wrong case
  // must all be refused in the same way.
  for (const char16_t* password : {u"", u"wrong", u"secreT"}) {
    // The DWF 6 zip enciphers every entry: the manifest is the first read.
    FixtureReader dwf6(folder->file("whole_protected.dwf"), PackageSource::File, DWFString(password));
    // The same reader is asked twice. If the first failure left a manifest or a half-open state
    // behind, the second call would return or fail differently.
    for (int call = 0; call < 2; ++call) {
      dwftest::expectThrow<DWFCore::DWFInvalidPasswordException>([&] { dwf6->getManifest(); },
                                                                 u"Bad password provided", nullptr,
                                                                 "whole_protected.dwf");
    }
    // The DWFx manifest reads, and its password test deciphers the first of the section's
    // resources that it probes.
    FixtureReader dwfx(folder->file("whole_protected.dwfx"), PackageSource::Stream, DWFString(password));
    // Here the manifest itself can be read with any password, so the second call shows that it is
    // not kept when the test that follows fails. This package comes from a stream and the one
    // above from a file, so the failure is met with both sources.
    for (int call = 0; call < 2; ++call) {
      dwftest::expectThrow<DWFCore::DWFInvalidPasswordException>(
          [&] { dwfx->getManifest(); }, u"Bad password provided", "DWFToolkit::DWFPackageReader::getManifest",
          "whole_protected.dwfx");
    }
  }
}

}  // namespace
