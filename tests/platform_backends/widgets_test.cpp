#include "platform/widgets.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/clock.h"
#include "platform/headless/headless_host.h"

namespace {

using namespace widgets;

KeyEvent down(int key) {
  KeyEvent e;
  e.vk = key;
  return e;
}

MouseEvent mouse(MouseEvent::Kind kind, int x, int y, MouseButton b = MouseButton::Left) {
  MouseEvent e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.button = b;
  return e;
}

struct TypingCase {
  const char* name;
  int max_length;
  const char* start;
  std::vector<std::string> typed;
  const char* expected;
};

// Typed text, as the text input delivers it, against the character limit.
TEST(Edit, TypingRespectsTheCharacterLimit) {
  const TypingCase cases[] = {
      {"latin fits", 12, "", {"Palm", " Island"}, "Palm Island"},
      {"latin cut at twelve", 12, "", {"abcdefghij", "klmnop"}, "abcdefghijkl"},
      {"japanese counts characters, not bytes", 12, "", {"こんにちは世界の島です", "ねこいぬ"}, "こんにちは世界の島ですね"},
      {"mixed scripts", 5, "Ab", {"日本x語"}, "Ab日本x"},
      {"four-byte characters count once", 3, "", {"🌴🌴🌴🌴"}, "🌴🌴🌴"},
      {"full edit takes nothing", 3, "abc", {"d"}, "abc"},
      {"no limit", 0, "", {std::string(40, 'x')}, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
      {"line breaks and controls dropped", 12, "", {"a\r\nb\tc\x7f"}, "abc"},
      {"broken utf-8 dropped, not counted", 3, "", {"\xE3\x81", "x\xFF\xC0\xAFy\xED\xA0\x80z", "w"}, "xyz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Edit e;
    e.max_length = c.max_length;
    e.set_text(c.start);
    for (const auto& t : c.typed) e.insert(t);
    EXPECT_EQ(e.text(), c.expected);
    EXPECT_EQ(e.caret(), e.text().size());
  }
}

TEST(Edit, BackspaceAndDeleteRemoveWholeCharacters) {
  Edit e;
  e.set_text("島aの名");
  ASSERT_EQ(e.length(), 4);
  e.key(down(vk::Back));
  EXPECT_EQ(e.text(), "島aの");
  e.key(down(vk::Left));
  e.key(down(vk::Back));  // the 'a' before the caret
  EXPECT_EQ(e.text(), "島の");
  EXPECT_EQ(e.caret(), std::string("島").size());
  e.key(down(vk::Delete));  // the character after it
  EXPECT_EQ(e.text(), "島");
  e.key(down(vk::Home));
  e.key(down(vk::Back));  // nothing before the start
  EXPECT_EQ(e.text(), "島");
  e.insert("新");  // typed at the caret
  EXPECT_EQ(e.text(), "新島");
  e.key(down(vk::End));
  e.key(down(vk::Back));
  e.key(down(vk::Back));
  e.key(down(vk::Back));
  EXPECT_EQ(e.text(), "");
  EXPECT_EQ(e.caret(), 0u);
}

TEST(Edit, InsertInTheMiddleStillCountsTheLimit) {
  Edit e;
  e.max_length = 4;
  e.set_text("あい");
  e.key(down(vk::Left));
  e.insert("xyz");
  EXPECT_EQ(e.text(), "あxyい");
  EXPECT_EQ(e.length(), 4);
}

TEST(Edit, EnterFiresAndEveryPressBelongsToTheEdit) {
  Edit e;
  int entered = 0;
  e.on_enter = [&] { ++entered; };
  EXPECT_TRUE(e.key(down(vk::Return)));
  EXPECT_EQ(entered, 1);
  EXPECT_TRUE(e.key(down('W')));  // typing must not scroll the map
  KeyEvent up = down('R');
  up.down = false;
  EXPECT_FALSE(e.key(up));  // releases still clear the window's held keys
}

// A font too tall for the box is drawn in the largest size whose line fits inside
// the border with three pixels to spare above and below; one that fits is kept.
TEST(Edit, TextTooTallForTheBoxIsDrawnSmallerNotCut) {
  const struct {
    int height, size_pt;
    bool kept;
  } cases[] = {{53, 40, false}, {106, 80, false}, {84, 64, false}, {53, 20, true}, {200, 20, true}, {5, 20, false}};
  for (const char* face : {kFaceLatin, kFaceJapanese})
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << face << " " << c.height << " px, " << c.size_pt << " pt");
      Edit e;
      e.set_bounds(0, 0, 300, c.height);
      e.font.face = face;
      e.font.size_pt = c.size_pt;
      e.font.bold = true;
      const FontSpec drawn = e.drawn_font();
      EXPECT_EQ(drawn.face, face);
      EXPECT_TRUE(drawn.bold);
      EXPECT_EQ(drawn.size_pt == c.size_pt, c.kept);
      const int room = c.height - 6;
      if (drawn.size_pt > 1) {
        EXPECT_LE(text_height(drawn, "Ag"), room);
      }
      if (!c.kept && drawn.size_pt < c.size_pt) {
        FontSpec bigger = drawn;
        ++bigger.size_pt;
        EXPECT_GT(text_height(bigger, "Ag"), room);
      }
    }
}

// A panel with an edit and a button, laid out like the island-name box.
struct NameBox : ::testing::Test {
  HeadlessHost host;
  Layer layer;
  Panel box;
  Edit name;
  Label prompt;
  Button ok;
  int clicks = 0;

