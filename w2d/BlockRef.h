// A block reference: the record, in streams below version 6.00, that describes one block of a
// stream (its kind, times, GUIDs, placement and so on) and where it lies. The format selects
// which of 36 fields the record carries; the directory at the end of a stream lists a copy of
// every block reference with its offset.
#ifndef W2D_BLOCKREF_H
#define W2D_BLOCKREF_H

#include <array>
#include <cstdint>
#include <memory>

#include "w2d/Alignment.h"
#include "w2d/Attribute.h"
#include "w2d/BlockMeaning.h"
#include "w2d/Encryption.h"
#include "w2d/FileTime.h"
#include "w2d/Guid.h"
#include "w2d/Item.h"
#include "w2d/LogicalBox.h"
#include "w2d/Matrix.h"
#include "w2d/stream/Opcode.h"
#include "w2d/Orientation.h"
#include "w2d/Password.h"
#include "w2d/Point2D.h"

class WT_BlockRef : public WT_Item, public WT_Attribute {
 public:
  // The formats; each is also the extended-binary opcode of its record.
  enum Format : int32_t {
    Graphics_Hdr = 335,
    Overlay_Hdr = 336,
    Redline_Hdr = 337,
    Thumbnail = 338,
    Preview = 339,
    Overlay_Preview = 340,
    EmbedFont = 341,
    Graphics = 342,
    Overlay = 343,
    Redline = 344,
    User = 345,
    Null = 346,
    Global_Sheet = 347,
    Global = 348,
    Signature = 349,
    // Carries no field and has no name.
    No_Fields = 350,
  };
  // The fields of a record, in the order in which every record walks them. Row 0 is written
  // and read only in a directory entry.
  static constexpr int32_t Row_Count = 36;
  using Triple = std::array<int32_t, 3>;

  // A "Null" block reference with every field at its default.
  WT_BlockRef();
  // The defaults with the given format, as the object factory builds one for a record's
  // opcode; the directory record length stays 0 until the format is set again.
  explicit WT_BlockRef(int32_t format);
  // The defaults, then as operator=; a copy is in no list.
  WT_BlockRef(const WT_BlockRef& other);
  // Takes the format, the offset and size, every field the format carries (the others keep
  // their values) and always the matrix.
  WT_BlockRef& operator=(const WT_BlockRef& other);
  ~WT_BlockRef() override;

