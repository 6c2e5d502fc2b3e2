// The text background: its comparison, its keywords and its two stream forms.
#include "w2d/TextBackground.h"

#include <iterator>

#include "w2d/TextAttributeForms.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"

namespace {

// Binds the text background to the shared keyword record code. The form below describes the
// record, and emitting and reading pass it on together with the object's own value, offset and
// stage, so an interrupted read resumes from the object. The table's order must follow the
// Background values, because a value is used directly as an index.
const char* const keywords[] = {"None", "Ghosted", "Solid"};
constexpr WT_Text_Attribute_Forms::Form form = {"(TextBackground ", 375, keywords,
                                                static_cast<int32_t>(std::size(keywords)), 0, true};

}  // namespace

WT_Result::Enum WT_Text_Background::emit_if_changed(WT_File& file) {
  // The current rendition's background is the one compared against.
  return emit_when_different(*this, file.current_rendition().modify_text_background(), file);
}

bool WT_Text_Background::operator==(const WT_Attribute& other) const {
  // The class is checked first because the static_cast below checks nothing. The read stage takes
  // no part in the comparison.
  if (other.class_code() != WT_Class_Code::Text_Background) return false;
  const auto& background = static_cast<const WT_Text_Background&>(other);
  return background.m_background == m_background && background.m_offset == m_offset;
}

const char* WT_Text_Background::keyword(int32_t background) noexcept {
  return keywords[background >= 0 && background < form.keyword_count ? background : form.default_value];
}

WT_Result::Enum WT_Text_Background::emit(WT_File& file) {
  return WT_Text_Attribute_Forms::write(form, m_background, m_offset, file);
}

WT_Result::Enum WT_Text_Background::read_operands(const WT_Opcode& opcode, WT_File& file) {
  return WT_Text_Attribute_Forms::read(form, m_stage, m_background, m_offset, m_materialized, opcode, file);
}

WT_Result::Enum WT_Text_Background::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Text_Background_Action);
}
