/*
 * Holds the menu catalogue rows in builder order and drives each menu build and click. make_menu
 * clears every entry and each kind's listed flag, then runs the block of each due row in kRows
 * order. It counts the open menu's captioned entries, runs the build-list pass when a build list
 * is open or the tables are refreshing, and then sizes the entries. The pass sets prices, locks
 * and first-appearance notices, and it records first sightings in my.build_seen. run_menu_command
 * sends a click to the first row whose id range holds the entry's menu id. kind_list_ids is
 * computed at compile time from the same rows.
 */
#include <algorithm>
#include <array>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/globals.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "game/core/sound.h"
#include "game/map/island_list.h"
#include "game/world/census.h"
#include "game/ui/menus/menu.h"
#include "game/ui/menus/menu_blocks.h"

namespace {
using enum build_when;

// A row for one menu that owns one entry range.
constexpr menu_row one_range(int id, int first, int last, build_when when, void (*build)(), void (*command)(int)) {
  // Both second-range fields are 0 (none), and lists_kinds keeps its default of false.
  return {id, id, first, last, 0, 0, when, build, command};
}
// A build list: built while it or the build categories are open, entries are kinds.
constexpr menu_row kind_list(int id, int first, int last, void (*build)(), void (*command)(int), int more_first = 0,
                             int more_last = 0) {
  // Only build lists set lists_kinds to true. farm_field_list and food_shop pass 1399 here, so
  // both rows name the one slot after their own ranges.
  return {id, id, first, last, more_first, more_last, build_list, build, command, true};
}

// Builder order: the blocks run in this order, each under its condition.
constexpr menu_row kRows[] = {
    one_range(menu_id::island_list, 10, 29, when_open, build_island_list_menu, on_island_list_menu),
    one_range(menu_id::title, 30, 39, when_open, build_title_menu, on_title_menu),
    one_range(menu_id::main_menu, 50, 56, always, build_main_menu, on_main_menu),
    one_range(menu_id::new_island, 100, 109, when_open, build_new_island_menu, on_new_island_menu),
    one_range(menu_id::option, 180, 199, when_open, build_option_menu, on_option_menu),
    one_range(menu_id::achievements, 200, 499, when_open, build_achievements_menu, on_achievements_menu),
    kind_list(menu_id::house, 800, 899, build_house_menu, on_house_menu),
    kind_list(menu_id::field, 900, 999, build_field_menu, on_field_menu),
    kind_list(menu_id::center, 1000, 1099, build_center_menu, on_center_menu),
    one_range(menu_id::job_change, 1100, 1109, when_open, build_job_change_menu, on_job_change_menu),
    one_range(menu_id::islander, 1110, 1119, when_open, build_islander_menu, on_islander_menu),
    one_range(menu_id::recipes, 1120, 1127, recipe, build_recipes_menu, on_recipes_menu),
    one_range(menu_id::recipe_confirm, 1128, 1130, when_open, build_recipe_confirm_menu, on_recipe_confirm_menu),
    one_range(menu_id::gather_orders, 1200, 1219, when_open, build_gather_orders_menu, on_gather_orders_menu),
    one_range(menu_id::worker_facility, 1400, 1419, when_open, build_worker_facility_menu, on_worker_facility_menu),
    one_range(menu_id::storage, 1420, 1429, when_open, build_storage_menu, on_storage_menu),
    one_range(menu_id::farm_field, 1430, 1439, when_open, build_farm_field_menu, on_farm_field_menu),
    one_range(menu_id::play_level, 1440, 1449, when_open, build_play_level_menu, on_play_level_menu),
    one_range(menu_id::game_start, 1450, 1459, when_open, build_game_start_menu, on_game_start_menu),
    kind_list(menu_id::factory, 1600, 1699, build_factory_menu, on_factory_menu),
    one_range(menu_id::production, 1700, 1709, when_open, build_production_menu, on_production_menu),
    one_range(menu_id::ranch, 1720, 1729, when_open, build_ranch_menu, on_ranch_menu),
    one_range(menu_id::yes_no, 1730, 1731, when_open, build_yes_no_menu, on_yes_no_menu),
    one_range(menu_id::ok, 1740, 1740, when_open, build_ok_menu, on_ok_menu),
    kind_list(menu_id::event_list, 1800, 1899, build_event_list_menu, on_event_list_menu),
    kind_list(menu_id::public_list, 1900, 1999, build_public_list_menu, on_public_list_menu),
    kind_list(menu_id::storage_area, 500, 599, build_storage_area_menu, on_storage_area_menu),
    kind_list(menu_id::farm_storage, 600, 699, build_farm_storage_menu, on_farm_storage_menu),
    kind_list(menu_id::ranch_storage, 700, 799, build_ranch_storage_menu, on_ranch_storage_menu),
    kind_list(menu_id::farm_field_list, 1300, 1349, build_farm_field_list_menu, on_farm_field_list_menu, 1399, 1399),
    kind_list(menu_id::food_shop, 1350, 1398, build_food_shop_menu, on_food_shop_menu, 1399, 1399),
    one_range(menu_id::build_categories, 40, 47, build_list, build_build_categories_menu, on_build_categories_menu),
    one_range(menu_id::manual_page, 2000, 2049, when_open, build_manual_page_menu, on_manual_page_menu),
    one_range(menu_id::manual, 2050, 2059, when_open, build_manual_menu, on_manual_menu),
    one_range(menu_id::language, 2060, 2069, when_open, build_language_menu, on_language_menu),
    one_range(menu_id::load_or_delete, 2070, 2079, when_open, build_load_or_delete_menu, on_load_or_delete_menu),
    one_range(menu_id::sound, 2080, 2089, when_open, build_sound_menu, on_sound_menu),
    one_range(menu_id::creative_items, 2100, 2199, when_open, build_creative_items_menu, on_creative_items_menu),
    one_range(menu_id::creative_jobs, 2200, 2299, when_open, build_creative_jobs_menu, on_creative_jobs_menu),
    one_range(menu_id::ruin, 2500, 2509, when_open, build_ruin_menu, on_ruin_menu),
    one_range(menu_id::people, 1, 1000, when_open, build_people_menu, on_people_menu),
    one_range(menu_id::screen, 2510, 2519, when_open, build_screen_menu, on_screen_menu),
    one_range(menu_id::config, 2520, 2529, when_open, build_config_menu, on_config_menu),
    one_range(menu_id::destroy_confirm, 2530, 2539, when_open, build_destroy_confirm_menu, on_destroy_confirm_menu),
    one_range(menu_id::use_item, 2600, 2699, when_open, build_use_item_menu, on_use_item_menu),
    one_range(menu_id::use_confirm, 2700, 2709, when_open, build_use_confirm_menu, on_use_confirm_menu),
    one_range(menu_id::treasure, 2710, 2719, when_open, build_treasure_menu, on_treasure_menu),
    one_range(menu_id::island_size, 2720, 2729, when_open, build_island_size_menu, on_island_size_menu),
    one_range(menu_id::island_race, 2730, 2739, when_open, build_island_race_menu, on_island_race_menu),
    one_range(menu_id::island_preview, 2740, 2749, when_open, build_island_preview_menu, on_island_preview_menu),
    one_range(menu_id::evolution, 2750, 2759, when_open, build_evolution_menu, on_evolution_menu),
    {menu_id::culture_first, menu_id::culture_last, 2760, 2819, 120, 129, when_open, build_culture_level_menu,
     on_culture_level_menu},
    one_range(menu_id::message_choices, 2820, 2824, when_open, build_message_choices_menu, on_message_choices_menu),
    one_range(menu_id::window_size, 2830, 2839, when_open, build_window_size_menu, on_window_size_menu),
    one_range(menu_id::exit_confirm, 2840, 2849, when_open, build_exit_confirm_menu, on_exit_confirm_menu),
    one_range(menu_id::log_visual, 2850, 2859, when_open, build_log_visual_menu, on_log_visual_menu),
    one_range(menu_id::back_to_title, 2860, 2863, when_open, build_back_to_title_menu, on_back_to_title_menu),
    one_range(menu_id::ui_style, 2870, 2879, when_open, build_ui_style_menu, on_ui_style_menu),
    one_range(menu_id::challenges, 2880, 2979, when_open, build_challenges_menu, on_challenges_menu),
    one_range(menu_id::challenge_page, 2980, 2984, when_open, build_challenge_page_menu, on_challenge_page_menu),
    one_range(menu_id::books, 2985, 2996, when_open, build_books_menu, on_books_menu),
    one_range(menu_id::books_page, 2997, 2998, when_open, build_books_page_menu, on_books_page_menu),
};

// Returns the largest id_last of any row, which sizes kind_list_ids. It runs at compile time, so
// adding a higher menu id to kRows grows the array on its own.
constexpr int highest_menu_id() {
  int id = 0;
  for (const menu_row& r : kRows) id = std::max(id, r.id_last);
  return id;
}

// The rows' build-list flag by menu id: the renderer asks for every entry of
// every frame.
constexpr auto kind_list_ids = [] {
  // Holds one flag per menu id from 0 to the highest. The loop condition includes r.lists_kinds,
  // so a row without the flag marks no id, and a multi-id row marks every id from id to id_last.
  std::array<bool, highest_menu_id() + 1> on{};
  for (const menu_row& r : kRows)
    for (int id = r.id; id <= r.id_last && r.lists_kinds; ++id) on[static_cast<size_t>(id)] = true;
  return on;
}();

// Where the build-list pass names the list a building kind first appears in.
struct list_word {
  // Holds the English and Japanese list names and the icon file for the added-entry message.
  const char* en;
  const char* ja;
  const char* icon;
};
// The ground_work, animal_farm and fruit_tree categories all report FIELD. Any other category gets
// a generic name with an empty icon.
list_word word_of_category(int category) {
  switch (category) {
    case build_category::home_or_storage:
      return {"HOUSE", "HOUSE", "icon_house.bmp"};
    case build_category::ground_work:
    case build_category::animal_farm:
    case build_category::fruit_tree:
      return {"FIELD", "FIELD", "icon_area.bmp"};
    case build_category::gathering_centre:
      return {"CENTER", "CENTER", "icon_center.bmp"};
    case build_category::workshop:
      return {"FACTORY", "FACTORY", "icon_factory.bmp"};
    case build_category::public_building:
      return {"PUBLIC", "PUBLIC", "icon_public.bmp"};
    default:
      return {"Building", "建物", ""};
  }
}

// Prices, locks, requirements and first-appearance notices of one build-list entry.
void pass_build_entry(int k, int population) {
  // e.arg holds the building kind, which indexes build_table. State, price text and unlock price
  // are reset first, so only this pass's rules decide them.
  tmenu& e = menu_table[k];
  const int kind = e.arg;
  const tbuild& b = build_table[kind];
  e.state = 0;
  e.price_text.clear();
  e.unlock_price = 0;
  e.icon = b.pic[4];

  // Outside creative mode, a priced kind that is not yet opened is locked at its price. For
  // example, with price 300 and 500 Ark, state returns to 0 with colour preset 2, but unlock_price
  // stays 300. draw_menu then treats a click as an unlock.
  if (b.price > 0 && creative_mode == 0 && my.build_open[kind] == 0) {
    e.state = 1;
    e.unlock_price = b.price;
    e.price_text = "Ark-" + std::to_string(b.price);
    if (my.ark >= b.price) {
      e.state = 0;
      e.color = 2;
    }
  }
  // An unmet requirement hides the entry by clearing its caption and drops any lock. Creative mode
  // skips this check.
  if (!build_kind_available(b, population) && creative_mode == 0) {
    e.caption.clear();
    e.state = 1;
    e.price_text.clear();
    e.unlock_price = 0;
    e.icon.clear();
  }
  // Out of reach and never seen: not shown yet (Ark is within the island file's
  // +-1e9, so twice it and 30 fit an int).
  if (e.unlock_price > 2 * my.ark + 30 && b.need_event == 0 && my.build_seen[e.seen_build] < 1) e.caption.clear();
  // A kind tied to an event stays hidden until that event's state is nonzero.
  if (b.need_event >= 1 && my.event_state[b.need_event] == 0) e.caption.clear();
  if (e.unlock_price >= 1) e.icon = "icon_denkyuu.bmp";

  const int s = e.seen_build;
  // The first time a seen_build kind is actually shown, its slot is set to 1, and draw_menu raises
  // it to 2 on a click. With enter_quiet at 1, the slot is still set but the sound and message are
  // skipped.
  if (s >= 1 && !e.caption.empty() && my.build_seen[s] == 0) {
    my.build_seen[s] = 1;
    if (enter_quiet != 1) {
      play_se("menu_add.wav");
      // Here s is used as the kind index into build_table, for both the category and the name.
      const list_word w = word_of_category(build_table[s].category);
      const std::string name = get_build_name(s);
      add_message_ex("Added \" " + name + " \" in " + w.en + " menu!",
                     "「" + name + "」が " + w.ja + " メニューに追加されました！", "green2", w.icon, 0, 0);
    }
  }
}

// A caption that names a Back entry (not "Backup", not "Back to Main menu").
bool is_back_caption(const std::string& c) {
  // These are substring tests, so any caption that contains "Backup" or "Back to Main menu" is
  // excluded, even if it also contains "Back".
  return c.find("Back") != std::string::npos && c.find("Backup") == std::string::npos &&
         c.find("Back to Main menu") == std::string::npos;
}
}  // namespace

