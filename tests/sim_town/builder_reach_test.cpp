// How far a builder carries a material. He fetches from the nearest stocked
// storage area as the crow flies, but carries the unit back only along a route
// the islander route search finds from there (a fixed limit, unlike the walk to
// the store, whose limit grows with his failures): a site round a long wall
// from its store waits for good, and the same way paved serves it.
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/core/globals.h"
#include "game/map/cells.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stores.h"
#include "tests/support/harness.h"

namespace {

using BuilderReach = IslandTest;

int site_stock(int site, int k) {
  int n = 0;
  for (int j = 0; j < 5; ++j) n += obj[site].item[j] == k ? obj[site].item_num[j] : 0;
  return n;
}

int loose_things_of(int k) {
  int n = 0;
  for (int t = 1; t <= thing.last; ++t) n += !thing[t].name.empty() && thing[t].item == k && thing[t].carrier < 1;
  return n;
}

TEST_F(BuilderReach, AStoredMaterialReachesTheSiteOnlyAlongARouteTheBuilderFinds) {
  struct Case {
    const char* what;
    bool paved;
    bool finished;
  };
  // The way round the wall is some 56 cells: beyond the carrying search on
  // plain ground, well within it on paving.
  const Case cases[] = {{"round the wall on plain ground", false, false}, {"round the wall paved", true, true}};
  constexpr int wall_end = 64;
  for (const Case& c : cases) {
    reset_world();
    for (int x = 16; x <= wall_end; ++x) draw_cell(x, 44, '#');
    if (c.paved) {
      for (int x = 40; x <= wall_end + 1; ++x) {
        draw_cell(x, 42, 'p');
        draw_cell(x, 45, 'p');
      }
      for (int y = 42; y <= 45; ++y) draw_cell(wall_end + 1, y, 'p');
    }
    // A house with its wood and stone in, waiting for its grass.
    const int house = kind_named("SMALL HOUSE");
    const int site = place_building(house, 40, 40, {.finished = false});
    const tbuild& b = build_table[house];
    for (size_t j = 0; j < 5; ++j) {
      obj[site].item[j] = b.sozai[j];
      obj[site].item_num[j] = b.sozai[j] == item_kind::grass ? 0 : b.sozai_num[j];
    }
    const int area = place_building(kind_named("GRASS STORAGE AREA"), 40, 46);
    for (int x = 40; x < 40 + obj[area].xw; ++x)
      for (int y = 46; y < 46 + obj[area].yw; ++y) map_d[x][y].grow = 3;
    const int stored = get_obj_stock_total(area);
    const int builder = place_man(40, 41);
    add_obj_worker(site, builder);
    show_island(40, 42);
    game_speed = 3;
    run_frames(1500);

    const std::string name = obj[site].name;
    EXPECT_EQ(log_has("Finished building " + name + " !"), c.finished) << c.what;
    EXPECT_LT(get_obj_stock_total(area), stored) << c.what << ": he fetched";
    if (!c.finished) {
      // He took grass, could not find his way back with it and dropped it.
      EXPECT_EQ(site_stock(site, item_kind::grass), 0) << c.what;
      EXPECT_GE(loose_things_of(item_kind::grass), 1) << c.what;
      EXPECT_EQ(obj[site].stage, 0) << c.what;
    }
  }
}

}  // namespace
