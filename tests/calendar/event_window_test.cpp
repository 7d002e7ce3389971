// The event window: opening a pending event, its answers through the message
// box's menus, and a pending event across saving and loading.
#include <string>
#include <vector>

#include "game/core/fonts.h"
#include "game/core/sound.h"
#include "game/events/requests.h"
#include "game/ui/menus/event_window.h"
#include "game/map/island_file.h"
#include "game/shell/form.h"
#include "game/core/map_tools.h"
#include "game/ui/menus/menu.h"
#include "game/core/menu_ids.h"
#include "game/ui/panels/message_box.h"
#include "game/ui/menus/refresh.h"
#include "game/ui/panels/status_bar.h"
#include "tests/calendar/calendar_fixture.h"

namespace {
constexpr int yes_entry = 1730, no_entry = 1731, ok_entry = 1740;

int islanders() {
  int n = 0;
  for (int m = 1; m <= man.last; ++m) n += !man[m].name.empty();
  return n;
}

class EventWindow : public CalendarTest {
 protected:
  // The row made ready, the check run, and the pending event opened as the
  // notice button opens it.
  void open_pending() {
    check_events();
    ASSERT_GE(event_pending, 1);
    forget_sounds();
    open_event(event_pending);
  }
  bool music_playing() { return host.recorded_music().is_playing(); }
};

TEST_F(EventWindow, OpeningShowsTheRowWithTheFiguresOfThatMoment) {
  my.deaths = 10;
  check_events();
  ASSERT_EQ(event_pending, 1);
  my.deaths = 12;  // more died before the player clicked the notice
  my.year = 6;
  play_bgm("16.mp3");
  ASSERT_TRUE(music_playing());
  open_menu(menu_id::main_menu);
  tool_active = 1;
  tool_mode = map_tool::place_house;
  sel_man = 3;
  sel_obj = 4;
  forget_sounds();
  open_event(event_pending);

  EXPECT_EQ(msgbox_state, 1);
  EXPECT_EQ(msgbox_id, 1);
  EXPECT_EQ(msgbox_title, "Appeal of sadness");
  EXPECT_EQ(msgbox_lines, (std::vector<std::string>{"The number of deaths so far has exceeded 12",
                                                    "People are suffering from the sadness of their dying family",
                                                    "Do you want to give them [Anamnesis of Tombs]?"}));
  EXPECT_EQ(msgbox_kind, msgbox_answer::yes_no);
  EXPECT_EQ(msgbox_result[0], "\"Grave\" was added to Event Build");
  EXPECT_EQ(msgbox_result[2], "The people were jealous of death and became material.");
  EXPECT_EQ(msgbox_ark, 0);
  EXPECT_EQ(msgbox_done, 0);
  EXPECT_EQ(my.event_year, 6);
  EXPECT_FALSE(music_playing());
  EXPECT_EQ(menu_no, 0);
  EXPECT_EQ(tool_active, 0);
  EXPECT_EQ(tool_mode, 0);
  EXPECT_EQ(sel_man, -1);
  EXPECT_EQ(sel_obj, -1);
  EXPECT_TRUE(sounds().empty()) << "a letter opens without a jingle";
}

TEST_F(EventWindow, EachFamilyOpensWithItsJingleAndAnswer) {
  struct Case {
    int id;
    void (*ready)();
    std::vector<std::string> jingles;
    int kind, ark, done;
  };
  const Case cases[] = {
      {49, [] { for (int i = 0; i < 20; ++i) place_man(100 + i % 10, 60 + i / 10); }, {"gc_jingle.wav", "paper2.wav"},
       msgbox_answer::ok, 3, 1},
      {149, [] { my.year = 10; }, {"takara2.wav", "paper2.wav"}, msgbox_answer::ok, 0, 1},
      {40, [] { my.culture_level = 2, my.year = 3; }, {}, msgbox_answer::ok, 0, 1},
      {115, [] { my.culture_level = 1, my.year = 3; }, {"open.wav", "syuukaku.wav", "paper2.wav"},
       msgbox_answer::choices, 0, 1},
  };
  for (const Case& c : cases) {
    reset_world();
    play();
    for (int id = 1; id < c.id; ++id) my.event_state[id] = 1;
    c.ready();
    open_pending();
    EXPECT_EQ(msgbox_id, c.id);
    EXPECT_EQ(sounds(), c.jingles) << "row " << c.id;
    EXPECT_EQ(msgbox_kind, c.kind) << "row " << c.id;
    EXPECT_EQ(msgbox_ark, c.ark) << "row " << c.id;
    EXPECT_EQ(msgbox_done, c.done) << "row " << c.id;
  }
  // The present's choices are captioned with the items' names.
  EXPECT_EQ(msgbox_choice[1], "Grass small seeds");
  EXPECT_EQ(msgbox_choice[3], "Stone small seeds");
  EXPECT_EQ(msgbox_choice[4], "");
  EXPECT_EQ(msgbox_choice_item[2], item_named("Tree small seeds"));
}

TEST_F(EventWindow, NothingOpensForAnUndefinedRowOrAnAnsweredRequest) {
  play_bgm("16.mp3");
  for (int id : {0, -1, 153, 298, 300, 1000}) {
    event_pending = id;
    event_icon = "icon_letter.bmp";
    open_event(id);
    EXPECT_EQ(msgbox_state, 0) << id;
    EXPECT_EQ(event_pending, 0) << id;
    EXPECT_TRUE(event_icon.empty()) << id;
  }
  // A request answered Yes waits for its OK: opening it again must not answer twice.
  my.event_state[20] = 1;
  event_pending = 20;
  event_icon = "icon_letter.bmp";
  open_event(20);
  EXPECT_EQ(msgbox_state, 0);
  EXPECT_EQ(event_pending, 0);
  EXPECT_TRUE(music_playing());
  // Another pending event is left alone.
  event_pending = 49;
  open_event(20);
  EXPECT_EQ(event_pending, 49);
}

TEST_F(EventWindow, TheCreativeEventListOpensARequestNotYetGrantedAndPlacesTheRest) {
  creative_mode = 1;
  init_build_item_tables();
  const auto click_kind = [](int kind) {
    open_menu(menu_id::event_list);
    for (int k = 0; k <= menu_entry_last; ++k) {
      if (menu_table[k].menu_id == menu_id::event_list && menu_table[k].arg == kind) {
        run_menu_command(k);
        return true;
      }
    }
    return false;
  };
  // (The build-list pass leaves the entry of a request not yet granted without a
  // caption; its command is what is under test here.)
  event_pending = 49;  // replaced by the request the list opens
  ASSERT_TRUE(click_kind(kind_named("Grave")));
  EXPECT_EQ(event_pending, 1);
  EXPECT_EQ(event_icon, "icon_letter.bmp");
  EXPECT_EQ(msgbox_state, 1);
  EXPECT_EQ(msgbox_title, "Appeal of sadness");

  // A kind without a request is chosen for placement, not opened as request 0.
  msgbox_state = 0;
  event_pending = 0;
  event_icon.clear();
  const int gate = kind_named("Dimention Gate");
  ASSERT_EQ(build_table[gate].need_event, 0);
  ASSERT_TRUE(click_kind(gate));
  EXPECT_EQ(msgbox_state, 0);
  EXPECT_EQ(sel_build, gate);
  EXPECT_EQ(tool_mode, map_tool::place_event);
  EXPECT_EQ(tool_active, 1);
  creative_mode = 0;
}

TEST_F(EventWindow, YesBringsTheArrivalsNoCreatesNobodyOkClosesTheWindow) {
  place_man(100, 60);  // a lone islander: the drifters come (row 20)
  open_pending();
  ASSERT_EQ(msgbox_id, 20);
  open_menu(menu_id::yes_no);
  run_menu_command(yes_entry);
  EXPECT_EQ(my.event_state[20], 1);
  EXPECT_EQ(islanders(), 4);
  EXPECT_EQ(msgbox_lines, (std::vector<std::string>{"Three drifters joined the community", ""}));
  EXPECT_EQ(event_pending, 20) << "pending until OK";
  open_menu(menu_id::ok);
  run_menu_command(ok_entry);
  EXPECT_EQ(event_pending, 0);
  EXPECT_EQ(msgbox_state, 0);
  EXPECT_EQ(my.event_state[20], 1) << "OK does not count a request again";

  reset_world();
  play();
  place_man(100, 60);
  open_pending();
  open_menu(menu_id::yes_no);
  run_menu_command(no_entry);
  EXPECT_EQ(my.event_state[20], -1);
  EXPECT_EQ(islanders(), 1);
  EXPECT_EQ(msgbox_lines, (std::vector<std::string>{"I threw a drifter into the sea", ""}));
}

TEST_F(EventWindow, APendingEventOutlivesSavingAndLoading) {
  my.deaths = 10;
  check_events();
  ASSERT_EQ(event_pending, 1);
  save_island(0);
  reset_world();
  play();
  ASSERT_TRUE(load_island("Elm.dat", 0));
  EXPECT_EQ(event_pending, 1);
  EXPECT_EQ(event_icon, "icon_letter.bmp");
  my.deaths = 11;
  open_event(event_pending);
  EXPECT_EQ(msgbox_state, 1);
  EXPECT_EQ(msgbox_lines.front(), "The number of deaths so far has exceeded 11");
}

TEST_F(EventWindow, ARequestAnsweredBeforeTheIslandClosedIsNotAnsweredAgain) {
  my.ark = 100;
  my.year = 200;
  my.culture_level = 2;
  for (int i = 0; i < 10; ++i) place_man(100 + i, 60);
  for (int id = 1; id < 44; ++id) my.event_state[id] = 1;
  open_pending();
  ASSERT_EQ(msgbox_id, 44);  // the miracle: 90 Ark for 20 people
  open_menu(menu_id::yes_no);
  run_menu_command(yes_entry);
  ASSERT_EQ(islanders(), 30);
  ASSERT_EQ(my.ark, 10);
  // The game is closed with the answer on screen: closing saves the island.
  save_island(0);
  reset_world();
  play();
  ASSERT_TRUE(load_island("Elm.dat", 0));
  ASSERT_EQ(event_pending, 44);
  open_event(event_pending);
  EXPECT_EQ(msgbox_state, 0);
  EXPECT_EQ(event_pending, 0);
  EXPECT_EQ(islanders(), 30);
  EXPECT_EQ(my.ark, 10);
  EXPECT_EQ(my.event_state[44], 1);
}

// ---- What the player sees ----------------------------------------------------------

class EventPlay : public IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    my.island_name = my.last_island = "Elm";
    my.year = 3;
  }
  void in_language(int lang) {
    my.lang = lang;
    setup_fonts();
  }
  // The island in play until hour 15 has come and gone.
  void play_to_hour_15() {
    show_island(100, 60);
    my.hour = 14;
    my.clock_time = clock.now_days();
    run_frames(32);
    ASSERT_GE(my.hour, 15);
  }
  // The notice beside the zoom buttons clicked, and the window laid out.
  void click_notice() {
    run_frames(1);  // the status bar places the button
    forget_sounds();
    Form1.cg0MouseDown(MouseButton::Left, canvas_w - 12, notice_button_y + 12);
    Form1.cg0MouseUp(MouseButton::Left);
    run_frames(2);
  }
  bool entry_captioned(int first, int last, const std::string& text) {
    for (int k = first; k <= last; ++k)
      if (menu_table[k].caption.find(text) != std::string::npos) return true;
    return false;
  }
  // Ten deaths: the appeal of sadness comes at hour 15, and Yes puts the Grave in
  // the Event Build list.
  void appeal_of_sadness(int lang) {
    in_language(lang);
    const std::string tag = lang ? "_ja" : "_en";
    my.deaths = 10;
    place_man(100, 62);
    play_to_hour_15();
    ASSERT_EQ(event_pending, 1);
    EXPECT_TRUE(heard("nock.wav"));
    click_notice();
    EXPECT_TRUE(heard("pop.wav"));
    EXPECT_EQ(my.info_seen, 1);
    ASSERT_EQ(msgbox_state, 2);
    EXPECT_EQ(menu_no, menu_id::yes_no);
    write_world_picture("events/request" + tag + ".png");
    const int hour = my.hour;
    run_frames(40);
    EXPECT_EQ(my.hour, hour) << "the clock stands while the window is open";

    run_menu_command(yes_entry);
    run_frames(2);
    EXPECT_EQ(menu_no, menu_id::ok);
    EXPECT_EQ(msgbox_lines.front(), lang ? "「お墓」がイベント建築に追加されました" : "\"Grave\" was added to Event Build");
    write_world_picture("events/request_yes" + tag + ".png");
    run_menu_command(ok_entry);
    EXPECT_EQ(msgbox_state, 0);
    EXPECT_EQ(event_pending, 0);
    EXPECT_EQ(my.event_state[1], 1);
    open_menu(menu_id::event_list);
    EXPECT_TRUE(entry_captioned(0, menu_entry_last, lang ? "お墓" : "Grave"));
  }
  // Twenty islanders: the population medal, whose 3 Ark come with OK.
  void population_medal(int lang) {
    in_language(lang);
    const std::string tag = lang ? "_ja" : "_en";
    for (int i = 0; i < 20; ++i) place_man(96 + i % 10, 62 + i / 10);
    my.ark = 5;
    play_to_hour_15();
    ASSERT_EQ(event_pending, 49);
    EXPECT_TRUE(heard("kin2.wav"));
    click_notice();
    EXPECT_TRUE(heard("gc_jingle.wav"));
    EXPECT_EQ(menu_no, menu_id::ok);
    EXPECT_EQ(msgbox_title, lang ? "記録達成" : "Record achievement");
    write_world_picture("events/medal" + tag + ".png");
    EXPECT_EQ(my.ark, 5) << "paid at OK";
    run_menu_command(ok_entry);
    EXPECT_EQ(my.ark, 8);
    EXPECT_EQ(my.event_state[49], 1);
    EXPECT_TRUE(heard("crap.wav"));
  }
};

TEST_F(EventPlay, TenDeathsBringTheAppealOfSadnessAndYesAddsTheGrave) { appeal_of_sadness(0); }
TEST_F(EventPlay, TenDeathsBringTheAppealOfSadnessInJapanese) { appeal_of_sadness(1); }
TEST_F(EventPlay, TwentyIslandersEarnARecordMedalThatPaysAtOk) { population_medal(0); }
TEST_F(EventPlay, TwentyIslandersEarnARecordMedalInJapanese) { population_medal(1); }
}  // namespace
