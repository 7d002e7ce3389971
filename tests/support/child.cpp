/*
 * Runs a test body in a forked child and has the parent poll it every 2 ms until it exits or
 * crashes, or until it passes a wall-clock or memory limit, at which point the parent kills and
 * reaps it. Memory is the VmRSS line of /proc/<pid>/status.
 */
#include "tests/support/child.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace {

// Resident memory of a process in kilobytes, or -1.
long resident_kb(pid_t pid) {
  // Gives -1 when the file can't be opened or has no VmRSS line, for example once the process is
  // gone.
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (in >> key) {
    if (key == "VmRSS:") {
      long kb = -1;
      in >> kb;
      return kb;
    }
    // Drops the rest of the line so that the next read starts at the next key.
    std::getline(in, key);
  }
  return -1;
}

}  // namespace

ChildOutcome run_in_child(const std::function<int()>& body, double seconds, long grow_kb) {
  // Measured before the fork, so growth counts against the test process; -1 turns the memory limit
  // off.
  const long base_kb = resident_kb(::getpid());
  const pid_t pid = ::fork();
  if (pid < 0) return {};
  if (pid == 0) {
    // Kept when body throws.
    int code = 99;
    try {
      code = body();
    } catch (...) {
    }
    ::_exit(code);
  }
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      if (WIFEXITED(status)) return {ChildOutcome::exited, WEXITSTATUS(status)};
      return {ChildOutcome::crashed, -1};
    }
    // exited here means that no limit was passed.
    ChildOutcome::Kind over = ChildOutcome::exited;
    const long kb = resident_kb(pid);
    if (base_kb >= 0 && kb > base_kb + grow_kb) over = ChildOutcome::too_big;
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    // Checked after memory, so too_slow wins when both limits are passed. Example: with base 50000
    // and grow_kb 10000, a child at 60001 kB gives too_big.
    if (spent.count() > seconds) over = ChildOutcome::too_slow;
    if (over != ChildOutcome::exited) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return {over, -1};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}
