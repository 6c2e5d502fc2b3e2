// Identifiers for DWF package objects. DWFUUID keeps one current UUID and hands it out as text,
// either in the usual 36-character hexadecimal form or in a 22-character Base64 form (called
// squashed); next() moves to the following UUID, normally the current one plus one, so that the
// identifiers of one package form a run. The UUID comes from the platform generator; once that
// reports it cannot make one, the provider switches for good to a portable generator.
#ifndef DWFCORE_UUID_H
#define DWFCORE_UUID_H

#include <cstdint>

#include "dwfcore/Core.h"
#include "dwfcore/String.h"

namespace DWFCore {

// One way of making UUIDs. The text returned by uuid() and next() belongs to the
// implementation and stays valid until its next call.
class DWFUUIDImpl : public virtual DWFCoreMemory {
 public:
  ~DWFUUIDImpl() override = default;

  // A new implementation of the same kind holding a copy of the current value; the caller
  // deletes it.
  virtual DWFUUIDImpl* clone() const = 0;
  virtual const DWFString& uuid(bool squash) = 0;
  virtual const DWFString& next(bool squash) = 0;
  // Moves on as next does and writes the squashed text as kSquashedChars ASCII bytes (no
  // terminator), for callers that keep it as bytes. By default the text of next(true), narrowed.
  virtual void nextSquashed(char* out);

  // Both text forms are built in a buffer of this size, far more than the 36 characters of the
  // longer form.
  static constexpr std::size_t kTextBufferBytes = 64;
  // Unpadded Base64 of 16 bytes.
  static constexpr std::size_t kSquashedChars = 22;
  static constexpr std::size_t kUnsquashedChars = 36;

 protected:
  // Sets text to the squashed form (unpadded Base64 of the 16 bytes in storage order) or to the
  // hexadecimal form of the 16 bytes in digit order, with dashes after the 4th, 6th, 8th and
  // 10th byte.
  static void formatText(const uint8_t digitOrder[16], const uint8_t storageOrder[16], bool squash,
                         DWFString& text);
};

class DWFUUID : public virtual DWFCoreMemory {
 public:
  DWFUUID() noexcept = default;
  // Copies carry on from the same current UUID, with an implementation of their own.
  DWFUUID(const DWFUUID& other);
  DWFUUID& operator=(const DWFUUID& other);
  ~DWFUUID() override;

  // The current UUID's text; valid until the next call on this object.
  const DWFString& uuid(bool squash);
  // Moves to the next UUID and returns its text.
  const DWFString& next(bool squash);
  // The same move, writing the squashed text as DWFUUIDImpl::kSquashedChars ASCII bytes at out.
  void nextSquashed(char* out);

 private:
  typedef const DWFString& (DWFUUIDImpl::*Operation)(bool);
  const DWFString& call(Operation operation, bool squash);
  // The implementation, made when missing; after a failure of the platform generator, the
  // portable one.
  DWFUUIDImpl& impl();
  void fallBack();

  DWFUUIDImpl* _impl = nullptr;
};

}  // namespace DWFCore

#endif
