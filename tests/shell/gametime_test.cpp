// Game time at each speed, the hourly restart of the millisecond count, and the
// animation helpers.
#include <cmath>

#include "tests/shell/shell_fixture.h"

using GameTimeTest = ShellTest;

namespace {
// One minute in the day units that now_days returns.
constexpr double kMin = 1.0 / 1440.0;
}

TEST_F(GameTimeTest, SecondsAndMillisecondsBySpeed) {
  // Ninety minutes back is 5400 seconds at speed 0, doubling with each speed step; the millisecond
  // count restarts each hour, so it holds 5,400,000 mod 3,600,000 = 1,800,000. Developer speed 1
  // multiplies the speed-0 figures by 64, and developer speed 2 by 640000 even with game_speed 2.
  const double stamp = now_days() - 90 * kMin;  // 90 minutes ago
  const struct {
    int speed, dev;
    long long sec, msec;
  } cases[] = {
      {0, 0, 5400, 1800000},
      {1, 0, 10800, 3600000},
      {2, 0, 21600, 7200000},
      {3, 0, 43200, 14400000},
      {0, 1, 5400LL * 64, 1800000LL * 64},
      {2, 2, 5400LL * 640000, 1800000LL * 640000},
  };
  for (const auto& c : cases) {
    game_speed = c.speed;
    dev_speed = c.dev;
    EXPECT_EQ(get_game_sec_since(stamp), c.sec) << c.speed << "/" << c.dev;
    EXPECT_EQ(get_game_msec_since(stamp), c.msec) << c.speed << "/" << c.dev;
  }
}

TEST_F(GameTimeTest, DaysCountUpToSeven) {
  // Ten days back is capped at seven days plus the extra two minutes; the milliseconds keep only
  // the 120 s past the hour.
  const double stamp = now_days() - 10 - 2 * kMin;
  EXPECT_EQ(get_game_sec_since(stamp), 7 * 86400 + 120);
  EXPECT_EQ(get_game_msec_since(stamp), 120000);
  // Seven days at the developer's fastest rate still fits.
  dev_speed = 2;
  EXPECT_EQ(get_game_sec_since(stamp), (7LL * 86400 + 120) * 640000);
  // A NaN stamp yields -1.
  EXPECT_EQ(get_game_sec_since(std::nan("")), -1);
}

TEST_F(GameTimeTest, WaveOffset) {
  frame_no = 9;
  EXPECT_EQ(get_wave_offset(10, 10, 0), 10);  // 90 degrees
  EXPECT_EQ(get_wave_offset(10, 10, 9), 0);   // 180 degrees, truncated
  frame_no = 0;
  EXPECT_EQ(get_wave_offset(5, 400, 7), 0);
  // A second argument of 0 gives the same offset as 1.
  EXPECT_EQ(get_wave_offset(100, 0, 30), get_wave_offset(100, 1, 30));
}

TEST_F(GameTimeTest, DirectionAngle) {
  const struct {
    int x2, y2;
    double angle;
  } cases[] = {{-5, 5, 135}, {5, -5, 315}, {5, 5, 45},  {-5, -5, 225}, {0, -3, 270},
               {0, 3, 90},   {-3, 0, 180}, {3, 0, 0},   {0, 0, 45}};
  for (const auto& c : cases) EXPECT_NEAR(get_direction_angle(0, 0, c.x2, c.y2), c.angle, 1e-9) << c.x2 << "," << c.y2;
}
