// The challenge catalogue, the daily clear test and failing a challenge.
#include <string>

#include "game/core/sound.h"
#include "game/events/challenges.h"
#include "game/core/hint_topics.h"
#include "game/events/requests.h"
#include "game/world/census.h"
#include "game/core/menu_ids.h"
#include "game/ui/panels/message_box.h"
#include "tests/calendar/calendar_fixture.h"

namespace {

using ChallengeTest = ChallengeCalendarTest;

// Each of the twelve defined challenges is checked in both languages for its name, target,
// starting culture and difficulty, a non-empty rule and description, a reward starting with the
// language's prefix, and a goal text that only challenge 8 has.
TEST_F(ChallengeTest, TheCatalogueInBothLanguages) {
  struct Row {
    int id;
    const char* en;
    const char* ja;
    int start_culture, difficulty, target;
  };
  const Row rows[] = {
      {1, "Great nature island", "大自然の島", 0, 7, 200},   {2, "Fisherman island", "漁師の島", 0, 5, 200},
      {5, "Flower island", "花の島", 0, 3, 100},             {6, "Fire Island", "火の島", 2, 8, 200},
      {7, "Garbage Island", "ゴミの島", 2, 6, 200},          {8, "TimeLimit Island", "時間制限の島", 3, 7, 10},
      {9, "Cursed island", "呪われた島", 2, 3, 40},          {10, "No wind island", "風のない島", 0, 6, 200},
      {11, "Decrepit island", "衰えた島", 0, 5, 200},        {12, "Immortal island", "不死の島", 2, 5, 40},
      {13, "Small house island", "小さな家の島", 0, 1, 100}, {14, "Beanlike island", "豆粒の島", 2, 2, 100},
  };
  for (int lang : {0, 1}) {
    my.lang = lang;
    init_challenge_table();
    for (const Row& r : rows) {
      SCOPED_TRACE(r.id);
      const tchallenge& c = challenge_table[r.id];
      EXPECT_EQ(get_challenge_name(r.id), lang ? r.ja : r.en);
      EXPECT_EQ(get_challenge_target(r.id), r.target);
      EXPECT_EQ(c.start_culture, r.start_culture);
      EXPECT_EQ(c.difficulty, r.difficulty);
      EXPECT_FALSE(c.rule.empty());
      EXPECT_FALSE(c.desc.empty());
      EXPECT_EQ(get_challenge_reward(r.id).rfind(lang ? "報酬: " : "Reward: ", 0), 0u);
      EXPECT_EQ(c.goal.empty(), r.id != 8);
    }
  }
  // Back to English to compare the full goal and reward texts.
  my.lang = 0;
  init_challenge_table();
  EXPECT_EQ(challenge_table[8].goal,
            "Let's complete buildings \"Dimention Gate\",\"Cube\",\"Island stone temple\" within 50 years");
  EXPECT_EQ(get_challenge_reward(6), "Reward: Event Buildings \"Fire Hydrant 3rd\"");
}

TEST_F(ChallengeTest, UndefinedIdsAreEmpty) {
  // Ids with no entry, negative ones and ones past the table among them, give an empty name, an
  // empty reward and a target of 0.
  for (int id : {-1, 0, 3, 4, 15, 100, 101}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(get_challenge_name(id), "");
    EXPECT_EQ(get_challenge_target(id), 0);
    EXPECT_EQ(get_challenge_reward(id), "");
  }
}

TEST_F(ChallengeTest, OnlyAChallengeBeingPlayedAndNotYetClearedCanFail) {
  struct Case {
    const char* name;
    int challenge;
    int cleared;  // the challenge-cleared hint seen on this island
    int state_before;
    int state_after, failed_after;
  };
  const Case cases[] = {
      {"ordinary island", 0, 0, 0, 0, 0},
      {"challenge 12", 12, 0, 1, 3, 1},
      {"challenge 12 already cleared", 12, 1, 2, 2, 0},
      {"id past the table", 101, 0, 0, 0, 0},
  };
  // Only challenge 12 in state 1 with the cleared hint unseen fails: its state becomes 3 and
  // challenge_failed becomes 1. Once cleared, state 2 stays and nothing fails; ids 0 and 101 fail
  // nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    my.challenge = c.challenge;
    my.hint_seen[hint_topic::challenge_cleared] = c.cleared;
    my.challenge_failed = 0;
    my.challenge_state[12] = c.state_before;
    fail_challenge();
    EXPECT_EQ(my.challenge_failed, c.failed_after);
    if (c.challenge == 12) {
      EXPECT_EQ(my.challenge_state[12], c.state_after);
    }
  }
}

