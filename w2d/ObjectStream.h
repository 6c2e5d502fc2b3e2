// The base of the objects that hold other W2D objects inside their operands (macro definitions
// and overpost groups): the nested objects in stream order, a cursor to walk them, and the
// generic reader and writer of the group. Each owner decides through accept_object what
// happens to a nested object as it is read.
//
//   group  = "(" object* ")"    owners read from a named opcode
//          | "{" object* "}"    owners read from another form
//
// The reader also takes an owner with no group at all (the writer writes none for an empty
// owner: the owner's own closing byte follows at once) and an empty group "()". White space may
// stand between the objects of a "(" group.
#ifndef W2D_OBJECTSTREAM_H
#define W2D_OBJECTSTREAM_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "w2d/Object.h"
#include "w2d/stream/Opcode.h"

class WT_Object_Stream : public WT_Object {
 public:
  // Slots added each time the array is full: groups are short, and most hold only a few objects.
  static constexpr int32_t Growth = 5;
  // Groups read inside groups, at most: stored streams nest no group in another, and a crafted
  // stream must not be able to nest the reader as deep as it likes.
  static constexpr int32_t Max_Nesting = 8;

  WT_Object_Stream() noexcept = default;
  // Nested objects cannot be copied through their base.
  WT_Object_Stream(const WT_Object_Stream&) = delete;
  WT_Object_Stream& operator=(const WT_Object_Stream&) = delete;
  ~WT_Object_Stream() override;

  // The base is no class of the stream: kind and code 0.
  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::None; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Unknown; }
  // Only the owners are read and written: the base answers Result_Not_For_Target_Version.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum emit(WT_File& file) override;

  // Appends the object, which the stream then owns; the array grows by Growth slots when full.
  // Throws the bare WT_Result::Result_No_Memory when it cannot grow.
  virtual WT_Result::Enum add_object(std::unique_ptr<WT_Object> object);
  // '(', each object's emit, ')'; nothing for no objects. The first failure is returned.
  virtual WT_Result::Enum emit_objects(WT_File& file);
  // Reads the group that starts at the next byte, resumably: Result_Need_More_Input keeps the
  // nested opcode and the object being read, and the next call goes on with them. A group that
  // does not begin with its byte, a nested opcode for which no object is made, and a group
  // nested deeper than Max_Nesting are malformed (Result_Bad_Stream_Data); a failure of a
  // nested object or of accept_object ends the reading with its code, and the failed object is
  // deleted. After a failure the reader repeats it.
  virtual WT_Result::Enum read_objects(const WT_Opcode& owner_opcode, WT_File& file);
  // Called with each nested object after its operands were read and before it is added; a
  // failure stops the reading. The base accepts everything.
  virtual WT_Result::Enum accept_object(WT_Object& object, WT_File& file);

  int32_t count() const noexcept { return static_cast<int32_t>(m_objects.size()); }
  int32_t capacity() const noexcept { return static_cast<int32_t>(m_objects.capacity()); }
  // The nested objects are always owned: they live until the stream is destroyed.
  bool owns_objects() const noexcept { return true; }
  WT_Object* object(int32_t index) const noexcept {
    if (index < 0 || index >= count()) return nullptr;
    return m_objects[static_cast<std::size_t>(index)].get();
  }

  // -1 before the first object.
  int32_t cursor() const noexcept { return m_cursor; }
  void set_cursor(int32_t cursor) noexcept { m_cursor = cursor; }
  // The object at the cursor; null before the first and past the last.
  WT_Object* current_object() const noexcept { return object(m_cursor); }

 protected:
  // What owners written as text put between the line break and the group: "(Overpost " and its
  // values, "(Macro " and its numbers. The base writes nothing.
  virtual WT_Result::Enum emit_head(WT_File& file);
  // A line break, the head, the group and ')', with drawable merging off (the held drawable goes
  // out first), so that the nested drawables are written inside the group; merging is switched
  // back to what it was on every path.
  WT_Result::Enum emit_group(WT_File& file);

  std::vector<std::unique_ptr<WT_Object>> m_objects;
  int32_t m_cursor = -1;

 private:
  // Where the group reader stands between calls.
  enum Group_Stage : int32_t {
    Opening = 0,        // the group's first byte
    Checking_Close,     // white space, then the group's closing byte or the next object
    Reading_Opcode,     // the next nested opcode
    Reading_Operands,   // the nested object's operands
    Group_Failed,       // the failure repeats
  };

  Group_Stage m_group_stage = Opening;
  WT_Result::Enum m_group_failure = WT_Result::Result_Done;
  WT_Opcode m_nested_opcode;
  std::unique_ptr<WT_Object> m_nested;
};

#endif
