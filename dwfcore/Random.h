// The project's random source and tick counter. Skip-list levels and the portable UUID
// generator draw from one process-wide source of 15-bit values (0 to 32767), the range their
// thresholds were designed for; the C library's rand() here reaches 2^31 - 1, which would make
// those thresholds meaningless.
#ifndef DWFCORE_RANDOM_H
#define DWFCORE_RANDOM_H

#include <cstdint>

namespace DWFCore {

// Largest value DWFRandom returns.
constexpr int kDWFRandomMax = 32767;

// Next draw, 0 to kDWFRandomMax. Not locked: like the C library's generator, concurrent callers
// may see repeated draws, never an invalid one.
int DWFRandom() noexcept;

// Restarts the sequence from seed.
void DWFSeedRandom(uint32_t seed) noexcept;

// Replaces the draws by source() until called again with null (tests use it to script draws).
// While a source is installed, DWFSeedRandom has no effect on the draws.
typedef int (*DWFRandomSource)();
void DWFSetRandomSource(DWFRandomSource source) noexcept;

// Low 32 bits of a monotonic high-resolution counter (nanoseconds).
uint32_t DWFCurrentTicks() noexcept;
// The whole 64-bit counter.
uint64_t DWFCurrentTicks64() noexcept;

}  // namespace DWFCore

#endif
