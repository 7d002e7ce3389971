/*
 * Runs the island calendar: each kHourMs of game time tick_world_clock adds one hour and run_hour
 * starts that hour's jobs, chosen by my.hour and working on my, map_d and the man and obj tables.
 * Hour 5 rolls the weather and, on wet days, the season's disaster and harvest tests; other hours
 * check culture, plants, illness, the challenge, achievements and events. Hour 24 calls
 * change_day, which after season_days calls change_season, and past winter new_year. Developer
 * fast mode moves my.hour forward inside one run_hour call.
 */
#include "game/events/world_clock.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/dev.h"
#include "game/core/requests.h"
#include "game/core/gametime.h"
#include "game/core/globals.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "game/core/sound.h"
#include "game/effects/spawn.h"
#include "game/events/achievements.h"
#include "game/events/challenges.h"
#include "game/events/disasters.h"
#include "game/core/hint_topics.h"
#include "game/events/launcher.h"
#include "game/events/requests.h"
#include "game/events/weather.h"
#include "game/map/cells.h"
#include "game/map/generator.h"
#include "game/map/island_file.h"
#include "game/map/island_list.h"
#include "game/map/queries.h"
#include "game/map/renderer.h"
#include "game/map/world_view.h"
#include "game/sim/things/animals.h"
#include "game/world/census.h"
#include "game/sim/town/growth.h"
#include "game/sim/islanders/home.h"
#include "game/sim/islanders/life.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/world/visit_states.h"
#include "game/core/menu_ids.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {
// A game day thus takes 24 000 game milliseconds, unless dev_speed is 2 or more.
constexpr int kHourMs = 1000;  // game milliseconds of one game hour
constexpr int kDayHours = 24;

// Challenges with a rule of their own here.
namespace challenge {
constexpr int flower = 5;
constexpr int fire = 6;
constexpr int time_limit = 8;
constexpr int no_wind = 10;
}  // namespace challenge
constexpr int kTimeLimitYears = 50;
constexpr int kFlowerBedsNeeded = 100;

int population() { return adults + children; }
int built(int k) { return my.build_count[k]; }
bool completed(int k) { return built(k) >= 1; }
int years_since(int year) { return my.year - year; }
// Truncates toward zero: 250 x 0.66 gives 165.
int trunc_times(int v, double p) { return static_cast<int>(std::trunc(v * p)); }

// Food and energy must both reach the share: with capacities 1000 and 400 at 0.75, that is 750
// food and 300 energy.
bool homes_stocked(double p) {
  return home_food_total >= trunc_times(home_food_capacity_total, p) &&
         home_energy_total >= trunc_times(home_energy_capacity_total, p);
}
bool storages_stocked(double p) { return island_food_stock >= trunc_times(island_food_room, p); }

// Every islander in use with at least `from` satiety loses stomach / divisor of it.
void cut_satiety(int from, int divisor) {
  for (int i = 1; i <= man.last; ++i) {
    tman& m = man[i];
    if (m.name.empty() || m.stomach < from) continue;
    m.stomach -= m.stomach / divisor;
  }
}

void disaster_line(const char* en, const char* ja) { add_message_color(en, ja, "pink2"); }

// ---- The daily weather roll -------------------------------------------------

void winter_tests() {
  // The great wave is tested first; when it fires cold_wave becomes 2, so the ordinary test below
  // cannot also fire that day. It also needs the cold_wave hint already seen, which the ordinary
  // branch asks for.
  bool great = my.cold_wave == 0 && my.year >= 100 && homes_stocked(0.75) && years_since(my.cold_wave_year) >= 6;
  if (great) {
    const int roll = random(3);
    great = roll == 0 && my.hint_seen[hint_topic::cold_wave] >= 1 && my.challenge != challenge::no_wind;
  }
  if (great) {
    my.cold_wave = 2;
    my.cold_wave_year = my.year;
    play_se("wind_winter.wav");
    disaster_line("Attention: Great cold wave occurrence", "注意: 大寒波が発生しました");
    cut_satiety(50, 3);
  }
  // The ordinary wave has no roll of its own; roll_weather calls this only on the one-in-five wet
  // winter mornings.
  if (my.cold_wave == 0 && my.year >= 30 && homes_stocked(0.66) && years_since(my.cold_wave_year) >= 6 &&
      my.challenge != challenge::no_wind) {
    my.cold_wave = 1;
    my.cold_wave_year = my.year;
    play_se("wind_winter.wav");
    disaster_line("Attention: Cold wave occurrence", "注意: 寒波が発生しました");
    // Stomach 80 loses a fifth, 16, leaving 64.
    cut_satiety(60, 5);
    ask_hint(hint_topic::cold_wave);
  }
}

