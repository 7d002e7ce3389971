// Satiety and starvation, home capacities, residents, food sources and home stores.
#include "game/sim/islanders/home.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/core/requests.h"
#include "game/core/hint_topics.h"
#include "game/map/cells.h"
#include "game/map/queries.h"
#include "game/map/renderer.h"
#include "game/world/action_steps.h"
#include "game/world/census.h"
#include "game/world/home_states.h"
#include "game/sim/islanders/life.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/percent.h"
#include "game/sim/town/stores.h"
#include "game/core/menu_ids.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {
// Challenge numbers compared with my.challenge in get_food_value.
constexpr int challenge_great_nature = 1;
constexpr int challenge_fisherman = 2;

const tbuild& kind_of(int h) { return build_table[obj[h].build]; }

// A slot with a name is an islander in use.
bool named(int i) { return !man[i].name.empty(); }

// Shortens a value by one while it stays at least 1.
void lower_not_below_one(int& v) {
  // 3 becomes 2 and 1 stays 1; values of 0 or below are left alone.
  if (v > 1) --v;
}

int population() { return adults + children; }

// The chances a hunger tick is skipped or grows, in the order the rule names them.
bool hunger_skipped(const tman& p) {
  // Each chance is drawn only when none before it skipped, and all true conditions add up: in the
  // first three years the three year chances all apply.
  if (p.speed == -1 && random(4) == 0) return true;
  if (p.speed == -2 && random(2) == 0) return true;
  if (my.year < 3 && random(4) == 0) return true;
  if (my.year < 6 && random(4) == 0) return true;
  if (my.year < 12 && random(4) == 0) return true;
  if (my.challenge >= 1 && my.year < 20 && random(4) == 0) return true;
  // Children under 12 skip three ticks in four.
  if (p.age < 12 && random(4) != 0) return true;
  // Easier islands skip more ticks: one in 2, 3, 4, 6 on levels 1..4.
  static constexpr int easy_skip[] = {0, 2, 3, 4, 6};
  // Level 1 skips half the ticks and level 4 one in 6; level 0 and levels above 4 get no chance
  // here.
  if (my.play_level >= 1 && my.play_level <= 4 && random(easy_skip[my.play_level]) == 0) return true;
  return false;
}

// Harder islands sometimes take one more: one in 6, 5, 4 on levels 6..8.
int extra_hunger() {
  static constexpr int odds[] = {6, 5, 4};
  // Levels 6, 7 and 8 take the odds 6, 5 and 4; other levels never take an extra point.
  if (my.play_level < 6 || my.play_level > 8) return 0;
  return random(odds[my.play_level - 6]) == 0 ? 1 : 0;
}

bool monument_skip(const tman& p) {
  // The chances add up: a bonus of 3 gets three tries, at one in 10, one in 9 and one in 8.
  if (p.monument_bonus >= 1 && random(10) == 0) return true;
  if (p.monument_bonus >= 2 && random(9) == 0) return true;
  if (p.monument_bonus >= 3 && random(8) == 0) return true;
  return false;
}

// Walking on a road away from the map edge saves some hunger.
bool road_skip(const tman& p) {
  // Islanders near the map edge never get this saving.
  if (p.x < 32 || p.x > world_w - 17 || p.y < 32 || p.y > world_h - 17) return false;
  const int chip = map_d[pixel_to_cell(p.x)][pixel_to_cell(p.y)].chip;
  int pct = 0;
  // Road, brick road and paved road give 10, 15 and 20 percent.
  if (chip == ground_chip::road) pct = 10;
  if (chip == ground_chip::brick_road) pct = 15;
  if (chip == ground_chip::paved_road) pct = 20;
  return pct > 0 && random(100) < pct;
}

