/*
 * Works out how many time units a crop takes to grow. get_obj_work_time starts from the building
 * kind's grow_time and shortens it in turn: by nearby monuments matched to the crop (scaled by
 * their offering level), by a stone temple, by ruin fertility and by harvest upgrades. Creative
 * mode forces the shortest time. get_crop_grow_time does the same for a single field cell, with
 * only the temple and the ruins. Neither result goes below 2.
 */
#include "game/sim/growth.h"

#include <algorithm>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/crop_at.h"
#include "game/map/queries.h"
#include "game/sim/obj.h"

namespace {

// Every grow time is raised to at least this.
constexpr int shortest_time = 2;
constexpr int fertility_effect = 1;

namespace kind {
// These kind numbers index build_table.
constexpr int wheat_field = 7;
constexpr int tomato_field = 8;
constexpr int peanuts_field = 9;
constexpr int grape_field = 10;
constexpr int potato_field = 11;
constexpr int rice_field = 200;
constexpr int corn_field = 201;
constexpr int shrine = 292;
constexpr int scarecrow = 297;
constexpr int hanging_eye = 298;
constexpr int rice_straw_bag = 302;
constexpr int stone_temple = 306;
}  // namespace kind

// A monument's offering level shortens the crops near it by a tenth a level,
// from a tenth at level 0; levels above 3 do nothing.
int shorten_by_offering(int t, int monument) {
  const int level = my.offering_level[monument];
  if (level < 0 || level > 3) return t;
  // Integer maths: t = 100 gives 90, 80, 70, 60 for levels 0 to 3, and t = 5 at level 0 gives 45 /
  // 10 = 4.
  return t * (9 - level) / 10;
}

// The temple takes a tenth and one more.
int shorten_by_temple(int t) { return t * 9 / 10 - 1; }

// True when at least one building of the monument's kind stands within that kind's radius of
// building i.
bool near_obj(int monument, int i) { return count_build_near_obj(monument, i, build_table[monument].radius) >= 1; }

bool is_one_of(int k, std::initializer_list<int> kinds) { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); }

}  // namespace

int get_obj_work_time(int i) {
  const tobj& o = obj[i];
  const int k = o.build;
  int t = build_table[k].grow_time;
  // Each rule works on the t left by the one before, so the effects compound: a rice field near
  // both a shrine and a straw bag is shortened twice, and again if a stone temple is near.
  if (is_one_of(k, {kind::wheat_field, kind::rice_field, kind::corn_field}) && near_obj(kind::shrine, i))
    t = shorten_by_offering(t, kind::shrine);
  if (is_one_of(k, {kind::tomato_field, kind::grape_field, kind::potato_field}) && near_obj(kind::scarecrow, i))
    t = shorten_by_offering(t, kind::scarecrow);
  if (k == kind::peanuts_field && near_obj(kind::hanging_eye, i)) t = shorten_by_offering(t, kind::hanging_eye);
  if (k == kind::rice_field && near_obj(kind::rice_straw_bag, i)) t = shorten_by_offering(t, kind::rice_straw_bag);
  if (build_table[k].crop >= 1 && near_obj(kind::stone_temple, i)) t = shorten_by_temple(t);
  // Ruins may push t below 2; the final max restores the floor.
  t -= sum_ruin_effect(fertility_effect, pixel_to_cell(o.cx), pixel_to_cell(o.cy));
  // Harvest 1 takes a tenth plus one and harvest 2 takes a further eighth plus one: 80 becomes 71,
  // then 71 - 9 = 62.
  if (my.harvest >= 1) t -= t / 10 + 1;
  if (my.harvest >= 2) t -= t / 8 + 1;
  if (creative_mode != 0) t = shortest_time;
  return std::max(t, shortest_time);
}

int get_crop_grow_time(int x, int y) {
  // The cell's crop kind chooses the base time; monuments, harvest upgrades and creative mode do
  // not apply here.
  const int k = get_crop_build_at(x, y);
  int t = build_table[k].grow_time;
  if (count_build_near_cell(kind::stone_temple, x, y, build_table[kind::stone_temple].radius) >= 1)
    t = shorten_by_temple(t);
  t -= sum_ruin_effect(fertility_effect, x, y);
  return std::max(t, shortest_time);
}
