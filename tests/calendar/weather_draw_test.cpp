// Rain, hurricane rain, snow and cold-wave flakes over the map.
#include <algorithm>

#include "game/core/surfaces.h"
#include "game/events/weather.h"
#include "game/map/cells.h"
#include "game/shell/form.h"
#include "tests/calendar/calendar_fixture.h"

namespace {

// A Box starts inverted, with left and top very large and right and bottom at -1, so empty() holds
// until a pixel is added. The first pixel sets all four edges. width() counts both edges: left 10
// and right 13 give 4.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool empty() const { return right < left; }
  int width() const { return right - left + 1; }
};

// The box of every pixel of the back buffer that is not black, within `reach`
// of canvas pixel (cx, cy).
Box painted(int cx, int cy, int reach) {
  Box b;
  const Bitmap& cg = surfaces.cg;
  // The scan window is [c - reach, c + reach), clamped to the bitmap, so it is 2 * reach pixels
  // wide at most. The right and bottom ends are open.
  for (int y = std::max(0, cy - reach); y < std::min(cg.height(), cy + reach); ++y)
    for (int x = std::max(0, cx - reach); x < std::min(cg.width(), cx + reach); ++x)
      if (cg.pixel(x, y) != colors::black) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

class WeatherDrawTest : public CalendarTest {
 protected:
  // The canvases are made after the base SetUp, so the back buffer exists before any draw_weather
  // call.
  void SetUp() override {
    CalendarTest::SetUp();
    make_canvases();
  }
  // The drop pool is reset before the base TearDown so that drops from one test do not carry into
  // the next.
  void TearDown() override {
    weather_drop.reset_all();
    CalendarTest::TearDown();
  }
  // Every slot of `kind` ends this frame out of sight; slot 0 is left to the test.
  static void quiet_pool(int kind) {
    // Every slot is rebuilt from a default drop with phase 1, age 1 and an origin of (-100, -100).
    // Slot 0 is included, and the test overwrites its fields afterwards.
    for (int i = weather_drop.first; i <= weather_drop.last; ++i) {
      tweather_drop& d = weather_drop[i];
      d = tweather_drop{};
      d.kind = kind;
      d.phase = 1;
      d.age = 1;
      d.origin_x = d.origin_y = -100;
    }
  }
  static void clear_back_buffer() { surfaces.cg.fill(colors::black); }
};

// A drop of age 5 falling straight down (angle 90) over one cell. On the open kinds (land, sea,
// bridge, paved road) it leaves a splash ring. On the others (roads 3 and 28, fields, and any
// upper chip) its age is 0 after a single frame.
TEST_F(WeatherDrawTest, ASplashRingsOnOpenGroundAndVanishesElsewhere) {
  struct Case {
    const char* name;
    int chip, chip2;
    bool ring;
  };
  const Case cases[] = {
      {"plain land", 1, 0, true}, {"sea", 0, 0, true},    {"bridge", 7, 0, true},  {"paved road", 29, 0, true},
      {"road", 3, 0, false},      {"road 28", 28, 0, false}, {"field", 6, 0, false}, {"tree", 1, 9, false},
      {"grass", 1, 16, false},    {"herbs", 1, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map_d[100][60].chip = c.chip;
    map_d[100][60].chip2 = c.chip2;
    look_at(100, 60, 32);
    my.weather = weather_kind::rain;
    quiet_pool(drop_kind::rain);
    tweather_drop& d = weather_drop[0];
    d.origin_x = cell_centre(100);
    d.origin_y = cell_centre(60);
    d.angle = 90;
    d.age = 5;
    clear_back_buffer();
    draw_weather();
    if (!c.ring) {
      EXPECT_EQ(d.age, 0) << "the drop is gone at once";
      continue;
    }
    // Two more frames grow the ring. Three frames in total give the 4-pixel box checked below.
    draw_weather();
    draw_weather();
    // Drops spawned anew meanwhile are still above the view.
    const int cx = canvas_x(cell_centre(100)), cy = canvas_y(cell_centre(60));
    const Box b = painted(cx, cy, 20);
    ASSERT_FALSE(b.empty());
    // Three frames in, the ring is 2 pixels each side of the drop.
    EXPECT_EQ(b.left, cx - 2);
    EXPECT_EQ(b.width(), 4);
  }
}

// A size-6 flake drawn over cell (100, 60) at three zooms: at zoom 4 it is 1 pixel wide, at 16 it
// is 3 and at 128 it is 24.
TEST_F(WeatherDrawTest, FlakesGrowWithTheZoom) {
  struct Case {
    int zoom;
    int width;
  };
  for (const Case c : {Case{4, 1}, Case{16, 3}, Case{128, 24}}) {
    SCOPED_TRACE(c.zoom);
    look_at(100, 60, c.zoom);
    my.weather = weather_kind::snow;
    quiet_pool(drop_kind::snow);
    // All sizes are zeroed first, so slot 0, given size 6 just below, is the only slot with a
    // size.
    for (int i = weather_drop.first; i <= weather_drop.last; ++i) weather_drop[i].size = 0;
    tweather_drop& d = weather_drop[0];
    d.phase = 0;
    d.size = 6;
    d.colour = rgb(220, 220, 220);
    d.origin_x = cell_centre(100);
    d.origin_y = cell_centre(60);
    d.angle = 90;
    clear_back_buffer();
    draw_weather();
    const Box b = painted(canvas_x(cell_centre(100)), canvas_y(cell_centre(60)), 40);
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b.width(), c.width);
  }
}

// The same ten frames are run twice over a fresh rain pool, once under rain and once under a
// hurricane. Rain drops keep angles from 90 to 104 and sizes from 6 to 8. Storm drops keep angles
// from 135 to 149 and sizes from 9 to 11. The largest distance travelled is compared between the
// two runs.
TEST_F(WeatherDrawTest, AStormDropFallsFiveTimesAsFastAndSlantsFurther) {
  look_at(100, 60, 32);
  int fall[2] = {0, 0};
  for (int storm = 0; storm <= 1; ++storm) {
    SCOPED_TRACE(storm);
    my.weather = storm ? weather_kind::hurricane : weather_kind::rain;
    weather_drop.reset_all();
    for (int i = weather_drop.first; i <= weather_drop.last; ++i) weather_drop[i].kind = drop_kind::rain;
    for (int frame = 0; frame < 10; ++frame) draw_weather();
    for (int i = weather_drop.first; i <= weather_drop.last; ++i) {
      const tweather_drop& d = weather_drop[i];
      EXPECT_EQ(d.phase, 0) << "no drop lands this young";
      EXPECT_GE(d.angle, storm ? 135 : 90);
      EXPECT_LE(d.angle, storm ? 149 : 104);
      EXPECT_GE(d.size, storm ? 9 : 6);
      EXPECT_LE(d.size, storm ? 11 : 8);
      fall[storm] = std::max(fall[storm], d.travelled);
    }
  }
  // The maxima must be exactly five to one: a rain maximum of 40 needs a storm maximum of 200.
  EXPECT_EQ(fall[1], 5 * fall[0]);
}

// Two rain frames fill the pool, and slot 7 is taken as a sample.
TEST_F(WeatherDrawTest, ClearDaysLeaveThePoolAlone) {
  look_at(100, 60, 32);
  my.weather = weather_kind::rain;
  draw_weather();
  draw_weather();
  const tweather_drop before = weather_drop[7];
  for (int w : {weather_kind::clear, weather_kind::drought}) {
    my.weather = w;
    clear_back_buffer();
    draw_weather();
    // A reach of canvas_w around the centre, clamped to the bitmap, covers the full width. Nothing
    // may be painted, and slot 7's age must not move, under either clear weather or drought.
    EXPECT_TRUE(painted(canvas_w / 2, canvas_h / 2, canvas_w).empty());
    EXPECT_EQ(weather_drop[7].age, before.age);
  }
}

// Pictures of each weather over an island, for a developer to look at.
class WeatherPictureTest : public CalendarTest {
 protected:
  // A sea ground, so that only the laid-out island is land.
  WeatherPictureTest() { ground = '~'; }
  void TearDown() override {
    weather_drop.reset_all();
    CalendarTest::TearDown();
  }
};

// A PNG of the island is written for each weather after 300 frames. One clear frame is then drawn,
// and more than 100 pixels must differ from the saved frame, so each weather visibly paints.
TEST_F(WeatherPictureTest, EachWeatherDrawsOverTheIsland) {
  start_window();
  load_ascii_map({"~~~~~~~~~~~~~~~~~~", "~~~~..........~~~~", "~~.......TT.....~~", "~...===.....T....~",
                  "~...=ff.....TT...~", "~...=ff...F......~", "~....T...........~", "~~..........T..~~~",
                  "~~~~~~~~~~~~~~~~~~"},
                 91, 56);
  show_island(100, 60, 32);
  paused = 1;  // the clock must not roll the weather away
  struct Case {
    const char* file;
    int weather;
  };
  for (const Case c : {Case{"weather_rain.png", weather_kind::rain},
                       Case{"weather_hurricane.png", weather_kind::hurricane},
                       Case{"weather_snow.png", weather_kind::snow},
                       Case{"weather_cold_wave.png", weather_kind::cold_wave}}) {
    SCOPED_TRACE(c.file);
    my.weather = c.weather;
    run_frames(300);  // ten seconds: the pool in its steady state
    // The weather frame is copied out before the clear frame overwrites Form1.cg.
    const Bitmap drawn = Form1.cg;
    write_world_picture(c.file, View::back_buffer);
    my.weather = weather_kind::clear;
    run_frames(1);
    int differ = 0;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x)
        if (drawn.pixel(x, y) != Form1.cg.pixel(x, y)) ++differ;
    EXPECT_GT(differ, 100) << "the weather shows";
  }
}

}  // namespace
