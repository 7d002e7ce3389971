// Ships and the raft: sailing to a Port, Dock or Immigration Bureau, the arrival
// notice, and leaving.
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/routes.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/world/thing_steps.h"
#include "game/world/visit_states.h"

namespace {
// Pixels per second at the slowest game speed. step_vessel multiplies it by speed_factor() and the
// frame's dt, so at game_speed 2 a vessel covers 180 px per second.
constexpr double vessel_px_per_s = 45.0;
// If the position, destination, float position or waypoint lies below this y, the vessel counts as
// sailing off the map. The visit then ends and the thing is removed that frame.
constexpr int map_bottom_px = 1904;

bool is_harbour(int kind) {
  return kind == build_kind::port || kind == build_kind::dock || kind == build_kind::immigration_bureau;
}

// A vessel stays alive only while its building is in use, is a harbour kind and names this exact
// thing slot in link. A demolished building or a link to another slot ends the visit.
bool owns_vessel(int p, int i) {
  return is_obj_in_use(p) && is_harbour(obj[p].build) && obj[p].link == i;
}

// Clearing both link and lv frees the building for a fresh visit. The unload case in step_vessel
// clears only link.
void end_visit(tobj& p) {
  p.link = 0;
  p.lv = visit_state::none;
}

// Picks the message by building kind: a dock or an Immigration Bureau gets its own text, and any
// other harbour uses the port text.
void report_unreachable(const tman& t, int p) {
  const std::string vessel = t.name;
  const std::string building = get_obj_name(p);
  std::string en = " ,Please review the location of the port";
  std::string jp = "に到達できずに帰っていきました。港の位置を見直して下さい";
  if (obj[p].build == build_kind::dock) {
    en = " ,Please review the location of the dock";
    jp = "に到達できずに帰っていきました。船着場の位置を見直して下さい";
  } else if (obj[p].build == build_kind::immigration_bureau) {
    en = " ,Please review the location of the Immigration Bureau";
    jp = "に到達できずに帰っていきました。入島管理局の位置を見直して下さい";
  }
  add_message(vessel + "returned without reaching" + building + en, vessel + "は、" + building + jp);
}

// The Immigration Bureau (the default case) gets a message but no sound effect.
void announce_arrival(const tman& t, int p) {
  const std::string item = get_item_name(t.item);
  const std::string building = get_obj_name(p);
  switch (obj[p].build) {
    case build_kind::port:
      play_se("ship_engine.wav");
      add_message_ex(item + " was arrived to " + building + " , they request something",
                     item + "が" + building + "に到着、依頼があるようです", "pink3", "icon_port2.bmp", 0, p);
      break;
    case build_kind::dock:
      play_se("kamome.wav");
      add_message_ex(item + " was arrived to " + building + " , it is asking for help",
                     item + "が" + building + "に到着、援助を求めているようです", "pink3", "icon_relief2.bmp", 0, p);
      break;
    default:
      add_message_ex(item + " was arrived to " + building + ".", item + "が" + building + "に到着", "pink3",
                     "icon_immi.bmp", 0, p);
      break;
  }
}

}  // namespace

void step_vessel(int i) {
  tman& t = thing[i];
  const int p = t.target;
  if (!owns_vessel(p, i)) {
    // The building is gone or names another vessel: this visit is over.
    remove_thing(i);
    return;
  }
  bool leaving = false;
  // Only one of the four coordinates needs to pass the bottom edge for the visit to end.
  if (t.y > map_bottom_px || t.dest_y > map_bottom_px || t.fy > map_bottom_px || t.step_y > map_bottom_px) {
    end_visit(obj[p]);
    leaving = true;
  }
  // A float position of (0, 0) means it was never set, so it is seeded from the integer position
  // before anything reads it.
  if (t.fx == 0.0 && t.fy == 0.0) {
    t.fx = t.x;
    t.fy = t.y;
  }
  // Facing changes only when the float position moved since the last frame and no wait is running.
  // dir_x 0 faces larger x and 1 faces smaller x, and an equal x keeps the old facing.
  if ((t.fx != t.last_fx || t.fy != t.last_fy) && t.wait_ms == 0) {
    if (t.step_x > t.fx) t.dir_x = 0;
    if (t.step_x < t.fx) t.dir_x = 1;
  }
  // lost is reset every frame, so only this frame's route_thing call can mark the vessel as unable
  // to reach its building.
  t.lost = 0;
  if (!leaving && paused == 0) route_thing(i);
  if (!leaving && t.lost >= 1) {
    report_unreachable(t, p);
    end_visit(obj[p]);
    leaving = true;
  }
  // The previous position is saved before gliding, so the next frame's facing check compares
  // against where this frame began.
  t.last_fx = t.fx;
  t.last_fy = t.fy;
  // Paused gives a zero step. At game_speed 1 with dt 0.05 the step is 45 * 2 * 0.05 = 4.5 px.
  glide_to_waypoint(i, (paused != 0 ? 0.0 : vessel_px_per_s * speed_factor()) * thing_frame.dt);
  // Pushed onto land: back onto the water within the frame.
  if (paused == 0) nudge_off_blocked(i);
  const bool at_dest = t.x == t.dest_x && t.y == t.dest_y;
  // lv moves from none to moored here, so the arrival is announced only once per visit.
  if (!leaving && at_dest && obj[p].lv == visit_state::none) {
    obj[p].lv = visit_state::moored;
    announce_arrival(t, p);
  }
  // In the unload state only link is cleared; lv is left as it is.
  if (!leaving && at_dest && obj[p].lv == visit_state::unload) {
    obj[p].link = 0;
    leaving = true;
  }
  if (!leaving && at_dest && obj[p].lv == visit_state::leaving) {
    end_visit(obj[p]);
    leaving = true;
  }
  // Removal comes last, so every check above reads the thing's fields before its slot is cleared.
  if (leaving) remove_thing(i);
}
