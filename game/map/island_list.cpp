#include "game/map/island_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/effects/effects.h"
#include "game/events/requests.h"
#include "game/map/cells.h"
#include "game/map/island_file.h"
#include "game/sim/census.h"
#include "game/sim/man.h"
#include "game/sim/obj.h"
#include "game/ui/map_tools.h"
#include "game/ui/menu_ids.h"
#include "game/ui/refresh.h"
#include "game/ui/ui.h"
#include "platform/files.h"

std::vector<std::string> island_list;
int island_files = 0;
int season_days = 4;
int enter_quiet = 0;

namespace {

bool ends_with_dat(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".dat";
}

void refuse_name(const std::string& prompt) {
  surfaces.name_prompt.text = prompt;
  surfaces.name_l.text.clear();
}

}  // namespace

int scan_island_files(const std::string& folder) {
  island_list.clear();
  std::error_code ec;
  const fs::path dir(folder);
  if (!fs::is_directory(dir, ec)) return 0;
  std::vector<std::string> found;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec)) continue;
    const std::string name = it->path().filename().string();
    if (name == "." || name == "..") continue;
    if (name.find(".dat_bak") != std::string::npos || name.find(".dat_challenge") != std::string::npos) continue;
    if (!ends_with_dat(name)) continue;
    // Only names the game could have given an island become load entries.
    if (!is_valid_island_name(std::string_view(name).substr(0, name.size() - 4))) continue;
    found.push_back(name);
  }
  std::sort(found.begin(), found.end());
  island_list = std::move(found);
  return static_cast<int>(island_list.size());
}

void list_island_files() {
  island_list.clear();
  island_files = scan_island_files(game_path("island").string());
  const std::string& caption = surfaces.caption;
  const std::string version = caption.size() > 3 ? caption.substr(3, 3) : std::string();
  const std::string line = std::to_string(island_files) + " island files. Version:" + version;
  add_message(line, line);
}

void name_bClick() {
  const std::string name = strip_name_chars(surfaces.name_l.text);
  surfaces.name_l.text = name;

  if (name.find(' ') != std::string::npos) {
    refuse_name("Can not use space");
    return;
  }
  static const char* const reserved[] = {"tovra", "TOVRA", "pernolt", "PERNOLT", "GM", "gm"};
  const bool is_reserved = std::find(std::begin(reserved), std::end(reserved), name) != std::end(reserved);
  // The name becomes a file name: nothing that could leave the island folder.
  if (name.empty() || is_reserved || !is_valid_island_name(name)) {
    refuse_name("Can not use its name");
    return;
  }
  if (std::find(island_list.begin(), island_list.end(), name + ".dat") != island_list.end()) {
    surfaces.name_prompt.text =
        pick_lang("There is already same Name,Another name plz.", "すでに同じ名前があります。別の名前にして下さい");
    return;
  }
  if (!ask_yes_no("", name + " OK?")) return;

  my.island_name = name;
  surfaces.name_box.visible = false;
  add_message("New Island Maked.", "New Island Maked.");
  clear_messages();
  my.race = 0;
  my.island_size = 0;
  my.play_level = 3;
  open_menu(menu_id::new_island);
  add_message("First of all, Please set the basics of the island", "まず最初に島の基本設定を行って下さい");
}

void clear_world() {
  // Effects of the island left behind must not play, or strike, on the next.
  clear_effects();
  // The pending event, counts and years of the island left behind must not steer
  // the next one.
  reset_event_globals();
  my.harvest_year = 0;
  map_d.clear_game_area();
  my.item_held.reset_all();

  for (int i = 0; i <= man.last; ++i) man.clear(i);
  for (int i = 0; i <= thing.last; ++i) thing.clear(i);
  for (int i = 0; i <= obj.last; ++i) obj.clear(i);

  for (int k = 0; k <= ruin_table.last; ++k) ruin_table.clear(k);
  init_ruin_table();
  for (int k = 0; k <= treasure_table.last; ++k) treasure_table.clear(k);

  my.item_made.reset_all();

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
  game_speed = 0;

  for (kind_counts* t : {&my.build_open, &my.build_count, &my.offering_level, &my.build_seen}) t->reset_all();
  my.event_state.reset_all();
  my.hint_seen.reset_all();
  my.menu_click_count.reset_all();

  sel_man = -1;
  hover_man = -1;
  sel_ruin = -1;
  sel_obj = -1;
  tool_mode = map_tool::apply_kind;
  tool_active = 0;
  rect_mode = 0;
  rect_on = 0;
  pick_man_mode = 0;

  for (int* c : {&adults, &children, &home_food_total, &home_food_capacity_total, &home_energy_total,
                 &home_energy_capacity_total, &employed, &free_men, &temp_workers}) {
    *c = 0;
  }

  // A fresh world is nobody's failed load.
  island_load_failed = 0;
}

void enter_island() {
  my.game_state = 2;
  my.zoom = 128;
  my.zoom_target = 32;
  sel_man = -1;
  play_loop_se("loop_brown4.wav", 1);
  season_days = my.play_level >= 5 && my.play_level <= 8 ? my.play_level : 4;
  play_bgm("not");
  bgm_name.clear();
  enter_quiet = 1;
  refresh_tables_and_menus();
  enter_quiet = 0;
}
