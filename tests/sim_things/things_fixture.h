#pragma once
// The thing tests' island: the shared game fixture with the stand-in pictures,
// the world's canvases at game size, the island in play and the camera on the
// middle of the map; step(n) runs the thing loop as the frame does.
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/chips.h"
#include "game/map/autotiles.h"
#include "game/sim/islanders/loops.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "platform/random.h"
#include "tests/support/harness.h"

class ThingsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_stand_ins();
    make_canvases();
    load_chip_sets(0);
    make_auto_chips();
    my.game_state = 2;
    my.season = 1;
    my.play_level = 3;
    look_at(100, 60, 32);
    step(1);  // the loop's first frame only notes the time
  }

  // n frames of the thing loop, the clock 33 ms on each, as the frame runs it.
  void step(int n = 1) {
    for (int k = 0; k < n; ++k) {
      frame_no = (frame_no + 1) % 100000;
      clock.advance_ms(33);
      se_last.clear();
      update_things();
    }
  }
  // Frames until the thing's next slow tick has run (at the current game speed).
  void step_to_slow_tick(int i) {
    const int period = std::vector<int>{30, 15, 8, 4}[game_speed];
    step(period - thing[i].tick % period);
  }

  // Things in use of an item kind.
  std::vector<int> things_of(int item) const {
    std::vector<int> out;
    for (int i = 1; i <= thing.last; ++i)
      if (thing[i].tick >= 1 && thing[i].item == item) out.push_back(i);
    return out;
  }
  int count_things(int item) const { return static_cast<int>(things_of(item).size()); }

  // A ruin or chest record buried with its top-left cell at (x, y).
  static truin buried_at(int x, int y) {
    truin r;
    r.x = x;
    r.y = y;
    r.placed = 1;
    return r;
  }
};
