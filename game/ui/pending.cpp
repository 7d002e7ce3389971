#include "game/ui/ui.h"

int hint_arg1 = 0, hint_arg2 = 0;
int book_page = 0;
int env_overlay = 0;
int options_from_title = 0;

// Not built yet: the information panels.
void draw_info_panel() {}

#include "game/ui/world_layers.h"

// Not built yet: the Books page.
void draw_book() {}


#include "game/ui/menu_blocks.h"

// Menu blocks whose menus are not built yet: they fill no entries (the menu
// opens empty) and their commands do nothing.

// Not built yet: the OPTION menus.
void build_option_menu() {}
void on_option_menu(int) {}
void build_manual_menu() {}
void on_manual_menu(int) {}
void build_sound_menu() {}
void on_sound_menu(int) {}
void build_screen_menu() {}
void on_screen_menu(int) {}
void build_config_menu() {}
void on_config_menu(int) {}
void build_window_size_menu() {}
void on_window_size_menu(int) {}
void build_log_visual_menu() {}
void on_log_visual_menu(int) {}
void build_ui_style_menu() {}
void on_ui_style_menu(int) {}

// Not built yet: the achievement, challenge, people, Books and creative lists.
void build_creative_items_menu() {}
void on_creative_items_menu(int) {}
void build_creative_jobs_menu() {}
void on_creative_jobs_menu(int) {}
void build_achievements_menu() {}
void on_achievements_menu(int) {}
void build_people_menu() {}
void on_people_menu(int) {}
void build_challenges_menu() {}
void on_challenges_menu(int) {}
void build_challenge_page_menu() {}
void on_challenge_page_menu(int) {}
void build_books_menu() {}
void on_books_menu(int) {}
void build_books_page_menu() {}
void on_books_page_menu(int) {}

// Not built yet: the islander, item, treasure, destroy and recipe menus.
void build_islander_menu() {}
void on_islander_menu(int) {}
void build_job_change_menu() {}
void on_job_change_menu(int) {}
void build_gather_orders_menu() {}
void on_gather_orders_menu(int) {}
void build_ruin_menu() {}
void on_ruin_menu(int) {}
void build_destroy_confirm_menu() {}
void on_destroy_confirm_menu(int) {}
void build_use_item_menu() {}
void on_use_item_menu(int) {}
void build_use_confirm_menu() {}
void on_use_confirm_menu(int) {}
void build_treasure_menu() {}
void on_treasure_menu(int) {}
void build_recipes_menu() {}
void on_recipes_menu(int) {}
void build_recipe_confirm_menu() {}
void on_recipe_confirm_menu(int) {}

// Not built yet: the facility menus of buildings.
void build_worker_facility_menu() {}
void on_worker_facility_menu(int) {}
void build_storage_menu() {}
void on_storage_menu(int) {}
void build_farm_field_menu() {}
void on_farm_field_menu(int) {}
void build_production_menu() {}
void on_production_menu(int) {}
void build_ranch_menu() {}
void on_ranch_menu(int) {}

// Not built yet: the manual page.
void build_manual_page_menu() {}
void on_manual_page_menu(int) {}

// Not built yet: the Evolution List.
void build_evolution_menu() {}
void on_evolution_menu(int) {}

// Not built yet: the present choice.
void build_message_choices_menu() {}
void on_message_choices_menu(int) {}

// Not built yet: the culture-level condition pages.
void build_culture_level_menu() {}
void on_culture_level_menu(int) {}

#include "game/ui/books.h"

int book_page_index = 0;
std::string book_title;
