// Searches of the work AI: nearest with ties to the last in scan order, locks,
// the runner-up cell, water points, field tending, stores with room, products.
#include "game/sim/islanders/searches.h"

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "tests/sim_work/fixture.h"

namespace {

using Searches = WorkTest;

// A thing of kind k lying at map pixel (x, y).
int thing_at(int k, int x, int y) {
  const int t = place_thing(k, 0, 0);
  thing[t].x = x;
  // The position is written after placement, so each test sets exact pixel distances rather than
  // relying on where placement puts the thing.
  thing[t].y = y;
  return t;
}

// Here b and c are both 20 pixels from the point. The later-placed c wins the tie, and the limit
// is inclusive: 20 still finds c, while 19 finds nothing.
TEST_F(Searches, NearestThingOfAKindTiesToTheHigherSlot) {
  const int wood = item_named("Wood");
  const int a = thing_at(wood, 100, 100);
  const int b = thing_at(wood, 120, 100);
  const int c = thing_at(wood, 80, 100);
  // a lies on the search point itself, at distance 0, so it beats both 20-pixel neighbours.
  EXPECT_EQ(find_near_thing_of_kind(wood, 100, 100, 50), a);
  thing.clear(a);
  EXPECT_EQ(find_near_thing_of_kind(wood, 100, 100, 50), c);  // b and c both 20 away
  EXPECT_EQ(find_near_thing_of_kind(wood, 100, 100, 19), -1);
  EXPECT_EQ(find_near_thing_of_kind(wood, 100, 100, 20), c);
  // Both b and c are exactly 20 away, so an inclusive limit of 20 counts both.
  EXPECT_EQ(count_near_things_of_kind(wood, 100, 100, 20), 2);
  thing[c].carrier = 5;  // carried things and animals are not loose
  thing[b].animal = animal_class::wild;
  // With c carried and b made a wild animal, neither counts as loose wood, so even a wide limit
  // finds none and counts zero.
  EXPECT_EQ(find_near_thing_of_kind(wood, 100, 100, 50), -1);
  EXPECT_EQ(count_near_things_of_kind(wood, 100, 100, 50), 0);
}

// Both woods are 20 pixels off. Unlike the kind search, the tie goes to a, the earlier slot.
TEST_F(Searches, FreeThingTiesToTheLowerSlotAndTakesOnlyWhatCanBeCarried) {
  const int wood = item_named("Wood");
  const int a = thing_at(wood, 120, 100);
  thing_at(wood, 80, 100);
  EXPECT_EQ(find_near_free_thing(100, 100, 50), a);
  EXPECT_EQ(find_near_free_thing(100, 100, 20), -1);  // strictly below the limit

  struct Case {
    const char* what;
    int item, animal, carrier;
  } cases[] = {
      {"a deer", 50, 1, 0},  {"a fire", 80, 0, 0},  {"a ship", 71, 0, 0}, {"a trolley", 59, 0, 0},
      {"the UFO", 72, 0, 0}, {"carried", 1, 0, 3},
  };
  // Each case is one thing, named by its what string, that the free-thing search must pass over
  // even when it lies on the search point.
  for (const Case& c : cases) {
    // The world is reset so that each case's thing is the only one on the map.
    reset_world();
    const int t = thing_at(c.item, 100, 100);
    thing[t].animal = c.animal;
    thing[t].carrier = c.carrier;
    // Streaming c.what names the failing case in the test output.
    EXPECT_EQ(find_near_free_thing(100, 100, 50), -1) << c.what;
  }
}

TEST_F(Searches, ThingOfAFarmAndWildAnimals) {
  const int chicken = item_named("chicken");
  const int a = thing_at(chicken, 10, 10);
  const int b = thing_at(chicken, 500, 500);
  // Both chickens carry the same target, so the lookup can only tell them apart by slot. It
  // returns b, the later one, whatever their positions.
  thing[a].target = thing[b].target = 7;
  EXPECT_EQ(find_thing_by_kind_and_obj(7, chicken), b);
  EXPECT_EQ(find_thing_by_kind_and_obj(8, chicken), -1);

  // The deer sits at the centre of cell 13,10, three cells from cell 10,10. A limit of 3 reaches
  // it and a limit of 2 does not, so this search measures in cells, inclusively.
  const int deer = thing_at(item_named("deer"), cell_centre(13), cell_centre(10));
  EXPECT_EQ(find_near_thing_class1(10, 10, 3), deer);
  EXPECT_EQ(find_near_thing_class1(10, 10, 2), -1);
}

TEST_F(Searches, FruitOnTheGround) {
  const int apple = item_named("Apple");
  const int a = thing_at(apple, 100, 100);
  const int b = thing_at(apple, 140, 100);
  // The wood on the search point is not fruit, so it is neither counted nor returned.
  thing_at(item_named("Wood"), 100, 100);
  EXPECT_EQ(count_near_food_things(100, 100, 40), 2);
  EXPECT_EQ(find_near_food_thing(100, 100, 40), b);  // the last, not the nearest
  // With the limit one pixel short, b at 40 pixels drops out and a is the only apple left.
  EXPECT_EQ(find_near_food_thing(100, 100, 39), a);
}

TEST_F(Searches, StoresForAnItemSkipFullLocksButNotHalfLocks) {
  const int herb = item_named("Herb");
  const int near = place_building(kind_named("Herb Storage"), 20, 20);
  const int far = place_building(kind_named("Herb Storage"), 25, 20);
  for (const int b : {near, far}) {
    obj[b].item[0] = herb;
    obj[b].item_num[0] = 3;
  }
  // Searching from cell 19,20, near (at column 20) is closer than far (at column 25).
  const int x = cell_centre(19), y = cell_centre(20);
  EXPECT_EQ(find_near_store_for_item(herb, x, y, 480), near);
  obj[near].lock = 1;
  // A lock of 1 does not stop the search from choosing the store.
  EXPECT_EQ(find_near_store_for_item(herb, x, y, 480), near);
  obj[near].lock = 2;
  // A lock of 2 removes near from the search, so the farther stocked store is returned.
  EXPECT_EQ(find_near_store_for_item(herb, x, y, 480), far);
  obj[far].item_num[0] = 0;
  // near is still locked and far is now empty, so no store qualifies.
  EXPECT_EQ(find_near_store_for_item(herb, x, y, 480), -1);

  const int well = place_building(kind_named("Well"), 30, 20);
  // The well is returned for water although no slot was stocked, so a finished well answers as a
  // water store by itself.
  EXPECT_EQ(find_near_store_for_item(item_named("Water"), x, y, 480), well);
}

TEST_F(Searches, StoreWithRoomTakesTheNearestAreaCellWithRoomLockedOrNot) {
  const int wood = item_named("Wood");
  const int a = place_building(kind_named("WOOD STORAGE AREA"), 20, 20);
  // The area is locked at 2, yet it is still returned below, as the title says.
  obj[a].lock = 2;
  map_d[20][20].grow = 3;  // full
  const int i = place_man(60, 60);  // the islander only picks approach points
  // The point is cell 18,20. The first cell of the area in column order, 20,20, is full, so the
  // next one, 20,21, is returned as the place to drop.
  const StoreRoom s = find_store_with_room(i, wood, cell_centre(18), cell_centre(20), 30 * 16);
  EXPECT_EQ(s.obj, a);
  EXPECT_EQ(s.x, cell_centre(20));
  EXPECT_EQ(s.y, cell_centre(21));

  // Filling all four cells of the 2 x 2 area to 3 leaves no room anywhere, so the search returns
  // -1.
  for (int x = 20; x <= 21; ++x)
    for (int y = 20; y <= 21; ++y) map_d[x][y].grow = 3;
  EXPECT_EQ(find_store_with_room(i, wood, cell_centre(18), cell_centre(20), 30 * 16).obj, -1);
}

TEST_F(Searches, StoreWithRoomMeasuresInCellsFromThePointGiven) {
  const int herb = item_named("Herb");
  const int b = place_building(kind_named("Herb Storage"), 40, 20);  // no slot yet: room
  const int i = place_man(100, 100);
  // The limit is 30 cells' worth. The store at column 40 is exactly 30 cells from column 10 and is
  // found; from column 9 it is 31 cells and is missed.
  EXPECT_EQ(find_store_with_room(i, herb, cell_centre(10), cell_centre(20), 30 * 16).obj, b);
  EXPECT_EQ(find_store_with_room(i, herb, cell_centre(9), cell_centre(20), 30 * 16).obj, -1);
  obj[b].item[0] = herb;
  obj[b].item_num[0] = 12;  // full
  EXPECT_EQ(find_store_with_room(i, herb, cell_centre(39), cell_centre(20), 30 * 16).obj, -1);
  // One below the limit leaves room for one more herb, so the store qualifies again. Its returned
  // point is the centre of its own cell.
  obj[b].item_num[0] = 11;
  const StoreRoom s = find_store_with_room(i, herb, cell_centre(39), cell_centre(20), 30 * 16);
  EXPECT_EQ(s.obj, b);
  EXPECT_EQ(s.x, cell_centre(40));
  EXPECT_EQ(s.y, cell_centre(20));
}

TEST_F(Searches, NearestBuildingOfAKindBetweenCentres) {
  const int well = kind_named("Well");
  const int far = place_building(well, 12, 10);   // 32 px between centres
  const int near = place_building(well, 10, 11);  // 16 px
  EXPECT_EQ(find_near_obj_of_build(well, 10, 10, 2), near);
  // An unfinished well is passed over even when it is the nearest.
  obj[near].done = 0;
  EXPECT_EQ(find_near_obj_of_build(well, 10, 10, 2), far);
  // A limit of 0 cannot reach the far well, 32 pixels between centres.
  EXPECT_EQ(find_near_obj_of_build(well, 10, 10, 0), -1);
}

TEST_F(Searches, HomesWithAFreePlaceAndWithRoomForGoods) {
  const int small = kind_named("SMALL HOUSE");  // 3 places, capacity 10
  const int full = place_building(small, 20, 20);
  const int open = place_building(small, 24, 20);
  // Three residents fill every place in full. open gets one, leaving two free.
  for (int n = 0; n < 3; ++n) place_man(20, 21, {.home = full});
  place_man(24, 21, {.home = open});
  EXPECT_EQ(find_near_home_with_vacancy(cell_centre(20), cell_centre(20), 400), open);

  const int coat = item_named("WoolCoat");  // value 10
  // full has people but holds no goods yet, so as the nearest home it has room for a coat.
  EXPECT_EQ(find_near_home_with_room(coat, cell_centre(20), cell_centre(20), 400), full);
  obj[full].item[0] = coat;
  // One coat of value 10 meets the house's capacity of 10, so full has no room left and the next
  // home is chosen.
  obj[full].item_num[0] = 1;
  EXPECT_EQ(find_near_home_with_room(coat, cell_centre(20), cell_centre(20), 400), open);
  const int empty = place_building(small, 21, 20);  // nobody lives there
  // The empty house is nearer than open, but a home with nobody living in it is never the answer
  // here.
  EXPECT_NE(find_near_home_with_room(coat, cell_centre(20), cell_centre(20), 400), empty);
}

TEST_F(Searches, FacilityNearbyOrNone) {
  const int m = place_man(20, 20);
  // With no facility on the map, the pick returns -1.
  EXPECT_EQ(pick_near_facility_obj(m), -1);
  const int shrine = place_building(kind_named("Shrine"), 22, 20);
  script_draws({0, 5, shrine});  // two empty slots drawn first
  EXPECT_EQ(pick_near_facility_obj(m), shrine);
  // Both the cell column and the centre pixel are moved so that the two agree. Even though the
  // slot is drawn directly, the shrine is too far to be chosen.
  obj[shrine].x = 40;  // out of sight
  obj[shrine].cx = 40 * 16 + 16;
  script_draws({shrine});
  EXPECT_EQ(pick_near_facility_obj(m), -1);
}

TEST_F(Searches, ProductOfAWorkshopNeverTheLoneThirdOne) {
  const int kind = kind_named("Sewing shop");
  tbuild& b = build_table[kind];
  const int coat = item_named("WoolCoat"), boots = item_named("Boots"), tool = item_named("Tool");
  // Three products let the cases show how the third stock decides a pick only when all three slots
  // are stocked.
  b.store_item = {coat, boots, tool};
  const int shop = place_building(kind, 20, 20);
  struct Case {
    int n1, n2, n3;
    std::deque<int> draws;
    int expected;
  } cases[] = {
      {1, 1, 1, {2}, 3}, {1, 1, 1, {0}, 1}, {1, 1, 0, {1}, 2}, {1, 0, 1, {}, 1},
      {0, 1, 1, {}, 2},  {0, 0, 1, {}, 0},  {1, 0, 0, {}, 1},  {0, 1, 0, {}, 2},
  };
  // Index 0 is unused, so that expected values 1 to 3 map straight to the shop's three products.
  const int kinds[] = {0, coat, boots, tool};
  for (const Case& c : cases) {
    // The slot kinds are written again for every case, so earlier cases cannot leave them changed.
    for (int j = 0; j < 3; ++j) obj[shop].item[j] = b.store_item[static_cast<size_t>(j)];
    obj[shop].item_num[0] = c.n1;
    obj[shop].item_num[1] = c.n2;
    obj[shop].item_num[2] = c.n3;
    // The first slot drawn is the shop; then the product draw, if any.
    std::deque<int> draws = c.draws;
    draws.push_front(shop);
    script_draws(draws);
    ProductPick p = pick_random_product_obj(cell_centre(20), cell_centre(20), 100);
    // An expected value of 0 means no product is picked. That happens only when the lone third
    // product is stocked.
    if (c.expected == 0) {
      EXPECT_EQ(p.obj, -1);
      continue;
    }
    EXPECT_EQ(p.obj, shop);
    // Streaming the three counts identifies the case that failed.
    EXPECT_EQ(p.kind, kinds[c.expected]) << c.n1 << c.n2 << c.n3;
  }
}

TEST_F(Searches, WaterPointsAreSeaOrWaterSources) {
  load_ascii_map({"~"}, 10, 10);
  const int m = place_man(20, 10);
  // The islander stands at column 20 and the sea cell is at column 10, exactly 10 cells away, so a
  // limit of 10 finds it and 9 does not.
  EXPECT_EQ(find_near_water_cell(m, 10), (CellPoint{10, 10}));
  EXPECT_EQ(find_near_water_cell(m, 9), (CellPoint{-1, -1}));
  place_building(kind_named("Well"), 17, 10);
  // The finished well at column 17 is nearer than the sea, so its cell is returned.
  EXPECT_EQ(find_near_water_cell(m, 10), (CellPoint{17, 10}));
  // The cell's flug holds the slot of the building standing on it.
  obj[map_d[17][10].flug].done = 0;  // unfinished wells give no water
  EXPECT_EQ(find_near_water_cell(m, 10), (CellPoint{10, 10}));

  reset_world();
  load_ascii_map({"~"}, 0, 10);  // the border column is never a water point
  // The border sea lies 3 cells away, well inside the limit of 5, yet it is still refused.
  EXPECT_EQ(find_near_water_cell(place_man(3, 10), 5), (CellPoint{-1, -1}));
}

TEST_F(Searches, GroundCellsNeedBareGroundAndAnOpenSide) {
  load_ascii_map({"sss",  //
                  "sss",
                  "sss"},
                 10, 10);
  draw_cell(11, 11, 's');
  // With the herb chip on 11,11 and a building on 12,11, those two cells are left out of the
  // search.
  map_d[11][11].chip2 = upper_chip::herbs;  // an upper chip
  map_d[12][11].flug = 5;   // a building
  EXPECT_EQ(find_near_ground_cell(12, 0, 1, 11, 11), (CellPoint{12, 12}));
  map_d[12][12].chip = ground_chip::shore_dug;
  // Once 12,12 is marked as dug shore it no longer counts, and the answer moves to 12,10.
  EXPECT_EQ(find_near_ground_cell(12, 0, 1, 11, 11), (CellPoint{12, 10}));
  // With 11 as the second argument, the dug cell is accepted again.
  EXPECT_EQ(find_near_ground_cell(12, 11, 1, 11, 11), (CellPoint{12, 12}));

  // Walled in by sea on four sides: no open side.
  reset_world('~');
  draw_cell(50, 50, 's');
  // A single ground cell ringed by sea has no open side and is refused.
  EXPECT_EQ(find_near_ground_cell(12, 0, 3, 50, 50), (CellPoint{-1, -1}));
  EXPECT_FALSE(has_open_side(50, 50));
  draw_cell(51, 50, '.');
  EXPECT_TRUE(has_open_side(50, 50));
  // The same cell is accepted once one side opens.
  EXPECT_EQ(find_near_ground_cell(12, 0, 3, 50, 50), (CellPoint{50, 50}));
}

TEST_F(Searches, UpperChipCellGivesTheRunnerUpOneTimeInThree) {
  load_ascii_map({"T.T.T"}, 10, 10);
  struct Case {
    int draw;
    CellPoint expected;
  } cases[] = {{0, {12, 10}}, {1, {14, 10}}, {2, {14, 10}}};
  for (const Case& c : cases) {
    script_draws({c.draw});
    EXPECT_EQ(find_near_upper_chip_cell(9, 17, 4, 14, 10), c.expected) << c.draw;
  }
  // A lone tree is always the answer.
  reset_world();
  load_ascii_map({"T"}, 10, 10);
  for (int draw = 0; draw < 3; ++draw) {
    script_draws({draw});
    // With one candidate there is no runner-up, so every draw gives the same tree.
    EXPECT_EQ(find_near_upper_chip_cell(9, 17, 4, 12, 10), (CellPoint{10, 10}));
  }
  // The lone tree is 2 cells from column 12, beyond a limit of 1.
  EXPECT_EQ(find_near_upper_chip_cell(9, 17, 1, 12, 10), (CellPoint{-1, -1}));
}

TEST_F(Searches, FieldTendingGoesToARipeCellFirst) {
  const int apple = kind_named("Apple tree");
  load_ascii_map({"fff"}, 10, 10);
  // All three cells carry the apple tree's upper chip, so only their growth differs.
  for (int x = 10; x <= 12; ++x) map_d[x][10].chip2 = build_table[apple].chip2;
  const int t = build_table[apple].grow_time;
  map_d[10][10].grow = 2;
  map_d[11][10].grow = 0;
  map_d[12][10].grow = t;  // ripe
  script_draws({1, 1, 1});
  // The ripe cell at 12 wins over the less grown cells that sit nearer.
  EXPECT_EQ(find_field_cell_to_tend(2, 11, 10, 2), (CellPoint{12, 10}));
  // Without a ripe cell the least grown one.
  map_d[12][10].grow = 4;
  script_draws({1, 1, 1});
  // Without a ripe cell, cell 11 at growth 0 is the least grown and is chosen.
  EXPECT_EQ(find_field_cell_to_tend(2, 11, 10, 2), (CellPoint{11, 10}));
  // Mode 2 passes over a cell with an odd, unripe growth.
  map_d[11][10].grow = 1;
  script_draws({1, 1, 1});
  // Cell 11 at growth 1 is odd and unripe, so mode 2 skips it. Cell 10 at growth 2 beats cell 12
  // at growth 4.
  EXPECT_EQ(find_field_cell_to_tend(2, 11, 10, 2), (CellPoint{10, 10}));
}

}  // namespace
