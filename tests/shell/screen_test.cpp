// Screen modes: sizes, conversions between window and canvas, and F4.
#include "tests/shell/shell_fixture.h"

using ScreenTest = ShellTest;

// Each mode on a 1920 by 1080 desktop; in mode 4 the 1799-wide image sits in a 1920-wide
// borderless client with 121 spare columns, 61 of them on the left.
TEST_F(ScreenTest, GeometryByMode) {
  const struct {
    int mode;
    ScreenGeometry g;
  } cases[] = {
      {0, {800, 480, 800, 480, 800, 0, false}},
      {1, {1600, 960, 800, 480, 1600, 0, false}},
      {2, {1200, 720, 800, 480, 1200, 0, false}},
      {3, {1920, 1080, 960, 540, 1920, 0, true}},
      {4, {1799, 1080, 800, 480, 1920, 61, true}},
  };
  for (const auto& c : cases) {
    ScreenGeometry g = screen_geometry(c.mode, 1920, 1080);
    EXPECT_EQ(g.window_w, c.g.window_w) << c.mode;
    EXPECT_EQ(g.window_h, c.g.window_h) << c.mode;
    EXPECT_EQ(g.canvas_w, c.g.canvas_w) << c.mode;
    EXPECT_EQ(g.canvas_h, c.g.canvas_h) << c.mode;
    EXPECT_EQ(g.client_w, c.g.client_w) << c.mode;
    EXPECT_EQ(g.image_x, c.g.image_x) << c.mode;
    EXPECT_EQ(g.borderless, c.g.borderless) << c.mode;
  }
}

// Expected values are the scaled value rounded down: in mode 4, 100 × 1799 / 800 = 224.875 gives
// 224, and 1199 × 800 / 1799 ≈ 533.2 gives 533.
TEST_F(ScreenTest, ConversionsByMode) {
  Form1.FormCreate();
  const struct {
    int mode;
    int c2w_100, w2c_1199;
  } cases[] = {{0, 100, 1199}, {1, 200, 599}, {2, 150, 799}, {3, 200, 599}, {4, 224, 533}};
  for (const auto& c : cases) {
    my.screen_mode = c.mode;
    set_screen_mode();
    EXPECT_EQ(canvas_to_window_x(100), c.c2w_100) << c.mode;
    EXPECT_EQ(window_to_canvas_x(1199), c.w2c_1199) << c.mode;
  }
  my.screen_mode = 4;
  set_screen_mode();
  // Vertically mode 4 scales 480 to 1080: 240 × 1080 / 480 = 540, and 1079 × 480 / 1080 ≈ 479.6
  // gives 479.
  EXPECT_EQ(canvas480_to_window_y(240), 540);
  EXPECT_EQ(canvas_to_window_y(480), 1080);
  EXPECT_EQ(window_to_canvas_y(1079), 479);
}

TEST_F(ScreenTest, MouseIsConvertedToCanvasPixels) {
  Form1.FormCreate();
  const struct {
    int mode;
    int wx, wy, cx, cy;
  } cases[] = {{0, 799, 479, 799, 479}, {1, 1599, 959, 799, 479}, {2, 1199, 719, 799, 479},
               {3, 1919, 1079, 959, 539}, {4, 1798, 1079, 799, 479}};
  for (const auto& c : cases) {
    my.screen_mode = c.mode;
    set_screen_mode();
    // cg0MouseMove takes window pixels; mouse_x and mouse_y become canvas pixels while mouse_x0
    // keeps the window x unchanged.
    Form1.cg0MouseMove(c.wx, c.wy);
    EXPECT_EQ(mouse_x, c.cx) << c.mode;
    EXPECT_EQ(mouse_y, c.cy) << c.mode;
    EXPECT_EQ(mouse_x0, c.wx);
  }
  // In mode 4 the host's pixels count from the left of the screen-wide window.
  my.screen_mode = 4;
  set_screen_mode();
  MouseEvent e;
  e.kind = MouseEvent::Move;
  // 61 is the left band, so this is the same point as window x 1798, which maps to canvas x 799.
  e.x = 61 + 1798;
  e.y = 0;
  Form1.on_mouse(e);
  EXPECT_EQ(mouse_x, 799);
}

// F4 steps from mode 3 to 4 and then wraps to 0, even while scene is -3.
TEST_F(ScreenTest, F4CyclesModesEvenOnTheOpeningScreen) {
  Form1.FormCreate();
  ASSERT_EQ(scene, -3);
  my.screen_mode = 3;
  set_screen_mode();
  Form1.FormKeyDown(vk::F4);
  EXPECT_EQ(my.screen_mode, 4);
  EXPECT_EQ(host.window().client.w, 1920);
  EXPECT_TRUE(host.window().borderless);
  Form1.DXTimer1Timer();
  EXPECT_EQ(host.last_image().width(), 1920);
  // x = 10 lies in the 61-column left band, which is black.
  EXPECT_EQ(host.last_image().pixel(10, 500), colors::black);  // the side bands
  Form1.FormKeyDown(vk::F4);
  EXPECT_EQ(my.screen_mode, 0);
  EXPECT_EQ(host.window().client.w, 800);
  EXPECT_EQ(Form1.cg0.width(), 800);
  // The island-name panel follows the window size.
  EXPECT_EQ(Form1.name_l.top, 12);
  Form1.FormKeyDown(vk::F4);
  // The next F4 gives mode 1, twice the size of mode 0, so the panel's top goes from 12 to 24 and
  // the name box becomes 1600 wide.
  EXPECT_EQ(Form1.name_l.top, 24);
  EXPECT_EQ(Form1.name_box.width, 1600);
}
