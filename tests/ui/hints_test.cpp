// One-time hint windows in the talk window: once per island, dropped while
// something else is open, culture rises, Ark lines, and names that are only text.
#include <gtest/gtest.h>

#include "game/core/core.h"
#include "game/core/surfaces.h"
#include "game/shell/screen.h"
#include "game/ui/panels/hints.h"
#include "game/ui/menus/menu.h"
#include "game/ui/panels/message_box.h"
#include "game/core/ui_scale.h"
#include "tests/support/harness.h"

namespace {
// Each test starts on a shown island with no sounds recorded yet, so `heard` only reports sounds
// played during the test.
class Hints : public IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    show_island();
    forget_sounds();
  }
  // Shows the talk window for a frame and acknowledges its line with Z.
  void ok() {
    // The first frame shows the line. The second, with Z held, acknowledges it. Z is released
    // afterwards so that the next frame does not take a second acknowledgement.
    draw_talk_window();
    Z = 1;
    draw_talk_window();
    Z = 0;
  }
  // Acknowledges every line; returns how many there were.
  int read_all() {
    // The cap of 100 ends the loop even if the window never closes. The last draw after the loop
    // lets the window finish closing.
    int n = 0;
    while (hint_open >= 1 && n < 100) {
      ok();
      n += 1;
    }
    draw_talk_window();
    return n;
  }
};

// `my.hint_seen` records that the topic was shown, so a second request on the same island opens
// nothing and plays no tip.wav.
TEST_F(Hints, ATopicShowsOncePerIslandWithAChime) {
  show_hint(hint_topic::first_workplace);
  EXPECT_EQ(hint_open, talk_state::changed);
  EXPECT_EQ(talk_topic, hint_topic::first_workplace);
  EXPECT_TRUE(heard("tip.wav"));
  EXPECT_EQ(talk_lines.front().text, "The first workplace was completed on this island");
  EXPECT_GE(read_all(), 3);
  EXPECT_EQ(hint_open, 0);

  forget_sounds();
  show_hint(hint_topic::first_workplace);
  EXPECT_EQ(hint_open, 0);
  EXPECT_FALSE(heard("tip.wav"));
  // A requester that clears the count shows it again.
  my.hint_seen[hint_topic::first_workplace] = 0;
  show_hint(hint_topic::first_workplace);
  EXPECT_EQ(hint_open, talk_state::changed);
}

// A request made while any one of these is open is dropped without a trace. The topic is not
// marked seen, no level rises, and `talk_topic` stays 0.
TEST_F(Hints, ARequestWhileSomethingElseIsOpenIsDropped) {
  struct drop_case {
    const char* what;
    int* flag;
    int value;
  };
  int people_menu = menu_id::people;
  const drop_case cases[] = {
      {"message window", &msgbox_state, 2},
      {"talk window", &hint_open, 2},
      {"creative island", &creative_mode, 1},
      {"people list", &menu_no, people_menu},
  };
  for (const drop_case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each flag is put back after its request, so every case tests a single open thing.
    const int saved = *c.flag;
    *c.flag = c.value;
    show_hint(hint_topic::culture_lv2);
    *c.flag = saved;
    EXPECT_EQ(my.hint_seen[hint_topic::culture_lv2], 0) << "the same topic shows at its next request";
    EXPECT_EQ(my.culture_level, 0) << "the level rises only when shown";
    EXPECT_EQ(talk_topic, 0);
  }
}

// The level rises (0 to 1) and the year is recorded as soon as the topic opens, with syougou2.wav.
// The 20 ARKs are paid only when reading reaches the Ark line: 10 becomes 30.
TEST_F(Hints, ACultureTopicRaisesTheLevelAndPaysItsArkWhenReached) {
  my.ark = 10;
  my.year = 4;
  show_hint(hint_topic::culture_lv2);
  EXPECT_EQ(my.culture_level, 1);
  EXPECT_EQ(my.culture_up_year, 4);
  EXPECT_TRUE(heard("syougou2.wav"));
  EXPECT_EQ(talk_lines.front().text, "congratulations!");
  EXPECT_EQ(talk_lines[1].text, "People's [culture Lv] has risen! > 2");
  EXPECT_EQ(my.ark, 10) << "not when the topic opens";
  read_all();
  EXPECT_EQ(my.ark, 30) << "once, when the window reached the Ark line";
}

// Names containing semicolons, numbers and a .wav name are printed as they are. Only the married
// topic's own line pays ARKs (0 to 3), and x.wav is never played.
TEST_F(Hints, NamesAreOnlyEverText) {
  const int a = place_man(100, 60, {.sex = 0, .name = "Ann;ark;999;"});
  const int b = place_man(101, 60, {.sex = 1, .name = "Bo;se;x.wav"});
  sel_man = 7;
  hint_arg1 = a;
  hint_arg2 = b;
  my.ark = 0;
  show_hint(hint_topic::married);
  // While the topic is open it selects the first spouse. On closing it restores the selection
  // saved at opening (7) and resets the saved slot to -1.
  EXPECT_EQ(sel_man, a) << "the topic selects the first spouse while open";
  EXPECT_EQ(talk_lines[1].text, "Two people got married, Ann;ark;999; and Bo;se;x.wav");
  read_all();
  EXPECT_EQ(my.ark, 3);
  EXPECT_FALSE(heard("x.wav"));
  EXPECT_EQ(sel_man, 7) << "the selection comes back when the window closes";
  EXPECT_EQ(talk_saved_man, -1);
}

