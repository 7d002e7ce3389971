// OPTION and its pages: which entries show from where, what each setting command
// changes and says, the [MOD] locks, the window size, leaving the island and the
// backup reload.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/background_write.h"
#include "game/core/core.h"
#include "game/core/dev.h"
#include "game/core/hint_topics.h"
#include "game/map/island_file.h"
#include "game/map/island_list.h"
#include "game/catalogues/kinds.h"
#include "game/sim/islanders/man.h"
#include "game/ui/menus/menu.h"
#include "game/ui/panels/message_box.h"
#include "tests/support/harness.h"

namespace {
using captions = std::vector<std::string>;

// Drives the option menus through the test harness. Each test sets fields of the shared game state
// `my` and a few globals, opens a page with open_menu, fires entries by number, and then reads
// menu_table, menu_no, the message log, and the host's recorded questions and window. The Options
// fixture can put an island named Sun in play. Table-driven tests reopen the page between cases
// and tag each case with SCOPED_TRACE. BackupReload writes a backup holding two islanders and then
// adds two more, so a rewind shows as four going back to two; islanders counts the named man slots
// from 1 to man.last.
int islanders() {
  int n = 0;
  for (int m = 1; m <= man.last; ++m)
    if (!man[m].name.empty()) n += 1;
  return n;
}

class Options : public GameTest {
 protected:
  // Base SetUp runs first so the harness exists before use_stand_ins changes it.
  void SetUp() override {
    GameTest::SetUp();
    use_stand_ins();
  }
  // Fires a menu entry by its number in menu_table, as a mouse click on that entry would.
  void click(int k) { run_menu_command(k); }
  // An island "Sun" in play with `people` islanders.
  void play_island(int people) {
    // game_state 2 is the in-play value: Quit GAME is expected to drop it to 0, and a backup
    // reload to keep it at 2.
    my.game_state = 2;
    // Both names are Sun, so saves land in island/Sun.dat and island/Sun.dat_bak, which the backup
    // tests check on disk.
    my.last_island = my.island_name = "Sun";
    my.play_level = 3;
    // Year 4 is what the backup label later reads back as "Year 4 Spring".
    my.year = 4;
    // Each islander stands on its own x from 100 upward, so islanders() afterwards equals people.
    for (int i = 0; i < people; ++i) place_man(100 + i, 60, {.age = 20});
  }
};

// Each flag sets one global that the OPTION page reads when it opens. shown is the full ordered
// list of visible captions, page title first and ">Back" last.
struct origin_case {
  const char* name;
  bool from_title;
  int icon_style;
  bool city_hall;
  bool dev_view;
  bool dev_mode;
  bool achieved;
  captions shown;
};

// From the title only the four common pages show. In play, the play level, MANUAL, Evolution List
// and Quit GAME are added. Achievement needs achieve_any, People List needs a city hall, and the
// icon style drops Evolution List and People List even with a city hall. The developer view adds
// three entries, and the developer code adds CREATIVE MODE even at the title.
TEST_F(Options, TheEntriesFollowWhereOptionWasOpened) {
  const origin_case cases[] = {
      {"title", true, 0, false, false, false, true, {"OPTION", "LANGUAGE", "SCREEN", "SOUND", "CONFIG", ">Back"}},
      {"island",
       false,
       0,
       false,
       false,
       false,
       false,
       {"OPTION", "PLAY LEVEL=NOMAL", "MANUAL", "LANGUAGE", "SCREEN", "SOUND", "CONFIG", "Evolution List", "Quit GAME",
        ">Back"}},
      {"achievements",
       false,
       0,
       false,
       false,
       false,
       true,
       {"OPTION", "PLAY LEVEL=NOMAL", "MANUAL", "LANGUAGE", "SCREEN", "SOUND", "CONFIG", "Achievement",
        "Evolution List", "Quit GAME", ">Back"}},
      {"icon style",
       false,
       1,
       true,
       false,
       false,
       false,
       {"OPTION", "PLAY LEVEL=NOMAL", "MANUAL", "LANGUAGE", "SCREEN", "SOUND", "CONFIG", "Quit GAME", ">Back"}},
      {"city hall",
       false,
       0,
       true,
       false,
       false,
       false,
       {"OPTION", "PLAY LEVEL=NOMAL", "MANUAL", "LANGUAGE", "SCREEN", "SOUND", "CONFIG", "Evolution List",
        "People List", "Quit GAME", ">Back"}},
      {"developer view",
       false,
       0,
       false,
       true,
       false,
       false,
       {"OPTION", "PLAY LEVEL=NOMAL", "MANUAL", "LANGUAGE", "SCREEN", "SOUND", "CONFIG", "Evolution List", "Quit GAME",
        "MESSAGE BOARD", "tip", "RUIN VIEW", ">Back"}},
      {"developer mode",
       true,
       0,
       false,
       false,
       true,
       false,
       {"OPTION", "LANGUAGE", "SCREEN", "SOUND", "CONFIG", "CREATIVE MODE=0", ">Back"}},
  };
  for (const origin_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a cleared world so one case's island state cannot leak into the next.
    reset_world();
    if (!c.from_title) play_island(0);
    options_from_title = c.from_title ? 1 : 0;
    my.ui_icon_style = c.icon_style;
    my.build_count[build_kind::city_hall] = c.city_hall ? 1 : 0;
    dev_view = c.dev_view ? 1 : 0;
    // Any player_id other than developer_code() counts as an ordinary player; 0 is used here.
    my.player_id = c.dev_mode ? developer_code() : 0;
    my.achieve_any = c.achieved ? 1 : 0;
    open_menu(menu_id::option);
    EXPECT_EQ(shown_menu_captions(), c.shown);
    // Entry 199 is the Back entry in every variant, and menu_back_entry pointing at it makes a
    // right click fire Back.
    EXPECT_EQ(menu_table[199].is_back, 1);
    EXPECT_EQ(menu_back_entry, 199) << "a right click leaves";
  }
}

// Where Back goes depends on the origin. From the title it goes to the title page and clears both
// flags. In play with the normal UI it goes to the main menu, and with the icon style it closes
// the menu altogether.
TEST_F(Options, BackReturnsWhereOptionCameFrom) {
  my.island_started = 1;
  options_from_title = 1;
  option_open = 1;
  open_menu(menu_id::option);
  // A round trip through LANGUAGE (183, whose page Back is 2069) must keep options_from_title,
  // since 199 afterwards still goes to the title.
  click(183);
  ASSERT_EQ(menu_no, menu_id::language);
  click(2069);
  ASSERT_EQ(menu_no, menu_id::option);
  click(199);
  EXPECT_EQ(menu_no, menu_id::title);
  EXPECT_EQ(options_from_title, 0);
  EXPECT_EQ(option_open, 0);

  // options_from_title was already cleared by the first Back, so this OPTION counts as opened in
  // play.
  play_island(0);
  open_menu(menu_id::option);
  click(199);
  EXPECT_EQ(menu_no, menu_id::main_menu);
  my.ui_icon_style = 1;
  open_menu(menu_id::option);
  click(199);
  EXPECT_EQ(menu_no, menu_id::none);

  // Every page of OPTION leads back to it.
  struct page {
    int entry, menu, back;
  };
  // Each row pairs an OPTION entry with the page it opens and that page's own Back entry.
  // menu_back_entry is checked too, so a right click also returns.
  const page pages[] = {{182, menu_id::manual, 2059},
                        {184, menu_id::screen, 2519},
                        {185, menu_id::sound, 2089},
                        {186, menu_id::config, 2529},
                        {189, menu_id::evolution, 2759}};
  my.ui_icon_style = 0;
  for (const page& p : pages) {
    SCOPED_TRACE(p.menu);
    open_menu(menu_id::option);
    click(p.entry);
    ASSERT_EQ(menu_no, p.menu);
    EXPECT_EQ(menu_back_entry, p.back);
    click(p.back);
    EXPECT_EQ(menu_no, menu_id::option);
  }
}

// One click up from -1000 reaches the top of 0, shown as 50. Six clicks down end clamped at -4000,
// shown as 10, so the extra clicks change nothing.
TEST_F(Options, SoundVolumeStepsAndMusicSwitches) {
  my.se_volume = -1000;
  open_menu(menu_id::sound);
  click(2081);
  EXPECT_EQ(my.se_volume, 0);
  EXPECT_EQ(messages().back(), "SE Volume = 50");
  click(2081);
  EXPECT_EQ(my.se_volume, 0) << "stays at the top";
  for (int i = 0; i < 6; ++i) click(2082);
  EXPECT_EQ(my.se_volume, -4000) << "stays at the bottom";
  EXPECT_EQ(messages().back(), "SE Volume = 10");

  // In the BGM group, colour 1 marks the chosen entry and the other entries drop to 0.
  click(2086);
  EXPECT_EQ(my.bgm_off, 1);
  EXPECT_EQ(messages().back(), "BGM = OFF");
  EXPECT_EQ(menu_table[2086].color, 1);
  EXPECT_EQ(menu_table[2085].color, 0);
  // Choosing a volume while the music is off logs two lines, first switching it on and then naming
  // the volume.
  click(2084);
  EXPECT_EQ(my.bgm_off, 0) << "choosing a volume switches the music on";
  EXPECT_EQ(my.bgm_low, 1);
  EXPECT_EQ((captions{messages().end() - 2, messages().end()}), (captions{"BGM = ON", "BGM VOLUME = LOW"}));
  EXPECT_EQ(menu_table[2084].color, 1);
  EXPECT_EQ(menu_table[2083].color, 0);

  click(2088);
  EXPECT_EQ(my.ambient_off, 1);
  EXPECT_EQ(messages().back(), "Environmental sound BROWN NOIZE = OFF");
  EXPECT_EQ(menu_table[2088].color, 1);
  click(2087);
  EXPECT_EQ(my.ambient_off, 0);
  EXPECT_EQ(menu_no, menu_id::sound);

  // Opened from the title, the ambient pair is hidden.
  options_from_title = 1;
  open_menu(menu_id::sound);
  EXPECT_EQ(menu_table[2087].visible, 0) << "no ambience at the title";
  EXPECT_EQ(menu_table[2088].visible, 0);
}

// field points at the `my` member that the entry changes, after is its expected value, and line is
// the message it logs.
struct setting_case {
  int menu;
  int entry;
  int* field;
  int after;
  const char* line;
  const char* caption;  // the entry's caption after the page reopened
  int color;            // its colour preset then
};

// Cases run in order without a reset, so each second entry of a pair (2853 after 2854, 2871 after
// 2872) undoes the first. At 30% with no challenge all three [MOD] switches are open, and the seen
// hint makes entry 2856 visible. [MOD] entries switched on take colour 7.
TEST_F(Options, EachSettingChangesItsFieldSaysSoAndReopensItsPage) {
  play_island(0);
  achieve_percent = 30;
  my.hint_seen[hint_topic::gear_factory_done] = 1;
  const setting_case cases[] = {
      {menu_id::log_visual, 2851, &my.log_font_size, 1, "Log font on lower left of screen : Size = VeryBig",
       "LOG FONT SIZE = VeryBig", 0},
      {menu_id::log_visual, 2852, &my.log_font_thin, 1, "Log font on lower left of screen = bold : OFF",
       "LOG FONT BOLD", 0},
      {menu_id::log_visual, 2854, &my.log_long, 1,
       "The line length of the log on the lower left of the screen has been increased", "LOG LENGTH = LONG", 1},
      {menu_id::log_visual, 2853, &my.log_long, 0,
       "The line length of the log on the lower left of the screen has been made normal", "LOG LENGTH = NOMAL", 1},
      {menu_id::log_visual, 2856, &my.log_auto_employ_dead, 1, "Auto Employer's death log was turned on",
       "LOG \"Auto employ dead\"=ON", 1},
      {menu_id::ui_style, 2872, &my.ui_icon_style, 1,
       "UI = Icon style. Changed construction menu in game to icon type. Construction menu is always displayed.",
       "Icon style", 1},
      {menu_id::ui_style, 2871, &my.ui_icon_style, 0,
       "UI = Nomal style (Default). Restored construction menu in game to normal type. Right-click in empty space to "
       "open Construction menu.",
       "Nomal style (default)", 1},
      {menu_id::ui_style, 2873, &my.minimap_jump, 1,
       "Minimup jump = ON : Now when you click on a mini-map, you jump to that point.", "MiniMap Jump:  ON", 1},
      {menu_id::config, 2521, &my.fire_off, 1, "FIRE > OFF : fire does not occur (Except challenge)",
       "FIRE CONGIF:  OFF", 0},
      {menu_id::config, 2522, &my.hurricane_off, 1, "HURRICANE > OFF : hurricane does not occur (Except challenge)",
       "HURRICANE CONGIF:  OFF", 0},
      {menu_id::config, 2523, &my.illness_off, 1, "ILLNESS > OFF : illness does not occur (Except challenge)",
       "ILL CONGIF:  OFF", 0},
      {menu_id::config, 2524, &my.center_auto_quit, 1,
       "Auto quit in Center = OFF : Employer will continue to work even when employer get all the materials at some "
       "\"Center\" facilities.",
       "Auto quit in Center:  OFF", 0},
      {menu_id::config, 2525, &my.mod_balloon, 1,
       "[MOD]BALLOON > ON : You can use the balloon from the start.(Game balance may be broken.) ",
       "[MOD] Balloon:  ON", 7},
      {menu_id::config, 2526, &my.mod_no_bad_env, 1,
       "[MOD]Eliminate bad environment > ON : It's a mode that doesn't harm the environment. (Game balance may be "
       "broken). ",
       "[MOD] Eliminate bad environment:  ON", 7},
      {menu_id::config, 2527, &my.mod_auto_employ_all, 1,
       "[MOD]M.A.Employ > ON : This mode opens the auto employment function to most facilities from the start of the "
       "game (Game balance may be broken). ",
       "[MOD] Mighty Auto Employ:  ON", 7},
  };
  for (const setting_case& c : cases) {
    SCOPED_TRACE(c.entry);
    open_menu(c.menu);
    // ASSERT stops the case before a click on an entry that is hidden.
    ASSERT_EQ(menu_table[c.entry].visible, 1);
    click(c.entry);
    EXPECT_EQ(*c.field, c.after);
    EXPECT_EQ(messages().back(), c.line);
    EXPECT_EQ(menu_no, c.menu);
    EXPECT_EQ(menu_table[c.entry].caption_en, c.caption);
    EXPECT_EQ(menu_table[c.entry].color, c.color);
  }
  // A second click on a switch turns it back, with the other line.
  open_menu(menu_id::config);
  // fire_off is 1 after the table, so this click is the switch's second. Note the ON caption has
  // one space after the colon where the OFF caption has two.
  click(2521);
  EXPECT_EQ(my.fire_off, 0);
  EXPECT_EQ(messages().back(), "FIRE > ON : fire may occur (default setting)");
  EXPECT_EQ(menu_table[2521].caption_en, "FIRE CONGIF: ON");
  EXPECT_EQ(menu_table[2521].color, 1);
}

// A fresh fixture shows the page's defaults: font size Big, normal length, and no 2856 line.
TEST_F(Options, TheLogPageHidesWhatDoesNotApply) {
  open_menu(menu_id::log_visual);
  EXPECT_EQ(shown_menu_captions(), (captions{"LOG Visual", "LOG FONT SIZE = Big", "LOG FONT BOLD", "LOG LENGTH = NOMAL",
                                             "LOG LENGTH = LONG", ">Back"}))
      << "no automatic-employment line before its hint";
  // With lang 1, caption carries the localized text while caption_en keeps the English one.
  my.lang = 1;
  open_menu(menu_id::log_visual);
  EXPECT_EQ(menu_table[2852].visible, 0) << "Japanese log text has no bold switch";
  EXPECT_EQ(menu_table[2851].caption, "ログの文字サイズ = 大");
}

struct lock_case {
  int percent;
  int challenge;
  // A locked switch keeps its entry but cannot be changed.
  int balloon, no_bad_env, auto_employ;  // states: 0 open, 1 locked
  const char* balloon_caption;
  const char* auto_employ_caption;
};

// The thresholds in the cases are 10% for Mighty Auto Employ, 20% for Balloon and 25% for
// Eliminate bad environment. On challenge 3, only Balloon stays open at 30%; on challenge 10, all
// three are locked. A challenge lock keeps the ": OFF" caption, while an achievement lock shows
// the needed percentage.
TEST_F(Options, ModSwitchesNeedAchievementsAndStayLockedOnChallengeIslands) {
  play_island(0);
  const lock_case cases[] = {
      {9, 0, 1, 1, 1, "[MOD] Balloon (need: Achievemt 20%)", "[MOD] Mighty Auto Employ (need: Achievemt 10%)"},
      {10, 0, 1, 1, 0, "[MOD] Balloon (need: Achievemt 20%)", "[MOD] Mighty Auto Employ: OFF"},
      {15, 0, 1, 1, 0, "[MOD] Balloon (need: Achievemt 20%)", "[MOD] Mighty Auto Employ: OFF"},
      {20, 0, 0, 1, 0, "[MOD] Balloon: OFF", "[MOD] Mighty Auto Employ: OFF"},
      {25, 0, 0, 0, 0, "[MOD] Balloon: OFF", "[MOD] Mighty Auto Employ: OFF"},
      {30, 3, 0, 1, 1, "[MOD] Balloon: OFF", "[MOD] Mighty Auto Employ: OFF"},
      {30, 10, 1, 1, 1, "[MOD] Balloon: OFF", "[MOD] Mighty Auto Employ: OFF"},
  };
  for (const lock_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.percent) + "% on challenge " + std::to_string(c.challenge));
    achieve_percent = c.percent;
    my.challenge = c.challenge;
    open_menu(menu_id::config);
    EXPECT_EQ(menu_table[2525].state, c.balloon);
    EXPECT_EQ(menu_table[2526].state, c.no_bad_env);
    EXPECT_EQ(menu_table[2527].state, c.auto_employ);
    EXPECT_EQ(menu_table[2525].caption_en, c.balloon_caption);
    EXPECT_EQ(menu_table[2527].caption_en, c.auto_employ_caption);
  }
  // This still holds the last case, where challenge 10 has locked it but its caption reads OFF.
  EXPECT_EQ(menu_table[2526].caption_en, "[MOD] Eliminate bad environment: OFF");
  // 24% is one below that switch's threshold, so its caption switches to the need text.
  achieve_percent = 24;
  my.challenge = 0;
  open_menu(menu_id::config);
  EXPECT_EQ(menu_table[2526].caption_en, "[MOD] Eliminate bad environmen (need: Achievemt 25%)");

  // From the title, the page keeps only the four game switches and Back; the [MOD] entries and the
  // backup reload are hidden.
  options_from_title = 1;
  open_menu(menu_id::config);
  EXPECT_EQ(shown_menu_captions(), (captions{"CONFIG", "FIRE CONGIF: ON", "HURRICANE CONGIF: ON", "ILL CONGIF: ON",
                                             "Auto quit in Center: ON", ">Back"}));
}

