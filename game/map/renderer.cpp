/*
 * Paints the map image at 16 pixels a cell from map_d, the building and ruin records and the
 * catalogue. Each cell shows a building picture, a found ruin, or terrain with its upper chip,
 * crop stage and flowers. Building looks and picture names come from the function pointers in
 * picture_rules; while those are null, building cells fall back to ruin or terrain drawing.
 * redraw_map paints everything, works each building's look out once from a single head count, and
 * refreshes the eighth-size copy; redraw_cell and redraw_obj_cells repaint single cells. Drawing a
 * found ruin also rewrites its cells' ground to land in map_d.
 */
#include "game/map/renderer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/images.h"
#include "game/core/my.h"
#include "game/core/surfaces.h"
#include "game/world/calendar.h"
#include "game/map/autotiles.h"
#include "game/map/cells.h"
#include "game/map/chips.h"
#include "game/map/crop_at.h"
#include "game/map/minimap.h"
#include "game/world/records.h"
#include "platform/canvas.h"

// constinit puts the null pointers in place before any dynamic start-up code runs, so drawing
// before the simulation sets them reads nulls.
constinit PictureRules picture_rules;

namespace {
// Six flower sorts by the four seasons, spring first. flower_picture picks the row from the cell's
// position and the column from the season.
const char* const flower_table[6][4] = {
    {"flower_margaret.bmp", "flower_margaret1.bmp", "flower_margaret2.bmp", "flower_margaret3.bmp"},
    {"flower_azisai0.bmp", "flower_azisai.bmp", "flower_azisai.bmp", "flower_azisai1.bmp"},
    {"flower_garbera.bmp", "flower_garbera.bmp", "flower_garbera1.bmp", "flower_garbera2.bmp"},
    {"flower_asura1.bmp", "flower_asura.bmp", "flower_asura.bmp", "flower_asura2.bmp"},
    {"flower_sumire.bmp", "flower_sumire.bmp", "flower_sumire1.bmp", "flower_sumire2.bmp"},
    {"flower_spring.bmp", "flower_spring1.bmp", "flower_spring2.bmp", "flower_spring2.bmp"},
};

// Named pictures are see-through at their bottom-left colour.
void draw_at_cell(const std::string& name, int x, int y) {
  Bitmap& pic = get_image(name, 1);
  pic.set_transparent_auto();
  map_image().canvas().draw(x * 16, y * 16, pic);
}

void copy_cell(const Bitmap& pic, int x, int y) {
  // An opaque 16x16 copy from the picture's top-left, covering whatever was painted in that cell.
  map_image().canvas().copy_rect({x * 16, y * 16, x * 16 + 16, y * 16 + 16}, pic, {0, 0, 16, 16});
}

void draw_building(int b, int x, int y, const std::string& name) {
  const tobj& o = obj[b];
  const tbuild& kind = build_table[o.build];
  // Ground works without their own chip paint their picture opaquely into each cell they cover,
  // one cell per call.
  if (kind.category == build_category::ground_work && kind.own_chip != 1) {
    copy_cell(get_image(name, 1), x, y);
    return;
  }
  if (x != o.x || y != o.y) return;  // the anchor paints the whole footprint
  Canvas& world = map_image().canvas();
  // The anchor repaints ground and upper chip under the whole footprint before the picture, so no
  // old pixels show through its transparent parts. The upper chip here skips the seasonal swap.
  // Other footprint cells paint nothing when drawn alone.
  for (int fx = o.x; fx <= o.x + o.xw - 1; ++fx)
    for (int fy = o.y; fy <= o.y + o.yw - 1; ++fy) {
      const tcell& c = map_d[fx][fy];
      if (c.chip == ground_chip::land || c.chip == ground_chip::flower_bed || c.chip == ground_chip::field ||
          c.chip == ground_chip::bridge_row || c.chip == ground_chip::bridge_column)
        draw_auto_chip(c.chip, fx, fy);
      else
        copy_cell(chip_pic[c.chip], fx, fy);
      world.draw(fx * 16, fy * 16, chip2_pic[c.chip2]);
    }
  draw_at_cell(name, x, y);
}

void draw_found_ruin(int r, int x, int y) {
  const truin& ru = ruin_table[r];
  // Only the anchor cell draws. It sets each covered cell's ground to land and clears its upper
  // chip in map_d itself, not only on screen, then draws the ruin picture once.
  if (x != ru.x || y != ru.y) return;
  for (int fx = ru.x; fx <= ru.x + ru.xw - 1; ++fx)
    for (int fy = ru.y; fy <= ru.y + ru.yw - 1; ++fy) {
      map_d[fx][fy].chip = ground_chip::land;
      map_d[fx][fy].chip2 = 0;
      draw_auto_chip(ground_chip::land, fx, fy);
    }
  draw_at_cell(ru.pic, x, y);
}

void draw_terrain(int x, int y) {
  const tcell& c = map_d[x][y];
  draw_auto_chip(c.chip, x, y);
  // Bridge cells lay picture 4 of the bridge kind for their direction over the ground.
  if (c.chip == ground_chip::bridge_row) draw_at_cell(build_table[build_kind::bridge].pic[4], x, y);
  if (c.chip == ground_chip::bridge_column) draw_at_cell(build_table[build_kind::bridge_vertical].pic[4], x, y);
  if (c.chip2 != 0) map_image().canvas().draw(x * 16, y * 16, chip2_pic[seasonal_chip2(c.chip2, my.season)]);
  if (c.chip == ground_chip::field) {
    // A field cell without a crop kind shows its ground only.
    int k = get_crop_build_at(x, y);
    if (k >= 1) {
      const int grow_time = picture_rules.crop_grow_time != nullptr ? picture_rules.crop_grow_time(x, y) : 0;
      std::string pic = crop_stage_picture(k, grow_time, c.grow);
      if (!pic.empty()) draw_at_cell(pic, x, y);
    }
  }
  if (c.chip == ground_chip::flower_bed) draw_at_cell(flower_picture(x, y, my.season), x, y);
  if (c.chip == ground_chip::flower_shore)
    draw_at_cell(my.season <= season::summer ? "flower_sand1.bmp" : "flower_sand0.bmp", x, y);
}
}  // namespace