// With `game_state` 0, reading the maniac topic to its end leaves the menu on the title.
TEST_F(Hints, TheTopicThatUnlocksManiacEndsOnTheTitle) {
  my.game_state = 0;
  show_hint(hint_topic::level_maniac_unlocked);
  read_all();
  EXPECT_EQ(menu_no, menu_id::title);
  EXPECT_TRUE(heard("tip.wav"));
}

TEST_F(Hints, EveryRequestedTopicHasItsKeyLineFirst) {
  const struct {
    int topic;
    const char* key;
  } keys[] = {
      {5, "Materials were collected, but these is no vacant storage"},
      {7, "When you put the cursor on a person, that person's information is displayed in the upper left"},
      {8, "If you right-click a house, the residents of that house on the MAP will be marked."},
      {10, "When building a house, let's build so that the entrance can be secured around"},
      {11, "The construction of the road can be specified range with the cursor"},
      {28, "Explain how to lay a brick road"},
      {34, "Unfortunately, right now, one of the people died hungry ...."},
      {35, "Now, one person has reached the end of life and has taken a breath ...."},
      {36, "It seems that the destination was a place where people could not reach"},
      {37, "Plese use mouse"},
      {38, "It is serious. A cold wave occurred"},
      {39, "It is serious. Drought has occurred"},
      {41, "It seems that the people have found the ruins"},
      {44, "Finally you have achieved 100 people with VERY HARD!"},
      {45, "It has been a good harvest how the recent climate was suitable"},
      {50, "This is double speed mode."},
      {54, "Finally you have achieved 150 people with MANIAC!"},
      {59, "Oh, no. There was a hurricane."},
      {95, "Finally you have achieved 200 people with STOIC!"},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.topic);
    // `hint_lines` builds a topic's lines without opening the window. None of those lines may
    // carry a command.
    const std::vector<talk_line> lines = hint_lines(k.topic);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front().text, k.key);
    for (const talk_line& l : lines) EXPECT_TRUE(l.cmd.empty());
  }
  const int requested[] = {1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                           24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44,
                           45, 46, 47, 48, 49, 50, 51, 53, 54, 55, 58, 59, 93, 94, 95, 96, 97, 98, 99};
  // Checks only that each topic number the game requests has lines defined.
  for (int t : requested) EXPECT_TRUE(hint_topic_defined(t)) << t;
}
}  // namespace

// Every page of the welcome and of a longer topic, in both languages and the 800,
// 1200 and 1600 wide windows, as the player sees it: no text reaches the frame.
// The frame's columns (outer, middle and paper edge, and the first paper column
// inside) keep their own colours down the straight part of the box.
TEST_F(Hints, EveryPageStaysInsideItsBox) {
  // Every colour a frame column may have: the outer and middle frame colours, the paper edge and
  // the paper itself.
  const Color outer = rgb(136, 102, 34), middle = rgb(102, 68, 34), paper = rgb(221, 194, 148),
              edge = rgb(187, 167, 119);
  const struct {
    int lang, topic;
  } topics[] = {{0, hint_topic::welcome},
                {0, hint_topic::person_info},
                {1, hint_topic::welcome},
                {1, hint_topic::no_vacant_storage}};
  for (const int mode : {0, 2, 1}) {
    my.screen_mode = mode;
    set_screen_mode();
    for (const auto& t : topics) {
      my.lang = t.lang;
      // Clears the seen mark so the topic opens again in each window mode.
      my.hint_seen[t.topic] = 0;
      show_hint(t.topic);
      // Steps through every page of the topic. The 30-page cap stops the loop if the window never
      // closes.
      for (int page = 0; hint_open >= 1 && page < 30; ++page) {
        SCOPED_TRACE(::testing::Message() << window_w << " wide, lang " << t.lang << ", topic " << t.topic
                                          << ", page " << page << ": " << talk_lines.front().text);
        // Drawn on the window image (with its slide settled); a real frame for each first page.
        for (int settle = 0; settle < 5; ++settle) draw_talk_window();
        if (page == 0) {
          run_frames(1);
          if (t.topic == hint_topic::person_info || (t.topic == hint_topic::no_vacant_storage && window_w == 1600))
            write_world_picture("hints/topic_" + std::to_string(t.topic) + (t.lang ? "_ja_" : "_en_") +
                                std::to_string(window_w) + ".png");
        }
        const Bitmap& box = surfaces.bmp_pool[pool_slot::talk_window];
        const int w = box.width(), h = box.height();
        // The box is centred horizontally on the canvas. Vertically it is centred at 5/12 of the
        // canvas height, raised by a scaled 70, then mapped to window pixels.
        const int left = canvas_to_window_x(canvas_w / 2) - w / 2;
        const int top = canvas_to_window_y(canvas_h * 5 / 12) - h / 2 - scale_ui_by_2(70);
        const Bitmap& shown = surfaces.cg0;
        ASSERT_EQ(shown.pixel(left + 2, top + h / 2), outer);  // the box is where the player sees it
        int inked = 0;
        // Skips 6 rows plus a scaled 10 at the top and bottom, where the corners curve. In the
        // straight part, any pixel in these columns that is not one of the four frame colours
        // counts as text reaching the frame.
        for (int y = top + 6 + scale_ui_by_2(10); y < top + h - 6 - scale_ui_by_2(10); ++y)
          for (const int x : {2, 3, 4, 6, 7, w - 8, w - 7, w - 5, w - 4, w - 3}) {
            const Color c = shown.pixel(left + x, y);
            inked += c != outer && c != middle && c != edge && c != paper;
          }
        EXPECT_EQ(inked, 0);
        Z = 1;
        draw_talk_window();  // acknowledged
        Z = 0;
        draw_talk_window();  // the next page, or the end
      }
      // Each topic must close after its last page, before the next topic is requested.
      ASSERT_EQ(hint_open, 0);
    }
  }
}