// Entry 191 must save before clearing the islanders. Loading Sun.dat again afterwards brings back
// the three that were in play.
TEST_F(Options, QuitGameSavesAndReturnsToTheTitle) {
  play_island(3);
  option_open = 1;
  open_menu(menu_id::option);
  click(191);
  EXPECT_EQ(my.game_state, 0);
  EXPECT_EQ(menu_no, menu_id::none);
  EXPECT_EQ(option_open, 0);
  EXPECT_EQ(scene, -1) << "the title picture comes next";
  EXPECT_EQ(islanders(), 0);
  ASSERT_TRUE(load_island("Sun.dat", 0));
  EXPECT_EQ(islanders(), 3) << "saved before it was cleared";
}

// Entry 195 steps creative_mode 0 to 1 to 2 and back to 0, rewriting its caption each time; entry
// 194 flips ruin_view.
TEST_F(Options, CreativeModeCyclesAndRuinViewToggles) {
  my.player_id = developer_code();
  dev_view = 1;
  play_island(0);
  open_menu(menu_id::option);
  for (int expected : {1, 2, 0}) {
    click(195);
    EXPECT_EQ(creative_mode, expected);
    EXPECT_EQ(menu_table[195].caption, "CREATIVE MODE=" + std::to_string(expected));
  }
  click(194);
  EXPECT_EQ(ruin_view, 1);
  click(194);
  EXPECT_EQ(ruin_view, 0);
}

