// Helpers shared by the content model's tests: a package reader over documents held in memory
// (counting what it opens), a one-line-per-link description of a content, and the same
// description made by an independent model in Python, which applies the content's filing and
// resolution rules to the provide calls that the content reader's Python model gives.
#ifndef TESTS_DWF_PACKAGE_CONTENTMODELTESTSUPPORT_H
#define TESTS_DWF_PACKAGE_CONTENTMODELTESTSUPPORT_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dwf/package/Content.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwfcore/File.h"
#include "dwfcore/Owner.h"
#include "tests/dwf/package/PackageTestSupport.h"
#include "tests/dwf/package/reader/ContentReaderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace content_model_test {

using namespace DWFToolkit;
using content_reader_test::escaped;
using package_test::utf8;

// Entries by name; a missing entry opens as null, as a package reader reports it. piece: bytes
// per read of the streams it hands out (0: all at once).
class MemoryPackageReader : public DWFPackageReader {
 public:
  // The base class gets a placeholder file name and an empty second string. The entries served
  // come from the map below, so a test must fill that before the content under test loads.
  MemoryPackageReader() : DWFPackageReader(DWFCore::DWFFile(DWFCore::DWFString(u"memory")), DWFCore::DWFString()) {}

  // Keys are entry names in UTF-8, as openEntryStream converts the requested name before the
  // lookup. Values are the raw bytes of the entry, for example a whole XML document under
  // "doc.content.xml".
  std::map<std::string, std::string> entries;
  std::size_t piece = 0;
  // Counts requests, not successes: it goes up before the lookup, so a request for a missing entry
  // counts too. The list of names below grows in step with it.
  int opens = 0;
  std::vector<std::string> opened;
  // Keeps the flag of the latest call only. As it starts at true, it reads false only after a call
  // that passed false.
  bool lastSkipDecompression = true;

  // Each call makes a new stream that starts at the entry's first byte, so one entry can be opened
  // repeatedly. The reader keeps no pointer to the stream, so deleting it falls to the caller.
  DWFCore::DWFInputStream* openEntryStream(const DWFCore::DWFString& entryName, bool skipDecompression) override {
    ++opens;
    opened.push_back(utf8(entryName));
    lastSkipDecompression = skipDecompression;
    const auto found = entries.find(utf8(entryName));
    if (found == entries.end()) return nullptr;
    // One more than the size keeps the piece above zero even for an empty entry: 0 bytes give a
    // piece of 1, and 10 bytes give 11, which covers the whole text in one read.
    return new dwftest::PieceStream(found->second, piece == 0 ? found->second.size() + 1 : piece);
  }
  // There is no archive behind the entries, so a test can use this reader only for code that goes
  // through openEntryStream or copes with null here.
  DWFCore::DWFZipFileDescriptor* openArchive() override { return nullptr; }
};

// An id as one word of ASCII: a backslash, tab and line break escaped as the reader's record
// escapes them, other units outside ASCII as \uXXXX per UTF-16 unit, so that the order of
// surrogate pairs shows.
inline std::string idText(const DWFCore::DWFString& id) {
  std::string text;
  const DWFCore::DWFWChar* units = id;
  // The loop goes by the count and not by a terminator, so an empty id reads no unit and gives an
  // empty text.
  for (std::size_t i = 0; i < id.chars(); ++i) {
    const unsigned unit = units[i];
    // The backslash itself has to be escaped, or an id holding a backslash and the letter t would
    // look the same as one holding a tab. The first gives two backslashes and a t, the second one
    // backslash and a t.
    if (unit == '\\') {
      text += "\\\\";
    } else if (unit == '\t') {
      text += "\\t";
    } else if (unit == '\n') {
      text += "\\n";
    } else if (unit >= 0x20 && unit < 0x7F) {
      // These bounds are those of esc in the Python model below: 0x20 stays a plain space and 0x7F
      // is escaped. Both sides must change together, or equal contents would give different lines.
      text += static_cast<char>(unit);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", unit);
      text += escape;
    }
  }
  return text;
}
// The pointer is used unchecked, so a caller whose list may hold null has to test it first, as
// describeList does.
inline std::string idText(const DWFPropertyContainer* container) { return idText(container->id()); }

