// Start-up, the failure screen, the title pictures and shutdown.
#include <fstream>

#include "tests/shell/shell_fixture.h"

using StartupTest = ShellTest;

// A desktop size with the screen mode and client size a first start should choose for it.
struct FirstRunCase {
  Size desktop;
  int mode;
  Size client;
};

// 1366 by 768 gives mode 2 at 1200 by 720 and 1024 by 600 gives mode 0; 1600 by 960 gives mode 3
// sized to that desktop rather than 1920 by 1080.
TEST_F(StartupTest, FirstRunPicksScreenModeFromDesktopSize) {
  const FirstRunCase cases[] = {
      {{1366, 768}, 2, {1200, 720}},
      {{1920, 1080}, 3, {1920, 1080}},
      {{1024, 600}, 0, {800, 480}},
      {{1600, 960}, 3, {1600, 960}},
      {{1200, 720}, 2, {1200, 720}},
  };
  for (const auto& c : cases) {
    // Each case starts as a first run: no profile folder, a fresh my, and the desktop size set
    // before the host is attached.
    Form1.reset();
    my = tmy{};
    fs::remove_all(path("dat2"));
    host.set_desktop_size(c.desktop);
    Form1.attach(&host);
    const size_t calls = host.window_calls().size();
    Form1.FormCreate();
    SCOPED_TRACE(std::to_string(c.desktop.w) + "x" + std::to_string(c.desktop.h));
    EXPECT_EQ(halt, 0);
    EXPECT_EQ(my.screen_mode, c.mode);
    EXPECT_EQ(my.settings_version, 2);
    // The window must have been changed, not left as created.
    ASSERT_GT(host.window_calls().size(), calls);
    EXPECT_EQ(host.window().client.w, c.client.w);
    EXPECT_EQ(host.window().client.h, c.client.h);
    EXPECT_EQ(host.window().borderless, c.mode == 3);
  }
}

TEST_F(StartupTest, StoredScreenModeIsKeptOnceChosen) {
  auto lines = default_profile_lines();
  lines[4] = "1";    // screen_mode
  lines[216] = "2";  // settings_version
  write_text("dat2/my.dat", lines);
  host.set_desktop_size({1024, 600});
  Form1.FormCreate();
  EXPECT_EQ(my.screen_mode, 1);
  EXPECT_EQ(host.window().client.w, 1600);
  // Mode 1 doubles the window to 1600 but the canvas stays 800 wide.
  EXPECT_EQ(canvas_w, 800);
}

// A good start creates the data folders and the profile, sets scene -3 and input_latch 1, and puts
// the version in the caption.
TEST_F(StartupTest, GoodStartShowsOpeningPictureAndCreatesDataFolders) {
  for (const char* d : {"dat2", "island"}) fs::remove_all(path(d));
  Form1.FormCreate();
  EXPECT_EQ(halt, 0);
  EXPECT_EQ(scene, -3);
  EXPECT_EQ(input_latch, 1);
  for (const char* d : {"dat2", "island", "picture"}) EXPECT_TRUE(fs::is_directory(path(d))) << d;
  EXPECT_TRUE(fs::exists(path("dat2/my.dat")));
  EXPECT_NE(host.window().caption.find("ver299"), std::string::npos);

  Form1.DXTimer1Timer();
  const Bitmap& shown = host.last_image();
  ASSERT_EQ(shown.width(), window_w);
  // The opening picture fills the window.
  EXPECT_EQ(shown.pixel(window_w / 2, window_h / 2), rgb(0, 90, 160));
  EXPECT_EQ(shown.pixel(window_w - 1, window_h - 1), rgb(0, 90, 160));
}

