// The font's charset option and its word table; its reader and writer come with the font's opcode.
#include "w2d/FontOptionCharset.h"

WT_Result::Enum WT_Font_Option_Charset::read_option(WT_Object&, const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Font_Option_Charset::emit_option(const WT_Object&, WT_File&) const {
  return WT_Result::Result_Not_Supported;
}

const char* WT_Font_Option_Charset::name(uint8_t charset) noexcept {
  switch (charset) {
    case ANSI: return "ANSI";
    case Default: return "DEFAULT";
    case Symbol: return "SYMBOL";
    case Mac: return "MAC";
    case Unicode: return "UNICODE";
    case Shift_JIS: return "SHIFTJIS";
    case Hangeul: return "HANGEUL";
    case Johab: return "JOHAB";
    case GB2312: return "GB2312";
    case Chinese_Big5: return "CHINESEBIG5";
    case Greek: return "GREEK";
    case Turkish: return "TURKISH";
    case Vietnamese: return "VIETNAMESE";
    case Hebrew: return "HEBREW";
    case Arabic: return "ARABIC";
    case Baltic: return "BALTIC";
    case Russian: return "RUSSIAN";
    case Thai: return "THAI";
    case East_Europe: return "EASTEUROPE";
    case OEM: return "OEM";
    default: return nullptr;
  }
}
