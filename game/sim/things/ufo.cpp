// The UFO over a Mistery Circle: it brings back those it took before, or draws
// islanders under it and takes them away.
#include <cstdlib>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/core/requests.h"
#include "game/effects/spawn.h"
#include "game/map/cells.h"
#include "game/map/queries.h"
#include "game/world/action_steps.h"
#include "game/world/home_states.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/islanders/men_grid.h"
#include "game/sim/town/obj.h"
#include "game/world/thing_steps.h"
#include "game/world/work_states.h"
#include "game/core/menu_ids.h"
#include "platform/random.h"

namespace {
// Pixels per second, multiplied in fly_ufo by speed_factor() and the frame's dt, and zero while
// paused.
constexpr double ufo_px_per_s = 45.0;
// The UFO counts as at its destination when distance_to_dest is under 8 pixels, for arriving,
// following and leaving alike.
constexpr int reach_px = 8;
// On reaching the chosen islander, every eligible islander within 64 pixels of the UFO is drawn,
// not only the one followed.
constexpr int draw_px = 64;
constexpr int hover_game_s = 10;
// Leaving ends once the UFO is within reach_px of this point.
constexpr int exit_x = 1600, exit_y = 32;

// Islander field away: 1 drawn to the UFO, 2 taken.
constexpr int drawn = 1;
// may_be_drawn skips taken islanders, so none is chosen twice; only return_abductees turns them
// back to drawn.
constexpr int taken = 2;

// States of the visit (thing koudou).
using namespace ufo_step;

// owns_ufo also needs the circle's link to name this thing, so a reused slot or another UFO's
// circle does not steer this one.
bool circle_in_use(int c) {
  return is_obj_in_use(c) && obj[c].build == build_kind::mistery_circle;
}
bool owns_ufo(int c, int i) { return circle_in_use(c) && obj[c].link == i; }

// Someone the UFO may choose, draw or take: in use, alive and not already taken.
bool may_be_drawn(const tman& p) { return !p.name.empty() && p.dead == 0 && p.away != taken; }

// Every taken islander still forced to drawn_to_ufo is set down just above circle c in step
// released, with work and home reset; returns whether anyone came back.
bool return_abductees(tman& u, int c) {
  const tobj& circle = obj[c];
  bool any = false;
  for (int m = 1; m <= man.last; ++m) {
    tman& p = man[m];
    if (p.name.empty() || p.away != taken || p.main != forced_action::drawn_to_ufo) continue;
    // The circle's centre comes from a file: the one set down above it stays inside what a file keeps.
    p.x = keep_px_x(circle.cx + random_difference(4, 4));
    // Raised a cell width above the centre plus a small random amount.
    const int up = random(4);
    p.y = keep_px_y(circle.cy - masu_w() - up);
    // The float position is set to match, so movement starts from the new spot.
    p.fx = p.x;
    p.fy = p.y;
    p.dest_x = p.step_x = circle.cx;
    p.dest_y = p.step_y = circle.cy;
    p.draw_x = canvas_x(p.x);
    p.draw_y = canvas_y(p.y);
    p.koudou = drawn_step::released;
    p.work = work_state::none;
    p.home = home_state::idle;
    p.build_pose = p.pose = 0;
    // Back to drawn with step released: take_drawn only takes step drawn, so these stay, and
    // free_drawn lets them go when the visit ends.
    p.away = drawn;
    p.target = 0;
    add_effect(p.x, p.y, effect::beam_strokes, "4");
    any = true;
  }
  if (any) {
    men_grid.invalidate();
    play_se_at("ufo2.wav", u.x, u.y);
    // Everyone missing has just been returned.
    my.missing_people = 0;
  }
  return any;
}

// Linear scan; the strict < keeps the lowest index on equal distances. -1 when nobody is eligible.
int nearest_islander(const tman& u) {
  int best = -1, best_d = 0;
  for (int m = 1; m <= man.last; ++m) {
    const tman& p = man[m];
    if (!may_be_drawn(p)) continue;
    const int d = get_distance(p.x, p.y, u.x, u.y);
    if (best < 0 || d < best_d) {
      best = m;
      best_d = d;
    }
  }
  return best;
}

// Each drawn islander drops his carried thing, loses his job and walks to half a cell above the
// UFO; a selected one is deselected.
void draw_islanders(tman& u, int c) {
  for (int m = 1; m <= man.last; ++m) {
    tman& p = man[m];
    if (!may_be_drawn(p) || get_distance(p.x, p.y, u.x, u.y) > draw_px) continue;
    drop_man_thing(m);
    p.koudou = drawn_step::drawn;
    p.work = work_state::none;
    p.home = home_state::idle;
    p.build_pose = p.pose = 0;
    release_man_job(m);
    p.main = forced_action::drawn_to_ufo;
    p.dest_x = u.x;
    p.dest_y = u.y - masu_w() / 2;
    p.target = c;
    p.away = drawn;
    if (sel_man == m) {
      sel_man = -1;
      ask_close_menu();
    }
    add_effect(p.x, p.y, effect::beam_strokes, "4");
    my.missing_people = add_capped(my.missing_people, 1, saved_limit::total);
  }
  // The sound plays even when nobody was in range.
  play_se_at("ufo2.wav", u.x, u.y);
}

// Only islanders in step drawn become aboard and taken, each counted in ufo_abductions.
void take_drawn(const tman& u) {
  for (int m = 1; m <= man.last; ++m) {
    tman& p = man[m];
    if (!may_be_drawn(p) || p.main != forced_action::drawn_to_ufo || p.koudou != drawn_step::drawn) continue;
    p.koudou = drawn_step::aboard;
    p.away = taken;
    my.ufo_abductions = add_capped(my.ufo_abductions, 1, saved_limit::total);
    add_effect(p.x, p.y, effect::trail_sparks, "3");
    add_effect(p.x, p.y, effect::splash_sparks, "3");
  }
  play_se_at("ufo.wav", u.x, u.y);
}

// Whoever is still drawn is let go: with the visit over nothing else would free him.
void free_drawn(int c) {
  // Clears every drawn islander, whichever circle drew him; target is cleared only where it names
  // c.
  for (int m = 1; m <= man.last; ++m) {
    tman& p = man[m];
    if (p.name.empty() || p.away != drawn) continue;
    p.main = forced_action::none;
    p.away = 0;
    if (p.target == c) p.target = 0;
  }
}

}  // namespace

