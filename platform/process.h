#pragma once
// Starting outside programs without a shell.
#include <string>
#include <sys/types.h>
#include <vector>

// A program we started; terminate() ends only that process.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();  // does not terminate; reaps if already ended
  // Starts path with args (argv[1..]) via posix_spawn. False when path is not an
  // existing executable file or the start fails.
  bool start(const std::string& path, const std::vector<std::string>& args = {});
  bool running();
  void terminate();
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// An http or https address with a host part and no blanks or control characters:
// the only kind open_url opens.
bool is_web_url(const std::string& url);
// Opens a web page with xdg-open (argument vector, never a shell string). Only
// addresses is_web_url accepts are opened.
bool open_url(const std::string& url);
