#pragma once
// Islanders bucketed by position, so "who stands near this point" looks at a few
// buckets instead of every islander. Built on first use after invalidate().
#include <algorithm>
#include <array>
#include <vector>

class MenGrid {
 public:
  // Islanders may have moved or come and gone.
  void invalidate() { valid_ = false; }
  // Islanders in use that may stand within r pixels of (x, y), in slot order (a
  // superset: the caller measures).
  const std::vector<int>& near(int x, int y, int r);
  // Whether pred(m) holds for some islander m in the buckets within r pixels of
  // (x, y), in no particular order; stops at the first.
  template <class Pred>
  bool any_near(int x, int y, int r, Pred pred) {
    if (!valid_) build();
    const int x0 = bucket_of(x - r, cols), x1 = bucket_of(x + r, cols);
    const int y0 = bucket_of(y - r, rows), y1 = bucket_of(y + r, rows);
    for (int by = y0; by <= y1; ++by)
      for (int bx = x0; bx <= x1; ++bx)
        for (int m : buckets_[by * cols + bx])
          if (pred(m)) return true;
    return false;
  }

 private:
  static constexpr int bucket_px = 64;
  static constexpr int cols = 3200 / bucket_px;
  static constexpr int rows = 1920 / bucket_px;
  void build();
  static int bucket_of(int v, int count) { return std::clamp(v / bucket_px, 0, count - 1); }
  std::array<std::vector<int>, cols * rows> buckets_;
  std::vector<int> found_;
  bool valid_ = false;
};

extern MenGrid men_grid;
