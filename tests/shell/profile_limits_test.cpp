// dat2/my.dat always reads back: every profile field loaded at the edge of its
// reader's range, played through the game's own paths that change it, saved and
// read back. Play between two saves has no end (the profile is written when the
// game closes), so what grows stops at the reader's limit.
#include <functional>
#include <string>
#include <vector>

#include "game/catalogues/kinds.h"
#include "game/core/hint_topics.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "game/events/challenges.h"
#include "game/events/world_clock.h"
#include "game/map/cells.h"
#include "game/shell/profile.h"
#include "game/sim/islanders/loops.h"
#include "game/sim/things/ruins.h"
#include "game/sim/work/job_steps.h"
#include "game/ui/menus/books.h"
#include "game/ui/menus/menu.h"
#include "game/ui/panels/message_box.h"
#include "game/ui/ui.h"
#include "game/world/census.h"
#include "platform/files.h"
#include "tests/support/harness.h"

namespace {

constexpr int count_max = 1'000'000'000;  // the reader's counts, and +- its signed ones
constexpr int challenge = 2;              // a challenge island won by its population
constexpr int buried_ruin = 2;

// Menu entries the plays choose.
constexpr int books_food_page = 2986;
constexpr int books_page_back = 2998;
constexpr int log_font_size_entry = 2851;
constexpr int se_volume_down_entry = 2082;
constexpr int se_volume_up_entry = 2081;

// Each test starts on a small blank map placed at 50,50, where the plays below put their building,
// ruin and islanders.
class ProfileLimits : public IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    // If the base setup failed fatally, no map is loaded.
    if (HasFatalFailure()) return;
    load_ascii_map({"......", "......", "......", "......"}, 50, 50);
    show_island(52, 51);
  }

  // A profile with the new-profile values and `set` applied, written to my.dat
  // and read by the game's reader.
  void load_profile(const std::function<void()>& set) {
    // The player id and settings version are set before `set`, so a case may still override them.
    // Values reach `my` only by being written to my.dat and read back by load_my_dat.
    fresh_profile();
    my.player_id = 4242;
    my.settings_version = 2;
    set();
    load_lines(profile_to_lines());
  }
  void load_lines(const std::vector<std::string>& lines) {
    // The profile is reset before reading, so any field the reader leaves alone holds its
    // new-profile value rather than the previous case's value.
    fresh_profile();
    write_text("dat2/my.dat", lines);
    load_my_dat();
  }
  static void fresh_profile() {
    // Only the tmy_profile part of `my` is reset; the rest of the game state is left as it is.
    static_cast<tmy_profile&>(my) = tmy_profile{};
    my.se_volume = -1000;
  }

  // Saved by the game's writer and read back by its reader, whose values `my` then holds.
  ::testing::AssertionResult saves_and_reads_back() {
    // The file is read back raw and parsed by profile_from_lines. If parsing fails, its damage
    // text becomes the failure message.
    if (!save_my_dat()) return ::testing::AssertionFailure() << "not saved";
    const auto lines = read_lines(path("dat2/my.dat"));
    if (!lines) return ::testing::AssertionFailure() << "not read";
    fresh_profile();
    std::string damage;
    if (!profile_from_lines(*lines, &damage)) return ::testing::AssertionFailure() << damage;
    return ::testing::AssertionSuccess();
  }

  // The plays: each the game's own path that changes a field.
  void click(MouseButton button) {
    // Three clicks of the given button at 400,240; a count that starts at count_max must stay
    // there.
    for (int n = 0; n < 3; ++n) mouse_click(400, 240, button);
  }
  // The hour-9 test of a challenge island whose population meets its target.
  void clear_challenge() {
    my.challenge = challenge;
    my.challenge_failed = 0;
    // The cleared-challenge hint is marked unseen and no hint is open, so the clear is not skipped
    // because of an earlier hint.
    my.hint_seen[hint_topic::challenge_cleared] = 0;
    hint_open = 0;
    // The population exactly equals the target (adults only), which is the smallest population
    // that meets it.
    adults = get_challenge_target(challenge);
    children = 0;
    my.hour = 8;
    my.clock_time = clock.now_days();
    clock.advance_ms(1000);
    tick_world_clock();
    // Afterwards the challenge is reset to 0 and the hint is closed, so later plays do not run on
    // a challenge island.
    my.challenge = 0;
    close_hint_window();
  }
  static void close_hint_window() {
    hint_open = 0;
    talk_lines.clear();
    talk_topic = 0;
  }
  void finish_building() {
    // The unfinished bakery is set to stage 3 with frame_no 30, so one evaluate_town call finishes
    // it.
    const int site = place_building(build_kind::bread_bakers, 52, 50, {.finished = false});
    obj[site].stage = 3;
    frame_no = 30;
    evaluate_town();
    EXPECT_EQ(obj[site].done, 1) << "the building was finished";
  }
  void dig_up_ruin() {
    // Ruin 2 is a 1-by-1 ruin placed but unfound at 53,52, with its map cell marked. Ann is placed
    // next to it at 54,52, and message box, hint and pause are all off so dig_ruin can go ahead.
    truin& r = ruin_table[buried_ruin];
    r.name = "Old Stones";
    r.xw = r.yw = 1;
    r.x = 53;
    r.y = 52;
    r.placed = 1;
    r.found = 0;
    map_d[53][52].ruin = buried_ruin;
    my.culture_level = 1;
    const int m = place_man(54, 52, {.name = "Ann"});
    msgbox_state = hint_open = paused = 0;
    dig_ruin(m, 53, 52);
    EXPECT_EQ(r.found, 1) << "the ruin was dug up";
    // The windows and menu opened by the find are closed so the next play starts from the island.
    close_hint_window();
    msgbox_state = 0;
    close_menu();
  }
  // Open the Books, a page (drawn for a few frames), and back: the page's rate and the total.
  void read_a_book() {
    open_menu(menu_id::books);
    // Each step runs three frames so that the page actually draws. book_page is reset before
    // closing.
    run_frames(3);
    run_menu_command(books_food_page);
    run_frames(3);
    run_menu_command(books_page_back);
    run_frames(3);
    book_page = 0;
    close_menu();
  }
  static void choose(int menu, int entry) {
    open_menu(menu);
    run_menu_command(entry);
    close_menu();
  }
};

