// Keys, the mouse and the click dispatcher, as the player drives them.
#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/map/cells.h"
#include "game/map/chip_attr.h"
#include "game/map/chip_editor.h"
#include "game/map/island_list.h"
#include "game/map/renderer.h"
#include "game/map/world_view.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/core/map_tools.h"
#include "game/ui/ui.h"
#include "platform/widgets.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/picture_text.h"

namespace {
class InputTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    write_jpg("title_3_1_e.jpg", 80, 48, rgb(30, 120, 30));
    write_jpg("title_3_1.jpg", 80, 48, rgb(30, 120, 30));
    Form1.FormCreate();
    ASSERT_EQ(halt, 0);
    title_variant = 1;
    host.recorded_sound().clear_calls();
    msg_log.reset_all();
  }
  void press(int key) {
    Form1.FormKeyDown(key);
    Form1.FormKeyUp(key);
  }
  void click(int x, int y, MouseButton b = MouseButton::Left) {
    Form1.cg0MouseDown(b, x, y);
    Form1.cg0MouseUp(b);
    se_last.clear();
  }
  bool heard(const std::string& name) {
    for (const auto& s : sounds())
      if (s == name) return true;
    return false;
  }
  // A frame in the caret's dark half-second, so only text is drawn in the edit.
  void frame_without_caret() {
    clock.advance_ms(1000 - static_cast<int64_t>(clock.ms() % 1000) + 600);
    Form1.DXTimer1Timer();
  }
  // The island-name edit's rectangle in the picture the player sees.
  Rect name_edit_rect() {
    int image_x = 0;
    if (my.screen_mode == 4) {
      const Size desk = host.desktop_size();
      image_x = screen_geometry(4, desk.w, desk.h).image_x;
    }
    const Widget& e = Form1.name_l;
    return test_support::rect_of(image_x + Form1.name_box.left + e.left, Form1.name_box.top + e.top, e.width,
                                 e.height);
  }
  // The font the edit draws its text in at its present size.
  static FontSpec name_edit_font() {
    widgets::Edit probe;
    probe.font = FontSpec{ui_font_face(), Form1.name_l.font_size, true};
    probe.height = Form1.name_l.height;
    return probe.drawn_font();
  }
  // Where the prompt line (a refusal) is drawn, and in what.
  Rect prompt_rect() const {
    const Widget& p = Form1.name_prompt;
    // A long refusal runs past the label's width, as the label does not cut its text.
    return test_support::rect_of(Form1.name_box.left + p.left, Form1.name_box.top + p.top, Form1.name_box.width,
                                 p.height * 2);
  }
  static FontSpec prompt_font() { return FontSpec{ui_font_face(), Form1.name_prompt.font_size, true}; }
};
}  // namespace

TEST_F(InputTest, OpeningScreenFlow) {
  EXPECT_EQ(scene, -3);
  click(100, 100);
  // First click: launcher, title music, sea sound and the title picture at once.
  EXPECT_EQ(scene, -1);
  EXPECT_TRUE(log_has("Error > Failed boot launcher.exe"));  // none installed here
  EXPECT_EQ(host.recorded_music().path(), game_path("dat/16_big.mp3").string());
  EXPECT_TRUE(heard("start_sea.wav"));
  EXPECT_TRUE(heard("click_c2.wav"));
  EXPECT_EQ(Form1.bmp_pool[0].pixel(10, 10), rgb(30, 120, 30));
  Form1.DXTimer1Timer();
  EXPECT_NEAR(green_of(host.last_image().pixel(20, 20)), 120, 4);

  click(100, 100);
  EXPECT_EQ(scene, 0);
  EXPECT_TRUE(heard("click_c1.wav"));
  EXPECT_EQ(my.x, 0);
  EXPECT_TRUE(log_has("Plese select your language."));
  EXPECT_EQ(my.left_clicks, 2);
}

TEST_F(InputTest, DeveloperModeSkipsTheLauncher) {
  my.player_id = developer_code();
  click(1, 1);
  EXPECT_TRUE(log_has("LANCHER OFF"));
  EXPECT_FALSE(log_has("Failed boot"));
  EXPECT_EQ(scene, -1);
}

