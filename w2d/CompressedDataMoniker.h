// The marker that opens a compressed run of a stream: '{', a size of 0 and the code of the
// compression method. The compressed bytes follow it directly; the compressor writes the '}'
// that ends the run.
#ifndef W2D_COMPRESSEDDATAMONIKER_H
#define W2D_COMPRESSEDDATAMONIKER_H

#include <cstdint>

#include "w2d/Object.h"

class WT_Compressed_Data_Moniker : public WT_Object {
 public:
  enum Compression_Code : int32_t {
    // A moniker made for writing: the file's target version chooses the code written.
    No_Code = 0,
    // The toolkit's own LZ form; 291 marks the same form.
    LZ = 16,
    Zlib = 17,
    LZ_Alternate = 291,
  };

  WT_Compressed_Data_Moniker() noexcept = default;
  // The object factory passes the code of the opcode that introduced the moniker.
  explicit WT_Compressed_Data_Moniker(int32_t compression_code) noexcept
      : m_compression_code(compression_code) {}
  WT_Compressed_Data_Moniker(const WT_Compressed_Data_Moniker&) noexcept = default;
  WT_Compressed_Data_Moniker& operator=(const WT_Compressed_Data_Moniker&) noexcept = default;
  ~WT_Compressed_Data_Moniker() override;

  WT_Object_Kind::Enum object_kind() const override {
    return WT_Object_Kind::Compressed_Data_Moniker;
  }
  WT_Class_Code::Enum class_code() const override {
    return WT_Class_Code::Compressed_Data_Moniker;
  }

  // The 7 marker bytes, straight through the write callback (past any compressor): the code
  // is the one the file's target version writes, whatever compression_code holds.
  WT_Result::Enum emit(WT_File& file) override;
  // The opcode reader has taken the whole marker ('{', the size and the code), so the operands
  // are complete at once; Result_Opcode_Form_Mismatch for an opcode of another form.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  // The file's action, whose default switches decompression on for the bytes that follow.
  WT_Result::Enum dispatch(WT_File& file) override;
  // Result_Not_Supported: the run's bytes can be read only through its decompressor, so a
  // marker passed over leaves the stream unreadable from here.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;

  int32_t compression_code() const noexcept { return m_compression_code; }
  void set_compression_code(int32_t code) noexcept { m_compression_code = code; }

 protected:
  int32_t m_compression_code = No_Code;
};

#endif
