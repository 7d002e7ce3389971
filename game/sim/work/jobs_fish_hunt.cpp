// Fishers catch fish at the waterside and hunters shoot deer; both leave their
// catch on the ground and carry it off with the hauling states.
#include <cstdlib>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/queries.h"
#include "game/world/action_steps.h"
#include "game/sim/things/animals.h"
#include "game/sim/work/job_steps.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/islanders/rest.h"
#include "game/sim/islanders/searches.h"
#include "game/sim/town/stores.h"
#include "game/sim/work/work.h"
#include "game/world/thing_steps.h"
#include "game/world/work_states.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

// Kind passed to sum_ruin_effect in catch_size; a summed ruin effect of r there adds between 0 and
// r fish at random.
constexpr int ruin_fish_catch = 2;  // ruin effect kind
// Loose fish that send the fisher hauling before he fishes on.
constexpr int fish_pile = 3;
// The reach given to start_haul as work_r when the fisher goes to carry loose fish; it is fixed,
// unlike the hunter's hauls, which use the workplace radius.
constexpr int fish_haul_reach = 6;  // cells
// fisher_fishing adds one to work_n each time this much game time has passed since idle_time, so
// work_n counts the seconds he has fished.
constexpr int fishing_tick_ms = 1000;
// Hunters look for loose meat and leather a little beyond their radius.
constexpr int hunter_loose_margin = 3;  // cells
// hunter_hunt searches only this many cells around the hunter himself, while hunter_look searches
// the whole workplace radius around the lodge.
constexpr int shot_reach = 3;           // cells
// Hunters take aim only every this many frames, staggered by index.
constexpr int aim_period = 60;
// Used for the spread of fish drops in fisher_catch and of the deer drops in drop_deer_goods.
constexpr int drop_spread = 10;  // pixels

// The workplace radius turned from cells into pixels; a radius of 5 gives 5 * cell_px.
int fish_reach(int i) { return workplace_kind(i).radius * cell_px; }

// The count is taken around the fisher's current position, not around the hut; fisher_check and
// fisher_catch compare it with fish_pile.
int loose_fish_near(int i) { return count_near_things_of_kind(item_kind::fish, man[i].x, man[i].y, fish_reach(i)); }

// The fisher's own way to his hut: other lines, and no developer line.
void fisher_go(int i) {
  const std::string name = get_obj_name(man[i].target);
  // He moves to arrive whether or not head_for_workplace succeeds; only the log line differs.
  if (head_for_workplace(i)) {
    add_man_log(i, "I go to " + name, name + "へ向かう");
  } else {
    add_man_log(i, name + " is too far..., I try", name + "が遠すぎるけど向かってみます");
  }
  man[i].koudou = fisher_step::arrive;
}

void fisher_arrive(int i) {
  // A result of 0 means he is still walking, a negative one means he has arrived but the building
  // is missing, and a positive one means he is at the hut.
  const int at = workplace_arrival(i);
  if (at == 0) return;
  tman& p = man[i];
  // When the hut is missing he goes back to go after a rest and tries again; he does not leave the
  // job.
  if (at < 0) {
    add_man_log(i, "There is no obj although the destination has been reached",
                "目的地についたのに " + get_obj_name(p.target) + "がない....");
    p.koudou = fisher_step::go;
    set_man_rest(i, 1000);
    return;
  }
  p.koudou = fisher_step::check;
  set_man_rest(i, 5000);
}

void log_fish_pile(int i) {
  const std::string fish = get_item_name(item_kind::fish);
  add_man_log(i, "Because there are already three or more " + fish + " around, I take a break and carry",
              "周囲に既に" + fish + "が3つ以上あるので休憩して運びます");
}

void fisher_check(int i) {
  tman& p = man[i];
  // With fish_pile or more fish lying near him, he carries them off before he fishes again.
  if (loose_fish_near(i) >= fish_pile) {
    log_fish_pile(i);
    p.koudou = fisher_step::haul;
    set_man_rest(i, 5000);
    return;
  }
  // When job_input_check returns 0, the step is not changed here; only a nonzero result lets him
  // go looking for water.
  if (job_input_check(i, "I'm looking for a storage because there is a shortage of ") == 0) return;
  p.koudou = fisher_step::find_water;
  set_man_rest(i, 5000);
}