class BackupReload : public Options {
 protected:
  void SetUp() override {
    Options::SetUp();
    play_island(2);
    // Argument 1 writes the backup file rather than the island file.
    save_island(1);  // the yearly backup: two islanders
    wait_for_background_writes();  // the backup is written off the frame
    ASSERT_TRUE(fs::exists(path("island/Sun.dat_bak")));
    // Two more islanders make four in play against the two in the backup.
    place_man(110, 60, {.age = 30});
    place_man(111, 60, {.age = 30});
    // The config page holds the reload entry 2528.
    open_menu(menu_id::config);
  }
  // The island file is written by a save after the reload.
  bool later_save_writes() {
    fs::remove(path("island/Sun.dat"));
    save_island(0);
    return fs::exists(path("island/Sun.dat"));
  }
};

// An answer is queued before each click because the question is asked inside the click. A refusal
// leaves all four islanders in place; an acceptance brings back the two from the backup while the
// name, game_state and open page stay.
TEST_F(BackupReload, AskedFirstAndThenTheIslandRewinds) {
  EXPECT_EQ(menu_table[2528].sub, "Data : Year 4 Spring");
  host.queue_answer(false);
  click(2528);
  ASSERT_EQ(host.questions().size(), 1u);
  EXPECT_NE(host.questions()[0].text.find("Backup data date > Year 4 Spring"), std::string::npos);
  EXPECT_NE(host.questions()[0].text.find("lost.\n\nBackup"), std::string::npos);
  EXPECT_EQ(islanders(), 4) << "No changes nothing";

  host.queue_answer(true);
  click(2528);
  EXPECT_EQ(islanders(), 2);
  EXPECT_EQ(my.island_name, "Sun") << "the island keeps its name";
  EXPECT_EQ(my.game_state, 2);
  EXPECT_EQ(menu_no, menu_id::config) << "the menu stays";
  EXPECT_TRUE(later_save_writes());
}