void summer_tests() {
  // A hurricane may come while hurricane_off is 0 or any challenge runs. It sets drought_year, so
  // both drought tests below fail their eight-year gap that same day.
  bool storm = (my.hurricane_off == 0 || my.challenge >= 1) && my.drought == 0 && completed(build_kind::wheat_field) &&
               my.year >= 50 && storages_stocked(0.66) && years_since(my.drought_year) >= 8;
  if (storm) {
    const int roll = random(3);
    storm = roll == 0;
  }
  if (storm) {
    my.drought_year = my.year;
    start_hurricane();
    ask_hint(hint_topic::hurricane);
  }

  // Like the great cold wave, the great drought needs its hint seen, which the ordinary drought
  // asks for.
  bool great = my.drought == 0 && completed(build_kind::wheat_field) && my.year >= 120 && storages_stocked(0.75) &&
               years_since(my.drought_year) >= 8;
  if (great) {
    const int roll = random(3);
    great = roll == 0 && my.hint_seen[hint_topic::drought] >= 1;
  }
  if (great) {
    my.drought = 2;
    my.drought_year = my.year;
    play_se("air.wav");
    cut_satiety(30, 3);
    disaster_line("Attention: Great sunburn occurs", "注意: 大日照りが起きました");
  }
  if (my.drought == 0 && completed(build_kind::wheat_field) && my.year >= 40 && storages_stocked(0.66) &&
      years_since(my.drought_year) >= 8) {
    my.drought = 1;
    my.drought_year = my.year;
    play_se("air.wav");
    cut_satiety(60, 4);
    disaster_line("Attention: Sunburn occurs", "注意: 日照りが起きました");
    ask_hint(hint_topic::drought);
  }
}

void autumn_tests() {
  // A great harvest needs home food under 20 per adult: with 30 adults, below 600.
  bool great = my.harvest == 0 && completed(build_kind::wheat_field) && my.year >= 100 &&
               home_food_total < 20 * adults && years_since(my.harvest_year) >= 20;
  if (great) {
    const int roll = random(2);
    great = roll == 0 && my.hint_seen[hint_topic::good_harvest] >= 1;
  }
  if (great) {
    my.harvest = 2;
    my.harvest_year = my.year;
    play_se("good2.wav");
    add_message_color("Great harvest:Field, fishes and dairyfarm harvest rate rises very mush for one year",
                      "大豊作: 1年の間、畑と魚と酪農の収穫がとても増える", "yellow");
  }
  // The ordinary harvest looks at island storage instead: below a fifth of island_food_room.
  if (my.harvest == 0 && completed(build_kind::wheat_field) && my.year >= 50 &&
      island_food_stock < trunc_times(island_food_room, 0.2) && years_since(my.harvest_year) >= 20) {
    my.harvest = 1;
    my.harvest_year = my.year;
    play_se("good2.wav");
    add_message_color("Good harvest:Field, fishes and dairyfarm harvest rate rises for one year",
                      "豊作: 1年の間、畑と魚と酪農の収穫が増える", "yellow");
    ask_hint(hint_topic::good_harvest);
  }
}

void rainy_morning() {
  // Draws 0 and 1 play single sounds; 2 to 6 start loop_rain1 to loop_rain5.
  const int sound = random(7);
  if (sound == 0)
    play_se("rain.wav");
  else if (sound == 1)
    play_se("rain2.wav");
  else
    play_loop_se("loop_rain" + std::to_string(sound - 1) + ".wav", 1);
  grow_grass();
  spread_plant3();
  if (my.season == season::spring || my.season == season::summer) {
    const int frog = random(2);
    play_se(frog == 0 ? "frog.wav" : "frog2.wav");
    static const char* const kChorus[] = {"frog3.wav", "loop_frog1.wav", "loop_frog2.wav", "loop_frog3.wav"};
    const int chorus = random(4);
    play_se(kChorus[chorus]);
  }
}

