/*
 * Tests text measuring, drawing and wrapping with the Latin and Japanese faces. Helpers build a
 * FontSpec, render text into a bitmap sized by measure_text, count non-white pixels and compare
 * two bitmaps pixel by pixel. The tests check that the faces resolve, and that the line cell
 * height is fixed for a size and grows with it. They check that kanji draw distinct ink even
 * through the Latin face, that colour and bold show, and that malformed UTF-8 measures as question
 * marks. Finally they check that wrap_text breaks where expected, keeps every line within the
 * width and loses no characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/font.h"

namespace {

FontSpec face(const char* name, int pt, bool bold = false) {
  FontSpec f;
  f.face = name;
  f.size_pt = pt;
  f.bold = bold;
  return f;
}

// The text drawn black on white, cropped to the text cell.
Bitmap render(const FontSpec& f, const std::string& text) {
  TextMetrics m = measure_text(f, text);
  // The bitmap is at least one pixel each way, since empty text measures zero wide.
  Bitmap b(std::max(1, m.width), std::max(1, m.height), colors::white);
  Canvas& c = b.canvas();
  c.font = f;
  c.brush.clear = true;
  c.text_out(0, 0, text);
  return b;
}

// Counts pixels that are not white, a rough measure of how much the text drew.
int ink(const Bitmap& b) {
  int n = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) n += b.pixel(x, y) != colors::white;
  return n;
}

// Bitmaps of different sizes count as different without any pixel being compared.
bool same_pixels(const Bitmap& a, const Bitmap& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
  return true;
}

const char* const kIsland = "\xE5\xB3\xB6";  // 島
const char* const kLife = "\xE7\x94\x9F";    // 生

TEST(Fonts, BothFacesAreRealFiles) {
  EXPECT_TRUE(font_available(kFaceLatin));
  EXPECT_TRUE(font_available(kFaceJapanese));
  EXPECT_TRUE(font_available("IPA PGothic"));
  EXPECT_FALSE(font_available("No Such Face Anywhere"));
}

TEST(Fonts, HeightIsTheLineCellAndGrowsWithSize) {
  for (const char* name : {kFaceLatin, kFaceJapanese}) {
    int last_h = 0, last_w = 0;
    for (int pt : {8, 9, 12, 16, 22}) {
      FontSpec f = face(name, pt);
      int h = text_height(f, "A");
      SCOPED_TRACE(std::string(name) + " " + std::to_string(pt));
      // The cell does not depend on the text: ascenders, descenders, nothing.
      EXPECT_EQ(text_height(f, "g"), h);
      EXPECT_EQ(text_height(f, kIsland), h);
      EXPECT_EQ(text_height(f, ""), h);
      // 96 DPI: the em is pt * 4/3 pixels; the cell is a little more.
      int em = (pt * 96 + 36) / 72;
      // em rounds pt * 96 / 72 to the nearest pixel: at 8 pt, (768 + 36) / 72 = 11, so the cell
      // must be 11 to 16 pixels tall.
      EXPECT_GE(h, em);
      EXPECT_LE(h, em * 3 / 2);
      int w = text_width(f, "Hello world");
      // Comparing with the previous size shows height and width both rise strictly from 8 pt to 22
      // pt.
      EXPECT_GT(h, last_h);
      EXPECT_GT(w, last_w);
      last_h = h;
      last_w = w;
      // Widths add up, so measuring a string in two pieces gives the same total as measuring it
      // whole.
      EXPECT_EQ(text_width(f, "Hello world"), text_width(f, "Hello") + text_width(f, " world"));
      EXPECT_EQ(text_width(f, ""), 0);
      // Bold may be as wide as regular at small sizes but never narrower; at 22 pt, below, it must
      // be strictly wider.
      EXPECT_GE(text_width(face(name, pt, true), "Hello world"), w);
    }
    EXPECT_GT(text_width(face(name, 22, true), "Hello world"), text_width(face(name, 22), "Hello world"));
  }
}

TEST(Fonts, JapaneseGlyphsRenderAsDistinctInk) {
  for (const char* name : {kFaceJapanese, kFaceLatin}) {
    SCOPED_TRACE(name);
    FontSpec f = face(name, 16);
    // Each of the two kanji must draw more than 20 ink pixels, and the two pictures must differ.
    Bitmap a = render(f, kIsland), b = render(f, kLife);
    EXPECT_GT(ink(a), 20);
    EXPECT_GT(ink(b), 20);
    EXPECT_FALSE(same_pixels(a, b)) << "two kanji drew the same picture (a missing-glyph box?)";
    // A character no face has draws the missing-glyph shape; a kanji does not.
    Bitmap missing = render(f, "\xF3\xA0\x80\x80");  // U+E0000, unassigned
    EXPECT_FALSE(same_pixels(a, missing));
    EXPECT_GT(text_width(f, kIsland), text_width(f, "i"));
  }
  // Arial has no kanji: they come from the Japanese face at the same size.
  EXPECT_EQ(text_width(face(kFaceLatin, 16), kIsland), text_width(face(kFaceJapanese, 16), kIsland));
}

TEST(Fonts, FontColourAndBoldShow) {
  FontSpec f = face(kFaceLatin, 14);
  f.color = colors::blue;
  // At least one pixel of the rendered "H" must equal colors::blue exactly.
  Bitmap b = render(f, "H");
  bool blue = false;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) blue |= b.pixel(x, y) == colors::blue;
  EXPECT_TRUE(blue);
  // Bold "Hi" must draw more ink than regular "Hi" in both faces.
  for (const char* name : {kFaceLatin, kFaceJapanese})
    EXPECT_GT(ink(render(face(name, 14, true), "Hi")), ink(render(face(name, 14), "Hi"))) << name;
}

TEST(Fonts, MalformedUtf8ShowsQuestionMarks) {
  struct Case {
    const char* bytes;
    size_t len;
    int marks;  // how many '?' the text must measure as
  };
  // Each case is a byte string that is not valid UTF-8. marks is how many question marks it must
  // measure as, here one per byte in every case.
  const Case cases[] = {
      {"\xFF", 1, 1},
      {"\x80\x80", 2, 2},
      {"\xE5\xB3", 2, 2},      // cut-off sequence
      {"\xC0\xAF", 2, 2},      // overlong '/'
      {"\xED\xA0\x80", 3, 3},  // surrogate
      {"\xF4\x90\x80\x80", 4, 4},  // past U+10FFFF
      {"\xF8\x88\x80\x80\x80", 5, 5},
  };
  FontSpec f = face(kFaceLatin, 12);
  // q is the width of one '?', so a case with n marks must measure exactly n * q.
  int q = text_width(f, "?");
  for (const auto& c : cases) {
    std::string s(c.bytes, c.len);
    EXPECT_EQ(text_width(f, s), q * c.marks) << testing::PrintToString(s);
    // Drawing the same bytes into a 40 by 20 bitmap only checks that text_out copes with them; the
    // pixels are not examined.
    Bitmap b(40, 20, colors::white);
    b.canvas().font = f;
    b.canvas().text_out(0, 0, s);
  }
  // Valid text around a bad byte keeps its characters.
  EXPECT_EQ(text_width(f, std::string("a\xFF") + "b"), text_width(f, "a?b"));
}

// One wrap case: a name for the log, the input, a text whose width sets the line width, and the
// lines expected.
struct WrapCase {
  const char* name;
  std::string text;
  std::string fit;  // the line width is the width of this text
  std::vector<std::string> lines;
};

TEST(WrapText, Cases) {
  const std::string isl = kIsland, life = kLife, no = "\xE3\x81\xAE", katsu = "\xE6\xB4\xBB",
                    desu = "\xE3\x81\xA7\xE3\x81\x99";
  // Worked example, "one word per line": the width is that of "aa b", so "aa bb" does not fit and
  // the text breaks after "aa", and again after "bb".
  const WrapCase cases[] = {
      {"fits", "the quick brown fox", "the quick brown fox", {"the quick brown fox"}},
      {"breaks at the last space that fits", "the quick brown fox", "the quick brown", {"the quick brown", "fox"}},
      {"one word per line", "aa bb cc", "aa b", {"aa", "bb", "cc"}},
      {"spaces at the break are dropped", "aa    bb", "aa  ", {"aa", "bb"}},
      {"opening spaces are kept", "  aa", "    aa", {"  aa"}},
      {"explicit breaks", "one\r\ntwo\nthree\rfour", "three four five", {"one", "two", "three", "four"}},
      {"empty lines kept", "a\r\n\r\nb", "abc", {"a", "", "b"}},
      {"trailing break adds nothing", "a\r\n", "abc", {"a"}},
      {"empty text", "", "abc", {}},
      {"over-long word is cut", "mmmmmmmmmm", "mmmm", {"mmmm", "mmmm", "mm"}},
      {"over-long word after a short one", "mm mmmmmmmm", "mmmm", {"mm", "mmmm", "mmmm"}},
      {"japanese breaks anywhere", isl + no + life + katsu + desu, isl + no + life, {isl + no + life, katsu + desu}},
      {"mixed", "Hello " + isl + no + life + katsu, "Hello " + isl + no, {"Hello " + isl + no, life + katsu}},
      {"latin word after kanji moves whole", isl + no + "island", isl + no + "isl", {isl + no, "island"}},
  };
  // Every case runs in both faces, because the line width is measured in the face under test and
  // the breaks must match either way.
  for (const char* name : {kFaceLatin, kFaceJapanese}) {
    FontSpec f = face(name, 12);
    for (const auto& c : cases)
      EXPECT_EQ(wrap_text(c.text, f, text_width(f, c.fit)), c.lines) << name << ": " << c.name;
  }
}

TEST(WrapText, EveryLineFitsAndNothingIsLost) {
  const std::string text =
      "Islanders gather wood and stone, build homes and workshops, \xE5\xB3\xB6\xE3\x81\xAE\xE7\x94\x9F"
      "\xE6\xB4\xBB\xE3\x81\xAF\xE6\xA5\xBD\xE3\x81\x97\xE3\x81\x84 and trade with passing ships "
      "Supercalifragilisticexpialidocious.";
  // Spaces are removed before comparing, because spaces at a break are dropped from the lines.
  auto strip = [](const std::string& s) {
    std::string r;
    for (char c : s)
      if (c != ' ') r += c;
    return r;
  };
  // Widths 0 and 1 leave room for no character at all, so every line there may hold only a single
  // character.
  for (const char* name : {kFaceLatin, kFaceJapanese})
    for (int width : {0, 1, 30, 60, 100, 150, 400}) {
      FontSpec f = face(name, 10);
      auto lines = wrap_text(text, f, width);
      std::string joined;
      for (const auto& l : lines) {
        joined += l;
        // Only a single character may be wider than the line.
        if (text_width(f, l) > width) {
          size_t i = 0;
          size_t n = 0;
          // Counts characters by UTF-8 lead byte: below 0x80 one byte, below 0xE0 two, below 0xF0
          // three, otherwise four.
          while (i < l.size()) {
            unsigned char c = static_cast<unsigned char>(l[i]);
            i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            ++n;
          }
          EXPECT_EQ(n, 1u) << name << " width " << width << ": \"" << l << "\"";
        }
        // No line may begin with a space; this text has none at its start, so a leading space
        // could only come from a break.
        EXPECT_TRUE(l.empty() || l.front() != ' ') << l;
      }
      EXPECT_EQ(strip(joined), strip(text)) << name << " width " << width;
    }
}

}  // namespace
