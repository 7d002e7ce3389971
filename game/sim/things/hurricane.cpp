// Hurricanes: crossing the island, wrecking light buildings and growing crops, and
// clearing the weather when the last one has gone.
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/effects/spawn.h"
#include "game/map/cells.h"
#include "game/map/renderer.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/world/thing_steps.h"
#include "game/sim/work/tools.h"
#include "platform/random.h"

namespace {
// This is the base speed in pixels per second. fly_hurricane multiplies it by 4 over sea and by 2
// over bare land, then scales it by game speed + 1, and stops it while paused.
constexpr double hurricane_px_per_s = 12.0;
// Being closer than this to its goal counts as arrival.
constexpr int reach_px = 8;
// The pixel row of the exit goal chosen when the hurricane turns.
constexpr int exit_y = 1888;

using namespace hurricane_step;

// Light houses, storages and gathering centres are knocked down; any other building can only lose
// a growing crop.
bool wrecked_kind(int kind) {
  switch (kind) {
    case build_kind::small_house:
    case build_kind::lodge:
    case build_kind::muddy_house:
    case build_kind::cottage:
    case build_kind::herb_storage:
    case build_kind::mushroom_storage:
    case build_kind::wheat_storage:
    case build_kind::corn_storage:
    case build_kind::fish_storage:
    case build_kind::herb_pickers_center:
    case build_kind::mushroom_hunt_center:
    case build_kind::grass_cut_center:
    case build_kind::lumber_jack_center:
      return true;
    default:
      return false;
  }
}

// Building b falls and a construction site of its kind takes its place.
void wreck(const tman& h, int b, int k) {
  // This copy keeps the kind and position for use after remove_obj.
  const tobj old = obj[b];
  const int kind = old.build;
  const tbuild& cat = build_table[kind];
  play_se_at_pitch("bom_build.wav", h.x, h.y);
  add_effect(h.x + cell_px * k, h.y, effect::crash_cloud, "");
  add_effect(h.x, h.y, effect::crash_ring, "");
  add_effect(h.x, h.y, effect::screen_shake, "3");
  add_effect(h.x, h.y, effect::crash_dust, "");
  bool room = true;
  for (int s = 0; s <= 4; ++s) {
    if (cat.sozai[s] < 1) continue;
    // Each listed material drops sozai_num units near the old centre. The first drop that fails
    // stops every later drop, in the later slots too.
    for (int p = 0; p < cat.sozai_num[s] && room; ++p) room = drop_item_near(cat.sozai[s], old.cx, old.cy, 16, 3) >= 0;
  }
  const std::string name = get_obj_name(b);
  add_message_ex("Hurricane > " + name + " was destroyed", "ハリケーン > " + name + "が破壊された", "pink2", "", 0, b);
  remove_obj(b);
  // A construction site of the same kind goes on the old top-left cell.
  place_kind_at(kind, old.x, old.y);
}

void ruin_crop(const tman& h, int b, int k, int cx, int cy) {
  play_se_at_pitch("bom_farm.wav", h.x, h.y);
  add_effect(h.x, h.y, effect::crash_ring, "");
  add_effect(h.x, h.y, effect::screen_shake, "3");
  add_effect(h.x, h.y, effect::crash_dust, "");
  const std::string name = get_obj_name(b);
  add_message_ex("Hurricane > The crops before harvest in " + name + " were destroyed.",
                 "ハリケーン > " + name + "の収穫前の作物が破壊", "pink2", "", 0, b);
  add_effect(h.x + cell_px * k, h.y, effect::crash_cloud, "");
  // Only the crop's growth is reset; the building stays.
  map_d[cx][cy].grow = 0;
}

// The cell under the hurricane and its left and right neighbours.
void strike(const tman& h) {
  const int cx = pixel_to_cell(h.x), cy = pixel_to_cell(h.y);
  // Keeping cx between 3 and 197 keeps both neighbours inside the map.
  if (cx < 3 || cx > 197 || cy < 2 || cy > 118) return;
  for (int k = -1; k <= 1; ++k) {
    const int x = cx + k;
    const int b = map_d[x][cy].flug;
    // Empty slots and unnamed or unfinished buildings are passed over. Each hit redraws its cell
    // and adds one to the damage count.
    if (b < 1 || obj[b].name.empty() || obj[b].done < 1) continue;
    const tbuild& kind = build_table[obj[b].build];
    if (wrecked_kind(obj[b].build)) {
      wreck(h, b, k);
    } else if (kind.crop >= 1 && kind.category == build_category::ground_work && map_d[x][cy].grow >= 1) {
      ruin_crop(h, b, k, x, cy);
    } else {
      continue;
    }
    redraw_cell(x, cy);
    my.hurricane_damage = add_capped(my.hurricane_damage, 1, saved_limit::total);
  }
}

}  // namespace

bool any_hurricane_left() {
  for (int j = 0; j <= thing.last; ++j)
    if (thing[j].tick >= 1 && thing[j].item == item_kind::hurricane) return true;
  return false;
}

void end_hurricane_weather() {
  my.hurricane_on = 0;
  my.weather = 0;
  add_message("The hurricane is gone....", "ハリケーンは去った....");
  play_loop_se("hariken.wav", 2);
  play_loop_se("loop_hariken.wav", 2);
}

void fly_hurricane(int i) {
  tman& h = thing[i];
  double v = hurricane_px_per_s;
  const int cx = pixel_to_cell(h.x), cy = pixel_to_cell(h.y);
  if (cx >= 2 && cx <= 198 && cy >= 2 && cy <= 118) {
    const tcell& c = map_d[cx][cy];
    if (c.chip == ground_chip::sea) v *= 4;
    if (c.chip == ground_chip::land && c.flug == 0 && c.chip2 == 0) v *= 2;
  }
  // Game speed 0 gives 1x speed and speed 1 gives 2x.
  v *= paused != 0 ? 0 : game_speed + 1;
  fly_straight(h, v * thing_frame.dt);
}

void hurricane_slow(int i) {
  tman& h = thing[i];
  if (h.decay % 5 == 0) play_se_at("ufo_move.wav", h.x, h.y);
  const bool in_reach = distance_to_dest(h) < reach_px;
  // The hurricane heads in until it is within reach of its first goal. It then heads out toward a
  // random column 25 to 74 on the exit row, and is gone on reaching it.
  if (h.koudou == heading_in && in_reach) {
    h.koudou = heading_out;
    const int column = random(50);
    h.dest_x = (column + 25) * cell_px;
    h.dest_y = exit_y;
  } else if (h.koudou == heading_out && in_reach) {
    h.koudou = gone;
  }
  if (h.koudou == gone) {
    // The return keeps strike from using the removed slot, and the weather clears only when the
    // last hurricane is gone.
    remove_thing(i);
    if (!any_hurricane_left()) end_hurricane_weather();
    return;
  }
  strike(h);
}
