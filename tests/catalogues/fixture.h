#pragma once
// Catalogue tests on the shared harness: a fresh island (default player record,
// no census, no menus or modes, English), refilled with fill().
#include "game/catalogues/catalogues.h"
#include "game/core/globals.h"
#include "game/core/my.h"
#include "game/events/challenges.h"
#include "game/world/census.h"
#include "game/ui/menus/refresh.h"
#include "game/ui/ui.h"
#include "tests/support/harness.h"

class CatalogueTest : public GameTest {
 protected:
  static bool named(int kind) { return !build_table[kind].name.empty(); }
  static void fill() { init_build_item_tables(); }
};
