#pragma once
// Menu ids: the value of menu_no and tmenu.menu_id. Each menu owns a fixed range
// of entries of menu_table (game/ui/menu_blocks.h lists them). A menu's block and
// handler take its name here: build_<name>_menu fills its entries and
// on_<name>_menu runs a clicked entry (main_menu: build_main_menu).

namespace menu_id {
constexpr int none = 0;
constexpr int island_list = 1;          // List of Island
constexpr int title = 3;                // title menu
constexpr int build_categories = 4;     // BUILD: the build categories
constexpr int main_menu = 5;            // the main menu of a running island
constexpr int new_island = 8;           // new-island settings
constexpr int option = 13;              // OPTION and its first page
constexpr int house = 40;               // HOUSE build list
constexpr int field = 41;               // FIELD build list
constexpr int center = 42;              // CENTER build list
constexpr int islander = 43;            // an islander's actions
constexpr int job_change = 44;          // job change of an islander
constexpr int gather_orders = 45;       // gather orders of an islander
constexpr int worker_facility = 47;     // a workplace: hire, release, stock
constexpr int storage = 48;             // a storage, house or offering place
constexpr int farm_field = 49;          // a field or fruit trees
constexpr int play_level = 50;          // play level of a new island
constexpr int game_start = 51;          // Game Start of a new island
constexpr int factory = 52;             // FACTORY build list
constexpr int production = 53;          // a production facility
constexpr int category6_facility = 54;  // the command menu of a category-6 building
constexpr int ranch = 55;               // a ranch
constexpr int yes_no = 56;              // Yes / No answer
constexpr int ok = 57;                  // OK answer
constexpr int event_list = 58;          // EVENT build list
constexpr int public_list = 59;         // PUBLIC build list
constexpr int manual_page = 60;         // one page of the MANUAL
constexpr int manual = 61;              // MANUAL: the manual pages
constexpr int language = 62;            // LANGUAGE
constexpr int load_or_delete = 63;      // load or delete the picked island
constexpr int sound = 64;               // SOUND option page
constexpr int creative_items = 65;      // ITEM list of the creative island
constexpr int creative_jobs = 66;       // JOBLIST of the creative island
constexpr int achievements = 67;        // achievement list
constexpr int ruin = 68;                // a found ruin
constexpr int people = 69;              // people list
constexpr int screen = 70;              // SCREEN option page
constexpr int config = 71;              // CONFIG option page
constexpr int destroy_confirm = 72;     // destroy confirmation
constexpr int use_item = 73;            // USE ITEM list
constexpr int use_confirm = 74;         // use confirmation of an item
constexpr int treasure = 75;            // a treasure chest
constexpr int storage_area = 76;        // STORAGE AREA build list
constexpr int island_size = 77;         // island size of a new island
constexpr int island_race = 78;         // island race of a new island
constexpr int island_preview = 79;      // preview of a new island
constexpr int evolution = 80;           // Evolution List
constexpr int culture_first = 81;       // "Achieve for C.Lv2" ..
constexpr int culture_last = 87;        // .. "Achieve for C.Lv8"
constexpr int message_choices = 90;     // present choice of a message
constexpr int farm_storage = 91;        // FARM STORAGE build list
constexpr int ranch_storage = 92;       // RANCH STORAGE build list
constexpr int farm_field_list = 93;     // FARM FIELD build list
constexpr int window_size = 94;         // Window Size option page
constexpr int exit_confirm = 95;        // exit confirmation
constexpr int log_visual = 96;          // LOG Visual option page
constexpr int back_to_title = 97;       // back-to-title confirmation
constexpr int ui_style = 98;            // UI option page
constexpr int challenges = 99;          // challenge list
constexpr int challenge_page = 100;     // one challenge
constexpr int food_shop = 101;          // FOOD SHOP build list
constexpr int books = 102;              // Books
constexpr int books_page = 103;         // one Books page
constexpr int recipes = 104;            // recipe list of a production facility
constexpr int recipe_confirm = 105;     // recipe change confirmation
}  // namespace menu_id

// Command ids that mean the same in every menu.
namespace menu_cmd {
constexpr int ranking = 98;  // the leaderboard page of the achievement list
constexpr int back = 99;     // Back, Cancel or No
}  // namespace menu_cmd
