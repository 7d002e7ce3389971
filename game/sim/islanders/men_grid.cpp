/*
 * Fills the 50×30 buckets lazily from the islander table. near() then copies every bucket that the
 * square x±r, y±r touches into one reused vector, so each call overwrites the result of the one
 * before.
 */
#include "game/sim/islanders/men_grid.h"

#include "game/sim/islanders/man.h"

MenGrid men_grid;

void MenGrid::build() {
  for (auto& b : buckets_) b.clear();
  for (int m = 1; m <= man.last; ++m) {
    const tman& p = man[m];
    if (p.name.empty()) continue;
    buckets_[bucket_of(p.y, rows) * cols + bucket_of(p.x, cols)].push_back(m);
  }
  valid_ = true;
}

const std::vector<int>& MenGrid::near(int x, int y, int r) {
  if (!valid_) build();
  found_.clear();
  const int x0 = bucket_of(x - r, cols), x1 = bucket_of(x + r, cols);
  const int y0 = bucket_of(y - r, rows), y1 = bucket_of(y + r, rows);
  for (int by = y0; by <= y1; ++by)
    for (int bx = x0; bx <= x1; ++bx) {
      const auto& b = buckets_[by * cols + bx];
      found_.insert(found_.end(), b.begin(), b.end());
    }
  // Each bucket holds its slots in ascending order, but the copied buckets do not follow one
  // another in order; sorting restores slot order across them.
  std::sort(found_.begin(), found_.end());
  return found_;
}
