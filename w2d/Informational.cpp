// Writing and reading the informational texts, their default action and the creator check.
#include "w2d/Informational.h"

#include <cstring>
#include <memory>
#include <new>

#include "platform/windows/CodePage.h"
#include "w2d/Author.h"
#include "w2d/Comments.h"
#include "w2d/Copyright.h"
#include "w2d/Creator.h"
#include "w2d/Description.h"
#include "w2d/DrawingInfo.h"
#include "w2d/Keywords.h"
#include "w2d/SourceFilename.h"
#include "w2d/Subject.h"
#include "w2d/Title.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

WT_Informational::~WT_Informational() = default;

WT_Result::Enum WT_Informational::dispatch(WT_File&) { return WT_Result::Result_Done; }

WT_Result::Enum WT_Informational::emit(WT_File&) { return WT_Result::Result_Done; }

WT_Result::Enum WT_Informational::emit_named(WT_File& file, const char* name) {
  // Nothing at all for an empty text, not even what the pending rendition holds back.
  if (m_text.is_empty()) return WT_Result::Result_Done;
  if (WT_Result::Enum result = begin_named_emit(file, name)) return result;
  if (WT_Result::Enum result = m_text.write_to_file(file, false)) return result;
  return file.write_byte(')');
}

namespace {

enum Read_Stage : int32_t {
  Read_Space = 0,  // white space before the text
  Read_Text = 1,
  Read_Close = 2,  // anything else up to the opcode's ')'
};

}  // namespace

WT_Result::Enum WT_Informational::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  switch (m_stage) {
    case Read_Space:
      if (WT_Result::Enum result = file.skip_white_space()) return result;
      m_stage = Read_Text;
      [[fallthrough]];
    case Read_Text:
      if (WT_Result::Enum result = m_text.read_from_file(file)) return result;
      m_stage = Read_Close;
      [[fallthrough]];
    case Read_Close:
      return finish_named_operands(opcode, file, m_stage);
    default:
      // A stage no code sets: the object's state was overwritten.
      return WT_Result::Result_Not_Supported;
  }
}

namespace {

// The drawing-info member of an informational object's class and that member's change bit.
struct Member {
  WT_Informational* text;
  uint32_t bit;
};

Member member_of(WT_Drawing_Info& info, WT_Class_Code::Enum code) noexcept {
  using Info = WT_Drawing_Info;
  switch (code) {
    case WT_Class_Code::Author: return {&info.author(), Info::Author_Bit};
    case WT_Class_Code::Comments: return {&info.comments(), Info::Comments_Bit};
    case WT_Class_Code::Copyright: return {&info.copyright(), Info::Copyright_Bit};
    case WT_Class_Code::Creator: return {&info.creator(), Info::Creator_Bit};
    case WT_Class_Code::Description: return {&info.description(), Info::Description_Bit};
    case WT_Class_Code::Keywords: return {&info.keywords(), Info::Keywords_Bit};
    case WT_Class_Code::Source_Filename:
      return {&info.source_filename(), Info::Source_Filename_Bit};
    case WT_Class_Code::Subject: return {&info.subject(), Info::Subject_Bit};
    case WT_Class_Code::Title: return {&info.title(), Info::Title_Bit};
    default: return {nullptr, 0};
  }
}

// The creator texts of the four producer builds whose millimetre plot infos are written in
// inch values. They are matched anywhere in the text, in this order.
const char* const Old_Creators[] = {
    "Genuine Draftix Mark4i (9.05",
    "Genuine Draftix Mark4 (9.0",
    "Genuine Draftix Mark4i (U",
    "Genuine Draftix Mark4 (T",
};

}  // namespace

WT_Result::Enum WT_Informational::default_action(WT_Object& object, WT_File& file) {
  auto* read = dynamic_cast<WT_Informational*>(&object);
  if (read == nullptr) return WT_Result::Result_Not_Supported;
  WT_Drawing_Info& info = file.current_rendition().drawing_info();
  const Member member = member_of(info, read->class_code());
  if (member.text == nullptr) return WT_Result::Result_Not_Supported;
  if (WT_Result::Enum result = member.text->m_text.assign(read->m_text)) throw WT_Result(result);
  info.mark_changed(member.bit);
  // The flag only matters to the plot infos that follow; a check that cannot run costs the
  // rescale, not the text.
  check_creator(object, file);
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Informational::check_creator(WT_Object& object, WT_File& file) {
  if (object.class_code() != WT_Class_Code::Creator) return WT_Result::Result_Done;
  WT_Toolkit_String& text = static_cast<WT_Informational&>(object).m_text;
  if (text.is_empty()) return WT_Result::Result_Done;
  const DWFCore::DWFWChar* wide = text.wide_text();
  if (wide == nullptr) return WT_Result::Result_No_Memory;
  // Two bytes per unit leave room for any code page's double-byte characters, as the system
  // conversion may need; the stand-in takes one.
  const int64_t size = 2 * static_cast<int64_t>(text.length()) + 1;
  std::unique_ptr<char[]> narrow(new (std::nothrow) char[static_cast<size_t>(size)]);
  if (!narrow) return WT_Result::Result_No_Memory;
  const int converted = Win32::WideCharToMultiByte(Win32::CP_ACP, 0, wide, -1, narrow.get(),
                                                   static_cast<int>(size), nullptr, nullptr);
  if (converted <= 0) return WT_Result::Result_Done;
  narrow[static_cast<size_t>(converted - 1)] = 0;
  for (const char* creator : Old_Creators) {
    if (std::strstr(narrow.get(), creator) != nullptr) {
      file.heuristics().set_old_creator(true);
      break;
    }
  }
  return WT_Result::Result_Done;
}
