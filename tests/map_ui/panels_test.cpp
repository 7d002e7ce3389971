// The window layers over the map: status bar, message log, zoom and notice
// buttons, side toolbar.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/core/hint_topics.h"
#include "game/core/map_tools.h"
#include "game/core/ui_scale.h"
#include "game/events/requests.h"
#include "game/map/generator.h"
#include "game/map/renderer.h"
#include "game/shell/form.h"
#include "game/shell/screen.h"
#include "game/sim/islanders/man.h"
#include "game/sim/work/jobs.h"
#include "game/ui/map/build_lists.h"
#include "game/ui/map/zoom_buttons.h"
#include "game/ui/menus/menu.h"
#include "game/ui/menus/new_island.h"
#include "game/ui/panels/message_box.h"
#include "game/ui/panels/message_log.h"
#include "game/ui/panels/status_bar.h"
#include "game/world/census.h"
#include "tests/support/harness.h"
#include "tests/support/picture_text.h"

namespace {
class Panels : public IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    show_island(100, 60, 32);
    msg_log.reset_all();
  }
  // A left click waiting at canvas pixel (x, y) for the layer under test.
  static void click_at(int x, int y) {
    mouse_x = x;
    mouse_y = y;
    click_latch = 1;
    MOUSE_ON = 1;
  }
};
}  // namespace

// ---- Status bar ------------------------------------------------------------------

TEST_F(Panels, StatusBarPublishesWhereThePopupAndNoticeStart) {
  draw_status_bar();
  EXPECT_EQ(ark_icon_x, 795);
  EXPECT_EQ(ark_icon_y, 424);
  EXPECT_EQ(notice_button_y, 400);
  my.build_count[build_kind::government_office] = 1;  // a Government office: the tall panel
  draw_status_bar();
  EXPECT_EQ(ark_icon_y, 414);
  EXPECT_EQ(notice_button_y, 390);
}

TEST_F(Panels, StopAndFastButtons) {
  struct row {
    int speed, paused, button_x;
    int speed_after, paused_after;
  };
  const int stop = 800 - 24 + 2, fast = 800 - 36 + 2;
  for (const row r : {row{2, 0, stop, 0, 0}, row{0, 0, stop, 0, 1}, row{0, 1, stop, 0, 0}, row{0, 1, fast, 1, 0},
                      row{3, 0, fast, 0, 0}}) {
    game_speed = r.speed;
    paused = r.paused;
    click_at(r.button_x, 5);
    draw_status_bar();
    EXPECT_EQ(game_speed, r.speed_after) << r.speed << r.paused << r.button_x;
    EXPECT_EQ(paused, r.paused_after) << r.speed << r.paused << r.button_x;
    EXPECT_EQ(click_latch, 0);
  }
  // Hidden behind the full-screen lists: no buttons.
  for (int menu : {menu_id::achievements, menu_id::people}) {
    menu_no = menu;
    game_speed = 0;
    click_at(fast, 5);
    draw_status_bar();
    EXPECT_EQ(game_speed, 0);
    EXPECT_EQ(click_latch, 1);
  }
}

TEST_F(Panels, BackToMainMenuWaitsForTheMessageWindow) {
  hint_open = 1;
  sel_man = 3;
  click_at(800 - 12 + 2, 5);
  draw_status_bar();
  EXPECT_TRUE(heard("no.wav"));
  EXPECT_TRUE(log_has("Finished message window before this button"));
  EXPECT_EQ(sel_man, 3);
  EXPECT_EQ(menu_no, menu_id::none);

  hint_open = 0;
  tool_active = 1;
  click_at(800 - 12 + 2, 5);
  draw_status_bar();
  EXPECT_EQ(menu_no, menu_id::back_to_title);
  EXPECT_EQ(sel_man, -1);
  EXPECT_EQ(tool_active, 0);
}