  // A directory owns its entries.
  void free_item() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::BlockRef; }
  // The record after its opcode, as a plain record: once complete, a copy joins the file's
  // directory and the pending rendition's block reference becomes a copy.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Result_Not_For_Target_Version from target version 600 on, else emit_record(file, false,
  // false).
  WT_Result::Enum emit(WT_File& file) override;
  // Consumes the record as read_operands does, without a directory entry or a rendition copy.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  // Comes with the rendition's modify accessors.
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  // Another block reference of the same format, equal in every field the format carries from
  // row 2 on (a NaN equals nothing). Offset and size do not count.
  bool operator==(const WT_Attribute& other) const override;

  // Whether the format carries the row; false for formats outside 335..350.
  static bool carries_row(int32_t format, int32_t row) noexcept;
  // The name of the format ("Graphics_Hdr", ...); null for 350 and formats outside the table.
  static const char* format_name(int32_t format) noexcept;
  // The record's length in binary form after the opcode's '{' and size field: the format code,
  // the fields (row 0 only for a directory entry) and the closing '}'.
  int32_t binary_size(bool as_directory_entry) const noexcept;

  // Writes the record, always outside compressed data. A plain record (neither flag) takes its
  // offset from the stream, gives the directory's last entry its block size and joins the
  // directory; a directory entry also carries its offset; a rewrite writes the record again
  // where it stands, with its final block size, and the same length. Result_Not_Supported for
  // a format without a name in an ASCII stream, after "(BlockRef ".
  WT_Result::Enum emit_record(WT_File& file, bool as_directory_entry, bool rewrite);
  // Reads the record after its opcode, resumably; a directory entry also carries its offset.
  WT_Result::Enum read_record(const WT_Opcode& opcode, WT_File& file, bool as_directory_entry);

  int32_t format() const noexcept { return m_format; }
  // Also brings the directory record length up to date.
  void set_format(int32_t format) noexcept;
  // The length of the whole record in binary form as a directory entry (binary_size + 5 for
  // the '{' and the size field).
  int32_t directory_record_length() const noexcept { return m_directory_record_length; }

  uint32_t file_offset() const noexcept { return m_file_offset; }
  void set_file_offset(uint32_t value) noexcept { m_file_offset = value; }
  uint32_t block_size() const noexcept { return m_block_size; }
  void set_block_size(uint32_t value) noexcept { m_block_size = value; }
  WT_Guid& guid_2() noexcept { return m_guid_2; }
  const WT_Guid& guid_2() const noexcept { return m_guid_2; }
  WT_FileTime& time_3() noexcept { return m_time_3; }
  const WT_FileTime& time_3() const noexcept { return m_time_3; }
  WT_FileTime& time_4() noexcept { return m_time_4; }
  const WT_FileTime& time_4() const noexcept { return m_time_4; }
  WT_Encryption& encryption_5() noexcept { return m_encryption_5; }
  const WT_Encryption& encryption_5() const noexcept { return m_encryption_5; }
  bool flag_6() const noexcept { return m_flag_6; }
  void set_flag_6(bool value) noexcept { m_flag_6 = value; }
  bool flag_7() const noexcept { return m_flag_7; }
  void set_flag_7(bool value) noexcept { m_flag_7 = value; }
  WT_Block_Meaning& meaning_8() noexcept { return m_meaning_8; }
  const WT_Block_Meaning& meaning_8() const noexcept { return m_meaning_8; }
  WT_Guid& guid_9() noexcept { return m_guid_9; }
  const WT_Guid& guid_9() const noexcept { return m_guid_9; }
  WT_Guid& guid_10() noexcept { return m_guid_10; }
  const WT_Guid& guid_10() const noexcept { return m_guid_10; }
  int32_t integer_11() const noexcept { return m_integer_11; }
  void set_integer_11(int32_t value) noexcept { m_integer_11 = value; }
  WT_FileTime& time_12() noexcept { return m_time_12; }
  const WT_FileTime& time_12() const noexcept { return m_time_12; }
  WT_Guid& guid_13() noexcept { return m_guid_13; }
  const WT_Guid& guid_13() const noexcept { return m_guid_13; }
  WT_FileTime& time_14() noexcept { return m_time_14; }
  const WT_FileTime& time_14() const noexcept { return m_time_14; }
  bool flag_15() const noexcept { return m_flag_15; }
  void set_flag_15(bool value) noexcept { m_flag_15 = value; }
  WT_FileTime& time_16() noexcept { return m_time_16; }
  const WT_FileTime& time_16() const noexcept { return m_time_16; }
  WT_Guid& guid_17() noexcept { return m_guid_17; }
  const WT_Guid& guid_17() const noexcept { return m_guid_17; }
  WT_FileTime& time_18() noexcept { return m_time_18; }
  const WT_FileTime& time_18() const noexcept { return m_time_18; }
  WT_Guid& guid_19() noexcept { return m_guid_19; }
  const WT_Guid& guid_19() const noexcept { return m_guid_19; }
  WT_FileTime& time_20() noexcept { return m_time_20; }
  const WT_FileTime& time_20() const noexcept { return m_time_20; }
  int32_t integer_21() const noexcept { return m_integer_21; }
  void set_integer_21(int32_t value) noexcept { m_integer_21 = value; }
  bool flag_22() const noexcept { return m_flag_22; }
  void set_flag_22(bool value) noexcept { m_flag_22 = value; }
  bool flag_23() const noexcept { return m_flag_23; }
  void set_flag_23(bool value) noexcept { m_flag_23 = value; }
  bool flag_24() const noexcept { return m_flag_24; }
  void set_flag_24(bool value) noexcept { m_flag_24 = value; }
  double real_25() const noexcept { return m_real_25; }
  void set_real_25(double value) noexcept { m_real_25 = value; }
  WT_Orientation& orientation_26() noexcept { return m_orientation_26; }
  const WT_Orientation& orientation_26() const noexcept { return m_orientation_26; }
  int16_t short_27() const noexcept { return m_short_27; }
  void set_short_27(int16_t value) noexcept { m_short_27 = value; }
  WT_Alignment& alignment_28() noexcept { return m_alignment_28; }
  const WT_Alignment& alignment_28() const noexcept { return m_alignment_28; }
  const WT_Point2D& pair_29() const noexcept { return m_pair_29; }
  void set_pair_29(const WT_Point2D& value) noexcept { m_pair_29 = value; }
  int16_t short_30() const noexcept { return m_short_30; }
  void set_short_30(int16_t value) noexcept { m_short_30 = value; }
  const WT_Point2D& pair_31() const noexcept { return m_pair_31; }
  void set_pair_31(const WT_Point2D& value) noexcept { m_pair_31 = value; }
  const WT_Logical_Box& corners_32() const noexcept { return m_corners_32; }
  void set_corners_32(const WT_Logical_Box& value) noexcept { m_corners_32 = value; }
  WT_Password& password_33() noexcept { return m_password_33; }
  const WT_Password& password_33() const noexcept { return m_password_33; }
  const Triple& triple_34() const noexcept { return m_triple_34; }
  void set_triple_34(const Triple& value) noexcept { m_triple_34 = value; }
  const WT_Matrix& matrix_35() const noexcept { return m_matrix_35; }
  void set_matrix_35(const WT_Matrix& matrix) noexcept { m_matrix_35 = WT_Matrix_IO(matrix); }

 protected:
  // The rows that the format carries, one bit per row.
  static uint64_t rows_of(int32_t format) noexcept;
  void copy_row(int32_t row, const WT_BlockRef& source);
  bool row_equal(int32_t row, const WT_BlockRef& other) const;
  WT_Result::Enum write_row(WT_File& file, int32_t row, bool binary);
  // complete is false for a record of a format the reader does not know, which is passed over.
  WT_Result::Enum read_fields(const WT_Opcode& opcode, WT_File& file, bool as_directory_entry,
                              bool& complete);
  WT_Result::Enum read_row(WT_File& file, int32_t row, bool binary);
  WT_Result::Enum read_field_object(WT_File& file, WT_Object& field, uint16_t code,
                                    const char* name);
  // The field object of a row that holds one, else null.
  WT_Object* field_object(int32_t row) noexcept;

  int32_t m_format = Null;
  int32_t m_directory_record_length = 0;
  uint32_t m_file_offset = 0;
  uint32_t m_block_size = 0;
  WT_Guid m_guid_2;
  WT_FileTime m_time_3;
  WT_FileTime m_time_4;
  WT_Encryption m_encryption_5;
  bool m_flag_6 = false;
  bool m_flag_7 = false;
  WT_Block_Meaning m_meaning_8;
  WT_Guid m_guid_9;
  WT_Guid m_guid_10;
  int32_t m_integer_11 = 0;
  WT_FileTime m_time_12;
  WT_Guid m_guid_13;
  WT_FileTime m_time_14;
  bool m_flag_15 = false;
  WT_FileTime m_time_16;
  WT_Guid m_guid_17;
  WT_FileTime m_time_18;
  WT_Guid m_guid_19;
  WT_FileTime m_time_20;
  int32_t m_integer_21 = 0;
  bool m_flag_22 = false;
  bool m_flag_23 = false;
  bool m_flag_24 = false;
  double m_real_25 = 0;
  WT_Orientation m_orientation_26;
  int16_t m_short_27 = 0;
  WT_Alignment m_alignment_28;
  WT_Point2D m_pair_29{};
  int16_t m_short_30 = 0;
  WT_Point2D m_pair_31{};
  WT_Logical_Box m_corners_32{};
  WT_Password m_password_33;
  Triple m_triple_34{};
  WT_Matrix_IO m_matrix_35;
  int32_t m_stage = 0;
  // The last record read was of a format the reader does not know and was passed over.
  bool m_passed_over = false;
  // The indentation of the ASCII line break the record was written after, so that the record
  // written again in place at the close has the same length.
  int32_t m_line_indentation = 0;
  // The step within the row being read (an opcode and its object, the parts of a pair).
  int32_t m_row_stage = 0;
  // The opcode of a field object being read inside the record.
  std::unique_ptr<WT_Opcode> m_field_opcode;
};

#endif
