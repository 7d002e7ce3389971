/*
 * Searches the building catalogue from kind 299 down, so when several kinds share a field's upper
 * chip the highest kind is returned.
 */
#include "game/map/crop_at.h"

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/map/cells.h"

int get_crop_build_at(int x, int y) {
  const tcell& c = map_d[x][y];
  if (c.chip != ground_chip::field || c.chip2 == 0) return -1;
  for (int k = 299; k >= 1; --k)
    if (build_table[k].chip == ground_chip::field && build_table[k].chip2 == c.chip2) return k;
  return -1;
}
