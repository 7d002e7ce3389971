// The livestock farmer keeps his farm's animals, feeds and tends them, and
// collects what they yield; the products lie beside the animal until hauled.
#include <cstdint>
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
#include "game/sim/work/job_steps.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/islanders/rest.h"
#include "game/sim/islanders/searches.h"
#include "game/sim/town/stores.h"
#include "game/sim/work/work.h"
#include "game/world/work_states.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

// care adds one to work_n each time this much game time has passed since idle_time.
constexpr int care_tick_ms = 1000;
// The doubled crop2 is offset by random(4), that is 0 to 3 pixels, in x and in y.
constexpr int yield_spread = 4;  // pixels

namespace step = livestock_step;

// The animal he tends still has a name and still belongs to his farm.
bool animal_valid(const tman& p) {
  // target_thing must be a thing index from 1 to thing.last.
  if (p.target_thing < 1 || p.target_thing > thing.last) return false;
  const tman& a = thing[p.target_thing];
  // An animal with an empty name, or one that belongs to another farm than p.target, no longer
  // counts.
  return !a.name.empty() && a.target == p.target;
}

// Returns an empty string when no animal has been chosen, so the log lines can still be built.
std::string animal_name(const tman& p) { return p.target_thing >= 1 ? thing[p.target_thing].name : ""; }

// A farm without its animal gets one at its centre; it belongs to the farm only
// when it was made.
void keep_animal(int i, int k) {
  const int farm = man[i].target;
  // k < 1 means the farm kind has no such animal; an animal the farm already keeps is not added
  // twice.
  if (k < 1 || find_thing_by_kind_and_obj(farm, k) >= 1) return;
  add_man_log(i, "There are no animal on the premises, so keep them", "敷地内に動物がいないので、飼う");
  const int t = add_thing(k, obj[farm].cx, obj[farm].cy);
  // When add_thing returns below 1, no animal is kept this time; the next arrival tries again.
  if (t >= 1) thing[t].target = farm;
}

void arrive(int i) {
  tman& p = man[i];
  // He goes on only when job_at_workplace returns 1; both animal slots are then filled.
  if (job_at_workplace(i) != 1) return;
  const tbuild& k = workplace_kind(i);
  keep_animal(i, k.animal);
  keep_animal(i, k.animal2);
  p.koudou = step::look_around;
  set_man_rest(i, 1000);
}

bool loose_products(int i, int k, int next) {
  const tman& p = man[i];
  // The width yw is turned from cells into pixels and counted around the farmer.
  if (k < 1 || count_near_things_of_kind(k, p.x, p.y, workplace_kind(i).yw * cell_px) < 1) return false;
  const std::string name = get_item_name(k);
  add_man_log(i, "I carry " + name, "周囲に既に" + name + "があるので運びます");
  man[i].koudou = next;
  set_man_rest(i, 1000);
  return true;
}

void look_around(int i) {
  const tbuild& k = workplace_kind(i);
  // crop2 is checked before crop; only when neither lies loose does he go to feed.
  if (loose_products(i, k.crop2, step::haul_crop2)) return;
  if (loose_products(i, k.crop, step::haul_crop)) return;
  man[i].koudou = step::feed;
}

void haul(int i, int k) {
  tman& p = man[i];
  p.work_item = k;
  p.work = work_state::find_loose_thing;
  // The search reaches one cell past the farm width xw; setting koudou to go makes him start over
  // at the farm afterwards.
  p.work_r = workplace_kind(i).xw + 1;
  p.koudou = step::go;
}

void find_animal(int i) {
  tman& p = man[i];
  const int t = find_thing_by_kind_and_obj(p.target, workplace_kind(i).animal);
  if (t < 1) {
    add_man_log(i, "There are no animal", "動物がいないので戻る");
    p.koudou = step::go;
    return;
  }
  p.dest_x = thing[t].x;
  p.dest_y = thing[t].y;
  p.target_thing = t;
  p.koudou = step::walk_to_animal;
}

void lost_animal(int i) {
  const std::string name = animal_name(man[i]);
  add_man_log(i, "Lost sight of animal", name + "を見失ったので戻る");
  man[i].koudou = step::go;
}

// 1 when the step ends; 0 while he is still on his way to the animal.
int walk_to_animal(int i) {
  tman& p = man[i];
  // He is close enough when the Manhattan distance is under near / 2 + 1; with near 20, a distance
  // of 10 counts and 11 keeps him waiting.
  if (std::abs(p.dest_x - p.x) + std::abs(p.dest_y - p.y) >= p.near / 2 + 1) return 0;
  if (!animal_valid(p)) {
    lost_animal(i);
    return 1;
  }
  add_man_log(i, "Start taking care", animal_name(p) + "の世話開始");
  // idle_time starts the care clock used by care.
  p.idle_time = now_days();
  p.koudou = step::care;
  set_man_rest(i, 1000);
  return 1;
}

void play_animal_sound(int i, int k) {
  const tman& p = man[i];
  const int pick = random(2);
  // Either of the item's two sounds is picked with equal chance; an empty name plays nothing.
  const std::string& name = pick == 0 ? item_table[k].se1 : item_table[k].se2;
  if (!name.empty()) play_se_at_pitch(name, p.x, p.y);
}