TEST_F(InputTest, LevelUnlockNoticesComeOneClickAtATime) {
  my.island_started = 1;
  my.achieve_done[10] = 1;
  my.achieve_done[21] = 1;
  // Each notice is a hint the player reads (Z for every line) before clicking on.
  const auto read_hint = [] {
    for (int lines = 0; hint_open >= 1 && lines < 50; ++lines) {
      draw_talk_window();
      Z = 1;
      draw_talk_window();
      Z = 0;
    }
    draw_talk_window();
  };
  click(1, 1);
  click(1, 1);
  EXPECT_EQ(my.level_unlocked, 1);
  EXPECT_EQ(scene, -1);
  read_hint();
  click(1, 1);
  EXPECT_EQ(my.level_unlocked, 2);
  EXPECT_EQ(scene, -1);
  read_hint();
  click(1, 1);
  EXPECT_EQ(my.level_unlocked, 2);
  EXPECT_EQ(scene, 0);
  EXPECT_FALSE(log_has("Plese select"));
}

TEST_F(InputTest, SpacePausesAnywhereNumberKeysOnlyInPlay) {
  press(vk::Space);
  EXPECT_EQ(paused, 1);
  EXPECT_TRUE(heard("pop.wav"));
  press('3');
  EXPECT_EQ(game_speed, 0);
  my.game_state = 2;
  press('3');
  EXPECT_EQ(game_speed, 2);
  press(vk::Numpad4);
  EXPECT_EQ(game_speed, 3);
  press('1');
  EXPECT_EQ(game_speed, 0);
  se_last.clear();
  press(vk::Space);
  EXPECT_EQ(paused, 0);
}

TEST_F(InputTest, ZoomKeysActOncePerPress) {
  Form1.FormKeyDown(vk::Prior);
  EXPECT_EQ(zoom_in_key, 1);
  zoom_in_key = 2;                // the zoom buttons took it
  Form1.FormKeyDown(vk::Prior);  // key repeat
  EXPECT_EQ(zoom_in_key, 2);
  Form1.FormKeyUp(vk::Prior);
  EXPECT_EQ(zoom_in_key, 0);
  Form1.FormKeyDown('E');
  EXPECT_EQ(zoom_out_key, 1);
  Form1.FormKeyUp('E');
  EXPECT_EQ(zoom_out_key, 0);
  Form1.FormKeyDown('Z');
  EXPECT_EQ(Z, 1);
  Form1.FormKeyUp('Z');
  EXPECT_EQ(Z, 0);
}

TEST_F(InputTest, ScrollKeysMoveAQuarterView) {
  my.x = 1600, my.y = 960;
  const int qx = map_wx() / 4, qy = map_wy() / 4;
  ASSERT_GT(qx, 0);
  press(vk::Left);
  EXPECT_EQ(my.x, 1600 - qx);
  press('D');
  press('D');
  EXPECT_EQ(my.x, 1600 + qx);
  press('W');
  EXPECT_EQ(my.y, 960 - qy);
  press(vk::Down);
  EXPECT_EQ(my.y, 960);
}

TEST_F(InputTest, FavouritesAreLimitedToTen) {
  for (int i = 1; i <= 11; ++i) man[i].name = "m" + std::to_string(i);
  for (int i = 1; i <= 10; ++i) {
    sel_man = i;
    press('F');
    se_last.clear();
  }
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(man[i].favourite, 1);
  sel_man = 11;
  press('F');
  EXPECT_EQ(man[11].favourite, 0);
  EXPECT_TRUE(log_has("No more favorites"));
  EXPECT_TRUE(heard("no.wav"));
  sel_man = 3;
  press('F');
  EXPECT_EQ(man[3].favourite, 0);
  sel_man = 11;
  press('F');
  EXPECT_EQ(man[11].favourite, 1);
}

