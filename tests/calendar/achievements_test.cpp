// The achievement table, the daily award and its banner.
#include <algorithm>
#include <string>
#include <vector>

#include "game/core/sound.h"
#include "game/core/surfaces.h"
#include "game/events/achievements.h"
#include "game/events/challenges.h"
#include "game/events/launcher.h"
#include "game/world/census.h"
#include "tests/calendar/calendar_fixture.h"

namespace {

using AchievementTest = ChallengeCalendarTest;

// Expands inclusive ranges: {{1, 3}, {5, 5}} gives 1, 2, 3, 5.
std::vector<int> ids_from(std::initializer_list<std::pair<int, int>> ranges) {
  std::vector<int> ids;
  for (const auto& [a, b] : ranges)
    for (int i = a; i <= b; ++i) ids.push_back(i);
  return ids;
}

TEST_F(AchievementTest, TheTableHolds161AchievementsAnd34KeysInOrder) {
  init_achieve_table();
  std::vector<int> defined;
  std::vector<std::string> keys;
  // last is an inclusive bound. An id counts as defined when it has a message, and keys are
  // gathered in id order, so the key list also checks their order.
  for (int id = 0; id <= achieve_table.last; ++id) {
    if (!achieve_table[id].msg.empty()) defined.push_back(id);
    if (!achieve_table[id].key.empty()) keys.push_back(achieve_table[id].key);
  }
  const std::vector<int> expected =
      ids_from({{1, 13},    {15, 38},   {40, 44},   {50, 54},   {60, 62},   {65, 68},   {100, 113}, {115, 121},
                {125, 126}, {130, 131}, {135, 137}, {140, 144}, {150, 154}, {160, 164}, {170, 178}, {180, 181},
                {183, 184}, {186, 187}, {190, 191}, {200, 201}, {210, 210}, {220, 221}, {230, 235}, {240, 245},
                {250, 251}, {260, 262}, {266, 268}, {270, 273}, {275, 278}, {280, 293}});
  EXPECT_EQ(defined, expected);
  EXPECT_EQ(defined.size(), 161u);
  const std::vector<std::string> expected_keys = {
      "people_100", "people_200", "people_300",  "people_400",  "people_500", "people_600", "maniac100",
      "stoic100",   "ultra100",   "island_100",  "island_200",  "island_300", "island_500", "clv2",
      "clv3",       "clv4",       "clv5",        "clv6",        "clv7",       "clv8",       "island_1000",
      "island_2000", "ch_01",     "ch_02",       "ch_05",       "ch_06",      "ch_07",      "ch_08",
      "ch_09",      "ch_10",      "ch_11",       "ch_12",       "ch_13",      "ch_14"};
  EXPECT_EQ(keys, expected_keys);
}

TEST_F(AchievementTest, MessagesInBothLanguages) {
  struct Case {
    int id;
    const char* en;
    const char* ja;
  };
  const Case cases[] = {
      {2, "Achieved a population of 100", "人口100人を達成"},
      {9, "Achieved a population of 100 in HARD", "HARDで人口100人を達成"},
      {30, "Achieved 1 times request in port", "港の依頼を1回達成"},
      {31, "Achieved 10 request in port", "港の依頼を10回達成"},
      {115, "Achieved culture Lv2", "文化レベル 2達成"},
      {121, "Achieved culture Lv8", "文化レベル 8達成"},
      {150, "Achieved tresure chests discovered is 5", "発見した宝箱が5個に到達"},
      {180, "Bread production reaches 10000 units", "パンの生産が10000個に到達"},
      {210, "The number of Fish caught reached 10000", "捕った魚の数が10000匹に到達"},
      {280, "Cleared challenge \"Great nature island\"", "チャレンジ「大自然の島」をクリア"},
      {282, "Cleared challenge \"\"", "チャレンジ「」をクリア"},
  };
  // Both tables are rebuilt for each language because some messages carry challenge names: id 280
  // quotes challenge 1's name, while id 282's challenge has no name, which leaves empty quotes.
  for (int lang : {0, 1}) {
    my.lang = lang;
    init_challenge_table();
    init_achieve_table();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.id);
      EXPECT_EQ(achieve_table[c.id].msg, lang ? c.ja : c.en);
    }
  }
}

TEST_F(AchievementTest, OnlyTheRowsOfTheIslandsPlayLevelCount) {
  struct Row {
    int first, last, level, grade;
  };
  const Row rows[] = {{9, 9, 4, 2},     {10, 10, 5, 3},   {11, 11, 6, 4},   {12, 12, 7, 5}, {13, 13, 8, 5},
                      {21, 25, 6, 4},   {26, 29, 5, 3},   {170, 174, 7, 4}, {175, 178, 8, 4}};
  set_population(1000);
  // Population 1000 meets every count here, so only the play level decides: each row's ids are met
  // on that row's level alone, with a fixed grade, while id 1 is met on all eight levels.
  for (int level = 1; level <= 8; ++level) {
    SCOPED_TRACE(level);
    my.play_level = level;
    init_achieve_table();
    for (const Row& r : rows)
      for (int id = r.first; id <= r.last; ++id) {
        const tachieve& a = achieve_table[id];
        EXPECT_EQ(a.pre_value >= a.pre_need, r.level == level) << id;
        EXPECT_EQ(a.grade, r.grade) << id;
      }
    EXPECT_GE(achieve_table[1].pre_value, achieve_table[1].pre_need);
    EXPECT_EQ(achieve_table[1].grade, 1);
  }
}