  void SetUp() override {
    layer.attach(&host);
    box.set_bounds(0, 361, 800, 119);
    box.color = rgb(0, 64, 128);
    name.set_bounds(8, 12, 469, 53);
    name.max_length = 12;
    name.font.size_pt = 20;
    prompt.set_bounds(8, 72, 450, 27);
    prompt.caption = "Please enter the name of this island";
    ok.set_bounds(648, 68, 145, 45);
    ok.caption = "<OK>";
    ok.on_click = [this] { ++clicks; };
    box.add(name);
    box.add(prompt);
    box.add(ok);
    layer.add(box);
  }
};

TEST_F(NameBox, ButtonClicksOnlyWhenPressedAndReleasedOverIt) {
  // Button spans window pixels x 648..792, y 429..473.
  struct Case {
    int down_x, down_y, up_x, up_y, clicks;
  } cases[] = {
      {700, 450, 700, 450, 1},  // plain click
      {648, 429, 792, 473, 1},  // corners are inside
      {700, 450, 793, 450, 0},  // released beside it
      {600, 450, 700, 450, 0},  // pressed beside it
      {647, 450, 647, 450, 0},  // just left of it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.down_x << "," << c.down_y << " -> " << c.up_x << "," << c.up_y);
    clicks = 0;
    layer.mouse(mouse(MouseEvent::Down, c.down_x, c.down_y));
    layer.mouse(mouse(MouseEvent::Up, c.up_x, c.up_y));
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_FALSE(ok.pressed());
  }
}

TEST_F(NameBox, MouseOverTheBoxIsTakenAndElsewhereLeftToTheGame) {
  EXPECT_TRUE(layer.mouse(mouse(MouseEvent::Down, 300, 470)));  // the panel's own face
  EXPECT_TRUE(layer.mouse(mouse(MouseEvent::Up, 300, 470)));
  EXPECT_FALSE(layer.mouse(mouse(MouseEvent::Down, 300, 360)));  // just above the panel
  EXPECT_FALSE(layer.mouse(mouse(MouseEvent::Move, 10, 10)));
  box.visible = false;
  EXPECT_FALSE(layer.mouse(mouse(MouseEvent::Down, 700, 450)));
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(layer.over_widget(700, 450));
}

TEST_F(NameBox, ButtonThatHidesItsPanelOnClick) {
  ok.on_click = [this] { box.visible = false; };
  layer.mouse(mouse(MouseEvent::Down, 700, 450));
  layer.mouse(mouse(MouseEvent::Up, 700, 450));
  EXPECT_FALSE(box.shown());
  EXPECT_FALSE(layer.mouse(mouse(MouseEvent::Down, 700, 450)));
}

TEST_F(NameBox, ClickingTheEditTakesTheKeyboardUntilTheBoxIsHidden) {
  EXPECT_FALSE(layer.text("x"));  // no edit has the focus yet
  layer.mouse(mouse(MouseEvent::Down, 100, 390));
  layer.mouse(mouse(MouseEvent::Up, 100, 390));
  ASSERT_EQ(layer.focused(), &name);
  EXPECT_TRUE(host.text_input_active());
  EXPECT_EQ(host.text_input_area().x, 8);  // the input method's list goes beside the edit
  EXPECT_EQ(host.text_input_area().y, 373);
  EXPECT_EQ(host.text_input_area().h, 53);
  EXPECT_TRUE(layer.text("ワレン島"));
  EXPECT_TRUE(layer.key(down(vk::Back)));
  EXPECT_TRUE(layer.key(down('A')));
  EXPECT_EQ(name.text(), "ワレン");

  box.visible = false;  // the game hides the box when the name is taken
  EXPECT_FALSE(layer.key(down('A')));
  EXPECT_EQ(layer.focused(), nullptr);
  EXPECT_FALSE(host.text_input_active());
}

// A click puts the caret between the characters as they are drawn, in the size
// the edit fits its text to.
TEST_F(NameBox, ClickingInTheTextPutsTheCaretWhereItIsDrawn) {
  name.font.size_pt = 40;  // the island-name edit's font: taller than its 53 pixels
  const FontSpec drawn = name.drawn_font();
  ASSERT_LT(drawn.size_pt, 40);
  name.set_text("Wygj");
  const int text_left = 8 + 3;
  for (size_t chars = 0; chars <= 4; ++chars) {
    SCOPED_TRACE(chars);
    const int x = text_left + text_width(drawn, name.text().substr(0, chars));
    layer.mouse(mouse(MouseEvent::Down, x, 390));
    layer.mouse(mouse(MouseEvent::Up, x, 390));
    EXPECT_EQ(name.caret(), chars);
  }
}

TEST_F(NameBox, DestroyedWidgetsLetGoOfTheLayer) {
  auto extra = std::make_unique<Edit>();
  extra->set_bounds(480, 12, 100, 30);
  box.add(*extra);
  layer.mouse(mouse(MouseEvent::Down, 500, 380));
  ASSERT_EQ(layer.focused(), extra.get());
  extra.reset();
  EXPECT_EQ(layer.focused(), nullptr);
  EXPECT_FALSE(host.text_input_active());
  EXPECT_EQ(box.children().size(), 3u);
  EXPECT_FALSE(layer.text("x"));
}

TEST_F(NameBox, NestedPanelsPlaceChildrenRelativeToTheirPanel) {
  Panel inner;
  inner.set_bounds(500, 10, 120, 100);
  Button b;
  b.set_bounds(10, 20, 30, 30);
  int hit = 0;
  b.on_click = [&] { ++hit; };
  inner.add(b);
  box.add(inner);
  EXPECT_EQ(b.screen_left(), 510);
  EXPECT_EQ(b.screen_top(), 391);
  layer.mouse(mouse(MouseEvent::Down, 515, 400));
  layer.mouse(mouse(MouseEvent::Up, 515, 400));
  EXPECT_EQ(hit, 1);
  inner.visible = false;
  EXPECT_FALSE(b.hit(515, 400));
}

TEST_F(NameBox, DrawingStaysInsideTheBoxAndKeepsTheGamesCanvasState) {
  FixedClock clock;  // caret blink phase
  set_game_clock(&clock);
  Bitmap window(800, 480, colors::black);
  Canvas& c = window.canvas();
  c.pen.color = colors::red;
  c.brush.color = colors::lime;
  c.brush.clear = true;
  c.font.size_pt = 31;
  name.set_text(std::string(80, 'W'));  // far wider than the edit
  layer.draw(window);

  EXPECT_EQ(c.pen.color, colors::red);
  EXPECT_EQ(c.brush.color, colors::lime);
  EXPECT_TRUE(c.brush.clear);
  EXPECT_EQ(c.font.size_pt, 31);
  EXPECT_EQ(window.pixel(400, 360), colors::black);  // above the box
  EXPECT_EQ(window.pixel(600, 470), rgb(0, 64, 128));  // panel face
  EXPECT_EQ(window.pixel(480, 390), rgb(0, 64, 128));  // right of the edit: the long text is cut
  int dark = 0;
  for (int x = 9; x < 476; ++x)
    for (int y = 374; y < 426; ++y) dark += window.pixel(x, y) != colors::white;
  EXPECT_GT(dark, 200);  // the text is there
  set_game_clock(nullptr);
}

TEST_F(NameBox, JapaneseTextIsDrawn) {
  Bitmap window(800, 480, colors::black);
  name.font.face = kFaceJapanese;
  auto ink = [&] {
    layer.draw(window);
    int n = 0;
    for (int x = 12; x < 470; ++x)
      for (int y = 378; y < 420; ++y) n += window.pixel(x, y) != colors::white;
    return n;
  };
  const int empty = ink();
  name.set_text("ワレン島");
  EXPECT_GT(ink(), empty + 100);
}

}  // namespace

