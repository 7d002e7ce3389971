// The lists built from other tables: achievements with the leaderboard link,
// challenges and a challenge's page, the people list and the creative lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/events/achievements.h"
#include "game/events/challenges.h"
#include "game/core/hint_topics.h"
#include "game/map/island_file.h"
#include "game/map/island_list.h"
#include "game/shell/form.h"
#include "game/sim/islanders/man.h"
#include "game/core/map_tools.h"
#include "game/ui/menus/menu.h"
#include "game/ui/panels/message_box.h"
#include "game/ui/menus/option_menus.h"
#include "platform/host.h"
#include "tests/support/harness.h"

namespace {
using captions = std::vector<std::string>;

// Counts named islanders in slots 1 to `man.last`. A slot with an empty name counts as free.
int islanders() {
  int n = 0;
  for (int m = 1; m <= man.last; ++m)
    if (!man[m].name.empty()) n += 1;
  return n;
}

// Lists that need the island tables fill them in their own tests or fixtures.
class Lists : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_stand_ins();
  }
  void click(int k) { run_menu_command(k); }
};

// ---- achievements ------------------------------------------------------------

TEST_F(Lists, AchievementsShowTheirStatesOverPagesWithRankingAndBackOnEach) {
  // The achievement table starts empty, so it is filled here. The loop finds the first defined
  // achievement with a key and the first without one.
  init_achieve_table();
  int defined = 0, with_key = 0, without_key = 0;
  for (int i = 1; i <= 298; ++i) {
    if (achieve_table[i].msg.empty()) continue;
    defined += 1;
    if (!achieve_table[i].key.empty() && with_key == 0) with_key = i;
    if (achieve_table[i].key.empty() && without_key == 0) without_key = i;
  }
  ASSERT_GT(with_key, 0);
  ASSERT_GT(without_key, 0);
  my.achieve_done[with_key] = 1;
  my.achieve_done[without_key] = 1;

  open_menu(menu_id::achievements);
  // Achievement i is menu entry 199 + i. An earned achievement with a key has state 6, the
  // syougou3 icon and its message as caption. One earned without a key gets another icon.
  const tmenu& earned_key = menu_table[199 + with_key];
  EXPECT_EQ(earned_key.state, 6);
  EXPECT_EQ(earned_key.icon, "icon_syougou3.bmp");
  EXPECT_EQ(earned_key.caption, achieve_table[with_key].msg);
  EXPECT_EQ(menu_table[199 + without_key].icon, "toriaina_kunsyou5.bmp");
  int unearned = 0;
  for (int i = 1; i <= 298; ++i) {
    const tmenu& e = menu_table[199 + i];
    if (e.caption.empty() || my.achieve_done[i] >= 1) continue;
    unearned += 1;
    EXPECT_EQ(e.caption, "????");
    EXPECT_EQ(e.state, 5);
    EXPECT_TRUE(e.icon.empty());
  }
  EXPECT_EQ(unearned, defined - 2);

  // 25 a page, RANKING and Back counted in the numbering and shown on every page.
  const int pages = (defined + 2 + 24) / 25;
  for (int p = 0; p < pages; ++p) {
    SCOPED_TRACE(p);
    menu_page = p;
    open_menu(menu_id::achievements);
    EXPECT_EQ(menu_table[498].visible, 1);
    EXPECT_EQ(menu_table[499].visible, 1);
    EXPECT_EQ(menu_next_page_on, p + 1 < pages ? 1 : 0);
  }
  EXPECT_EQ(menu_table[498].fix_x, 640);

  // Back (499) returns to the title. When `opened_from_option` is set it returns to OPTION
  // instead, and clears the flag.
  click(499);
  EXPECT_EQ(menu_no, menu_id::title);
  opened_from_option = 1;
  open_menu(menu_id::achievements);
  click(499);
  EXPECT_EQ(menu_no, menu_id::option);
  EXPECT_EQ(opened_from_option, 0);
}

std::vector<std::string> opened_pages;
// Replaces the page opener through `option_globals.open_page`. It records each address it is given
// and reports success.
bool record_page(const std::string& url) {
  opened_pages.push_back(url);
  return true;
}