// The top strip's three buttons as the player sees them in the 800, 1200 and
// 1600 wide windows, idle and each one hovered: every button whole inside the
// window and at least one clear column between neighbours.
TEST_F(Panels, TheStripButtonsStandApartAndWholeInEveryWindowSize) {
  const struct {
    int mode, window_w, variant;
  } modes[] = {{0, 800, 6}, {2, 1200, 14}, {1, 1600, 1}};
  for (const auto& m : modes) {
    my.screen_mode = m.mode;
    set_screen_mode();
    ASSERT_EQ(window_w, m.window_w);
    for (const int speed : {0, 1})
      for (const int hovered : {-1, 0, 1, 2}) {
        SCOPED_TRACE(::testing::Message() << window_w << " wide, speed " << speed << ", hovered " << hovered);
        game_speed = speed;
        // Fast, Stop, Back to Main menu, left to right.
        const int bx[3] = {canvas_w - 36, canvas_w - 24, canvas_w - 12};
        const char* pictures[3] = {speed > 0 ? "icon_play2.bmp" : "icon_fast.bmp",
                                   speed > 0 ? "icon_play.bmp" : "icon_stop.bmp", "icon_exit.bmp"};
        mouse_x = hovered < 0 ? 400 : bx[hovered] + 5;
        mouse_y = hovered < 0 ? 240 : 6;
        run_frames(1);
        if (hovered < 0)
          write_world_picture("status_bar/strip_buttons_" + std::to_string(window_w) +
                              (speed > 0 ? "_fast.png" : ".png"));
        const Bitmap& shown = host.last_image();
        int first_col[3], last_col[3];
        for (int i = 0; i < 3; ++i) {
          const Bitmap& pic = get_image(pictures[i], m.variant);
          const int over = i == hovered ? 1 : 0;
          const int left = canvas_to_window_x(bx[i] + over), top = canvas_to_window_y(1 + over);
          const Color see_through = pic.transparent_color();
          first_col[i] = INT_MAX, last_col[i] = -1;
          int wrong = 0;
          for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x) {
              if (pic.pixel(x, y) == see_through) continue;
              first_col[i] = std::min(first_col[i], left + x);
              last_col[i] = std::max(last_col[i], left + x);
              // The Back button's hint frame lies over it while hovered.
              if (!over && (left + x >= window_w || shown.pixel(left + x, top + y) != pic.pixel(x, y))) wrong += 1;
            }
          EXPECT_EQ(wrong, 0) << pictures[i];
          EXPECT_LT(last_col[i], window_w) << pictures[i];
        }
        EXPECT_LT(last_col[0] + 1, first_col[1]);
        EXPECT_LT(last_col[1] + 1, first_col[2]);
      }
  }
  game_speed = 0;
}

TEST_F(Panels, CalendarLineAndChallengeLabels) {
  my.hour = 7;
  my.season = 1;
  my.day = 12;
  my.year = 3;
  my.island_name = "Elm";
  EXPECT_EQ(calendar_line(), "07:00 / Spr12,y3 / Elm island");
  my.challenge = 4;
  EXPECT_EQ(island_label(), "Elm(Challenge)");
  my.challenge_failed = 1;
  EXPECT_EQ(island_label(), "(Challenge:failed)");
  my.hint_seen[hint_topic::challenge_cleared] = 1;  // cleared wins
  EXPECT_EQ(island_label(), "(Challenge:Cleared)");
}

TEST_F(Panels, FoodUrgencyAndSupplyColours) {
  struct row {
    int year, food, adults_now, urgency;
  };
  for (const row r : {row{19, 10, 10, 0}, row{20, 0, 10, 0}, row{20, 199, 10, 3}, row{20, 200, 10, 2},
                      row{20, 249, 10, 2}, row{20, 250, 10, 1}, row{20, 300, 10, 0}}) {
    my.year = r.year;
    home_food_total = r.food;
    adults = r.adults_now;
    EXPECT_EQ(food_urgency(), r.urgency) << r.year << " " << r.food;
  }
  adults = 0;
  home_food_total = 0;
  EXPECT_EQ(home_food_colour(), rgb(255, 0, 102));
  home_food_total = 1;
  EXPECT_EQ(home_food_colour(), rgb(85, 68, 34));
  adults = 10;
  home_food_total = 45;  // 15 % of what ten adults need
  EXPECT_EQ(home_food_colour(), rgb(204, 34, 51));
}

