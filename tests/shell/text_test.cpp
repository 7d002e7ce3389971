// Text pairs, field splitting and the name filter.
#include "tests/shell/shell_fixture.h"

using TextTest = ShellTest;

// pick_lang returns its second text only when my.lang is 1; 0, 2 and -1 all give the first, and an
// empty Japanese text comes back empty rather than falling back to English.
TEST_F(TextTest, PickLangOnlyJapaneseForOne) {
  const struct {
    int lang;
    const char* expected;
  } cases[] = {{0, "en"}, {1, "ja"}, {2, "en"}, {-1, "en"}};
  for (const auto& c : cases) {
    my.lang = c.lang;
    EXPECT_EQ(pick_lang("en", "ja"), c.expected);
  }
  my.lang = 1;
  EXPECT_EQ(pick_lang("en", ""), "");
}

// Fields are counted from 0; an index past the last field or below 0 gives an empty string, and
// two delimiters in a row give an empty field.
TEST_F(TextTest, FieldsByDelimiter) {
  const struct {
    const char* text;
    char d;
    int n;
    const char* field;
  } cases[] = {
      {"a,bb,ccc", ',', 0, "a"},       {"a,bb,ccc", ',', 1, "bb"},       {"a,bb,ccc", ',', 2, "ccc"},
      {"a,bb,ccc", ',', 3, ""},        {"human.bmp,dead", ',', 0, "human.bmp"},
      {"Taro,太郎", ',', 1, "太郎"},   {"x;;y", ';', 1, ""},             {"x;;y", ';', 2, "y"},
      {"", ',', 0, ""},                {"no delimiter", ',', 0, "no delimiter"},
      {"表\\示,x", '\\', 1, "示,x"},  {"a,b", ',', -1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(get_text_field(c.text, c.d, c.n), c.field) << c.text << " " << c.n;
  // The comma follows the six bytes of two UTF-8 characters, so the result 7 is its position
  // counted from 1.
  EXPECT_EQ(find_delim(',', "日本,語"), 7);
  EXPECT_FALSE(is_single_byte_at("日", 1));
  EXPECT_TRUE(is_single_byte_at("a日", 1));
}

TEST_F(TextTest, NameFilter) {
  // Punctuation such as / : ! is dropped while spaces, hyphens, digits and Japanese letters stay.
  EXPECT_EQ(strip_name_chars("My/Isle: Fun!"), "MyIsle Fun");
  EXPECT_EQ(strip_name_chars(",;\\\"?|<>:*&{#%$'@/`!"), "");
  EXPECT_EQ(strip_name_chars("島 の 名前 A-1"), "島 の 名前 A-1");
  // Characters are counted, not bytes: four Japanese letters plus abc make 7.
  EXPECT_EQ(utf8_length("島の名前abc"), 7);
}