// Each missing start picture alone must halt with a 1280-wide failure screen and write no profile.
TEST_F(StartupTest, MissingStartPictureLeavesFailureScreenAndNoProfile) {
  for (const char* missing : {"title.bmp", "0.bmp", "verup.bmp", "auto_rail.bmp"}) {
    SCOPED_TRACE(missing);
    Form1.reset();
    my = tmy{};
    write_start_pictures();
    fs::remove(path(std::string("cg/") + missing));
    Form1.FormCreate();
    EXPECT_EQ(halt, 1);
    EXPECT_FALSE(fs::exists(path("dat2/my.dat")));
    const Bitmap& shown = host.last_image();
    ASSERT_EQ(shown.width(), 1280);
    // White screen with black text in the top lines, white below.
    int dark = 0;
    // More than 50 black pixels in the top-left 400 by 90 area count as text.
    for (int y = 0; y < 90; ++y)
      for (int x = 0; x < 400; ++x)
        if (shown.pixel(x, y) == colors::black) ++dark;
    EXPECT_GT(dark, 50);
    EXPECT_EQ(shown.pixel(1000, 600), colors::white);

    // Inert: frames, clicks and closing change nothing and save nothing.
    const int presents = host.present_count();
    // Frames, a click and closing must present nothing new, advance no frame, leave the scene and
    // still write no profile.
    for (int i = 0; i < 100; ++i) Form1.DXTimer1Timer();
    Form1.cg0MouseDown(MouseButton::Left, 10, 10);
    EXPECT_EQ(host.present_count(), presents);
    EXPECT_EQ(frame_no, 0);
    EXPECT_EQ(scene, -3);
    Form1.FormClose();
    EXPECT_FALSE(fs::exists(path("dat2/my.dat")));
  }
}

// The title picture's name takes title_variant and an _e suffix for English; 160 by 96 pictures
// are scaled to the window.
TEST_F(StartupTest, TitlePictureNameFollowsLanguageAndDarkensForTitle0) {
  write_jpg("title_3_1.jpg", 160, 96, rgb(200, 200, 200));
  write_jpg("title_3_1_e.jpg", 160, 96, rgb(100, 200, 100));
  Form1.FormCreate();
  title_variant = 1;

  my.lang = 1;
  load_title_image("title0.jpg");
  const Bitmap& jp = Form1.bmp_pool[0];
  ASSERT_EQ(jp.width(), window_w);
  ASSERT_EQ(jp.height(), window_h);
  EXPECT_NEAR(red_of(jp.pixel(10, 10)), 200, 3);
  EXPECT_NEAR(red_of(jp.pixel(window_w * 6 / 10, 10)), 200, 3);
  // The right edge fades to about 70 %.
  EXPECT_NEAR(red_of(jp.pixel(window_w - 1, 10)), 140, 4);

  my.lang = 0;
  load_title_image("title.jpg");
  const Bitmap& en = Form1.bmp_pool[0];
  // title.jpg gets no darkening: the right edge keeps green 200 and red 100.
  EXPECT_NEAR(green_of(en.pixel(window_w - 1, 10)), 200, 3);
  EXPECT_NEAR(red_of(en.pixel(window_w - 1, 10)), 100, 3);
}

// An 800 by 480 picture, blue left half and red right half, in a 1600 by 960 window is scaled
// twice over: x 790 comes from 395 (blue) and 810 from 405 (red).
TEST_F(StartupTest, SmallTitlePictureIsScaledUpToTheWindow) {
  Bitmap pic(800, 480, rgb(0, 0, 200));
  for (int y = 0; y < 480; ++y)
    for (int x = 400; x < 800; ++x) pic.set_pixel(x, y, rgb(200, 0, 0));
  ASSERT_TRUE(save_jpeg(path("cg/title_3_1_e.jpg"), pic, 95));
  host.set_desktop_size({1920, 1080});
  auto lines = default_profile_lines();
  lines[4] = "1";
  lines[216] = "2";
  write_text("dat2/my.dat", lines);
  Form1.FormCreate();
  ASSERT_EQ(window_w, 1600);
  title_variant = 1;
  load_title_image("title.jpg");
  const Bitmap& b = Form1.bmp_pool[0];
  ASSERT_EQ(b.width(), 1600);
  ASSERT_EQ(b.height(), 960);
  EXPECT_GT(blue_of(b.pixel(790, 900)), 150);
  EXPECT_GT(red_of(b.pixel(810, 900)), 150);
}

