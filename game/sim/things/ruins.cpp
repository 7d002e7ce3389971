// Ruins and treasure chests: burying them on the island and digging them up.
#include "game/sim/things/ruins.h"

#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/core/requests.h"
#include "game/effects/spawn.h"
#include "game/core/hint_topics.h"
#include "game/map/cells.h"
#include "game/map/renderer.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/islanders/searches.h"
#include "game/core/map_tools.h"
#include "game/core/menu_ids.h"
#include "game/core/menu_ids.h"
#include "platform/random.h"

namespace {
// The number of random spots a ruin or chest tries before it is skipped for this call.
constexpr int place_tries = 99999;
constexpr int place_tries_counted = 99990;  // a fit found this late does not count
constexpr int chest_content_tries = 1000;
// Content found on try 995 or later leaves the chest empty.
constexpr int chest_content_counted = 995;
constexpr int chest_store_reach = 25;  // cells

// The start area in the middle of the island stays free of ruins and chests.
bool in_start_area(int x, int y) { return x > 90 && x < 110 && y > 50 && y < 70; }

// A top-left cell drawn at 9..190 on each axis.
struct Spot {
  int x, y;
};
Spot draw_spot() {
  // Both axes use random(182) + 9, and plain_free turns down spots outside the game area.
  const int x = random(182) + 9;
  const int y = random(182) + 9;
  return {x, y};
}

// A cell qualifies only as plain land with no ruin yet, since a placed ruin reserves its cells
// through ruin.
bool plain_free(int x, int y) {
  if (!in_game_area(x, y)) return false;
  const tcell& c = map_d[x][y];
  return c.chip == ground_chip::land && c.ruin == 0;
}

bool ruin_fits(int x, int y, int w, int h) {
  // Only the top-left cell is checked against the start area, but the whole footprint must be
  // plain and free.
  if (in_start_area(x, y)) return false;
  for (int cx = x; cx < x + w; ++cx)
    for (int cy = y; cy < y + h; ++cy)
      if (!plain_free(cx, cy)) return false;
  return true;
}

bool building_on(int x, int y) {
  return is_obj_in_use(map_d[x][y].flug);
}

// Digging is off while a message box or hint is open, while paused, or while culture_level is
// still 0.
bool digging_allowed() {
  return msgbox_state < 1 && hint_open < 1 && paused == 0 && my.culture_level > 0;
}

// A waiting balloon transport pick is given up: the view is about to jump.
void cancel_balloon_pick() {
  // This acts only while a balloon origin or destination is being picked on a selected balloon
  // site.
  if (tool_mode != map_tool::balloon_origin && tool_mode != map_tool::balloon_destination) return;
  if (sel_obj < 1 || sel_obj > obj.last || obj[sel_obj].build != build_kind::balloon_site) return;
  obj[sel_obj].link = 0;
  tool_mode = map_tool::apply_kind;
  tool_active = 0;
}

int ruin_reward() {
  // Play levels 4 to 8 give 3, 5, 7, 9 and 11, and any other level gives 1.
  switch (my.play_level) {
    case 4:
      return 3;
    case 5:
      return 5;
    case 6:
      return 7;
    case 7:
      return 9;
    case 8:
      return 11;
    default:
      return 1;
  }
}

void fill_chest(int chest, int x, int y) {
  const int coin = random(2);
  // Half the chests, by this coin, stay empty.
  if (coin != 0) return;
  // Item kinds are drawn from 200 until one is named, is marked as treasure, and has a building of
  // its store_build within 25 cells.
  int k = random(200);
  int tries = 0;
  bool accepted = false;
  for (; tries < chest_content_tries; ++tries) {
    const titem& it = item_table[k];
    if (!it.name.empty() && it.treasure != 0 && find_near_obj_of_build(it.store_build, x, y, chest_store_reach) >= 1) {
      accepted = true;
      break;
    }
    k = random(200);
  }
  if (!accepted || tries >= chest_content_counted) return;
  const int amount = random(10);
  obj[chest].item[0] = k;
  // The amount is at least 12, in the chest's first item slot.
  obj[chest].item_num[0] = amount + 12;
}

}  // namespace

void place_ruins() {
  int placed = 0;
  for (int id = 1; id <= ruin_table.last; ++id) {
    truin& r = ruin_table[id];
    // Unnamed or already placed ruins are skipped. A ruin that finds no spot stays unplaced, so a
    // later call can try it again.
    if (r.name.empty() || r.placed != 0) continue;
    // Two draws thrown away: they keep every later draw of the island where it has always been.
    random(182);
    random(182);
    bool found = false;
    Spot s{};
    for (int t = 1; t <= place_tries; ++t) {
      s = draw_spot();
      if (!ruin_fits(s.x, s.y, r.xw, r.yw)) continue;
      // A fit counts only when it came before try 99990.
      found = t < place_tries_counted;
      break;
    }
    if (!found) {
      if (is_dev_mode()) add_message_color(r.name + "は配置できなかった", r.name + "は配置できなかった", "red");
      continue;
    }
    r.placed = 1;
    r.found = 0;
    r.x = s.x;
    r.y = s.y;
    for (int cx = s.x; cx < s.x + r.xw; ++cx)
      for (int cy = s.y; cy < s.y + r.yw; ++cy) map_d[cx][cy].ruin = id;
    placed += 1;
  }
  if (is_dev_mode() && placed >= 1)
    add_message_color("Ruins added > " + std::to_string(placed), "遺跡追加配置 > " + std::to_string(placed), "yellow");
}

