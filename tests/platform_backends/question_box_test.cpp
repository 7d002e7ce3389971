// The Yes/No box the hosts draw over the window image, driven through the
// headless host's script as the SDL host's event queue drives it.
#include "platform/question_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/headless/headless_host.h"
#include "tests/support/picture_text.h"

namespace {

using test_support::picture_has_text;
using widgets::Button;
using widgets::QuestionBox;

// What reaches the window once the box has closed.
struct Window : AppHandler {
  // Only records; moves are left out, so the expected lists hold just the presses and releases
  // that get past the box.
  std::vector<std::string> seen;
  void on_idle() override {}
  void on_key(const KeyEvent& e) override {
    seen.push_back("key " + std::to_string(e.vk) + (e.down ? " down" : " up"));
  }
  void on_mouse(const MouseEvent& e) override {
    if (e.kind != MouseEvent::Move) seen.push_back(e.kind == MouseEvent::Down ? "mouse down" : "mouse up");
  }
  void on_text_input(const std::string& s) override { seen.push_back("text " + s); }
  bool on_close_request() override {
    seen.push_back("close");
    return true;
  }
};

Rect rect_of(const Button& b) { return test_support::rect_of(b.screen_left(), b.screen_top(), b.width, b.height); }
// Integer halving, so a 145 pixel wide button's centre is 72 pixels in from its left edge.
int centre_x(const Button& b) { return b.screen_left() + b.width / 2; }
int centre_y(const Button& b) { return b.screen_top() + b.height / 2; }
// The face colour just inside a widget's bevel.
Color face_of(const Bitmap& pic, const Rect& r) { return pic.pixel(r.left + 3, r.top + 3); }

class QuestionBoxTest : public ::testing::Test {
 protected:
  // The clock gives the box's own sleeps something to advance, and draw_questions makes the host
  // draw the box; presenting the teal window gives it the picture to draw over, without which the
  // question is refused.
  void SetUp() override {
    set_game_clock(&clock);
    host.draw_questions = true;
    // With idle passes sleeping nothing, any time on the clock comes from the box's own loop.
    host.set_idle_sleep_ms(0);
    ASSERT_TRUE(host.set_window({800, 480}, "t", false));
    host.present(window);
  }
  // The clock is a member destroyed with the fixture, so the pointer to it is cleared first.
  void TearDown() override { set_game_clock(nullptr); }

