// dat2/my.dat and the name and character lists.
#include "tests/shell/shell_fixture.h"

using ProfileTest = ShellTest;

TEST_F(ProfileTest, FirstStartWritesDefaults) {
  Form1.FormCreate();
  auto lines = read_lines(path("dat2/my.dat"));
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 2757u);
  EXPECT_EQ((*lines)[0], "");
  EXPECT_EQ((*lines)[6], "-1000");
  int id = -1;
  ASSERT_TRUE(parse_int((*lines)[1], id));
  EXPECT_GE(id, 0);
  EXPECT_LE(id, 899999);
  EXPECT_NE(id, developer_code());
  for (int n : {2, 3}) {
    int r = -1;
    ASSERT_TRUE(parse_int((*lines)[n], r));
    EXPECT_GE(r, 0);
    EXPECT_LE(r, 9999);
  }
  // Every line but the first is a number.
  for (size_t i = 1; i < lines->size(); ++i) {
    int v;
    EXPECT_TRUE(parse_int((*lines)[i], v)) << "line " << i + 1;
  }
}

TEST_F(ProfileTest, EveryFieldRoundTripsInItsLine) {
  my.last_island = "Sunny isle";
  my.player_id = 123456;
  my.achieve_done[99] = 1;
  my.achieve_any = 1;
  my.achieve_done[100] = 1;
  my.settings_version = 2;
  my.achieve_done[299] = 1;
  my.challenge_clears[100] = 7;
  my.challenge_record[100] = 8;
  my.challenge_state[0] = 3;
  my.hurricane_off = 1;
  my.item_book[999] = 11;
  my.build_book[0] = 12;
  my.book_rate[9] = 13;
  my.book_rate_shown[9] = 14;
  my.book_total_shown = 15;
  my.ruin_book[100] = 16;
  my.book_rate[10] = 17;
  my.book_rate_shown[10] = 18;
  auto lines = profile_to_lines();
  ASSERT_EQ(lines.size(), 2757u);
  const std::pair<int, std::string> expected[] = {
      {1, "Sunny isle"}, {2, "123456"}, {108, "1"}, {109, "1"},  {110, "1"},   {217, "2"},   {319, "1"},
      {528, "7"},        {529, "8"},    {530, "3"}, {632, "1"},  {1632, "11"}, {1633, "12"}, {2651, "13"},
      {2652, "14"},      {2654, "15"},  {2755, "16"}, {2756, "17"}, {2757, "18"}};
  for (const auto& [line, value] : expected) EXPECT_EQ(lines[line - 1], value) << "line " << line;

  tmy saved = my;
  my = tmy{};
  ASSERT_TRUE(profile_from_lines(lines));
  EXPECT_EQ(profile_to_lines(), lines);
  EXPECT_EQ(my.last_island, saved.last_island);
}

TEST_F(ProfileTest, DamagedProfileKeepsValuesReadAndACopy) {
  struct Case {
    const char* what;
    std::function<void(std::vector<std::string>&)> damage;
    int lang_expected;
  };
  const Case cases[] = {
      {"truncated", [](auto& l) { l.resize(300); }, 1},
      {"not a number", [](auto& l) { l[400] = "abc"; }, 1},
      {"empty", [](auto& l) { l.clear(); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Form1.reset();
    my = tmy{};
    auto lines = default_profile_lines();
    lines[1] = "4242";
    lines[5] = "1";    // lang
    lines[216] = "2";  // settings_version
    lines[2000] = "5";  // build_book[368], after every damage below
    c.damage(lines);
    write_text("dat2/my.dat", lines);
    fs::remove(path("dat2/my.dat.broken"));
    const auto original = read_lines(path("dat2/my.dat"));
    Form1.FormCreate();
    EXPECT_EQ(halt, 0);
    EXPECT_EQ(my.lang, c.lang_expected);
    EXPECT_EQ(read_lines(path("dat2/my.dat.broken")), original);
    EXPECT_TRUE(log_has("my.dat"));
    // Unread fields keep their defaults.
    EXPECT_EQ(my.build_book[368], 0);
    EXPECT_EQ(my.se_volume, -1000);
    Form1.FormClose();
    auto saved = read_lines(path("dat2/my.dat"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->size(), 2757u);
  }
}

TEST_F(ProfileTest, RailAchievementsAreResetOnce) {
  auto lines = default_profile_lines();
  lines[1] = "777";
  lines[216] = "2";
  lines[220 + 267 - 200 - 1] = "1";  // achieve_done[267] is line 287
  ASSERT_EQ(220 + 267 - 200, 287);
  write_text("dat2/my.dat", lines);
  Form1.FormCreate();
  EXPECT_EQ(my.achieve_done[267], 0);
  EXPECT_EQ(my.rail_fix_done, 1);
  EXPECT_TRUE(log_has("In-game achievement \"Rail length\" reset fixed 267"));
  EXPECT_FALSE(log_has("266"));

  // Later starts leave a newly earned one alone.
  my.achieve_done[267] = 1;
  Form1.FormClose();
  Form1.reset();
  my = tmy{};
  Form1.FormCreate();
  EXPECT_EQ(my.achieve_done[267], 1);
  EXPECT_FALSE(log_has("Rail length"));
}

TEST_F(ProfileTest, ListsShorterOrMissing) {
  std::vector<std::string> names;
  for (int i = 0; i < 400; ++i) names.push_back("Name" + std::to_string(i) + ",名" + std::to_string(i));
  write_text("dat/name.dat", names);
  write_text("dat/profile_e.dat", {"Brave"});
  Form1.FormCreate();
  EXPECT_EQ(name_list[0], "Name0,名0");
  EXPECT_EQ(name_list[399], "Name399,名399");
  EXPECT_EQ(name_list[400], "");
  EXPECT_EQ(name_list[999], "");
  EXPECT_EQ(profile_e_list[0], "Brave");
  EXPECT_FALSE(log_has("name.dat file not find"));
  EXPECT_TRUE(log_has("name2.dat file not find"));
  EXPECT_TRUE(log_has("profile.dat file not find"));
  EXPECT_FALSE(log_has("profile_e.dat file not find"));
}

TEST_F(ProfileTest, DeveloperViewLeavesProfileUnchanged) {
  Form1.FormCreate();
  const auto before = read_lines(path("dat2/my.dat"));
  my.lang = 1;
  dev_view = 1;
  Form1.FormClose();
  EXPECT_EQ(read_lines(path("dat2/my.dat")), before);
}

TEST_F(ProfileTest, NewPlayerIdNeverEqualsDeveloperCode) {
  // With the developer code set to what the generator draws first, the id is drawn again.
  rng().seed(99);
  const int first = random(900000);
  setenv("WRENDLE_DEV_CODE", std::to_string(first).c_str(), 1);
  rng().seed(99);
  my.player_id = 0;
  ensure_data_dirs();
  ASSERT_TRUE(save_my_dat());
  EXPECT_NE(my.player_id, first);
  EXPECT_FALSE(is_dev_mode());
  my.player_id = first;
  EXPECT_TRUE(is_dev_mode());
}
