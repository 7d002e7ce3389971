// dat2/point.dat and dat2/ach.dat: their bytes, when they are written, and a
// failed write.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/core/dev.h"
#include "game/events/achievements.h"
#include "game/events/launcher.h"
#include "platform/files.h"
#include "tests/calendar/calendar_fixture.h"

namespace {

class LauncherTest : public CalendarTest {
 protected:
  std::string point() const { return read_file(path("dat2/point.dat")).value_or("<none>"); }
  std::string ach() const { return read_file(path("dat2/ach.dat")).value_or("<none>"); }
  // Every line ends in CRLF, the last one too: lines({"1", "123", "45"}) gives
  // "1\r\n123\r\n45\r\n".
  static std::string lines(std::initializer_list<std::string> ls) {
    std::string s;
    for (const std::string& l : ls) s += l + "\r\n";
    return s;
  }
  // n bare CRLFs, one per keyless line of point.dat: empty_lines(2) is "\r\n\r\n".
  static std::string empty_lines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "\r\n";
    return s;
  }
};

// With no key earned, point.dat still has all 34 lines, each empty. ach.dat holds the count "1",
// then best_population and book_total in that order.
TEST_F(LauncherTest, ANewProfileWritesEmptyKeysAndOne) {
  my.best_population = 123;
  my.book_total = 45;
  ASSERT_TRUE(write_launcher_files());
  EXPECT_EQ(point(), empty_lines(34));
  EXPECT_EQ(ach(), lines({"1", "123", "45"}));
}

// Each earned store key is written on its own fixed line. Entry 1 has no key, but it still adds to
// the count in ach.dat, which is 4 for the four entries set.
TEST_F(LauncherTest, EarnedKeysStandOnTheirLines) {
  my.achieve_done[2] = 1;    // people_100, line 1
  my.achieve_done[115] = 1;  // clv2, line 14
  my.achieve_done[293] = 1;  // ch_14, line 34
  my.achieve_done[1] = 1;    // no key
  ASSERT_TRUE(write_launcher_files());
  EXPECT_EQ(point(), "people_100\r\n" + empty_lines(12) + "clv2\r\n" + empty_lines(19) + "ch_14\r\n");
  EXPECT_EQ(ach(), lines({"4", "0", "0"}));
}

TEST_F(LauncherTest, AnAchievementWithoutAKeyChangesOnlyTheCount) {
  my.achieve_done[1] = 1;
  ASSERT_TRUE(write_launcher_files());
  const std::string before = point();
  my.achieve_done[18] = 1;  // 400 years: no store key
  ASSERT_TRUE(write_launcher_files());
  EXPECT_EQ(point(), before);
  EXPECT_EQ(ach(), lines({"2", "0", "0"}));
}

// Ids 1 to 25 are set and 14 is cleared, which leaves 24. A tenth of 24 is written as "2", so the
// fraction is dropped.
TEST_F(LauncherTest, DeveloperModeSendsATenthOfTheCount) {
  my.player_id = developer_code();
  for (int id = 1; id <= 25; ++id) my.achieve_done[id] = 1;  // 24 achievements (14 is none)
  my.achieve_done[14] = 0;
  ASSERT_TRUE(write_launcher_files());
  EXPECT_EQ(ach(), lines({"2", "0", "0"}));
}

// The marks are flags, not counters: three sets give one write at hour 10, and the write clears
// both flags. Deleting ach.dat then proves that the second morning writes nothing while no flag is
// set.
TEST_F(LauncherTest, SeveralMarksBetweenTwoMorningsGiveOneWrite) {
  launcher_dirty = 1;
  launcher_dirty_record = 1;
  launcher_dirty = 1;
  run_hour(10);
  EXPECT_EQ(ach(), lines({"1", "0", "0"}));
  EXPECT_EQ(launcher_dirty, 0);
  EXPECT_EQ(launcher_dirty_record, 0);
  std::filesystem::remove(path("dat2/ach.dat"));
  run_hour(10);
  EXPECT_FALSE(std::filesystem::exists(path("dat2/ach.dat"))) << "nothing changed: no write";
}

// A write that fails leaves both files as they were and keeps both flags set, so a later morning
// tries again. Here the two runs after the failure hook is armed fail, and the third succeeds.
TEST_F(LauncherTest, AFailedWriteKeepsTheOldFilesAndTheMarks) {
  ASSERT_TRUE(write_launcher_files());
  const std::string old_point = point(), old_ach = ach();
  my.achieve_done[2] = 1;
  my.best_population = 77;
  launcher_dirty = 1;
  launcher_dirty_record = 1;
  set_atomic_write_failure_for_tests(2);
  run_hour(10);
  EXPECT_EQ(point(), old_point);
  EXPECT_EQ(ach(), old_ach);
  EXPECT_EQ(launcher_dirty, 1);
  EXPECT_EQ(launcher_dirty_record, 1);
  // The failure is reported once, in red, at msg_log[0].
  EXPECT_TRUE(log_has("Could not write the launcher files"));
  EXPECT_EQ(msg_log[0].color, message_color_code("red"));

  // The log is cleared so that the next check sees only what the second failing run adds: a
  // repeated failure adds no line.
  msg_log.reset_all();
  run_hour(10);  // fails again: no second line
  EXPECT_FALSE(log_has("Could not write the launcher files"));

  run_hour(10);  // the disk has room again
  // rfind(..., 0) == 0 checks only that point.dat begins with the people_100 line.
  EXPECT_EQ(point().rfind("people_100\r\n", 0), 0u);
  // The count is 1 for entry 2, then the new best population 77 and a book total of 0.
  EXPECT_EQ(ach(), lines({"1", "77", "0"}));
  EXPECT_EQ(launcher_dirty, 0);
  EXPECT_EQ(launcher_dirty_record, 0);
}

// Without the dat2 folder, write_launcher_files returns false, keeps the dirty flag and logs the
// same failure line.
TEST_F(LauncherTest, AMissingDat2FolderIsAFailedWrite) {
  std::filesystem::remove_all(path("dat2"));
  launcher_dirty = 1;
  EXPECT_FALSE(write_launcher_files());
  EXPECT_EQ(launcher_dirty, 1);
  EXPECT_TRUE(log_has("Could not write the launcher files"));
}

}  // namespace