// ---- The worker counters ------------------------------------------------------------

namespace {
// A new island founded through the game's own founding (level 1: nine founders,
// none with a job), in play and paused so nobody changes job between looks.
class WorkerCounters : public IslandTest {
 protected:
  static constexpr int founders = 9;
  static constexpr int temporary_edge = 85, free_man_edge = 130;  // the numbers' right edges in the panel

  void SetUp() override {
    IslandTest::SetUp();
    my.island_name = "Counters";
    my.island_size = 0;
    my.race = 0;
    my.play_level = 1;
    make_island();
    my.last_island = my.island_name;
    found_island();
    show_island(100, 60);
    // The welcome read to its end, as the player does.
    for (int f = 0; f < 300 && hint_open != talk_state::closed; ++f) {
      const bool answer = hint_open == talk_state::shown;
      if (answer) Form1.FormKeyDown('Z');
      run_frames(1);
      if (answer) Form1.FormKeyUp('Z');
    }
    ASSERT_EQ(hint_open, talk_state::closed);
    paused = 1;
  }

  static int panel_x(int edge) { return window_w - scale_ui_by_2(141) + scale_ui_by_2(edge); }

  // The number the panel shows right-aligned at `edge` on its first row: the
  // largest, so the longest, number whose drawing lies there whole ("12" is not
  // read as "2"); -1 when none does. Read with the mouse away from the panel.
  int shown_number(int edge) {
    mouse_to(400, 240);
    run_frames(1);
    const Bitmap& shown = host.last_image();
    const int right = panel_x(edge);
    const int bottom = window_h - scale_ui_by_2(24) + scale_ui_by_2(11);
    FontSpec f;
    f.face = ui_font_face();
    f.size_pt = scale_ui_by_2(get_font_size(6));
    f.bold = true;
    f.color = rgb(85, 68, 34);
    const Color paper = shown.pixel(right - scale_ui_by_2(22), bottom - scale_ui_by_2(4));
    int found = -1;
    for (int n = 0; n <= 99; ++n) {
      const std::string text = std::to_string(n);
      const int w = measure_text(f, text).width;
      const Rect area = test_support::rect_of(right - w - 2, bottom - scale_ui_by_2(14), w + 4, scale_ui_by_2(16));
      if (test_support::picture_has_text(shown, area, f, text, paper)) found = n;
    }
    return found;
  }

  // How many islanders hovering the counter at `edge` rings on the map; the
  // window with the rings drawn goes to `picture`.
  int ringed(int edge, const std::string& picture) {
    const int top = window_h - (scale_ui_by_2(24) - scale_ui_by_2(1));
    mouse_to(panel_x(edge) - scale_ui_by_2(15), top + scale_ui_by_2(5));
    run_frames(1);  // the islander loop clears the last rings, the panel sets this frame's
    int n = 0;
    for (int m = 1; m <= man.last; ++m) n += !man[m].name.empty() && man[m].ring >= 1 ? 1 : 0;
    run_frames(1);  // drawn
    write_world_picture("status_bar/" + picture + ".png");
    return n;
  }

  // Each counter's number, and that it is the number of islanders its hover rings.
  void expect_counters(const std::string& when, int temporary, int free) {
    SCOPED_TRACE(when);
    EXPECT_EQ(shown_number(temporary_edge), temporary) << "Temporary workers";
    EXPECT_EQ(ringed(temporary_edge, when + "_temporary_workers"), temporary) << "Temporary workers";
    EXPECT_EQ(shown_number(free_man_edge), free) << "Free Man(Except children)";
    EXPECT_EQ(ringed(free_man_edge, when + "_free_men"), free) << "Free Man(Except children)";
  }

