// Writing the changed members of a drawing info.
#include "w2d/DrawingInfo.h"

#include <iterator>

WT_Drawing_Info::~WT_Drawing_Info() = default;

WT_Result::Enum WT_Drawing_Info::emit_changed_members(WT_File& file) {
  // The order in which the members go out; each writes under its class's own name.
  WT_Object* const members[] = {
      &m_author,          &m_comments,           &m_creator,
      &m_creation_time,   &m_description,        &m_modification_time,
      &m_source_filename, &m_source_creation_time, &m_source_modification_time,
      &m_named_views,     &m_units,              &m_copyright,
      &m_keywords,        &m_title,              &m_subject,
  };
  const uint32_t bits[] = {
      Author_Bit,          Comments_Bit,           Creator_Bit,
      Creation_Time_Bit,   Description_Bit,        Modification_Time_Bit,
      Source_Filename_Bit, Source_Creation_Time_Bit, Source_Modification_Time_Bit,
      Named_Views_Bit,     Units_Bit,              Copyright_Bit,
      Keywords_Bit,        Title_Bit,              Subject_Bit,
  };
  static_assert(std::size(members) == std::size(bits));
  for (size_t i = 0; i < std::size(bits); ++i) {
    if ((m_changes & bits[i]) == 0) continue;
    if (WT_Result::Enum result = members[i]->emit(file)) return result;
    m_changes &= ~bits[i];
  }
  // Bits that name no member go with the rest.
  m_changes = 0;
  return WT_Result::Result_Done;
}
