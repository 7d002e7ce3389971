/*
 * Forks a child to run the work, sleeps, sends SIGKILL and reaps the child, then reports whether
 * that kill is what ended it.
 */
#include "tests/support/kill.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

bool kill_while_running(const std::function<void()>& work, std::chrono::microseconds delay) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    work();
    ::_exit(0);
  }
  std::this_thread::sleep_for(delay);
  ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
