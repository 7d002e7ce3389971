#pragma once
// The content catalogues: building kinds, item kinds, jobs, costume styles, ruins
// and treasure chests. Kind numbers are saved in island files; never renumber.
#include <array>
#include <string>

#include "platform/table.h"

// One building kind. Strings are empty when unset, integers 0.
struct tbuild {
  std::array<std::string, 11> pic;  // [1..3] construction stages 0..2, [4] finished, [5..10] more looks
  std::string anime;                // animation sheet, empty = not animated
  std::string name;                 // English name as listed; empty = undefined or hidden
  std::string name_jp;              // Japanese name, cleared together with `name`
  std::string desc;                 // description in the current language
  // The names a hidden kind still has: placed buildings of that kind keep a name.
  std::string base_name;
  std::string base_name_jp;
  int anime_frames = 0;  // 0 reads as 4
  int anime_wait = 0;
  int listed = 0;  // scratch mark of the build-menu builder
  int area_drag = 0;
  int xw = 0;
  int yw = 0;
  int chip = 0;
  int chip2 = 0;
  int sub_list = 0;
  int category = 0;
  int facility_menu = 0;
  int worker_max_done = 0;
  int worker_max = 0;
  int residents = 0;
  int capacity = 0;
  int make_work = 0;
  std::array<int, 4> use_item{};
  std::array<int, 4> use_num{};
  std::array<int, 3> store_item{};
  int need_people = 0;
  int build_step = 0;
  int solid = 0;
  int build_job = 0;
  int work_job = 0;
  std::array<int, 5> sozai_num{};
  std::array<int, 5> sozai{};
  int food_store = 0;
  int offer_need = 0;
  int to_home = 0;
  int fuel_store = 0;
  int grow_time = 0;
  int fruit_item = 0;
  int crop = 0;
  int crop2 = 0;
  int ground_work = 0;
  int is_house = 0;
  int fuel_use = 0;
  int center_search = 0;
  int radius = 0;
  int need_fire = 0;
  int need_ill = 0;
  int need_event = 0;
  int need_build = 0;
  int price = 0;
  int recipe_group = 0;
  int auto_hire = 0;
  int offer_item = 0;
  int animal = 0;
  int animal2 = 0;
  int own_chip = 0;
  int no_menu = 0;
  int upgrade_to = 0;
};

// One item kind (also the kind of every thing on the map).
struct titem {
  std::string se1, se2, se3, se4, se5;  // put-down sounds or animal cries
  std::string name_jp;
  std::string anime;
  std::string pic;
  std::string name;  // empty = undefined kind
  std::string desc;  // in the current language
  int book_food = 0;
  int fruit = 0;
  int treasure = 0;
  int use_kind = 0;
  int use_value = 0;
  int trade_offer = 0;
  int trade_ask = 0;
  int effect_val = 0;
  int edible = 0;
  int home_good = 0;
  int move_kind = 0;
  int anime_frames = 0;
  int animal_kind = 0;
  int store_build2 = 0;
  int store_build = 0;
  int value = 0;
  int size = 0;
};

struct tjob {
  std::string se_make;
  std::string se_work;
  std::string se_done;
  std::string name_jp;
  std::string name;
  int in_facility = 0;
  int chip = 0;
  int chip_after = 0;
  int chip2 = 0;
  int chip2_after = 0;
  int item = 0;
};

struct tstyle {
  std::string pic;  // sprite sheet of the costume style
};

// A ruin kind with its place on the island, or (treasure_table) a buried chest.
struct truin {
  std::string pic;
  std::string name;  // current language; non-empty = defined
  std::string desc;
  int xw = 0;
  int yw = 0;
  int x = 0;
  int y = 0;
  int power = 0;
  int effect = 0;  // 0 environment, 1 fertility, 2 fish catch
  int radius = 0;
  int placed = 0;
  int found = 0;
};

extern Table<tbuild, 399> build_table;
extern Table<titem, 999> item_table;
extern Table<tjob, 99> job_table;
extern Table<tstyle, 99> style_table;
extern Table<truin, 100> ruin_table;
extern Table<truin, 100> treasure_table;

// 1 while the catalogues and menus are being refreshed (refresh_tables_and_menus).
extern int tables_refreshing;
// Usable item kinds the player holds, as counted by the last refresh.
extern int held_item_kinds;

// What the building fill reads of the island beyond the player record. The
// simulation, the menus and the challenges own these values; the caller counts
// them (current_island_facts, game/ui/refresh.h) and hands them in.
struct IslandFacts {
  int population = 0;               // adults + children
  bool books_open = false;          // the Books are shown: price and unlock rules stay out
  int challenge_start_culture = 0;  // start culture level of the island's challenge
  int stored_item42 = 0;            // units of item 42 kept in buildings
};

// Refills the building and item catalogues for the current language and island.
void fill_catalogues(const IslandFacts& facts);
// Start-up wrapper: fills the job and style tables.
void init_job_data();
void init_job_style_tables();
// Sheet an islander is drawn from: the picture of his costume style.
std::string get_style_image_name(int man);
// Rewrites the ruin names, descriptions, sizes and effects; keeps positions and finds.
void init_ruin_table();
// 0..2 radius bonus of a monument kind from its stored offering level.
int get_build_level(int kind);
int count_held_item_kinds();

// Holds tables_refreshing at 1 for its lifetime and restores the old value.
class TablesRefreshingGuard {
 public:
  TablesRefreshingGuard() : saved_(tables_refreshing) { tables_refreshing = 1; }
  ~TablesRefreshingGuard() { tables_refreshing = saved_; }
  TablesRefreshingGuard(const TablesRefreshingGuard&) = delete;
  TablesRefreshingGuard& operator=(const TablesRefreshingGuard&) = delete;

 private:
  int saved_;
};
