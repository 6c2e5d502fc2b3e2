// The facilities property publisher: a client module of the plot module's DMM API, loaded by the
// host like any module (its entry point registers one DMM reactor on load and removes it on
// unload). During a plot its reactor
//   - at each sheet's begin adds the page property "Reviewed By" = "QA" (category "Review") and
//     one page resource record, and at the sheet's end the page property "Published By";
//   - at each entity's begin gives a node to every entity that carries its application data
//     ("FACILITIES": "node=<name>" and optionally ";sets=<set>,<set>"), under the entity's
//     block-reference path, names it, and attaches the named property sets ("Door", "Common",
//     "Room", "Window"), which it adds to the sheet the first time it uses them;
//   - gives each top-level attribute its block reference's node under the path the plot module
//     looks attributes up with: the multiple insert's id, or a null id after any other block
//     reference.
// For tests it exports two controls: a fault that makes one of its callbacks throw, and the
// number of calls of each callback.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "extension/DMMReactorManager.h"
#include "platform/host/db/Entities.h"

#define FACILITIES_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The registered application name under which the publisher keeps its data on entities.
constexpr const QxWChar* kApplication = u"FACILITIES";

// The parts of an entity's application data: the node's name viewed in the entity's text (which
// outlives the callback), and the sets it names that the publisher knows, by their index (the
// list is reused from entity to entity, so parsing allocates nothing).
struct EntityData {
  std::u16string_view nodeName;
  std::vector<uint32_t> sets;
  bool hasNode = false;
};

// The keys of the data's items.
constexpr char16_t kNodeKey[] = u"node";
constexpr char16_t kSetsKey[] = u"sets";
// The length of a key.
template <size_t Length>
constexpr size_t keyLength(const char16_t (&)[Length]) {
  return Length - 1;
}

// The property sets the publisher knows, built once.
class PropertySets {
 public:
  PropertySets() {
    DMMPropertyRecord fireRating(u"Fire Rating", u"30 min", u"string", u"", u"Door");
    fireRating.attributes.append(DMMAttributeRecord(u"demo", u"urn:example:eplot-demo", u"source", u"door-schedule"));
    add(u"Door", {fireRating, DMMPropertyRecord(u"Width", u"0.9", u"float", u"m", u"Door")});
    add(u"Common", {DMMPropertyRecord(u"Department", u"Facilities", u"string", u"", u"General")});
    add(u"Room", {DMMPropertyRecord(u"Area", u"24.5", u"float", u"m2", u"Room")});
    add(u"Window", {DMMPropertyRecord(u"Glazing", u"Double", u"string", u"", u"Window")});
  }
  // Whether the text begins with the name of a known set, ended by ',', ';' or the terminator:
  // then its index (below count()) and where the name ends. The few names are compared in
  // turn against the text itself, first unit first, so that a name is read once, with no
  // scan for its end before; no known name holds a separator, so a name that matches is the
  // whole of the text's name. Reads no further than the first unit that differs.
  const QxWChar* match(const QxWChar* text, size_t& index) const {
    for (index = 0; index < _byName.size(); ++index) {
      const std::u16string_view known = _byName[index].first;
      if (known[0] != text[0]) continue;
      size_t i = 1;
      while (i < known.size() && known[i] == text[i]) ++i;
      if (i == known.size() && isNameEnd(text[i])) return text + i;
    }
    return nullptr;
  }
  // Whether the unit ends a set's name.
  static bool isNameEnd(QxWChar unit) { return unit == 0 || unit == u';' || unit == u','; }
  // The set of the index (below count()).
  const DMMPropertySetRecord* at(size_t index) const { return _byName[index].second; }
  size_t count() const { return _byName.size(); }

 private:
  void add(const std::u16string& name, const std::vector<DMMPropertyRecord>& properties) {
    auto& [key, record] = *_sets.try_emplace(name).first;
    for (const DMMPropertyRecord& property : properties) record.properties.append(property);
    // The map's key outlives the record's use of its name.
    record.name = key.c_str();
    _byName.emplace_back(std::u16string_view(key), &record);
  }
  std::map<std::u16string, DMMPropertySetRecord, std::less<>> _sets;
  std::vector<std::pair<std::u16string_view, const DMMPropertySetRecord*>> _byName;
};

// Whether the item at the text begins with the key followed by '='. Reads no further than the
// first unit that differs, so never past the text's terminator. The key's length is known when
// compiling, so the comparison is unrolled.
template <size_t Length>
bool hasKey(const QxWChar* item, const char16_t (&key)[Length]) {
  for (size_t i = 0; i + 1 < Length; ++i)
    if (item[i] != key[i]) return false;
  return item[Length - 1] == u'=';
}

// The end of the item at the text: its ';' or the terminator.
const QxWChar* itemEnd(const QxWChar* at) {
  while (*at != 0 && *at != u';') ++at;
  return at;
}