TEST_F(InputTest, BridgeDirectionDestroyKeyAndEscape) {
  sel_build = 26;
  press('T');
  EXPECT_EQ(sel_build, 209);
  press('T');
  EXPECT_EQ(sel_build, 26);
  sel_build = 5;
  press('T');
  EXPECT_EQ(sel_build, 5);

  press('V');
  EXPECT_FALSE(log_has("Destory"));
  my.game_state = 2;
  press('V');
  EXPECT_TRUE(log_has("V Key > Destory mode ON"));
  EXPECT_TRUE(heard("kon.wav"));

  scene = -1;
  press(vk::Escape);
  EXPECT_TRUE(heard("no.wav"));
  scene = 0;
  sel_man = 4;
  press(vk::Escape);
  EXPECT_EQ(sel_man, -1);
  EXPECT_TRUE(log_has("Do you back to Main menu?"));
}

TEST_F(InputTest, DeveloperKeysNeedDeveloperMode) {
  press(vk::OemOpenBracket);
  press(vk::OemCloseBracket);
  EXPECT_EQ(dev_speed, 0);
  EXPECT_EQ(dev_view, 0);
  my.player_id = developer_code();
  press(vk::OemOpenBracket);
  press(vk::OemOpenBracket);
  press(vk::OemOpenBracket);
  EXPECT_EQ(dev_speed, 0);
  press(vk::OemOpenBracket);
  EXPECT_EQ(dev_speed, 1);
  press(vk::OemCloseBracket);
  EXPECT_EQ(dev_view, 1);
}

TEST_F(InputTest, ScreenshotKeyWritesJpegs) {
  press('P');
  clock.advance_ms(7);
  se_last.clear();
  press('P');
  std::vector<fs::path> shots;
  for (const auto& e : fs::directory_iterator(path("picture"))) shots.push_back(e.path());
  ASSERT_EQ(shots.size(), 2u);
  for (const auto& p : shots) {
    EXPECT_EQ(p.extension(), ".jpg");
    EXPECT_EQ(p.stem().string().size(), 19u);
    Bitmap b;
    ASSERT_TRUE(load_jpeg(p, b));
    EXPECT_EQ(b.width(), window_w);
    EXPECT_EQ(b.height(), window_h);
  }
  EXPECT_TRUE(heard("camera_shutter.wav"));
}

TEST_F(InputTest, RightClickWithDestroyToolDisarmsIt) {
  scene = 0;
  my.game_state = 2;
  for (int style : {0, 1}) {
    my.ui_icon_style = style;
    tool_active = 1;
    tool_mode = map_tool::destroy;
    sel_build = 299;
    click(10, 10, MouseButton::Right);
    EXPECT_EQ(tool_active, 0);
    EXPECT_EQ(sel_build, 0);
    EXPECT_EQ(tool_mode, map_tool::apply_kind);
    EXPECT_EQ(heard("click_c4.wav"), style == 1);
  }
  EXPECT_EQ(my.right_clicks, 2);
}

TEST_F(InputTest, RightClickOffTheMapIsSafe) {
  scene = 0;
  my.game_state = 2;
  for (auto [x, y] : {std::pair{-3, 5}, {500, 10}, {10, 9999}, {199, 119}}) {
    my.xn = x, my.yn = y;
    click(10, 10, MouseButton::Right);
    EXPECT_TRUE(heard("click_c3.wav"));  // the main menu
    host.recorded_sound().clear_calls();
    close_menu();  // a right click on an open menu would run its Back entry
  }
  // A tree tool click off the map changes nothing.
  tool_active = 1;
  tool_mode = map_tool::plant_tree;
  my.xn = 250, my.yn = 10;
  click(10, 10);
  EXPECT_EQ(map_d[199][10].chip2, 0);
}

