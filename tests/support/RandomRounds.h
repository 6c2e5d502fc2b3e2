// The length of the fixed-seed random drivers: a few rounds, cheap enough for every CI run, or
// as many as DWF_RANDOM_ROUNDS says for a longer search by hand. The seed is fixed, so a round
// that fails fails again; each driver names the seed and round it was in.
#ifndef TESTS_SUPPORT_RANDOMROUNDS_H
#define TESTS_SUPPORT_RANDOMROUNDS_H

#include <cstdlib>

namespace dwftest {

inline int randomRounds(int ciRounds) {
  const char* requested = std::getenv("DWF_RANDOM_ROUNDS");
  if (requested == nullptr || *requested == 0) return ciRounds;
  char* end = nullptr;
  const long rounds = std::strtol(requested, &end, 10);
  return *end == 0 && rounds > 0 && rounds < 100000000 ? static_cast<int>(rounds) : ciRounds;
}

}  // namespace dwftest

#endif