// Reads the data in one pass: items separated by ';', each "key=value" (an item without '=' is
// skipped); the last "node" item names the node, and every "sets" item adds its names, separated
// by ',' (empty names and names of sets the publisher does not know are skipped), each found
// among the known sets as soon as it is read.
void parse(const QxWChar* data, const PropertySets& known, EntityData& parsed) {
  parsed.nodeName = {};
  parsed.sets.clear();
  parsed.hasNode = false;
  const QxWChar* at = data;
  for (;;) {
    if (hasKey(at, kNodeKey)) {
      const QxWChar* value = at + keyLength(kNodeKey) + 1;
      at = itemEnd(value);
      parsed.nodeName = std::u16string_view(value, size_t(at - value));
      parsed.hasNode = true;
    } else if (hasKey(at, kSetsKey)) {
      at += keyLength(kSetsKey) + 1;
      for (;;) {
        size_t index = 0;
        if (const QxWChar* end = known.match(at, index)) {
          parsed.sets.push_back(uint32_t(index));
          at = end;
        } else {
          while (!PropertySets::isNameEnd(*at)) ++at;
        }
        if (*at != u',') break;
        ++at;
      }
    } else {
      // Another key, or no '=' at all: the item is skipped.
      at = itemEnd(at);
    }
    if (*at == 0) return;
    ++at;
  }
}

// What the publisher asks of an entity's class, kept for the last few classes met: class
// records live as long as the process and keep their parents, and a drawing's entities come
// from a handful of classes, each answer otherwise walking the class's parents.
class ClassAnswers {
 public:
  struct Answers {
    const QxRxClass* rxClass = nullptr;
    bool attribute = false;
    bool blockReference = false;
  };
  const Answers& of(const QxRxClass* rxClass) {
    if (rxClass != nullptr && _known[_last].rxClass == rxClass) return _known[_last];
    // Where the class was last kept, by bits of its record's address.
    uint8_t& hint = _hints[(reinterpret_cast<uintptr_t>(rxClass) >> 4) % kHints];
    if (rxClass != nullptr && _known[hint].rxClass == rxClass) {
      _last = hint;
      return _known[hint];
    }
    for (size_t i = 0; i < kKept; ++i) {
      if (_known[i].rxClass != rxClass || rxClass == nullptr) continue;
      _last = i;
      hint = uint8_t(i);
      return _known[i];
    }
    hint = uint8_t(_next);
    _last = _next;
    Answers& answers = _known[_next];
    _next = (_next + 1) % kKept;
    answers.rxClass = rxClass;
    answers.attribute = rxClass != nullptr && rxClass->isDerivedFrom(QxDbAttribute::desc());
    answers.blockReference = rxClass != nullptr && rxClass->isDerivedFrom(QxDbBlockReference::desc());
    return answers;
  }

 private:
  static constexpr size_t kKept = 8;
  static constexpr size_t kHints = 32;
  Answers _known[kKept];
  uint8_t _hints[kHints] = {};
  size_t _next = 0;
  // The entry answered last: entities of one class often follow each other.
  size_t _last = 0;
};

// The callbacks, counted and open to injected faults by these names.
enum Callback { kBeginSheet, kBeginEntity, kEndEntity, kEndSheet, kCallbacks };
constexpr const char* kCallbackNames[kCallbacks] = {"onBeginSheet", "onBeginEntity", "onEndEntity", "onEndSheet"};

class FacilitiesReactor : public QxDMMReactor {
 public:
  void onBeginSheet(QxDMMSheetReactorInfo* info) override {
    count(kBeginSheet);
    _setsAdded.assign(_sets.count(), 0);
    _blockNode = -1;
    DMMPropertyRecordArray properties;
    properties.append(DMMPropertyRecord(u"Reviewed By", u"QA", nullptr, nullptr, u"Review"));
    info->addPageProperties(properties);
    DMMResourceRecordArray resources;
    resources.append(DMMResourceRecord(u"facilities-schedule.csv", u"text/csv", u"Facilities schedule"));
    info->addPageResources(resources);
  }