TEST_F(InputTest, ObjectMenuRepairNeverTakesANeighboursCell) {
  build_table[build_kind::iron_storage_area].category = build_category::home_or_storage;
  // A 2 x 2 house whose top-right cell forgot it and whose bottom-left cell
  // belongs to its neighbour.
  place_building(build_kind::iron_storage_area, 10, 10, {.slot = 1, .xw = 2, .yw = 2});
  place_building(build_kind::iron_storage_area, 30, 30, {.slot = 2});
  map_d[11][10].flug = 0;
  map_d[10][11].flug = 2;
  // The map redraws the repaired cells: give it the pictures it asks for.
  provide_pictures([] { redraw_obj_cells(1); });
  EXPECT_EQ(open_obj_menu(1), 1);
  EXPECT_EQ(map_d[11][10].flug, 1);
  EXPECT_EQ(map_d[10][11].flug, 2);
  EXPECT_EQ(sel_obj, 1);
  EXPECT_TRUE(heard("d-set.wav"));

  build_table[build_kind::spirit_silver_storage_area].category = 0;  // a kind without a command menu
  place_building(build_kind::spirit_silver_storage_area, 40, 40, {.slot = 3});
  sel_obj = -1;
  EXPECT_EQ(open_obj_menu(3), 0);
  EXPECT_EQ(sel_obj, -1);
  EXPECT_EQ(open_obj_menu(4), 0);
  EXPECT_EQ(open_obj_menu(5000), 0);
}

TEST_F(InputTest, IslandNameBoxTakesTypingAndItsButton) {
  scene = 0;
  my.screen_mode = 0;
  set_screen_mode();
  Form1.name_box.visible = true;
  Form1.DXTimer1Timer();
  clock.advance_ms(40);
  Form1.DXTimer1Timer();
  // The box is drawn over the bottom of the window.
  const Bitmap& shown = host.last_image();
  EXPECT_NE(shown.pixel(400, 470), Form1.bmp_pool[0].pixel(400, 470));
  EXPECT_TRUE(host.text_input_active());

  my.x = 500;
  Form1.on_text_input("Palm");
  Form1.on_key(KeyEvent{'W', true, 0});
  EXPECT_EQ(my.x, 500);
  EXPECT_EQ(Form1.name_l.text, "Palm");
  Form1.on_text_input("島島島島島島島島島");  // only 12 characters fit
  EXPECT_EQ(utf8_length(Form1.name_l.text), 12);
  Form1.on_key(KeyEvent{vk::Back, true, 0});
  EXPECT_EQ(utf8_length(Form1.name_l.text), 11);

  // OK asks for confirmation; the headless box answers No and the box stays.
  Form1.name_l.text = "Palm";
  const Widget& b = Form1.name_b;
  MouseEvent down;
  down.kind = MouseEvent::Down;
  down.x = b.left + b.width / 2;
  down.y = Form1.name_box.top + b.top + b.height / 2;
  MouseEvent up = down;
  up.kind = MouseEvent::Up;
  Form1.on_mouse(down);
  Form1.on_mouse(up);
  ASSERT_EQ(host.questions().size(), 1u);
  EXPECT_EQ(host.questions()[0].text, "Palm OK?");
  EXPECT_TRUE(Form1.name_box.visible);

  // A right click hides it and goes back to the title menu.
  MouseEvent right = down;
  right.button = MouseButton::Right;
  Form1.on_mouse(right);
  EXPECT_FALSE(Form1.name_box.visible);
  EXPECT_TRUE(heard("click_c4.wav"));
}