// When fx and fy are both zero the float position is unset, so x serves as the starting point.
// dir_x becomes 0 after moving right and 1 after moving left, and is unchanged when there is no
// horizontal movement.
void fly_ufo(int i) {
  tman& u = thing[i];
  const double before = u.fx == 0.0 && u.fy == 0.0 ? u.x : u.fx;
  fly_straight(u, (paused != 0 ? 0.0 : ufo_px_per_s * speed_factor()) * thing_frame.dt);
  if (u.fx > before) u.dir_x = 0;
  if (u.fx < before) u.dir_x = 1;
}

void ufo_slow(int i) {
  tman& u = thing[i];
  const int c = u.target;
  if (u.decay % 5 == 0) play_se_at("ufo_move.wav", u.x, u.y);
  // A circle gone, unfinished or owning another UFO ends the visit on this tick.
  if (!owns_ufo(c, i) || obj[c].done < 1) u.koudou = gone;
  // Measured before the switch changes the destination; following measures again after it does.
  const bool in_reach = distance_to_dest(u) < reach_px;
  switch (u.koudou) {
    case arriving:
      if (!in_reach) break;
      // A visit reloaded from a file starts over at the circle: its islander was
      // already chosen, so nobody is returned.
      if (obj[c].lv >= 1)
        u.koudou = start_hover;
      else
        u.koudou = return_abductees(u, c) ? start_hover : choosing;
      break;
    case choosing: {
      const int m = nearest_islander(u);
      if (m < 0) {
        u.koudou = gone;
      } else {
        // The circle's lv keeps the chosen islander's index, and arriving reads lv >= 1 as already
        // chosen.
        obj[c].lv = m;
        u.koudou = following;
      }
      break;
    }
    case following: {
      const int m = obj[c].lv;
      // Chosen islander gone, dead or taken: hover without drawing anyone.
      if (m < 1 || m > man.last || !may_be_drawn(man[m])) {
        u.koudou = hovering;
        break;
      }
      u.dest_x = man[m].x;
      u.dest_y = man[m].y;
      if (distance_to_dest(u) < reach_px) {
        draw_islanders(u, c);
        u.koudou = start_hover;
      }
      break;
    }
    default:
      break;
  }
  // start_hover lasts no more than one pass: it stamps idle_time and becomes hovering on the same
  // tick it is set.
  if (u.koudou == start_hover) {
    u.idle_time = thing_now();
    u.koudou = hovering;
  } else if (u.koudou == hovering && get_game_sec_since(u.idle_time) >= hover_game_s) {
    u.koudou = leaving;
    u.dest_x = exit_x;
    u.dest_y = exit_y;
    take_drawn(u);
  } else if (u.koudou == leaving && in_reach) {
    u.koudou = gone;
  }
  if (u.koudou == gone) {
    // The circle is unlinked only while it still names this UFO.
    if (owns_ufo(c, i)) {
      obj[c].link = 0;
      obj[c].lv = 0;
    }
    free_drawn(c);
    remove_thing(i);
  }
}
