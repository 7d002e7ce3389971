#pragma once
// The world the job tests build on: the harness's island in memory with the
// stand-in pictures and the canvases, an island old enough that a skill point's
// hunger draws no dice, and workers put straight into a step of their job.
// Scripted draws count every random(n) in order; a pitched sound draws one too
// (unless the same sound just played).
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "platform/clock.h"
#include "tests/support/harness.h"

class JobTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_stand_ins();
    make_canvases();
    fresh_world();
  }

 public:
  // A fresh island, also between the cases of one test.
  void fresh_world() {
    reset_world();
    se_last.clear();
    // Young islands let hunger skip a tick on a draw; from year 12 on it draws nothing.
    my.year = 30;
  }

  // An islander of `job` at cell (cx, cy), working at building b (a member place
  // taken), standing at his destination, at `step` of his job.
  int worker(int b, int job, int cx, int cy, int step = 0) {
    const int m = place_man(cx, cy, {.job = job, .work = b});
    take_member_place(b, m);
    man[m].near = 2;
    man[m].koudou = step;
    return m;
  }

  // Stands islander m at the centre of cell (cx, cy), arrived.
  void stand_at(int m, int cx, int cy) {
    man[m].x = man[m].dest_x = cell_centre(cx);
    man[m].y = man[m].dest_y = cell_centre(cy);
  }

  // His timed work started ms game milliseconds ago.
  void started_ago(int m, int ms) {
    man[m].idle_time = now_days();
    clock.advance_ms(ms);
  }

  // The newest line of his history.
  static std::string last_line(int m) { return man[m].log[1]; }
  // True when one of his ten history lines holds the text.
  static bool said(int m, const std::string& part) {
    for (int k = 1; k <= 10; ++k)
      if (man[m].log[k].find(part) != std::string::npos) return true;
    return false;
  }

  // Loose things of item kind k on the map.
  static int count_things(int k) {
    int n = 0;
    for (int t = 1; t <= thing.last; ++t)
      if (thing[t].tick >= 1 && thing[t].item == k) ++n;
    return n;
  }

  // Every thing slot taken: the next add_thing fails.
  static void fill_thing_table() {
    for (int t = 1; t <= thing.last; ++t) {
      thing[t] = tman{};
      thing[t].tick = 1;
      thing[t].name = "rock";
      thing[t].item = item_kind::stone;
      thing[t].x = thing[t].y = 8;
    }
  }
};