  FixedClock clock;
  HeadlessHost host;
  Bitmap window{800, 480, colors::teal};
};

TEST_F(QuestionBoxTest, BoxIsDrawnCentredWithItsTextAndBothButtons) {
  Bitmap shown;
  // The call runs while the box is up, so it catches the image with the box drawn; the Return
  // after it answers Yes.
  host.queue_call([&] { shown = host.last_image(); });
  host.queue_key_press(vk::Return);
  EXPECT_TRUE(host.ask_yes_no("", "Palm OK?", {}));

  // The layout depends only on the picture and the texts.
  const QuestionBox box(window, "", "Palm OK?", {});
  const Rect f = box.frame();
  // Integer centring can land half a pixel off, hence the tolerance of 1.
  EXPECT_NEAR((f.left + f.right) / 2, 400, 1);
  EXPECT_NEAR((f.top + f.bottom) / 2, 240, 1);
  ASSERT_EQ(shown.width(), 800);
  EXPECT_EQ(shown.pixel(f.left - 1, f.top - 1), colors::teal);  // the window image around it stays
  // right and bottom lie just outside the box, as the teal there shows.
  EXPECT_EQ(shown.pixel(f.right, f.bottom), colors::teal);
  EXPECT_EQ(shown.pixel(10, 10), colors::teal);
  const Color face = face_of(shown, f);
  EXPECT_NE(face, colors::teal);
  EXPECT_TRUE(picture_has_text(shown, f, box.text_font(), "Palm OK?", face));

  const Rect yes = rect_of(box.yes_button()), no = rect_of(box.no_button());
  EXPECT_LT(yes.right, no.left);  // Yes on the left
  EXPECT_TRUE(picture_has_text(shown, yes, box.yes_button().font, "Yes", face_of(shown, yes)));
  EXPECT_TRUE(picture_has_text(shown, no, box.no_button().font, "No", face_of(shown, no)));
  EXPECT_FALSE(picture_has_text(shown, yes, box.no_button().font, "No", face_of(shown, yes)));

  // Once answered the window shows its own picture again.
  EXPECT_EQ(host.last_image().pixel(400, 240), colors::teal);
}

TEST_F(QuestionBoxTest, KeysClicksAndTheCloseButtonAnswer) {
  const QuestionBox box(window, "", "Palm OK?", {});
  const Button &yes = box.yes_button(), &no = box.no_button();
  struct Case {
    const char* name;
    std::function<void(HeadlessHost&)> script;
    bool answer;
    std::vector<std::string> window_gets;  // afterwards
  };
  const Case cases[] = {
      {"Return", [](HeadlessHost& h) { h.queue_key_press(vk::Return); }, true, {"key 13 up"}},
      {"Esc", [](HeadlessHost& h) { h.queue_key_press(vk::Escape); }, false, {"key 27 up"}},
      {"click on Yes", [&](HeadlessHost& h) { h.queue_click(centre_x(yes), centre_y(yes)); }, true, {}},
      {"click on No", [&](HeadlessHost& h) { h.queue_click(centre_x(no), centre_y(no)); }, false, {}},
      {"Yes pressed, released off it, then Return",
       [&](HeadlessHost& h) {
         // A press on Yes released over No answers nothing, so the Escape that follows gives No.
         h.queue_mouse(MouseEvent::Down, centre_x(yes), centre_y(yes));
         h.queue_idle(2);
         h.queue_mouse(MouseEvent::Up, centre_x(no), centre_y(no));
         h.queue_key_press(vk::Escape);
       },
       false,
       {"key 27 up"}},
      {"right click on Yes is no answer",
       [&](HeadlessHost& h) {
         // A right click on Yes answers nothing; the Escape then gives No.
         h.queue_click(centre_x(yes), centre_y(yes), MouseButton::Right);
         h.queue_key_press(vk::Escape);
       },
       false,
       {"key 27 up"}},
      {"clicks beside the box and typing go nowhere",
       [](HeadlessHost& h) {
         // Neither the click beside the box, the typed y nor the Y key answer; Return does, and
         // only the key releases reach the window.
         h.queue_click(10, 10);
         h.queue_text("y");
         h.queue_key_press('Y');
         h.queue_key_press(vk::Return);
       },
       true,
       {"key 89 up", "key 13 up"}},
      {"close button: No, then the window closes", [](HeadlessHost& h) { h.queue_close(); }, false, {"close"}},
      {"release of a button held before the box",
       [](HeadlessHost& h) {
         // A release whose press the box never saw reaches the window, unlike the release of the
         // click at 10,10 above.
         h.queue_mouse(MouseEvent::Up, 10, 10);
         h.queue_key_press(vk::Return);
       },
       true,
       {"mouse up", "key 13 up"}},
      {"nothing more comes", [](HeadlessHost&) {}, false, {}},
  };
  // The cases share one host: each script is queued, ask_yes_no consumes it up to the answer, and
  // run then hands what is left to a fresh Window, so window_gets lists what got past the box;
  // with nothing queued the box answers No.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.script(host);
    EXPECT_EQ(host.ask_yes_no("", "Palm OK?", {}), c.answer);
    Window w;
    host.run(w);
    EXPECT_EQ(w.seen, c.window_gets);
  }
}

// A repeat of a key held since before the box opened is not taken: key() returns false and nothing
// is answered, while a fresh Return answers Yes.
TEST(QuestionBox, HeldKeysDoNotAnswer) {
  QuestionBox box(Bitmap(400, 300), "", "Palm OK?", {});
  KeyEvent held;
  held.vk = vk::Return;
  held.repeat = true;  // Return held since before the box opened
  EXPECT_FALSE(box.key(held));
  EXPECT_FALSE(box.answered());
  held.repeat = false;
  box.key(held);
  EXPECT_TRUE(box.answered());
  EXPECT_TRUE(box.yes());
}

TEST_F(QuestionBoxTest, PressedButtonIsRedrawnAndBoxKeepsItsLoopGoing) {
  const QuestionBox box(window, "", "Palm OK?", {});
  const Button& yes = box.yes_button();
  Bitmap up_look, down_look;
  // The button's face is read before the press and again after three idle passes with it held.
  host.queue_call([&] { up_look = host.last_image(); });
  host.queue_mouse(MouseEvent::Down, centre_x(yes), centre_y(yes));
  host.queue_idle(3);  // held for a few turns of the box's loop
  host.queue_call([&] { down_look = host.last_image(); });
  host.queue_mouse(MouseEvent::Up, centre_x(yes), centre_y(yes));
  const uint64_t before = clock.ms();
  EXPECT_TRUE(host.ask_yes_no("", "Palm OK?", {}));
  EXPECT_GE(clock.ms() - before, 3u);  // one 1 ms sleep a turn
  const Rect r = rect_of(yes);
  // The held Yes button is redrawn in a different face colour from the one it has when up.
  EXPECT_NE(face_of(up_look, r), face_of(down_look, r));
}

