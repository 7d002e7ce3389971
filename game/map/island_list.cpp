#include "game/map/island_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/core/requests.h"
#include "game/core/resets.h"
#include "game/map/island_file.h"
#include "game/core/menu_ids.h"
#include "game/core/menu_ids.h"
#include "platform/files.h"

IslandListState island_list_state;

namespace {

void reset_island_list() { island_list_state = IslandListState{}; }
[[maybe_unused]] const bool registered = register_state_reset(StateScope::game, reset_island_list);

// LOAD and Delete open "<name>.dat" exactly, so only that spelling is listed.
bool ends_with_dat(const std::string& name) { return name.size() >= 4 && name.ends_with(".dat"); }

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
    // Only a file LOAD can read: not a folder, FIFO or device.
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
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
  report_island_folder_kind();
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
  // The name passed: no refusal of an earlier one is shown while it is confirmed.
  surfaces.name_prompt.text.clear();
  if (!ask_yes_no("", name + " OK?")) return;

  my.island_name = name;
  surfaces.name_box.visible = false;
  add_message("New Island Maked.", "New Island Maked.");
  clear_messages();
  my.race = 0;
  my.island_size = 0;
  my.play_level = 3;
  ask_open_menu(menu_id::new_island);
  add_message("First of all, Please set the basics of the island", "まず最初に島の基本設定を行って下さい");
}

// Nothing of the island left behind may play, strike or steer the next: every
// subsystem clears what it keeps of an island.
void clear_world() { reset_game_state(StateScope::island); }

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
  ask({request_kind::refresh_tables_and_menus});
  enter_quiet = 0;
}
