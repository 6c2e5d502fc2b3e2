// The vertical alignment: its comparison, its keywords and its two stream forms.
#include "w2d/TextVAlign.h"

#include <iterator>

#include "w2d/TextAttributeForms.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"

namespace {

// Ties the vertical alignment to the shared text-attribute reader and writer by means of one table
// of keywords and a form description. An alignment is an index into this table, so the order must
// match the Alignment enum.
const char* const keywords[] = {"Descentline", "Baseline", "Halfline", "Capline", "Ascentline"};
constexpr WT_Text_Attribute_Forms::Form form = {"(TextVAlign ", 373, keywords,
                                                static_cast<int32_t>(std::size(keywords)), 1, false};

}  // namespace

WT_Result::Enum WT_Text_VAlign::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_text_valign(), file);
}

// The class code is compared first, which is what makes the downcast below valid.
bool WT_Text_VAlign::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Text_VAlign) return false;
  return static_cast<const WT_Text_VAlign&>(other).m_alignment == m_alignment;
}

const char* WT_Text_VAlign::keyword(int32_t alignment) noexcept {
  // The range test guards the array index: 4 gives "Ascentline", while -1 and 5 both fall back to
  // entry 1.
  return keywords[alignment >= 0 && alignment < form.keyword_count ? alignment : form.default_value];
}

WT_Result::Enum WT_Text_VAlign::emit(WT_File& file) {
  return WT_Text_Attribute_Forms::write(form, m_alignment, 0, file);
}

WT_Result::Enum WT_Text_VAlign::read_operands(const WT_Opcode& opcode, WT_File& file) {
  // The shared reader also takes an offset; this attribute has none, so the value is dropped.
  int32_t no_offset = 0;
  return WT_Text_Attribute_Forms::read(form, m_stage, m_alignment, no_offset, m_materialized, opcode, file);
}

WT_Result::Enum WT_Text_VAlign::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Text_VAlign_Action);
}