TEST_F(Lists, TheLeaderboardOpensOnlyASetWebAddressAsOneArgument) {
  // Unsets the variable when the test ends, so later tests see it unset.
  struct env_guard {
    ~env_guard() { unsetenv("WRENDLE_LEADERBOARD_URL"); }
  } guard;
  opened_pages.clear();
  option_globals.open_page = record_page;
  struct url_case {
    const char* url;  // nullptr: unset
    bool opened;
  };
  // An unset variable, an empty one or a file address is refused with "open error....". An https
  // address is passed on whole as one string, including its "&" and ";rm". In every case 1.wav
  // plays and the list stays open.
  const url_case cases[] = {
      {nullptr, false},
      {"", false},
      {"file:///etc/passwd", false},
      {"https://example.com/board?game=wrendle&x=1;rm", true},
  };
  for (const url_case& c : cases) {
    SCOPED_TRACE(c.url ? c.url : "(unset)");
    if (c.url)
      setenv("WRENDLE_LEADERBOARD_URL", c.url, 1);
    else
      unsetenv("WRENDLE_LEADERBOARD_URL");
    opened_pages.clear();
    open_menu(menu_id::achievements);
    click(498);
    EXPECT_TRUE(heard("1.wav"));
    EXPECT_EQ(log_has("open error...."), !c.opened);
    if (c.opened) {
      EXPECT_EQ(opened_pages, (captions{c.url}));
    } else {
      EXPECT_TRUE(opened_pages.empty());
    }
    EXPECT_EQ(menu_no, menu_id::achievements);
  }
}

// ---- challenges --------------------------------------------------------------

class Challenges : public Lists {
 protected:
  // Challenges need both the challenge table and the achievement table filled.
  void SetUp() override {
    Lists::SetUp();
    init_challenge_table();
    init_achieve_table();
  }
};

TEST_F(Challenges, TheListRunsByDifficultyThenIdWithRecordsAndOutcomes) {
  my.challenge_state[1] = 1;
  my.challenge_state[2] = 2;
  my.challenge_state[5] = 3;
  my.challenge_record[2] = 12;
  open_menu(menu_id::challenges);
  // The expected order lists difficulty 0 to 10, and within each difficulty the ids 1 to 98.
  std::vector<int> expected;
  for (int d = 0; d <= 10; ++d)
    for (int i = 1; i <= 98; ++i)
      if (!challenge_table[i].name.empty() && challenge_table[i].difficulty == d) expected.push_back(i);
  ASSERT_FALSE(expected.empty());
  std::vector<int> listed;
  // Challenge list entries are 2881 to 2978. Each entry's `cmd` holds the challenge id, and Back
  // is 2979.
  for (int k = 2881; k < 2979; ++k)
    if (menu_table[k].visible == 1) listed.push_back(menu_table[k].cmd);
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(menu_back_entry, 2979);

  // Finds the visible entry for challenge `id`.
  auto entry_of = [](int id) -> const tmenu& {
    for (int k = 2881; k < 2979; ++k)
      if (menu_table[k].cmd == id && menu_table[k].visible == 1) return menu_table[k];
    return menu_table[-1];
  };
  // State 1 is shown in colour 7. State 2 adds "<Clear!>" and state 3 adds "<Failed>". A record
  // adds "(current: Npeople)" after the reward.
  EXPECT_EQ(entry_of(1).color, 7) << "started";
  EXPECT_EQ(entry_of(2).caption, challenge_table[2].name + " <Clear!>");
  EXPECT_EQ(entry_of(5).caption, challenge_table[5].name + " <Failed>");
  EXPECT_EQ(entry_of(2).value_text, challenge_table[2].reward + "  (current: 12people)");
  EXPECT_EQ(entry_of(2).sub, challenge_table[2].rule);
  EXPECT_EQ(entry_of(2).value, challenge_table[2].target);
  std::string stars;
  // Difficulty d shows d + 1 stars, so difficulty 0 shows one "* ".
  for (int d = 0; d <= challenge_table[expected.front()].difficulty; ++d) stars += "* ";
  EXPECT_EQ(entry_of(expected.front()).help, "Difficulty : " + stars);
  EXPECT_EQ(entry_of(1).icon, "suvival.bmp");
  EXPECT_EQ(entry_of(1).w, 450);
  my.lang = 1;
  open_menu(menu_id::challenges);
  EXPECT_EQ(entry_of(1).w, 400);

  click(2979);
  EXPECT_EQ(menu_no, menu_id::title);
  EXPECT_EQ(my.challenge, 0);
}

// "Continu" appears only when the challenge's state is 1.
TEST_F(Challenges, ContinuShowsOnlyForAStartedChallengeAndARefusedFileStaysOnThePage) {
  open_menu(menu_id::challenges);
  my.challenge = 5;
  open_menu(menu_id::challenge_page);
  EXPECT_EQ(shown_menu_captions(), (captions{challenge_table[5].name, "New challenge", ">Back"}));
  my.challenge_state[5] = 1;
  open_menu(menu_id::challenge_page);
  EXPECT_EQ(shown_menu_captions(), (captions{challenge_table[5].name, "Continu", "New challenge", ">Back"}));

  write_text("island/challenge5.dat_challenge", {"not an island"});
  // Continuing from a file that is not an island stays on the page and keeps the challenge chosen.
  // Clearing the world also resets `island_load_failed` to 0.
  click(2981);
  EXPECT_EQ(menu_no, menu_id::challenge_page);
  EXPECT_EQ(my.game_state, 0);
  EXPECT_EQ(island_load_failed, 0) << "the world was cleared";
  EXPECT_EQ(my.challenge, 5);

  click(2984);
  EXPECT_EQ(menu_no, menu_id::challenges);
  EXPECT_EQ(my.challenge, 0);
}