void fisher_find_water(int i) {
  tman& p = man[i];
  const tobj& hut = obj[p.target];
  // Sea cells are searched from the hut within the workplace radius; a negative x means none was
  // found.
  const CellPoint water = find_near_ground_cell(ground_chip::sea, 0, workplace_kind(i).radius, hut.x, hut.y);
  // With no sea in range he gives up the job instead of retrying.
  if (water.x < 0) {
    add_man_log(i, "I will be unemployed because there is no waterfront within the range",
                "範囲内に水辺がないので無職になります");
    release_man_job(i);
    set_man_rest(i, 10000);
    return;
  }
  // The destination is an open side beside the water cell, not the water cell itself; a negative x
  // again means none was found.
  const CellPoint side = find_near_open_side(i, water.x, water.y);
  if (side.x < 0) {
    add_man_log(i, "I found water, but I can't reach it",
                "水を発見したが、辿り着けない " + std::to_string(side.x) + "," + std::to_string(side.y) +
                    " ぶらぶらしよう....");
    set_man_emote(i, "icon_bra.bmp");
    // Water he cannot reach sends him back to go, so he returns to the hut and checks again.
    p.koudou = fisher_step::go;
    set_man_rest(i, 5000);
    return;
  }
  p.dest_x = side.x;
  p.dest_y = side.y;
  add_man_log(i, "I found a waterside", "水辺を発見");
  p.koudou = fisher_step::walk_to_water;
}

void fisher_walk_to_water(int i) {
  if (!is_man_near_dest(i)) return;
  // When starved_by_work returns true, he stays at this step.
  if (starved_by_work(i, 1)) return;
  tman& p = man[i];
  add_man_log(i, "Fishing should start, so you should start fishing", "水辺に着いたはずなので釣り開始");
  play_se_at_pitch("pochan.wav", p.x, p.y);
  // work_n counts the seconds of fishing and idle_time marks the start of the current second; both
  // are reset here so fisher_fishing starts from zero.
  p.work_n = 0;
  p.idle_time = now_days();
  p.koudou = fisher_step::fishing;
}

// Fish caught this time: one, and more near the sea's friends and in good years.
int catch_size(int i) {
  const tman& p = man[i];
  const int cx = pixel_to_cell(p.x), cy = pixel_to_cell(p.y);
  // Worked case: lighthouse coin 0 with a lighthouse in reach adds 1, a cube coin of 1 adds
  // nothing, ruins of 2 give random(3), say 2, harvest_bonus gives 0, and a union draw of 3 adds
  // nothing: 1 + 1 + 2 = 4 fish.
  int c = 1;
  const int lighthouse_coin = random(2);
  // The coin is drawn before in_reach_of, so in_reach_of runs only when the coin is 0.
  if (lighthouse_coin == 0 && in_reach_of(build_kind::lighthouse, cx, cy)) ++c;
  const int cube_coin = random(2);
  if (cube_coin == 0 && in_reach_of(build_kind::cube, cx, cy)) ++c;
  const int ruins = sum_ruin_effect(ruin_fish_catch, cx, cy);
  if (ruins > 0) c += random(ruins + 1);
  c += harvest_bonus();
  const int union_draw = random(5);
  // One chance in five, and only with a union office within that office kind's own radius of the
  // hut (p.target).
  if (union_draw == 0 && count_build_near_obj(build_kind::fisheries_union_office, p.target,
                                              build_table[build_kind::fisheries_union_office].radius) >= 1)
    ++c;
  return c;
}

void fisher_catch(int i) {
  tman& p = man[i];
  if (starved_by_work(i, 1)) return;
  add_man_log(i, "Was fished!!", "釣れた!!");
  play_se_at_pitch("neji.wav", p.x, p.y);
  // Picks one of three bite sounds, numbered 1 to 3.
  const int tune = random(3) + 1;
  play_se_at_pitch("fish_on" + std::to_string(tune) + ".wav", p.x, p.y);

  const int c = catch_size(i);
  // The fish land around the fisher, not in the hut, and lie loose until they are hauled.
  drop_things(item_kind::fish, c, p.x, p.y, drop_spread, drop_spread);
  tobj& hut = obj[p.target];
  // hut.link keeps a running count of the fish caught at this hut, capped at saved_limit::total.
  hut.link = add_capped(hut.link, c, saved_limit::total);
  count_made(item_kind::fish, c);

  // The bait is the workplace's first used item; each catch uses one only on a coin of 0.
  const int bait = workplace_kind(i).use_item[0];
  const int bait_coin = random(2);
  if (bait_coin == 0 && holds(p.target, bait)) {
    obj_item_dec(p.target, bait, 1);
    add_man_log(i, "I consumed fishing bait", "餌消費");
  }
  // Out of bait: he hauls the loose fish, and when the haul is over, check runs job_input_check
  // again.
  if (!holds(p.target, bait)) {
    p.koudou = fisher_step::haul;
    add_man_log(i, "The fishing bait mushrooms are gone.", "餌のキノコがなくなった。");
    return;
  }
  // Fewer than fish_pile loose fish: after a short rest he runs find_water again and starts
  // counting from zero.
  if (loose_fish_near(i) < fish_pile) {
    p.work_n = 0;
    p.koudou = fisher_step::find_water;
    set_man_rest(i, 2000);
    return;
  }
  add_man_log(i, "Because there are already three or more fish around, I take a break and carry",
              "周囲に既に" + get_item_name(item_kind::fish) + "が3つ以上あるので休憩して運びます");
  p.koudou = fisher_step::haul;
  set_man_rest(i, 1000);
}

