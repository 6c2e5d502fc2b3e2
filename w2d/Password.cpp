// The password bytes. Reading and writing come with the block references.
#include "w2d/Password.h"

#include <cstddef>

WT_Password::~WT_Password() = default;

void WT_Password::set(int32_t count, const uint8_t* bytes) noexcept {
  m_bytes.fill(0);
  if (bytes == nullptr) return;
  for (int32_t i = 0; i < count && i < Size; ++i) m_bytes[static_cast<std::size_t>(i)] = bytes[i];
}