// A need field of 0 means no requirement. The fire need is met either by enough fires or by the
// year reaching 50 per fire needed. For example, with need_fire 2, 0 fires and year 100, 100 < 100
// is false, so the kind is available.
bool build_kind_available(const tbuild& b, int population) {
  if (b.need_build >= 1 && my.build_count[b.need_build] <= 0) return false;
  if (b.need_people >= 1 && population < b.need_people) return false;
  if (b.need_fire >= 1 && my.fires < b.need_fire && my.year < 50 * b.need_fire) return false;
  if (b.need_ill >= 1 && my.illnesses < b.need_ill) return false;
  return true;
}

// The span views the static kRows array, so it stays valid for the whole program.
std::span<const menu_row> menu_rows() { return kRows; }

// The bounds check returns false for negative ids and for ids above every row's id_last.
bool is_build_list_menu(int id) {
  return id >= 0 && id < static_cast<int>(kind_list_ids.size()) && kind_list_ids[static_cast<size_t>(id)];
}

// Population counts adults and children together. The scan covers entries 0 through
// menu_entry_last inclusive.
void run_build_list_pass() {
  const int population = adults + children;
  for (int k = 0; k <= menu_entry_last; ++k) {
    const tmenu& e = menu_table[k];
    // Only build-list entries: other menus reuse command 1 for other things.
    if (e.caption.empty() || e.cmd != 1 || !is_build_list_menu(e.menu_id)) continue;
    pass_build_entry(k, population);
  }
}

