// The process-wide state of the host stand-in, private to the host library: what HostSim
// controls and what the host's calls read. One thread at a time, as the host's plot thread.
#ifndef PLATFORM_HOST_SIM_HOSTSTATE_H
#define PLATFORM_HOST_SIM_HOSTSTATE_H

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/host/Variables.h"
#include "platform/host/db/Fields.h"
#include "platform/host/plot/Reactors.h"
#include "platform/host/sim/HostSim.h"

namespace HostSim::detail {

struct Variable {
  QxResultBuffer value;
  std::u16string text;  // the value of a text variable
};

struct HostState {
  HostState();

  std::unique_ptr<QxRxDictionary> sysRegistry;
  QxApDocManager docManager;
  std::map<std::u16string, Variable> variables;       // keyed by the upper-cased name
  std::map<std::u16string, int16_t> dictionaryInt16;  // keyed by the upper-cased name
  std::map<int32_t, uint32_t> rgb;
  std::u16string releaseText;
  std::optional<std::u16string> verticalProductName;
  std::map<int32_t, std::u16string> reservedStrings;
  QxApplicationServices applicationServices;
  QxGsPlotView defaultView;
  QxApPlotGlobals defaultGlobals;
  std::u16string transcript;
  QxArray<QxDbObjectId> regenStack;
  std::vector<std::pair<int, void*>> linkerCalls;
  int32_t buildHierarchyCalls = 0;
  std::set<const void*> outBuffers;
  Counters counters;
  QxDbEntityHyperlinkPE hyperlinkExtension;
  QxDbSubHyperlink subHyperlinkExtension;
  std::vector<std::tuple<QxRxClass*, const QxRxClass*>> attachedExtensions;
  // Injected faults: per operation, the calls still to come before it throws.
  std::map<std::string, int32_t> faults;
  int32_t faultsThrown = 0;
};

// Names the host library uses alone: hidden, so that its own calls reach them directly rather
// than through the dynamic linker's tables.
#define HOSTSIM_INTERNAL __attribute__((visibility("hidden")))

// The state once built (null before); every host call reads it, so the look is inline.
extern HostState* g_state HOSTSIM_INTERNAL;
// Builds the state on first use.
HostState& buildState();
inline HostState& state() {
  HostState* built = g_state;
  return built != nullptr ? *built : buildState();
}
// True once the state is built, so that class registration can fill "ClassDictionary".
bool stateReady();

// Every class record made so far, in registration order.
std::vector<QxRxClass*>& classRecords();

// Whether any injected fault still waits: most host calls pass their fault point with this look
// alone.
extern bool g_faultsWaiting HOSTSIM_INTERNAL;
// Counts the call of the operation and throws InjectedFault when the fault waiting for it is due.
void countFaultCall(const char* operation);
// Where a host operation may fail on purpose: throws InjectedFault when a fault waits for this
// call of the operation.
inline void faultPoint(const char* operation) {
  if (g_faultsWaiting) countFaultCall(operation);
}

// A text returned as a result: allocated with malloc, freed by the caller with free.
QxWChar* newResultText(const std::u16string& text);
// A text returned through an out-parameter: freed by the caller with qxutDelBuffer.
QxWChar* newOutBuffer(const std::u16string& text);

// ASCII upper-casing, which the host uses for names compared ignoring case.
std::u16string upperAscii(const QxWChar* text);
bool equalsIgnoringAsciiCase(const std::u16string& a, const std::u16string& b);
std::u16string textOrEmpty(const QxWChar* text);

}  // namespace HostSim::detail

#endif
