/*
 * Reads and writes the player profile dat2/my.dat as text lines: the last island's name first,
 * then integers in a fixed order, each with a range it must fall in. visit_profile_ints is the one
 * list of those integers and their order, and the writer, the reader and the range list all walk
 * it, so they stay in step. load_my_dat resets the profile to defaults, lays the file's values
 * over them and, when the file is damaged, keeps a .broken copy. It sets profile_locked when the
 * file could not be read or copied, and save_my_dat then refuses to write. save_my_dat also draws
 * a player id the first time one is missing. After the profile, load_my_dat fills the four name
 * and character lists from dat/ and builds the item tables.
 */
#include "game/shell/profile.h"

#include <filesystem>
#include <system_error>

#include "game/catalogues/catalogues.h"
#include "game/ui/menus/refresh.h"
#include "game/map/island_list.h"
#include "game/core/dev.h"
#include "game/core/globals.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "platform/files.h"
#include "platform/random.h"

namespace {
// The range a profile value may take; a value outside makes the file damaged.
struct Range {
  // Both bounds are inclusive: the reader accepts lo <= value <= hi.
  int lo;
  int hi;
};
// On/off settings take only 0 or 1.
constexpr Range flag{0, 1};
constexpr Range count{0, profile_count_max};
// Like count, but negative values are accepted too.
constexpr Range any_count{-profile_count_max, profile_count_max};

// The profile and its name and character lists are small; nothing larger is read.
constexpr size_t profile_read_limit = size_t{1} << 20;
constexpr size_t list_read_limit = size_t{4} << 20;

// Every integer of my.dat in file order (line 2 onward), with its range.
template <class F>
void visit_profile_ints(tmy_profile& p, F&& f) {
  // The upper bound matches the random(900000) draw in save_my_dat.
  f(p.player_id, Range{0, 899999});
  f(p.player_rand1, Range{0, 9999});
  f(p.player_rand2, Range{0, 9999});
  f(p.screen_mode, Range{0, 4});
  f(p.lang, flag);
  f(p.se_volume, Range{-10000, 0});
  f(p.island_started, count);
  // The achievement array is split into three blocks of 100 with other fields between them; the
  // file order, not the array order, is what must be kept.
  for (int i = 0; i < 100; ++i) f(p.achieve_done[i], count);
  f(p.achieve_any, count);
  for (int i = 100; i < 200; ++i) f(p.achieve_done[i], count);
  f(p.bgm_off, flag);
  f(p.bgm_low, flag);
  f(p.level_unlocked, count);
  f(p.log_long, flag);
  f(p.fire_off, flag);
  f(p.illness_off, flag);
  f(p.log_auto_employ_dead, flag);
  // Adding a field anywhere in this list shifts every later line, and kProfileLines must then
  // equal one plus the new number of values, or a whole file is read as too long or too short.
  f(p.settings_version, Range{0, 2});
  f(p.log_font_thin, flag);
  f(p.log_font_size, any_count);
  for (int i = 200; i < 300; ++i) f(p.achieve_done[i], count);
  f(p.best_population, count);
  f(p.rail_fix_done, flag);
  f(p.ui_icon_style, any_count);
  f(p.left_clicks, count);
  f(p.right_clicks, count);
  f(p.minimap_jump, flag);
  f(p.center_auto_quit, flag);
  f(p.menu_english, flag);
  // Clears and record alternate per challenge, so the file holds the pair for challenge 0, then
  // for challenge 1, and so on.
  for (size_t id = 0; id < p.challenge_clears.size(); ++id) {
    f(p.challenge_clears[id], count);
    f(p.challenge_record[id], any_count);
  }
  for (int& state : p.challenge_state) f(state, Range{0, 3});
  f(p.info_seen, any_count);
  f(p.hurricane_off, flag);
  for (int& seen : p.item_book) f(seen, any_count);
  for (int& seen : p.build_book) f(seen, any_count);
  // Pages 0 to 9 are written here; page 10 comes at the very end, after the ruin book.
  for (int page = 0; page < 10; ++page) {
    f(p.book_rate[page], any_count);
    f(p.book_rate_shown[page], any_count);
  }
  f(p.book_total, any_count);
  f(p.book_total_shown, any_count);
  for (int& seen : p.ruin_book) f(seen, any_count);
  f(p.book_rate[10], any_count);
  f(p.book_rate_shown[10], any_count);
}

constexpr std::string_view my_dat_name = "my.dat";
constexpr std::string_view broken_copy_suffix = ".broken";

// The profile lives in dat2/, the lists in dat/.
fs::path my_dat_path() { return game_path("dat2") / my_dat_name; }

// The defaults a new profile starts with; every other field is 0.
void set_profile_defaults() {
  // Assigning through the base reference resets only the profile part of my; the rest of my keeps
  // its values.
  static_cast<tmy_profile&>(my) = tmy_profile{};
  // -1000 lies inside se_volume's range of -10000..0, so a fresh file reads back without damage.
  my.se_volume = -1000;
}

// Every entry is cleared first, so a missing or unreadable file leaves an empty list rather than
// the one loaded before; lines past the 1000th are ignored and a shorter file leaves the later
// entries empty.
void load_list(const char* file, std::array<std::string, 1000>& list, const char* en, const char* ja) {
  for (auto& s : list) s.clear();
  ReadStatus status;
  auto lines = read_lines(game_path(std::string("dat/") + file), &status, list_read_limit);
  // A missing file gets the list's own short message; any other failure reports the reason in red.
  if (!lines && status.failure == read_failure::missing) {
    add_message(en, ja);
    return;
  }
  if (!lines) {
    add_message_color(std::string("dat/") + file + " cannot be read (" + status.why + ")",
                      std::string("dat/") + file + " を読めません（" + status.why + "）", "red");
    return;
  }
  for (size_t i = 0; i < list.size() && i < lines->size(); ++i) list[i] = (*lines)[i];
}
}  // namespace

