#pragma once
// The effect tests' world: the harness's island in memory, in play, with the
// stand-in pictures and 800 x 480 canvases, the view at 1:1 on the map's top
// left corner (a map pixel is a canvas pixel), and the pool stepped pass by
// pass as the frames step it.
#include <string>

#include "game/core/core.h"
#include "game/effects/effects.h"
#include "game/effects/pool.h"
#include "game/effects/spawn.h"
#include "game/map/cells.h"
#include "tests/support/harness.h"

class EffectTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_stand_ins();
    make_canvases();
    my.game_state = 2;
    my.zoom = my.zoom_target = 16;
    my.cam_x = my.cam_y = 0;
    frame_no = 0;
  }

 public:
  // n frames of the pool: the frame counter moves on first, as the frame step does.
  void pass(int n = 1) {
    for (int k = 0; k < n; ++k) {
      frame_no += 1;
      update_effects();
    }
  }

  // An effect at map pixel (x, y); its slot.
  int spawn(int kind, int x, int y, const std::string& text = "") {
    add_effect(x, y, kind, text);
    return effect_pool.next;
  }
  effect_slot& slot(int i) { return effect_pool.slot[i]; }

  // Passes until slot i is free again (at most `limit`).
  int passes_until_free(int i, int limit = 1000) {
    for (int n = 1; n <= limit; ++n) {
      pass();
      if (slot(i).age < 1) return n;
    }
    return -1;
  }

  // The three canvases back to black.
  static void clear_canvases() {
    surfaces.cg.fill(colors::black);
    surfaces.bak.fill(colors::black);
    surfaces.bak2.fill(colors::black);
  }
  // Pixels of the picture that are not black.
  static int lit_pixels(const Bitmap& b) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); ++x) n += b.pixel(x, y) != colors::black;
    return n;
  }
  static int pixels_of(const Bitmap& b, Color c) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); ++x) n += b.pixel(x, y) == c;
    return n;
  }
};
