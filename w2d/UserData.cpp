// Reading and writing come with the user-data forms.
#include "w2d/UserData.h"

WT_UserData::WT_UserData(const WT_Toolkit_String& description, int32_t data_size,
                         const uint8_t* data, bool copy)
    : m_description(description) {
  if (WT_Result::Enum result = set_data(data_size, data, copy)) throw WT_Result(result);
}

WT_UserData::~WT_UserData() = default;