  std::vector<int> islanders() const {
    std::vector<int> in_use;
    for (int m = 1; m <= man.last; ++m)
      if (!man[m].name.empty()) in_use.push_back(m);
    return in_use;
  }
};
}  // namespace

TEST_F(WorkerCounters, EachNumberCountsTheIslandersItsHoverRings) {
  const std::vector<int> founded = islanders();
  ASSERT_EQ(founded.size(), static_cast<size_t>(founders));
  for (int m : founded) ASSERT_EQ(man[m].job, job_id::free_man) << man[m].name;
  expect_counters("founded", 0, founders);

  // A builder at a site and a gatherer with no workplace.
  const int site = place_building(kind_named("SMALL HOUSE"), 120, 75, {.finished = false});
  add_obj_worker(site, founded[0]);
  ASSERT_EQ(man[founded[0]].target, site);
  ASSERT_EQ(man[founded[0]].job, job_id::carpenter);
  set_man_job(founded[1], job_id::lumber_jack);
  expect_counters("builder_and_gatherer", 2, founders - 2);

  // Neither counts: a carpenter with no site, a lumber jack at his centre, an
  // adult drawn to a UFO. A child gathering is a temporary worker; a jobless
  // child is no free man.
  const int centre = place_building(kind_named("Lumber Jack Center"), 125, 75);
  place_man(110, 70, {.age = 30, .job = job_id::carpenter});
  place_man(111, 70, {.age = 30, .job = job_id::lumber_jack, .work = centre});
  const int drawn = place_man(112, 70, {.age = 30});
  man[drawn].away = 1;
  place_man(113, 70, {.age = 8, .job = job_id::herb_picker});
  place_man(114, 70, {.age = 8});
  expect_counters("neither_and_children", 3, founders - 2);
}

// ---- Message log -------------------------------------------------------------------

TEST_F(Panels, LogShowsMoreLinesByScreenModeLongLogAndDeveloperView) {
  struct row {
    int mode, long_log, dev, lines;
  };
  for (const row r : {row{0, 0, 0, 4}, row{2, 0, 0, 5}, row{1, 0, 0, 6}, row{3, 0, 0, 6}, row{0, 1, 0, 7},
                      row{0, 1, 1, 12}, row{1, 1, 1, 14}}) {
    my.screen_mode = r.mode;
    my.log_long = r.long_log;
    dev_view = r.dev;
    EXPECT_EQ(log_line_count(), r.lines) << r.mode << r.long_log << r.dev;
  }
}

TEST_F(Panels, BlinkingLinesStepEachFrameOnePhaseApart) {
  frame_no = 0;
  EXPECT_EQ(log_line_colour(304, 0), 0xB55AFFu);
  EXPECT_EQ(log_line_colour(304, 1), 0xA54AFFu);
  EXPECT_EQ(log_line_colour(304, 5), 0x6600E3u);
  frame_no = 5;
  EXPECT_EQ(log_line_colour(304, 0), 0x6600E3u);
  EXPECT_EQ(log_line_colour(320, 0), 0xFF99EEu);  // cycle B is five phases on
  EXPECT_EQ(log_line_colour(312, 11), 0x00FF00u);  // rainbow over 12 phases
  EXPECT_EQ(log_line_colour(310, 3), 0xDDCCFFu);  // pink2 over 8 phases
  EXPECT_EQ(log_line_colour(4, 0), 0xCCCCCCu);    // a name outside the table reads silver
}

