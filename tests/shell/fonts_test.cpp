// Font sizes calibrated against the faces actually installed, and blinking colours.
#include "platform/canvas.h"
#include "platform/font.h"
#include "tests/shell/shell_fixture.h"

using FontTest = ShellTest;

TEST_F(FontTest, CalibratedSizesFitTheirHeightLimit) {
  // Height limit for each requested size, indexed by that size; entries 0 to 7 are zero because
  // those sizes are never calibrated or measured.
  const int limit[23] = {0, 0, 0, 0, 0, 0, 0, 0, 11, 12, 13, 15, 16, 17, 19, 20, 21, 23, 24, 25, 27, 28, 29};
  Form1.FormCreate();
  for (int lang : {0, 1}) {
    my.lang = lang;
    setup_fonts();
    EXPECT_EQ(ui_font_face(), lang ? kFaceJapanese : kFaceLatin);
    EXPECT_EQ(Form1.cg0.canvas().font.face, ui_font_face());
    // Sizes up to 7 come back unchanged, whichever language's face is active.
    for (int n = 0; n <= 7; ++n) EXPECT_EQ(get_font_size(n), n);
    for (int n = 8; n <= 20; ++n) {
      const int s = get_font_size(n);
      EXPECT_LE(s, n) << n;
      EXPECT_GE(s, 1) << n;
      // The calibrated size is measured in the same face the window's canvas was given, so the
      // height check matches what is drawn.
      FontSpec f{ui_font_face(), s, true, colors::black};
      EXPECT_LE(text_height(f, "A"), limit[n]) << "lang " << lang << " size " << n;
      // One point larger would no longer fit (unless nothing was taken off).
      if (s < n) {
        f.size_pt = s + 1;
        EXPECT_GT(text_height(f, "A"), limit[n]) << "lang " << lang << " size " << n;
      }
    }
  }
  // Sizes outside the measured 8 to 20 range, such as 25 and -1, pass through unchanged.
  EXPECT_EQ(get_font_size(25), 25);
  EXPECT_EQ(get_font_size(-1), -1);
}

TEST_F(FontTest, BlinkColoursFollowTheFrame) {
  frame_no = 2;
  EXPECT_EQ(get_blink_red(), rgb(255, 0, 0));
  EXPECT_EQ(get_blink_green(), rgb(34, 255, 34));
  frame_no = 15;
  EXPECT_EQ(get_blink_red(), rgb(85, 0, 0));
  EXPECT_EQ(get_blink_green(), rgb(51, 255, 51));
}
