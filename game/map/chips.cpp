/*
 * Builds the 100 chip pictures of each layer by cutting 16-pixel-wide strips held in the bitmap
 * pool. load_chip_sets reloads the ground strip and autotile sheets, tints them and cuts chip_pic
 * from the ground strip. It then does the same for the upper strip, cutting the see-through
 * chip2_pic, and may replace upper chips 7..9 with whole files. init_chip_pictures cuts whatever
 * the slots hold, untinted.
 */
#include "game/map/chips.h"

#include <algorithm>
#include <cstring>

#include "game/map/autotiles.h"
#include "game/core/surfaces.h"
#include "game/core/images.h"
#include "game/core/my.h"
#include "platform/files.h"
#include "platform/image_io.h"

Table<Bitmap, 99, 0> chip_pic;
Table<Bitmap, 99, 0> chip2_pic;

Bitmap& map_image() { return surfaces.bmp_pool[pool_slot::map]; }
Bitmap& chip_sheet(int slot) { return surfaces.bmp_pool[slot]; }

namespace {
// Reads into a temporary first, so a failed read leaves the slot's previous sheet in place.
bool load_slot(int slot, const char* name) {
  Bitmap b;
  if (!load_bmp(game_path(name), b)) return false;
  b.set_transparent_auto();
  surfaces.bmp_pool[slot] = std::move(b);
  return true;
}

bool load_tree(int chip, const char* name) {
  Bitmap b;
  if (!load_bmp(game_path(name), b)) return false;
  b.set_transparent_auto();
  // Tree pictures replace chips after tinting and cutting, so they are neither tinted nor taken
  // from the strip.
  chip2_pic[chip] = std::move(b);
  return true;
}

constexpr int sheet_slots[] = {pool_slot::auto_road,  pool_slot::auto_hill,  pool_slot::auto_sea,
                                 pool_slot::auto_road2, pool_slot::auto_road3, pool_slot::auto_rail};
}  // namespace

void cut_chips(const Bitmap& strip, Table<Bitmap, 99, 0>& out, bool see_through) {
  for (int k = out.first; k <= out.last; ++k) {
    Bitmap& c = out[k];
    if (c.width() != 16 || c.height() != 16) c = Bitmap(16, 16, colors::white);
    for (int r = 0; r < 16; ++r) {
      // Chip k takes strip rows 16k..16k+15, copied as 16 three-byte pixels; chip 29, for example,
      // takes rows 464..479. Rows past the strip, or a strip under 16 pixels wide, come out black.
      int sy = 16 * k + r;
      if (sy < strip.height() && strip.width() >= 16)
        std::memcpy(c.row(r), strip.row(sy), 16 * 3);
      else
        for (int x = 0; x < 16; ++x) c.set_pixel(x, r, colors::black);
    }
    if (see_through)
      c.set_transparent_auto();
    else
      c.transparent = false;
  }
}

void init_chip_pictures() {
  cut_chips(chip_sheet(pool_slot::chip), chip_pic, false);
  cut_chips(chip_sheet(pool_slot::chip2), chip2_pic, true);
  init_auto_pools();
}

Bitmap& tint_chip_bitmap(Bitmap& bmp) {
  for (int y = 0; y < bmp.height(); ++y) {
    uint8_t* p = bmp.row(y);
    for (int x = 0; x < bmp.width(); ++x, p += 3) {
      int b = p[0], g = p[1], r = p[2];
      // Integer steps come first, then clamping. A red of 200 becomes 170 - 15 = 155, while a red
      // of 10 gives 8 - 15 = -7 and ends at 0.
      p[2] = static_cast<uint8_t>(std::clamp(85 * r / 100 - 15, 0, 255));
      p[1] = static_cast<uint8_t>(std::clamp(85 * g / 100 - 10, 0, 255));
      p[0] = static_cast<uint8_t>(std::clamp(85 * b / 100, 0, 255));
    }
  }
  return bmp;
}

void load_chip_sets(int /*value*/) {
  // A missing sheet ends the group; what is left keeps its earlier picture.
  if (load_slot(pool_slot::chip, "cg\\chip.bmp") && load_slot(pool_slot::auto_road, "cg\\auto_road.bmp") && load_slot(pool_slot::auto_hill, "cg\\auto_hill.bmp") &&
      load_slot(pool_slot::auto_sea, "cg\\auto_sea.bmp") && load_slot(pool_slot::auto_road2, "cg\\auto_road2.bmp") && load_slot(pool_slot::auto_road3, "cg\\auto_road3.bmp"))
    load_slot(pool_slot::auto_rail, "cg\\auto_rail.bmp");

  tint_chip_bitmap(chip_sheet(pool_slot::chip));
  for (int s : sheet_slots) tint_chip_bitmap(chip_sheet(s));
  cut_chips(chip_sheet(pool_slot::chip), chip_pic, false);

  // The throw comes only after chip_pic has already been recut from the new ground strip.
  if (!load_slot(pool_slot::chip2, "cg\\chip2.bmp")) throw PictureLoadError("cg\\chip2.bmp");
  tint_chip_bitmap(chip_sheet(pool_slot::chip2));
  cut_chips(chip_sheet(pool_slot::chip2), chip2_pic, true);

  if (my.tree_variant == 1) {
    if (load_tree(7, "cg\\tree2a.bmp") && load_tree(8, "cg\\tree2b.bmp")) load_tree(9, "cg\\tree2.bmp");
  } else if (my.tree_variant == 2) {
    if (load_tree(7, "cg\\tree3a.bmp") && load_tree(8, "cg\\tree3b.bmp")) load_tree(9, "cg\\tree3.bmp");
  }
}
