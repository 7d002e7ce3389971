#pragma once
// Menu ids: the value of menu_no and tmenu.menu_id. Each menu owns a fixed range
// of entries of menu_table (game/ui/menu_blocks.h lists them).

namespace menu_id {
constexpr int none = 0;
constexpr int island_list = 1;
constexpr int title = 3;
constexpr int build_categories = 4;
constexpr int main_menu = 5;
constexpr int new_island = 8;
constexpr int option = 13;
constexpr int house = 40;
constexpr int field = 41;
constexpr int center = 42;
constexpr int islander = 43;
constexpr int job_change = 44;
constexpr int gather_orders = 45;
constexpr int worker_facility = 47;
constexpr int storage = 48;
constexpr int farm_field = 49;
constexpr int play_level = 50;
constexpr int game_start = 51;
constexpr int factory = 52;
constexpr int production = 53;
constexpr int category6_facility = 54;  // the command menu of a category-6 building
constexpr int ranch = 55;
constexpr int yes_no = 56;
constexpr int ok = 57;
constexpr int event_list = 58;
constexpr int public_list = 59;
constexpr int manual_page = 60;
constexpr int manual = 61;
constexpr int language = 62;
constexpr int load_or_delete = 63;
constexpr int sound = 64;
constexpr int creative_items = 65;
constexpr int creative_jobs = 66;
constexpr int achievements = 67;
constexpr int ruin = 68;
constexpr int people = 69;
constexpr int screen = 70;
constexpr int config = 71;
constexpr int destroy_confirm = 72;
constexpr int use_item = 73;
constexpr int use_confirm = 74;
constexpr int treasure = 75;
constexpr int storage_area = 76;
constexpr int island_size = 77;
constexpr int island_race = 78;
constexpr int island_preview = 79;
constexpr int evolution = 80;
constexpr int culture_first = 81;  // "Achieve for C.Lv2" ..
constexpr int culture_last = 87;   // .. "Achieve for C.Lv8"
constexpr int message_choices = 90;
constexpr int farm_storage = 91;
constexpr int ranch_storage = 92;
constexpr int farm_field_list = 93;
constexpr int window_size = 94;
constexpr int exit_confirm = 95;
constexpr int log_visual = 96;
constexpr int back_to_title = 97;
constexpr int ui_style = 98;
constexpr int challenges = 99;
constexpr int challenge_page = 100;
constexpr int food_shop = 101;
constexpr int books = 102;
constexpr int books_page = 103;
constexpr int recipes = 104;
constexpr int recipe_confirm = 105;
}  // namespace menu_id

// Command ids that mean the same in every menu.
namespace menu_cmd {
constexpr int ranking = 98;  // the leaderboard page of the achievement list
constexpr int back = 99;     // Back, Cancel or No
}  // namespace menu_cmd
