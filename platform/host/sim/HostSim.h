// The controls of the host stand-in, for tests and for the plot engine: its process-wide state
// (system variables, product texts, the command-line transcript, the regeneration path), the
// counters that show leaks and misuse, and the reset that restores the start state.
#ifndef PLATFORM_HOST_SIM_HOSTSIM_H
#define PLATFORM_HOST_SIM_HOSTSIM_H

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/Array.h"
#include "platform/host/Geometry.h"
#include "platform/host/db/ObjectId.h"

class QxEdCommandStack;
class QxRxClass;
class QxRxObject;
class QxGsPlotView;

namespace HostSim {

// Restores the start state: a new system registry (with the dynamic linker, an empty command
// stack, the service dictionary with the kernel services, and the class dictionary), no plot
// reactors, no variables, the default product texts and colours, an empty transcript, zeroed
// misuse counts (live counts follow the objects, which a reset does not touch), the default
// hyperlink extensions on QxDbEntity and no others.
QX_EXPORT void reset();

// System variables (names compared ignoring ASCII case).
QX_EXPORT void setRealVariable(const QxWChar* name, double value);
QX_EXPORT void setInt16Variable(const QxWChar* name, int16_t value);
QX_EXPORT void setInt32Variable(const QxWChar* name, int32_t value);
QX_EXPORT void setTextVariable(const QxWChar* name, const QxWChar* value);
QX_EXPORT void setPointVariable(const QxWChar* name, const QxGePoint3d& value);
QX_EXPORT void removeVariable(const QxWChar* name);
// Variables of the host's 16-bit variables dictionary (absent by default).
QX_EXPORT void setDictionaryInt16(const QxWChar* name, int16_t value);
QX_EXPORT void removeDictionaryInt16(const QxWChar* name);

// Product texts and colours. The release text is "22.0" by default; the vertical product name
// is absent (null) by default, which makes GetVerticalProductName fail; colour index 0 is
// 0x000000 unless set; reserved string 10 is "Model".
QX_EXPORT void setReleaseText(const QxWChar* text);
QX_EXPORT void setVerticalProductName(const QxWChar* name);
QX_EXPORT void setRGB(int32_t colorIndex, uint32_t rgb);
QX_EXPORT void setReservedString(int32_t which, const QxWChar* text);

// What qxutPrintf printed since the last reset or clear.
QX_EXPORT std::u16string transcript();
QX_EXPORT void clearTranscript();

// The regeneration block-reference path that qxgiGetRegenBlockRefStack gives.
QX_EXPORT void setRegenBlockRefStack(const QxArray<QxDbObjectId>& path);

// The host's default plot view (held by the default plot globals).
QX_EXPORT QxGsPlotView* defaultPlotView();

// The command stack of the current system registry (null when a test removed it).
QX_EXPORT QxEdCommandStack* commandStack();
// Runs a command by its global name; false when there is none.
QX_EXPORT bool invokeCommand(const QxWChar* globalName);

// The calls made on the dynamic linker: (1 or 2 for the first or second operation, handle).
QX_EXPORT std::vector<std::pair<int, void*>> dynamicLinkerCalls();
QX_EXPORT int32_t buildClassHierarchyCalls();

// Attaches a protocol extension to a class until the next reset (null detaches).
QX_EXPORT void attachExtension(QxRxClass* objectClass, const QxRxClass* protocolClass, QxRxObject* extension);

// A failure raised on purpose inside a host call, so that a test sees what a module does when
// the host throws from under it.
class QX_EXPORT InjectedFault : public std::runtime_error {
 public:
  explicit InjectedFault(const std::string& operation);
  ~InjectedFault() override;
};

// From now on, the call-th call (counting from 1) of the host operation throws InjectedFault
// once. The operations that can fail so: "qxdbOpenObject", "qxgiGetRegenBlockRefStack",
// "qxedGetVar", "touched" (the entity information's), "VX_Option_Table::find", and every
// operation of the driver's recording extension object by its name ("addHyperlink", ...).
// A reset forgets the faults still waiting.
QX_EXPORT void injectFault(const std::string& operation, int32_t call);
// How many injected faults have been thrown since the reset.
QX_EXPORT int32_t injectedFaultsThrown();

// Counts of host resources alive now and of misuses since the reset. After a module's callback
// returns, every "live" count is expected back where it was, and every misuse count 0.
struct Counters {
  int32_t openObjects = 0;          // database objects open (each open counted)
  int32_t outBuffers = 0;           // out-parameter texts not yet given to qxutDelBuffer
  int32_t reactorIterators = 0;
  int32_t reactorLists = 0;        // informational: a DMM manager keeps its list for good
  int32_t hyperlinkCollections = 0;
  int32_t summaryInfos = 0;
  int32_t tableIterators = 0;
  int32_t optionValues = 0;         // graphics-system option values alive
  int32_t badDelBuffers = 0;        // qxutDelBuffer on a buffer the host did not hand out
  int32_t badCloses = 0;            // close of an object that was not open
  bool operator==(const Counters& other) const = default;
};
QX_EXPORT Counters counters();

}  // namespace HostSim

#endif
