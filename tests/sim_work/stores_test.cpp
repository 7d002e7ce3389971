// Building stores: storage areas keep their stock in their cells, slot stores in
// ten slots, houses take any kind into a free slot.
#include "game/sim/town/stores.h"

#include <array>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stock.h"
#include "tests/sim_work/fixture.h"

namespace {

// Fixture that caches item ids for the store tests and builds storage areas and slot stores at
// fixed cells.
class Stores : public WorkTest {
 protected:
  void SetUp() override {
    WorkTest::SetUp();
    // The ids are looked up after the base setup, and every test below uses them.
    wood = item_named("Wood");
    stone = item_named("Stone");
    herb = item_named("Herb");
    grass = item_named("Grass");
    coat = item_named("WoolCoat");
    fish = item_named("Fish");
  }

  // A finished WOOD STORAGE AREA (2 x 2, 3 a cell) with its cells in column order.
  int wood_area(std::array<int, 4> cells) {
    const int a = place_building(kind_named("WOOD STORAGE AREA"), 20, 20);
    // The area's stock is its cells' grow counts, so the test writes them directly.
    area_cells(a) = cells;
    return a;
  }
  // Reads or writes the four cells of a 2 x 2 area in column order.
  struct AreaCells {
    int x, y;
    // Element order follows the column order: (x,y), (x,y+1), (x+1,y), (x+1,y+1).
    AreaCells& operator=(std::array<int, 4> v) {
      map_d[x][y].grow = v[0];
      map_d[x][y + 1].grow = v[1];
      map_d[x + 1][y].grow = v[2];
      map_d[x + 1][y + 1].grow = v[3];
      return *this;
    }
    std::array<int, 4> get() const {
      return {map_d[x][y].grow, map_d[x][y + 1].grow, map_d[x + 1][y].grow, map_d[x + 1][y + 1].grow};
    }
  };
  // The area's cells are anchored at the building's own x and y.
  AreaCells area_cells(int a) { return {obj[a].x, obj[a].y}; }

  // A finished slot store of `kind` with slot 0 holding (k, n).
  int slot_store(const std::string& kind, int k, int n) {
    const int b = place_building(kind_named(kind), 30, 30);
    obj[b].item[0] = k;
    obj[b].item_num[0] = n;
    return b;
  }