  void onBeginEntity(QxDMMEntityReactorInfo* info) override {
    count(kBeginEntity);
    QxDbEntity* entity = info->entity();
    QxDbObjectIdArray* path = info->blockRefPath();
    if (entity == nullptr || path == nullptr) return;
    const bool topLevel = path->length() == 0;
    const QxRxClass* rxClass = entity->rxClass();
    const ClassAnswers::Answers answers = _classes.of(rxClass);
    if (answers.attribute) {
      if (topLevel && _blockNode > 0) {
        // Reused from attribute to attribute.
        QxDbObjectIdArray& attributePath = _attributePath;
        attributePath.removeAll();
        attributePath.append(_blockIsMInsert ? _blockId : QxDbObjectId());
        info->setNodeNumber(entity->objectId(), attributePath, _blockNode);
      }
      return;
    }
    const bool isReference = answers.blockReference;
    if (topLevel) _blockNode = -1;
    const QxWChar* data = entity->xData(kApplication);
    if (data == nullptr) return;
    EntityData& parsed = _parsed;
    parse(data, _sets, parsed);
    if (!parsed.hasNode) return;
    // The module takes the path by value: at the top level an empty array is made rather than
    // the empty path copied.
    const auto pathArgument = [&] { return topLevel ? QxDbObjectIdArray() : QxDbObjectIdArray(*path); };
    // Most entities have no node yet: the next free number is given first, and only when the
    // entity already has one (the first node given stays) is that one looked up.
    int32_t number = info->nextFreeNodeNumber();
    if (number >= 1 && info->setCurrentNodeNumber(number, pathArgument())) {
      _nodeName.assign(parsed.nodeName);
      info->setNodeName(number, _nodeName.c_str());
    } else if (!info->findNodeNumber(entity->objectId(), pathArgument(), number)) {
      return;
    }
    if (isReference && topLevel) {
      _blockNode = number;
      _blockId = entity->objectId();
      _blockIsMInsert = rxClass == QxDbMInsertBlock::desc();
    }
    attach(info, parsed.sets, number);
  }

  void onEndEntity(QxDMMEntityReactorInfo*) override { count(kEndEntity); }

  void onEndSheet(QxDMMSheetReactorInfo* info) override {
    count(kEndSheet);
    DMMPropertyRecordArray properties;
    properties.append(DMMPropertyRecord(u"Published By", u"Facilities property publisher", nullptr, nullptr, u"Review"));
    info->addPageProperties(properties);
  }

  void injectFault(const std::string& callback, int32_t call) { _faults[callback] = call; }
  int32_t calls(const std::string& callback) const {
    for (int i = 0; i < kCallbacks; ++i)
      if (callback == kCallbackNames[i]) return _calls[i];
    return 0;
  }

 private:
  void count(Callback callback) {
    ++_calls[callback];
    if (_faults.empty()) return;
    const char* name = kCallbackNames[callback];
    auto fault = _faults.find(std::string_view(name));
    if (fault == _faults.end() || --fault->second > 0) return;
    _faults.erase(fault);
    throw std::runtime_error(std::string("facilities publisher: injected fault in ") + name);
  }

  void attach(QxDMMEntityReactorInfo* info, const std::vector<uint32_t>& sets, int32_t number) {
    if (sets.empty()) return;
    // Reused from entity to entity: the module copies what it keeps of the list.
    DMMNameListRecord& names = _names;
    names.removeAll();
    for (const uint32_t index : sets) {
      const DMMPropertySetRecord* record = _sets.at(index);
      if (_setsAdded[index] == 0) {
        _setsAdded[index] = 1;
        info->addPropertySet(record);
      }
      DMMNameListEntry entry;
      entry.name = record->name;
      names.append(entry);
    }
    info->attachPropertySets(&names, &number);
  }

  PropertySets _sets;
  ClassAnswers _classes;
  // Which of the sets were added to the current sheet, by their index.
  std::vector<uint8_t> _setsAdded = std::vector<uint8_t>(_sets.count(), 0);
  EntityData _parsed;
  std::u16string _nodeName;
  DMMNameListRecord _names;
  QxDbObjectIdArray _attributePath;
  // The node of the last top-level block reference, for the attributes that follow it.
  int32_t _blockNode = -1;
  QxDbObjectId _blockId;
  bool _blockIsMInsert = false;
  std::map<std::string, int32_t, std::less<>> _faults;
  int32_t _calls[kCallbacks] = {};
};

FacilitiesReactor* g_reactor = nullptr;

}  // namespace

FACILITIES_EXPORT int32_t qxrxEntryPoint(int32_t message, void*) {
  if (message == 1 && g_reactor == nullptr) {
    g_reactor = new FacilitiesReactor();
    if (QxGlobAddDMMReactor(g_reactor) != Drfx::eOk) {
      delete g_reactor;
      g_reactor = nullptr;
    }
  } else if (message == 2 && g_reactor != nullptr) {
    QxGlobRemoveDMMReactor(g_reactor);
    delete g_reactor;
    g_reactor = nullptr;
  }
  return 0;
}

// The call-th call (from 1) of the callback ("onBeginSheet", "onBeginEntity", "onEndEntity",
// "onEndSheet") from now on throws std::runtime_error. Nothing happens before the module loads.
FACILITIES_EXPORT void facilitiesPublisherInjectFault(const char* callback, int32_t call) {
  if (g_reactor != nullptr && callback != nullptr && call > 0) g_reactor->injectFault(callback, call);
}

// How often the callback was called since the module loaded.
FACILITIES_EXPORT int32_t facilitiesPublisherCalls(const char* callback) {
  return g_reactor == nullptr || callback == nullptr ? 0 : g_reactor->calls(callback);
}