TEST_F(AchievementTest, OneAwardADayLowestIdFirst) {
  my.play_level = 4;  // HARD: 100 people also reach id 9
  set_population(100);
  // Population 100 on level 4 meets ids 1, 2 and 9, but each 10 o'clock step awards only the
  // lowest unearned one, so three days give 1, then 2, then 9, each with its banner, its earned
  // flag and the sound.
  for (int expected : {1, 2, 9}) {
    SCOPED_TRACE(expected);
    forget_sounds();
    launcher_dirty = 0;
    run_hour(10);
    EXPECT_EQ(achieve_banner, expected);
    EXPECT_EQ(my.achieve_done[expected], 1);
    EXPECT_EQ(my.achieve_any, 1);
    EXPECT_TRUE(heard("kuma.wav"));
    achieve_banner = 0;  // the banner has slid away by the next morning
    se_last.clear();     // and frames have passed since the last sound
  }
  // Id 3 stays unearned at this population, so a fourth day awards nothing.
  EXPECT_EQ(my.achieve_done[3], 0);
  run_hour(10);
  EXPECT_EQ(achieve_banner, 0) << "nothing more is reached";
}

TEST_F(AchievementTest, NoAwardWhileAWindowIsOpenPausedCreativeOrABannerShows) {
  set_population(100);
  struct Hold {
    int* flag;
    const char* what;
  };
  for (const Hold h : {Hold{&hint_open, "hint"}, Hold{&msgbox_state, "message box"}, Hold{&paused, "pause"},
                       Hold{&creative_mode, "creative"}, Hold{&achieve_banner, "banner"}}) {
    // achieve_banner holds the id on show (5 here), so any nonzero value counts as a banner being
    // up.
    SCOPED_TRACE(h.what);
    *h.flag = h.flag == &achieve_banner ? 5 : 1;
    check_achieves();
    EXPECT_EQ(my.achieve_done[1], 0);
    *h.flag = 0;
  }
}

TEST_F(AchievementTest, AProfileWithEverythingEarnedShowsNothing) {
  my.achieve_done.fill(1);
  set_population(1000);
  // Every award is already earned: the check shows no banner, plays no sound and leaves
  // launcher_dirty at 0.
  check_achieves();
  EXPECT_EQ(achieve_banner, 0);
  EXPECT_FALSE(heard("kuma.wav"));
  EXPECT_EQ(launcher_dirty, 0);
}

TEST_F(AchievementTest, TheRowsOfChallenges3And4AreNeverEarned) {
  // Everything else earned and every count far past its target.
  my.achieve_done.fill(1);
  my.achieve_done[282] = my.achieve_done[283] = 0;
  // Challenges without a name, 3 and 4 among them, are skipped; every named one gets five clears,
  // yet ids 282 and 283 stay unearned.
  for (int ch = 0; ch <= 100; ++ch)
    if (!get_challenge_name(ch).empty()) my.challenge_clears[ch] = 5;
  set_population(5000);
  my.year = 5000;
  check_achieves();
  EXPECT_EQ(achieve_banner, 0);
}

TEST_F(AchievementTest, TheBannerSlidesInForTwelveGameSecondsThenOut) {
  window_w = 800;
  window_h = 480;
  surfaces.cg0 = Bitmap(window_w, window_h);
  game_speed = 3;  // x8: twelve game seconds are 1.5 s
  set_population(50);
  check_achieves();
  ASSERT_EQ(achieve_banner, 1);
  // The loop stops at 1000 frames in case the banner never clears.
  int frames = 0, widest = 0;
  while (achieve_banner > 0 && frames < 1000) {
    draw_achieve_banner();
    widest = std::max(widest, achieve_banner_slide);
    clock.advance_ms(33);
    ++frames;
  }
  EXPECT_GT(widest, 100);
  // Held while the whole wall seconds since the award, times 8, stay under 12:
  // two wall seconds; then 10 pixels a frame out.
  const int shown_ms = 2000 + 33 * ((widest + 9) / 10);
  EXPECT_NEAR(frames * 33, shown_ms, 100);
  EXPECT_EQ(achieve_banner, 0);
}

TEST_F(AchievementTest, TheBannerAsThePlayerSeesIt) {
  start_window();
  show_island(100, 60, 32);
  set_population(300);
  // Paused so no award check replaces the banner set by hand below; banner 2 is stamped with the
  // current time so it is freshly on show.
  paused = 1;
  my.achieve_done[1] = 1;
  init_achieve_table();
  achieve_banner = 2;
  achieve_banner_time = clock.now_days();
  run_frames(40);
  ASSERT_EQ(achieve_banner, 2);
  write_world_picture("achievement_banner.png");
  // The frame of the box shows at the lower right.
  const Bitmap& shown = host.last_image();
  int frame_pixels = 0;
  // Only the lower-right quarter is scanned; over 100 pixels of the frame colour there mean the
  // box is drawn.
  for (int y = shown.height() / 2; y < shown.height(); ++y)
    for (int x = shown.width() / 2; x < shown.width(); ++x)
      if (shown.pixel(x, y) == rgb(102, 119, 136)) ++frame_pixels;
  EXPECT_GT(frame_pixels, 100);
}

}  // namespace
