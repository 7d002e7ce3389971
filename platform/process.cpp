#include "platform/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace {

// argv for posix_spawn; the strings stay owned by the caller.
std::vector<char*> make_argv(const std::string& first, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(first.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// The child starts with no blocked signals and default handling of the ones we
// send or that the window layer may have changed, so terminate() always works.
struct SpawnAttr {
  posix_spawnattr_t a;
  SpawnAttr() {
    posix_spawnattr_init(&a);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGTERM, SIGINT, SIGPIPE, SIGCHLD, SIGHUP}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&a, &none);
    posix_spawnattr_setsigdefault(&a, &defaults);
    posix_spawnattr_setflags(&a, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnAttr() { posix_spawnattr_destroy(&a); }
  SpawnAttr(const SpawnAttr&) = delete;
  SpawnAttr& operator=(const SpawnAttr&) = delete;
};

// Waits for pid without blocking the caller forever; true once it is reaped.
bool reap(pid_t pid, std::chrono::milliseconds patience) {
  auto until = std::chrono::steady_clock::now() + patience;
  for (;;) {
    int status = 0;
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    int status = 0;
    ::waitpid(pid_, &status, WNOHANG);
  }
}

bool ChildProcess::start(const std::string& path, const std::vector<std::string>& args) {
  if (running()) return false;  // one process at a time; the old one is still ours
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0)
    return false;
  auto argv = make_argv(path, args);
  pid_t pid = -1;
  SpawnAttr attr;
  if (::posix_spawn(&pid, path.c_str(), nullptr, &attr.a, argv.data(), environ) != 0) return false;
  pid_ = pid;
  return true;
}

bool ChildProcess::running() {
  if (pid_ <= 0) return false;
  int status = 0;
  pid_t r = ::waitpid(pid_, &status, WNOHANG);
  if (r == 0) return true;
  if (r < 0 && errno == EINTR) return true;
  pid_ = -1;  // ended and reaped, or not our child any more
  return false;
}

void ChildProcess::terminate() {
  if (!running()) return;
  ::kill(pid_, SIGTERM);
  if (!reap(pid_, std::chrono::milliseconds(2000))) {
    ::kill(pid_, SIGKILL);
    reap(pid_, std::chrono::milliseconds(2000));
  }
  pid_ = -1;
}

bool is_web_url(const std::string& url) {
  std::string scheme;
  for (char c : url.substr(0, url.find(':'))) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t colon = url.find(':');
  if (colon == std::string::npos || (scheme != "http" && scheme != "https")) return false;
  if (url.compare(colon, 3, "://") != 0 || url.size() <= colon + 3) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  return true;
}

bool open_url(const std::string& url) {
  if (!is_web_url(url)) return false;
  const std::string prog = "xdg-open";
  const std::vector<std::string> args{url};
  auto argv = make_argv(prog, args);
  pid_t pid = -1;
  SpawnAttr attr;
  if (::posix_spawnp(&pid, prog.c_str(), nullptr, &attr.a, argv.data(), environ) != 0) return false;
  // xdg-open hands the page to the browser and exits; collect it in the background
  // so it does not linger as a zombie.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}
