// The evaluation's fast forms give what the literal rules give, on random islands.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/map/queries.h"
#include "game/sim/islanders/home.h"
#include "game/sim/work/jobs.h"
#include "game/sim/town/town_pass.h"
#include "tests/sim_town/town_fixture.h"

namespace {

using FastForms = TownTest;

// The area rule as written: every footprint cell in reach adds d, clamping each time.
void literal_area(int i, int r, int d) {
  // The loops cover the footprint's bounding box grown by r on every side. For each cell in that
  // box, every footprint cell within Manhattan distance r adds d once, and the value is clamped to
  // 0..100 after each addition. A cell near several footprint cells therefore gets several
  // additions. For a 2x1 footprint at (10,10) and (11,10) with r = 1, cell (10,11) gets one
  // addition and cell (10,10) gets two. Starting at 95 with d = +10, the clamp stops it at 100
  // both times.
  const tobj& o = obj[i];
  for (int X = o.x - r; X <= o.x + o.xw - 1 + r; ++X) {
    for (int Y = o.y - r; Y <= o.y + o.yw - 1 + r; ++Y) {
      // Cells whose X is outside 2..198 or whose Y is outside 2..118 are never touched, so the two
      // outer rings of the 200 by 120 grid keep their values.
      if (!(1 < X && X < 199 && 1 < Y && Y < 119)) continue;
      for (int a = o.x; a < o.x + o.xw; ++a) {
        for (int c = o.y; c < o.y + o.yw; ++c) {
          if (std::abs(X - a) + std::abs(Y - c) > r) continue;
          map_d[X][Y].env = std::clamp(map_d[X][Y].env + d, 0, 100);
        }
      }
    }
  }
}

// The floor is 25 if any Windmill is in reach, plus 20 for a hydroelectric station and 30 for a
// thermal plant, so it is at most 75. Each kind counts once, however many of that kind are near.
// The Windmill uses count_build_near_obj and the other two use the _ex variant, each with its own
// kind's radius.
int literal_floor(int b) {
  int f = 0;
  const int mill = kind_named("Windmill"), hydro = kind_named("hydroelectric station"),
            thermal = kind_named("thermal power plant");
  if (count_build_near_obj(mill, b, build_table[mill].radius) >= 1) f += 25;
  if (count_build_near_obj_ex(hydro, b, build_table[hydro].radius) >= 1) f += 20;
  if (count_build_near_obj_ex(thermal, b, build_table[thermal].radius) >= 1) f += 30;
  return f;
}

// A crowded random island: houses and power buildings around (60..100, 30..70),
// sea on the left, islanders of all ages, some employed.
void random_island(int seed) {
  // Each seed gives its own world, and columns 0 to 57 are painted as sea, so every building lies
  // at x 58 or beyond.
  reset_world('.', static_cast<uint32_t>(seed));
  for (int x = 0; x < 58; ++x)
    for (int y = 0; y < 120; ++y) draw_cell(x, y, '~');
  const int kinds[] = {kind_named("SMALL HOUSE"), kind_named("BRICK HOUSE"), kind_named("Windmill"),
                       kind_named("hydroelectric station"), kind_named("thermal power plant"),
                       kind_named("Firewood Factory")};
  // There are sixty attempts, and a spot already covered by a building's rectangle is skipped, so
  // an island usually has fewer than sixty buildings.
  for (int n = 0; n < 60; ++n) {
    const int k = kinds[random(6)];
    const int x = 58 + random(40);
    const int y = 30 + random(40);
    if (find_obj_at_rect(x, y, x + build_table[k].xw - 1, y + build_table[k].yw - 1) >= 0) continue;
    const int b = place_building(k, x, y);
    // The kinds[4] entry is the thermal plant, so about half of the thermal plants get link 1, the
    // setting the services test uses to make a plant run.
    if (obj[b].build == kinds[4]) obj[b].link = random(2);
  }
  for (int n = 0; n < 80; ++n) {
    const int age = random(30);
    const int x = 50 + random(60);
    const int y = 20 + random(60);
    // Islanders are spread over a wider area (50..109 by 20..79) than the buildings, so some stand
    // over the sea or far from any building.
    const int m = place_man(x, y, {.age = age});
    // Only building indices below obj.last / 100 are tried. Index 0, an empty slot, a child under
    // 12 or a full building leaves the islander without work.
    const int b = random(obj.last / 100);
    if (age >= 12 && b >= 1 && !obj[b].name.empty() && count_obj_workers(b) < get_obj_worker_max(b))
      add_obj_worker(b, m);
  }
}

TEST_F(FastForms, AreaEffectsMatchTheLiteralRule) {
  for (int seed = 1; seed <= 6; ++seed) {
    random_island(seed);
    for (int i = 1; i <= obj.last; ++i) {
      if (obj[i].name.empty()) continue;
      // The radius is 0..7 and the delta is -20..+20, so both shrinking and growing effects are
      // compared.
      const int r = random(8);
      const int d = random(41);
      const int delta = d - 20;
      // The pattern (x*7 + y*13 + seed) mod 101 spreads values over 0..100, so cells start at both
      // ends of the clamp range and clamping is exercised.
      for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 120; ++y) map_d[x][y].env = (x * 7 + y * 13 + seed) % 101;
      add_cell_value_area(i, r, delta);
      std::vector<int> fast;
      for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 120; ++y) fast.push_back(map_d[x][y].env);
      // The same pattern is laid down again so that the literal rule starts from exactly the state
      // the fast form started from.
      for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 120; ++y) map_d[x][y].env = (x * 7 + y * 13 + seed) % 101;
      literal_area(i, r, delta);
      // The index x*120 + y matches the order in which the fast results were pushed: x outer, y
      // inner.
      for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 120; ++y)
          ASSERT_EQ(fast[static_cast<size_t>(x * 120 + y)], map_d[x][y].env) << "seed " << seed << " building " << i << " cell " << x << ","
                                                     << y;
    }
  }
}