// The cases share one fixture: the first deletes the backup, and the second writes a file that
// cannot be read as an island. Both must log "No backup file", play no.wav, keep the four
// islanders, and leave island_load_failed at 0.
TEST_F(BackupReload, AMissingOrDamagedBackupChangesNothing) {
  struct backup_case {
    const char* name;
    bool remove;
    bool damage;
  };
  for (const backup_case& c : {backup_case{"missing", true, false}, backup_case{"damaged", false, true}}) {
    SCOPED_TRACE(c.name);
    if (c.remove) fs::remove(path("island/Sun.dat_bak"));
    if (c.damage) write_text("island/Sun.dat_bak", {"12", "not a number"});
    // Cleared so that heard() sees only this case's sounds.
    forget_sounds();
    host.queue_answer(true);
    click(2528);
    EXPECT_EQ(messages().back(), "No backup file");
    EXPECT_TRUE(heard("no.wav"));
    EXPECT_EQ(islanders(), 4) << "the island in play stays";
    EXPECT_EQ(island_load_failed, 0);
    EXPECT_TRUE(later_save_writes());
  }
  // Without a backup label nothing is asked.
  my.backup_label.clear();
  const size_t asked = host.questions().size();
  open_menu(menu_id::config);
  click(2528);
  EXPECT_EQ(host.questions().size(), asked);
  EXPECT_EQ(messages().back(), "No backup file");
}