TEST_F(QuestionBoxTest, LongTextWrapsInsideTheWindow) {
  struct Case {
    const char* name;
    Size window;
    std::string text;
  };
  const Case cases[] = {
      {"a long sentence", {800, 480},
       "This island already has a harbour, a market and three farms; found a new one here all the same?"},
      {"a long name in a small window", {240, 320}, "WWWWWWWWWWWW OK?"},
      {"a Japanese name in a small window", {200, 320}, "ワレンドル島の港町です OK?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bitmap pic(c.window.w, c.window.h, colors::navy);
    // Replaces the fixture's picture, so the box is laid out over this window's size.
    host.present(pic);
    Bitmap shown;
    host.queue_call([&] { shown = host.last_image(); });
    host.queue_key_press(vk::Escape);
    EXPECT_FALSE(host.ask_yes_no("", c.text, {}));

    const QuestionBox box(pic, "", c.text, {});
    const Rect f = box.frame();
    // Each text is too long for one line, so it must wrap to at least two.
    ASSERT_GE(box.lines().size(), 2u);
    EXPECT_GE(f.left, 0);
    EXPECT_GE(f.top, 0);
    EXPECT_LE(f.right, c.window.w);
    EXPECT_LE(f.bottom, c.window.h);
    std::string joined;
    for (const std::string& line : box.lines()) {
      EXPECT_LE(text_width(box.text_font(), line), f.right - f.left) << line;
      EXPECT_TRUE(picture_has_text(shown, f, box.text_font(), line, face_of(shown, f))) << line;
      joined += line;
    }
    std::string unspaced = c.text;
    // Spaces are removed on both sides, so a break may drop a space but no other character.
    std::erase(unspaced, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, unspaced);  // nothing lost at the breaks
    const Rect yes = rect_of(box.yes_button()), no = rect_of(box.no_button());
    EXPECT_GE(yes.left, f.left);
    // Both buttons fit inside the frame: Yes from its left edge, No up to its right and bottom
    // edges.
    EXPECT_LE(no.right, f.right);
    EXPECT_LE(no.bottom, f.bottom);
  }
}

TEST_F(QuestionBoxTest, JapaneseNameAndCaptionsUseTheJapaneseFace) {
  // Skipped when either face is missing, since both are compared below.
  if (!font_available(kFaceJapanese) || !font_available(kFaceLatin)) GTEST_SKIP() << "faces not installed";
  const YesNoCaptions japanese{"はい", "いいえ"};
  const std::string text = "ワレン島 OK?";
  Bitmap shown;
  host.queue_call([&] { shown = host.last_image(); });
  host.queue_key_press(vk::Return);
  EXPECT_TRUE(host.ask_yes_no("", text, japanese));
  // The captions given to ask_yes_no are kept with the recorded question.
  ASSERT_EQ(host.questions().back().captions.yes, "はい");

  const QuestionBox box(window, "", text, japanese);
  const Rect f = box.frame();
  const Color face = face_of(shown, f);
  FontSpec font = box.text_font();
  font.face = kFaceJapanese;
  // Drawn in the Japanese face the text matches the picture; drawn in the Latin face it does not.
  EXPECT_TRUE(picture_has_text(shown, f, font, text, face));
  font.face = kFaceLatin;  // the Latin face would draw " OK?" apart
  EXPECT_FALSE(picture_has_text(shown, f, font, text, face));

  const Rect yes = rect_of(box.yes_button()), no = rect_of(box.no_button());
  FontSpec caption = box.yes_button().font;
  caption.face = kFaceJapanese;
  EXPECT_TRUE(picture_has_text(shown, yes, caption, "はい", face_of(shown, yes)));
  EXPECT_TRUE(picture_has_text(shown, no, caption, "いいえ", face_of(shown, no)));
}

TEST(QuestionBoxRefused, WithoutAPictureTheQuestionIsRefusedAloud) {
  HeadlessHost host;
  host.draw_questions = true;
  std::vector<std::string> refused;
  host.set_question_refused([&](const std::string& text) { refused.push_back(text); });
  host.queue_key_press(vk::Return);  // nobody to read it: no box came up
  // No picture has been presented, so no box opens and the answer is No; the queued Return stays
  // unread.
  EXPECT_FALSE(host.ask_yes_no("", "Palm OK?", {}));
  EXPECT_EQ(refused, std::vector<std::string>{"Palm OK?"});
  EXPECT_EQ(host.present_count(), 0);
  EXPECT_FALSE(host.script_empty());
}

}  // namespace
