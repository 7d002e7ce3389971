#include "game/shell/profile.h"

#include <filesystem>
#include <system_error>

#include "game/catalogues/catalogues.h"
#include "game/ui/refresh.h"
#include "game/map/island_list.h"
#include "game/core/dev.h"
#include "game/core/globals.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "platform/files.h"
#include "platform/random.h"

namespace {
// Every integer of my.dat in file order (line 2 onward).
template <class F>
void visit_profile_ints(tmy_profile& p, F&& f) {
  f(p.player_id);
  f(p.player_rand1);
  f(p.player_rand2);
  f(p.screen_mode);
  f(p.lang);
  f(p.se_volume);
  f(p.island_started);
  for (int i = 0; i < 100; ++i) f(p.achieve_done[i]);
  f(p.achieve_any);
  for (int i = 100; i < 200; ++i) f(p.achieve_done[i]);
  f(p.bgm_off);
  f(p.bgm_low);
  f(p.level_unlocked);
  f(p.log_long);
  f(p.fire_off);
  f(p.illness_off);
  f(p.log_auto_employ_dead);
  f(p.settings_version);
  f(p.log_font_thin);
  f(p.log_font_size);
  for (int i = 200; i < 300; ++i) f(p.achieve_done[i]);
  f(p.best_population);
  f(p.rail_fix_done);
  f(p.ui_icon_style);
  f(p.left_clicks);
  f(p.right_clicks);
  f(p.minimap_jump);
  f(p.center_auto_quit);
  f(p.menu_english);
  for (size_t id = 0; id < p.challenge_clears.size(); ++id) {
    f(p.challenge_clears[id]);
    f(p.challenge_record[id]);
  }
  for (int& state : p.challenge_state) f(state);
  f(p.info_seen);
  f(p.hurricane_off);
  for (int& seen : p.item_book) f(seen);
  for (int& seen : p.build_book) f(seen);
  for (int page = 0; page < 10; ++page) {
    f(p.book_rate[page]);
    f(p.book_rate_shown[page]);
  }
  f(p.book_total);
  f(p.book_total_shown);
  for (int& seen : p.ruin_book) f(seen);
  f(p.book_rate[10]);
  f(p.book_rate_shown[10]);
}

fs::path my_dat_path() { return game_path("dat2/my.dat"); }

// The defaults a new profile starts with; every other field is 0.
void set_profile_defaults() {
  static_cast<tmy_profile&>(my) = tmy_profile{};
  my.se_volume = -1000;
}

void load_list(const char* file, std::array<std::string, 1000>& list, const char* en, const char* ja) {
  for (auto& s : list) s.clear();
  auto lines = read_lines(game_path(std::string("dat/") + file));
  if (!lines) {
    add_message(en, ja);
    return;
  }
  for (size_t i = 0; i < list.size() && i < lines->size(); ++i) list[i] = (*lines)[i];
}
}  // namespace

std::vector<std::string> profile_to_lines() {
  std::vector<std::string> lines;
  lines.reserve(kProfileLines);
  lines.push_back(my.last_island);
  visit_profile_ints(my, [&](int& v) { lines.push_back(std::to_string(v)); });
  return lines;
}

bool profile_from_lines(const std::vector<std::string>& lines) {
  if (lines.empty()) return false;
  my.last_island = lines[0];
  size_t next = 1;
  bool ok = true;
  visit_profile_ints(my, [&](int& v) {
    if (!ok) return;
    int value = 0;
    if (next >= lines.size() || !parse_int(lines[next], value)) {
      ok = false;
      return;
    }
    v = value;
    ++next;
  });
  return ok;
}

void init_game() {
  set_profile_defaults();
  my.population_new_year = 0;
  clear_world();
}

bool save_my_dat() {
  if (halt >= 1 || dev_view >= 1) return true;
  if (my.player_id == 0) {
    my.player_id = random(900000);
    if (my.player_id == 40873) my.player_id = random(900000);
    // Nobody is handed the developer code by chance.
    while (my.player_id == developer_code()) my.player_id = random(900000);
    my.player_rand1 = random(10000);
    my.player_rand2 = random(10000);
  }
  std::string error;
  if (!write_lines_atomic(my_dat_path(), profile_to_lines(), &error)) {
    add_message_color("Could not save dat2/my.dat " + error, "dat2/my.dat を保存できませんでした " + error, "red");
    return false;
  }
  return true;
}

void load_my_dat() {
  if (halt >= 1) return;
  const fs::path path = my_dat_path();
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    init_game();
    save_my_dat();
  } else {
    set_profile_defaults();
    auto lines = read_lines(path);
    if (!lines || !profile_from_lines(*lines)) {
      // Keep the damaged file for the player before the next save replaces it.
      fs::path broken = path;
      broken += ".broken";
      fs::copy_file(path, broken, fs::copy_options::overwrite_existing, ec);
      add_message_color("dat2/my.dat is damaged; the values read were kept (copy: my.dat.broken)",
                        "dat2/my.dat が壊れています。読めた値で続けます（控え: my.dat.broken）", "red");
    }
  }

  if (my.rail_fix_done == 0) {
    my.rail_fix_done = 1;
    for (int id : {266, 267, 268}) {
      if (my.achieve_done[id] > 0) {
        my.achieve_done[id] = 0;
        const std::string line = "In-game achievement \"Rail length\" reset fixed " + std::to_string(id);
        add_message(line, "");
      }
    }
  }

  load_list("name.dat", name_list, "name.dat file not find", "name.datがありません");
  load_list("name2.dat", name2_list, "name2.dat file not find", "name2.datがありません");
  load_list("profile_e.dat", profile_e_list, "profile_e.dat file not find", "profile_e.datがありません");
  load_list("profile.dat", profile_list, "profile.dat file not find", "profile.datがありません");

  init_build_item_tables();
}
