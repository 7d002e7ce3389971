// dat2/my.dat and the name and character lists.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "game/map/chip_attr.h"
#include "game/sim/islanders/man.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/child.h"

using ProfileTest = ShellTest;

// my.dat holds 2757 lines. On a first start, its first line is empty and its seventh is -1000. The
// second line holds the player id, which lies in 0 to 899999 and is never the developer code. The
// third and fourth lines lie in 0 to 9999.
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

// Each field is set to a value no other field has, so its position in the written lines identifies
// it. The expected positions are 1-based, hence lines[line - 1].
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

  // The lines are parsed into a cleared `my` and written again; they must match exactly.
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
  // Truncation at 300 lines and a bad value at index 400 both keep the language from index 5. An
  // empty file gives the default 0.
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
    // Any copy left by an earlier case is removed, so the comparison sees only this case's copy.
    fs::remove(path("dat2/my.dat.broken"));
    const auto original = read_lines(path("dat2/my.dat"));
    Form1.FormCreate();
    EXPECT_EQ(halt, 0);
    EXPECT_EQ(my.lang, c.lang_expected);
    // The copy must hold the damaged file exactly as written.
    EXPECT_EQ(read_lines(path("dat2/my.dat.broken")), original);
    EXPECT_TRUE(log_has("my.dat"));
    // Unread fields keep their defaults.
    EXPECT_EQ(my.build_book[368], 0);
    EXPECT_EQ(my.se_volume, -1000);
    // On close a full 2757-line profile is written again, even after damage.
    Form1.FormClose();
    auto saved = read_lines(path("dat2/my.dat"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->size(), 2757u);
  }
}

// Loading achieve_done[267] as set makes the start clear it, set rail_fix_done and log the reset
// for 267 only.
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
  // rail_fix_done is saved on close, so the second start must leave the newly earned achievement
  // alone.
  Form1.FormClose();
  Form1.reset();
  my = tmy{};
  Form1.FormCreate();
  EXPECT_EQ(my.achieve_done[267], 1);
  EXPECT_FALSE(log_has("Rail length"));
}

// 400 names fill slots 0 to 399, and the slots after them up to 999 stay empty. Only the missing
// name2.dat and profile.dat are logged.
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

// With dev_view set, closing writes nothing, even though the language changed.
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
  // The generator's first draw after seed 99 becomes the developer code. Reseeding makes
  // save_my_dat, given no id (0), draw that same value first.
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

// ---------------------------------------------------------------------------
// A profile that cannot be read, or is damaged, never costs the player's file.

TEST_F(ProfileTest, AnUnreadableProfileIsNotReplaced) {
  auto lines = default_profile_lines();
  lines[1] = "4242";
  lines[5] = "1";    // lang
  lines[216] = "2";  // settings_version
  lines[1700] = "1";  // a Book entry
  write_text("dat2/my.dat", lines);
  const auto file = path("dat2/my.dat");
  const auto saved = read_lines(file);
  namespace fsys = std::filesystem;
  // The test directory and dat2 stay reachable, but my.dat gets no permissions at all.
  fsys::permissions(dir, fsys::perms::owner_all | fsys::perms::group_read | fsys::perms::group_exec |
                             fsys::perms::others_read | fsys::perms::others_exec);
  fsys::permissions(dir / "dat2", fsys::perms::all);
  fsys::permissions(file, fsys::perms::none);
  const bool root = ::geteuid() == 0;
  const ChildOutcome out = run_in_child(
      [&] {
        // Root ignores file permissions, so the child drops to uid and gid 65534. If the file can
        // still be read, the child reports that it cannot run, and the test is skipped.
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return child_cannot_run;
        if (::access(file.c_str(), R_OK) == 0) return child_cannot_run;
        Form1.FormCreate();
        if (halt != 0) return 1;
        // The child's exit codes: 1 means the start halted, 2 means the defaults were not kept, 3
        // means the log was wrong (or a copy was mentioned), and 4 means save_my_dat wrote over
        // the file.
        if (my.player_id != 0 || my.lang != 0 || my.se_volume != -1000) return 2;
        if (!log_has("dat2/my.dat cannot be read") || log_has("my.dat.broken")) return 3;
        Form1.FormClose();
        return save_my_dat() ? 4 : 0;
      },
      60, 1 << 20);
  // The owner's read and write permissions are restored so the file can be compared and removed.
  fsys::permissions(file, fsys::perms::owner_read | fsys::perms::owner_write);
  if (out.kind == ChildOutcome::exited && out.code == child_cannot_run) {
    GTEST_SKIP() << "no unprivileged user to read as (setuid to nobody failed)";
  }
  ASSERT_EQ(out.kind, ChildOutcome::exited);
  EXPECT_EQ(out.code, 0) << "1 start failed, 2 not defaults, 3 log, 4 written";
  EXPECT_EQ(read_lines(file), saved);
  EXPECT_FALSE(fsys::exists(path("dat2/my.dat.broken")));
}

