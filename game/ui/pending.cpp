#include "game/ui/ui.h"

int hint_arg1 = 0, hint_arg2 = 0;
int book_page = 0;
int env_overlay = 0;
int options_from_title = 0;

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