TEST_F(Panels, ALogLineNamingAnIslanderSelectsHim) {
  const int m = place_man(100, 60, {.name = "Ann"});
  add_message_ex("Ann is hungry", "", "silver", "", m, 0);
  // The newest line sits just above the bottom of the log.
  click_at(5, 469);
  draw_messages();
  EXPECT_EQ(sel_man, m);
  EXPECT_EQ(menu_no, menu_id::islander);

  // Not while a map tool is armed.
  close_menu();
  sel_man = -1;
  tool_active = 1;
  click_at(5, 469);
  draw_messages();
  EXPECT_EQ(sel_man, -1);
  EXPECT_EQ(click_latch, 1);

  // An islander who has left: the click only clears the selection.
  tool_active = 0;
  man[m] = man[-1];
  sel_obj = 4;
  click_at(5, 469);
  draw_messages();
  EXPECT_EQ(sel_man, -1);
  EXPECT_EQ(sel_obj, -1);
  EXPECT_EQ(menu_no, menu_id::none);
}

// ---- Zoom and notice buttons -----------------------------------------------------

TEST_F(Panels, ZoomStepsBothWays) {
  const int levels[] = {4, 8, 16, 32, 48, 64, 80, 96, 112, 128};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(next_zoom(levels[i], true), levels[i < 9 ? i + 1 : 9]);
    EXPECT_EQ(next_zoom(levels[i], false), levels[i > 0 ? i - 1 : 0]);
  }
  EXPECT_EQ(next_zoom(0, true), 8);
}

TEST_F(Panels, AHeldZoomKeyStepsOnceAndHiddenButtonsStillTakeClicks) {
  my.zoom_target = 32;
  zoom_in_key = 1;
  draw_zoom_buttons();
  draw_zoom_buttons();
  EXPECT_EQ(my.zoom_target, 48);
  EXPECT_EQ(zoom_in_key, 2);

  my.ui_icon_style = 0;
  menu_no = menu_id::option;  // hides the buttons in the list style
  mouse_x = 785;
  mouse_y = zoom_out_button_top() + 3;
  MOUSE_ON = 1;
  draw_zoom_buttons();
  EXPECT_EQ(my.zoom_target, 32);
  EXPECT_EQ(mouse_on_zoom, 1);
  EXPECT_EQ(MOUSE_ON, 0);
  EXPECT_EQ(zoom_in_button_top(), 107);
  my.ui_icon_style = 1;
  EXPECT_EQ(zoom_in_button_top(), 44);
  EXPECT_EQ(zoom_out_button_top(), 75);
}

// The zoom buttons on the window image while the back-to-title question is open:
// hidden behind it in the list style, opened by the Back button or by Escape;
// the icon style keeps them.
TEST_F(Panels, TheZoomButtonsHideBehindTheBackToTitleQuestionInTheListStyle) {
  // Most of a button's inside is its black face; the sign is small.
  auto shown = [this](int top) {
    const Bitmap& image = host.last_image();
    int black = 0, all = 0;
    for (int y = canvas_to_window_y(top + 2); y < canvas_to_window_y(top + 26); ++y)
      for (int x = canvas_to_window_x(canvas_w - 21); x < canvas_to_window_x(canvas_w - 9); ++x, ++all)
        black += image.pixel(x, y) == colors::black;
    return black * 2 > all;
  };
  const struct {
    int style;
    bool by_escape;
    bool shown_with_question;
  } cases[] = {{0, false, false}, {0, true, false}, {1, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "style " << c.style << (c.by_escape ? ", Escape" : ", Back button"));
    my.ui_icon_style = c.style;
    close_menu();
    mouse_x = 400, mouse_y = 300;
    run_frames(2);
    EXPECT_TRUE(shown(zoom_in_button_top()));
    EXPECT_TRUE(shown(zoom_out_button_top()));
    if (c.by_escape) {
      Form1.FormKeyDown(vk::Escape);
      Form1.FormKeyUp(vk::Escape);
    } else {
      click_at(canvas_w - 12 + 5, 6);
    }
    run_frames(2);
    ASSERT_EQ(menu_no, menu_id::back_to_title);
    write_world_picture(std::string("zoom_buttons/back_to_title_") + (c.style ? "icons" : "list") +
                        (c.by_escape ? "_escape.png" : ".png"));
    EXPECT_EQ(shown(zoom_in_button_top()), c.shown_with_question);
    EXPECT_EQ(shown(zoom_out_button_top()), c.shown_with_question);
  }
}

