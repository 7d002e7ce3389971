#pragma once
// A value that decides where walkers may go: a cell's chips, ruin and building, a
// building's kind, whether a ruin was found, the rows that say what blocks. Every
// change bumps passability_version.
#include <cstdint>

#include "game/core/watched_int.h"

inline uint64_t passability_version = 1;

struct PassRule {
  static constexpr bool moves(int from, int to) { return from != to; }
  static uint64_t& version() { return passability_version; }
};
using PassField = WatchedInt<PassRule>;