// Only "my.dat" and "my.dat.broken" match; for example "my.dat.bak" fails because the rest after
// "my.dat" is not ".broken".
bool is_profile_file_name(std::string_view name) {
  return name.starts_with(my_dat_name) &&
         (name.size() == my_dat_name.size() || name.substr(my_dat_name.size()) == broken_copy_suffix);
}

// One line for the island name and one decimal line per visited value, kProfileLines in all.
std::vector<std::string> profile_to_lines() {
  std::vector<std::string> lines;
  lines.reserve(kProfileLines);
  lines.push_back(my.last_island);
  // Ranges are not checked when writing: a value held in memory is written as it is.
  visit_profile_ints(my, [&](int& v, Range) { lines.push_back(std::to_string(v)); });
  return lines;
}

std::vector<std::pair<int, int>> profile_value_ranges() {
  std::vector<std::pair<int, int>> ranges;
  tmy_profile p;
  // p is a throwaway so the visitor has fields to pass; only the ranges are kept. Entry k belongs
  // to line k + 2 of the file.
  visit_profile_ints(p, [&](int&, Range r) { ranges.emplace_back(r.lo, r.hi); });
  return ranges;
}

// Values go straight into the global my, so the caller resets it to defaults first; fields the
// reader does not reach keep those defaults.
bool profile_from_lines(const std::vector<std::string>& lines, std::string* damage) {
  auto damaged = [&](std::string why) {
    // Only the first damage found is reported; damage may be null, and then nothing is recorded.
    if (damage && damage->empty()) *damage = std::move(why);
    return false;
  };
  if (lines.empty()) return damaged("empty");
  my.last_island = lines[0];
  // With a line too many, any line may be the extra one: no value can be trusted.
  if (lines.size() > static_cast<size_t>(kProfileLines)) {
    return damaged(std::to_string(lines.size()) + " lines instead of " + std::to_string(kProfileLines));
  }
  // next indexes lines; 0 is the island name, so the integers start at 1.
  size_t next = 1;
  bool ok = true;
  // Once a line is missing or not a number, the remaining lines can no longer be matched to
  // fields, so every later field is skipped and keeps its default.
  bool stopped = false;
  tmy_profile& p = my;
  visit_profile_ints(p, [&](int& v, Range range) {
    if (stopped) return;
    int value = 0;
    if (next >= lines.size()) {
      stopped = true;
      ok = damaged(std::to_string(lines.size()) + " lines instead of " + std::to_string(kProfileLines));
      return;
    }
    if (!parse_int(lines[next], value)) {
      stopped = true;
      ok = damaged("line " + std::to_string(next + 1) + " is not a number");
      return;
    }
    // A value outside its field keeps the field's default; the rest still reads.
    if (value < range.lo || value > range.hi) {
      // The read goes on after this: if se_volume reads 5, above its bound of 0, it stays at -1000
      // while the later fields are still read.
      ok = damaged("line " + std::to_string(next + 1) + " is out of range");
    } else {
      v = value;
    }
    // next advances for a rejected value too, which keeps the later lines matched to their fields.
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
  // After a failed start-up or in the developer view nothing is written, yet callers see success.
  if (halt >= 1 || dev_view >= 1) return true;
  // What could not be read, or kept, is not written over.
  if (profile_locked != 0) return false;
  // A new profile has player_id 0, so a fresh id and its two random numbers are drawn on the first
  // save.
  if (my.player_id == 0) {
    my.player_id = random(900000);
    // A first draw of 40873 is replaced by one more draw.
    if (my.player_id == 40873) my.player_id = random(900000);
    // Nobody is handed the developer code by chance.
    while (my.player_id == developer_code()) my.player_id = random(900000);
    my.player_rand1 = random(10000);
    my.player_rand2 = random(10000);
  }
  std::string error;
  // On failure the error text from the writer is shown in both languages.
  if (!write_lines_atomic(my_dat_path(), profile_to_lines(), &error)) {
    add_message_color("Could not save dat2/my.dat " + error, "dat2/my.dat を保存できませんでした " + error, "red");
    return false;
  }
  return true;
}

void load_my_dat() {
  // After a failed start-up my is left untouched and no list is loaded.
  if (halt >= 1) return;
  // Each load starts unlocked; only the two failure branches below lock it again.
  profile_locked = 0;
  const fs::path path = my_dat_path();
  ReadStatus status;
  const auto text = read_file(path, &status, profile_read_limit);
  // A missing file is a first run: the world is cleared and the profile is set to defaults, then a
  // fresh file is written with a new player id.
  if (!text && status.failure == read_failure::missing) {
    init_game();
    save_my_dat();
  } else if (!text) {
    // Unreadable is not damaged: the file may be whole, so it is left as it is.
    set_profile_defaults();
    profile_locked = 1;
    add_message_color("dat2/my.dat cannot be read (" + status.why +
                          "); the game runs on defaults and does not write it this time",
                      "dat2/my.dat を読めません（" + status.why + "）。初期設定で続け、今回は書き込みません", "red");
  } else {
    // Defaults first, so fields the reader skips or rejects keep them.
    set_profile_defaults();
    std::string damage;
    if (!profile_from_lines(split_lines(*text), &damage)) {
      // Keep the damaged file for the player before the next save replaces it.
      fs::path broken = path;
      broken += broken_copy_suffix;
      std::string error;
      // The copy is written first, so the next save may replace the damaged file; a later damaged
      // load replaces the copy.
      if (write_file_atomic(broken, *text, &error)) {
        add_message_color("dat2/my.dat is damaged (" + damage + "); the values read were kept (copy: my.dat.broken)",
                          "dat2/my.dat が壊れています（" + damage + "）。読めた値で続けます（控え: my.dat.broken）",
                          "red");
      } else {
        // Without a copy, saving is turned off so the damaged file stays as the only record.
        profile_locked = 1;
        add_message_color("dat2/my.dat is damaged (" + damage + ") and no copy could be made (" + error +
                              "); the values read were kept and the file is not written this time",
                          "dat2/my.dat が壊れています（" + damage + "）。控えを作れないため、今回は書き込みません",
                          "red");
      }
    }
  }

  // Runs after every branch, on defaults too: achievements 266 to 268 are cleared once, and the
  // flag keeps this from happening again; on a new profile they are already 0, so only the flag
  // changes.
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

  // The lists are loaded even when the profile could not be read.
  load_list("name.dat", name_list, "name.dat file not find", "name.datがありません");
  load_list("name2.dat", name2_list, "name2.dat file not find", "name2.datがありません");
  load_list("profile_e.dat", profile_e_list, "profile_e.dat file not find", "profile_e.datがありません");
  load_list("profile.dat", profile_list, "profile.dat file not find", "profile.datがありません");

  init_build_item_tables();
}