void starve(int i) {
  tman& p = man[i];
  p.stomach = 0;
  // The death is announced only when his workplace is not auto-employed; the death count and the
  // hint come every time.
  if (obj[p.target].auto_employ == 0) {
    const std::string job_en = job_table[p.job].name, job_ja = job_table[p.job].name_jp;
    add_message_ex(p.name + " (" + job_en + ") is Deaded by Hunger....", job_ja + "の " + p.name_j + "が餓死しました....",
                   "red3", "icon_die_hunger.bmp", 0, p.target);
  }
  my.hunger_deaths = add_capped(my.hunger_deaths, 1, saved_limit::total);
  // The message above reads his name and job, so it comes before he is killed.
  kill_man(i);
  ask_hint(hint_topic::starved);
}

// Food values of the item kinds met in one search, each worked out once. The
// table is shared between searches and told apart by a search number, so a
// search over every store does not first clear a thousand entries.
class FoodValues {
 public:
  // Each search gets a new number, and each entry keeps the number of the search that filled it,
  // so an entry from an older search is worked out again on first use. On wrap to 0 every entry is
  // reset and the number moves to 1, so a never-filled entry, which holds 0, never matches.
  FoodValues() {
    if (++search() == 0) {  // wrapped: forget every old search
      entries().fill({});
      ++search();
    }
  }
  int operator()(int k) {
    // Kinds outside the table are worked out on every call and not kept.
    if (k < 0 || k >= size) return get_food_value(k);
    Entry& e = entries()[static_cast<size_t>(k)];
    // A value holds only for one search, because get_food_value depends on population, year and
    // stores, which change between searches.
    if (e.search != search()) {
      e.value = get_food_value(k);
      e.search = search();
    }
    return e.value;
  }

 private:
  static constexpr int size = item_table.last + 1;
  struct Entry {
    unsigned search = 0;
    int value = 0;
  };
  // Both tables are function statics shared by every FoodValues.
  static unsigned& search() {
    static unsigned n = 0;
    return n;
  }
  static std::array<Entry, size>& entries() {
    static std::array<Entry, size> e{};
    return e;
  }
};

// The best score store b earns with one of the kinds it keeps (the second and
// third only when edible) of which it holds at least `need`.
template <class Score>
int best_item_score(int b, int need, FoodValues& value, Score score) {
  // Slot 0 counts even when inedible; slots 1 and 2 only when edible. Only a stock of at least
  // need counts, and since best starts at 0, a score of 0 or below never wins.
  const tbuild& k = build_table[obj[b].build];
  int best = 0;
  for (int n = 0; n <= 2; ++n) {
    const int item = k.store_item[static_cast<size_t>(n)];
    if (n >= 1 && item_table[item].edible < 1) continue;
    const int s = get_obj_product_stock(b, n);
    if (s >= need) best = std::max(best, score(value(item), s));
  }
  return best;
}

// Satiety an islander wants a store to offer before walking there.
int food_need(int stomach) {
  // This value is the smallest stock a kind must have for the store to count: stomach 70 needs 4,
  // stomach below 25 needs 1.
  if (stomach >= 85) return 6;
  if (stomach >= 65) return 4;
  if (stomach >= 45) return 3;
  if (stomach >= 25) return 2;
  return 1;
}

void show_gauge(tobj& o, int on_field, int time_field) {
  o.gauge_state[on_field] = 1;
  o.gauge_time[time_field] = now_days();
}
}  // namespace

