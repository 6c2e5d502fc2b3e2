// The base of every W2D object: how an object reads what follows its opcode, hands itself to the
// file's action for its class, writes itself, and skips what it does not want.
#ifndef W2D_OBJECT_H
#define W2D_OBJECT_H

#include "w2d/stream/ClassCode.h"
#include "w2d/stream/Result.h"

class WT_File;
class WT_Opcode;

class WT_Object {
 public:
  WT_Object() noexcept = default;
  WT_Object(const WT_Object&) noexcept = default;
  WT_Object& operator=(const WT_Object&) noexcept = default;
  virtual ~WT_Object();

  virtual WT_Object_Kind::Enum object_kind() const = 0;
  virtual WT_Class_Code::Enum class_code() const = 0;

  // Reads the operands after the opcode. Resumable: a result of Result_Need_More_Input keeps the
  // object's place, and the next call with the same opcode and file goes on from there. Sets
  // materialized on success. Classes that are declared before their reader exists answer
  // Result_Not_Supported.
  virtual WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file);
  // Calls the file's action for the object's class. Result_Not_Supported until the class has its
  // own slot.
  virtual WT_Result::Enum dispatch(WT_File& file);
  // Writes the object in the file's form. Result_Not_Supported until the class has a writer.
  virtual WT_Result::Enum emit(WT_File& file);
  // Consumes the operands without keeping them, so that reading goes on in step after the object
  // is dropped. The base reads them in full.
  virtual WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file);

  bool materialized() const noexcept { return m_materialized; }
  void set_materialized(bool materialized) noexcept { m_materialized = materialized; }

 protected:
  // What a writer of a named form puts ahead of its operands: what the pending rendition holds
  // back (a held drawable, a changed block reference), a line break in ASCII streams, then '(',
  // the name and a blank.
  static WT_Result::Enum begin_named_emit(WT_File& file, const char* name);
  // The last step of a resumable reader of a named form: whatever else the opcode holds, up to
  // its ')', is consumed; then the reader's stage returns to idle (0) and the object is
  // materialized. Waits and failures of the skip leave both as they are.
  WT_Result::Enum finish_named_operands(const WT_Opcode& opcode, WT_File& file, int32_t& stage);

  bool m_materialized = false;
};

#endif