class WindowSize : public IslandTest {};

// 2831 starts out current, marked by ">" and colour 1. Entry 2833 changes screen_mode and plays
// its sound at once, but window_w only follows after a frame, at 1600 by 960. The marker then
// moves to the chosen entry.
TEST_F(WindowSize, AChosenSizeReachesTheWindowAfterTheFrame) {
  open_menu(menu_id::window_size);
  EXPECT_EQ(shown_menu_captions(),
            (captions{"Window Size", ">800x480", "960x720", "1280x960", "FULL SCREEN 0", "FULL SCREEN 1", ">Back"}));
  EXPECT_EQ(menu_table[2831].color, 1);
  run_menu_command(2833);
  EXPECT_EQ(my.screen_mode, 1);
  EXPECT_TRUE(heard("1.wav"));
  EXPECT_EQ(window_w, 800) << "the window changes after the frame";
  run_frames(1);
  EXPECT_EQ(window_w, 1600);
  EXPECT_EQ(window_h, 960);
  EXPECT_EQ(menu_no, menu_id::window_size);
  EXPECT_EQ(menu_table[2833].caption, ">1280x960");
  EXPECT_EQ(menu_table[2831].caption, "800x480");
  // 2839 is this page's Back, leading to SCREEN.
  run_menu_command(2839);
  EXPECT_EQ(menu_no, menu_id::screen);
}

