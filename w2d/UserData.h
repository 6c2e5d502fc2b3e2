// An application's own bytes carried through a stream, with a text saying what they are. The
// toolkit neither interprets them nor keeps them in any rendition.
#ifndef W2D_USERDATA_H
#define W2D_USERDATA_H

#include <cstdint>

#include "w2d/ByteRunReader.h"
#include "w2d/HeldArray.h"
#include "w2d/Object.h"
#include "w2d/ToolkitString.h"

class WT_UserData : public WT_Object {
 public:
  WT_UserData() noexcept = default;
  // The bytes as an owned copy or the caller's own; throws a WT_Result when the description or
  // a copy cannot be stored.
  WT_UserData(const WT_Toolkit_String& description, int32_t data_size, const uint8_t* data,
              bool copy);
  // Copies hold their own bytes.
  WT_UserData(const WT_UserData& other);
  WT_UserData& operator=(const WT_UserData& other);
  ~WT_UserData() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Stream_Structure; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::UserData; }

  // Writes the pending visibility, URL, layer, viewport, block reference, pen pattern and
  // object node first. ASCII: "(UserData 'description' size hex )". Binary: '{', size, code
  // 354, the quoted description, int32 size, the bytes, '}'. A description that has no narrow
  // form is refused with Result_Not_Supported, since the record carries bytes.
  WT_Result::Enum emit(WT_File& file) override;
  // Resumable. The bytes replace the held ones, in an owned array of the size read; a negative
  // size, and in binary one that is not what the block's size leaves for it, are malformed.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Consumes the record without keeping it.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;

  WT_Toolkit_String& description() noexcept { return m_description; }
  const WT_Toolkit_String& description() const noexcept { return m_description; }
  int32_t data_size() const noexcept { return m_data.count(); }
  // Null when there are no bytes.
  const uint8_t* data() const noexcept { return m_data.items(); }
  bool owns_data() const noexcept { return m_data.is_owned(); }
  // Result_No_Memory when a copy cannot be had.
  WT_Result::Enum set_data(int32_t size, const uint8_t* bytes, bool copy) {
    return m_data.set(size, bytes, copy);
  }

 protected:
  WT_Toolkit_String m_description;
  WT_Held_Array<uint8_t> m_data;
  int32_t m_stage = 0;
  // The reading place: where the description began, the bytes it took, and the data so far.
  bool m_description_started = false;
  int32_t m_description_start = 0;
  int32_t m_description_bytes = 0;
  WT_Byte_Run_Reader m_bytes_read;
};

#endif
