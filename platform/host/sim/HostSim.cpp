// The process-wide state of the host stand-in and the controls that tests use on it.
#include "platform/host/sim/HostSim.h"

#include <cstdlib>
#include <cstring>

#include "platform/host/Commands.h"
#include "platform/host/db/Database.h"
#include "platform/host/graphics/Options.h"
#include "platform/host/plot/PlotInfo.h"
#include "platform/host/sim/HostState.h"

namespace HostSim::detail {
namespace {

// Keeps one process-wide host state and gives tests the functions that read and change it. The
// state is built on first demand by buildState, which registers the classes, fills in the defaults
// and only then publishes the pointer. A reset runs the same restoreDefaults on the existing
// object, so the start state is defined in one place and the state's address never changes.
// Setters write straight into the state, and injected faults wait there until a host operation
// reports itself to countFaultCall.
bool g_ready = false;

// Every class of the host, so that "ClassDictionary" holds them all from the start.
void registerHostClasses() {
  // The array is not used afterwards; the desc() calls are made for their effect, which is to have
  // each class record in existence before the class dictionary is filled.
  const QxRxClass* classes[] = {
      QxRxObject::desc(), QxRxClass::desc(), QxRxDictionary::desc(), QxRxDynamicLinker::desc(),
      QxRxService::desc(), QxRxReactorIterator::desc(), QxRxReactorList::desc(), QxRxImpKernel::desc(),
      QxEdCommandStack::desc(), QxApPlotReactor::desc(), QxApSmartPlotReactor::desc(),
      QxApPlotLayoutReactor::desc(), QxApPlotEntityReactor::desc(), QxDbDatabase::desc(),
      QxDbObject::desc(), QxDbEntity::desc(), QxDbText::desc(), QxDbAttribute::desc(),
      QxDbMText::desc(), QxDbMLeader::desc(), QxDbHatch::desc(), QxDbCircle::desc(), QxDbArc::desc(),
      QxDbLine::desc(), QxDbPolyline::desc(), QxDbBlockReference::desc(), QxDbMInsertBlock::desc(),
      QxDbViewRepBlockReference::desc(), QxDbDynamicBlockReference::desc(), QxDbBlockEnd::desc(),
      QxDbSequenceEnd::desc(), QxDb3dPolylineVertex::desc(), QxDb3dSolid::desc(),
      QxDbSymbolTableRecord::desc(), QxDbLayerTableRecord::desc(), QxDbBlockTableRecord::desc(),
      QxDbViewTableRecord::desc(), QxDbSymbolTable::desc(), QxDbViewTable::desc(),
      QxDbLayerTable::desc(), QxDbBlockTable::desc(), QxDbPlotSettings::desc(), QxDbLayout::desc(),
      QxDbField::desc(), QxDbEntityHyperlinkPE::desc(), QxDbSubHyperlink::desc()};
  (void)classes;
}

// Makes a fresh registry whose own dictionaries and service objects are new each time. Only the
// class records are shared between one registry and the next.
std::unique_ptr<QxRxDictionary> buildSystemRegistry() {
  auto registry = std::make_unique<QxRxDictionary>(true);
  registry->put(u"DynamicLinker", new QxRxDynamicLinker());
  registry->put(u"DRFX_REGISTERED_COMMANDS", new QxEdCommandStack());
  auto* services = new QxRxDictionary(true);
  services->put(u"KernelServices", new QxRxImpKernel());
  registry->put(u"ServiceDictionary", services);
  // The class records belong to the process, not to the dictionary.
  auto* classes = new QxRxDictionary(false);
  // Copies the records known at this moment. A class that registers itself later is not added here
  // until the next reset builds a new registry.
  for (QxRxClass* record : classRecords()) classes->put(record->name(), record);
  registry->put(u"ClassDictionary", classes);
  return registry;
}

// Takes the state as a parameter instead of calling state(), because the first call comes from
// inside buildState, before the state is published. The detaching must come first: the class
// records outlive a reset, so an extension left on one would stay visible to the next test.
void restoreDefaults(HostState& s) {
  for (auto& [objectClass, protocolClass] : s.attachedExtensions) objectClass->detachExtension(protocolClass);
  s.attachedExtensions.clear();
  QxDbEntity::desc()->attachExtension(QxDbEntityHyperlinkPE::desc(), &s.hyperlinkExtension);
  QxDbEntity::desc()->attachExtension(QxDbSubHyperlink::desc(), &s.subHyperlinkExtension);
  // The defaults are recorded like a test's own extensions, so the next reset detaches them too
  // and puts them back even if a test replaced them.
  s.attachedExtensions.emplace_back(QxDbEntity::desc(), QxDbEntityHyperlinkPE::desc());
  s.attachedExtensions.emplace_back(QxDbEntity::desc(), QxDbSubHyperlink::desc());

  // The new registry is complete before the assignment destroys the old one. Pointers into the old
  // registry, such as a result of commandStack(), must not be kept across a reset.
  s.sysRegistry = buildSystemRegistry();
  s.docManager = QxApDocManager();
  s.variables.clear();
  s.dictionaryInt16.clear();
  s.rgb.clear();
  s.releaseText = u"22.0";
  s.verticalProductName.reset();
  s.reservedStrings.clear();
  s.reservedStrings[10] = u"Model";
  s.applicationServices = QxApplicationServices();
  // Assigned in place, so the address handed out by defaultPlotView() stays valid; the next line
  // undoes a change of the current view.
  s.defaultView = QxGsPlotView();
  s.defaultGlobals.currentPlotView = &s.defaultView;
  s.transcript.clear();
  s.regenStack.removeAll();
  s.linkerCalls.clear();
  s.buildHierarchyCalls = 0;
  // Only the misuse counts are zeroed. The live counts must keep matching objects that still
  // exist, or their later release would take the counts below zero.
  s.counters.badDelBuffers = 0;
  s.counters.badCloses = 0;
  s.faults.clear();
  // Must agree with the fault map just emptied; countFaultCall and injectFault keep the two in
  // step in the same way.
  g_faultsWaiting = false;
  s.faultsThrown = 0;
}

}  // namespace

HostState::HostState() = default;

// Null until buildState has run. Both this and the flag below have constant initial values, so
// they can be read even while other statics are still being constructed.
HostState* g_state = nullptr;
bool g_faultsWaiting = false;

HostState& buildState() {
  // Built once and never destroyed: module statics may call the host while they are destroyed
  // at exit, after any static of the host library would be gone.
  static HostState* const instance = [] {
    // Has to precede restoreDefaults, which copies the class records into the class dictionary.
    registerHostClasses();
    auto* s = new HostState();
    restoreDefaults(*s);
    g_ready = true;
    return s;
  }();
  g_state = instance;
  return *instance;
}

// Lets a caller ask whether the state exists without causing it to be built.
bool stateReady() { return g_ready; }

// The list is created by its first user, so classes can register during static initialisation in
// whatever order the files are initialised. It is never deleted, so it can still be read at exit.
std::vector<QxRxClass*>& classRecords() {
  static auto* const records = new std::vector<QxRxClass*>();
  return *records;
}

// The buffer comes from malloc and must be released with free. It is not entered in the counters.
// Returns null when memory runs out; an empty text still gets a buffer holding its terminator.
QxWChar* newResultText(const std::u16string& text) {
  auto* buffer = static_cast<QxWChar*>(std::malloc((text.size() + 1) * sizeof(QxWChar)));
  if (buffer == nullptr) return nullptr;
  std::memcpy(buffer, text.c_str(), (text.size() + 1) * sizeof(QxWChar));
  return buffer;
}

QxWChar* newOutBuffer(const std::u16string& text) {
  // new[] rather than malloc, so that a caller freeing it with free is caught by the sanitizer.
  auto* buffer = new QxWChar[text.size() + 1];
  std::memcpy(buffer, text.c_str(), (text.size() + 1) * sizeof(QxWChar));
  // Remembering the address is what lets a buffer that was handed out here be told from a foreign
  // one when it is given back.
  state().outBuffers.insert(buffer);
  ++state().counters.outBuffers;
  return buffer;
}

// Null gives an empty text. Only a to z change, so the result does not depend on the locale, and
// accented letters stay distinct by case.
std::u16string upperAscii(const QxWChar* text) {
  std::u16string result = textOrEmpty(text);
  for (auto& unit : result) {
    if (unit >= u'a' && unit <= u'z') unit = static_cast<QxWChar>(unit - u'a' + u'A');
  }
  return result;
}

bool equalsIgnoringAsciiCase(const std::u16string& a, const std::u16string& b) {
  return upperAscii(a.c_str()) == upperAscii(b.c_str());
}

std::u16string textOrEmpty(const QxWChar* text) { return text == nullptr ? std::u16string() : std::u16string(text); }

// Counts down the fault waiting for this operation, if there is one. With injectFault(name, 3),
// the first two calls lower the count to 2 and 1 and return; the third reaches 0 and throws.
void countFaultCall(const char* operation) {
  HostState& s = state();
  auto found = s.faults.find(operation);
  if (found == s.faults.end()) return;
  if (--found->second > 0) return;
  // Everything is updated before the throw: the entry is gone, so the same fault cannot fire
  // twice, and the flag stays set only if faults for other operations remain.
  s.faults.erase(found);
  g_faultsWaiting = !s.faults.empty();
  ++s.faultsThrown;
  throw InjectedFault(operation);
}

}  // namespace HostSim::detail

