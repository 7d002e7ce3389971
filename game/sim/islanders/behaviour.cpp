// The decision step of one islander: freezes, the body timer, hunger, the two
// forced actions, waits, the search for a home, then home life, the job chain
// and the generic work.
#include "game/sim/islanders/behaviour.h"

#include <cstdlib>

#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/effects/spawn.h"
#include "game/world/calendar.h"
#include "game/map/cells.h"
#include "game/map/queries.h"
#include "game/world/action_steps.h"
#include "game/sim/islanders/home.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/islanders/rest.h"
#include "game/sim/islanders/searches.h"
#include "game/sim/work/work.h"
#include "game/world/thing_steps.h"
#include "game/world/work_states.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {
// A body stays at least this many game seconds, counted from its last hunger tick.
constexpr int body_seconds = 120;
constexpr int homeless_search_reach = 640;

// An empty name means the slot has been freed and dead >= 1 a body; satiety changes can starve
// him, so callers check this after them.
bool gone(int i) { return man[i].name.empty() || man[i].dead >= 1; }

void log(int i, const char* en, const char* ja) { add_man_log(i, en, ja); }

// Seconds between hunger ticks: shorter in the cold and the great drought.
int hunger_seconds(const tman& p) {
  // The base is 10, or 11 with a stone henge. Snow and winter each take 3, and each cold-wave or
  // drought rule takes one more for every threshold the stomach reaches, so fuller islanders tick
  // sooner. For example, stomach 70 in a snowy winter with cold wave 1 gives 10 - 3 - 3 - 2 = 2.
  // The result can reach zero or below, and then every check ticks.
  int t = my.build_count[build_kind::stone_henge] >= 1 ? 11 : 10;
  if (my.weather == weather_kind::snow) t -= 3;
  if (my.season == season::winter) t -= 3;
  auto well_fed = [&p](int a, int b, int c) { return (p.stomach >= a) + (p.stomach >= b) + (p.stomach >= c); };
  if (my.cold_wave >= 1) t -= well_fed(60, 90, 30);
  if (my.cold_wave >= 2) t -= well_fed(60, 80, 40);
  if (my.drought >= 2) t -= well_fed(60, 90, 30);
  return t;
}

int hunger_period() {
  // Frames between hunger checks by game speed; a speed outside 0..3 uses 30.
  static constexpr int frames[] = {30, 15, 8, 4};
  return frames[game_speed >= 0 && game_speed <= 3 ? game_speed : 0];
}

void remove_body(int i) {
  const tman& p = man[i];
  // Bodies are checked only every 30th frame, and the selected islander's body is never removed.
  if (frame_no % 30 != 0 || i == sel_man) return;
  if (get_game_sec_since(p.hunger_time) < body_seconds) return;
  add_message_color(p.name + " body despared.", p.name_j + "の遺体が自然消滅", "silver");
  // Clearing the slot empties the name, which gone() and the other loops treat as a free slot.
  man.clear(i);
}

void end_forced_action(tman& p) {
  // Back to plain walking with no work state and no work count.
  p.main = forced_action::none;
  p.koudou = job_step::go;
  p.work = work_state::none;
  p.work_n = 0;
}

void drawn_effect(int i) {
  // Offsetting by i spreads the sparks of several islanders over different frames.
  if ((i + frame_no) % 15 == 0) add_effect(man[i].x, man[i].y, effect::pull_sparks, "3");
}

void step_drawn_to_ufo(int i) {
  tman& p = man[i];
  // The islander's target is the circle building, and its link is the UFO thing.
  const int circle = p.target;
  const int ufo = obj[circle].link;
  if (p.koudou == drawn_step::drawn) {
    // When the circle is gone or the UFO is out of range or inactive, the pull ends here and he is
    // freed at once.
    if (obj[circle].name.empty() || ufo < 1 || ufo > thing.last || thing[ufo].tick < 1) {
      // He is let go for good: nothing will come back for him.
      p.main = forced_action::none;
      p.away = 0;
      p.koudou = job_step::go;
      p.target = 0;
      return;
    }
    const int a = random(3);
    const int b = random(3);
    // The destination follows the UFO every step: a small random sideways jitter, and half a cell
    // above it.
    p.dest_x = thing[ufo].x + a - b;
    p.dest_y = thing[ufo].y - masu_w() / 2;
    drawn_effect(i);
    return;
  }
  // Released islanders walk to a destination set elsewhere and are freed once they reach it.
  if (p.koudou == drawn_step::released) {
    if (is_man_near_dest(i)) {
      p.away = 0;
      p.main = forced_action::none;
      p.koudou = job_step::go;
      p.target = 0;
    } else {
      drawn_effect(i);
    }
  }
}