TEST_F(StartupTest, MissingTitlePictureKeepsTheOpeningPicture) {
  Form1.FormCreate();
  load_title_image("title.jpg");
  // With no title picture on disk the opening picture stays in slot 0.
  EXPECT_EQ(Form1.bmp_pool[0].pixel(0, 0), rgb(0, 90, 160));
}

TEST_F(StartupTest, CloseSavesProfileAndStopsTheLauncherWeStarted) {
  fs::create_directories(path("dat2"));
  {
    std::ofstream f(path("dat2/tidewick_launcher.exe"));
    f << "#!/bin/sh\nexec sleep 30\n";
  }
  fs::permissions(path("dat2/tidewick_launcher.exe"), fs::perms::owner_all);
  Form1.FormCreate();
  Form1.cg0MouseDown(MouseButton::Left, 5, 5);
  ASSERT_TRUE(Form1.launcher().running());
  EXPECT_FALSE(log_has("Failed boot"));
  my.lang = 1;
  Form1.FormClose();
  EXPECT_FALSE(Form1.launcher().running());
  EXPECT_EQ(input_latch, -1);
  auto lines = read_lines(path("dat2/my.dat"));
  ASSERT_TRUE(lines);
  EXPECT_EQ((*lines)[5], "1");
}

TEST_F(StartupTest, LauncherThatIsNotExecutableIsNotStarted) {
  fs::create_directories(path("dat2"));
  {
    std::ofstream f(path("dat2/tidewick_launcher.exe"));
    f << "#!/bin/sh\nexit 0\n";
  }
  // Without execute permission the launcher is not started and the failure is logged.
  fs::permissions(path("dat2/tidewick_launcher.exe"), fs::perms::owner_read | fs::perms::owner_write);
  Form1.FormCreate();
  Form1.cg0MouseDown(MouseButton::Left, 5, 5);
  EXPECT_FALSE(Form1.launcher().running());
  EXPECT_TRUE(log_has("Error > Failed boot launcher.exe"));
}

TEST_F(StartupTest, ProfileSaveFailureOnCloseIsReported) {
  Form1.FormCreate();
  my.lang = 1;
  // Set to 1 here, the profile write fails; the existing 2757-line profile keeps lang 0 and the
  // failure is logged naming my.dat.
  set_atomic_write_failure_for_tests(1);
  Form1.FormClose();
  set_atomic_write_failure_for_tests(0);
  auto lines = read_lines(path("dat2/my.dat"));
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->size(), 2757u);
  EXPECT_EQ((*lines)[5], "0");  // the old file is untouched
  EXPECT_TRUE(log_has("my.dat"));
}

// With game_state 2 and last_island set, closing writes the island file even though the profile
// write before it failed.
TEST_F(StartupTest, FailedProfileSaveStillSavesTheIsland) {
  Form1.FormCreate();
  my.game_state = 2;
  my.last_island = "Palmisle";
  set_atomic_write_failure_for_tests(1);  // the first write (the profile) fails
  Form1.FormClose();
  set_atomic_write_failure_for_tests(0);
  EXPECT_TRUE(fs::exists(path("island/Palmisle.dat")));
  EXPECT_TRUE(log_has("my.dat"));
}

// Out of range writes to a Table<int, 9> are logged only once player_id equals developer_code();
// the message gives the bounds -1..9.
TEST_F(StartupTest, OutOfRangeTableIndexIsLoggedInDeveloperModeOnly) {
  Form1.FormCreate();
  Table<int, 9> plain, dev;
  msg_log.reset_all();
  plain[42] = 1;
  EXPECT_EQ(log_texts().size(), 0u);
  my.player_id = developer_code();
  dev[-7] = 1;
  EXPECT_TRUE(log_has("index -7 outside -1..9"));
}

// Closing from a queued call must save and request quit, ending the loop well before its 100
// queued idle turns run.
TEST_F(StartupTest, CloseFromTheGameSavesAndEndsTheLoop) {
  Form1.FormCreate();
  my.lang = 1;
  host.queue_idle(3);
  host.queue_call([] { Form1.Close(); });
  host.queue_idle(100);
  host.run(Form1);
  EXPECT_TRUE(host.quit_requested());
  EXPECT_LT(host.idle_count(), 50);
  auto lines = read_lines(path("dat2/my.dat"));
  ASSERT_TRUE(lines);
  EXPECT_EQ((*lines)[5], "1");
}

