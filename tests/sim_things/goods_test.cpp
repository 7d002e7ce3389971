// Goods moved by the destroy tool, trolleys, balloons, chests and the cat's visits:
// every piece ends up in a store, on board or on the ground, never twice.
#include "game/catalogues/kinds.h"
#include "game/map/queries.h"
#include "game/sim/things/ruins.h"
#include "game/sim/town/stores.h"
#include "game/world/thing_steps.h"
#include "game/sim/work/tools.h"
#include "tests/sim_things/things_fixture.h"

namespace {

using DestroyStore = ThingsTest;

// The factory holds 4 firewood, which it makes, and 3 wood, which it uses up. After destruction
// all 4 firewood lie on the ground, but only 2 wood do, so the 3 stored wood are not dropped. The
// 2 wood and 2 grass come from the refund of materials.
TEST_F(DestroyStore, AStoreDropsWhatItMadeButNotItsInputs) {
  const int factory = place_building(kind_named("Firewood Factory"), 40, 40);  // Firewood from Wood
  obj[factory].item[0] = item_kind::firewood;
  obj[factory].item_num[0] = 4;
  obj[factory].item[1] = item_kind::wood;
  obj[factory].item_num[1] = 3;
  my.play_level = 3;  // materials back in full: 2 Wood, 2 of item 5
  // With -1 no object is passed, so the tool acts on whatever stands at the cell.
  apply_tool_at(build_kind::destroy_area, -1, 40, 40);
  // An empty name marks a freed object slot; the slot-full tests fill every slot by naming it.
  EXPECT_TRUE(obj[factory].name.empty());
  EXPECT_EQ(count_things(item_kind::firewood), 4);
  EXPECT_EQ(count_things(item_kind::wood), 2);
  EXPECT_EQ(count_things(item_kind::grass), 2);
}

// ---- trolleys ----

class TrolleyGoods : public ThingsTest {
 protected:
  void SetUp() override {
    ThingsTest::SetUp();
    // The rail runs along row 40 from x 40 to 60, so the near store at x 42 and the far store at x
    // 56 both lie beside the track.
    for (int x = 40; x <= 60; ++x) map_d[x][40].chip = ground_chip::rail;
    station = place_building(build_kind::station, 38, 38);  // reach 6
    obj[station].energy = 100;
    place_man(30, 30, {.work = station});
    near_store = place_building(kind_named("WOOD STORAGE AREA"), 42, 41);
    far_store = place_building(kind_named("WOOD STORAGE AREA"), 56, 41);
  }
  // A trolley arriving at the centre of rail cell (cx, 40) from the left.
  int arriving_at(int cx) {
    const int t = place_thing(item_kind::trolley, cx, 40);
    thing[t].target = station;
    // The trolley points at the station and the station's link points back at the trolley; both
    // ends are set.
    obj[station].link = t;
    // The cell centre is kept as the step goal. fx, last_fx and x are then set one unit to the
    // left, so the trolley is one unit short of the centre and appears to come from the left.
    thing[t].step_x = thing[t].x;
    thing[t].step_y = thing[t].y;
    thing[t].fx = thing[t].x - 1;
    thing[t].fy = thing[t].y;
    thing[t].x -= 1;
    thing[t].last_fx = thing[t].fx;
    thing[t].last_fy = thing[t].fy;
    return t;
  }
  // n pieces of wood in a storage area's cells, three a cell, column by column.
  void fill(int o, int n) {
    // Columns are filled outer and rows inner, at most 3 pieces a cell. For example, n = 7 on a 2
    // x 2 area gives 3, 3, 1, 0. Every cell is overwritten, so an earlier fill leaves nothing
    // behind, and anything above 12 is lost.
    for (int x = obj[o].x; x < obj[o].x + obj[o].xw; ++x)
      for (int y = obj[o].y; y < obj[o].y + obj[o].yw; ++y) {
        map_d[x][y].grow = std::min(3, n);
        n -= map_d[x][y].grow;
      }
  }
  // The trolley's load is kept in the station's first item slot.
  int cargo() const { return obj[station].item_num[0]; }
  int station = 0, near_store = 0, far_store = 0;
};

TEST_F(TrolleyGoods, LoadsAtMostItsLoadNearItsStation) {
  struct Case {
    int lv, stock, loaded;
  };
  for (const Case& c : {Case{0, 12, 6}, Case{4, 12, 4}, Case{6, 3, 3}}) {
    fill(near_store, c.stock);
    obj[station].lv = c.lv;
    // The chained assignment clears both the kind and the count of slot 0 before each case.
    obj[station].item[0] = obj[station].item_num[0] = 0;
    const int t = arriving_at(42);
    step(1);
    EXPECT_EQ(obj[station].item[0], item_kind::wood) << "lv " << c.lv;
    EXPECT_EQ(cargo(), c.loaded) << "lv " << c.lv;
    EXPECT_EQ(get_obj_stock_total(near_store) + cargo(), c.stock);
    EXPECT_EQ(thing[t].wait_ms, 3000);
    // The trolley is removed so that the next case's arrival is the only one.
    thing.clear(t);
  }
}

TEST_F(TrolleyGoods, LoadsOnlyWhenEmpty) {
  fill(near_store, 12);
  // Slot 0 is empty, yet one stone in slot 1 still counts as cargo and blocks loading.
  obj[station].item[1] = item_kind::stone;  // a second kind still on board
  obj[station].item_num[1] = 1;
  arriving_at(42);
  step(1);
  EXPECT_EQ(cargo(), 0);
  EXPECT_EQ(get_obj_stock_total(near_store), 12);
}

TEST_F(TrolleyGoods, UnloadsWhatFitsFarFromItsStation) {
  struct Case {
    int on_board, room, left_on_board;
  };
  // Here room = 12 - stock. With 12 free the trolley unloads all 6, with 2 free it unloads 2 and
  // keeps 4, and with none free it keeps all 6.
  for (const Case& c : {Case{6, 12, 0}, Case{6, 2, 4}, Case{6, 0, 6}}) {
    const int stock = 12 - c.room;
    fill(far_store, stock);
    obj[station].item[0] = item_kind::wood;
    obj[station].item_num[0] = c.on_board;
    const int t = arriving_at(56);
    step(1);
    EXPECT_EQ(cargo(), c.left_on_board) << "room " << c.room;
    EXPECT_EQ(get_obj_stock_total(far_store) + cargo(), stock + c.on_board) << "room " << c.room;
    // The slot's kind is reset to 0 only when the whole load has gone.
    EXPECT_EQ(obj[station].item[0], c.left_on_board == 0 ? 0 : item_kind::wood);
    thing.clear(t);
  }
}

// ---- balloons ----

class BalloonGoods : public ThingsTest {
 protected:
  // A balloon of a landing site arriving over building d with `amount` of `kind`.
  int arriving(int d, int origin, int kind, int amount) {
    // Each call places a new landing site whose fields carry the trip: extra is the balloon, link
    // is the origin, lv is the destination, and slot 3 holds the cargo.
    site = place_building(build_kind::balloon_site, 70, 70);
    const int b = place_thing(item_kind::balloon, 70, 70);
    thing[b].target = site;
    // The balloon is set straight over the destination's centre, so it has already arrived.
    thing[b].x = thing[b].dest_x = obj[d].cx;
    thing[b].y = thing[b].dest_y = obj[d].cy;
    obj[site].extra = b;
    obj[site].link = origin;
    obj[site].lv = d;
    obj[site].item[3] = kind;
    obj[site].item_num[3] = amount;
    return b;
  }
  int site = 0;
};

TEST_F(BalloonGoods, DeliversIntoAStorageAreaAndDropsWhatDoesNotFit) {
  struct Case {
    int stock_before, cargo, stored, dropped;
  };
  // With 10 in stock and 6 on board, only 2 fit the 12 cells' worth, so 4 fall to the ground.
  for (const Case& c : {Case{0, 6, 6, 0}, Case{10, 6, 2, 4}, Case{12, 6, 0, 6}}) {
    const int origin = place_building(kind_named("WOOD STORAGE AREA"), 50, 60);
    const int d = place_building(kind_named("WOOD STORAGE AREA"), 90, 60);
    int left = c.stock_before;
    for (int x = 90; x <= 91; ++x)
      for (int y = 60; y <= 61; ++y) {
        map_d[x][y].grow = std::min(3, left);
        left -= map_d[x][y].grow;
      }
    const int b = arriving(d, origin, item_kind::wood, c.cargo);
    // Delivery is checked once the balloon has been stepped to its slow tick, which leaves its
    // tick at 0.
    step_to_slow_tick(b);
    EXPECT_EQ(thing[b].tick, 0);
    EXPECT_EQ(get_obj_stock_total(d), c.stock_before + c.stored) << "stock " << c.stock_before;
    EXPECT_EQ(count_things(item_kind::wood), c.dropped) << "stock " << c.stock_before;
    EXPECT_TRUE(log_has("Balloon > carried to " + obj[d].name));
    // After delivery the site forgets the trip: origin, destination and cargo slots 3 to 5 are all
    // cleared.
    EXPECT_EQ(obj[site].link, 0);
    EXPECT_EQ(obj[site].lv, 0);
    for (int s = 3; s <= 5; ++s) EXPECT_EQ(obj[site].item_num[s], 0);
    // Things, objects and the map are wiped, because each case places its own site and stores at
    // the same cells.
    for (int i = 1; i <= thing.last; ++i) thing.clear(i);
    for (int o = 1; o <= obj.last; ++o) obj.clear(o);
    reset_map('.');
  }
}

TEST_F(BalloonGoods, DeliversPieceByPieceIntoAStore) {
  const int origin = place_building(build_kind::fish_storage, 50, 60);
  const int d = place_building(build_kind::fish_storage, 90, 60);
  obj[d].item[0] = item_kind::fish;
  obj[d].item_num[0] = 18;  // room for 2 of the 5
  const int b = arriving(d, origin, item_kind::fish, 5);
  step_to_slow_tick(b);
  EXPECT_EQ(get_obj_item_stock(d, item_kind::fish), 20);
  // The 3 fish that did not fit are dropped as things rather than lost.
  EXPECT_EQ(count_things(item_kind::fish), 3);
}

TEST_F(BalloonGoods, TheWrongKindOfDestinationGetsNothing) {
  const int origin = place_building(kind_named("WOOD STORAGE AREA"), 50, 60);
  const int d = place_building(build_kind::fish_storage, 90, 60);
  const int b = arriving(d, origin, item_kind::wood, 4);
  step_to_slow_tick(b);
  // Wood offered to a fish store is refused; all 4 pieces land on the ground and no delivery is
  // logged.
  EXPECT_EQ(count_things(item_kind::wood), 4);
  EXPECT_FALSE(log_has("Balloon > carried to"));
}

// ---- chests and the cat ----

using ChestGoods = ThingsTest;

// The draws are consumed in order: a coin (0 fills the chest), one or more kind draws, then an
// amount. In both filled cases the stored amount is the amount drawn plus 12: 5 gives 17 and 9
// gives 21.
TEST_F(ChestGoods, HalfTheChestsHoldAnItemKeptNearby) {
  my.culture_level = 1;
  place_building(kind_named("Firewood Factory"), 50, 40);
  struct Case {
    std::deque<int> draws;  // coin, kinds tried, amount
    int kind, amount;
  };
  const Case cases[] = {
      {{0, item_kind::firewood, 5}, item_kind::firewood, 17},
      {{0, 3, item_kind::firewood, 9}, item_kind::firewood, 21},  // Herb is no treasure: the next draw
      {{1}, 0, 0},                                                // the coin says empty
  };
  int id = 1;
  for (const Case& c : cases) {
    // Each chest is buried in its own cell, (41, 40) to (43, 40), with a man one row below to dig
    // it.
    treasure_table[id] = buried_at(40 + id, 40);
    map_d[40 + id][40].treasure = id;
    const int m = place_man(40 + id, 41);
    script_draws(c.draws);
    dig_treasure(m, 40 + id, 40);
    // The dug chest is whatever building now owns the cell.
    const int chest = map_d[40 + id][40].flug;
    ASSERT_GE(chest, 1);
    EXPECT_EQ(obj[chest].item[0], c.kind) << "chest " << id;
    EXPECT_EQ(obj[chest].item_num[0], c.amount) << "chest " << id;
    ++id;
  }
}

TEST_F(ChestGoods, TheCatVisitsTheNearestFishStorage) {
  const int house = place_building(build_kind::cat_house, 100, 60);
  const int store = place_building(build_kind::fish_storage, 106, 60);
  const int cat = place_thing(item_kind::cat, 101, 60);
  thing[cat].target = house;
  obj[house].link = cat;
  // From rest after a stroll, a single step makes the cat pick a fish storage to visit. It chooses
  // the store 6 cells east of its house and records it in life_obj.
  thing[cat].koudou = cat_step::rest_after_stroll;
  step(1);
  EXPECT_EQ(thing[cat].koudou, cat_step::to_fish_storage);
  EXPECT_EQ(thing[cat].life_obj, store);
  // The store is solid: the goal slides to open ground beside it.
  EXPECT_LE(get_distance(thing[cat].dest_x, thing[cat].dest_y, obj[store].cx, obj[store].cy), 40);
}

}  // namespace