// The walkable side of a cell nearest to the islander; the cell itself when
// every side is closed (the walk then fails and he gives up).
CellPoint side_of_cell(int i, int px, int py) {
  const CellPoint s = find_near_open_side(i, pixel_to_cell(px), pixel_to_cell(py));
  if (s.x == -1 && s.y == -1) return {cell_centre(pixel_to_cell(px)), cell_centre(pixel_to_cell(py))};
  return s;
}

void drop_water(tman& p) {
  if (p.carry >= 1) remove_thing(p.carry);
  p.carry = 0;
}

void step_fire_fighting(int i) {
  tman& p = man[i];
  switch (p.koudou) {
    case fire_fighting_step::to_fire:
      // Clearing the waits keeps a stale wait from holding him once the forced action ends.
      p.wait_s = 0;
      p.wait_ms = 0;
      if (p.lost >= 1) {
        p.lost = 0;
        log(i, "Lost way", "道を見失う");
        end_forced_action(p);
        return;
      }
      if (is_man_near_dest(i)) {
        log(i, "Arrived at the fire site", "火事現場に到着");
        p.koudou = fire_fighting_step::at_fire;
      }
      return;
    case fire_fighting_step::at_fire:
      // Roughly once a game second he moves a little and does one of three things at random:
      // panics, goes for water or screams.
      if (get_game_msec_since(p.idle_time) > 999) {
        nudge_man_dest(i);
        p.idle_time = now_days();
        const int r = random(3);
        if (r == 0) {
          log(i, "Panic!", "混乱中");
          set_man_emote(i, "mark_fire.bmp");
        } else if (r == 1) {
          log(i, "Find water nearby", "近くの水を探す");
          p.koudou = fire_fighting_step::find_water;
        } else {
          log(i, "Scream!", "叫び声");
        }
      }
      // With no fire within 160 the forced action ends and he rests.
      if (find_near_thing_of_kind(item_kind::fire, p.x, p.y, 160) < 0) {
        log(i, "The fire seems to have disappeared", "火事が消えたみたい");
        end_forced_action(p);
        set_man_rest(i, 5000);
      }
      return;
    case fire_fighting_step::find_water: {
      const CellPoint w = find_near_water_cell(i, 30);
      if (w.x == -1 && w.y == -1) {
        log(i, "There is no water supply point nearby", "近くに給水ポイントがない....");
        set_man_emote(i, "mark_water.bmp");
        // With no water nearby he goes back to the fire and may try again on a later roll.
        p.koudou = fire_fighting_step::at_fire;
        return;
      }
      log(i, "I found water supply point", "近くに給水ポイントを発見");
      const CellPoint d = side_of_cell(i, cell_centre(w.x), cell_centre(w.y));
      p.dest_x = d.x;
      p.dest_y = d.y;
      p.koudou = fire_fighting_step::to_water;
      return;
    }
    case fire_fighting_step::to_water: {
      if (p.lost >= 1) {
        p.lost = 0;
        log(i, "No, I can not go to the water supply point", "だめだ、給水ポイントへ行けない");
        p.koudou = fire_fighting_step::at_fire;
        return;
      }
      if (!is_man_near_dest(i)) return;
      log(i, "Arrived at the water supply point", "給水ポイントに到着");
      p.koudou = fire_fighting_step::water_to_fire;
      // The fire is looked for from the water point, with a wider reach of 480, before the water
      // is made.
      const int fire = find_near_thing_of_kind(item_kind::fire, p.x, p.y, 480);
      const int water = add_thing(item_kind::water, p.x, p.y);
      if (water < 0) {
        log(i, "I could not get water", "水を得られなかった....");
        p.koudou = fire_fighting_step::at_fire;
        return;
      }
      if (fire < 0) {
        log(i, "I lost sight of the fire", "火事場を見失った....");
        p.koudou = fire_fighting_step::at_fire;
        return;
      }
      // Carrying is linked both ways: the islander holds the water thing and the thing names its
      // carrier.
      p.carry = water;
      thing[water].carrier = i;
      const CellPoint d = side_of_cell(i, thing[fire].x, thing[fire].y);
      p.dest_x = d.x;
      p.dest_y = d.y;
      log(i, "I got water", "水をゲット");
      return;
    }
    case fire_fighting_step::water_to_fire: {
      if (p.lost >= 1) {
        p.lost = 0;
        log(i, "No, I can't go back to the fire", "だめだ、火事場へ戻れない");
        p.koudou = fire_fighting_step::at_fire;
        return;
      }
      if (!is_man_near_dest(i)) return;
      log(i, "As we returned to the fire place, firefighting activity", "火事場に戻ったので、消火活動");
      // He must stand within 32 of a fire to douse it; otherwise he heads for a fire within 480
      // and keeps his water.
      const int fire = find_near_thing_of_kind(item_kind::fire, p.x, p.y, 32);
      if (fire < 0) {
        log(i, "Where is fire?", "火がどこ!?");
        const int far = find_near_thing_of_kind(item_kind::fire, p.x, p.y, 480);
        if (far < 0) {
          log(i, "There is no fire ....", "火がない....");
          p.koudou = fire_fighting_step::at_fire;
          drop_water(p);
          return;
        }
        const CellPoint d = side_of_cell(i, thing[far].x, thing[far].y);
        p.dest_x = d.x;
        p.dest_y = d.y;
        log(i, "Move to fire again", "再び火へ移動");
        return;
      }
      play_se_at("fire_down.wav", p.x, p.y);
      // Each trip raises the fire's decay by one, within the saved limit.
      thing[fire].decay = add_capped(thing[fire].decay, 1, saved_limit::amount);
      // Each douse costs one satiety tick, which may starve him, so gone() is checked before he is
      // touched again.
      change_man_satiety(i, -1);
      if (gone(i)) return;
      log(i, "We reduced the momentum of the fire a little!", "火の勢いを少し弱めた!");
      drop_water(p);
      add_effect(thing[fire].x, thing[fire].y, effect::douse_plume, "");
      p.koudou = fire_fighting_step::at_fire;
      return;
    }
    default:
      return;
  }
}