namespace {

// The way the game hands input over: widgets first, the window image only what they leave.
TEST_F(NameBox, ScriptedTypingThroughTheHostNamesTheIsland) {
  struct Game : AppHandler {
    Layer* layer = nullptr;
    std::vector<int> keys_seen;
    int clicks_seen = 0;
    void on_idle() override {}
    void on_key(const KeyEvent& e) override {
      if (!layer->key(e)) keys_seen.push_back(e.vk);
    }
    void on_mouse(const MouseEvent& e) override {
      if (!layer->mouse(e) && e.kind == MouseEvent::Down) ++clicks_seen;
    }
    void on_text_input(const std::string& s) override { layer->text(s); }
  } game;
  game.layer = &layer;
  std::string named;
  name.on_enter = [&] { named = name.text(); };

  host.queue_click(400, 50);   // on the map
  host.queue_click(100, 390);  // into the edit
  host.queue_text("ハル");
  host.queue_text("島X");
  host.queue_key_press(vk::Back);
  host.queue_key_press('W');  // typed, not a scroll
  host.queue_key_press(vk::Return);
  host.run(game);

  EXPECT_EQ(named, "ハル島");
  EXPECT_EQ(game.clicks_seen, 1);
  // Only releases get past the edit.
  EXPECT_EQ(game.keys_seen, (std::vector<int>{vk::Back, 'W', vk::Return}));
}

}  // namespace