// An owner or observer that counts the deletions it hears of.
struct DeletionCounter : DWFCore::DWFOwner {
  int deleted = 0;
  // Adds one per notification, whichever object it comes from, so a counter registered with
  // several objects gives their total. The object being deleted is not touched.
  void onOwnableDeleted(DWFCore::IDWFOwnable&) override { ++deleted; }
};

// The first cast that succeeds decides. The words must equal the node kinds of the Python model,
// since group member lines from both sides are compared as text. A null pointer fails each cast
// and ends as "element".
inline std::string kindOf(const DWFContentElement* element) {
  if (dynamic_cast<const DWFObject*>(element) != nullptr) return "object";
  if (dynamic_cast<const DWFGroup*>(element) != nullptr) return "group";
  if (dynamic_cast<const DWFEntity*>(element) != nullptr) return "entity";
  if (dynamic_cast<const DWFFeature*>(element) != nullptr) return "feature";
  if (dynamic_cast<const DWFClass*>(element) != nullptr) return "class";
  return "element";
}

// Numbers the entries from 0 behind the head, so the order of the list is compared as well as its
// members. Class c2 with the single base c1 gives "class c2 base 0 c1". An empty list adds no
// line, and a null entry stays visible as "(null)".
template <class List>
void describeList(std::vector<std::string>& lines, const std::string& head, const List& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    lines.push_back(head + " " + std::to_string(i) + " " + (list[i] != nullptr ? idText(list[i]) : "(null)"));
  }
}

// The sets a container owns and references, then the same for each owned set.
inline void describeSets(std::vector<std::string>& lines, const DWFPropertyContainer& container) {
  DWFPropertyContainer::tList owned;
  container.collectOwnedContainers(owned);
  DWFPropertyContainer::tList referenced;
  container.collectReferencedContainers(referenced);
  describeList(lines, "owns " + idText(&container), owned);
  describeList(lines, "refs " + idText(&container), referenced);
  // Only owned sets are followed. A referenced set gets its own lines where it is owned or mapped,
  // and following references as well would repeat those lines, or never end if two sets referred
  // to each other.
  for (const DWFPropertyContainer* set : owned) describeSets(lines, *set);
}

template <class Map, class Describe>
void describeMap(std::vector<std::string>& lines, const char* name, const Map& map, Describe&& describe) {
  // The map hands over its iterator, which is deleted here when the walk ends. A null iterator is
  // accepted and adds no lines, but the values must not be null, since they are dereferenced for
  // the callback.
  std::unique_ptr<typename Map::ConstIterator> walk(map.constIterateAll());
  std::size_t position = 0;
  for (; walk && walk->hasCurrent(); walk->advance(), ++position) {
    lines.push_back(std::string("map ") + name + " " + std::to_string(position) + " " + idText(walk->key()));
    describe(*walk->value());
  }
}

