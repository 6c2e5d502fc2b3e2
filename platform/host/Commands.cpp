// The command stack of the host stand-in.
#include "platform/host/Commands.h"

#include "platform/host/sim/HostState.h"

using HostSim::detail::textOrEmpty;

// A default-built instance has a null handle, which is what isEmpty tests.
QxRxResourceInstance QxRxResourceInstance::empty() { return QxRxResourceInstance(); }

QX_RX_DEFINE_MEMBERS(QxEdCommandStack, QxRxObject, u"QxEdCommandStack")

Drfx::ErrorStatus QxEdCommandStack::addCommand(const QxWChar* groupName, const QxWChar* globalName,
                                               const QxWChar* localName, int32_t commandFlags,
                                               QxRxFunctionPtr action, QxEdUIContext*, int32_t,
                                               QxRxResourceInstance, QxEdCommand** returnedCommand) {
  // No command object is handed out, so the caller's pointer is cleared before any check and is
  // null on success as well as on failure.
  if (returnedCommand != nullptr) *returnedCommand = nullptr;
  if (groupName == nullptr || globalName == nullptr || action == nullptr) return Drfx::eInvalidInput;
  // Indexing creates the group and the command when they are absent and finds the existing entry
  // otherwise, so a repeated add overwrites the fields below.
  Command& command = _groups[groupName][globalName];
  command.localName = textOrEmpty(localName);
  command.flags = commandFlags;
  command.action = action;
  return Drfx::eOk;
}

Drfx::ErrorStatus QxEdCommandStack::removeGroup(const QxWChar* groupName) {
  if (groupName == nullptr) return Drfx::eInvalidInput;
  return _groups.erase(groupName) == 0 ? Drfx::eKeyNotFound : Drfx::eOk;
}

// Groups are searched in the order of their names. If groups "A" and "B" both hold "X", the one in
// "A" runs.
bool QxEdCommandStack::invoke(const QxWChar* globalName) const {
  if (globalName == nullptr) return false;
  for (const auto& group : _groups) {
    auto found = group.second.find(globalName);
    if (found != group.second.end()) {
      // The pointer cannot be null, because addCommand refuses a null action. The map is not
      // touched after the call.
      found->second.action();
      return true;
    }
  }
  return false;
}

bool QxEdCommandStack::hasCommand(const QxWChar* groupName, const QxWChar* globalName) const {
  return localName(groupName, globalName) != nullptr;
}

// The result points into the stored command and stays valid only until that command is replaced or
// its group removed. An empty local name still gives a non-null pointer, which hasCommand relies
// on.
const QxWChar* QxEdCommandStack::localName(const QxWChar* groupName, const QxWChar* globalName) const {
  if (groupName == nullptr || globalName == nullptr) return nullptr;
  auto group = _groups.find(groupName);
  if (group == _groups.end()) return nullptr;
  auto found = group->second.find(globalName);
  return found == group->second.end() ? nullptr : found->second.localName.c_str();
}

int32_t QxEdCommandStack::commandCount() const {
  size_t count = 0;
  // A global name present in two groups counts twice.
  for (const auto& group : _groups) count += group.second.size();
  return static_cast<int32_t>(count);
}
