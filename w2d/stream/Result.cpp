// Names of the W2D result codes, for messages and test output.
#include "w2d/stream/Result.h"

// Switches on the code and returns a string literal spelled exactly like the enumerator, so the
// text lives for the whole program, nothing is allocated and the caller frees nothing. The switch
// has no default label, which lets a compiler that checks enum switches warn when a new enumerator
// has no case here.
const char* WT_Result::name(Enum code) noexcept {
  switch (code) {
    case Result_Done: return "Result_Done";
    case Result_Need_More_Input: return "Result_Need_More_Input";
    case Result_Bad_Stream_Data: return "Result_Bad_Stream_Data";
    case Result_Stream_At_End: return "Result_Stream_At_End";
    case Result_Stream_Read_Failed: return "Result_Stream_Read_Failed";
    case Result_No_Memory: return "Result_No_Memory";
    case Result_Stream_Already_Open: return "Result_Stream_Already_Open";
    case Result_Stream_Not_Open: return "Result_Stream_Not_Open";
    case Result_Stream_Write_Failed: return "Result_Stream_Write_Failed";
    case Result_Stream_Open_Failed: return "Result_Stream_Open_Failed";
    case Result_Not_Supported: return "Result_Not_Supported";
    case Result_Not_W2D_Stream: return "Result_Not_W2D_Stream";
    case Result_Unknown_Byte_Opcode: return "Result_Unknown_Byte_Opcode";
    case Result_Empty_Binary_Block: return "Result_Empty_Binary_Block";
    case Result_End_Marker_Reached: return "Result_End_Marker_Reached";
    case Result_Named_View_Not_Found: return "Result_Named_View_Not_Found";
    case Result_Not_For_Target_Version: return "Result_Not_For_Target_Version";
    case Result_Compressed_Run_Ended: return "Result_Compressed_Run_Ended";
    case Result_Cannot_Close_Old_Version: return "Result_Cannot_Close_Old_Version";
    case Result_Opcode_Form_Mismatch: return "Result_Opcode_Form_Mismatch";
    case Result_Header_Version_Mismatch: return "Result_Header_Version_Mismatch";
  }
  // Reached when a number cast to Enum matches no enumerator: 12, for example, falls between
  // Result_Not_W2D_Stream (11) and Result_Unknown_Byte_Opcode (14). The enum's fixed int32_t type
  // makes holding such a value well defined, so callers must test for null before using the result
  // as text.
  return nullptr;
}
