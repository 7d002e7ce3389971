#pragma once
// The menu catalogue: one row per menu, in the order make_menu runs the menu
// blocks. A row names the menu (or a run of ids sharing one block), the entries it
// owns, when its block runs, the block that fills its entries and the handler of
// its commands. Blocks and handlers are named after the menu's id in menu_ids.h:
// build_<name>_menu and on_<name>_menu.
#include <span>

// When a block runs during make_menu.
enum class build_when {
  always,      // every build (the main menu)
  when_open,   // while the menu is open
  build_list,  // while it or the build categories are open, or the tables are refreshing
  recipe,      // while the production facility or the recipe list is open
};

struct menu_row {
  int id;             // menu id
  int id_last;        // last id served by the same block (= id for one menu)
  int first, last;    // entry range the menu owns
  int more_first;     // a second range (0 none): a shared Back slot or a further block
  int more_last;
  build_when when;
  void (*build)();            // fills the entries
  void (*command)(int entry);  // runs a clicked entry's command
  // A build list: its entries are building kinds (tmenu.arg), which the build-list
  // pass marks and the renderer brightens by kind.
  bool lists_kinds = false;
};

// The rows in builder order.
std::span<const menu_row> menu_rows();
// The row that serves a menu id; nullptr when none does.
const menu_row* find_menu_row(int id);
// True when the row's block runs in this build.
bool menu_row_due(const menu_row& row);

// Island list, title, main menu, new-island settings, play level (title_menus.cpp,
// new_island.cpp).
void build_island_list_menu();
void on_island_list_menu(int entry);
void build_title_menu();
void on_title_menu(int entry);
void build_main_menu();
void on_main_menu(int entry);
void build_new_island_menu();
void on_new_island_menu(int entry);
void build_play_level_menu();
void on_play_level_menu(int entry);
void build_game_start_menu();
void on_game_start_menu(int entry);
void build_load_or_delete_menu();
void on_load_or_delete_menu(int entry);
void build_island_size_menu();
void on_island_size_menu(int entry);
void build_island_race_menu();
void on_island_race_menu(int entry);
void build_island_preview_menu();
void on_island_preview_menu(int entry);
// Answers and confirmations (dialogs.cpp), the language page (language_menu.cpp).
void build_yes_no_menu();
void on_yes_no_menu(int entry);
void build_ok_menu();
void on_ok_menu(int entry);
void build_language_menu();
void on_language_menu(int entry);
void build_exit_confirm_menu();
void on_exit_confirm_menu(int entry);
void build_back_to_title_menu();
void on_back_to_title_menu(int entry);

// Build categories and build lists.
void build_build_categories_menu();
void on_build_categories_menu(int entry);
void build_house_menu();
void on_house_menu(int entry);
void build_field_menu();
void on_field_menu(int entry);
void build_center_menu();
void on_center_menu(int entry);
void build_factory_menu();
void on_factory_menu(int entry);
void build_event_list_menu();
void on_event_list_menu(int entry);
void build_public_list_menu();
void on_public_list_menu(int entry);
void build_storage_area_menu();
void on_storage_area_menu(int entry);
void build_farm_storage_menu();
void on_farm_storage_menu(int entry);
void build_ranch_storage_menu();
void on_ranch_storage_menu(int entry);
void build_farm_field_list_menu();
void on_farm_field_list_menu(int entry);
void build_food_shop_menu();
void on_food_shop_menu(int entry);

// OPTION and its pages.
void build_option_menu();
void on_option_menu(int entry);
void build_manual_menu();
void on_manual_menu(int entry);
void build_sound_menu();
void on_sound_menu(int entry);
void build_screen_menu();
void on_screen_menu(int entry);
void build_config_menu();
void on_config_menu(int entry);
void build_window_size_menu();
void on_window_size_menu(int entry);
void build_log_visual_menu();
void on_log_visual_menu(int entry);
void build_ui_style_menu();
void on_ui_style_menu(int entry);

// Lists: achievements, challenges, people, Books, creative lists.
void build_creative_items_menu();
void on_creative_items_menu(int entry);
void build_creative_jobs_menu();
void on_creative_jobs_menu(int entry);
void build_achievements_menu();
void on_achievements_menu(int entry);
void build_people_menu();
void on_people_menu(int entry);
void build_challenges_menu();
void on_challenges_menu(int entry);
void build_challenge_page_menu();
void on_challenge_page_menu(int entry);
void build_books_menu();
void on_books_menu(int entry);
void build_books_page_menu();
void on_books_page_menu(int entry);

// Islander, item, treasure, destroy and recipe menus.
void build_islander_menu();
void on_islander_menu(int entry);
void build_job_change_menu();
void on_job_change_menu(int entry);
void build_gather_orders_menu();
void on_gather_orders_menu(int entry);
void build_ruin_menu();
void on_ruin_menu(int entry);
void build_destroy_confirm_menu();
void on_destroy_confirm_menu(int entry);
void build_use_item_menu();
void on_use_item_menu(int entry);
void build_use_confirm_menu();
void on_use_confirm_menu(int entry);
void build_treasure_menu();
void on_treasure_menu(int entry);
void build_recipes_menu();
void on_recipes_menu(int entry);
void build_recipe_confirm_menu();
void on_recipe_confirm_menu(int entry);

// Facility menus of buildings.
void build_worker_facility_menu();
void on_worker_facility_menu(int entry);
void build_storage_menu();
void on_storage_menu(int entry);
void build_farm_field_menu();
void on_farm_field_menu(int entry);
void build_production_menu();
void on_production_menu(int entry);
void build_ranch_menu();
void on_ranch_menu(int entry);

// Manual page, Evolution List and its culture-level pages (menu_id::culture_first
// .. culture_last), present choice.
void build_manual_page_menu();
void on_manual_page_menu(int entry);
void build_evolution_menu();
void on_evolution_menu(int entry);
void build_culture_level_menu();
void on_culture_level_menu(int entry);
void build_message_choices_menu();
void on_message_choices_menu(int entry);
