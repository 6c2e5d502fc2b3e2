// A signature block of a stream, for target versions below 600: the GUIDs of the blocks it
// covers and opaque signature bytes. The toolkit computes and checks nothing: the presence of a
// signature block is no verification.
#ifndef W2D_SIGNDATA_H
#define W2D_SIGNDATA_H

#include <cstdint>
#include <memory>

#include "w2d/ByteRunReader.h"
#include "w2d/GuidList.h"
#include "w2d/HeldArray.h"
#include "w2d/Object.h"

class WT_SignData : public WT_Object {
 public:
  WT_SignData() noexcept = default;
  // The bytes as an owned copy or the caller's own; throws a WT_Result when a copy cannot be
  // allocated.
  WT_SignData(const WT_Guid_List& guids, int32_t data_length, const uint8_t* data, bool copy);
  // Copies hold their own bytes.
  WT_SignData(const WT_SignData& other);
  WT_SignData& operator=(const WT_SignData& other);
  ~WT_SignData() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Stream_Structure; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::SignData; }

  // Result_Not_For_Target_Version from target version 600 on. ASCII: "(SignData ", '1' and the
  // GUID list or '0', the length, the bytes as hexadecimal pairs, ")". Binary: '{', size, code
  // 358, '1' and the list or '0', int32 length, the bytes, '}'.
  WT_Result::Enum emit(WT_File& file) override;
  // Resumable. The GUIDs read are appended to the list; the bytes replace the held ones, in an
  // owned array of the length read. A negative length, and in binary a length that is not what
  // the block's size leaves for it, are malformed.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Consumes the block without keeping it.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  // The binary size field: every byte after it.
  int64_t binary_size() const noexcept;

  WT_Guid_List& guids() noexcept { return m_guids; }
  const WT_Guid_List& guids() const noexcept { return m_guids; }
  int32_t data_length() const noexcept { return m_data.count(); }
  // Null when there are no bytes.
  const uint8_t* data() const noexcept { return m_data.items(); }
  bool owns_data() const noexcept { return m_data.is_owned(); }
  // Result_No_Memory when a copy cannot be had.
  WT_Result::Enum set_data(int32_t length, const uint8_t* bytes, bool copy) {
    return m_data.set(length, bytes, copy);
  }

 protected:
  WT_Guid_List m_guids;
  WT_Held_Array<uint8_t> m_data;
  int32_t m_stage = 0;
  // The reading place: whether a GUID list follows, its opcode, and the bytes so far.
  bool m_has_guids = false;
  int32_t m_list_size = 0;
  std::unique_ptr<WT_Opcode> m_list_opcode;
  WT_Byte_Run_Reader m_bytes_read;
};

#endif
