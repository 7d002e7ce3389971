/*
 * Tests the file layer against a fresh temporary folder that each test sets as the base directory.
 * It covers case-blind lookup of game paths, creation of data folders, line reading, and naming
 * what stands where a file is wanted. It also covers background and atomic writes, and number
 * formatting and parsing. The DataFolder fixture gives every test an empty tree with cg and dat
 * already made, plus helpers that write raw bytes, read them back and count regular files, so
 * leftover temporary files show up. The write-failure hook is armed inside single tests and counts
 * down one write at a time, so TearDown disarms it before removing the folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "platform/background_write.h"
#include "platform/files.h"

namespace {

class DataFolder : public testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps test runs that share the temporary directory from
    // using each other's files.
    dir_ = fs::temp_directory_path() / ("wrendle-files-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "cg");
    fs::create_directories(dir_ / "dat");
    // From here on every game path and data folder resolves under dir_, so no test reaches a real
    // data folder.
    set_base_dir(dir_);
  }
  void TearDown() override {
    // A test that arms the hook and stops before using it up would otherwise leave writes in later
    // tests failing.
    set_atomic_write_failure_for_tests(0);
    fs::remove_all(dir_);
  }
  void put(const fs::path& p, const std::string& bytes) {
    // Missing parent folders are made first, so put can place a file in a folder such as cg/Sub
    // that does not exist yet.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string get(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  int files_in(const fs::path& d) {
    int n = 0;
    // Only regular files are counted, so a stray temporary file left by a failed write raises the
    // count while subfolders do not.
    for (auto& e : fs::directory_iterator(d)) n += e.is_regular_file();
    return n;
  }
  fs::path dir_;
};

TEST_F(DataFolder, GamePathsFindFilesWhateverTheirCase) {
  put(dir_ / "cg" / "mark_Wood.bmp", "x");
  put(dir_ / "dat" / "travel_Clear.wav", "x");
  put(dir_ / "dat" / "click.wav", "x");
  put(dir_ / "cg" / "Sub" / "Deep.bmp", "x");
  struct Case {
    const char* asked;
    fs::path found;
  };
  // Asked names may use backslashes, a leading backslash or forward slashes, in any case; a file
  // that is not there comes back as the asked path under the base.
  const Case cases[] = {
      {"cg\\mark_wood.bmp", dir_ / "cg" / "mark_Wood.bmp"},
      {"cg\\MARK_WOOD.BMP", dir_ / "cg" / "mark_Wood.bmp"},
      {"\\cg\\mark_Wood.bmp", dir_ / "cg" / "mark_Wood.bmp"},
      {"CG/mark_wood.bmp", dir_ / "cg" / "mark_Wood.bmp"},
      {"dat\\travel_clear.wav", dir_ / "dat" / "travel_Clear.wav"},
      {"dat\\click.wav", dir_ / "dat" / "click.wav"},
      {"cg\\sub\\deep.BMP", dir_ / "cg" / "Sub" / "Deep.bmp"},
      {"cg\\missing.bmp", dir_ / "cg" / "missing.bmp"},
      // Only cg/ and dat/ are looked up without regard to case.
      {"island\\Home.dat", dir_ / "island" / "Home.dat"},
      {"dat2/my.dat", dir_ / "dat2" / "my.dat"},
  };
  // The asked name goes into the failure message so a failing case names itself.
  for (const auto& c : cases) EXPECT_EQ(game_path(c.asked), c.found) << c.asked;

  // A file that appears after the folder was first listed is found too.
  put(dir_ / "cg" / "Later_One.bmp", "x");
  EXPECT_EQ(game_path("cg\\later_one.bmp"), dir_ / "cg" / "Later_One.bmp");
}

TEST_F(DataFolder, DataFoldersAreCreated) {
  // The first call creates dat2, island and picture under the base; the second shows that folders
  // already present still count as success.
  EXPECT_TRUE(ensure_data_dirs());
  for (const char* d : {"dat2", "island", "picture"}) EXPECT_TRUE(fs::is_directory(dir_ / d)) << d;
  EXPECT_TRUE(ensure_data_dirs());
  put(dir_ / "blocked" / "x", "");
  fs::remove_all(dir_ / "picture");
  // A regular file named picture stands where that folder belongs, so ensure_data_dirs must report
  // failure rather than treat the name as present.
  put(dir_ / "picture", "a file where the folder should be");
  EXPECT_FALSE(ensure_data_dirs());
}

TEST_F(DataFolder, ReadLinesAcceptsCrLfAndLf) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // CR, LF and CRLF each end a line, and a final terminator adds no empty line. An empty file
  // gives no lines, and the three leading bytes of the seventh case are dropped. A NUL inside a
  // line is kept, which is why those strings are built with an explicit length of 8.
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"", {}},
      {"\r\n", {""}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"\xEF\xBB\xBF" "first\r\n", {"first"}},
      {"\xE5\xB3\xB6\r\n12\r\n", {"\xE5\xB3\xB6", "12"}},
      {std::string("nul\0byte", 8), {std::string("nul\0byte", 8)}},
  };
  for (const auto& c : cases) {
    // The same file is rewritten for each case, so nothing left by an earlier case can leak into
    // the next.
    put(dir_ / "t.txt", c.bytes);
    auto lines = read_lines(dir_ / "t.txt");
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, c.lines) << testing::PrintToString(c.bytes);
  }
  // A missing file and a folder both give no value rather than an empty list, so a caller can tell
  // absence from an empty file.
  EXPECT_FALSE(read_lines(dir_ / "none.txt").has_value());
  EXPECT_FALSE(read_lines(dir_).has_value());
}

// What stands where a file is wanted is named for the log, and a FIFO is never
// waited on (the read opens without blocking, the look does not open at all).
TEST_F(DataFolder, WhatStandsInPlaceOfAFileIsNamed) {
  put(dir_ / "plain.dat", "1");
  fs::create_directories(dir_ / "folder.dat");
  // mkfifo makes a named pipe with no writer; a read that opened it blocking would hang here.
  ASSERT_EQ(::mkfifo((dir_ / "pipe.dat").c_str(), 0644), 0);
  // The link points at /dev/null, so the kind expected below is that of the target, a device, not
  // a link.
  fs::create_symlink("/dev/null", dir_ / "null.dat");
  struct Case {
    const char* name;
    file_kind kind;
    read_failure failure;
    const char* why;
  };
  // The last case passes through a regular file as if it were a folder and must be reported as not
  // found, the same as a missing name.
  const Case cases[] = {
      {"plain.dat", file_kind::regular, read_failure::none, ""},
      {"folder.dat", file_kind::folder, read_failure::folder, "a folder, not a file"},
      {"pipe.dat", file_kind::fifo, read_failure::special, "a FIFO (named pipe), not a regular file"},
      {"null.dat", file_kind::device, read_failure::special, "a device, not a regular file"},
      {"none.dat", file_kind::missing, read_failure::missing, "not found"},
      {"plain.dat/inside", file_kind::missing, read_failure::missing, "not found"},
  };
  for (const Case& c : cases) {
    // Every failing check in this pass is tagged with the file name.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kind_of_file(dir_ / c.name), c.kind);
    ReadStatus status;
    const auto text = read_file(dir_ / c.name, &status);
    // Text comes back only when the failure is none; every other case must give no value while
    // still filling status.
    EXPECT_EQ(text.has_value(), c.failure == read_failure::none);
    EXPECT_EQ(status.failure, c.failure);
    EXPECT_EQ(status.kind, c.kind);
    EXPECT_EQ(status.why, c.why);
  }
}

// Files written off the caller's thread: writes land in the order they were
// started (the next waits for the one before), a failure is reported once, by
// the wait or by a later look, and leaves the old file whole.
TEST_F(DataFolder, BackgroundWritesLandInOrderAndReportFailures) {
  const fs::path p = dir_ / "island" / "Elm.dat_bak";
  fs::create_directories(p.parent_path());
  // 3 << 20 is 3,145,728 bytes; a short write is started right after it, and the file must end up
  // holding the short one.
  const std::string big(3 << 20, 'a');
  write_file_in_background(p, big);
  write_file_in_background(p, "second");
  std::string err;
  EXPECT_TRUE(wait_for_background_writes(&err));
  // Ending with "second" shows the later write landed after the big one, and a single file in the
  // folder shows no temporary file stayed.
  EXPECT_EQ(get(p), "second");
  EXPECT_EQ(files_in(p.parent_path()), 1);

  // One failure is armed, so the next atomic write, the background one below, fails and must leave
  // "second" in place.
  set_atomic_write_failure_for_tests(1);
  write_file_in_background(p, "lost");
  EXPECT_FALSE(wait_for_background_writes(&err));
  EXPECT_FALSE(err.empty());
  EXPECT_EQ(get(p), "second");
  // The earlier wait already handed over the failure, so a second wait has nothing left to report.
  EXPECT_TRUE(wait_for_background_writes(&err)) << "reported once";

  set_atomic_write_failure_for_tests(1);
  write_file_in_background(p, "lost again");
  std::string seen;
  // Polls up to 2000 times with a 1 ms sleep, about two seconds, for the failure to show without
  // waiting on the write.
  for (int k = 0; k < 2000 && seen.empty(); ++k) {
    seen = finished_background_write_error();
    if (seen.empty()) ::usleep(1000);
  }
  EXPECT_FALSE(seen.empty()) << "a look without waiting sees the failure once the write ends";
  // The look above already took the failure, so the wait that follows reports success.
  EXPECT_TRUE(wait_for_background_writes(&err));
}

TEST_F(DataFolder, AtomicWriterReplacesWholeFilesOnly) {
  fs::path p = dir_ / "dat2" / "my.dat";
  fs::create_directories(p.parent_path());
  ASSERT_TRUE(write_lines_atomic(p, {"name", "12", ""}));
  // Each line, the last included, ends with CRLF, so the empty third line appears as a second CRLF
  // at the very end.
  EXPECT_EQ(get(p), "name\r\n12\r\n\r\n");
  // Reading back gives three lines: the final CRLF closes the empty line and adds no fourth.
  EXPECT_EQ(*read_lines(p), (std::vector<std::string>{"name", "12", ""}));

  // A full disk in the middle of the write: the old file stays as it was.
  set_atomic_write_failure_for_tests(1);
  std::string err;
  EXPECT_FALSE(write_lines_atomic(p, {"half", "written", "save"}, &err));
  EXPECT_FALSE(err.empty());
  EXPECT_EQ(get(p), "name\r\n12\r\n\r\n");
  EXPECT_EQ(files_in(p.parent_path()), 1) << "the temporary file is removed";
  // The hook counts down; the next write succeeds.
  EXPECT_TRUE(write_file_atomic(p, "new"));
  EXPECT_EQ(get(p), "new");

  // A new file that fails leaves nothing behind.
  set_atomic_write_failure_for_tests(2);
  EXPECT_FALSE(write_file_atomic(dir_ / "dat2" / "other.dat", "x"));
  EXPECT_FALSE(fs::exists(dir_ / "dat2" / "other.dat"));
  EXPECT_FALSE(write_file_atomic(p, "again"));
  EXPECT_EQ(get(p), "new");
  EXPECT_EQ(files_in(p.parent_path()), 1);

  // The parent folders do not exist; the error text must name the file so a log line says which
  // write failed.
  EXPECT_FALSE(write_file_atomic(dir_ / "no" / "such" / "folder.dat", "x", &err));
  EXPECT_NE(err.find("folder.dat"), std::string::npos);
}

TEST(Numbers, FormatReadsBackExactly) {
  const double values[] = {0.0,   1.0,    -1.0,  0.5,   45000.0, 45000.123456789, 1.0 / 3.0, 1e-300,
                           1e300, -2.5e-7, 123456789012.0, std::numeric_limits<double>::max()};
  for (double v : values) {
    // format_double then parse_double must give back exactly the same double, from 1e-300 up to
    // the largest finite value.
    std::string s = format_double(v);
    double back = 0;
    ASSERT_TRUE(parse_double(s, back)) << s;
    EXPECT_EQ(back, v) << s;
    // No comma may appear in the text, and parse_double rejects "1,5" below, so written numbers
    // always use a point.
    EXPECT_EQ(s.find(','), std::string::npos) << s;
  }
  // Whole numbers carry no fraction part: 1.0 formats as "1", not "1.0".
  EXPECT_EQ(format_double(1.0), "1");
  EXPECT_EQ(format_double(0.5), "0.5");
  EXPECT_EQ(format_double(-12.25), "-12.25");
}

TEST(Numbers, ParsingNeedsTheWholeText) {
  struct Case {
    const char* text;
    bool ok;
    long long value;
  };
  // Spaces around the digits and a trailing CR are accepted, and one sign is allowed. Hex,
  // fractions and inner spaces are refused. The range is that of a 32-bit int, so 2147483648 fails
  // while -2147483648 passes.
  const Case ints[] = {
      {"0", true, 0},        {"42", true, 42},           {"-7", true, -7},   {"+7", true, 7},
      {"  12 ", true, 12},   {"12\r", true, 12},         {"", false, 0},     {" ", false, 0},
      {"12a", false, 0},     {"1 2", false, 0},          {"0x10", false, 0}, {"1.5", false, 0},
      {"--1", false, 0},     {"2147483647", true, 2147483647LL}, {"2147483648", false, 0},
      {"-2147483648", true, -2147483648LL},
  };
  for (const auto& c : ints) {
    // Starting from -99 shows whether parse_int touched v when it failed.
    int v = -99;
    EXPECT_EQ(parse_int(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    } else {
      EXPECT_EQ(v, -99) << "left alone on failure: " << c.text;
    }
  }
  long long big = 0;
  // parse_int64 takes values past the int range, such as 9000000000, and refuses one that does not
  // fit in 64 bits.
  EXPECT_TRUE(parse_int64("9000000000", big));
  EXPECT_EQ(big, 9000000000LL);
  EXPECT_FALSE(parse_int64("99999999999999999999", big));

  // A capital E exponent is accepted, but "nan", "inf" and "1e999", which overflows, are refused,
  // so only finite numbers parse.
  const struct {
    const char* text;
    bool ok;
    double value;
  } reals[] = {{"1.5", true, 1.5}, {" -0.25 ", true, -0.25}, {"1E3", true, 1000}, {"45000", true, 45000},
               {"1,5", false, 0},  {"nan", false, 0},         {"inf", false, 0},   {"", false, 0},
               {"1.5x", false, 0}, {"1e999", false, 0}};
  for (const auto& c : reals) {
    double v = -99;
    EXPECT_EQ(parse_double(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

}  // namespace