// What the player sees in the island-name box after OK: a refusal that empties
// the name empties the box, and the next key starts a new name.
TEST_F(InputTest, ARefusedIslandNameLeavesTheBoxAsTheRuleLeftIt) {
  scene = 0;
  my.screen_mode = 0;
  set_screen_mode();
  island_list = {"Taken.dat"};
  const struct {
    const char* typed;
    const char* prompt;
    const char* shown;  // what stays in the box
  } cases[] = {
      {"My Isle", "Can not use space", ""},
      {"tovra", "Can not use its name", ""},
      {"", "Can not use its name", ""},
      {"..", "Can not use its name", ""},
      {"/:", "Can not use its name", ""},
      {"Ta/ken", "There is already same Name,Another name plz.", "Taken"},
  };
  const Widget& b = Form1.name_b;
  const Widget& e = Form1.name_l;
  MouseEvent down;
  down.kind = MouseEvent::Down;
  down.x = Form1.name_box.left + b.left + b.width / 2;
  down.y = Form1.name_box.top + b.top + b.height / 2;
  MouseEvent up = down;
  up.kind = MouseEvent::Up;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Form1.name_l.text.clear();
    Form1.name_prompt.text.clear();
    Form1.name_box.visible = true;
    Form1.DXTimer1Timer();
    Form1.on_text_input(c.typed);
    Form1.on_mouse(down);
    Form1.on_mouse(up);
    EXPECT_EQ(Form1.name_prompt.text, c.prompt);
    EXPECT_EQ(Form1.name_l.text, c.shown);
    EXPECT_TRUE(Form1.name_box.visible);

    frame_without_caret();
    const std::string file = std::string("island_name/refused_") + (c.shown[0] ? "kept" : "emptied") + ".png";
    write_world_picture(file);
    const Bitmap& shown = host.last_image();
    const int left = Form1.name_box.left + e.left, top = Form1.name_box.top + e.top;
    const Rect box = test_support::rect_of(left, top, e.width, e.height);
    const FontSpec font = name_edit_font();
    if (c.shown[0]) {
      EXPECT_TRUE(test_support::picture_has_text(shown, box, font, c.shown, colors::white));
    } else {
      int ink = 0;
      for (int y = top + 3; y < top + e.height - 3; ++y)
        for (int x = left + 3; x < left + e.width - 3; ++x) ink += shown.pixel(x, y) != colors::white;
      EXPECT_EQ(ink, 0);
    }

    // The next key adds to what the box shows, not to the refused name.
    Form1.on_text_input("K");
    const std::string next = std::string(c.shown) + "K";
    EXPECT_EQ(Form1.name_l.text, next);
    frame_without_caret();
    write_world_picture(std::string("island_name/refused_then_typed_") + (c.shown[0] ? "kept" : "emptied") + ".png");
    EXPECT_TRUE(test_support::picture_has_text(host.last_image(), box, font, next, colors::white));
  }
}

