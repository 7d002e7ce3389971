#pragma once
// The largest values the island file takes back, and the add that stops there.
// A counter that play keeps raising stops at its limit, so neither a long game
// nor an edge value read from a file ever writes an island that no longer loads.
#include <algorithm>

namespace saved_limit {
// A record's store, stock or counter: summed over all 2000 buildings it still fits.
inline constexpr int amount = 1'000'000;
// An island-wide counter.
inline constexpr int total = 1'000'000'000;
// Years either way: the calendar, ages, lifespans and their bonuses.
inline constexpr int years = 100'000;
}  // namespace saved_limit

// v + n, stopping at `limit`: the top when n adds, the bottom when it takes. A
// value already past the limit is left where it is. Worked out wide, so no
// value of v or n overflows.
constexpr int add_capped(int v, int n, int limit) {
  const long long sum = static_cast<long long>(v) + n;
  if (n >= 0 && sum > limit) return std::max(v, limit);
  if (n < 0 && sum < limit) return std::min(v, limit);
  return static_cast<int>(sum);
}

// v + n (n >= 0) for a clock that is read by its remainders: past `limit` it
// steps back by `period`, a multiple of every remainder read from it, so each
// cadence goes on unchanged.
constexpr int add_wrapped(int v, int n, int limit, int period) {
  const long long sum = static_cast<long long>(v) + n;
  return static_cast<int>(sum > limit ? sum - period : sum);
}
