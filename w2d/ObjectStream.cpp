// The nested-object array of object streams, and the resumable reader and the writer of their
// groups.
#include "w2d/ObjectStream.h"

#include <new>
#include <utility>

#include "w2d/stream/File.h"
#include "w2d/stream/ObjectFactory.h"

namespace {

// The groups being read on this thread, outermost first: a group's reader is entered again
// from its owner's reader each time the stream resumes, so the count is the nesting of the
// call, whatever was read before.
thread_local int32_t groups_being_read = 0;

class Group_Nesting {
 public:
  Group_Nesting() noexcept { ++groups_being_read; }
  ~Group_Nesting() { --groups_being_read; }
  Group_Nesting(const Group_Nesting&) = delete;
  Group_Nesting& operator=(const Group_Nesting&) = delete;
};

}  // namespace

WT_Object_Stream::~WT_Object_Stream() = default;

WT_Result::Enum WT_Object_Stream::read_operands(const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_For_Target_Version;
}

WT_Result::Enum WT_Object_Stream::dispatch(WT_File&) {
  return WT_Result::Result_Not_For_Target_Version;
}

WT_Result::Enum WT_Object_Stream::emit(WT_File&) {
  return WT_Result::Result_Not_For_Target_Version;
}

WT_Result::Enum WT_Object_Stream::add_object(std::unique_ptr<WT_Object> object) {
  try {
    if (m_objects.size() == m_objects.capacity()) m_objects.reserve(m_objects.capacity() + Growth);
    m_objects.push_back(std::move(object));
  } catch (const std::bad_alloc&) {
    throw WT_Result::Result_No_Memory;
  }
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Object_Stream::emit_objects(WT_File& file) {
  if (m_objects.empty()) return WT_Result::Result_Done;
  if (WT_Result::Enum result = file.write_byte('(')) return result;
  for (const std::unique_ptr<WT_Object>& object : m_objects)
    if (WT_Result::Enum result = object->emit(file)) return result;
  return file.write_byte(')');
}

WT_Result::Enum WT_Object_Stream::emit_head(WT_File&) { return WT_Result::Result_Done; }

WT_Result::Enum WT_Object_Stream::emit_group(WT_File& file) {
  WT_File_Heuristics& heuristics = file.heuristics();
  const bool merging = heuristics.allow_drawable_merging();
  heuristics.set_allow_drawable_merging(false);
  const auto write = [&]() -> WT_Result::Enum {
    if (WT_Result::Enum result = file.flush_held_drawable()) return result;
    if (WT_Result::Enum result = file.write_line_break()) return result;
    if (WT_Result::Enum result = emit_head(file)) return result;
    if (WT_Result::Enum result = emit_objects(file)) return result;
    return file.write_byte(')');
  };
  const WT_Result::Enum result = write();
  // Back as it was, also after a failure: the file's policy is not the group's to keep.
  heuristics.set_allow_drawable_merging(merging);
  return result;
}

WT_Result::Enum WT_Object_Stream::read_objects(const WT_Opcode& owner_opcode, WT_File& file) {
  const bool text = owner_opcode.form() == WT_Opcode::Named;
  const uint8_t opening = text ? '(' : '{';
  const uint8_t closing = text ? ')' : '}';
  const Group_Nesting nesting;
  const auto fail = [this](WT_Result::Enum code) {
    m_nested.reset();
    m_group_failure = code;
    m_group_stage = Group_Failed;
    return code;
  };
  if (m_group_stage == Group_Failed) return m_group_failure;
  if (groups_being_read > Max_Nesting) return fail(WT_Result::Result_Bad_Stream_Data);

  for (;;) {
    switch (m_group_stage) {
      case Opening: {
        uint8_t byte = 0;
        if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
        if (byte == closing) {
          // No group: the owner's own closing byte, which is the owner's to read.
          if (WT_Result::Enum result = file.push_back_bytes(byte)) return fail(result);
          return WT_Result::Result_Done;
        }
        if (byte != opening) return fail(WT_Result::Result_Bad_Stream_Data);
        m_group_stage = Checking_Close;
        break;
      }
      case Checking_Close: {
        if (text) {
          if (WT_Result::Enum result = file.skip_white_space()) return result;
        }
        uint8_t byte = 0;
        if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
        if (byte == closing) {
          m_group_stage = Opening;
          return WT_Result::Result_Done;
        }
        if (WT_Result::Enum result = file.push_back_bytes(byte)) return fail(result);
        m_nested_opcode.reset();
        m_group_stage = Reading_Opcode;
        break;
      }
      case Reading_Opcode: {
        if (WT_Result::Enum result = m_nested_opcode.read_next(file, false)) {
          if (result == WT_Result::Result_Need_More_Input) return result;
          return fail(result);
        }
        WT_Result::Enum made = WT_Result::Result_Done;
        m_nested.reset(WT_Object_Factory::make_object(m_nested_opcode, file.current_rendition(),
                                                      made, file));
        if (m_nested == nullptr) return fail(WT_Result::Result_Bad_Stream_Data);
        m_group_stage = Reading_Operands;
        break;
      }
      case Reading_Operands: {
        if (WT_Result::Enum result = m_nested->read_operands(m_nested_opcode, file)) {
          if (result == WT_Result::Result_Need_More_Input) return result;
          return fail(result);
        }
        if (WT_Result::Enum result = accept_object(*m_nested, file)) return fail(result);
        try {
          add_object(std::move(m_nested));
        } catch (WT_Result::Enum code) {
          return fail(code);
        }
        m_group_stage = Checking_Close;
        break;
      }
      case Group_Failed:
        return m_group_failure;
    }
  }
}

WT_Result::Enum WT_Object_Stream::accept_object(WT_Object&, WT_File&) {
  return WT_Result::Result_Done;
}