// 1 when the step ends; 0 until the second of care is up.
int care(int i) {
  tman& p = man[i];
  p.pose = 2;
  if (get_game_msec_since(p.idle_time) < care_tick_ms) return 0;
  if (!animal_valid(p)) {
    lost_animal(i);
    return 1;
  }
  const tbuild& k = workplace_kind(i);
  add_man_log(i, "Taking care of animal", animal_name(p) + "の世話中");
  // The destination is set to the animal's position again on each tick.
  p.dest_x = thing[p.target_thing].x;
  p.dest_y = thing[p.target_thing].y;
  p.work_n = add_capped(p.work_n, 1, saved_limit::amount);
  // When starved_by_work returns true, the step ends before the count is checked, and work_n keeps
  // its new value.
  if (starved_by_work(i, 1)) return 1;
  if (k.animal2 >= 1) {
    const int call = random(5);
    if (call == 0) play_animal_sound(i, k.animal2);
  }
  // With make_work 5, the fifth tick of care moves him on to collecting the yield, and the count
  // starts again.
  if (p.work_n >= k.make_work) {
    p.koudou = step::yield;
    p.work_n = 0;
  }
  p.idle_time = now_days();
  return 1;
}

void log_got(int i, int k) {
  const std::string item = get_item_name(k);
  add_man_log(i, "I got " + item, animal_name(man[i]) + "から" + item + "を得た");
}

// Random(100) < the farm's level x 20: the yield doubles. The level may be as
// large as the island file allows: the product is made wide.
bool doubled(int farm) {
  const int draw = random(100);
  // Worked case: level 2 gives draw < 40, a 40% chance; level 5 or more always doubles.
  return draw < int64_t{obj[farm].lv} * 20;
}

void yield(int i) {
  tman& p = man[i];
  if (!animal_valid(p)) {
    lost_animal(i);
    return;
  }
  const int farm = p.target;
  const tbuild& k = workplace_kind(i);
  const int ax = thing[p.target_thing].x, ay = thing[p.target_thing].y;
  const int feed = k.use_item[0];

  // Now and then the second product of the lovely farms.
  if (k.crop2 >= 1) {
    // The second product comes on one draw in three.
    const int draw = random(3);
    if (draw == 0) {
      count_made(k.crop2, 1);
      obj[farm].link = add_capped(obj[farm].link, 1, saved_limit::total);
      log_got(i, k.crop2);
      play_animal_sound(i, k.animal2);
      // Each product made here takes one feed from the farm's store.
      obj_item_dec(farm, feed, 1);
      add_thing(k.crop2, ax, ay);
      if (doubled(farm)) {
        const int dx = random(yield_spread);
        const int dy = random(yield_spread);
        add_thing(k.crop2, ax + dx, ay + dy);
        count_made(k.crop2, 1);
        obj[farm].link = add_capped(obj[farm].link, 1, saved_limit::total);
      }
    }
  }

  log_got(i, k.crop);
  play_animal_sound(i, k.animal);
  obj_item_dec(farm, feed, 1);
  // Worked case: n starts at 1; an extra draw of 0 adds 1, harvest_bonus adds 0, a hay roll in
  // reach on coin 0 adds 1, so n is 3; doubling comes last, giving 6.
  int n = 1;
  const int extra = random(4);
  if (extra == 0) n += 1;
  n += harvest_bonus();
  const int coin = random(2);
  if (coin == 0 && in_reach_of(build_kind::heyroll, pixel_to_cell(p.x), pixel_to_cell(p.y))) n += 1;
  if (doubled(farm)) n *= 2;
  drop_things(k.crop, n, ax, ay, yield_spread, yield_spread);
  count_made(k.crop, n);
  obj[farm].link = add_capped(obj[farm].link, n, saved_limit::total);

  // The feed he last looked for: care stops when it is used up.
  if (get_obj_item_stock(farm, p.work_item) < 1) {
    // With no feed left he starts over at go; otherwise he looks for the animal again.
    p.koudou = step::go;
  } else {
    p.koudou = step::find_animal;
  }
  set_man_rest(i, 1000);
}

int farmer_turn(int i) {
  tman& p = man[i];
  switch (p.koudou) {
    case step::go:
      job_go_to_workplace(i);
      break;
    case step::arrive:
      arrive(i);
      break;
    case step::look_around:
      look_around(i);
      break;
    case step::feed:
      if (job_input_check(i, "I'm looking for ") == 0) break;
      find_animal(i);
      break;
    case step::haul_crop:
      haul(i, workplace_kind(i).crop);
      break;
    case step::haul_crop2:
      haul(i, workplace_kind(i).crop2);
      break;
    case step::find_animal:
      find_animal(i);
      break;
    case step::walk_to_animal:
      // Only walk_to_animal and care pass their own result out; every other step returns 1.
      return walk_to_animal(i);
    case step::care:
      return care(i);
    case step::yield:
      yield(i);
      break;
    default:
      break;
  }
  return 1;
}

}  // namespace

int step_livestock_farmer(int i) {
  int answer = 1;
  // branch_runs writes into answer, and when it returns false that value is returned unchanged.
  if (!branch_runs(i, answer)) return answer;
  return farmer_turn(i);
}
