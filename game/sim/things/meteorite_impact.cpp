// What a meteorite does to the island where it lands: the fire challenge's kills
// whoever stands on the cell (the effect then tries a fire there); the
// Astronomer's kills everybody but Astronomers within two cells and leaves a
// crater of burnt ground and rocks.
#include <cstdlib>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "game/core/requests.h"
#include "game/map/cells.h"
#include "game/map/renderer.h"
#include "game/sim/things/fire.h"
#include "game/sim/islanders/life.h"
#include "game/sim/town/obj.h"
#include "game/world/man_fields.h"
#include "game/world/records.h"

namespace {

// Inside the cells an impact may change (the border ring stays).
bool struck_cell(int x, int y) { return x >= 1 && x < map_cols - 1 && y >= 1 && y < map_rows - 1; }

bool standing_on(const tman& p, int x, int y) { return pixel_to_cell(p.x) == x && pixel_to_cell(p.y) == y; }

// Living islanders on the island die on the cell; a body or somebody the UFO took
// is not there to be struck.
void kill_on_cell(int x, int y, bool spare_astronomers) {
  for (int j = 1; j <= man.last; ++j) {
    const tman& p = man[j];
    if (p.name.empty() || p.dead >= 1 || p.away == 2 || !standing_on(p, x, y)) continue;
    if (spare_astronomers && p.job == job_id::astronomer) continue;
    const std::string name = get_man_name(j), job = get_job_name(p.job);
    add_message_ex(name + " (" + job + ") crashed into meteorite and died....",
                   job + "の " + name + "が、隕石に衝突して死にました....", "red3", "icon_die.bmp", 0, 0);
    my.meteor_deaths = add_capped(my.meteor_deaths, 1, saved_limit::total);
    kill_man(j);
  }
}

// The Astronomers' own Observatory is never demolished or cratered.
bool under_observatory(const tcell& c) {
  return c.flug >= 1 && c.flug <= obj.last && obj[c.flug].build == build_kind::observatory;
}

void make_crater(int x, int y, int distance) {
  tcell& c = map_d[x][y];
  if (c.ruin != 0 || under_observatory(c)) return;
  if (c.flug >= 1) remove_obj(c.flug);
  c.chip = ground_chip::burnt;
  c.chip2 = 0;
  if (distance == 1) c.chip2 = upper_chip::rock2;
  if (distance == 0) c.chip2 = upper_chip::rock;
}

void impact(int cx, int cy, bool crater) {
  const int r = crater ? 2 : 0;
  for (int X = cx - r; X <= cx + r; ++X) {
    for (int Y = cy - r; Y <= cy + r; ++Y) {
      const int distance = std::abs(X - cx) + std::abs(Y - cy);
      if (distance > r || !struck_cell(X, Y)) continue;
      kill_on_cell(X, Y, crater);
      if (!crater) continue;
      make_crater(X, Y, distance);
      redraw_cell(X, Y);
    }
  }
}

int answer_meteorite_impact(const Request& r) {
  impact(r.a, r.b, r.c != 0);
  return 0;
}
int answer_start_fire(const Request& r) { return start_fire(r.a, r.b) ? 1 : 0; }
[[maybe_unused]] const bool answers = answer_requests(request_kind::meteorite_impact, answer_meteorite_impact) &&
                                      answer_requests(request_kind::start_fire, answer_start_fire);

}  // namespace
