// The screen shake moves the picture drawn so far, the whole canvas, by
// offsets that shrink as the shake runs out.
#include <cstdlib>
#include <utility>

#include "platform/random.h"
#include "tests/effects/fixture.h"

namespace {

// Every pixel a colour of its own position, so a pixel tells where it came from.
void paint_positions(Bitmap& b) {
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) b.set_pixel(x, y, rgb(x & 255, y & 255, (x >> 8) * 16 + (y >> 8)));
}
std::pair<int, int> painted_at(Color c) {
  return {red_of(c) + 256 * (blue_of(c) / 16), green_of(c) + 256 * (blue_of(c) % 16)};
}
// How far the picture moved, read at its centre.
std::pair<int, int> moved_by(const Bitmap& b) {
  const int cx = b.width() / 2, cy = b.height() / 2;
  const auto [x, y] = painted_at(b.pixel(cx, cy));
  return {cx - x, cy - y};
}

using Shake = EffectTest;

TEST_F(Shake, AShakeOfTwoMovesThePictureTwiceByAPixelAtMost) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    rng().seed(seed);
    clear_effects();
    const int i = spawn(effect::screen_shake, 0, 0, "2");
    for (int step = 0; step < 2; ++step) {
      paint_positions(surfaces.cg);
      pass();
      const auto [dx, dy] = moved_by(surfaces.cg);
      EXPECT_LE(std::abs(dx), 1);
      EXPECT_LE(std::abs(dy), 1);
    }
    EXPECT_LT(slot(i).age, 1);
  }
}

TEST_F(Shake, AShakeOfFiveStartsWithTwoPixelsThenOne) {
  int first = 0, later = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    rng().seed(seed);
    clear_effects();
    spawn(effect::screen_shake, 0, 0, "5");
    for (int step = 0; step < 5; ++step) {
      paint_positions(surfaces.cg);
      pass();
      const auto [dx, dy] = moved_by(surfaces.cg);
      int& most = step == 0 ? first : later;
      most = std::max({most, std::abs(dx), std::abs(dy)});
    }
  }
  EXPECT_EQ(first, 2);
  EXPECT_EQ(later, 1);
}

TEST_F(Shake, TwoShakesInOneFrameBothMoveThePicture) {
  spawn(effect::screen_shake, 0, 0, "30");
  spawn(effect::screen_shake, 0, 0, "30");
  paint_positions(surfaces.cg);
  // First shake: 3 - 1 across, 1 - 1 down; second: 4 - 3 across, 2 - 0 down.
  script_draws({3, 1, 1, 1, 4, 3, 2, 0});
  pass();
  EXPECT_EQ(moved_by(surfaces.cg), std::pair(3, 2));
  // The strip the picture left keeps what it showed.
  EXPECT_EQ(painted_at(surfaces.cg.pixel(0, 0)), std::pair(0, 0));
}

TEST_F(Shake, TheWholeCanvasShakesWhateverItsSize) {
  canvas_w = 960;
  canvas_h = 540;
  surfaces.cg = Bitmap(960, 540);
  paint_positions(surfaces.cg);
  spawn(effect::screen_shake, 0, 0, "30");
  script_draws({1, 0, 1, 0});
  pass();
  // Beyond the first 800 x 480 pixels too.
  EXPECT_EQ(painted_at(surfaces.cg.pixel(959, 539)), std::pair(958, 538));
  EXPECT_EQ(painted_at(surfaces.cg.pixel(850, 500)), std::pair(849, 499));
  EXPECT_EQ(painted_at(surfaces.cg.pixel(1, 1)), std::pair(0, 0));
  EXPECT_EQ(painted_at(surfaces.cg.pixel(0, 300)), std::pair(0, 300));

  // A shake up and to the left.
  paint_positions(surfaces.cg);
  script_draws({0, 1, 0, 1});
  pass();
  EXPECT_EQ(painted_at(surfaces.cg.pixel(0, 0)), std::pair(1, 1));
  EXPECT_EQ(painted_at(surfaces.cg.pixel(958, 538)), std::pair(959, 539));
  EXPECT_EQ(painted_at(surfaces.cg.pixel(959, 539)), std::pair(959, 539));
}

TEST_F(Shake, EffectsDrawnAfterTheShakeStayInPlace) {
  // A shake in slot 1 and a disc of smoke in slot 2: the smoke is drawn after
  // the shake moved the picture.
  clear_canvases();
  spawn(effect::screen_shake, 0, 0, "30");
  effect_slot& smoke = slot(spawn(effect::fire_glow, 400, 240));
  smoke.work.ready = 1;
  smoke.work.part[0] = {.px = 400, .py = 240, .size = 5, .life = 2};
  script_draws({5, 0, 5, 0});
  pass();
  // The glow's disc is centred where it was put (the shake's 5-pixel move shows
  // only in what was drawn before).
  EXPECT_NE(surfaces.cg.pixel(400, 240), colors::black);
  EXPECT_NE(surfaces.cg.pixel(396, 240), colors::black);
  EXPECT_NE(surfaces.cg.pixel(404, 240), colors::black);
  EXPECT_EQ(surfaces.cg.pixel(407, 240), colors::black);
}

}  // namespace