void change_man_satiety(int i, int d) {
  // No-op for a bad index, a free slot, a dead islander or one drawn to a UFO.
  if (i < 1 || i > man.last || !named(i)) return;
  tman& p = man[i];
  if (p.dead >= 1 || p.main == forced_action::drawn_to_ufo) return;

  if (d > 0) {
    // A gain may get one extra point, in one case out of six, and the stomach is capped at 100.
    if (p.flag_bonus == 1 && random(6) == 0) d += 1;
    p.stomach = std::min(p.stomach + d, 100);
    p.eat_time = now_days();
    p.ate = 1;
    return;
  }
  // A change of 0 does nothing.
  if (d > -1) return;

  // A loss passes the skip chances, may gain an extra point of hunger, then may be saved by a
  // monument, a road or a coat, which wears by one when it absorbs the loss.
  if (hunger_skipped(p)) return;
  d -= extra_hunger();
  if (monument_skip(p) || road_skip(p)) return;
  if (p.coat_life >= 1 && random(4) == 0) {
    p.coat_life -= 1;
    return;
  }
  // Boots and tools wear only when the loss goes through.
  if (p.boots_life > 0 && random(3) == 0) p.boots_life -= 1;
  if (p.tool_life > 0 && random(3) == 0) p.tool_life -= 1;
  // For example, stomach 1 with a loss of 1 reaches 0 and he starves; at level 8 an extra point
  // can make the loss 2.
  p.stomach += d;
  if (p.stomach < 1) starve(i);
}

int get_home_food_capacity(int h) {
  const tbuild& b = kind_of(h);
  // The ark convert factory uses its kind's capacity; other buildings get 50 per resident place,
  // so 4 places hold 200.
  if (obj[h].build == build_kind::ark_convert_factory) return b.capacity;
  return b.residents * 50;
}

int get_home_food_room(int h) { return get_home_food_capacity(h) - obj[h].food; }

int get_home_energy_capacity(int h) {
  const int k = obj[h].build;
  const tbuild& b = kind_of(h);
  // 30 per worker place plus a bonus by kind. Lodge and cottage are set to 20, yet a fuel use of 4
  // or more still adds 30, giving 50. Station (25) and dock (0) override everything. A brick house
  // with 2 worker places holds 60 + 40 = 100.
  int c = b.worker_max * 30;
  switch (k) {
    case build_kind::brick_house:
    case build_kind::orange_roof_house:
    case build_kind::flower_house:
      c += 40;
      break;
    case build_kind::big_house:
      c += 30;
      break;
    case build_kind::huge_house:
      c += 60;
      break;
    case build_kind::lodge:
    case build_kind::cottage:
      c = 20;
      break;
    case build_kind::garden_house:
      c += 20;
      break;
    default:
      break;
  }
  if (b.fuel_use >= 4) c += 30;
  if (k == build_kind::station) c = 25;
  if (k == build_kind::dock) c = 0;
  return c;
}

int get_home_garbage_capacity(int h) {
  const tbuild& b = kind_of(h);
  // 30 per worker place plus a bonus by kind: a big house with 3 places holds 90 + 60 = 150.
  int c = b.worker_max * 30;
  switch (obj[h].build) {
    case build_kind::brick_house:
    case build_kind::orange_roof_house:
    case build_kind::blue_roof_house:
      c += 30;
      break;
    case build_kind::flower_house:
      c += 35;
      break;
    case build_kind::big_house:
      c += 60;
      break;
    case build_kind::luxury_house:
      c += 20;
      break;
    case build_kind::huge_house:
      c += 90;
      break;
    case build_kind::lodge:
      c += 75;
      break;
    default:
      break;
  }
  return c;
}

void move_man_into_home(int h, int i) {
  if (i < 1 || i > man.last || h < 1 || h > obj.last) return;
  tman& p = man[i];
  tobj& o = obj[h];
  // An islander who already has a home is refused; he must be removed from it first.
  if (p.house >= 1) {
    add_message(p.name + " is already live in " + obj[p.house].name,
                p.name_j + "は既に " + obj[p.house].name_j + "に住んでいます");
    return;
  }
  // His workplace lists him already; a home he works at is never his.
  if (p.target == h) return;
  // He takes the first of the ten places that is free; when all ten are taken he stays homeless.
  for (int k = 0; k <= 9; ++k) {
    if (o.member[k] != 0) continue;
    o.member[k] = i;
    p.house = h;
    redraw_obj_cells(h);
    return;
  }
  add_message(o.name + "s people is Full", "");
}