// This is a linear scan that returns the first row whose id range contains id, so row order
// decides between overlapping rows.
const menu_row* find_menu_row(int id) {
  for (const menu_row& r : menu_rows())
    if (id >= r.id && id <= r.id_last) return &r;
  return nullptr;
}

// when_open tests the whole id range, so the culture row runs for any culture page. build_list
// tests only row.id. The final false is reached only for a value outside the four enumerators.
bool menu_row_due(const menu_row& row) {
  switch (row.when) {
    case always:
      return true;
    case when_open:
      return menu_no >= row.id && menu_no <= row.id_last;
    case build_list:
      return menu_no == row.id || menu_no == menu_id::build_categories || tables_refreshing == 1;
    case recipe:
      return menu_no == menu_id::production || menu_no == menu_id::recipes;
  }
  return false;
}

// Clearing captions is what hides entries that no due block refills. Fields not reset here, such
// as menu_id, cmd, arg, color and unlock_price, keep their previous values.
void make_menu() {
  for (int k = 0; k <= menu_entry_last; ++k) {
    tmenu& e = menu_table[k];
    e.caption.clear();
    e.caption_en.clear();
    e.sub.clear();
    e.price_text.clear();
    e.icon.clear();
    e.state = 0;
    e.w = 0;
    e.h = 0;
  }
  // Each build starts with no kind marked listed.
  for (int kind = 0; kind <= build_table.last; ++kind) build_table[kind].listed = 0;

  // Blocks run in kRows order, so a later block writes over an entry that an earlier one filled.
  for (const menu_row& r : menu_rows())
    if (menu_row_due(r)) r.build();

  // n is counted before the build-list pass, so entries the pass hides still count toward the
  // height.
  int n = 0;
  for (int k = 0; k <= menu_entry_last; ++k)
    if (menu_table[k].menu_id == menu_no && !menu_table[k].caption.empty()) n += 1;

  if (is_build_list_menu(menu_no) || tables_refreshing == 1) run_build_list_pass();

  apply_default_sizes(n);
}

