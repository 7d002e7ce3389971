/*
 * Computes production and growth times, starting from the kind's grow_time. get_obj_work_time
 * shortens a building's time by nearby monuments with their offering level, the temple, ruin
 * fertility and harvest levels. get_crop_grow_time applies only the temple and ruin fertility to a
 * single cell. Both floor the result at shortest_time.
 */
#include "game/sim/town/growth.h"

#include <algorithm>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/crop_at.h"
#include "game/map/queries.h"
#include "game/sim/town/obj.h"

namespace {

constexpr int shortest_time = 2;
constexpr int fertility_effect = 1;

// A monument's offering level shortens the crops near it by a tenth a level,
// from a tenth at level 0; levels above 3 do nothing.
int shorten_by_offering(int t, int monument) {
  const int level = my.offering_level[monument];
  if (level < 0 || level > 3) return t;
  // Example: t 100 gives 90 at level 0, 70 at level 2 and 60 at level 3.
  return t * (9 - level) / 10;
}

// The temple takes a tenth and one more.
int shorten_by_temple(int t) { return t * 9 / 10 - 1; }

bool near_obj(int monument, int i) { return count_build_near_obj(monument, i, build_table[monument].radius) >= 1; }

bool is_one_of(int k, std::initializer_list<int> kinds) { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); }

}  // namespace

int get_obj_work_time(int i) {
  const tobj& o = obj[i];
  const int k = o.build;
  int t = build_table[k].grow_time;
  if (is_one_of(k, {build_kind::wheat_field, build_kind::rice_field, build_kind::corn_field}) &&
      near_obj(build_kind::shrine, i))
    t = shorten_by_offering(t, build_kind::shrine);
  if (is_one_of(k, {build_kind::tomato_field, build_kind::grape_field, build_kind::potato_field}) &&
      near_obj(build_kind::scarecrow, i))
    t = shorten_by_offering(t, build_kind::scarecrow);
  if (k == build_kind::peanuts_field && near_obj(build_kind::hanging_eye, i))
    t = shorten_by_offering(t, build_kind::hanging_eye);
  if (k == build_kind::rice_field && near_obj(build_kind::rice_straw_bag, i))
    t = shorten_by_offering(t, build_kind::rice_straw_bag);
  // Any crop kind near the temple: t 100 becomes 100 * 9 / 10 - 1 = 89.
  if (build_table[k].crop >= 1 && near_obj(build_kind::island_stone_temple, i)) t = shorten_by_temple(t);
  t -= sum_ruin_effect(fertility_effect, pixel_to_cell(o.cx), pixel_to_cell(o.cy));
  // Harvest levels compound: t 100 becomes 100 - 11 = 89 at level 1, then 89 - 12 = 77 at level 2.
  if (my.harvest >= 1) t -= t / 10 + 1;
  if (my.harvest >= 2) t -= t / 8 + 1;
  // In creative mode every time is the shortest, whatever came before.
  if (creative_mode != 0) t = shortest_time;
  return std::max(t, shortest_time);
}

int get_crop_grow_time(int x, int y) {
  const int k = get_crop_build_at(x, y);
  int t = build_table[k].grow_time;
  if (count_build_near_cell(build_kind::island_stone_temple, x, y,
                            build_table[build_kind::island_stone_temple].radius) >= 1)
    t = shorten_by_temple(t);
  t -= sum_ruin_effect(fertility_effect, x, y);
  return std::max(t, shortest_time);
}
