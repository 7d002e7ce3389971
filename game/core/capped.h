#pragma once
// The largest values the saves take back, and arithmetic on values read from
// them, which may lie anywhere in their readers' ranges. A counter that play
// keeps raising stops at its limit, so neither a long game nor an edge value read
// from a file ever writes a save that no longer loads; sums and products are made
// wide and brought back where an int (or the field's reader) holds them.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace saved_limit {
// A record's store, stock or counter: summed over all 2000 buildings it still fits.
inline constexpr int amount = 1'000'000;
// An island-wide counter.
inline constexpr int total = 1'000'000'000;
// Years either way: the calendar, ages, lifespans and their bonuses.
inline constexpr int years = 100'000;
}  // namespace saved_limit

constexpr int int_max = std::numeric_limits<int>::max();

// A wide result brought back into [lo, hi], by default the int range.
constexpr int clamp_to_int(int64_t v, int lo = std::numeric_limits<int>::min(), int hi = int_max) {
  return static_cast<int>(std::clamp<int64_t>(v, lo, hi));
}

// v + n, stopping at `limit`: the top when n adds, the bottom when it takes. A
// value already past the limit is left where it is. Worked out wide, so no
// value of v or n overflows.
constexpr int add_capped(int v, int n, int limit) {
  const int64_t sum = int64_t{v} + n;
  if (n >= 0 && sum > limit) return std::max(v, limit);
  if (n < 0 && sum < limit) return std::min(v, limit);
  return static_cast<int>(sum);
}

// v + n (n >= 0) for a clock that is read by its remainders: past `limit` it
// steps back by `period`, a multiple of every remainder read from it, so each
// cadence goes on unchanged.
constexpr int add_wrapped(int v, int n, int limit, int period) {
  const int64_t sum = int64_t{v} + n;
  return static_cast<int>(sum > limit ? sum - period : sum);
}
