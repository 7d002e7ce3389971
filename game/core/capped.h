#pragma once
// Arithmetic on values read from the saves, which may lie anywhere in their
// readers' ranges: done wide, and kept where an int (or the field's reader) holds it.
#include <algorithm>
#include <cstdint>
#include <limits>

constexpr int int_max = std::numeric_limits<int>::max();

// A wide result brought back into [lo, hi], by default the int range.
constexpr int clamp_to_int(int64_t v, int lo = std::numeric_limits<int>::min(), int hi = int_max) {
  return static_cast<int>(std::clamp<int64_t>(v, lo, hi));
}

// Adds to a counter that stops at +-limit: the reader takes back every value it
// writes, however long the play between saves.
constexpr void add_capped(int& v, int add, int limit) { v = clamp_to_int(int64_t{v} + add, -limit, limit); }
