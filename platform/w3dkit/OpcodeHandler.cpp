// The handler bases and the count of live handlers that tests read through W3DKitSim.
#include "platform/w3dkit/OpcodeHandler.h"

#include <atomic>

#include "platform/w3dkit/W3DKitSim.h"

namespace {

// Counts handlers as they are constructed and destroyed, and supplies default stream operations
// that fail until a derived class overrides them. The count is one atomic shared by the process,
// so handlers may come and go on several threads without losing an update.
std::atomic<long> liveHandlerCount{0};

}  // namespace

BaseOpcodeHandlerObserver::~BaseOpcodeHandlerObserver() = default;

W3DOpcodeHandler::~W3DOpcodeHandler() = default;

BBaseOpcodeHandler::BBaseOpcodeHandler(unsigned char opcode) noexcept : _opcode(opcode) { ++liveHandlerCount; }

// A copy must count itself because its destructor will subtract one; the observer pointer is
// copied along with the base.
BBaseOpcodeHandler::BBaseOpcodeHandler(const BBaseOpcodeHandler& other) noexcept
    : W3DOpcodeHandler(other), _opcode(other._opcode) {
  ++liveHandlerCount;
}

BBaseOpcodeHandler::~BBaseOpcodeHandler() { --liveHandlerCount; }

void BBaseOpcodeHandler::notifyObserver(void* tag) {
  if (observer() != nullptr) observer()->notify(this, tag);
}

TK_Status BBaseOpcodeHandler::Read(BStreamFileToolkit&) { return TK_Error; }
TK_Status BBaseOpcodeHandler::Write(BStreamFileToolkit&) { return TK_Error; }
TK_Status BBaseOpcodeHandler::Execute(BStreamFileToolkit&) { return TK_Error; }
TK_Status BBaseOpcodeHandler::Interpret(BStreamFileToolkit&, int32_t, int32_t) { return TK_Error; }
TK_Status BBaseOpcodeHandler::Interpret(BStreamFileToolkit&, int32_t, const char*) { return TK_Error; }
void BBaseOpcodeHandler::Reset() {}

TK_Status BBaseOpcodeHandler::Clone(BStreamFileToolkit&, BBaseOpcodeHandler** copy) const {
  // Clears the caller's pointer before failing, so it never holds a stale value.
  if (copy != nullptr) *copy = nullptr;
  return TK_Error;
}

bool BBaseOpcodeHandler::NeedsTag() const { return false; }

long W3DKitSim::liveHandlers() noexcept { return liveHandlerCount.load(); }