// The typed name stands whole inside the edit in every screen mode, in either
// language: no ascender, descender or Japanese glyph reaches the sunken border,
// and the name still fills most of the box's height.
TEST_F(InputTest, TheIslandNameIsDrawnWholeInsideItsEdit) {
  scene = 0;
  const struct {
    int mode;
    Size desktop;
  } screens[] = {{0, {1920, 1080}}, {1, {1920, 1080}}, {2, {1920, 1080}}, {3, {1920, 1080}},
                 {4, {1920, 1080}}, {3, {1366, 768}},  {4, {1366, 768}}};
  const char* const names[] = {"Wygj", "鬱ぎょ島Wygj"};
  for (int lang : {0, 1})
    for (const auto& screen : screens)
      for (const char* name : names) {
        const std::string label = std::string(lang ? "ja" : "en") + "_mode" + std::to_string(screen.mode) + "_" +
                                  std::to_string(screen.desktop.h) + (name[0] == 'W' ? "_latin" : "_japanese");
        SCOPED_TRACE(label);
        my.lang = lang;
        my.screen_mode = screen.mode;
        host.set_desktop_size(screen.desktop);
        set_screen_mode();
        Form1.name_box.visible = true;
        Form1.name_l.text = name;
        frame_without_caret();
        if (name[0] != 'W' && screen.desktop.h == 1080) write_world_picture("island_name/whole_" + label + ".png");

        const Bitmap& shown = host.last_image();
        const Rect box = name_edit_rect();
        // Inside the one-pixel border: the first and last rows and columns there
        // stay blank, or a glyph was cut by the border.
        int ink_top = box.bottom, ink_bottom = box.top - 1, ink_left = box.right;
        for (int y = box.top + 1; y < box.bottom - 1; ++y)
          for (int x = box.left + 1; x < box.right - 1; ++x)
            if (shown.pixel(x, y) != colors::white) {
              ink_top = std::min(ink_top, y);
              ink_bottom = std::max(ink_bottom, y);
              ink_left = std::min(ink_left, x);
            }
        ASSERT_LE(ink_top, ink_bottom) << "no name drawn";
        EXPECT_GT(ink_top, box.top + 1);
        EXPECT_LT(ink_bottom, box.bottom - 2);
        EXPECT_GT(ink_left, box.left + 1);
        EXPECT_GE(ink_bottom - ink_top + 1, (box.bottom - box.top) * 6 / 10) << "the name shrank too far";
        // Every glyph whole, pixel for pixel, within the blank frame inside the border.
        const Rect inner{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
        EXPECT_TRUE(test_support::picture_has_text(shown, inner, name_edit_font(), name, colors::white));
      }
}

// A refusal stays shown only while it speaks of what the box holds: the next
// change to the name clears it, and so does a name that passes, before it is
// confirmed.
TEST_F(InputTest, ARefusalLineGoesWhenTheNameChangesOrPasses) {
  scene = 0;
  my.screen_mode = 0;
  set_screen_mode();
  island_list = {"Taken.dat"};
  const Widget& b = Form1.name_b;
  const int ok_x = Form1.name_box.left + b.left + b.width / 2, ok_y = Form1.name_box.top + b.top + b.height / 2;
  auto press_ok = [&] {
    MouseEvent down;
    down.kind = MouseEvent::Down;
    down.x = ok_x, down.y = ok_y;
    MouseEvent up = down;
    up.kind = MouseEvent::Up;
    Form1.on_mouse(down);
    Form1.on_mouse(up);
  };
  auto refuse = [&](const char* typed, const std::string& prompt) {
    Form1.name_l.text.clear();
    Form1.name_box.visible = true;
    Form1.DXTimer1Timer();
    Form1.on_text_input(typed);
    press_ok();
    ASSERT_EQ(Form1.name_prompt.text, prompt);
    frame_without_caret();
    ASSERT_TRUE(test_support::picture_has_text(host.last_image(), prompt_rect(), prompt_font(), prompt,
                                               rgb(240, 240, 240)));
  };
  const std::string space = "Can not use space", taken = "There is already same Name,Another name plz.";

  // Keys that change the name clear the line; a key that only moves the caret does not.
  const struct {
    const char* typed;
    const std::string& prompt;
    std::function<void()> then;
    bool cleared;
  } keys[] = {
      {"My Isle", space, [] { Form1.on_text_input("P"); }, true},
      {"Taken", taken, [] { Form1.on_key(KeyEvent{vk::Back, true, 0}); }, true},
      {"Taken", taken, [] { Form1.on_key(KeyEvent{vk::Home, true, 0}); Form1.on_key(KeyEvent{vk::Delete, true, 0}); },
       true},
      {"Taken", taken, [] { Form1.on_key(KeyEvent{vk::Left, true, 0}); }, false},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.typed);
    refuse(k.typed, k.prompt);
    k.then();
    EXPECT_EQ(Form1.name_prompt.text.empty(), k.cleared);
    frame_without_caret();
    EXPECT_EQ(test_support::picture_has_text(host.last_image(), prompt_rect(), prompt_font(), k.prompt,
                                             rgb(240, 240, 240)),
              !k.cleared);
  }

  // The player's way: refused, types a good name, presses OK. The question is
  // asked over a window that no longer shows the refusal; after Yes the name is taken.
  refuse("My Isle", space);
  Form1.on_text_input("Palm");
  frame_without_caret();
  host.draw_questions = true;
  Bitmap under_question;
  host.queue_call([&] { under_question = host.last_image(); });
  host.queue_key_press(vk::Return);
  press_ok();
  host.draw_questions = false;
  ASSERT_EQ(host.questions().size(), 1u);
  EXPECT_EQ(host.questions()[0].text, "Palm OK?");
  EXPECT_TRUE(host.questions()[0].answer);
  ASSERT_FALSE(under_question.empty());
  write_picture_file("island_name/confirming_after_refusal.png", under_question);
  EXPECT_FALSE(
      test_support::picture_has_text(under_question, prompt_rect(), prompt_font(), space, rgb(240, 240, 240)));
  EXPECT_EQ(my.island_name, "Palm");
  EXPECT_TRUE(Form1.name_prompt.text.empty());

  // A name that passes clears the line itself, even one the player did not type
  // after the refusal, and also when the answer is No.
  Form1.name_prompt.text = space;
  Form1.name_l.text = "Reef";
  Form1.name_box.visible = true;
  host.queue_answer(false);
  press_ok();
  ASSERT_EQ(host.questions().size(), 2u);
  EXPECT_TRUE(Form1.name_box.visible);
  EXPECT_TRUE(Form1.name_prompt.text.empty());
}

