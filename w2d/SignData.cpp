// Reading and writing come with the group forms.
#include "w2d/SignData.h"

WT_SignData::WT_SignData(const WT_Guid_List& guids, int32_t data_length, const uint8_t* data,
                         bool copy)
    : m_guids(guids) {
  if (WT_Result::Enum result = set_data(data_length, data, copy)) throw WT_Result(result);
}

WT_SignData::~WT_SignData() = default;