TEST_F(Challenges, ANewChallengeMakesPeoplesSavesAndExplainsItsIsland) {
  my.last_island = "Sun";
  // A refused load before must not keep the challenge island from saving.
  write_text("island/challenge14.dat_challenge", {"not an island"});
  // A failed load sets `island_load_failed` to 1. Starting a new challenge must save its island
  // anyway.
  ASSERT_FALSE(load_island("challenge14.dat_challenge", 0));
  ASSERT_EQ(island_load_failed, 1);

  my.challenge = 14;
  open_menu(menu_id::challenge_page);
  // The first question is answered No and starts nothing. The second is answered Yes and makes the
  // island.
  host.queue_answer(false);
  click(2982);
  EXPECT_EQ(my.game_state, 0) << "No starts nothing";
  host.queue_answer(true);
  click(2982);

  // A new challenge island has size -3, state 2 and play level 5. It has nine islanders aged 16 to
  // 25, all of `my.race`. It starts at year 0, hour 5. `last_island` keeps the island that was
  // there before.
  EXPECT_EQ(my.island_size, -3);
  EXPECT_EQ(my.game_state, 2);
  EXPECT_EQ(my.play_level, 5);
  EXPECT_EQ(my.challenge_state[14], 1);
  EXPECT_EQ(my.island_name, challenge_table[14].name);
  EXPECT_EQ(my.last_island, "Sun") << "a challenge keeps the island to continue";
  EXPECT_EQ(islanders(), 9);
  for (int m = 1; m <= man.last; ++m) {
    if (man[m].name.empty()) continue;
    EXPECT_GE(man[m].age, 16);
    EXPECT_LE(man[m].age, 25);
    EXPECT_EQ(man[m].kind, my.race);
  }
  // Hints 0 and 90 are marked seen. The Lv3 culture topic and the maniac topic stay unseen.
  EXPECT_EQ(my.hint_seen[0], 1);
  EXPECT_EQ(my.hint_seen[hint_topic::culture_lv3], 0);
  EXPECT_EQ(my.hint_seen[hint_topic::level_maniac_unlocked], 0);
  EXPECT_EQ(my.hint_seen[90], 1);
  EXPECT_EQ(my.year, 0);
  EXPECT_EQ(my.hour, 5);
  EXPECT_TRUE(load_island("challenge14.dat_challenge", 0)) << "the island was saved over the refused file";
  EXPECT_TRUE(log_has("Welcome " + challenge_table[14].name + "!"));

  // The island explains itself in a six-line message box titled with the challenge name. Its OK
  // (1740) closes the box and opens no menu.
  EXPECT_EQ(msgbox_state, 1);
  EXPECT_EQ(msgbox_id, msgbox_action::manual_page);
  EXPECT_EQ(msgbox_title, challenge_table[14].name);
  ASSERT_EQ(msgbox_lines.size(), 6u);
  EXPECT_EQ(msgbox_lines[0], "In this island,you try \"" + challenge_table[14].rule + "\".");
  EXPECT_EQ(msgbox_lines[5], "Please do your best to meet the challenge!");
  // Its OK closes the window and opens nothing.
  open_menu(menu_id::ok);
  click(1740);
  EXPECT_EQ(menu_no, menu_id::none);
  EXPECT_EQ(msgbox_state, 0);
}

// A challenge whose `start_culture` is s begins at `culture_level` s - 1 with island size -2. It
// sets `build_count[288]` to 1 and sets events 1, 2, 3, 8 and 19.
TEST_F(Challenges, AHigherStartCultureIsGranted) {
  int id = 0;
  for (int i = 1; i <= 98 && id == 0; ++i)
    if (challenge_table[i].start_culture >= 1) id = i;
  ASSERT_GT(id, 0);
  my.challenge = id;
  open_menu(menu_id::challenge_page);
  host.queue_answer(true);
  click(2982);
  EXPECT_EQ(my.culture_level, challenge_table[id].start_culture - 1);
  EXPECT_EQ(my.build_count[288], 1);
  for (int e : {1, 2, 3, 8, 19}) EXPECT_EQ(my.event_state[e], 1) << e;
  EXPECT_EQ(my.island_size, -2);
}

