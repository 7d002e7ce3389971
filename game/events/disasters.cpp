#include "game/events/disasters.h"

#include <algorithm>

#include "game/catalogues/kinds.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "game/core/sound.h"
#include "game/events/world_clock.h"
#include "game/map/cells.h"
#include "game/map/queries.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/world/thing_steps.h"
#include "platform/random.h"

namespace {
// Visitors enter at the top centre of the map.
constexpr int kEntryX = world_w / 2;
constexpr int kEntryY = 3 * cell_px;
// Where a hurricane heads when it finds nothing to aim at: near the middle of the map.
constexpr int kFallbackX = world_w / 2 + 8;
constexpr int kFallbackY = 808;

// The house and storage kinds a hurricane aims at.
constexpr int kTargetKinds[] = {build_kind::small_house,   build_kind::lodge,        build_kind::muddy_house,
                                build_kind::cottage,       build_kind::herb_storage, build_kind::mushroom_storage,
                                build_kind::wheat_storage, build_kind::corn_storage, build_kind::fish_storage};
constexpr int kTargetDraws = 1000;
// A hit that took more failed draws than this is not trusted.
constexpr int kMaxFailedDraws = 989;

void aim(tman& t, int target, int x, int y) {
  t.target = target;
  t.koudou = thing_step::first;
  t.dest_x = x;
  t.dest_y = y;
}
}  // namespace

void send_ufo() {
  const int circle = find_last_obj_of_build(build_kind::mistery_circle);
  if (circle < 1 || obj[circle].link >= 1) return;
  const int t = add_thing(item_kind::ufo, kEntryX, kEntryY);
  if (t < 0) return;
  my.ufo_year = my.year;
  my.ufo_announced = 0;
  aim(thing[t], circle, obj[circle].cx, obj[circle].cy);
  obj[circle].link = t;
}

void start_hurricane() {
  const int t = add_thing(item_kind::hurricane, kEntryX, kEntryY);
  if (t < 0) return;
  const int target = pick_hurricane_target();
  if (target >= 1)
    aim(thing[t], target, obj[target].cx, obj[target].cy);
  else
    aim(thing[t], target, kFallbackX, kFallbackY);
  stop_all_loop_se(1);
  my.hurricane_on = 1;
  my.weather = weather_kind::hurricane;
  add_message_color("Attention: Hurricane occurs", "注意: ハリケーンが発生しました", "pink2");
  play_loop_se("hariken.wav", 1);
}

int pick_hurricane_target() {
  for (int failed = 0; failed < kTargetDraws; ++failed) {
    const int slot = random(obj.last - 1) + 1;
    const tobj& o = obj[slot];
    if (o.name.empty() || o.done < 1) continue;
    if (std::find(std::begin(kTargetKinds), std::end(kTargetKinds), o.build) == std::end(kTargetKinds)) continue;
    return failed > kMaxFailedDraws ? -1 : slot;
  }
  return -1;
}
