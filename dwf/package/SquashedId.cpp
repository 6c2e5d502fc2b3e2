// tSquashedId: taking the provider's text into the id's place.
#include "dwf/package/SquashedId.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace DWFToolkit::detail {

bool tSquashedId::take(const DWFCore::DWFString& text) {
  static_assert(kChars > 16 && kChars <= 24, "the units are read as three blocks of eight");
  if (text.chars() != kChars) return false;
  const DWFCore::DWFWChar* units = text;
  char bytes[kChars];
#if defined(__SSE2__)
  // Three blocks of eight units, the last overlapping the second. Each unit must be one that a
  // value carries as it is: from 0x20 to 0x7F (compared as signed 16-bit values, so units from
  // 0x8000 up fail the lower bound), less '"', '&', '\'', '<' and '>' ("&" and "'" are the
  // units whose value with bit 0 set is 0x27, "<" and ">" those whose value with bit 1 set is
  // 0x3E).
  const auto load = [](const DWFCore::DWFWChar* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
  const __m128i blocks[3] = {load(units), load(units + 8), load(units + kChars - 8)};
  __m128i refused = _mm_setzero_si128();
  for (const __m128i& block : blocks) {
    const __m128i outside = _mm_or_si128(_mm_cmpgt_epi16(block, _mm_set1_epi16(0x7F)),
                                         _mm_cmplt_epi16(block, _mm_set1_epi16(0x20)));
    const __m128i quote = _mm_cmpeq_epi16(block, _mm_set1_epi16('"'));
    const __m128i ampersandOrApostrophe =
        _mm_cmpeq_epi16(_mm_or_si128(block, _mm_set1_epi16(1)), _mm_set1_epi16(0x27));
    const __m128i angle = _mm_cmpeq_epi16(_mm_or_si128(block, _mm_set1_epi16(2)), _mm_set1_epi16(0x3E));
    refused = _mm_or_si128(refused, _mm_or_si128(_mm_or_si128(outside, quote), _mm_or_si128(ampersandOrApostrophe, angle)));
  }
  if (_mm_movemask_epi8(refused) != 0) return false;
  _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes), _mm_packus_epi16(blocks[0], blocks[0]));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes + 8), _mm_packus_epi16(blocks[1], blocks[1]));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes + kChars - 8), _mm_packus_epi16(blocks[2], blocks[2]));
#else
  for (std::size_t i = 0; i < kChars; ++i) {
    if (!DWFCore::detail::IsPlainXMLUnit(units[i])) return false;
    bytes[i] = static_cast<char>(units[i]);
  }
#endif
  std::memcpy(_text, bytes, kChars);
  return true;
}

}  // namespace DWFToolkit::detail