void place_treasures() {
  int placed = 0;
  for (int id = 1; id <= treasure_table.last; ++id) {
    truin& r = treasure_table[id];
    // Unlike ruins, treasures need no name; a chest takes one cell and avoids a cell already
    // holding a treasure.
    if (r.placed != 0) continue;
    // Two draws thrown away, as for the ruins: they keep the later draws in place.
    random(182);
    random(182);
    bool found = false;
    Spot s{};
    for (int t = 1; t <= place_tries; ++t) {
      s = draw_spot();
      if (in_start_area(s.x, s.y) || !plain_free(s.x, s.y) || map_d[s.x][s.y].treasure != 0) continue;
      found = t < place_tries_counted;
      break;
    }
    if (!found) {
      if (is_dev_mode()) add_message_color("財宝は配置できなかった", "財宝は配置できなかった", "red");
      continue;
    }
    r.placed = 1;
    r.found = 0;
    r.x = s.x;
    r.y = s.y;
    map_d[s.x][s.y].treasure = id;
    placed += 1;
  }
  if (is_dev_mode() && placed >= 1)
    add_message_color("tragers added > " + std::to_string(placed), "財宝追加配置 > " + std::to_string(placed), "yellow");
}

void dig_ruin(int i, int x, int y) {
  if (!digging_allowed()) return;
  int r = 0;
  // The search runs from the last id down, and takes the first unfound placed ruin that covers (x,
  // y).
  for (int id = ruin_table.last; id >= 1 && r == 0; --id) {
    const truin& ru = ruin_table[id];
    if (ru.name.empty() || ru.placed != 1 || ru.found != 0) continue;
    if (x >= ru.x && x < ru.x + ru.xw && y >= ru.y && y < ru.y + ru.yw) r = id;
  }
  if (r == 0) return;
  truin& ru = ruin_table[r];
  // Any upper chip or building on the footprint keeps the ruin buried, and nothing happens.
  for (int cx = ru.x; cx < ru.x + ru.xw; ++cx)
    for (int cy = ru.y; cy < ru.y + ru.yw; ++cy)
      if (map_d[cx][cy].chip2 != 0 || building_on(cx, cy)) return;

  cancel_balloon_pick();
  const std::string name = get_man_name(i);
  add_message_color(name + "accidentally found [" + ru.name + "]!", name + "が偶然、『" + ru.name + "』を発掘しました!",
                    "aqua");
  my.ruin_book[r] = add_capped(my.ruin_book[r], 1, profile_count_max);
  add_ark("Discover ruin!", ruin_reward());
  ask_close_menu();
  ru.found = 1;
  // Selections and tools are cleared and the view is centred, so the ruin menu opens on the ruin.
  sel_obj = sel_man = sel_build = -1;
  tool_active = rect_mode = tool_mode = 0;
  sel_ruin = r;
  my.x = footprint_centre(ru.x, ru.xw);
  my.y = footprint_centre(ru.y, ru.yw);
  ask_open_menu(menu_id::ruin);
  // The whole footprint is cleared to plain land and redrawn.
  for (int cx = ru.x; cx < ru.x + ru.xw; ++cx)
    for (int cy = ru.y; cy < ru.y + ru.yw; ++cy) {
      map_d[cx][cy].chip = ground_chip::land;
      map_d[cx][cy].chip2 = 0;
      redraw_cell(cx, cy);
    }
  play_se("reaitem1.wav");
  ask_hint(hint_topic::ruin_found);
}

void dig_treasure(int i, int x, int y) {
  if (!digging_allowed() || !in_game_area(x, y)) return;
  int t = 0;
  for (int id = treasure_table.last; id >= 1 && t == 0; --id) {
    const truin& tr = treasure_table[id];
    // A chest must lie exactly on (x, y).
    if (tr.placed == 1 && tr.found == 0 && tr.x == x && tr.y == y) t = id;
  }
  if (t == 0 || map_d[x][y].chip2 != 0 || building_on(x, y)) return;

  // The chest is made first: with no building slot free it stays buried.
  const int chest = add_obj(build_kind::treasure_chest, x, y, x, y);
  if (chest < 0) {
    add_message("Error obj max", "これ以上OBJを作れませんでした");
    return;
  }
  cancel_balloon_pick();
  const std::string name = get_man_name(i);
  add_message_ex(name + " found [ Treasure Chest ]!", name + "がなんと、宝箱を発掘しました!", "aqua", "", i, 0);
  ask_close_menu();
  treasure_table[t].found = 1;
  sel_obj = sel_man = sel_build = -1;
  tool_active = rect_mode = tool_mode = pick_man_mode = 0;
  my.x = cell_centre(x);
  my.y = cell_centre(y);
  play_se("reaitem1.wav");
  my.treasures_found = add_capped(my.treasures_found, 1, saved_limit::total);

  // The chest is marked finished, given the cell, and the cell is cleared on top.
  obj[chest].done = 1;
  obj[chest].stage = 3;
  map_d[x][y].flug = chest;
  map_d[x][y].chip2 = 0;
  redraw_obj_cells(chest);
  add_effect(cell_centre(x), cell_centre(y), effect::treasure_swirl, "");
  fill_chest(chest, x, y);
}

namespace {
// Ruins are placed first, then chests, and each call places only what is still unplaced.
int answer_place_ruins(const Request&) {
  place_ruins();
  place_treasures();
  return 0;
}
// Registration runs during static initialization, and the bool only makes the calls happen.
[[maybe_unused]] const bool answers = answer_requests(request_kind::place_ruins, answer_place_ruins);
}  // namespace
