/*
 * Tests ChildProcess and open_url with small /bin/sh scripts written into a per-process temporary
 * folder. Each script writes its result to a file and then touches a ".done" file beside it, which
 * wait_for polls for because the child runs on its own. The tests check that arguments pass
 * without a shell, and that only an executable file given by path starts. They check that
 * terminate ends and reaps only its own child and frees the handle for reuse. They check that
 * open_url refuses the listed non-web and malformed addresses and passes an accepted one to
 * xdg-open as a single argument.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/process.h"

namespace {

namespace fs = std::filesystem;

class Processes : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("wrendle-proc-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Mode 0755 makes the script runnable; 0644 leaves it only readable, for the not-executable
  // case.
  fs::path script(const std::string& name, const std::string& body, bool executable = true) {
    fs::path p = dir_ / name;
    std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
    ::chmod(p.c_str(), executable ? 0755 : 0644);
    return p;
  }

  // Waits for a file a child writes; the child runs on its own time.
  std::string wait_for(const fs::path& p) {
    // Polls up to 500 times every 10 ms, about five seconds; the file is read even if .done never
    // appears, giving whatever is there.
    for (int i = 0; i < 500 && !fs::exists(p.string() + ".done"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path dir_;
};

TEST_F(Processes, ArgumentsReachTheProgramUnchanged) {
  fs::path out = dir_ / "args.txt";
  fs::path prog = script("echo_args", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out.string() +
                                          "'; touch '" + out.string() + ".done'");
  ChildProcess p;
  // If this argument reached a shell, the command substitution would create the file pwned.
  const std::string injected = "$(touch " + (dir_ / "pwned").string() + ")";
  ASSERT_TRUE(p.start(prog.string(), {"two words", injected, "; rm -rf /", ""}));
  EXPECT_GT(p.pid(), 0);
  // The empty fourth argument prints an empty line, so the output ends in two newlines.
  EXPECT_EQ(wait_for(out), "two words\n" + injected + "\n; rm -rf /\n\n");
  EXPECT_FALSE(fs::exists(dir_ / "pwned")) << "arguments went through a shell";
  for (int i = 0; i < 200 && p.running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(p.running());
}

TEST_F(Processes, OnlyExecutableFilesStart) {
  ChildProcess p;
  EXPECT_FALSE(p.start((dir_ / "missing").string()));
  EXPECT_FALSE(p.start(dir_.string())) << "a folder";
  EXPECT_FALSE(p.start(script("plain", "true", false).string())) << "not executable";
  EXPECT_FALSE(p.start(""));
  // A bare name such as sh must not be looked up on PATH.
  EXPECT_FALSE(p.start("sh")) << "no search of PATH";
  EXPECT_EQ(p.pid(), -1);
  EXPECT_FALSE(p.running());
  p.terminate();  // nothing started: nothing happens
}

TEST_F(Processes, TerminateEndsOnlyOurChild) {
  ChildProcess ours, other;
  fs::path sleeper = script("sleeper", "exec sleep 30");
  ASSERT_TRUE(ours.start(sleeper.string()));
  ASSERT_TRUE(other.start(sleeper.string()));
  pid_t pid = ours.pid();
  EXPECT_TRUE(ours.running());
  EXPECT_FALSE(ours.start(sleeper.string())) << "one process per handle";
  ours.terminate();
  EXPECT_FALSE(ours.running());
  EXPECT_EQ(ours.pid(), -1);
  // kill with signal 0 only checks the process; -1 shows it no longer exists, so it was also
  // reaped, since a zombie would still answer.
  EXPECT_EQ(::kill(pid, 0), -1) << "the process is gone and reaped";
  EXPECT_TRUE(other.running());
  other.terminate();
  EXPECT_FALSE(other.running());
  // The handle can start again.
  ASSERT_TRUE(ours.start(sleeper.string()));
  ours.terminate();
}

TEST_F(Processes, OpenUrlAcceptsOnlyWebPages) {
  const char* refused[] = {"",
                           "file:///etc/passwd",
                           "javascript:alert(1)",
                           "-h",
                           "--help http://x",
                           "http:/x",
                           "http://",
                           "ftp://example.com",
                           "https://example.com/a b",
                           "https://example.com/\nx",
                           "httpx://example.com"};
  for (const char* u : refused) EXPECT_FALSE(open_url(u)) << u;

  // A stand-in xdg-open on PATH records what it was given.
  fs::path out = dir_ / "url.txt";
  script("xdg-open", "printf '%s|%s' \"$#\" \"$1\" > '" + out.string() + "'; touch '" + out.string() + ".done'");
  const char* old = std::getenv("PATH");
  // dir_ goes first on PATH so the xdg-open script written here is found before any other.
  std::string saved = old ? old : "";
  ::setenv("PATH", (dir_.string() + ":" + saved).c_str(), 1);
  const std::string url = "HTTPS://example.com/x?a=1&b=$(id);c";
  bool opened = open_url(url);
  ::setenv("PATH", saved.c_str(), 1);
  // PATH was put back just above, before this ASSERT, so a failure cannot leave it changed for
  // later tests.
  ASSERT_TRUE(opened);
  // "1|" shows exactly one argument; the URL arrives unchanged, capital scheme and shell
  // characters included.
  EXPECT_EQ(wait_for(out), "1|" + url);
}

}  // namespace