void clear_morning() {
  if (my.season != season::winter) grow_grass();
  const char* first = nullptr;
  const char* second = nullptr;
  if (my.season == season::spring) first = "loop_bird1.wav", second = "loop_bird3.wav";
  if (my.season == season::summer) first = "loop_bird2.wav", second = "loop_bird4.wav";
  if (first == nullptr) return;
  // Each bird loop is drawn for on its own, one in four.
  const int sing1 = random(4);
  if (sing1 == 0) play_loop_se(first, 1);
  const int sing2 = random(4);
  if (sing2 == 0) play_loop_se(second, 1);
}

void roll_weather() {
  // The weather returns to clear each morning unless hurricane_on is set and a hurricane thing
  // exists.
  if (!(my.hurricane_on >= 1 && has_thing_of_kind(item_kind::hurricane) == 1)) {
    my.weather = weather_kind::clear;
    stop_all_loop_se(1);
  }
  // Wet days come one morning in five and only with no cold wave, drought or harvest flag set; the
  // season tests run only on those mornings.
  if (my.weather == weather_kind::clear && my.cold_wave == 0 && my.drought == 0 && my.harvest == 0) {
    const int wet = random(5);
    if (wet == 0) {
      my.weather = weather_kind::rain;
      if (my.season == season::winter) {
        my.weather = weather_kind::snow;
        winter_tests();
      }
      if (my.season == season::summer) summer_tests();
      if (my.season == season::autumn) autumn_tests();
    }
  }
  // The disaster flags override the rolled weather, and creative mode overrides both, in this
  // order.
  if (my.cold_wave >= 1) my.weather = weather_kind::cold_wave;
  if (my.drought >= 1) my.weather = weather_kind::drought;
  if (creative_mode >= 1) my.weather = weather_kind::clear;

  // Snow, cold wave, drought and hurricane mornings get neither ambience.
  if (my.weather == weather_kind::rain) rainy_morning();
  if (my.weather == weather_kind::clear) clear_morning();
}

// ---- Water ambience ----------------------------------------------------------

void water_ambience() {
  // Counts sea cells in the 25 x 25 block around the cell of my.x, my.y and keeps the last one
  // found as the sound position.
  const int cx = my.x / cell_px, cy = my.y / cell_px;
  int found = 0, lx = 0, ly = 0;
  for (int x = cx - 12; x <= cx + 12; ++x)
    for (int y = cy - 12; y <= cy + 12; ++y) {
      if (!in_game_area(x, y) || map_d[x][y].chip != ground_chip::sea) continue;
      ++found;
      lx = x;
      ly = y;
    }
  // With no sea found this is cell 0, but found is then below 10 and the position is not used.
  const int px = cell_centre(lx), py = cell_centre(ly);
  // A view on the edge lines (x 50 or 150, y 30 or 90) is neither inland nor coast.
  const bool inland = cx > 50 && cx < 150 && cy > 30 && cy < 90;
  const bool coast = cx < 50 || cx > 150 || cy < 30 || cy > 90;
  // At least 10 sea cells in the inland band play a river sound or the river loop; at least 50 on
  // the coast play a sea sound three times in four.
  if (found >= 10 && inland) {
    const int pick = random(4);
    static const char* const kRiver[] = {"river.wav", "river2.wav", "water_bug.wav"};
    if (pick < 3)
      play_se_at(kRiver[pick], px, py);
    else
      play_loop_se("loop_river1.wav", 1);
    return;
  }
  if (found >= 50 && coast) {
    const int pick = random(4);
    static const char* const kSeaSounds[] = {"sea.wav", "sea3.wav", "start_sea.wav"};
    if (pick < 3) play_se_at(kSeaSounds[pick], px, py);
    return;
  }
  play_loop_se("loop_river1.wav", 2);
}

// ---- Culture level -----------------------------------------------------------

