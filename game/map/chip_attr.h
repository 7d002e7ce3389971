#pragma once
// Passability, wall and grass flags of the 100 ground and 100 upper chips, kept in
// dat/chip.dat.
#include <string>
#include <vector>

#include "game/core/pass_field.h"
#include "platform/table.h"

struct tchip {
  PassField tuuka;  // 0 passable, 1 impassable, 2 bullets only; 1 or more blocks walking
  int kabe = 0;     // wall flag
  int kusa = 0;     // grass flag
};

extern Table<tchip, 99, 0> chip_attr;   // ground chips 0..99
extern Table<tchip, 99, 0> chip2_attr;  // upper chips 0..99

constexpr int chip_dat_lines = 600;

// The file's 600 values in file order.
std::vector<std::string> chip_dat_lines_of_tables();
// Parses the 600 lines into the two tables; false (tables untouched) when the
// count is wrong, a line is not an integer or a value is out of range.
bool parse_chip_dat(const std::vector<std::string>& lines, std::string* why = nullptr);

// Reads dat/chip.dat. A missing, short or damaged file is refused with a red log
// line and the tables keep their values: reading it as zeros would make the sea
// walkable. Returns whether the file was taken.
bool load_chip_dat();
// Writes dat/chip.dat atomically; false (with a red log line) when it cannot.
bool save_chip_dat();
