// Splitting an embed's MIME type. Reading and writing come with the embed forms.
#include "w2d/Embed.h"

#include <cstring>

#include "w2d/stream/File.h"

WT_Embed::~WT_Embed() = default;

WT_Result::Enum WT_Embed::set_mime(const char* text, WT_File& file) {
  const char* type_end = text;
  const char* subtype = nullptr;
  const char* subtype_end = nullptr;
  const char* format = nullptr;
  if (text != nullptr) {
    type_end = text + std::strcspn(text, "/;");
    if (const char* slash = std::strchr(text, '/')) {
      subtype = slash + 1;
      subtype_end = subtype + std::strcspn(subtype, ";");
    }
    if (const char* semicolon = std::strchr(text, ';')) format = semicolon + 1;
  }
  const auto length = [](const char* begin, const char* end) {
    return begin == nullptr ? 0 : static_cast<int32_t>(end - begin);
  };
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