TEST_F(ProfileLimits, EachFieldPlayChangesReadsBackFromTheEdgeOfItsRange) {
  struct Case {
    const char* what;
    std::function<void()> set;    // the edge values, through my.dat
    std::function<void()> play;   // the game's path that changes them
    std::function<void()> check;  // on the values read back
  };
  // Clicks, buildings, ruins and best population stay at count_max. Item counts add 3 from the
  // bottom, log font size is clamped to 1 at the top and -3 at the bottom, and sound volume goes
  // from -10000 to -4000 going down and stays at 0 going up.
  const std::vector<Case> cases = {
      {"left clicks", [] { my.left_clicks = count_max; }, [&] { click(MouseButton::Left); },
       [] { EXPECT_EQ(my.left_clicks, count_max); }},
      {"right clicks", [] { my.right_clicks = count_max; }, [&] { click(MouseButton::Right); },
       [] { EXPECT_EQ(my.right_clicks, count_max); }},
      {"challenge clears and record",
       [] {
         my.challenge_clears[challenge] = count_max;
         // The record starts at -count_max. After the clear it must equal the target population.
         my.challenge_record[challenge] = -count_max;
       },
       [&] { clear_challenge(); },
       [] {
         EXPECT_EQ(my.challenge_clears[challenge], count_max);
         EXPECT_EQ(my.challenge_record[challenge], get_challenge_target(challenge));
         EXPECT_EQ(my.challenge_state[challenge], 2);
       }},
      {"items made, at the top", [] { my.item_book[item_kind::wheat] = count_max; },
       [] { count_made(item_kind::wheat, 3); }, [] { EXPECT_EQ(my.item_book[item_kind::wheat], count_max); }},
      {"items made, at the bottom", [] { my.item_book[item_kind::wheat] = -count_max; },
       [] { count_made(item_kind::wheat, 3); }, [] { EXPECT_EQ(my.item_book[item_kind::wheat], -count_max + 3); }},
      {"buildings finished", [] { my.build_book[build_kind::bread_bakers] = count_max; }, [&] { finish_building(); },
       [] { EXPECT_EQ(my.build_book[build_kind::bread_bakers], count_max); }},
      {"ruins found", [] { my.ruin_book[buried_ruin] = count_max; }, [&] { dig_up_ruin(); },
       [] { EXPECT_EQ(my.ruin_book[buried_ruin], count_max); }},
      {"Books rates at the top, shown at the bottom",
       [] {
         my.book_rate.fill(count_max);
         my.book_rate_shown.fill(-count_max);
         my.book_total = my.book_total_shown = -count_max;
       },
       [&] { read_a_book(); },
       [] {
         EXPECT_EQ(my.book_total, count_max) << "nine pages at the top and one real";
         // Although the rate was loaded at count_max, after reading the page it lies within 0 to
         // 100.
         EXPECT_GE(my.book_rate[book_page_id::food], 0);
         EXPECT_LE(my.book_rate[book_page_id::food], 100);
       }},
      {"Books rates at the bottom, shown at the top",
       [] {
         my.book_rate.fill(-count_max);
         my.book_rate_shown.fill(count_max);
         my.book_total = my.book_total_shown = count_max;
       },
       [&] { read_a_book(); },
       [] {
         EXPECT_GE(my.book_total, -count_max);
         // 100 / 9 is 11 in integer division, so the total may rise at most 11 above the bottom.
         EXPECT_LE(my.book_total, -count_max + 100 / 9);
       }},
      {"log font size, at the top", [] { my.log_font_size = count_max; },
       [] { choose(menu_id::log_visual, log_font_size_entry); }, [] { EXPECT_EQ(my.log_font_size, 1); }},
      {"log font size, at the bottom", [] { my.log_font_size = -count_max; },
       [] { choose(menu_id::log_visual, log_font_size_entry); }, [] { EXPECT_EQ(my.log_font_size, -3); }},
      {"sound volume, at the bottom", [] { my.se_volume = -10000; },
       [] { choose(menu_id::sound, se_volume_down_entry); }, [] { EXPECT_EQ(my.se_volume, -4000); }},
      {"sound volume, at the top", [] { my.se_volume = 0; }, [] { choose(menu_id::sound, se_volume_up_entry); },
       [] { EXPECT_EQ(my.se_volume, 0); }},
      {"best population", [] { my.best_population = count_max; },
       [&] {
         // One 30-year-old islander and 40 frames let the census run; the best population, loaded
         // at count_max, must not move.
         place_man(51, 51, {.age = 30});
         run_frames(40);
       },
       [] { EXPECT_EQ(my.best_population, count_max); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load_profile(c.set);
    // No .broken copy means the reader accepted the edge value instead of treating the file as
    // damaged.
    EXPECT_FALSE(fs::exists(path("dat2/my.dat.broken"))) << "the edge value is the reader's own";
    c.play();
    EXPECT_TRUE(saves_and_reads_back());
    c.check();
    // Messages from one play are cleared so they do not carry into the next case.
    clear_messages();
  }
}

TEST_F(ProfileLimits, EveryFieldAtEitherEdgeOfItsRangeReadsBackAfterPlay) {
  const auto ranges = profile_value_ranges();
  // There is one range for every line after the first, which is text; the file itself has
  // kProfileLines lines.
  ASSERT_EQ(ranges.size() + 1, static_cast<size_t>(kProfileLines));
  for (const bool top : {true, false}) {
    SCOPED_TRACE(top ? "every value at the top" : "every value at the bottom");
    // The first line is a name, and every other line is its range's top or bottom value.
    std::vector<std::string> lines = {"Palm"};
    for (const auto& [lo, hi] : ranges) lines.push_back(std::to_string(top ? hi : lo));
    load_lines(lines);
    EXPECT_FALSE(fs::exists(path("dat2/my.dat.broken"))) << "every value is the reader's own";
    click(MouseButton::Left);
    click(MouseButton::Right);
    clear_challenge();
    count_made(item_kind::wheat, 3);
    finish_building();
    dig_up_ruin();
    read_a_book();
    choose(menu_id::log_visual, log_font_size_entry);
    // The volume moves toward its own edge: up at the top, down at the bottom.
    choose(menu_id::sound, top ? se_volume_up_entry : se_volume_down_entry);
    run_frames(40);
    EXPECT_TRUE(saves_and_reads_back());
    clear_messages();
  }
}

}  // namespace
