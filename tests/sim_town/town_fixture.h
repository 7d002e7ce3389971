#pragma once
// The town on the shared harness: an island in play (game state 2) with the
// clock fixed, and shortcuts for kinds, items and the environment of a cell.
#include <gtest/gtest.h>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/world/census.h"
#include "game/sim/islanders/loops.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stores.h"
#include "game/sim/town/town.h"
#include "platform/random.h"
#include "tests/support/harness.h"

class TownTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_stand_ins();  // completion and deliveries redraw cells
    make_canvases();
    play();
  }
  void TearDown() override {
    creative_mode = 0;
    GameTest::TearDown();
  }

  // An island in play: play level 5, year 20, frame 1, no creative mode.
  static void play() {
    my.play_level = 5;
    my.year = 20;
    my.game_state = 2;
    frame_no = 1;
    creative_mode = 0;
  }
  // A fresh world in play, for the cases of a table.
  static void fresh_island() {
    reset_world();
    play();
  }
  // The store slots building b gets when it is finished (placing leaves them
  // empty): product 1, input 1, product 2, inputs 2-4, product 3.
  static void open_store_slots(int b) {
    const tbuild& k = build_table[obj[b].build];
    const int slots[] = {k.store_item[0], k.use_item[0], k.store_item[1], k.use_item[1],
                         k.use_item[2],   k.use_item[3], k.store_item[2]};
    for (int j = 0; j < 7; ++j) obj[b].item[j] = slots[j];
  }

  static int kind(const char* name) {
    const int k = kind_named(name);
    EXPECT_GE(k, 0) << name;
    return k;
  }
  static int item(const char* name) {
    const int k = item_named(name);
    EXPECT_GE(k, 0) << name;
    return k;
  }
  static int env(int x, int y) { return map_d[x][y].env; }
  // One evaluation at frame n (rebuilding the environment when n mod 90 = 0).
  static void evaluate_at(int n) {
    frame_no = n;
    evaluate_town();
  }
};