bool waiting(tman& p) {
  // A millisecond or a second wait counts from wait_time; both are cleared once neither holds, so
  // a later step goes on. For example, wait_s = 3 holds him for 3 game seconds.
  if (p.wait_ms > 0 && get_game_msec_since(p.wait_time) < p.wait_ms) return true;
  if (p.wait_s > 0 && get_game_sec_since(p.wait_time) < p.wait_s) return true;
  p.wait_ms = 0;
  p.wait_s = 0;
  return false;
}

void look_for_home(int i) {
  tman& p = man[i];
  // Only the homeless search, on every (i + 60)th frame (every 70th for islander 10), and only
  // after more than 4 game seconds since the last try.
  if (p.house != 0 || frame_no % (i + 60) != 0 || get_game_sec_since(p.home_time) <= 4) return;
  p.home_time = now_days();
  const int h = find_near_home_with_vacancy(p.x, p.y, homeless_search_reach, p.target);
  if (h < 1) {
    // The try time is already stamped, so the mark shows and the next try comes seconds later.
    set_man_emote(i, "mark_home.bmp");
    return;
  }
  move_man_into_home(h, i);
}
}  // namespace

void step_man_behaviour(int i) {
  // Nothing runs while the game is paused or a message box or hint is open.
  if (i < 1 || i > man.last) return;
  if (paused != 0 || msgbox_state >= 1 || hint_open >= 1) return;
  // In the developer view with an islander selected, only that islander acts.
  if (dev_view != 0 && sel_man >= 1 && sel_man != i) return;
  tman& p = man[i];
  if (p.name.empty()) return;
  p.pose = 0;

  if (p.dead >= 1) {
    remove_body(i);
    return;
  }

  // Adding i to the period makes islanders check their hunger on different frames.
  if (frame_no % (hunger_period() + i) == 0 && get_game_sec_since(p.hunger_time) >= hunger_seconds(p)) {
    p.hunger_time = now_days();
    change_man_satiety(i, -1);
    if (gone(i)) return;
  }
  p.near = 2;

  // Forced actions come before waits, home life and work, and end the step.
  if (p.main == forced_action::drawn_to_ufo) {
    step_drawn_to_ufo(i);
    return;
  }
  if (p.main == forced_action::fire_fighting) {
    step_fire_fighting(i);
    return;
  }
  if (waiting(p)) return;

  look_for_home(i);
  // Home life runs only for islanders with a home; each chain returns 1 when it ends the step.
  if (p.house > 0 && step_home_life(i) == 1) return;
  if (step_job_chain(i) == 1) return;
  // The job chain may remove or kill him, so the work chain runs only for a live islander.
  if (gone(i)) return;
  step_work_chain(i);
}
