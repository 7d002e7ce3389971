#pragma once
// A clean island for catalogue tests: default player record, no census, no
// menus or modes, English.
#include <gtest/gtest.h>

#include "game/catalogues/catalogues.h"
#include "game/ui/refresh.h"
#include "game/events/challenges.h"
#include "game/core/globals.h"
#include "game/core/my.h"
#include "game/sim/census.h"
#include "game/ui/ui.h"

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_island(); }
  void TearDown() override { reset_island(); }

  static void reset_island() {
    my = tmy{};
    adults = children = 0;
    creative_mode = 0;
    book_page = 0;
    challenge_table.reset_all();
    build_table.reset_all();
    item_table.reset_all();
  }
  static bool named(int kind) { return !build_table[kind].name.empty(); }
  static void fill() { init_build_item_tables(); }
};
