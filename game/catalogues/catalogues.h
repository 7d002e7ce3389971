#pragma once
// The content catalogues: building kinds, item kinds, jobs, costume styles, ruins
// and treasure chests. Kind numbers are saved in island files; never renumber.
#include <array>
#include <string>

#include "game/core/pass_field.h"
#include "platform/table.h"

// One building kind (build_table index = the kind, 1..352; 0 never defined).
// Strings are empty when unset, integers 0; an item kind, job or building kind
// field is 0 for none.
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
  int anime_wait = 0;    // one animation step every anime_wait + 2 frames
  int listed = 0;        // scratch mark of the build-menu builder
  int area_drag = 0;     // 1 = placed by dragging a rectangle (roads, rail, irrigation, landfill, Destroy Area)
  int xw = 0;            // footprint in cells 1..5 (0 for the dragged Destroy Area)
  int yw = 0;
  int chip = 0;                   // ground chip laid on the footprint (1 building, 19 field ground, roads, bridges ...)
  int chip2 = 0;                  // upper chip planted on it (the fruit trees)
  int sub_list = 0;               // storage buildings: 1 farm produce, 2 ranch produce (HOUSE list sub-lists)
  int category = 0;               // build-menu group and class (build_category, game/catalogues/kinds.h)
  int facility_menu = 0;          // 1 = the finished building opens the worker-facility menu like a centre
  int worker_max_done = 0;        // worker places once finished; 0 = worker_max
  int worker_max = 0;             // worker places: builders, then workers unless worker_max_done
  int residents = 0;              // people a home holds
  int capacity = 0;               // store size per cell or slot; a home's furniture; Ark convert: food per Ark
  int make_work = 0;              // work steps for one product (workshops, animal farms, Plant Tree Centers)
  std::array<int, 4> use_item{};  // inputs of one product, item kind (fields: the material a cell uses)
  std::array<int, 4> use_num{};   // amount of each input
  std::array<int, 3> store_item{};  // kinds it keeps or makes (a storage area: the first only)
  int need_people = 0;              // population the build menus ask for; 0 for every kind
  int build_step = 0;               // construction points per stage (three stages)
  PassField solid;                  // 1 = the finished building blocks islanders and things
  int build_job = 0;                // job of the builders: Carpenter or Digger
  int work_job = 0;                 // job of the workers once finished
  std::array<int, 5> sozai_num{};   // construction materials: amount of each
  std::array<int, 5> sozai{};       // construction materials: item kind of each
  int food_store = 0;               // 1 = islanders fetch food here; counts in the island's food
  int offer_need = 0;               // offerings a monument asks for before its next level
  int to_home = 0;                  // 1 = products are carried to homes (household goods)
  int fuel_store = 0;               // 1 = islanders fetch fuel here
  int grow_time = 0;                // base growth or production time of fields and fruit trees
  int fruit_item = 0;               // item a fruit tree yields
  int crop = 0;                     // item a field or animal farm yields
  int crop2 = 0;                    // second yield of the Lovely farms
  int ground_work = 0;    // 1 = ground work (roads, rail, bridges, irrigation, landfill, flower bed, fruit trees)
  int is_house = 0;       // 1 = a home
  int fuel_use = 0;       // energy one production cycle takes
  int center_search = 0;  // 1..3 = the workers look for work within `radius`; 0 not a searching centre
  int radius = 0;         // effect or work radius, cells
  int need_fire = 0;      // offered only after this many fires on the island
  int need_ill = 0;       // offered only after this many illnesses
  int need_event = 0;     // event whose acceptance offers the kind
  int need_build = 0;     // kind that must have been built first ("????" until then)
  int price = 0;          // Ark to unlock the build-menu entry, 0 free
  int recipe_group = 0;   // kinds sharing a non-zero value are one workshop's recipes; nothing reads it yet
  int auto_hire = 0;      // 1 = the facility menu always offers automatic employment; nothing reads it yet
  int offer_item = 0;     // item a monument accepts as offering; its capacity then grows with the level
  int animal = 0;         // animal (item kind) an animal farm keeps
  int animal2 = 0;        // the Lovely farms' second animal (Chick, Calf)
  int own_chip = 0;       // 1 = lays its own `chip`, drawn as one picture at its anchor (flower bed, bridges, trees)
  int no_menu = 0;        // 1 = never listed in the build menus (grade-ups, recipes, EX kinds ...)
  int upgrade_to = 0;     // kind a Grade Up turns it into; nothing reads it yet
};

// One item kind (item_table index = the kind, 1..159; 0 = no item everywhere),
// also the kind of every thing on the map. Integers are 0 unless set.
struct titem {
  std::string se1, se2, se3, se4, se5;  // put-down sounds or animal cries, empty = none
  std::string name_jp;
  std::string anime;     // animation sheet (animals, vehicles, hurricane, fire), empty = still picture
  std::string pic;       // picture on the ground and in lists
  std::string name;      // empty = undefined kind
  std::string desc;      // in the current language
  int book_food = 0;     // 1 = on the Books' food page though not edible; nothing reads it yet
  int fruit = 0;         // 1 = tree fruit (Cacao, Orange, Apple)
  int treasure = 0;      // 1 = may lie in a treasure chest
  int use_kind = 0;      // usable item: 1 on an islander (medicines), 3 on the map (seeds); 0 not usable
  int use_value = 0;     // effect code of a usable item (1 lifespan .. 10 wisdom); nothing reads it yet
  int trade_offer = 0;   // 1 = a trader may offer it
  int trade_ask = 0;     // 1 = a trader may ask for it
  int effect_val = 0;    // durability when equipped (WoolCoat, Tart, Boots, Tool); seeds: spread radius + 1
  int edible = 0;        // 1 = food an islander eats
  int home_good = 0;     // 1 = household good kept in homes
  int move_kind = 0;     // things: 0 ordinary, 1 fire and ghost, 2 balloon, 3 ship or raft, 4 UFO, 5 hurricane
  int anime_frames = 0;  // frames of the animation sheet
  int animal_kind = 0;   // things: 1 wild animal, 2 livestock, 0 not an animal
  int store_build2 = 0;  // a second building kind that stores or makes it, 0 none
  int store_build = 0;   // the building kind that stores or makes it, 0 none
  int value = 0;         // food or fuel value; household goods 10; medicines their strength; seeds the chip planted
  int size = 0;          // sprite size in pixels: 16, 32 or 64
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
  PassField found;  // a found ruin blocks walkers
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
// them (current_island_facts, game/ui/menus/refresh.h) and hands them in.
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
