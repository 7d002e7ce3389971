/*
 * Defines the player record and the two resets registered for it. The island reset zeroes the
 * island's counts, years, flags and tables field by field and leaves the rest of the record. The
 * game reset replaces the whole record with a default-constructed one, and since game resets run
 * after island resets, nothing from the island pass survives it.
 */
#include "game/core/my.h"

#include "game/core/resets.h"

tmy my;

namespace {

// The island's counts, years and flags in the player record: a new island starts
// with none of the last one's. Its name, the profile and the view stay.
void clear_island_record() {
  my.harvest_year = 0;
  my.item_held.reset_all();
  my.item_made.reset_all();
  // Each listed int is zeroed through its address; an island-part int left off this list carries
  // over to the next island.
  for (int* f : {&my.hurricane_on, &my.drought, &my.cold_wave, &my.top_population, &my.tree_variant,
                 &my.special_crop, &my.friendly_animal, &my.race, &my.port_requests, &my.ufo_year, &my.ufo_announced,
                 &my.missing_people, &my.island_size, &my.dock_reliefs, &my.ark, &my.play_level,
                 &my.culture_level, &my.culture_up_year, &my.edge_mountains_done, &my.mod_balloon,
                 &my.mod_auto_employ_all, &my.mod_no_bad_env, &my.deaths, &my.births, &my.fires, &my.illnesses,
                 &my.accident_deaths, &my.hunger_deaths, &my.age_deaths, &my.illness_deaths, &my.meteor_deaths,
                 &my.bomb_deaths, &my.quake_deaths, &my.ufo_abductions, &my.immigrants, &my.fire_year,
                 &my.event_year, &my.start_year, &my.offering_clears, &my.treasures_found, &my.ark_converted,
                 &my.achieve_at_start, &my.challenge_failed, &my.harvest, &my.weather, &my.hurricane_damage}) {
    *f = 0;
  }
  my.backup_label.clear();
  for (kind_counts* t : {&my.build_open, &my.build_count, &my.offering_level, &my.build_seen}) t->reset_all();
  my.event_state.reset_all();
  my.hint_seen.reset_all();
  my.menu_click_count.reset_all();
}

void reset_record() { my = tmy{}; }

// register_state_reset returns true or aborts, so the && always registers both resets.
[[maybe_unused]] const bool registered = register_state_reset(StateScope::island, clear_island_record) &&
                                         register_state_reset(StateScope::game, reset_record);

}  // namespace
