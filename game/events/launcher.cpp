/*
 * Writes two line-based files into the game's "dat2" folder: one listing earned achievement keys,
 * one holding the earned-achievement count, best population and book total. The shell calls
 * write_launcher_files, which refreshes the achievement table, writes both files, and clears the
 * dirty flags on success, or raises a failure flag on error.
 */
#include "game/events/launcher.h"

#include <string>
#include <vector>

#include "game/core/dev.h"
#include "game/core/globals.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "game/events/achievements.h"
#include "platform/files.h"

namespace {
bool earned(int id) {
  return id >= 0 && id < static_cast<int>(my.achieve_done.size()) && my.achieve_done[id] >= 1;
}

std::vector<std::string> point_lines() {
  std::vector<std::string> lines;
  for (int id = 0; id <= achieve_table.last; ++id) {
    const std::string& key = achieve_table[id].key;
    // Every keyed row gets a line, blank when unearned, so line positions follow table order.
    if (!key.empty()) lines.push_back(earned(id) ? key : "");
  }
  return lines;
}

std::vector<std::string> ach_lines() {
  int count = 0;
  for (int id = 0; id < static_cast<int>(my.achieve_done.size()); ++id)
    if (earned(id) && !achieve_table[id].msg.empty()) ++count;
  // Count never goes below 1, but dev mode then divides it: 25 becomes 2, and 1 becomes 0.
  if (count == 0) count = 1;
  if (is_dev_mode()) count /= 10;
  return {std::to_string(count), std::to_string(my.best_population), std::to_string(my.book_total)};
}

constexpr std::string_view point_dat = "point.dat";
constexpr std::string_view ach_dat = "ach.dat";

bool write_both(std::string& error) {
  try {
    // Because of &&, ach.dat is written only when point.dat succeeded.
    return write_lines_atomic(game_path("dat2") / point_dat, point_lines(), &error) &&
           write_lines_atomic(game_path("dat2") / ach_dat, ach_lines(), &error);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}
}  // namespace

bool is_launcher_file_name(std::string_view name) { return name == point_dat || name == ach_dat; }

bool write_launcher_files() {
  if (halt >= 1) return false;
  // The keys and which rows exist come from the table; fill it for this moment.
  init_achieve_table();
  std::string error;
  if (!write_both(error)) {
    // Only the first failure in a row shows the red message; later ones stay silent until a write
    // succeeds.
    if (launcher_write_failed == 0)
      add_message_color("Could not write the launcher files: " + error,
                        "ランチャー用のファイルを書けませんでした: " + error, "red");
    launcher_write_failed = 1;
    return false;
  }
  launcher_write_failed = 0;
  launcher_dirty = 0;
  launcher_dirty_record = 0;
  return true;
}
