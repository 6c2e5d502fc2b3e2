// The framing of a W2D stream, stated once: the header, white space, the opcode forms, sized
// blocks, compressed runs, the end of the stream with its directory offset, and the version
// numbers (major * 100 + minor) that decide between older and newer forms.
//
//   stream  = header object* [directory] ["}" of an open run] "(EndOfDWF)" CR LF
//   header  = "(W2D V" | "(DWF V", two digits, ".", two digits, ")"   12 bytes, e.g. (W2D V06.01)
//   object  = single byte + binary operands
//           | "(" name ASCII operands ")"          name: '!'..'z' without parentheses
//           | "{" int32 size, uint16 code, payload, "}"   size counts code + payload + "}"
//   run     = "{" 00 00 00 00, uint16 code (0x10 LZ, 0x11 zlib), compressed bytes, "}"
#ifndef W2D_STREAMFORMAT_H
#define W2D_STREAMFORMAT_H

#include <cstdint>

namespace WT_Stream_Format {

// The toolkit writes version 6.01 unless told otherwise.
constexpr int32_t Toolkit_Version = 601;

// Header.
constexpr char W2D_Header_Prefix[] = "(W2D V";
constexpr char DWF_Header_Prefix[] = "(DWF V";
constexpr int32_t Header_Prefix_Length = 6;
constexpr int32_t Header_Length = 12;

// End of stream: the end-of-stream object and CR LF, never compressed.
constexpr char End_Of_Stream[] = "(EndOfDWF)";

// The bytes a reader skips between objects.
constexpr bool is_white_space(uint8_t byte) noexcept {
  return byte == 0 || byte == '\t' || byte == '\n' || byte == '\r' || byte == ' ';
}

// An opcode name may use the printable bytes from '!' to 'z' other than the parentheses.
constexpr bool is_name_byte(uint8_t byte) noexcept {
  return byte >= '!' && byte <= 'z' && byte != '(' && byte != ')';
}
// The opcode text, its '(' included, holds at most this many bytes.
constexpr int32_t Max_Opcode_Text = 40;

// A sized block: '{', int32 size, uint16 code; the size counts what follows the size field.
constexpr int32_t Sized_Block_Header_Length = 7;

// Texts. A string token (bare, or quoted with its escapes taken out) holds at most this many
// bytes; a wide text written as hexadecimal is one such token of four digits per unit, and a
// wide text in the sized binary form ('{', int32 unit count, the units, '}') holds at most as
// many units as a token holds bytes. The readers refuse anything longer, so the writers refuse
// to write it.
constexpr int32_t Max_Token_Length = 65536;
constexpr int32_t Max_Hex_Wide_Units = Max_Token_Length / 4;
constexpr int32_t Max_Binary_Wide_Units = 65536;

// Packed counts: one byte below 256, else a 0 byte and a uint16 of count - 256.
constexpr int32_t Max_Packed_Count = 256 + 65535;

// Compressed runs. The marker's size field is 0 and the marker has no '}' of its own.
constexpr uint16_t LZ_Run_Code = 0x10;
constexpr uint16_t ZLib_Run_Code = 0x11;
constexpr uint16_t Old_LZ_Run_Code = 0x123;  // read as the LZ form
constexpr int32_t Run_Marker_Length = 7;
constexpr int32_t Dictionary_Length = 13523;
constexpr int32_t ZLib_Dictionary_Length = 11476;  // zlib primes with this much of it
constexpr int32_t LZ_Short_Dictionary_Skip = 65;   // left out by the LZ writer below version 37
constexpr int32_t LZ_History_Length = 65536;

// The six endings that close the directory object and the stream; the directory's own offset
// stands just before them (11 decimal digits in ASCII, an int32 in binary). The CR CR LF forms
// are what a text-mode stdio stream makes of CR LF.
struct Trailer {
  const char* bytes;
  int32_t length;
  bool binary;
  int32_t offset_length;
};
constexpr Trailer Trailers[] = {
    {")\r\n(EndOfDWF)\r\n", 15, false, 11},  {")\r\r\n(EndOfDWF)\r\r\n", 17, false, 11},
    {")(EndOfDWF)\r\n", 13, false, 11},      {"}\r\n(EndOfDWF)\r\n", 15, true, 4},
    {"}\r\r\n(EndOfDWF)\r\r\n", 17, true, 4}, {"}(EndOfDWF)\r\n", 13, true, 4},
};

// Version gates of the writer (target version) and the reader (the drawing version read).
constexpr const char* header_prefix_for(int32_t target_version) noexcept {
  return target_version >= 600 ? W2D_Header_Prefix : DWF_Header_Prefix;
}
constexpr bool writes_object_nodes(int32_t target_version) noexcept {
  return target_version >= 600;
}
constexpr bool writes_directory(int32_t target_version) noexcept {
  return target_version >= 55 && target_version < 600;
}
// Block references, groups and signature blocks belong to the older streams.
constexpr bool writes_block_references(int32_t target_version) noexcept {
  return target_version < 600;
}
constexpr bool refuses_directory_close(int32_t target_version) noexcept {
  return target_version <= 54;
}
constexpr bool writes_macro_attributes(int32_t target_version) noexcept {
  return target_version > 600;
}
constexpr uint16_t run_code_for(int32_t target_version) noexcept {
  return target_version > 38 ? ZLib_Run_Code : LZ_Run_Code;
}
constexpr bool lz_writer_skips_dictionary_start(int32_t target_version) noexcept {
  return target_version < 37;
}
constexpr bool reads_macro_byte_opcodes(int32_t drawing_version) noexcept {
  return drawing_version > 600;
}
constexpr bool uses_newer_palette(int32_t version) noexcept { return version >= 38; }
constexpr bool reads_colors_as_rgba(int32_t drawing_version) noexcept {
  return drawing_version > 32;
}
constexpr bool lz_reader_primes_history(int32_t drawing_version) noexcept {
  return drawing_version > 22;
}

}  // namespace WT_Stream_Format

#endif