struct BuildNeed {
  int kind;
  int count;
};
// The row whose level equals my.culture_level holds once population reaches get_culture_pop_base()
// plus extra_people, years have passed since my.culture_up_year, and births, port_requests, ark
// and the listed buildings reach their counts. Unused builds slots are value-initialised to kind 0
// and skipped.
struct CultureRow {
  int level;
  int extra_people;
  int years;
  std::array<BuildNeed, 4> builds;
  int ports;
  int ark;
  int births;
  int hint;
};
const CultureRow kCultureRows[] = {
    {0, 0, 0, {{{build_kind::road, 1}}}, 0, 0, 50, hint_topic::culture_lv2},
    {1, 20, 20, {{{build_kind::brick_road, 1}, {build_kind::government_office, 1}}}, 0, 0, 0, hint_topic::culture_lv3},
    {2,
     40,
     20,
     {{{build_kind::observatory, 1}, {build_kind::balloon_site, 1}, {build_kind::iron_storage_area, 1}}},
     0,
     60,
     0,
     hint_topic::culture_lv4},
    {3, 60, 20, {{{build_kind::port, 1}, {build_kind::big_house, 3}}}, 10, 70, 0, hint_topic::culture_lv5},
    {4,
     100,
     20,
     {{{build_kind::gear_factory, 1},
       {build_kind::tool_factory, 1},
       {build_kind::big_park, 1},
       {build_kind::luxury_house, 2}}},
     20,
     100,
     0,
     hint_topic::culture_lv6},
    {5,
     160,
     10,
     {{{build_kind::huge_house, 3}, {build_kind::garden_house, 3}, {build_kind::hydroelectric_station, 3}}},
     33,
     0,
     0,
     hint_topic::culture_lv7},
    {6,
     240,
     5,
     {{{build_kind::thermal_power_plant, 3},
       {build_kind::public_office, 5},
       {build_kind::carry_center_ex, 5},
       {build_kind::plant_tree_center_ex, 5}}},
     50,
     0,
     0,
     hint_topic::culture_lv8},
};

// Example, level 3: base population + 60, 20 years, 10 port requests, ark 70, a port and 3 big
// houses.
bool culture_row_holds(const CultureRow& r) {
  if (my.culture_level != r.level || population() < get_culture_pop_base() + r.extra_people) return false;
  if (years_since(my.culture_up_year) < r.years || my.births < r.births) return false;
  if (my.port_requests < r.ports || my.ark < r.ark) return false;
  for (const BuildNeed& b : r.builds)
    if (b.kind != 0 && built(b.kind) < b.count) return false;
  return true;
}

// Levels are distinct, so at most one row holds; the check only asks that row's hint and changes
// no level here.
void check_culture_level() {
  for (const CultureRow& r : kCultureRows)
    if (culture_row_holds(r)) ask_hint(r.hint);
}

// ---- Seasonal plants and fields ------------------------------------------------

struct PlantLoss {
  int herbs_winter, mushrooms_summer, grass_winter;
};
PlantLoss plant_loss() {
  static constexpr PlantLoss kByLevel[] = {{50, 40, 30}, {10, 10, 5},  {15, 15, 10}, {25, 20, 15}, {32, 25, 20},
                                           {40, 30, 25}, {50, 45, 40}, {70, 65, 60}, {90, 85, 80}};
  // play_level 1 to 8 picks its own row; any other value uses row 0. At level 3 herbs wither 25 in
  // 100 each winter.
  const int level = my.play_level >= 1 && my.play_level <= 8 ? my.play_level : 0;
  return kByLevel[level];
}

// Clears the upper chip `chip2` with a chance in a hundred, for each kind given.
void wither(std::initializer_list<std::pair<int, int>> chances) {
  // Each cell is matched against the pairs in order; the first match rolls once and ends the
  // search, and a roll below percent clears the cell.
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) {
      tcell& c = map_d[x][y];
      for (const auto& [chip2, percent] : chances) {
        if (c.chip2 != chip2) continue;
        const int roll = random(100);
        if (roll < percent) {
          c.chip2 = 0;
          redraw_cell(x, y);
        }
        break;
      }
    }
}

void ripen_fields() {
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) {
      tcell& c = map_d[x][y];
      // Only positive, odd grow counters advance, by one, which makes them even.
      if (c.chip != ground_chip::field || c.grow < 1 || c.grow % 2 == 0) continue;
      c.grow += 1;
      const int t = get_crop_grow_time(x, y);
      // Redraws at each third of the crop time: with t = 30, at grow 10, 20 and 30.
      if (c.grow == t / 3 || c.grow == 2 * (t / 3) || c.grow == t) redraw_cell(x, y);
    }
}

