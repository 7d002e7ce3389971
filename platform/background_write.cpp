#include "platform/background_write.h"

#include <mutex>
#include <thread>

#include "platform/files.h"

namespace {

struct Writer {
  std::thread worker;
  std::mutex mu;
  bool running = false;
  std::string failure;  // the first error not yet reported

  void join() {
    if (worker.joinable()) worker.join();
  }
  // The error collected since the last report, cleared.
  bool report(std::string* error) {
    std::lock_guard lock(mu);
    if (failure.empty()) return true;
    if (error) *error = failure;
    failure.clear();
    return false;
  }
};

// Never destroyed: owners of files (the game's close, a test's folder) wait for
// their writes, also from their own destructors at exit.
Writer& writer() {
  static Writer* w = new Writer;
  return *w;
}

}  // namespace

void write_file_in_background(const std::filesystem::path& path, std::string bytes) {
  Writer& w = writer();
  w.join();
  {
    std::lock_guard lock(w.mu);
    w.running = true;
  }
  w.worker = std::thread([&w, path, text = std::move(bytes)] {
    std::string error;
    const bool ok = write_file_atomic(path, text, &error);
    std::lock_guard lock(w.mu);
    if (!ok && w.failure.empty()) w.failure = error.empty() ? "cannot write " + path.string() : error;
    w.running = false;
  });
}

bool wait_for_background_writes(std::string* error) {
  Writer& w = writer();
  w.join();
  return w.report(error);
}

std::string finished_background_write_error() {
  Writer& w = writer();
  {
    std::lock_guard lock(w.mu);
    if (w.running) return {};
  }
  w.join();
  std::string error;
  w.report(&error);
  return error;
}