TEST_F(InputTest, BalloonTransportOriginAndDestination) {
  scene = 0;
  my.game_state = 2;
  // A landing site (kind 340), two storage areas of one kind (341) and one of another (342).
  build_table[build_kind::agricultural_union_office].radius = 20;
  for (int k : {341, 342}) {
    build_table[k].category = build_category::ground_work;
    build_table[k].store_item[0] = item_kind::firewood;
    build_table[k].capacity = 50;
  }
  place_building(build_kind::agricultural_union_office, 50, 50, {.xw = 1, .yw = 1});
  place_building(build_kind::public_office, 52, 50, {.xw = 1, .yw = 1});
  place_building(build_kind::factory_office, 54, 50, {.xw = 1, .yw = 1});
  place_building(build_kind::public_office, 56, 50);
  provide_pictures([] {
    for (int i = 1; i <= 4; ++i) redraw_obj_cells(i);
  });
  map_d[52][50].grow = 9;
  sel_obj = 1;
  tool_active = 1;
  tool_mode = map_tool::balloon_origin;

  auto map_click = [&](int x, int y) {
    my.xn = x, my.yn = y;
    host.recorded_sound().clear_calls();
    click(10, 10);
  };
  map_click(80, 80);  // out of the site's range
  EXPECT_TRUE(heard("no.wav"));
  EXPECT_EQ(tool_mode, map_tool::balloon_origin);
  map_click(52, 50);
  EXPECT_EQ(obj[1].link, 2);
  EXPECT_EQ(tool_mode, map_tool::balloon_destination);
  EXPECT_TRUE(log_has("Origin Target > " + obj[2].name));

  map_click(54, 50);  // another kind
  EXPECT_TRUE(heard("no.wav"));
  EXPECT_EQ(tool_mode, map_tool::balloon_destination);
  map_click(52, 50);  // the origin itself
  EXPECT_TRUE(heard("no.wav"));
  EXPECT_EQ(tool_mode, map_tool::balloon_destination);

  map_click(56, 50);
  EXPECT_EQ(obj[1].lv, 4);
  EXPECT_TRUE(log_has("Address Target > " + obj[4].name));
  EXPECT_EQ(tool_active, 0);
  EXPECT_EQ(sel_obj, -1);
  EXPECT_TRUE(heard("push_ok.wav"));
  const int balloon = obj[1].extra;
  ASSERT_GE(balloon, 1);
  EXPECT_EQ(thing[balloon].target, 1);
  EXPECT_EQ(thing[balloon].dest_x, obj[4].cx);
  EXPECT_EQ(obj[1].item[3], item_kind::firewood);
  EXPECT_EQ(obj[1].item_num[3], 9);
  EXPECT_EQ(map_d[52][50].grow, 0);
  EXPECT_TRUE(log_has("(9)"));
}

namespace {
// The developer's chip editor panel is drawn over the window and takes its clicks.
TEST_F(InputTest, ChipEditorPanelDrawsAndTakesClicks) {
  write_text("dat/chip.dat", std::vector<std::string>(600, "0"));
  provide_pictures([] { open_chip_editor(); });
  ASSERT_TRUE(Form1.map_box.visible);
  Form1.DXTimer1Timer();
  clock.advance_ms(40);
  Form1.DXTimer1Timer();
  const int left = window_w - map_box_w;
  EXPECT_EQ(Form1.map_box.left, left);
  ASSERT_EQ(chip_attr[0].tuuka, 0);
  // "不通過" of the selected ground chip 0.
  MouseEvent down{MouseEvent::Down, MouseButton::Left, left + 140, 80, 0};
  Form1.on_mouse(down);
  EXPECT_EQ(chip_attr[0].tuuka, 1);
  EXPECT_EQ(tuuka_down, 2);
  close_chip_editor();
}
}  // namespace
