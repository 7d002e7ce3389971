#pragma once
// Files written atomically (write_file_atomic) on a thread of their own, so the
// sync does not hold up the caller. One write at a time: starting another waits
// for the one before, in order.
#include <filesystem>
#include <string>

// Starts writing `bytes` to `path`. Waits first for a write still running.
void write_file_in_background(const std::filesystem::path& path, std::string bytes);
// Waits for the write in progress, if any. True when every write finished since
// the last call succeeded; otherwise false with the first error in *error.
bool wait_for_background_writes(std::string* error = nullptr);
// Without waiting: the error of a write that has finished since the last report
// (empty when none failed, or one is still running).
std::string finished_background_write_error();