// Default heights split 440 among the open menu's n entries, capped at 50. For example, n = 11
// gives 550 > 440, so each height is 40. n = 0 gives 0 > 440, which is false, so no division
// happens and the height is 50. The fitted height applies to every entry whose h is still 0, not
// only to the open menu's entries.
void apply_default_sizes(int n) {
  const int fit_h = n * 50 > 440 ? 440 / n : 50;
  for (int k = 0; k <= menu_entry_last; ++k) {
    tmenu& e = menu_table[k];
    if (e.w == 0) e.w = 150;
    if (e.h == 0) e.h = fit_h;
    // The English caption is checked when it is set. A Back entry gets font 9 and height 20 even
    // if its block set another height.
    if (is_back_caption(e.caption_en.empty() ? e.caption : e.caption_en)) {
      e.font_size = 9;
      e.h = 20;
    }
  }
}

// An index outside the table is ignored without a sound. A Back command plays its own click. If no
// row serves the entry's menu id, or the row has no command, only the sound plays.
void run_menu_command(int k) {
  if (k < 0 || k > menu_entry_last) return;
  const tmenu& e = menu_table[k];
  play_se(e.cmd == menu_cmd::back ? "click_c4.wav" : "kon.wav");
  const menu_row* row = find_menu_row(e.menu_id);
  if (row != nullptr && row->command != nullptr) row->command(k);
}
