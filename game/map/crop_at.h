#pragma once
// The crop or fruit-tree kind growing on a field cell.

// -1 unless the cell is field ground (6) with an upper chip; otherwise the highest
// kind 1..299 whose catalogue ground is 6 and upper chip is the cell's, or -1.
int get_crop_build_at(int x, int y);