namespace HostSim {

using detail::state;
using detail::upperAscii;

void reset() { detail::restoreDefaults(state()); }

namespace {
// Replaces the whole variable, so setting a name again with another type leaves nothing of the old
// value. The type is set here, after the value is copied, and the name is stored in upper case as
// the lookup key.
void setVariable(const QxWChar* name, int32_t type, const std::u16string& text, const QxResultBuffer& value) {
  if (name == nullptr) return;
  detail::Variable variable;
  variable.value = value;
  variable.value.type = type;
  variable.text = text;
  state().variables[upperAscii(name)] = variable;
}
}  // namespace

void setRealVariable(const QxWChar* name, double value) {
  QxResultBuffer buffer;
  buffer.value.real = value;
  setVariable(name, kQxVarReal, u"", buffer);
}
void setInt16Variable(const QxWChar* name, int16_t value) {
  QxResultBuffer buffer;
  buffer.value.int16 = value;
  setVariable(name, kQxVarInt16, u"", buffer);
}
void setInt32Variable(const QxWChar* name, int32_t value) {
  QxResultBuffer buffer;
  buffer.value.int32 = value;
  setVariable(name, kQxVarInt32, u"", buffer);
}
void setTextVariable(const QxWChar* name, const QxWChar* value) {
  // The text travels beside the result buffer, not in it, so the variable owns its own copy; a
  // null value is stored as an empty text.
  setVariable(name, kQxVarText, detail::textOrEmpty(value), QxResultBuffer());
}
void setPointVariable(const QxWChar* name, const QxGePoint3d& value) {
  QxResultBuffer buffer;
  buffer.value.point[0] = value.x;
  buffer.value.point[1] = value.y;
  buffer.value.point[2] = value.z;
  setVariable(name, kQxVarPoint3d, u"", buffer);
}
void removeVariable(const QxWChar* name) { state().variables.erase(upperAscii(name)); }
void setDictionaryInt16(const QxWChar* name, int16_t value) { state().dictionaryInt16[upperAscii(name)] = value; }
void removeDictionaryInt16(const QxWChar* name) { state().dictionaryInt16.erase(upperAscii(name)); }

void setReleaseText(const QxWChar* text) { state().releaseText = detail::textOrEmpty(text); }
// Null makes the name absent, which is a different state from a name that is present but empty.
void setVerticalProductName(const QxWChar* name) {
  if (name == nullptr) {
    state().verticalProductName.reset();
  } else {
    state().verticalProductName = name;
  }
}
void setRGB(int32_t colorIndex, uint32_t rgb) { state().rgb[colorIndex] = rgb; }
void setReservedString(int32_t which, const QxWChar* text) { state().reservedStrings[which] = detail::textOrEmpty(text); }

std::u16string transcript() { return state().transcript; }
void clearTranscript() { state().transcript.clear(); }

void setRegenBlockRefStack(const QxArray<QxDbObjectId>& path) { state().regenStack = path; }
QxGsPlotView* defaultPlotView() { return &state().defaultView; }

// Looks the stack up anew on each call, so it follows a reset. An entry of another type also gives
// null, through the dynamic_cast.
QxEdCommandStack* commandStack() {
  QxRxDictionary* registry = qxrxSysRegistry();
  return registry == nullptr ? nullptr : dynamic_cast<QxEdCommandStack*>(registry->at(u"DRFX_REGISTERED_COMMANDS"));
}
bool invokeCommand(const QxWChar* globalName) {
  QxEdCommandStack* stack = commandStack();
  return stack != nullptr && stack->invoke(globalName);
}

std::vector<std::pair<int, void*>> dynamicLinkerCalls() { return state().linkerCalls; }
int32_t buildClassHierarchyCalls() { return state().buildHierarchyCalls; }

void attachExtension(QxRxClass* objectClass, const QxRxClass* protocolClass, QxRxObject* extension) {
  if (objectClass == nullptr) return;
  objectClass->attachExtension(protocolClass, extension);
  // Recorded so that the next reset can detach it. The null test above also protects that reset,
  // which calls through every recorded class pointer.
  state().attachedExtensions.emplace_back(objectClass, protocolClass);
}

InjectedFault::InjectedFault(const std::string& operation) : std::runtime_error("injected fault in " + operation) {}
InjectedFault::~InjectedFault() = default;

void injectFault(const std::string& operation, int32_t call) {
  // Counts below 1 are ignored, since countFaultCall lowers the count before testing it and 0
  // would fire on the very next call.
  if (call < 1) return;
  // One fault waits per operation: a second request for the same name replaces the count that was
  // left.
  state().faults[operation] = call;
  detail::g_faultsWaiting = true;
}
int32_t injectedFaultsThrown() { return state().faultsThrown; }

Counters counters() {
  Counters result = state().counters;
  // The option values keep their own live count, so it is read at the time of the query and put
  // into the copy; the stored counters are left as they were.
  result.optionValues = VX_Option_Value::live_count();
  return result;
}

}  // namespace HostSim