int seasonal_chip2(int u, int season) {
  // Only trees change in autumn. In winter, trees, iron ore and mountains take their winter chips.
  if (season == season::autumn && u == upper_chip::tree) return upper_chip::tree_autumn;
  if (season == season::winter) {
    switch (u) {
      case upper_chip::tree:
        return upper_chip::tree_winter;
      case upper_chip::iron_ore:
        return upper_chip::iron_ore_winter;
      case upper_chip::mountain:
        return upper_chip::mountain_winter;
      case upper_chip::tree2:
        return upper_chip::tree2_winter;
      default: break;
    }
  }
  return u;
}

std::string crop_stage_picture(int k, int t, int g) {
  const tbuild& kind = build_table[k];
  std::string name = kind.pic[4];
  // Stages use pictures 4 to 7 of the kind. With t 30, growth 0-9 shows 4, 10-19 shows 5, 20-28
  // shows 6, and 29 or more shows 7.
  if (g >= t / 3) name = kind.pic[5];
  if (g >= (t / 3) * 2) name = kind.pic[6];
  if (g >= t - 1) name = kind.pic[7];
  return name;
}

std::string flower_picture(int x, int y, int season) {
  // The row changes every 5 columns and every 3 rows: x 12, y 7 gives 2 + 2 = 4. The fold keeps
  // negative sums in 0..5, and the season is clamped to 1..4.
  int i = (x / 5 + y / 3) % 6;
  if (i < 0) i += 6;
  int s = std::clamp(season, 1, 4) - 1;
  return flower_table[i][s];
}

