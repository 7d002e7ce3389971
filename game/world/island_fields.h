#pragma once
// Island fields of the player record. Most are saved in the island file; the ones
// marked "not saved" live only while the island is played. The camera target
// (`x`, `y`) is a view field but is kept in the island file too.
#include <string>

#include "platform/table.h"

// Per-kind and per-topic counters, indexed by catalogue numbers.
using kind_counts = Table<int, 399, 0>;    // building kinds 0..399
using event_counts = Table<int, 299, 0>;   // events 0..299
using hint_counts = Table<int, 99, 0>;     // hint topics 0..99
using click_counts = Table<int, 3000, 0>;  // menu entries 0..3000
using item_counts = Table<int, 999, 0>;    // item kinds 0..999

// The highest offering level: the menu collects a cleared offering only up to
// level 2, and nothing lowers a level.
inline constexpr int offering_level_max = 3;

struct tmy_island {
  // Names.
  std::string island_name;   // display name of the current island
  std::string backup_label;  // "Year N Spring" in a backup

  // New-island settings.
  int island_size = 0;  // -3..2 (not saved)
  int race = 0;         // 0..2
  int play_level = 0;   // 1..8
  int challenge = 0;    // challenge being played, 0 = ordinary island (not saved)

  // Calendar.
  int year = 0;
  int season = 0;
  int day = 0;
  int hour = 0;
  int start_year = 0;

  // Weather and disasters.
  int weather = 0;       // not saved
  int harvest = 0;       // not saved
  int harvest_year = 0;  // not saved
  int cold_wave = 0;
  int cold_wave_year = 0;
  int drought = 0;
  int drought_year = 0;
  int hurricane_on = 0;
  int hurricane_damage = 0;
  int ufo_year = 0;
  int missing_people = 0;
  int ufo_abductions = 0;
  int ufo_announced = 0;  // the visiting UFO's arrival sound has played (not saved)
  int fire_year = 0;

  // Island look and one-time repairs.
  int tree_variant = 0;
  int special_crop = 0;
  int friendly_animal = 0;
  int edge_mountains_done = 0;
  int island_fix_level = 0;
  int body_mode = 0;
  int ambient_off = 0;

  // Economy and culture.
  int ark = 0;
  int ark_converted = 0;
  int culture_level = 0;
  int culture_up_year = 0;
  int population_new_year = 0;
  int top_population = 0;

  // Counters.
  int births = 0;
  int deaths = 0;
  int accident_deaths = 0;
  int hunger_deaths = 0;
  int illness_deaths = 0;
  int age_deaths = 0;
  int meteor_deaths = 0;
  int bomb_deaths = 0;
  int quake_deaths = 0;
  int fires = 0;
  int illnesses = 0;
  int port_requests = 0;
  int offering_clears = 0;
  int dock_reliefs = 0;
  int immigrants = 0;
  int treasures_found = 0;

  // Events, challenges and modes.
  int event_year = 0;
  int challenge_failed = 0;
  int achieve_at_start = 0;
  int mod_balloon = 0;
  int mod_no_bad_env = 0;
  int mod_auto_employ_all = 0;

  // Per-kind tables.
  kind_counts build_open;      // unlocked by Ark
  kind_counts build_count;     // completed on this island; -1 chosen but never built
  kind_counts build_seen;      // announced
  kind_counts offering_level;  // 0..3, see offering_level_max
  event_counts event_state;
  hint_counts hint_seen;
  click_counts menu_click_count;
  item_counts item_made;
  item_counts item_held;  // usable items held
};