void seasonal_plants() {
  const PlantLoss loss = plant_loss();
  switch (my.season) {
    case season::winter:
      // Withering waits until year 1, so year 0 loses no plants.
      if (my.year >= 1) wither({{upper_chip::herbs, loss.herbs_winter}, {upper_chip::grass, loss.grass_winter}});
      break;
    case season::spring:
      spread_plant2();
      grow_grass();
      break;
    case season::summer:
      grow_grass();
      grow_grass();
      if (my.year >= 1) wither({{upper_chip::mushrooms, loss.mushrooms_summer}});
      break;
    case season::autumn:
      spread_plant3();
      spread_plant3();
      break;
  }
  // Fields ripen every day whatever the season.
  ripen_fields();
}

// ---- Illness and the challenge test -------------------------------------------

void recover_from_illness() {
  for (int i = 1; i <= man.last; ++i) {
    tman& m = man[i];
    // The dead are not cured.
    if (m.name.empty() || m.dead >= 1 || m.ill < 1) continue;
    // ill counts down one per day; the islander whose count reaches 0 is announced.
    m.ill -= 1;
    if (m.ill != 0) continue;
    play_se("drop.wav");
    const std::string name = get_man_name(i);
    add_message_ex(name + " is cured.", name + "は病気から回復した", "silver", "cure.bmp", i, 0);
  }
}

void test_challenge_clear() {
  const int ch = my.challenge;
  if (ch < 1 || ch > challenge_table.last) return;
  // The record follows the population every day, before any clear condition is tested.
  my.challenge_record[ch] = population();
  // flower_cells is fresh: run_hour recounts the map just before this call.
  if (ch == challenge::flower && flower_cells < kFlowerBedsNeeded) return;
  if (ch == challenge::time_limit && !(completed(build_kind::dimension_gate) && completed(build_kind::cube) &&
                                       completed(build_kind::island_stone_temple)))
    return;
  if (my.hint_seen[hint_topic::challenge_cleared] >= 1) return;
  if (my.challenge_record[ch] < get_challenge_target(ch) || my.challenge_failed != 0) return;
  play_se("hanabi.wav");
  play_se("clear_bell3.wav");
  play_se("syougou2.wav");
  ask_hint(hint_topic::challenge_cleared);
  // The clear counts only once its hint has really opened: the hint is refused
  // while another window is up, and the test comes again tomorrow.
  if (my.hint_seen[hint_topic::challenge_cleared] < 1) return;
  my.challenge_clears[ch] = add_capped(my.challenge_clears[ch], 1, profile_count_max);
  my.challenge_state[ch] = 2;
}

// ---- Day and season change ------------------------------------------------------

void burn_home_fuel() {
  // Residents counted in one sweep, not one sweep of the islanders per house.
  static ObjHeadCounts heads;
  // heads is static and refilled here, so its storage is reused from day to day.
  count_obj_heads(heads);
  for (int b = 1; b <= obj.last; ++b) {
    const tobj& o = obj[b];
    if (o.name.empty() || build_table[o.build].is_house < 1 || o.done < 1 || o.energy < 1) continue;
    // Each finished house with energy loses one unit per resident per day.
    home_energy_add(b, -heads.residents[b]);
  }
}

bool has_fire_cover(int b) {
  // Each kind is looked for within its own radius from build_table.
  for (int k :
       {build_kind::fire_reservoir, build_kind::fire_hydrant, build_kind::fire_hydrant_2, build_kind::fire_hydrant_3})
    if (count_build_near_obj(k, b, build_table[k].radius) >= 1) return true;
  return false;
}

void drop_meteorite() {
  // A meteorite comes one season change in four.
  const int chance = random(4);
  if (chance != 0) return;
  int target = -1;
  // Up to 1000 random slots are tried for a finished building that is no house and has no fire
  // cover; if none is found nothing falls.
  for (int tries = 0; tries < 1000; ++tries) {
    const int b = random(obj.last);
    const tobj& o = obj[b];
    if (o.name.empty() || o.done < 1 || build_table[o.build].is_house >= 1 || has_fire_cover(b)) continue;
    target = b;
    break;
  }
  if (target < 1) return;
  add_effect(obj[target].cx, obj[target].cy, effect::meteorite_fire, "");
  play_se_at_pitch("misail_fly.wav", obj[target].cx, obj[target].cy);
}