void evict_last_resident(int h) {
  if (h < 1 || h > obj.last) return;
  tobj& o = obj[h];
  // Works down from the highest place. Each non-empty place is freed; the first one whose islander
  // really lives here evicts him and ends the search.
  for (int k = 9; k >= 0; --k) {
    const int m = o.member[k];
    if (m == 0) continue;
    // A place naming someone who lives elsewhere is stale: free it, leave him be.
    o.member[k] = 0;
    if (m < 1 || m > man.last || !named(m) || man[m].house != h) continue;
    man[m].house = 0;
    add_message(o.name + " > " + man[m].name + " lost home.", o.name_j + " > " + man[m].name_j + "は家を失いました");
    redraw_obj_cells(h);
    return;
  }
  // Reached when no place named a real resident.
  add_message(o.name + "s nobody is living", "");
  // Whoever still names the home without a place in it loses it too, so that
  // "evict until nobody lives there" always ends.
  for (int m = 1; m <= man.last; ++m)
    if (named(m) && man[m].house == h) man[m].house = 0;
  redraw_obj_cells(h);
}

void remove_man_from_home(int i) {
  if (i < 1 || i > man.last) return;
  tman& p = man[i];
  const int h = p.house;
  if (h == 0) return;
  tobj& o = obj[h];
  bool found = false;
  // Every place naming him is cleared, so a repeated entry goes too; when none is found his house
  // is left as it was.
  for (int k = 0; k <= 9; ++k) {
    if (o.member[k] != i) continue;
    o.member[k] = 0;
    found = true;
  }
  if (!found) {
    add_message(p.name + " is not line in " + o.name, "");
    return;
  }
  p.house = 0;
  redraw_obj_cells(h);
}

int count_obj_residents(int h) {
  // Home 0 means homeless, so it returns 0 instead of counting the homeless.
  if (h == 0) return 0;
  int n = 0;
  for (int m = 0; m <= man.last; ++m)
    if (named(m) && man[m].house == h) ++n;
  return n;
}

int count_housemates_busy(int i) {
  const int h = man[i].house;
  if (h == 0) return 0;
  int n = 0;
  for (int m = 0; m <= man.last; ++m) {
    if (m == i || !named(m) || man[m].house != h) continue;
    const int s = man[m].home;
    if (s == 20 || s == 21 || s == 22) ++n;
  }
  return n;
}

int count_coworkers_fetching(int i, int k) {
  const int w = man[i].target;
  // Returns 0 with no item kind, no workplace, or a finished workplace.
  if (k == 0 || w < 1 || obj[w].done >= 1) return 0;
  int n = 0;
  for (int m = 0; m <= man.last; ++m)
    if (m != i && named(m) && man[m].target == w && man[m].work_item == k) ++n;
  return n;
}

int choose_food_source(int i, int room, int cx, int cy) {
  const tman& p = man[i];
  const int need = food_need(p.stomach);
  // The curry restaurant counts only when his home state is above idle and at least 120 game
  // seconds have passed since his last meal.
  const bool curry_ok = p.home > home_state::idle && get_game_sec_since(p.meal_time) >= 120;
  FoodValues value;
  int best = 0, found = -1;
  for (int b = 1; b <= obj.last; ++b) {
    const tobj& o = obj[b];
    // Unfinished or locked stores are skipped.
    if (o.done < 1 || o.lock != 0) continue;
    const tbuild& k = build_table[o.build];
    if (k.food_store < 1) continue;
    if (o.build == build_kind::curry_restaurant && !curry_ok) continue;
    // Manhattan distance in cells.
    const int d = std::abs(cx - pixel_to_cell(o.cx)) + std::abs(cy - pixel_to_cell(o.cy));
    const int score = best_item_score(b, need, value, [d, room](int v, int s) {
      const int base = v + s / 2;
      // base is value plus half the stock, less 7.5% per cell of distance. A value that fits the
      // home's room adds stock/4 + 1, stores closer than 25 cells score at least 1, and zero-value
      // kinds score 0. For example, v = 10, s = 20, d = 4 and room 50 give 20 - 6 + 6 = 20; at d =
      // 20, 20 - 30 + 6 = -4 is raised to 1; at d = 30, -19 never wins. The wide type keeps base ×
      // d × 75 from overflowing.
      int sc = base - static_cast<int>(static_cast<long long>(base) * d * 75 / 1000);
      if (v <= room) sc += s / 4 + 1;
      if (d < 25 && sc < 1) sc = 1;
      return v == 0 ? 0 : sc;
    });
    // Only a higher score replaces, so on a tie the lower building index stays.
    if (score > best) {
      best = score;
      found = b;
    }
  }
  return found;
}

