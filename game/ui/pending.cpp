#include "game/core/resets.h"
#include "game/ui/books.h"
#include "game/ui/ui.h"

int hint_arg1 = 0, hint_arg2 = 0;
int env_overlay = 0;
namespace {
void reset_panels() {
  hint_arg1 = hint_arg2 = 0;
  env_overlay = 0;
}
[[maybe_unused]] const bool registered = register_state_reset(StateScope::game, reset_panels);
}  // namespace

// Not built yet: the information panels.
void draw_info_panel() {}

#include "game/ui/menu_blocks.h"

// Menu blocks whose menus are not built yet: they fill no entries (the menu
// opens empty) and their commands do nothing.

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