void new_year() {
  my.season = season::spring;
  my.year = add_capped(my.year, 1, saved_limit::years);
  my.drought = 0;
  add_message("New year....", "新しい年....");
  // The island is saved at each new year, after the drought is cleared and before the new-year
  // population is recorded.
  save_island(1);
  my.population_new_year = population();
  for (int n = 1; n <= 4; ++n) play_loop_se("loop_brown" + std::to_string(n) + ".wav", 2);
  const int pick = random(4);
  play_loop_se("loop_brown" + std::to_string(pick + 1) + ".wav", 1);
  if (my.challenge == challenge::time_limit && my.year >= kTimeLimitYears) fail_challenge();
}

// Redraws the cells whose look changes with the season.
void redraw_seasonal_cells(std::initializer_list<int> upper_chips) {
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) {
      const tcell& c = map_d[x][y];
      // Flower beds are always redrawn; each season adds its listed upper chips.
      bool changes = c.chip == ground_chip::flower_bed;
      for (int u : upper_chips) changes = changes || c.chip2 == u;
      if (changes) redraw_cell(x, y);
    }
}

void season_look() {
  const bool storm = my.hurricane_on >= 1;
  switch (my.season) {
    case season::spring:
    case season::winter:
      if (my.season == season::spring && !storm) play_se("forest2.wav");
      redraw_seasonal_cells({upper_chip::tree, upper_chip::iron_ore, upper_chip::mountain, upper_chip::tree2});
      break;
    case season::summer:
      if (!storm) {
        const int pick = random(2);
        play_se(pick == 0 ? "forest.wav" : "semi.wav");
      }
      redraw_seasonal_cells({});
      break;
    case season::autumn:
      // Clearing harvest as autumn begins makes a harvest, and the block on wet days, last until
      // the next autumn.
      my.harvest = 0;
      redraw_seasonal_cells({upper_chip::tree});
      break;
  }
}

struct Arrival {
  int kind;
  int item;
  int y;
  const char* en;
  const char* ja;
};
// Each arrival starts at the middle column (world_w / 2): the port's ship at the top, the raft and
// ship2 near the bottom.
const Arrival kArrivals[] = {
    {build_kind::port, item_kind::ship, cell_px, "A ship on another island has invaded the waters",
     "よその島の船が近海に入ってきた"},
    {build_kind::dock, item_kind::raft, world_h - 2 * cell_px, "Adventurer's Raft has invaded the waters",
     "冒険者のいかだが近海に入ってきた"},
    {build_kind::immigration_bureau, item_kind::ship2, world_h - 2 * cell_px, "A ship has invaded the waters",
     "船が近海に入ってきた"},
};

void ships_arrive() {
  for (int b = 1; b <= obj.last; ++b) {
    tobj& o = obj[b];
    const Arrival* a = nullptr;
    for (const Arrival& c : kArrivals)
      if (o.build == c.kind) a = &c;
    // Only finished buildings with a worker, no vessel linked and visit_state::none receive one,
    // each with chance one in six per season change.
    if (a == nullptr || o.name.empty() || o.done < 1 || o.link != 0 || o.lv != visit_state::none || count_obj_workers(b) < 1)
      continue;
    const int chance = random(6);
    if (chance != 0) continue;
    // With no thing slot free nothing comes; a link of -1 would block the building.
    const int t = add_thing(a->item, world_w / 2, a->y);
    if (t < 0) continue;
    thing[t].dest_x = o.cx;
    thing[t].dest_y = o.cy;
    thing[t].target = b;
    // While link stays nonzero this loop sends the building no second vessel.
    o.link = t;
    o.lv = visit_state::none;
    add_message(a->en, a->ja);
  }
}

void change_season() {
  my.day = 1;
  // Creative mode keeps every season spring.
  if (creative_mode >= 1)
    my.season = season::spring;
  else
    my.season += 1;
  if (my.weather == weather_kind::clear && my.challenge == challenge::fire) drop_meteorite();
  my.cold_wave = 0;
  // Past winter, new_year sets spring again and advances the year.
  if (my.season > season::winter) new_year();
  const int herbs = random(3);
  if (herbs == 0) spread_plant2();
  season_look();
  ships_arrive();
}