int choose_food_source_near(int cx, int cy, int r) {
  FoodValues value;
  int best = 0, found = -1;
  for (int b = 1; b <= obj.last; ++b) {
    const tobj& o = obj[b];
    const tbuild& k = build_table[o.build];
    // Workshops and stores with lock above 1 are left out; a lock of 1 lowers the stock needed to
    // 1, other stores need 3.
    if (o.done < 1 || k.food_store < 1 || k.category == build_category::workshop || o.lock > 1) continue;
    if (std::abs(cx - pixel_to_cell(o.cx)) + std::abs(cy - pixel_to_cell(o.cy)) > r) continue;
    const int need = o.lock == 1 ? 1 : 3;
    const int score = best_item_score(b, need, value, [](int v, int s) { return v == 0 ? 0 : v + s / 2; });
    if (score > best) {
      best = score;
      found = b;
    }
  }
  return found;
}

// Arguments come in the order room, x, r, y. It returns the closest food thing within r that is
// not an animal, not carried, has anime no greater than room and has a positive food value; on
// equal distance the later thing wins.
int find_near_food_thing_ex(int room, int x, int r, int y) {
  FoodValues value;
  int best = r, found = -1;
  for (int t = 0; t <= thing.last; ++t) {
    const tman& th = thing[t];
    if (th.tick < 1 || th.animal != animal_class::none || th.carrier > 0 || th.anime > room) continue;
    if (item_table[th.item].edible < 1 || value(th.item) <= 0) continue;
    const int d = get_distance(x, y, th.x, th.y);
    if (d > best) continue;
    best = d;
    found = t;
  }
  return found;
}

int get_food_value(int k) {
  int v = item_table[k].value;
  const int pop = population();
  const int level = my.play_level;
  const bool easy = level >= 1 && level <= 3;

  if (k == item_kind::herb || k == item_kind::mushroom) {
    // Herbs and mushrooms shrink as the island grows: with 30 people on a normal level the factor
    // is 110 - 30 = 80 percent, never below 40.
    const int f = std::max((easy ? 135 : 110) - pop, 40);
    v = percent_of(v, f);
  }
  if (k == item_kind::mushroom && my.event_state[1] == -1) v += 2;
  if (k == item_kind::herb && my.event_state[2] == -1) v += 2;
  if (k == item_kind::egg && my.event_state[3] == -1) v += 2;
  if (k == item_kind::fish && my.event_state[14] == -1) v += 2;
  if (k == item_kind::wheat && my.event_state[15] == -1) v += 1;
  if (k == item_kind::tomato && my.event_state[16] == -1) v += 1;
  // Before year 5 both bonuses apply (+2); from year 5 to 9 only one (+1).
  if (my.year < 5) v += 1;
  if (my.year < 10) v += 1;

  // These cuts stop at 1, so a value of 1 or more stays positive.
  if (my.year >= 50 && pop >= 60) lower_not_below_one(v);
  if (my.year >= 100 && pop >= 100) lower_not_below_one(v);
  if (easy && pop >= 250) lower_not_below_one(v);
  if (level >= 1 && level <= 4 && pop >= 350) lower_not_below_one(v);

  // "Plenty" compares with the food stores' room: without any, there is no plenty.
  if (island_food_room >= 1) {
    // The 55% threshold counts only on levels up to 5; 65% counts on every level.
    if (island_food_stock >= percent_of(island_food_room, 55) && level <= 5) lower_not_below_one(v);
    if (island_food_stock >= percent_of(island_food_room, 65)) lower_not_below_one(v);
  }

  // Levels 1 to 8 scale the value from 130% down to 95%; level 0 and other levels leave it
  // unchanged.
  static constexpr int level_pct[] = {100, 130, 125, 120, 115, 110, 105, 100, 95};
  if (level >= 1 && level <= 8) v = percent_of(v, level_pct[level]);

  // Cold wave 1 halves the value and adds 1; cold wave 2 then takes 75% and adds 1 again.
  if (my.cold_wave >= 1) v = percent_of(v, 50) + 1;
  if (my.cold_wave >= 2) v = percent_of(v, 75) + 1;

  // Applied last, so nothing adds back: these foods score 0 in the store searches and are skipped
  // by find_near_food_thing_ex.
  if (my.challenge == challenge_great_nature && k != item_kind::herb && k != item_kind::mushroom) v = 0;
  if (my.challenge == challenge_fisherman && k != item_kind::fish) v = 0;
  return v;
}

