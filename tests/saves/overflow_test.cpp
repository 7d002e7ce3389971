// Values the island reader takes, at the edges of their ranges, through the
// arithmetic of play: no signed overflow (the sanitizer build stops on one) and a
// sensible result, kept within an int or the field's own limit. Values a real
// game reaches come out as before.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/catalogues/kinds.h"
#include "game/core/my.h"
#include "game/events/requests.h"
#include "game/map/cells.h"
#include "game/sim/islanders/behaviour.h"
#include "game/sim/islanders/loops.h"
#include "game/sim/things/fire.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stock.h"
#include "game/sim/town/stores.h"
#include "game/sim/town/trade.h"
#include "game/ui/menus/menu.h"
#include "game/ui/ui.h"
#include "game/world/census.h"
#include "game/world/home_states.h"
#include "tests/support/harness.h"

namespace {

// The island reader's ranges.
constexpr int total_max = 1'000'000'000;  // island counters, levels, Ark
constexpr int amount_max = 1'000'000;     // a store's slot, a cell's growth
constexpr int slots = 10;
constexpr int int_max = std::numeric_limits<int>::max();

// Menu entries of the Books.
constexpr int books_food_page = 2986;
constexpr int books_page_back = 2998;

class AcceptedEdges : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_stand_ins();
  }
  static void fresh_island() {
    reset_world();
    my.game_state = 2;
  }
  // n storages of wheat, every slot at the largest amount; the first one's slot.
  static int full_wheat_storages(int n) {
    int first = 0;
    for (int i = 0; i < n; ++i) {
      const int b = place_building(build_kind::wheat_storage, 10 + (i % 60) * 3, 10 + (i / 60) * 3);
      if (i == 0) first = b;
      for (int j = 0; j < slots; ++j) {
        obj[b].item[j] = item_kind::wheat;
        obj[b].item_num[j] = amount_max;
      }
    }
    return first;
  }
  // The books' total after the food page is opened and left.
  static int books_total() {
    open_menu(menu_id::books);
    run_menu_command(books_food_page);
    run_menu_command(books_page_back);
    close_menu();
    book_page = 0;
    return my.book_total;
  }
};

TEST_F(AcceptedEdges, ArithmeticOnTheLargestValuesStaysInRange) {
  struct Site {
    const char* what;
    std::function<void()> run;  // sets the edge values, runs the game's path, checks
  };
  const std::vector<Site> sites = {
      {"requests that sum built counts",
       [] {
         for (int k = 0; k <= my.build_count.last; ++k) my.build_count[k] = total_max;
         my.culture_level = 2;
         adults = 1;  // the straw-drying request asks for homes short of food
         init_event_table();
         // Scarecrow, fishermen's union, Heyroll, straw drying, public office.
         for (int id : {11, 106, 123, 127, 142}) {
           EXPECT_EQ(event_table[id].value, int_max) << "request " << id;
           EXPECT_GE(event_table[id].value, event_table[id].target) << "request " << id;
         }
       }},
      {"the hot spring's count of illness",
       [] {
         my.illnesses = total_max;
         my.illness_deaths = total_max;
         my.build_count[build_kind::hospital] = total_max;
         init_event_table();
         EXPECT_EQ(event_table[126].value, int_max);
         my.illness_deaths = 0;
         my.build_count[build_kind::hospital] = 0;
         init_event_table();
         EXPECT_EQ(event_table[126].value, total_max / 10);
         my.illness_deaths = 4;
         my.build_count[build_kind::hospital] = 1;
         my.illnesses = 25;
         init_event_table();
         EXPECT_EQ(event_table[126].value, 2 + 50 + 20) << "real counts as before";
       }},
      {"the birth monument's bonus",
       [] {
         const int home = place_building(build_kind::small_house, 50, 50);
         for (int x : {48, 52, 53}) place_building(build_kind::birth_monument, x, 50);
         const int m = place_man(50, 51, {.age = 30, .home = home});
         struct Level {
           int level, bonus;
         };
         for (const Level l : {Level{total_max, amount_max}, Level{2, 9}, Level{-total_max, 0}}) {
           my.offering_level[build_kind::birth_monument] = l.level;
           man[m].home = home_state::at_home;
           step_home_life(m);
           EXPECT_EQ(man[m].monument_bonus, l.bonus) << "level " << l.level;
         }
       }},
      {"the island's food stock the town evaluation sees",
       [] {
         full_wheat_storages(300);
         frame_no = 30;
         evaluate_town();
         EXPECT_EQ(island_food_stock, int_max);
       }},
      {"a kind counted in every storage, and the ship's ask weighed by it",
       [&] {
         full_wheat_storages(300);
         EXPECT_EQ(count_item_in_objs(item_kind::wheat), int_max);
         for (int mode : {1, 2}) {  // plain, food heavy
           script_draws({mode});
           EXPECT_EQ(pick_item_kind_random(), item_kind::wheat) << "mode " << mode;
         }
       }},
      {"a road site dragged over the whole map",
       [] {
         const int road = place_building(build_kind::road, 0, 0, {.finished = false, .xw = map_cols, .yw = map_rows});
         for (int x = 0; x < map_cols; ++x)
           for (int y = 0; y < map_rows; ++y) map_d[x][y].grow = amount_max;
         EXPECT_EQ(get_obj_stock_total_unfinished(road), int_max);
       }},
      {"the years between fires with the largest offering level",
       [&] {
         const int house = place_building(build_kind::small_house, 40, 40);
         my.year = 30;
         my.play_level = 3;
         my.offering_level[build_kind::odo_fire_protection] = total_max;
         script_draws({0});
         roll_fire(house, 50);
         EXPECT_EQ(my.fires, 0) << "the gap is never over";
       }},
      {"an Ark gain on the largest Ark",
       [] {
         my.ark = total_max;
         add_ark("", int_max);
         EXPECT_EQ(my.ark, 999);
         my.ark = -total_max;
         add_ark("", -int_max);
         EXPECT_EQ(my.ark, 0);
       }},
      {"the Books' total of rates read from my.dat",
       [] {
         my.book_rate.fill(total_max);
         EXPECT_EQ(books_total(), total_max) << "what the profile reader takes back";
         my.book_rate.fill(-total_max);
         EXPECT_GE(books_total(), -total_max);
         my.book_rate.fill(100);
         EXPECT_EQ(books_total(), 111) << "real rates as before";
       }},
  };
  for (const Site& s : sites) {
    SCOPED_TRACE(s.what);
    fresh_island();
    s.run();
  }
}

}  // namespace