TEST_F(ProfileTest, AProfileOfTheWrongLengthOrWithOddValuesIsDamaged) {
  struct Case {
    const char* what;
    std::function<void(std::vector<std::string>&)> damage;
    int lang, achieve5, state3, build_book;
  };
  const Case cases[] = {
      // Every later field would shift by one: nothing is trusted.
      {"a doubled line", [](auto& l) { l.insert(l.begin() + 10, l[10]); }, 0, 0, 0, 0},
      {"challenge state", [](auto& l) { l[529 + 3] = "7"; }, 1, 1, 0, 5},
      {"quiet music", [](auto& l) { l[210] = "-3"; }, 1, 1, 2, 5},
      {"thin log font", [](auto& l) { l[217] = "9"; }, 1, 1, 2, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Form1.reset();
    my = tmy{};
    auto lines = default_profile_lines();
    lines[1] = "4242";
    lines[5] = "1";     // lang
    lines[8 + 5] = "1";  // achieve_done[5]
    lines[216] = "2";   // settings_version
    lines[529 + 3] = "2";  // challenge_state[3]
    lines[2000] = "5";  // build_book[368]
    c.damage(lines);
    write_text("dat2/my.dat", lines);
    fs::remove(path("dat2/my.dat.broken"));
    const auto original = read_lines(path("dat2/my.dat"));
    Form1.FormCreate();
    EXPECT_EQ(my.lang, c.lang);
    EXPECT_EQ(my.achieve_done[5], c.achieve5);
    EXPECT_EQ(my.challenge_state[3], c.state3);
    EXPECT_EQ(my.build_book[368], c.build_book);
    EXPECT_EQ(read_lines(path("dat2/my.dat.broken")), original);
    // In the player's language: a damaged value may be the language itself.
    EXPECT_TRUE(log_has("dat2/my.dat is damaged") || log_has("dat2/my.dat が壊れています"));
    EXPECT_TRUE(log_has("copy: my.dat.broken") || log_has("控え: my.dat.broken"));
  }
}

TEST_F(ProfileTest, NoCopyOfADamagedProfileMeansNoSaveOverIt) {
  auto lines = default_profile_lines();
  lines[1] = "4242";
  lines.resize(300);
  write_text("dat2/my.dat", lines);
  // A folder where the copy would go: the copy cannot be made.
  fs::create_directories(path("dat2/my.dat.broken/x"));
  const auto original = read_lines(path("dat2/my.dat"));
  Form1.FormCreate();
  EXPECT_EQ(halt, 0);
  EXPECT_TRUE(log_has("no copy could be made"));
  EXPECT_FALSE(log_has("copy: my.dat.broken"));
  Form1.FormClose();
  EXPECT_EQ(read_lines(path("dat2/my.dat")), original);
}

TEST_F(ProfileTest, SpecialFilesInPlaceOfTheDataFilesNeverHoldTheStart) {
  namespace fsys = std::filesystem;
  struct Case {
    const char* file;
    bool fifo;
    const char* said;
  } cases[] = {
      {"dat2/my.dat", true, "dat2/my.dat cannot be read"},   {"dat2/my.dat", false, "dat2/my.dat cannot be read"},
      {"dat/chip.dat", true, "chip.dat not read"},           {"dat/chip.dat", false, "chip.dat not read"},
      {"dat/name.dat", true, "dat/name.dat cannot be read"}, {"dat/profile.dat", false, "profile.dat cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.fifo ? " FIFO" : " /dev/zero"));
    const auto file = path(c.file);
    fsys::create_directories(file.parent_path());
    fsys::remove(file);
    // Each data file is replaced by either a FIFO or a symlink to /dev/zero.
    if (c.fifo) {
      ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    } else {
      fsys::create_symlink("/dev/zero", file);
    }
    // The start-up runs in a child: a FIFO would block it, /dev/zero fill the memory.
    const ChildOutcome out = run_in_child(
        [&] {
          Form1.FormCreate();
          // For chip.dat, the child also calls load_chip_dat.
          if (std::string(c.file) == "dat/chip.dat") load_chip_dat();
          if (!log_has(c.said)) return 1;
          Form1.FormClose();
          // Nothing was written in place of the special file.
          return fsys::is_regular_file(fsys::symlink_status(file)) ? 2 : 0;
        },
        30, 256 << 10);
    // In the child, 1 means the expected log line was missing, and 2 means a regular file was
    // written at that path.
    EXPECT_EQ(out.kind, ChildOutcome::exited) << "(1 too slow, 2 too big)";
    EXPECT_EQ(out.code, 0);
    fsys::remove(file);
  }
}

TEST_F(ProfileTest, EmptyOrMissingNameListsStillNameTheFounders) {
  struct Case {
    const char* what;
    bool men_list, women_list;
  } cases[] = {{"no name2.dat", true, false}, {"no name.dat", false, true}, {"neither", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Form1.reset();
    std::vector<std::string> men, women;
    for (int i = 0; i < 30; ++i) {
      men.push_back("Man" + std::to_string(i) + ",男" + std::to_string(i));
      women.push_back("Woman" + std::to_string(i) + ",女" + std::to_string(i));
    }
    fs::remove(path("dat/name.dat"));
    fs::remove(path("dat/name2.dat"));
    if (c.men_list) write_text("dat/name.dat", men);
    // When the women's list is not wanted, name2.dat is empty rather than absent, so "neither"
    // means no name.dat and an empty name2.dat.
    if (!c.women_list) write_text("dat/name2.dat", {});  // empty, not missing
    if (c.women_list) write_text("dat/name2.dat", women);
    Form1.FormCreate();
    // All islanders are cleared, and then 12 founders are added at x 20 to 31, alternating k % 2.
    for (int i = 1; i <= man.last; ++i) man.clear(i);
    std::set<std::string> names;
    for (int k = 0; k < 12; ++k) {
      const int m = add_man(20 + k, 20, 20, k % 2);
      ASSERT_GE(m, 1);
      const t2string n = pick_man_name(k % 2);
      EXPECT_FALSE(n.s1.empty());
      EXPECT_FALSE(n.s2.empty());
      EXPECT_FALSE(man[m].name.empty()) << "founder " << k;
      names.insert(man[m].name);
    }
    // All 12 founder names are distinct, even with one or both lists missing.
    EXPECT_EQ(names.size(), 12u) << "every founder has a name of his own";
  }
}