void home_food_add(int h, int n) {
  tobj& o = obj[h];
  // A building with no name is reported and left untouched.
  if (o.name.empty()) {
    const std::string line = "home food add > obj " + std::to_string(h) + " is not found";
    add_message(line, line);
    return;
  }
  // Food stays within 0..capacity; a change of 0 only shows the gauge.
  if (n > 0) o.food = std::min(o.food + n, get_home_food_capacity(h));
  if (n < 0) o.food = std::max(o.food + n, 0);
  show_gauge(o, food_gauge_on, food_gauge_time);
}

void home_energy_add(int h, int n) {
  tobj& o = obj[h];
  if (o.name.empty()) {
    const std::string line = "home energy add > obj " + std::to_string(h) + " is not found";
    add_message(line, line);
    return;
  }
  if (n > 0) {
    // Gains are doubled on level 1 and raised to 150% and 130% on levels 2 and 3 before the cap:
    // 10 becomes 20 on level 1.
    if (my.play_level == 1) n *= 2;
    if (my.play_level == 2) n = percent_of(n, 150);
    if (my.play_level == 3) n = percent_of(n, 130);
    o.energy = std::min(o.energy + n, get_home_energy_capacity(h));
    show_gauge(o, fuel_gauge_on, fuel_gauge_time);
    return;
  }
  if (n == 0) return;
  // In a house holding a grass mat, one loss in three is absorbed, and half of those use up a mat.
  if (kind_of(h).is_house >= 1 && get_obj_item_stock(h, item_kind::grass_mat) >= 1 && random(3) == 0) {
    // The mat keeps the house warm this time, and wears out now and then.
    if (random(2) == 0) obj_item_dec(h, item_kind::grass_mat, 1);
    return;
  }
  // Lodges and cottages halve losses larger than 1, rounding toward zero: -5 becomes -2.
  if ((o.build == build_kind::lodge || o.build == build_kind::cottage) && n < -1) n /= 2;
  o.energy = std::max(o.energy + n, 0);
  // A loss stores the new fuel for the gauge, while a gain only switches the gauge on.
  o.gauge_state[fuel_shown] = o.energy;
}

int find_near_service_obj(int cx, int cy) {
  // Picks the closest finished fuel store whose first slot holds at least one item, at a distance
  // under 30; on a tie the lower index stays.
  int best = 30, found = -1;
  for (int b = 1; b <= obj.last; ++b) {
    const tobj& o = obj[b];
    if (o.done < 1 || build_table[o.build].fuel_store < 1 || o.item_num[0] < 1) continue;
    const int d = get_distance(cx, cy, pixel_to_cell(o.cx), pixel_to_cell(o.cy));
    if (d >= best) continue;
    best = d;
    found = b;
  }
  return found;
}
