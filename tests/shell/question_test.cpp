// The game's Yes/No questions in the box its host draws over the window: naming
// an island from the name box, in either language, and no window to ask in.
#include "game/map/island_list.h"
#include "platform/question_box.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/picture_text.h"

namespace {

using test_support::picture_has_text;

// Each test starts from a created window (halt must stay 0), with the host drawing questions as
// pictures and an emptied log, so later log checks see only what the test caused.
class QuestionTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Form1.FormCreate();
    ASSERT_EQ(halt, 0);
    host.draw_questions = true;
    msg_log.reset_all();
  }

  // The island-name box as the title menu's new-island entry leaves it, one frame shown.
  void name_box_up() {
    // Scene 0 at screen mode 0 gives the 800 by 480 layout; one timer tick after 40 ms of clock
    // shows a frame, so host.last_image() holds the window before any question.
    scene = 0;
    my.screen_mode = 0;
    set_screen_mode();
    Form1.name_box.visible = true;
    clock.advance_ms(40);
    Form1.DXTimer1Timer();
  }
  void queue_ok_click() {
    // Button coordinates are relative to the name box, so the box's offset is added to land on the
    // button's centre.
    const Widget& b = Form1.name_b;
    host.queue_click(Form1.name_box.left + b.left + b.width / 2, Form1.name_box.top + b.top + b.height / 2);
  }
  int red_lines_with(const std::string& part) const {
    // Counts red lines among the live log entries, first to last inclusive, whose text contains
    // part.
    int n = 0;
    for (int i = msg_log.first; i <= msg_log.last; ++i)
      if (msg_log[i].text.find(part) != std::string::npos && msg_log[i].color == message_color_code("red")) ++n;
    return n;
  }
};

TEST_F(QuestionTest, IslandNameIsConfirmedInTheDrawnBoxInTheGamesLanguage) {
  struct Case {
    int lang;
    int key;
    YesNoCaptions captions;
    bool accepted;
  };
  // Return answers Yes and Escape answers No; the expected captions follow my.lang, 0 for English
  // and 1 for Japanese.
  const Case cases[] = {
      {0, vk::Return, {"Yes", "No"}, true},
      {0, vk::Escape, {"Yes", "No"}, false},
      {1, vk::Return, {"はい", "いいえ"}, true},
      {1, vk::Escape, {"はい", "いいえ"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lang " << c.lang << " key " << c.key);
    my.lang = c.lang;
    // Cleared so a name accepted in the previous case cannot pass for this one.
    my.island_name.clear();
    Form1.name_l.text.clear();
    name_box_up();
    // The background the box is drawn over, and the frame count that must not move while the box
    // waits.
    const Bitmap before = host.last_image();
    const int frames_before = frame_no;
    Bitmap shown;
    int frames_during = -1;
    // The queue runs in order: type the name, click OK to raise the question, let the box loop
    // turn, capture its picture, then answer with the key that closes it.
    host.queue_text("Palm");
    queue_ok_click();
    host.queue_idle(5);  // the box's own loop turns; the game's frames do not
    host.queue_call([&] {
      shown = host.last_image();
      frames_during = frame_no;
    });
    host.queue_key_press(c.key);
    host.run(Form1);

    ASSERT_FALSE(host.questions().empty());
    EXPECT_EQ(host.questions().back().text, "Palm OK?");
    EXPECT_EQ(host.questions().back().captions.yes, c.captions.yes);
    EXPECT_EQ(host.questions().back().captions.no, c.captions.no);
    EXPECT_EQ(frames_during, frames_before);

    // A box built over the same background gives the frame and button rectangles, so the text
    // checks follow its layout rather than fixed coordinates.
    const widgets::QuestionBox box(before, "", "Palm OK?", c.captions);
    const Rect f = box.frame();
    const widgets::Button &yes = box.yes_button(), &no = box.no_button();
    auto at = [](const widgets::Button& b) {
      return test_support::rect_of(b.screen_left(), b.screen_top(), b.width, b.height);
    };
    // The pixel 3 in from a rectangle's top-left corner is taken as the colour behind its text.
    auto face = [&](const Rect& r) { return shown.pixel(r.left + 3, r.top + 3); };
    EXPECT_TRUE(picture_has_text(shown, f, box.text_font(), "Palm OK?", face(f)));
    EXPECT_TRUE(picture_has_text(shown, at(yes), yes.font, c.captions.yes, face(at(yes))));
    EXPECT_TRUE(picture_has_text(shown, at(no), no.font, c.captions.no, face(at(no))));

    // Accepting stores the name, hides the box and logs the basics hint; refusing leaves all three
    // as they were.
    EXPECT_EQ(my.island_name, c.accepted ? "Palm" : "");
    EXPECT_EQ(Form1.name_box.visible, !c.accepted);
    EXPECT_EQ(log_has("First of all, Please set the basics of the island") ||
                  log_has("まず最初に島の基本設定を行って下さい"),
              c.accepted);
    msg_log.reset_all();
  }
}

// With no host, or a host that never showed a picture, OK is refused: no name, the box stays up,
// and the question is logged in red.
TEST_F(QuestionTest, QuestionWithNoWindowToAskInIsLoggedOnceInRed) {
  HeadlessHost unshown;  // a host that never showed a picture
  unshown.draw_questions = true;
  struct Case {
    const char* name;
    Host* host;
  };
  const Case cases[] = {{"no host at all", nullptr}, {"no picture shown yet", &unshown}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form1.attach(c.host);
    msg_log.reset_all();
    // Cleared so each case can log its own single refusal.
    surfaces.question_refusal_logged = false;
    Form1.name_box.visible = true;
    // Two tries show that a repeated refusal adds no second red line.
    for (int tries = 0; tries < 2; ++tries) {
      Form1.name_l.text = "Palm";
      name_bClick();
    }
    EXPECT_TRUE(my.island_name.empty());
    EXPECT_TRUE(Form1.name_box.visible);
    EXPECT_EQ(red_lines_with("Palm OK?"), 1);
  }
  Form1.attach(&host);
}

}  // namespace
