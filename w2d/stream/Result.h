// The result codes of the W2D stream toolkit. Every stream read and write returns one of them;
// WT_Result carries one code where an operation has no result to return and must throw.
#ifndef W2D_RESULT_H
#define W2D_RESULT_H

#include <cstdint>

class WT_Result {
 public:
  // The values are part of the toolkit's interface: clients and stored test tables compare
  // them as numbers. 12 and 13 are used by no operation of the toolkit.
  enum Enum : int32_t {
    Result_Done = 0,
    Result_Need_More_Input = 1,
    Result_Bad_Stream_Data = 2,
    Result_Stream_At_End = 3,
    Result_Stream_Read_Failed = 4,
    Result_No_Memory = 5,
    Result_Stream_Already_Open = 6,
    Result_Stream_Not_Open = 7,
    Result_Stream_Write_Failed = 8,
    Result_Stream_Open_Failed = 9,
    Result_Not_Supported = 10,
    Result_Not_W2D_Stream = 11,
    Result_Unknown_Byte_Opcode = 14,
    Result_Empty_Binary_Block = 15,
    Result_End_Marker_Reached = 16,
    // A view given by name was written without the named view that defines it.
    Result_Named_View_Not_Found = 17,
    Result_Not_For_Target_Version = 18,
    Result_Compressed_Run_Ended = 19,
    Result_Cannot_Close_Old_Version = 20,
    Result_Opcode_Form_Mismatch = 21,
    Result_Header_Version_Mismatch = 22,
  };

  WT_Result(Enum code = Result_Done) noexcept : m_code(code) {}

  Enum code() const noexcept { return m_code; }
  operator Enum() const noexcept { return m_code; }

  // The enumerator's name ("Result_Done", ...), or null for a value that no code has.
  static const char* name(Enum code) noexcept;

 private:
  Enum m_code;
};

#endif
