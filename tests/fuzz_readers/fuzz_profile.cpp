// dat2/my.dat as any lines: the reader keeps the values it read before a bad
// line; what it keeps writes a profile that reads back whole and the same.
#include <string>

#include "game/core/my.h"
#include "game/shell/profile.h"
#include "tests/fuzz_readers/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static_cast<tmy_profile&>(my) = tmy_profile{};
  const std::vector<std::string> lines = fuzz_lines(data, size);
  profile_from_lines(lines);
  const std::vector<std::string> kept = profile_to_lines();
  if (static_cast<int>(kept.size()) != kProfileLines) fuzz_fail("the profile writes " + std::to_string(kept.size()) + " lines");
  if (!profile_from_lines(kept)) fuzz_fail("the profile kept writes a file that is refused");
  if (profile_to_lines() != kept) fuzz_fail("the profile kept reads back as another profile");
  return 0;
}
