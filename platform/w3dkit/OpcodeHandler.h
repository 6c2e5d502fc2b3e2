// The handler bases of the 3D stream kit, as far as the DWF toolkit uses them: every opcode
// handler is a W3DOpcodeHandler, which ties it to an observer, and a BBaseOpcodeHandler, which
// adds the opcode and the kit's stream operations. This stand-in keeps handlers as plain data:
// no W3D stream is read or written, so the stream operations only report TK_Error (an opcode
// handler of the system's own may override Read and Write).
//
// Virtual table order, kept as the kit has it: W3DOpcodeHandler's destructor, notifyObserver,
// neededVersion; then BBaseOpcodeHandler's Read, Write, Execute, Interpret (two forms), Reset,
// and the two remaining kit operations (Clone, NeedsTag).
#ifndef PLATFORM_W3DKIT_OPCODEHANDLER_H
#define PLATFORM_W3DKIT_OPCODEHANDLER_H

#include <cstdint>

// The kit's stream toolkit object, which the stream operations read from or write to; the
// stand-in reads and writes nothing, so it holds nothing.
class BStreamFileToolkit {};
class BBaseOpcodeHandler;

// Results of the kit's stream operations.
enum TK_Status { TK_Normal = 0, TK_Error = 1 };

// Told of every handler that a producer has filled (notifyObserver).
class BaseOpcodeHandlerObserver {
 public:
  virtual ~BaseOpcodeHandlerObserver();
  // tag is whatever the producer passes along; the DWF toolkit always passes null.
  virtual void notify(BBaseOpcodeHandler* handler, void* tag) = 0;
};

class W3DOpcodeHandler {
 public:
  W3DOpcodeHandler() noexcept = default;
  W3DOpcodeHandler(const W3DOpcodeHandler&) noexcept = default;
  W3DOpcodeHandler& operator=(const W3DOpcodeHandler&) noexcept = default;
  virtual ~W3DOpcodeHandler();

  // Hands the handler to its observer, when it has one.
  virtual void notifyObserver(void* tag) = 0;
  // The lowest W3D stream version that the handler's data needs; 0 until a kit writer raises it,
  // and no writer runs in this stand-in.
  virtual int32_t neededVersion() const { return _neededVersion; }

  // Not owned.
  BaseOpcodeHandlerObserver* observer() const noexcept { return _observer; }
  void setObserver(BaseOpcodeHandlerObserver* observer) noexcept { _observer = observer; }

 protected:
  int32_t _neededVersion = 0;

 private:
  BaseOpcodeHandlerObserver* _observer = nullptr;
};

class BBaseOpcodeHandler : public W3DOpcodeHandler {
 public:
  // Counted among the live handlers (W3DKitSim::liveHandlers) from construction to destruction.
  explicit BBaseOpcodeHandler(unsigned char opcode) noexcept;
  BBaseOpcodeHandler(const BBaseOpcodeHandler& other) noexcept;
  BBaseOpcodeHandler& operator=(const BBaseOpcodeHandler&) noexcept = default;
  ~BBaseOpcodeHandler() override;

  // Calls the observer's notify with this handler and the tag; nothing without an observer.
  void notifyObserver(void* tag) override;

  virtual TK_Status Read(BStreamFileToolkit& toolkit);
  virtual TK_Status Write(BStreamFileToolkit& toolkit);
  virtual TK_Status Execute(BStreamFileToolkit& toolkit);
  virtual TK_Status Interpret(BStreamFileToolkit& toolkit, int32_t key, int32_t variant);
  virtual TK_Status Interpret(BStreamFileToolkit& toolkit, int32_t key, const char* special);
  // The kit resets its reading and writing progress here; the stand-in keeps none.
  virtual void Reset();
  // The stand-in copies no handler through the kit: null.
  virtual TK_Status Clone(BStreamFileToolkit& toolkit, BBaseOpcodeHandler** copy) const;
  virtual bool NeedsTag() const;

  unsigned char Opcode() const noexcept { return _opcode; }

 private:
  unsigned char _opcode;
};

#endif
