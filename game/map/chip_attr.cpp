#include "game/map/chip_attr.h"

#include "game/core/messages.h"
#include "platform/files.h"

Table<tchip, 99, 0> chip_attr;
Table<tchip, 99, 0> chip2_attr;

namespace {
const char* const chip_dat_name = "dat\\chip.dat";

// Lines 1..100 passability of the ground chips, 101..200 of the upper chips, then
// wall and grass flags in pairs: ground chips, then upper chips.
template <class Fn>
void walk_chip_fields(Fn&& fn) {
  for (int k = 0; k <= chip_attr.last; ++k) fn(chip_attr[k].tuuka, 0, 2);
  for (int k = 0; k <= chip2_attr.last; ++k) fn(chip2_attr[k].tuuka, 0, 2);
  for (int k = 0; k <= chip_attr.last; ++k) {
    fn(chip_attr[k].kabe, 0, 1);
    fn(chip_attr[k].kusa, 0, 1);
  }
  for (int k = 0; k <= chip2_attr.last; ++k) {
    fn(chip2_attr[k].kabe, 0, 1);
    fn(chip2_attr[k].kusa, 0, 1);
  }
}
}  // namespace

std::vector<std::string> chip_dat_lines_of_tables() {
  std::vector<std::string> out;
  out.reserve(chip_dat_lines);
  walk_chip_fields([&](const auto& v, int, int) { out.push_back(std::to_string(int{v})); });
  return out;
}

bool parse_chip_dat(const std::vector<std::string>& lines, std::string* why) {
  if (static_cast<int>(lines.size()) != chip_dat_lines) {
    if (why) *why = std::to_string(lines.size()) + " lines instead of 600";
    return false;
  }
  std::vector<int> values;
  values.reserve(chip_dat_lines);
  bool ok = true;
  int line = 0;
  // Every value is checked before any is applied, so a bad file changes nothing.
  walk_chip_fields([&](const auto&, int lo, int hi) {
    if (!ok) return;
    int v = 0;
    if (!parse_int(lines[line], v) || v < lo || v > hi) {
      ok = false;
      if (why) *why = "line " + std::to_string(line + 1) + " \"" + lines[line] + "\"";
      return;
    }
    values.push_back(v);
    ++line;
  });
  if (!ok) return false;
  int i = 0;
  walk_chip_fields([&](auto& v, int, int) { v = values[i++]; });
  return true;
}

bool load_chip_dat() {
  // A few values a line: a megabyte is far more than the file ever holds.
  constexpr size_t chip_dat_read_limit = size_t{1} << 20;
  ReadStatus status;
  auto lines = read_lines(game_path(chip_dat_name), &status, chip_dat_read_limit);
  std::string why = status.failure == read_failure::missing ? "missing" : status.why;
  if (lines && parse_chip_dat(*lines, &why)) return true;
  add_message_color("dat\\chip.dat not read (" + why + "); chip attributes unchanged",
                    "dat\\chip.dat を読めません（" + why + "）。チップ属性は変更されません", "red");
  return false;
}

bool save_chip_dat() {
  std::string err;
  if (write_lines_atomic(game_path(chip_dat_name), chip_dat_lines_of_tables(), &err)) return true;
  add_message_color("dat\\chip.dat not saved: " + err, "dat\\chip.dat を保存できません：" + err, "red");
  return false;
}