TEST_F(Panels, TheNoticeButtonShowsWhileAnEventWaitsAndNothingIsOpen) {
  draw_status_bar();  // places the button
  event_pending = 5;
  for (int menu : {menu_id::main_menu, menu_id::none}) {
    menu_no = menu;
    forget_sounds();
    mouse_x = 790;
    mouse_y = notice_button_y + 5;
    MOUSE_ON = 1;
    draw_zoom_buttons();
    EXPECT_EQ(heard("pop.wav"), menu == menu_id::none);
    EXPECT_EQ(my.info_seen, menu == menu_id::none ? 1 : 0);
  }
}

// ---- Side toolbar ------------------------------------------------------------------

TEST_F(Panels, ToolbarIconsStackWithoutGapsAndTheActiveOneCloses) {
  my.ui_icon_style = 1;
  frame_no = 1;
  menu_count_house = 0;
  menu_count_center = 1;
  const int row2 = 110 + 22 + 5;  // the second icon in the 800 x 480 window
  click_at(780, row2);
  draw_side_toolbar();
  EXPECT_EQ(menu_no, menu_id::center);
  EXPECT_EQ(mouse_on_toolbar, 1);
  // The FIELD icon is always first; clicked while its list is open it closes it.
  const int row1 = 110 + 5;
  click_at(780, row1);
  draw_side_toolbar();
  EXPECT_EQ(menu_no, menu_id::field);
  click_at(780, row1);
  draw_side_toolbar();
  EXPECT_EQ(menu_no, menu_id::none);
  EXPECT_TRUE(heard("click_c4.wav"));
}

TEST_F(Panels, TheDestroyIconChoosesAndDropsTheTool) {
  my.ui_icon_style = 1;
  frame_no = 1;
  // FIELD and DESTROY only: DESTROY is the second row.
  const int row2 = 110 + 22 + 5;
  click_at(780, row2);
  draw_side_toolbar();
  EXPECT_EQ(sel_build, destroy_kind);
  EXPECT_EQ(tool_mode, map_tool::destroy);
  click_at(780, row2);
  draw_side_toolbar();
  EXPECT_EQ(sel_build, -1);
  EXPECT_EQ(tool_active, 0);

  hint_open = 1;
  forget_sounds();
  enter_destroy_mode();
  EXPECT_TRUE(heard("no.wav"));
  EXPECT_EQ(sel_build, -1);
}

TEST_F(Panels, TheCatalogueRefreshRunsEveryThirtyFramesInBothStyles) {
  for (int style : {0, 1}) {
    my.ui_icon_style = style;
    held_item_kinds = 77;
    frame_no = 31;
    draw_side_toolbar();
    EXPECT_EQ(held_item_kinds, 77);
    frame_no = 60;
    draw_side_toolbar();
    EXPECT_EQ(held_item_kinds, count_held_item_kinds()) << style;
    EXPECT_EQ(mouse_on_toolbar, 0);
  }
}

// ---- What the player sees ------------------------------------------------------------

TEST_F(Panels, APictureOfTheMapInterface) {
  my.ui_icon_style = 1;
  my.island_name = "Elm";
  const int house = place_building(kind_named("BRICK HOUSE"), 98, 58);
  redraw_obj_cells(house);
  const int m = place_man(101, 60, {.home = house, .name = "Ann"});
  add_message_ex("Ann is hungry", "", "pink2", "", m, 0);
  add_message_color("Finished building", "", "green");
  sel_obj = house;
  sel_build = kind_named("BRICK HOUSE");
  tool_mode = map_tool::place_house;
  tool_active = 1;
  mouse_x = 500;
  mouse_y = 300;
  run_frames(3);
  write_world_picture("map_ui/interface.png");
  EXPECT_EQ(place_blocked, 0);
  EXPECT_GT(ark_icon_x, 0);
}