namespace {
// A building cell takes the building's look when one was worked out for the
// redraw, else its own.
void draw_cell(int x, int y, const ObjLook* look) {
  // A building whose picture name comes back empty, and any building while either rule is unset,
  // falls through to the ruin and terrain drawing.
  const tcell& c = map_d[x][y];
  int b = c.flug;
  if (b >= 1 && !obj[b].name.empty()) {
    std::string name;
    if (picture_rules.obj_picture != nullptr && picture_rules.obj_look != nullptr)
      name = picture_rules.obj_picture(b, x, y, look != nullptr ? *look : picture_rules.obj_look(b, nullptr));
    if (!name.empty()) {
      draw_building(b, x, y, name);
      return;
    }
  }
  int r = c.ruin;
  if (r >= 1 && ruin_table[r].found == 1) {
    draw_found_ruin(r, x, y);
    return;
  }
  draw_terrain(x, y);
}
}  // namespace

// Coordinates are clamped to the map, and the building's look is worked out afresh with null
// heads.
void redraw_cell(int x, int y) { draw_cell(std::clamp(x, 0, map_cols - 1), std::clamp(y, 0, map_rows - 1), nullptr); }

void redraw_obj_cells(int i) {
  const tobj& o = obj[i];
  if (o.xw <= 0 || o.yw <= 0) return;
  // The look of building i is worked out once for the whole footprint; an unnamed record or an
  // unset rule gives a default look. Cells now held by another building get nullptr and work out
  // their own look. Clamping can draw an edge cell more than once.
  const ObjLook look = o.name.empty() || picture_rules.obj_look == nullptr ? ObjLook{} : picture_rules.obj_look(i, nullptr);
  for (int fx = o.x; fx <= o.x + o.xw - 1; ++fx)
    for (int fy = o.y; fy <= o.y + o.yw - 1; ++fy) {
      const int x = std::clamp(fx, 0, map_cols - 1), y = std::clamp(fy, 0, map_rows - 1);
      draw_cell(x, y, map_d[x][y].flug == i ? &look : nullptr);
    }
}

void redraw_map() {
  Bitmap& world = map_image();
  // The image is resized only when the world size changed, and is cleared to black before every
  // cell is drawn.
  if (world.width() != world_w || world.height() != world_h) world.resize(world_w, world_h);
  world.fill(colors::black);
  // Each building's look once, its head counts from one sweep over the islanders.
  static ObjHeadCounts heads;
  count_obj_heads(heads);
  static std::vector<ObjLook> looks(obj.last + 1);
  static std::vector<char> looked(obj.last + 1);
  // The marks are cleared on each redraw, so each building's look follows the current counts and
  // is computed at the first of its cells met in the scan.
  std::fill(looked.begin(), looked.end(), 0);
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) {
      const int b = map_d[x][y].flug;
      if (b < 1 || b > obj.last || obj[b].name.empty()) {
        draw_cell(x, y, nullptr);
        continue;
      }
      if (looked[static_cast<size_t>(b)] == 0) {
        if (picture_rules.obj_look != nullptr) looks[static_cast<size_t>(b)] = picture_rules.obj_look(b, &heads);
        looked[static_cast<size_t>(b)] = 1;
      }
      draw_cell(x, y, &looks[static_cast<size_t>(b)]);
    }
  Bitmap& eighth = surfaces.bmp_pool[pool_slot::eighth_map];
  Bitmap& mini = surfaces.bmp_pool[pool_slot::mini_map];
  // The eighth copy squeezes the whole world image into a fixed 400x240. The minimap surface is
  // only resized and blanked here.
  eighth.resize(400, 240);
  mini.resize(get_minimap_width(), get_minimap_height());
  mini.fill(colors::black);
  eighth.fill(colors::black);
  eighth.canvas().copy_rect({0, 0, 400, 240}, world, {0, 0, world_w, world_h});
  my.small_map_ready = 0;
}