// One line per map entry (with its position in key order) and per link, the reverse indexes
// included; sorted, so that only the positions carry order.
inline std::vector<std::string> describe(const DWFContent& content) {
  std::vector<std::string> lines{"version " + utf8(content.version())};
  // Indexed by the value of teReverseIndex, so the order has to follow that enum and there must be
  // at least kReverseIndexCount names. The Python model writes the same names in its reverse
  // lines, so a renamed or added index needs a change there too.
  static const char* const kIndexNames[] = {"baseClass", "classEntity",  "classFeature", "entityObject",
                                            "featureEntity", "featureObject", "elementGroup"};
  auto reverse = [&](const DWFContentElement& element) {
    for (int index = 0; index < DWFContent::kReverseIndexCount; ++index) {
      // A fresh list for each index, so that referrers found under one name cannot show up again
      // under the next.
      DWFContentElement::tElementList referring;
      content.getReferringElements(DWFContent::teReverseIndex(index), &element, referring);
      for (const DWFContentElement* from : referring) {
        // The line carries no position, so the order within a reverse index is not compared. The
        // number of entries still is: an element filed twice gives two equal lines.
        lines.push_back(std::string("reverse ") + kIndexNames[index] + " " + idText(&element) + " <- " + idText(from));
      }
    }
  };
  // Shared sets get no reverse lines, as the reverse indexes are asked about content elements
  // only. The model skips them for its 'shared' map as well.
  describeMap(lines, "shared", content.sharedPropertySets(), [&](const DWFPropertySet& set) { describeSets(lines, set); });
  describeMap(lines, "classes", content.classes(), [&](const DWFClass& element) {
    describeList(lines, "class " + idText(&element) + " base", element.baseClasses());
    describeSets(lines, element);
    reverse(element);
  });
  describeMap(lines, "features", content.features(), [&](const DWFFeature& element) {
    describeList(lines, "feature " + idText(&element) + " class", element.classes());
    describeSets(lines, element);
    reverse(element);
  });
  describeMap(lines, "entities", content.entities(), [&](const DWFEntity& element) {
    describeList(lines, "entity " + idText(&element) + " class", element.classes());
    describeList(lines, "entity " + idText(&element) + " feature", element.features());
    // These lines carry no position, because the content keeps entity references in the order of
    // addresses, which differs from run to run. The model holds them in Python sets for the same
    // comparison.
    for (const DWFEntity* to : element.referencedEntities()) {
      lines.push_back("entity " + idText(&element) + " refers " + idText(to));
    }
    // Both directions are written from their own lists, so a link filed at one end only shows up
    // as a difference from the model.
    for (const DWFEntity* from : element.referringEntities()) {
      lines.push_back("entity " + idText(&element) + " referredBy " + idText(from));
    }
    describeSets(lines, element);
    reverse(element);
  });
  describeMap(lines, "objects", content.objects(), [&](const DWFObject& element) {
    // An object without an entity or a parent simply lacks the line, as in the model, where both
    // start as None.
    if (element.getEntity() != nullptr) lines.push_back("object " + idText(&element) + " entity " + idText(element.getEntity()));
    if (element.getParent() != nullptr) lines.push_back("object " + idText(&element) + " parent " + idText(element.getParent()));
    describeList(lines, "object " + idText(&element) + " feature", element.features());
    // The children keep their positions here, while each child names its parent in a line of its
    // own, so both ends of the link are checked.
    describeList(lines, "object " + idText(&element) + " child", element.childObjects());
    describeSets(lines, element);
    reverse(element);
  });
  describeMap(lines, "groups", content.groups(), [&](const DWFGroup& element) {
    const auto& members = element.members();
    for (std::size_t i = 0; i < members.size(); ++i) {
      // The kind goes in front of the id because members can be of different types. An object o in
      // first place of group g gives "group g member 0 object:o".
      lines.push_back("group " + idText(&element) + " member " + std::to_string(i) + " " + kindOf(members[i]) + ":" +
                      idText(members[i]));
    }
    describeSets(lines, element);
    reverse(element);
  });
  // Sorting makes the order of the walks above irrelevant. Positions sort as text, so 10 comes
  // before 2, which does no harm because modelDescription sorts its lines the same way.
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The content's rules over the content reader model's record (one provide call per line). Ids
// are unique in the documents it is given, so containers are named by their ids. Map order is
// DWFString order: UTF-16 code units.
inline constexpr char kPythonContentModel[] = R"(
import re, sys
lines = sys.stdin.read().split('\n')
CALL = re.compile(r'^(\w+) (\S*) \[(.*?)\] props=.*?(?: (owner|parent)=(\S*))?$')
def unesc(t):
    return t.replace('\\t', '\t').replace('\\n', '\n').replace('\\\\', '\\')
def esc(t):
    out = ''
    units = t.encode('utf-16-be')
    for i in range(0, len(units), 2):
        u = units[i] * 256 + units[i + 1]
        c = chr(u) if u < 0xD800 or u > 0xDFFF else None
        if c == '\\':
            out += '\\\\'
        elif c == '\t':
            out += '\\t'
        elif c == '\n':
            out += '\\n'
        elif 0x20 <= u < 0x7F:
            out += c
        else:
            out += '\\u%04x' % u
    return out
def ids(text):
    return [i for i in text.split(' ') if i]
maps = {k: {} for k in ('shared', 'classes', 'features', 'entities', 'objects', 'groups')}
temp = {}
version = '1.0'
pending = {'class': [], 'entity': [], 'group': [], 'set': []}
waiting_sets, waiting_children = {}, {}
reverse = []
def node(kind, ident):
    return {'kind': kind, 'id': ident, 'list': {}, 'owns': [], 'refs': [], 'entity': None, 'parent': None,
            'children': [], 'refers': set(), 'referredBy': set()}
def lst(n, name):
    return n['list'].setdefault(name, [])
def element(ident):
    for kind in ('objects', 'groups', 'entities', 'features', 'classes'):
        if ident in maps[kind]:
            return maps[kind][ident]
    return None
def adopt(n):
    n['owns'] += waiting_sets.pop(n['id'], [])
def drop_waiting():
    waiting_children.clear()
    waiting_sets.clear()
def set_refs(n, unresolved):
    for k, v in unresolved:
        if k == 0:
            pending['set'] += [(n, i) for i in ids(v)]
def file(kind, n, unresolved):
    maps[kind][n['id']] = n
    adopt(n)
    set_refs(n, unresolved)
def file_object(n, unresolved):
    file('objects', n, unresolved)
    for c in waiting_children.pop(n['id'], []):
        c['parent'] = n
        n['children'].append(c)
    for k, v in unresolved:
        if k == 1:
            e = maps['entities'][v]
            n['entity'] = e
            reverse.append(('entityObject', e, n))
        elif k == 2:
            for i in ids(v):
                if i in maps['features']:
                    lst(n, 'feature').append(maps['features'][i])
                    reverse.append(('featureObject', maps['features'][i], n))
for line in lines:
    if not line:
        continue
    if line.startswith('version '):
        version = unesc(line[8:])
        continue
    if line == 'endClasses':
        for c, i in pending['class']:
            if i in maps['classes']:
                lst(c, 'base').append(maps['classes'][i])
                reverse.append(('baseClass', maps['classes'][i], c))
        pending['class'] = []
        continue
    if line == 'endEntities':
        for e, i in pending['entity']:
            if i in maps['entities']:
                e['refers'].add(maps['entities'][i]['id'])
                maps['entities'][i]['referredBy'].add(e['id'])
        pending['entity'] = []
        continue
    if line == 'endGroups':
        for g, i in pending['group']:
            m = element(i)
            if m is not None:
                lst(g, 'member').append(m)
                reverse.append(('elementGroup', m, g))
        pending['group'] = []
        continue
    if line == 'endDocument':
        drop_waiting()
        for c, i in pending['set']:
            s = maps['shared'].get(i) or temp.get(i)
            if s is not None:
                c['refs'].append(s)
        pending['set'] = []
        temp.clear()
        continue
    if line.startswith('end'):
        continue
    m = CALL.match(line)
    what, ident, refs, relation, other = m.group(1), unesc(m.group(2)), m.group(3), m.group(4), m.group(5)
    unresolved = []
    for part in (refs.split('|') if refs else []):
        k, v = part.split(':', 1)
        unresolved.append((int(k), unesc(v)))
    if what == 'set':
        n = node('set', ident)
        adopt(n)
        waiting_sets.setdefault(unesc(other), []).append(n)
        temp[ident] = n
        set_refs(n, unresolved)
        continue
    if what == 'child':
        n = node('object', ident)
        file_object(n, unresolved)
        if other != '(null)':
            waiting_children.setdefault(unesc(other), []).append(n)
        continue
    n = node(what, ident)
    if what == 'shared':
        file('shared', n, unresolved)
    elif what == 'class':
        file('classes', n, unresolved)
        for k, v in unresolved:
            if k == 1:
                pending['class'] += [(n, i) for i in ids(v)]
    elif what == 'feature':
        file('features', n, unresolved)
        for k, v in unresolved:
            if k == 1:
                for i in ids(v):
                    if i in maps['classes']:
                        lst(n, 'class').append(maps['classes'][i])
                        reverse.append(('classFeature', maps['classes'][i], n))
    elif what == 'entity':
        file('entities', n, unresolved)
        for k, v in unresolved:
            if k == 1:
                pending['entity'] += [(n, i) for i in ids(v)]
            elif k in (2, 3):
                source = 'classes' if k == 2 else 'features'
                for i in ids(v):
                    if i in maps[source]:
                        lst(n, 'class' if k == 2 else 'feature').append(maps[source][i])
                        reverse.append(('classEntity' if k == 2 else 'featureEntity', maps[source][i], n))
    elif what == 'object':
        file_object(n, unresolved)
    elif what == 'group':
        file('groups', n, unresolved)
        for k, v in unresolved:
            if k == 1:
                for i in ids(v):
                    m2 = element(i)
                    if m2 is not None:
                        lst(n, 'member').append(m2)
                        reverse.append(('elementGroup', m2, n))
                    else:
                        pending['group'].append((n, i))
    drop_waiting()
out = ['version ' + version]
def sets(n):
    for i, s in enumerate(n['owns']):
        out.append('owns %s %d %s' % (esc(n['id']), i, esc(s['id'])))
    for i, s in enumerate(n['refs']):
        out.append('refs %s %d %s' % (esc(n['id']), i, esc(s['id'])))
    for s in n['owns']:
        sets(s)
def listed(n, head, name):
    for i, x in enumerate(n['list'].get(name, [])):
        out.append('%s %s %s %d %s' % (head, esc(n['id']), name, i, esc(x['id'])))
for name in ('shared', 'classes', 'features', 'entities', 'objects', 'groups'):
    for position, ident in enumerate(sorted(maps[name], key=lambda s: s.encode('utf-16-be'))):
        n = maps[name][ident]
        out.append('map %s %d %s' % (name, position, esc(ident)))
        if name == 'classes':
            listed(n, 'class', 'base')
        elif name == 'features':
            listed(n, 'feature', 'class')
        elif name == 'entities':
            listed(n, 'entity', 'class')
            listed(n, 'entity', 'feature')
            out += ['entity %s refers %s' % (esc(n['id']), esc(r)) for r in n['refers']]
            out += ['entity %s referredBy %s' % (esc(n['id']), esc(r)) for r in n['referredBy']]
        elif name == 'objects':
            if n['entity']:
                out.append('object %s entity %s' % (esc(n['id']), esc(n['entity']['id'])))
            if n['parent']:
                out.append('object %s parent %s' % (esc(n['id']), esc(n['parent']['id'])))
            listed(n, 'object', 'feature')
            for i, c in enumerate(n['children']):
                out.append('object %s child %d %s' % (esc(n['id']), i, esc(c['id'])))
        elif name == 'groups':
            for i, m in enumerate(n['list'].get('member', [])):
                out.append('group %s member %d %s:%s' % (esc(n['id']), i, m['kind'], esc(m['id'])))
        sets(n)
        if name != 'shared':
            for index, target, source in reverse:
                if target is n:
                    out.append('reverse %s %s <- %s' % (index, esc(n['id']), esc(source['id'])))
for line in sorted(out):
    print(line)
)";

// What the Python models make of document: the reader model's record, then the content model.
inline std::vector<std::string> modelDescription(const std::string& document) {
  const std::vector<std::string> record = dwftest::pythonLines(content_reader_test::kPythonModel, "0xfff\n" + document);
  std::string calls;
  // The lines come back without their breaks, and the content model expects one call per line. The
  // break after the last call leaves an empty line at the end, which the model's loop skips.
  for (const std::string& line : record) calls += line + "\n";
  // The model depends on the order of the calls. Sets and child objects arrive before their owner
  // and wait under its id until it is filed; what still waits after a top-level element is
  // dropped. Base classes wait for endClasses and entity references for endEntities, so c2 may
  // name c1 before c1 appears. A feature's classes are looked up at once, and unknown ids are left
  // out. An object's entity must already be filed, as that lookup has no fallback.
  std::vector<std::string> lines = dwftest::pythonLines(kPythonContentModel, calls);
  // Python sorts by code point, the description by byte; both are UTF-8 here, which agree.
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace content_model_test

#endif
