#pragma once
// Chip pictures: the 100 ground chips and 100 upper chips cut from the tinted
// strips cg/chip.bmp and cg/chip2.bmp, with the island's tree look.
#include "platform/bitmap.h"
#include "platform/table.h"

extern Table<Bitmap, 99, 0> chip_pic;   // ground chips, opaque
extern Table<Bitmap, 99, 0> chip2_pic;  // upper chips, see-through at the bottom-left colour

// The whole-map image (bitmap pool slot 4) and a sheet of the bitmap pool.
Bitmap& map_image();
Bitmap& chip_sheet(int slot);

// Start-up: cuts both chip sets from the untinted strips in slots 2 and 3 and
// fills the autotile pools white.
void init_chip_pictures();
// Reloads, tints and cuts the strips and autotile sheets and swaps in the tree
// look of my.tree_variant. The argument has no effect. A missing cg/chip2.bmp
// raises PictureLoadError; the other files are skipped quietly when missing.
void load_chip_sets(int value);
// Darkens to 85 % and shifts toward blue, in place.
Bitmap& tint_chip_bitmap(Bitmap& bmp);
// Cuts chip k (0..99) from a 16-pixel-wide strip.
void cut_chips(const Bitmap& strip, Table<Bitmap, 99, 0>& out, bool see_through);
