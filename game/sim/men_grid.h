#pragma once
// Islanders bucketed by position, so "who stands near this point" looks at a few
// buckets instead of every islander. Built on first use after invalidate().
#include <array>
#include <vector>

class MenGrid {
 public:
  // Islanders may have moved or come and gone.
  void invalidate() { valid_ = false; }
  // Islanders in use that may stand within r pixels of (x, y), in slot order (a
  // superset: the caller measures).
  const std::vector<int>& near(int x, int y, int r);

 private:
  static constexpr int bucket_px = 64;
  static constexpr int cols = 3200 / bucket_px;
  static constexpr int rows = 1920 / bucket_px;
  void build();
  std::array<std::vector<int>, cols * rows> buckets_;
  std::vector<int> found_;
  bool valid_ = false;
};

extern MenGrid men_grid;