void change_day() {
  my.hour = 0;
  my.day += 1;
  // Fuel burns every day, before a possible season change.
  burn_home_fuel();
  if (my.day > season_days) change_season();
  give_births();
}

// Developer fast mode runs the day's life steps in one go.
void fast_forward(int to) {
  // run_hour tests its blocks in rising hour order, so in fast mode one call at hour 1 jumps to 8,
  // 12, 20 and 24, runs each of those blocks, then change_day.
  if (dev_speed >= 2) my.hour = to;
}

void evening_bugs() {
  const int pick = random(7);
  static const char* const kBugs[] = {"higurasi.wav", "bug_voice.wav", "bug_voice2.wav", "bug_voice3.wav",
                                      "bug_voice4.wav"};
  // Draws 0 to 4 play one bug voice, 5 and 6 the loop.
  if (pick < 5)
    play_se(kBugs[pick]);
  else
    play_loop_se("loop_bug1.wav", 2);
}

void storm_hour() {
  my.weather = weather_kind::hurricane;
  play_loop_se("loop_hariken.wav", 1);
  play_loop_se("hariken.wav", is_thing_kind_on_screen(item_kind::hurricane) == 1 ? 1 : 2);
}

void run_hour() {
  // Runs before the hour-5 roll, which keeps the hurricane weather only while a hurricane thing
  // exists.
  if (my.hurricane_on >= 1) storm_hour();
  if (my.hour == 5) roll_weather();
  // Hour 24 is seen here because change_day resets the hour only at the end.
  if ((my.hour == 12 || my.hour == kDayHours) && my.weather == weather_kind::clear) water_ambience();
  if (my.hour == 1) {
    check_birthdays();
    fast_forward(8);
  }
  if (my.hour == 3) check_culture_level();
  if (my.hour == 4) {
    if (my.season != season::winter) spawn_wild_animals();
    if (my.day == 2 && my.season == season::spring && my.weather == weather_kind::clear) {
      const int music = random(2);
      if (music == 0 || my.year == 1) play_bgm("random");
    }
  }
  if (my.hour == 5 && completed(build_kind::mistery_circle)) {
    // send_ufo runs when more than 80 people face storage below half, over 30 years after
    // my.ufo_year, or when missing_people is 1 over 2 years after it.
    const bool hungry = population() > 80 && island_food_stock < island_food_room / 2 && years_since(my.ufo_year) > 30;
    const bool returning = my.missing_people == 1 && years_since(my.ufo_year) > 2;
    if (hungry || returning) send_ufo();
  }
  if (my.hour == 6) seasonal_plants();
  if (my.hour == 8) {
    check_deaths_by_age();
    fast_forward(12);
  }
  if (my.hour == 9) {
    recover_from_illness();
    count_map_lengths();
    test_challenge_clear();
  }
  if (my.hour == 10) {
    check_achieves();
    // write_launcher_files clears both flags only when both files are written, so a failed write
    // is tried again the next day at this hour.
    if (launcher_dirty >= 1 || launcher_dirty_record >= 1) {
      if (is_dev_mode()) add_message("SAVE_DATA for lunch", "SAVE_DATA for lunch");
      write_launcher_files();
    }
  }
  if (my.hour == 12) {
    marry_men();
    fast_forward(20);
  }
  if (my.hour == 15) check_events();
  if (my.hour == 18 && my.season == season::autumn && my.weather == weather_kind::clear) evening_bugs();
  if (my.hour == 20) {
    make_pregnancies();
    fast_forward(kDayHours);
  }
  // A damaged hour read from a file must not stop the calendar.
  if (my.hour >= kDayHours) change_day();
}
}  // namespace

void tick_world_clock() {
  // Time stands still outside game_state 2 and while a message box, hint or pause is open.
  if (my.game_state != 2 || msgbox_state >= 1 || hint_open >= 1 || paused >= 1) return;
  if (get_game_msec_since(my.clock_time) < kHourMs && dev_speed < 2) return;
  my.clock_time = now_days();
  // At most one hour passes per call, so a long gap does not replay several hours at once.
  my.hour += 1;
  run_hour();
}