void fisher_fishing(int i) {
  tman& p = man[i];
  p.pose = 3;
  // The clock advances once per game second; between ticks only the pose is set.
  if (get_game_msec_since(p.idle_time) < fishing_tick_ms) return;
  p.idle_time = now_days();
  p.work_n = add_capped(p.work_n, 1, saved_limit::amount);
  add_man_log(i, "Now fishing....", "釣り中");
  // The seconds a bite takes are drawn anew every second; a tool shortens them.
  int needed = random(10) + 10;
  // A tool cuts a fifth, rounded down: a draw of 17 needs 17 - 3 = 14 seconds.
  if (p.tool_life > 0) needed -= needed / 5;
  // Because needed is drawn anew each tick, a catch without a tool is possible from the 10th
  // second and certain by the 19th; with a tool it is possible from the 8th and certain by the
  // 16th.
  if (p.work_n < needed) return;
  fisher_catch(i);
}

// Sets up a search for loose things of kind k within reach through the work fields, and moves the
// job step to next at the same time.
void start_haul(int i, int k, int reach, int next) {
  tman& p = man[i];
  p.work_item = k;
  p.work = work_state::find_loose_thing;
  p.work_r = reach;
  const std::string name = get_item_name(k);
  add_man_log(i, "Search for " + name, name + "を検索");
  p.koudou = next;
}

void fisher_turn(int i) {
  tman& p = man[i];
  // Each step value has one handler, and unknown values do nothing; back_from_haul returns him to
  // check, so a haul always leads to a fresh check.
  switch (p.koudou) {
    case fisher_step::go:
      fisher_go(i);
      break;
    case fisher_step::arrive:
      fisher_arrive(i);
      break;
    case fisher_step::check:
      fisher_check(i);
      break;
    case fisher_step::find_water:
      fisher_find_water(i);
      break;
    case fisher_step::walk_to_water:
      fisher_walk_to_water(i);
      break;
    case fisher_step::fishing:
      fisher_fishing(i);
      break;
    case fisher_step::haul:
      start_haul(i, item_kind::fish, fish_haul_reach, fisher_step::back_from_haul);
      break;
    case fisher_step::back_from_haul:
      add_man_log(i, "Return to the search", "探索に戻る");
      p.koudou = fisher_step::check;
      break;
    default:
      break;
  }
}

// Loose goods of kind k within the hunter's look-out: he carries them first.
bool carry_loose_first(int i, int k, int next) {
  const tman& p = man[i];
  // The reach is measured from the hunter in pixels; a radius of 8 gives (8 + 3) * cell_px.
  const int reach = (workplace_kind(i).radius + hunter_loose_margin) * cell_px;
  if (count_near_things_of_kind(k, p.x, p.y, reach) < 1) return false;
  const std::string name = get_item_name(k);
  add_man_log(i, "I carry " + name, "周囲に既に" + name + "が1つ以上あるので運びます");
  man[i].koudou = next;
  set_man_rest(i, 1000);
  return true;
}

void hunter_look(int i) {
  tman& p = man[i];
  // Leather is checked before meat, so loose leather is hauled first; meat follows it through
  // hunter_back.
  if (carry_loose_first(i, item_kind::leather, hunter_step::haul_leather)) return;
  if (carry_loose_first(i, item_kind::meat, hunter_step::haul_meat)) return;
  const tobj& lodge = obj[p.target];
  // Prey is searched around the lodge within the workplace radius; an index below 1 means none was
  // found.
  const int prey = find_near_thing_class1(lodge.x, lodge.y, workplace_kind(i).radius);
  if (prey >= 1) {
    // He walks to where the prey is now; hunter_hunt searches near him again, so a prey that has
    // moved is not followed.
    p.dest_x = thing[prey].x;
    p.dest_y = thing[prey].y;
    add_man_log(i, "I found " + thing[prey].name, thing[prey].name + "を発見");
    p.koudou = hunter_step::hunt;
    return;
  }
  // When job_input_check returns 0, the step is not changed here.
  if (job_input_check(i, "I'm looking for a place of ") == 0) return;
  add_man_log(i, "There is no prey in the range, so it makes me smile", "範囲内に獲物がいないので、おびきよせる");
  // With no prey found he rests, walks back to the lodge, and then lures.
  p.koudou = hunter_step::lure;
  set_man_rest(i, 10000);
  approach_obj(i, p.target);
}

