// Where the main window goes: centred, but never with its title bar off the screen.
#include <gtest/gtest.h>

#include "platform/window_position.h"

namespace {

// display is a reference, so a Case must not outlive the Display it names; here both live in the
// same test body.
struct Case {
  const char* what;
  Size client;
  const Display& display;
  ScreenPoint want;
};

// The expectations keep the client area at least 2 pixels right of and 28 below the usable part's
// top left, e.g. a 1366 by 768 client goes to 2,28.
const WindowFrame frame{2, 28, 2, 2};

template <size_t N>
void expect_placed(const Case (&cases)[N], bool borderless) {
  for (const Case& c : cases) {
    const ScreenPoint p = window_position(c.client, borderless, c.display, frame);
    EXPECT_EQ(p.x, c.want.x) << c.what;
    EXPECT_EQ(p.y, c.want.y) << c.what;
  }
}

TEST(WindowPosition, CentredButTheTitleBarStaysOnTheScreen) {
  const ScreenRect small{0, 0, 1366, 768};
  const Display plain{small, small};
  const Display top_panel{small, {0, 32, 1366, 736}};
  // A second display right of a 1920 pixel one, its panel at the bottom.
  const Display right{{1920, 0, 1366, 768}, {1920, 0, 1366, 740}};
  // One left of and above the primary display's origin.
  const Display left_above{{-1366, -200, 1366, 768}, {-1366, -200, 1366, 768}};
  // Centring uses the usable part: for 800 by 480 below a 32 pixel panel, y = 32 + (736 - 480) / 2
  // = 160; for 1200 by 720, y would be 24, so it is raised to 28.
  const Case cases[] = {
      {"smaller", {800, 480}, plain, {283, 144}},
      {"as large as the screen", {1366, 768}, plain, {2, 28}},
      {"wider only", {1600, 480}, plain, {2, 144}},
      {"taller only", {800, 960}, plain, {283, 28}},
      {"larger both ways", {1600, 960}, plain, {2, 28}},
      {"fits, but centred the title bar would be off", {1200, 720}, plain, {83, 28}},
      {"smaller, below a panel", {800, 480}, top_panel, {283, 160}},
      {"larger, below a panel", {1600, 960}, top_panel, {2, 60}},
      {"smaller, second display", {800, 480}, right, {2203, 130}},
      {"larger, second display", {1600, 960}, right, {1922, 28}},
      {"larger, display left of and above the origin", {1600, 960}, left_above, {-1364, -172}},
  };
  expect_placed(cases, false);
}

// Here the whole display counts, not its usable part: 1280 by 768 gives x = (1366 - 1280) / 2 = 43
// and y = 0, over the panel.
TEST(WindowPosition, ScreenSizedBorderlessWindowCoversTheWholeDisplay) {
  const Display top_panel{{0, 0, 1366, 768}, {0, 32, 1366, 736}};
  const Display right{{1920, 0, 1366, 768}, {1920, 0, 1366, 740}};
  const Case cases[] = {
      {"the display's size, over the panel", {1366, 768}, top_panel, {0, 0}},
      {"the display's size, second display", {1366, 768}, right, {1920, 0}},
      {"larger than the display", {1600, 960}, top_panel, {0, 0}},
      {"narrower", {1280, 768}, top_panel, {43, 0}},
  };
  expect_placed(cases, true);
}

TEST(WindowPosition, NoKnownUsablePartMeansTheWholeDisplay) {
  // An empty usable rectangle falls back to the whole display.
  const Display unknown{{0, 0, 1366, 768}, {}};
  const ScreenPoint small = window_position({800, 480}, false, unknown, {});
  EXPECT_EQ(small.x, 283);
  EXPECT_EQ(small.y, 144);
  const ScreenPoint large = window_position({1600, 960}, false, unknown, {0, 30, 0, 0});
  EXPECT_EQ(large.x, 0);
  EXPECT_EQ(large.y, 30);
}

}  // namespace