  int wood = 0, stone = 0, herb = 0, grass = 0, coat = 0, fish = 0;
};

TEST_F(Stores, StorageAreaFillsItsCellsInColumnOrder) {
  const int a = wood_area({3, 3, 2, 0});
  // Starting from {3,3,2,0}, which holds 8 of 12, adding 4 tops cell 2 up by 1 and cell 3 by 3,
  // and the add succeeds.
  EXPECT_EQ(obj_item_add(a, wood, 4), 0);
  EXPECT_EQ(area_cells(a).get(), (std::array<int, 4>{3, 3, 3, 3}));
  // A full area refuses the add and is left unchanged.
  EXPECT_EQ(obj_item_add(a, wood, 1), -1);
  EXPECT_EQ(area_cells(a).get(), (std::array<int, 4>{3, 3, 3, 3}));
  EXPECT_EQ(get_obj_stock_total(a), 12);
  EXPECT_EQ(get_obj_capacity(a), 12);
  EXPECT_EQ(get_obj_product1_stock(a), 12);
}

TEST_F(Stores, StorageAreaKeepsWhatFitsAndTakesWhatIsThere) {
  const int a = wood_area({3, 1, 0, 0});
  // Adding 9 fails, yet the 8 that fit are kept and every cell ends at 3.
  EXPECT_EQ(obj_item_add(a, wood, 9), -1);  // room for 8
  EXPECT_EQ(area_cells(a).get(), (std::array<int, 4>{3, 3, 3, 3}));
  area_cells(a) = {0, 2, 0, 1};
  // The two units come out of cell 1, the first non-empty cell in column order; cell 3 keeps its
  // one.
  EXPECT_EQ(obj_item_dec(a, wood, 2), 0);
  EXPECT_EQ(area_cells(a).get(), (std::array<int, 4>{0, 0, 0, 1}));
  EXPECT_EQ(obj_item_dec(a, wood, 5), -1);  // takes the last one anyway
  EXPECT_EQ(area_cells(a).get(), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(Stores, StorageAreaRefusesAnyOtherKind) {
  const int a = wood_area({1, 0, 0, 0});
  // With the developer code set, the refusal is logged, and the last check looks for that log
  // entry.
  my.player_id = developer_code();
  EXPECT_EQ(obj_item_add(a, stone, 1), -1);
  EXPECT_EQ(obj_item_dec(a, stone, 1), -1);
  EXPECT_EQ(area_cells(a).get(), (std::array<int, 4>{1, 0, 0, 0}));
  EXPECT_TRUE(log_has("MAP ITEM"));
}

TEST_F(Stores, FinishedSlotStoreClampsToItsLimitAndStillAnswersAccepted) {
  const int b = slot_store("Herb Storage", herb, 11);  // capacity 12
  // 11 plus 5 is clamped to 12, and the add still returns success.
  EXPECT_EQ(obj_item_add(b, herb, 5), 0);
  EXPECT_EQ(obj[b].item_num[0], 12);
  // Even at the limit, a further add reports success without changing the stock.
  EXPECT_EQ(obj_item_add(b, herb, 1), 0);
  EXPECT_EQ(obj[b].item_num[0], 12);
  EXPECT_EQ(get_obj_capacity(b), 60);
}

TEST_F(Stores, OfferingLevelsRaiseTheLimitAndLevelThreeKeepsFourTimes) {
  const int shrine = kind_named("Shrine");  // capacity 30, takes offerings
  struct Case {
    int level, limit;
  } cases[] = {{0, 30}, {1, 60}, {2, 120}, {3, 120}};
  const int b = slot_store("Shrine", herb, 0);
  for (const Case& c : cases) {
    my.offering_level[shrine] = c.level;
    // Emptying the slot before each case makes every add start from zero.
    obj[b].item_num[0] = 0;
    // Adding 500 always exceeds the limit, so the stored count shows the limit itself.
    EXPECT_EQ(obj_item_add(b, herb, 500), 0) << c.level;
    EXPECT_EQ(obj[b].item_num[0], c.limit) << c.level;
  }
}

TEST_F(Stores, SiteTakesMaterialUntilItIsComplete) {
  const int barn = kind_named("Herb Storage");  // wood 3, grass 4
  const int b = place_building(barn, 30, 30, {.finished = false});
  for (int k = 0; k < 5; ++k) obj[b].item[k] = build_table[barn].sozai[static_cast<size_t>(k)];
  obj[b].item_num[0] = 2;
  // 2 plus 2 reaches the site's need for slot 0 exactly.
  EXPECT_EQ(obj_item_add(b, wood, 2), 0);  // not clamped
  EXPECT_EQ(obj[b].item_num[0], 4);
  // The site refuses material beyond its need, and the count stays at 4.
  EXPECT_EQ(obj_item_add(b, wood, 1), -1);
  EXPECT_EQ(obj[b].item_num[0], 4);
  EXPECT_EQ(obj_item_add(b, fish, 1), -1);  // no slot for it
  // Material on an unfinished site is counted only by the unfinished total.
  EXPECT_EQ(get_obj_stock_total(b), 0);
  EXPECT_EQ(get_obj_stock_total_unfinished(b), 4);
  // Once the site is done, the same 4 units move from the unfinished total to the ordinary total.
  obj[b].done = 1;
  EXPECT_EQ(get_obj_stock_total_unfinished(b), 0);
  EXPECT_EQ(get_obj_stock_total(b), 4);
}

TEST_F(Stores, HouseTakesANewKindIntoItsLowestFreeSlot) {
  const int h = place_building(kind_named("SMALL HOUSE"), 30, 30);
  obj[h].item[0] = herb;
  obj[h].item_num[0] = 2;
  EXPECT_EQ(get_obj_item_stock(h, coat), 0);
  EXPECT_EQ(obj_item_add(h, coat, 1), 0);
  // Slot 0 already holds herbs, so the coat goes into slot 1, the lowest free slot.
  EXPECT_EQ(obj[h].item[1], coat);
  EXPECT_EQ(obj[h].item_num[1], 1);
  // All ten slots are labelled with other kinds, so no slot is free for wood.
  for (int j = 0; j < 10; ++j) obj[h].item[j] = 100 + j;
  EXPECT_EQ(obj_item_add(h, wood, 1), -1);
  for (int j = 0; j < 10; ++j) EXPECT_NE(obj[h].item[j], wood);
}

TEST_F(Stores, TakingTheLastHouseholdGoodFreesItsSlot) {
  const int h = place_building(kind_named("SMALL HOUSE"), 30, 30);
  obj[h].item[2] = coat;
  obj[h].item_num[2] = 1;
  obj[h].item[3] = herb;
  obj[h].item_num[3] = 1;
  EXPECT_EQ(obj_item_dec(h, coat, 1), 0);
  // The coat slot is cleared entirely when its last unit is taken.
  EXPECT_EQ(obj[h].item[2], 0);
  EXPECT_EQ(obj_item_dec(h, herb, 1), 0);
  // The herb slot keeps its kind at a count of zero, and a further take fails.
  EXPECT_EQ(obj[h].item[3], herb);
  EXPECT_EQ(obj[h].item_num[3], 0);
  EXPECT_EQ(obj_item_dec(h, herb, 1), -1);
}

TEST_F(Stores, TakingAMissingKindRelabelsSlotZeroOnlyWhenItIsFree) {
  // Slot 0 holds 20 wood: asking for herbs must not turn them into herbs.
  const int b = slot_store("Firewood Factory", wood, 20);
  EXPECT_EQ(obj_item_dec(b, herb, 1), -1);
  EXPECT_EQ(obj[b].item[0], wood);
  EXPECT_EQ(obj[b].item_num[0], 20);

  // Slot 0 has no kind but a count of 2. Taking herbs labels it herb and leaves 1.
  const int free = slot_store("Firewood Factory", 0, 2);
  EXPECT_EQ(obj_item_dec(free, herb, 1), 0);
  EXPECT_EQ(obj[free].item[0], herb);
  EXPECT_EQ(obj[free].item_num[0], 1);
}

TEST_F(Stores, StockOfAKindNobodyHolds) {
  const int h = place_building(kind_named("SMALL HOUSE"), 30, 30);
  const int s = slot_store("Herb Storage", herb, 4);
  EXPECT_EQ(get_obj_item_stock(h, fish), 0);
  // A missing kind reads 0 in a house but -1 in a slot store.
  EXPECT_EQ(get_obj_item_stock(s, fish), -1);
  EXPECT_EQ(get_obj_item_stock(s, herb), 4);
  obj[s].item[5] = herb;  // the highest slot holding a kind counts
  obj[s].item_num[5] = 7;
  EXPECT_EQ(get_obj_item_stock(s, herb), 7);
  // The product-one stock sums both herb slots: 4 plus 7 gives 11.
  EXPECT_EQ(get_obj_product1_stock(s), 11);
}

TEST_F(Stores, FoodStockLeavesOutTheBuildingsOwnInputs) {
  const int b = slot_store("Herb Storage", herb, 4);
  obj[b].item[1] = fish;
  obj[b].item_num[1] = 3;
  obj[b].item[2] = wood;
  obj[b].item_num[2] = 9;
  // Herbs plus fish make 7, and the wood is not counted. The capacity of 24 covers the two food
  // slots.
  EXPECT_EQ(get_obj_food_stock(b), 7);
  EXPECT_EQ(get_obj_food_capacity(b), 24);
  // Once fish is listed as an input of this building kind, its slot drops out of the food stock
  // and the food capacity, leaving 4 and 12.
  build_table[obj[b].build].use_item[1] = fish;
  EXPECT_EQ(get_obj_food_stock(b), 4);
  EXPECT_EQ(get_obj_food_capacity(b), 12);
}

TEST_F(Stores, IslandStockIgnoresHousesMonumentsAndInputs) {
  wood_area({3, 1, 0, 0});
  slot_store("Herb Storage", wood, 2);
  const int factory = slot_store("Firewood Factory", wood, 6);  // wood is its input
  const int house = slot_store("SMALL HOUSE", wood, 5);
  const int monument = slot_store("Shrine", wood, 5);
  const int site = place_building(kind_named("Herb Storage"), 40, 40, {.finished = false});
  obj[site].item[0] = wood;
  obj[site].item_num[0] = 8;
  // Only the area's 4 units and the herb storage's 2 count, giving 6. The factory input, the
  // house, the monument and the site are all left out.
  EXPECT_EQ(count_item_in_objs(wood), 6);
  (void)factory;
  (void)house;
  (void)monument;
}

TEST_F(Stores, CarryingFromAStoreMakesTheThingFirst) {
  const int b = slot_store("Herb Storage", herb, 3);
  const int m = place_man(32, 32);
  const int t = carry_from_store(m, b, herb);
  // The carried thing is created first, and only then is the store's count reduced from 3 to 2.
  ASSERT_GE(t, 1);
  EXPECT_EQ(man[m].carry, t);
  EXPECT_EQ(thing[t].carrier, m);
  EXPECT_EQ(thing[t].item, herb);
  EXPECT_EQ(obj[b].item_num[0], 2);

  // No thing slot left: nothing is taken.
  for (int i = 1; i <= thing.last; ++i) {
    if (thing[i].tick < 1) place_thing(stone, 60, 60);
  }
  for (int i = 1; i <= thing.last; ++i) thing[i].item = item_kind::trolley;  // trolleys are never recycled
  // With no thing slot available, the take fails before any stock leaves the store.
  EXPECT_EQ(carry_from_store(m, b, herb), -1);
  EXPECT_EQ(obj[b].item_num[0], 2);
  EXPECT_TRUE(log_has("Item socket full"));
}

TEST_F(Stores, CarryingFromAnEmptyStoreMakesNothing) {
  const int b = slot_store("Herb Storage", herb, 0);
  const int m = place_man(32, 32);
  EXPECT_EQ(carry_from_store(m, b, herb), -1);
  EXPECT_LT(man[m].carry, 1);
  // Every thing slot stays free, so an empty store creates no thing at all.
  for (int i = 1; i <= thing.last; ++i) EXPECT_LT(thing[i].tick, 1);
}

}  // namespace