// ---- people ------------------------------------------------------------------

class People : public IslandTest {};

// The people list sorts higher jobs first (10, then 3, then 0) and keeps slot order within a job,
// so Bob (slot 7) comes before Cid (slot 9). Entry 1 holds Dee's slot, and Back is 1000.
TEST_F(People, HigherJobsFirstSlotOrderWithinAJob) {
  show_island();
  const int a = place_man(100, 60, {.slot = 5, .job = 0, .name = "Ann"});
  const int b = place_man(101, 60, {.slot = 7, .job = 3, .name = "Bob"});
  const int c = place_man(102, 60, {.slot = 9, .job = 3, .name = "Cid"});
  const int d = place_man(103, 60, {.slot = 11, .job = 10, .name = "Dee"});
  man[c].away = 1;
  option_open = 1;
  open_menu(menu_id::people);
  EXPECT_EQ(shown_menu_captions(), (captions{"Dee", "Bob", "Cid", "Ann", ">Back"}));
  EXPECT_EQ(menu_table[1].arg, d);
  EXPECT_EQ(menu_back_entry, 1000);
  write_world_picture("lists/people.png");

  run_menu_command(2);
  EXPECT_EQ(sel_man, b);
  forget_sounds();
  // Cid is away, so choosing him plays no.wav and leaves Bob selected.
  run_menu_command(3);
  EXPECT_EQ(sel_man, b) << "an islander away cannot be chosen";
  EXPECT_TRUE(heard("no.wav"));
  (void)a;

  // Esc in play: the back-to-title question shows only its own entries.
  Form1.FormKeyDown(vk::Escape);
  ASSERT_EQ(menu_no, menu_id::back_to_title);
  EXPECT_EQ(shown_menu_captions(), (captions{"confirm", "Back to Main menu", ">Cancel"}));
  EXPECT_EQ(sel_man, -1);
  // After the question closes, each visible OPTION entry belongs to OPTION and has `fix_y` 0.
  run_menu_command(2863);
  open_menu(menu_id::option);
  for (int k = 0; k < menu_entry_last; ++k) {
    if (menu_table[k].visible != 1) continue;
    EXPECT_EQ(menu_table[k].menu_id, menu_id::option) << k;
    EXPECT_EQ(menu_table[k].fix_y, 0) << k;
  }

  open_menu(menu_id::people);
  run_menu_command(2);
  // Back from the people list clears both the selection and the list's entries.
  run_menu_command(1000);
  EXPECT_EQ(menu_no, menu_id::option);
  EXPECT_EQ(sel_man, -1);
  EXPECT_TRUE(menu_table[1].caption.empty());
}

// ---- creative lists ----------------------------------------------------------

TEST_F(Lists, TheCreativeListsPutItemsAndCountJobs) {
  creative_mode = 1;
  my.game_state = 2;
  place_man(100, 60, {.job = 3});
  place_man(101, 60, {.job = 3});
  // Entry 2100 is the first item, and its `arg` is the item kind. Back is 2199.
  open_menu(menu_id::creative_items);
  const tmenu& first = menu_table[2100];
  ASSERT_FALSE(first.caption.empty());
  EXPECT_EQ(first.caption, item_table[first.arg].name);
  EXPECT_EQ(menu_table[2199].visible, 1);
  EXPECT_EQ(menu_back_entry, 2199);
  // Choosing an item turns on the put-item tool for that kind, closes the menu and asks where to
  // make the item.
  click(2100);
  EXPECT_EQ(tool_mode, map_tool::put_item);
  EXPECT_EQ(tool_active, 1);
  EXPECT_EQ(create_item_kind, first.arg);
  EXPECT_EQ(menu_no, menu_id::none);
  EXPECT_EQ(messages().back(), "Where do you product item?");

  open_menu(menu_id::creative_jobs);
  int diggers = 0;
  // Job entries run from 2200 to 2298. Each entry's caption ends with how many islanders have that
  // job: two for job 3 here.
  for (int k = 2200; k < 2299; ++k)
    if (menu_table[k].arg == 3 && !menu_table[k].caption.empty()) diggers = k;
  ASSERT_GT(diggers, 0);
  EXPECT_EQ(menu_table[diggers].caption, job_table[3].name + " 2");
  click(diggers);
  EXPECT_EQ(messages().back(), "JOB: " + job_table[3].name + " > 2 people,Currently");
  // Back (2299) returns to the main menu and turns the tool off.
  click(2299);
  EXPECT_EQ(menu_no, menu_id::main_menu);
  EXPECT_EQ(tool_active, 0);
  EXPECT_EQ(create_item_kind, 0);
}
}  // namespace