// A host that runs out of memory the first time the start-up asks it for the
// desktop's size (a first start does).
class OutOfMemoryHost : public HeadlessHost {
 public:
  // Throws std::bad_alloc on the first call only; later calls answer as a HeadlessHost.
  Size desktop_size() override {
    if (!thrown_) {
      thrown_ = true;
      throw std::bad_alloc();
    }
    return HeadlessHost::desktop_size();
  }

 private:
  bool thrown_ = false;
};

// The fault must end on the same 1280-wide failure screen as a missing picture, with FormCreate
// returning normally.
TEST_F(StartupTest, AFaultDuringStartUpEndsOnTheFailureScreen) {
  OutOfMemoryHost failing;
  struct Reattach {
    HeadlessHost& host;
    // The destructor puts the fixture's host back even when an ASSERT returns from the test early.
    ~Reattach() { Form1.attach(&host); }
  } reattach{host};
  Form1.reset();
  my = tmy{};
  Form1.attach(&failing);
  Form1.FormCreate();  // must not throw or abort
  EXPECT_EQ(halt, 1);
  const Bitmap& shown = failing.last_image();
  ASSERT_EQ(shown.width(), 1280);
  int dark = 0;
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 400; ++x)
      if (shown.pixel(x, y) == colors::black) ++dark;
  EXPECT_GT(dark, 50);
  Form1.FormClose();
}

// Removed files start with a dot, name one of the game's own saves (an island or numbered
// challenge in island/, my, point or ach in dat2/), then .tmp and six letters or digits.
TEST_F(StartupTest, StartUpRemovesOnlyWhatTheGamesOwnSavesLeftBehind) {
  struct leftover {
    const char* file;
    bool removed;
  };
  // Kept: five characters or a '!' after .tmp, a suffix after them, no leading dot, a
  // thirteen-character or empty island name, challenge without a number, chip.dat, or an island
  // name in dat2/.
  const leftover cases[] = {
      {"island/.Palmy.dat.tmpA1b2C3", true},
      {"island/.Palmy.dat_bak.tmpZZZZZZ", true},
      {"island/.challenge3.dat_challenge.tmp000000", true},
      {"island/.challenge12.dat_challenge_bak.tmpabcdef", true},
      {"island/.パーム島.dat.tmpQwErTy", true},
      {"island/.my.dat.tmpABCDEF", true},  // "my" is a name an island may have
      {"dat2/.my.dat.tmpXyZ123", true},
      {"dat2/.my.dat.broken.tmp7hG2kL", true},
      {"dat2/.point.dat.tmpAAAAAA", true},
      {"dat2/.ach.dat.tmp999999", true},
      // A player's own hidden files that only look like one.
      {"island/.notes.tmpABCDEF", false},
      {"island/.backup.tmp123456", false},
      {"island/.Palmy.txt.tmpABCDEF", false},
      {"island/.challenge.dat_challenge.tmpABCDEF", false},
      {"island/.challengeX.dat_challenge.tmpABCDEF", false},
      {"island/.ThirteenChars.dat.tmpABCDEF", false},  // longer than an island name may be
      {"island/..dat.tmpABCDEF", false},
      {"island/.Palmy.dat.tmpABCDE", false},
      {"island/.Palmy.dat.tmpABCDE!", false},
      {"island/.my.dat.tmpABCDEF.txt", false},
      {"island/Palmy.dat.tmpABCDEF", false},
      {"dat2/.notes.tmpABCDEF", false},
      {"dat2/.chip.dat.tmpABCDEF", false},
      {"dat2/.my.dat.old.tmpABCDEF", false},
      {"dat2/.Palmy.dat.tmpABCDEF", false},  // an island file's name, but not in island/
  };
  for (const leftover& c : cases) write_text(c.file, {"mine"});
  Form1.FormCreate();
  ASSERT_EQ(halt, 0);
  for (const leftover& c : cases) EXPECT_EQ(!fs::exists(path(c.file)), c.removed) << c.file;
}