// Centred in the usable area, the 1600 by 960 client would sit at x (1366-1600)/2 = -117 and y
// 28+(740-960)/2 = -82. Instead, x 1 and y 28+24 match the frame sizes given, placing the title
// bar just below the panel.
TEST_F(WindowSize, OnASmallScreenTheTitleBarStaysOnTheScreenInEveryMode) {
  // A 1366 x 768 screen with a 28 pixel panel along the top.
  host.set_desktop_size({1366, 768});
  host.set_usable_area({0, 28, 1366, 740});
  host.set_window_frame({1, 24, 1, 1});
  show_island(100, 60);
  open_menu(menu_id::window_size);
  // The frames let the menu settle before the caption click; the two frames after it let the mode
  // change reach the host window.
  run_frames(3);
  ASSERT_TRUE(click_menu_entry("1280x960"));
  run_frames(2);
  ASSERT_EQ(my.screen_mode, 1);
  EXPECT_EQ(host.window().client.w, 1600);
  EXPECT_EQ(host.window().client.h, 960);
  // Centred it would start at (-117, -82): the title bar goes just below the panel.
  EXPECT_EQ(host.window().position.x, 1);
  EXPECT_EQ(host.window().position.y, 28 + 24);
  // F4 steps through the others.
  const struct {
    int mode;
    ScreenPoint at;
  } cases[] = {
      {2, {83, 52}},  // fits, but centred its title bar would be under the panel
      {3, {0, 0}},    // screen-sized, without a frame
      {4, {0, 0}},
      {0, {283, 158}},
  };
  // Each F4 press advances screen_mode through 2, 3, 4 and back to 0, checking the window position
  // after each step.
  for (const auto& c : cases) {
    press_key(vk::F4);
    ASSERT_EQ(my.screen_mode, c.mode);
    EXPECT_EQ(host.window().position.x, c.at.x) << c.mode;
    EXPECT_EQ(host.window().position.y, c.at.y) << c.mode;
  }
}
}  // namespace