// A shot deer leaves two drops, each leather or meat.
void drop_deer_goods(int x, int y) {
  for (int n = 0; n < 2; ++n) {
    const int dx = random_difference(drop_spread, drop_spread);
    const int dy = random_difference(drop_spread, drop_spread);
    // A draw of 0 out of 3 gives leather, so each of the two drops is leather one time in three
    // and meat two times in three.
    const int pick = random(3);
    const int k = pick == 0 ? item_kind::leather : item_kind::meat;
    add_thing(k, x + dx, y + dy);
    count_made(k, 1);
  }
}

void hunter_hunt(int i) {
  tman& p = man[i];
  // Hunter i aims only when i + frame_no is a multiple of 60; hunter 5, for example, aims at
  // frames 55, 115, 175 and so on.
  if ((i + frame_no) % aim_period != 0) return;
  // Prey must lie within shot_reach cells of the hunter's own cell; with none there, he looks
  // again.
  const int prey = find_near_thing_class1(pixel_to_cell(p.x), pixel_to_cell(p.y), shot_reach);
  if (prey < 1) {
    p.koudou = hunter_step::look;
    return;
  }
  // The prey's kind and position are copied first because its slot is cleared below.
  const int kind = thing[prey].item, ax = thing[prey].x, ay = thing[prey].y;
  add_man_log(i, "Shot!", "射撃 > " + thing[prey].name);
  play_se_at("gun.wav", p.x, p.y);
  // Cleared before the drops: making them may recycle loose things, the prey too.
  remove_thing(prey);
  bool starved = false;
  // Only a deer gives drops and adds to the lodge's link count.
  if (kind == item_kind::deer) {
    add_man_log(i, "Item drop", "ドロップ");
    obj[p.target].link = add_capped(obj[p.target].link, 1, saved_limit::total);
    // starved_by_work is called before the drops are made, and the drops are made even when it
    // returns true; only the step change below is skipped.
    starved = starved_by_work(i, 2);
    drop_deer_goods(ax, ay);
  }
  if (starved) return;
  // Every successful shot, deer or not, moves on to hauling leather.
  p.koudou = hunter_step::haul_leather;
  set_man_rest(i, 10000);
}

void hunter_back(int i) {
  tman& p = man[i];
  // clear_work runs before start_haul so that the meat search set there is not wiped; the meat
  // haul then returns him to look.
  clear_work(i);
  approach_obj(i, p.target);
  const std::string name = get_obj_name(p.target);
  add_man_log(i, "I back to " + name, name + "に一旦戻る");
  start_haul(i, item_kind::meat, workplace_kind(i).radius, hunter_step::back_from_meat);
}

void hunter_lure(int i) {
  tman& p = man[i];
  const tbuild& k = workplace_kind(i);
  // The first used item is spent only when some is held, and the lure is tried either way.
  if (holds(p.target, k.use_item[0])) {
    add_man_log(i, "I have consumed the necessary materials", "必要資材を消費しました");
    obj_item_dec(p.target, k.use_item[0], k.use_num[0]);
  }
  const int placed = spawn_wild_animal_near(obj[p.target].x, obj[p.target].y);
  if (placed >= 1) {
    add_man_log(i, "Attract prey!", "おびきよせ成功!");
    // When the lure succeeds and starved_by_work returns true, the step stays at lure.
    if (starved_by_work(i, 1)) return;
  } else {
    add_man_log(i, "Faild.", "おびきよせ失敗");
  }
  p.koudou = hunter_step::look;
  set_man_rest(i, 1000);
}

void hunter_turn(int i) {
  tman& p = man[i];
  switch (p.koudou) {
    case hunter_step::go:
      job_go_to_workplace(i);
      break;
    case hunter_step::arrive:
      // He moves on to look only when job_at_workplace returns exactly 1.
      if (job_at_workplace(i) != 1) break;
      p.koudou = hunter_step::look;
      set_man_rest(i, 10000);
      break;
    case hunter_step::look:
      hunter_look(i);
      break;
    case hunter_step::hunt:
      hunter_hunt(i);
      break;
    case hunter_step::haul_leather:
      start_haul(i, item_kind::leather, workplace_kind(i).radius, hunter_step::back_from_leather);
      break;
    case hunter_step::back_from_leather:
      hunter_back(i);
      break;
    case hunter_step::haul_meat:
      start_haul(i, item_kind::meat, workplace_kind(i).radius, hunter_step::back_from_meat);
      break;
    case hunter_step::back_from_meat:
      add_man_log(i, "End of Search", "検索終了");
      p.koudou = hunter_step::look;
      break;
    case hunter_step::lure:
      hunter_lure(i);
      break;
    default:
      break;
  }
}

}  // namespace

// Fishers and hunters share this entry: run_two_job_branch is given job_id::fisher, with
// fisher_turn first and hunter_turn second.
int step_fisher_hunter(int i) { return run_two_job_branch(i, job_id::fisher, fisher_turn, hunter_turn); }
