// The message log: language choice, colours, wrapping into slots, overflow, clearing.
#include "platform/font.h"
#include "tests/shell/shell_fixture.h"

using MessageTest = ShellTest;

namespace {
// A text that the log's measure wraps into exactly n lines.
std::string text_of_lines(size_t n) {
  const FontSpec f{kFaceJapanese, 9, true, colors::black};
  std::string t;
  for (int i = 0; i < 400; ++i) {
    t += "word" + std::to_string(i) + " ";
    if (wrap_text(t, f, 500).size() == n) return t;
  }
  return t;
}
}  // namespace

TEST_F(MessageTest, LanguageAndColour) {
  const struct {
    int lang;
    const char *en, *ja, *colour;
    const char* shown;
    int code;
  } cases[] = {
      {0, "Hello", "こんにちは", "silver", "Hello", 316},
      {1, "Hello", "こんにちは", "red3", "こんにちは", 317},
      {0, "", "日本語だけ", "white", "日本語だけ", 350},
      {1, "English only", "", "pink2", "English only", 310},
      {2, "Hello", "こんにちは", "Silver", "Hello", 4},
  };
  for (const auto& c : cases) {
    my.lang = c.lang;
    add_message_color(c.en, c.ja, c.colour);
    EXPECT_EQ(msg_log[0].text, c.shown);
    EXPECT_EQ(msg_log[0].color, c.code) << c.colour;
    EXPECT_EQ(msg_log[0].life, 20);
  }
  add_message("a", "b");
  EXPECT_EQ(msg_log[0].color, 316);
}

// Slot 0 always holds the newest line, so when a message wraps, its later lines take the lower
// slots and its first line takes the highest slot.
TEST_F(MessageTest, WrappedLinesTakeUpToThreeSlots) {
  const struct {
    size_t lines;
    int slots;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {5, 3}};
  const FontSpec f{kFaceJapanese, 9, true, colors::black};
  // reset_all empties every slot first, so counting the non-empty slots from 0 to 40 counts only
  // this message's lines.
  for (const auto& c : cases) {
    msg_log.reset_all();
    const std::string text = text_of_lines(c.lines);
    ASSERT_EQ(wrap_text(text, f, 500).size(), c.lines);
    const auto wrapped = wrap_text(text, f, 500);
    // The islander 12 and object 34 go into every slot the message uses, not just the first.
    add_message_ex(text, "", "yellow", "icon_die.bmp", 12, 34);
    int used = 0;
    for (int i = 0; i <= 40; ++i)
      if (!msg_log[i].text.empty()) ++used;
    EXPECT_EQ(used, c.slots) << c.lines << " lines";
    for (int i = 0; i < c.slots; ++i) {
      EXPECT_EQ(msg_log[i].man, 12);
      EXPECT_EQ(msg_log[i].obj, 34);
      EXPECT_EQ(msg_log[i].color, 302);
    }
    // The first line sits in the highest slot and alone carries the icon.
    EXPECT_EQ(msg_log[c.slots - 1].icon, "icon_die.bmp");
    for (int i = 0; i < c.slots - 1; ++i) EXPECT_EQ(msg_log[i].icon, "");
    // For a single slot, the whole text is kept unwrapped.
    if (c.slots == 1) {
      EXPECT_EQ(msg_log[0].text, text);
    }
    // For two lines, the second line is indented with an ASCII space.
    if (c.slots == 2) {
      EXPECT_EQ(msg_log[1].text, wrapped[0]);
      EXPECT_EQ(msg_log[0].text, " " + wrapped[1]);
    }
    // For three slots, both continuation lines are indented with U+3000. With five wrapped lines,
    // slot 0 still holds wrapped[2], so the fourth and fifth lines are not stored in any slot.
    if (c.slots == 3) {
      EXPECT_EQ(msg_log[2].text, wrapped[0]);
      EXPECT_EQ(msg_log[1].text, "\u3000" + wrapped[1]);
      EXPECT_EQ(msg_log[0].text, "\u3000" + wrapped[2]);
    }
  }
}

// A smallgray message keeps its whole text in slot 0, even though text_of_lines(4) wraps into four
// lines at the log's width.
TEST_F(MessageTest, SmallLinesAreNeverWrapped) {
  const std::string text = text_of_lines(4);
  add_message_color(text, "", "smallgray");
  EXPECT_EQ(msg_log[0].text, text);
  EXPECT_EQ(msg_log[1].text, "");
}

TEST_F(MessageTest, OverflowAndClearing) {
  // There are 42 messages but only 41 slots (0 to 40), so the oldest message falls off the end.
  for (int i = 0; i < 42; ++i) add_message("line " + std::to_string(i), "");
  EXPECT_EQ(msg_log[0].text, "line 41");
  EXPECT_EQ(msg_log[40].text, "line 1");  // line 0 was pushed out
  // clear_messages empties only slots 0 to 19 and zeroes their life. Slots 20 to 40 keep their
  // lines, as the next checks show.
  clear_messages();
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(msg_log[i].text, "");
    EXPECT_EQ(msg_log[i].life, 0);
  }
  EXPECT_EQ(msg_log[20].text, "line 21");
  EXPECT_EQ(msg_log[40].text, "line 1");

  add_message("kept", "");
  // While input_latch is -1, clear_messages leaves the log as it is.
  input_latch = -1;  // closing
  clear_messages();
  EXPECT_EQ(msg_log[0].text, "kept");
}
