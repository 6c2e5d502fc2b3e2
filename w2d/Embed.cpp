// Splitting an embed's MIME type, writing and reading embeds.
#include "w2d/Embed.h"

#include <cstring>
#include <string>

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

// Turns an embed into its named text form and back, keeping the MIME type as three separate parts
// in memory but as one token in the stream. Reading takes the whole token into the type member,
// and set_mime then divides it over the three parts. Writing joins them again with '/' and ';'. A
// read advances through numbered stages held in the object, so an interrupted read has to be
// continued on the same object.
WT_Embed::~WT_Embed() = default;

WT_Result::Enum WT_Embed::set_mime(const char* text, WT_File& file) {
  const char* type_end = text;
  const char* subtype = nullptr;
  const char* subtype_end = nullptr;
  const char* format = nullptr;
  // The first '/' and the first ';' are searched for independently. "text/html;x" gives "text",
  // "html" and "x", while "text;a/b" gives type "text", subtype "b" and format "a/b".
  if (text != nullptr) {
    type_end = text + std::strcspn(text, "/;");
    if (const char* slash = std::strchr(text, '/')) {
      subtype = slash + 1;
      subtype_end = subtype + std::strcspn(subtype, ";");
    }
    if (const char* semicolon = std::strchr(text, ';')) format = semicolon + 1;
  }
  // A missing part has a null start and counts as length 0, so no difference is taken from a null
  // pointer.
  const auto length = [](const char* begin, const char* end) {
    return begin == nullptr ? 0 : static_cast<int32_t>(end - begin);
  };
  // The serial is taken before the part is stored. A failure therefore leaves the new serial and
  // any parts already replaced in place; nothing is rolled back.
  m_embed_serial = file.take_next_object_serial();
  if (WT_Result::Enum result = m_mime_type.set_narrow(length(text, type_end), text))
    return result;
  m_embed_serial = file.take_next_object_serial();
  if (WT_Result::Enum result = m_mime_subtype.set_narrow(length(subtype, subtype_end), subtype))
    return result;
  m_embed_serial = file.take_next_object_serial();
  const int32_t format_length = format == nullptr ? 0 : static_cast<int32_t>(std::strlen(format));
  return m_mime_format.set_narrow(format_length, format);
}

namespace {

// The narrow bytes of a MIME part; empty for no text.
std::string part_text(WT_Toolkit_String& part) {
  const char* narrow = part.is_empty() ? nullptr : part.narrow_text();
  if (narrow == nullptr) return std::string();
  return std::string(narrow, static_cast<size_t>(part.length()));
}

}  // namespace

WT_Result::Enum WT_Embed::emit(WT_File& file) {
  // This test has to precede begin_named_emit, so that a refused embed leaves no opened form
  // behind.
  for (const WT_Toolkit_String* part : {&m_mime_type, &m_mime_subtype, &m_mime_format}) {
    if (part->form() == WT_Toolkit_String::Wide_Form)
      return WT_Result::Result_Not_For_Target_Version;
  }
  if (WT_Result::Enum result = begin_named_emit(file, "Embed")) return result;
  // One token, quoted and escaped as the reader takes it back: a quote or a backslash in a
  // part would otherwise end the token early or vanish as an escape.
  std::string mime;
  try {
    // Both separators are written even around empty parts: three empty parts give "/;", which
    // set_mime splits into three empty parts again.
    mime = part_text(m_mime_type) + '/' + part_text(m_mime_subtype) + ';' +
           part_text(m_mime_format);
  } catch (const std::bad_alloc&) {
    return WT_Result::Result_No_Memory;
  }
  if (WT_Result::Enum result =
          file.write_string_token(static_cast<int32_t>(mime.size()), mime.data(), true))
    return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  for (WT_Toolkit_String* text : {&m_embed_text_1, &m_embed_text_2}) {
    if (WT_Result::Enum result = text->write_to_file(file, true)) return result;
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
  }
  // An empty third text becomes two quotes with the ')' directly after them; a non-empty one is
  // followed by a space first.
  if (m_embed_text_3.is_empty()) {
    if (WT_Result::Enum result = file.write_text("''")) return result;
  } else {
    if (WT_Result::Enum result = m_embed_text_3.write_to_file(file, true)) return result;
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
  }
  return file.write_byte(')');
}

namespace {

enum Read_Stage : int32_t {
  // Must stay 0, the value m_stage starts with in a new embed.
  Read_Space = 0,
  Read_Mime = 1,
  Read_Text_1 = 2,
  Read_Text_2 = 3,
  Read_Text_3 = 4,
  Read_Close = 5,  // anything else up to the opcode's ')'
};

}  // namespace

WT_Result::Enum WT_Embed::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  // Each stage is stored only after its step has succeeded, so a call that returns early repeats
  // just the unfinished step next time, and the finished ones are skipped.
  switch (m_stage) {
    case Read_Space:
      if (WT_Result::Enum result = file.skip_white_space()) return result;
      m_stage = Read_Mime;
      [[fallthrough]];
    case Read_Mime: {
      if (WT_Result::Enum result = m_mime_type.read_from_file(file)) return result;
      // Split from a copy: set_mime replaces the type it is read into.
      std::string mime;
      // Stays null for a token that is not in ASCII form: set_mime then empties all three parts
      // and reading goes on with the texts.
      const char* narrow = nullptr;
      if (m_mime_type.form() == WT_Toolkit_String::ASCII_Form) {
        try {
          mime = part_text(m_mime_type);
        } catch (const std::bad_alloc&) {
          return WT_Result::Result_No_Memory;
        }
        narrow = mime.c_str();
      }
      if (WT_Result::Enum result = set_mime(narrow, file)) return result;
      m_stage = Read_Text_1;
      [[fallthrough]];
    }
    case Read_Text_1:
      if (WT_Result::Enum result = m_embed_text_1.read_from_file(file)) return result;
      m_stage = Read_Text_2;
      [[fallthrough]];
    case Read_Text_2:
      if (WT_Result::Enum result = m_embed_text_2.read_from_file(file)) return result;
      m_stage = Read_Text_3;
      [[fallthrough]];
    case Read_Text_3:
      if (WT_Result::Enum result = m_embed_text_3.read_from_file(file)) return result;
      m_stage = Read_Close;
      [[fallthrough]];
    case Read_Close:
      // The stage is handed on here; this method never sets it back to Read_Space itself.
      return finish_named_operands(opcode, file, m_stage);
    default:
      // A stage no code sets: the object's state was overwritten.
      return WT_Result::Result_Not_Supported;
  }
}

WT_Result::Enum WT_Embed::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Embed_Action);
}
