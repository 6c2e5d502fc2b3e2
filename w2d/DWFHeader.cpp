// Writing and reading the stream header.
#include "w2d/DWFHeader.h"

#include <cstring>

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"
#include "w2d/stream/StreamFormat.h"
#include "w2d/stream/UncompressedScope.h"

namespace {

// Streams older than this carry no font of their own before their first text: their readers
// assume these.
constexpr int32_t First_Version_With_Stream_Fonts = 42;
// The header has two digits for the major and two for the minor version.
constexpr int32_t Largest_Stated_Version = 9999;

char digit(int32_t value) noexcept { return static_cast<char>('0' + value % 10); }

}  // namespace

WT_DWF_Header::~WT_DWF_Header() = default;

WT_Result::Enum WT_DWF_Header::emit(WT_File& file) {
  const int32_t version = file.heuristics().target_version();
  if (version < 0 || version > Largest_Stated_Version)
    return WT_Result::Result_Not_For_Target_Version;
  // Unlike other objects the header lets out no pending block reference: nothing may precede
  // it in a stream.
  if (WT_Result::Enum result = file.flush_held_drawable()) return result;
  if (version < First_Version_With_Stream_Fonts) {
    WT_Font::assign_set_options(file.current_rendition().modify_font(),
                                WT_Font(WT_Toolkit_String("undefined_font")));
    WT_Font::assign_set_options(file.pending_rendition().modify_font(),
                                WT_Font(WT_Toolkit_String("courier")));
  }
  char bytes[WT_Stream_Format::Header_Length];
  std::memcpy(bytes, WT_Stream_Format::header_prefix_for(version),
              WT_Stream_Format::Header_Prefix_Length);
  char* const version_text = bytes + WT_Stream_Format::Header_Prefix_Length;
  version_text[0] = digit(version / 1000);
  version_text[1] = digit(version / 100);
  version_text[2] = '.';
  version_text[3] = digit(version / 10);
  version_text[4] = digit(version);
  version_text[5] = ')';
  // A reader recognises a stream by these first bytes, so they never go into a compressed run,
  // even when compression was allowed before the file was opened.
  const WT_Uncompressed_Scope uncompressed(file);
  return file.write_bytes(WT_Stream_Format::Header_Length, bytes);
}

// ---- Reading --------------------------------------------------------------------------------

namespace {

// The version text after the header's six opening bytes: "06.01)".
constexpr int32_t Version_Text_Length = 6;

bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

}  // namespace

WT_Result::Enum WT_DWF_Header::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (m_failure != WT_Result::Result_Done) return m_failure;
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  char text[Version_Text_Length];
  // All six bytes or none: a short read leaves them waiting in the file.
  if (WT_Result::Enum result = file.read_bytes(Version_Text_Length, text)) return result;
  if (!is_digit(text[0]) || !is_digit(text[1]) || text[2] != '.' || !is_digit(text[3]) ||
      !is_digit(text[4]) || text[5] != ')') {
    m_failure = WT_Result::Result_Not_W2D_Stream;
    return m_failure;
  }
  const int32_t major = 10 * (text[0] - '0') + (text[1] - '0');
  const int32_t minor = 10 * (text[3] - '0') + (text[4] - '0');
  const int32_t version = major * 100 + minor;
  WT_Rendition& rendition = file.current_rendition();
  rendition.drawing_info().set_drawing_version(major, minor);
  rendition.drawing_info().mark_changed(0xFFFFFFFF);
  // The ')' closed the header's '('.
  file.set_nesting_depth(file.nesting_depth() - 1);
  if (!WT_Stream_Format::uses_newer_palette(version)) {
    try {
      rendition.adopt_default_color_map(version);
    } catch (...) {
      m_failure = WT_Result::Result_No_Memory;
      return m_failure;
    }
  }
  // Streams of version 6.00 and above always begin "(W2D V".
  if (!file.heuristics().began_with_w2d() && version >= 600) {
    m_failure = WT_Result::Result_Header_Version_Mismatch;
    return m_failure;
  }
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_DWF_Header::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::DWF_Header_Action);
}

WT_Result::Enum WT_DWF_Header::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  return opcode.skip_operands(file);
}