TEST_F(ChallengeTest, TheTimeLimitIslandFailsAtTheNewYearOfYear50) {
  for (const int cleared : {0, 1}) {
    SCOPED_TRACE(cleared);
    my.challenge = 8;
    my.challenge_state[8] = cleared ? 2 : 1;
    my.challenge_failed = 0;
    my.hint_seen[hint_topic::challenge_cleared] = cleared;
    my.year = 49;
    my.season = season::winter;
    my.day = 4;
    // Hour 24 of winter's fourth day, the last day with four-day seasons, turns the year to 50;
    // uncleared challenge 8 goes from state 1 to 3 and fails, while a cleared one stays at 2.
    run_hour(24);
    EXPECT_EQ(my.year, 50);
    EXPECT_EQ(my.challenge_failed, cleared ? 0 : 1);
    EXPECT_EQ(my.challenge_state[8], cleared ? 2 : 3);
    // A failure opens its hint, which stops the clock until it is read.
    if (cleared == 0) {
      EXPECT_EQ(talk_topic, hint_topic::challenge_failed);
    }
    // The hint is closed and its lines cleared because an open hint holds the clock, which would
    // stop the next pass.
    hint_open = 0;
    talk_lines.clear();
    talk_topic = 0;
  }
}

TEST_F(ChallengeTest, TheDailyTestRecordsThePopulation) {
  my.challenge = 2;
  adults = 150;
  children = 20;
  run_hour(9);
  // The record is adults plus children, 150 + 20 = 170, below challenge 2's target of 200, so no
  // clear is counted.
  EXPECT_EQ(my.challenge_record[2], 170);
  EXPECT_EQ(my.challenge_clears[2], 0);
}

TEST_F(ChallengeTest, AClearTheHintCannotShowIsNotCounted) {
  // A hint window is refused while another window is up; the clear waits for a
  // day on which its hint opens.
  my.challenge = 2;
  my.challenge_state[2] = 1;
  adults = 200;
  menu_no = menu_id::people;  // hint requests are dropped
  run_hour(9);
  // The population meets the target of 200, yet neither the clear count nor state 1 moves.
  EXPECT_EQ(my.challenge_clears[2], 0);
  EXPECT_EQ(my.challenge_state[2], 1);
}

TEST_F(ChallengeTest, TheHourNineClearTestAsksForEveryRule) {
  // The fanfare marks a clear the test accepted (counting it waits for its hint).
  struct Case {
    const char* name;
    int challenge;
    int population;
    int flower_beds;
    bool huge_buildings;  // Dimention Gate, Cube and Island stone temple completed
    int failed;
    int cleared_before;  // the challenge-cleared hint already seen
    bool fanfare;
  };
  const Case cases[] = {
      {"target reached", 2, 200, 0, false, 0, 0, true},
      {"one short of the target", 2, 199, 0, false, 0, 0, false},
      {"failed on this island", 2, 200, 0, false, 1, 0, false},
      {"already cleared here", 2, 200, 0, false, 0, 1, false},
      {"flowers: 100 beds", 5, 100, 100, false, 0, 0, true},
      {"flowers: 99 beds", 5, 100, 99, false, 0, 0, false},
      {"time limit with the three buildings", 8, 10, 0, true, 0, 0, true},
      {"time limit without them", 8, 10, 0, false, 0, 0, false},
      {"ordinary island", 0, 500, 500, true, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sounds from the previous case are forgotten so each case's fanfare is judged alone.
    forget_sounds();
    se_last.clear();
    // Each case starts on an island where no clear was counted and no hint is up.
    hint_open = 0;
    talk_lines.clear();
    talk_topic = 0;
    my.challenge_state[c.challenge] = 0;
    my.challenge_clears[c.challenge] = 0;
    my.challenge = c.challenge;
    adults = c.population;
    children = 0;
    // The hour-9 count reads the flower beds off the map.
    for (int i = 0; i < 500; ++i) map_d[20 + i % 50][20 + i / 50].chip = i < c.flower_beds ? 4 : 1;
    // The cells above are laid in a 50 × 10 block from (20, 20): the first flower_beds get chip 4
    // and the rest chip 1, so 99 is one short of challenge 5's target of 100. The counts at 304,
    // 305 and 306 carry the huge_buildings case for challenge 8.
    for (int k : {304, 305, 306}) my.build_count[k] = c.huge_buildings ? 1 : 0;
    my.challenge_failed = c.failed;
    my.hint_seen[hint_topic::challenge_cleared] = c.cleared_before;
    run_hour(9);
    // Each of the three sounds must be heard exactly when the clear is accepted.
    EXPECT_EQ(heard("hanabi.wav"), c.fanfare);
    EXPECT_EQ(heard("clear_bell3.wav"), c.fanfare);
    EXPECT_EQ(heard("syougou2.wav"), c.fanfare);
    // Only a challenge island's record is checked; it holds the population whether or not the
    // clear is accepted.
    if (c.challenge >= 1) {
      EXPECT_EQ(my.challenge_record[c.challenge], c.population);
    }
  }
}

}  // namespace
