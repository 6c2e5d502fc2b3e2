// The host's command stack, found as "DRFX_REGISTERED_COMMANDS" in the system registry: modules
// add commands in named groups and remove whole groups; tests run a command by its global name.
#ifndef PLATFORM_HOST_COMMANDS_H
#define PLATFORM_HOST_COMMANDS_H

#include <map>
#include <string>

#include "platform/host/Runtime.h"

typedef void (*QxRxFunctionPtr)();

class QxEdUIContext;
class QxEdCommand;

// The resource instance that a command's names may be looked up in. Modules pass the empty one.
class QX_EXPORT QxRxResourceInstance {
 public:
  static QxRxResourceInstance empty();
  bool isEmpty() const { return _handle == nullptr; }

 private:
  void* _handle = nullptr;
};

class QX_EXPORT QxEdCommandStack : public QxRxObject {
  QX_RX_DECLARE_MEMBERS(QxEdCommandStack);

 public:
  // Adds a command to a group. A command of the same global name in the same group is replaced,
  // so a module that is loaded twice has its command once. The names are copied.
  virtual Drfx::ErrorStatus addCommand(const QxWChar* groupName, const QxWChar* globalName,
                                       const QxWChar* localName, int32_t commandFlags,
                                       QxRxFunctionPtr action, QxEdUIContext* uiContext = nullptr,
                                       int32_t functionCode = -1,
                                       QxRxResourceInstance resources = QxRxResourceInstance::empty(),
                                       QxEdCommand** returnedCommand = nullptr);
  // eKeyNotFound when the group does not exist.
  virtual Drfx::ErrorStatus removeGroup(const QxWChar* groupName);

  // Runs the command of that global name (in any group); false when there is none.
  bool invoke(const QxWChar* globalName) const;
  bool hasCommand(const QxWChar* groupName, const QxWChar* globalName) const;
  // The local name the command was added with; null when there is no such command.
  const QxWChar* localName(const QxWChar* groupName, const QxWChar* globalName) const;
  int32_t commandCount() const;

 private:
  struct Command {
    std::u16string localName;
    int32_t flags = 0;
    QxRxFunctionPtr action = nullptr;
  };
  std::map<std::u16string, std::map<std::u16string, Command>> _groups;
};

#endif