TEST_F(FastForms, HeadsFreeMenAndFuelFloorsMatchTheGameRoutines) {
  for (int seed = 1; seed <= 6; ++seed) {
    random_island(seed);
    // The three helpers are built once per island, after it is filled, and are then compared with
    // the game's own routines.
    PassHeads heads;
    FreeMen free_men;
    PowerSupply power{heads};
    for (int b = 1; b <= obj.last; ++b) {
      if (obj[b].name.empty()) continue;
      ASSERT_EQ(heads.workers(b), count_obj_workers(b)) << b;
      ASSERT_EQ(heads.residents(b), count_obj_residents(b)) << b;
      ASSERT_EQ(power.floor_for(b), literal_floor(b)) << "seed " << seed << " building " << b;
    }
    for (int n = 0; n < 40; ++n) {
      const int x = random(200);
      const int y = random(120);
      // Each of forty random points must give the same free islander from both the helper and
      // find_near_free_man, including -1 when there is none.
      const int m = free_men.find(x, y);
      ASSERT_EQ(m, find_near_free_man(x, y, 0, 0, 0)) << x << "," << y;
      if (m < 0) continue;
      // Hired somewhere: both forms must forget him.
      const int b = random(obj.last / 100);
      if (b < 1 || obj[b].name.empty() || count_obj_workers(b) >= get_obj_worker_max(b)) continue;
      // The old target and house are read before add_obj_worker changes them, because heads.moved
      // needs the values from before the hire.
      const int old_target = man[m].target, old_house = man[m].house;
      add_obj_worker(b, m);
      heads.moved(m, old_target, old_house);
      free_men.hired(m);
      // After the hire, the head count must follow the game's count for the new workplace.
      ASSERT_EQ(heads.workers(b), count_obj_workers(b));
    }
  }
}

}  // namespace
