#pragma once
// Achievements: goals kept in the profile across islands, the daily award and its
// banner.
#include <array>
#include <string>

#include "platform/table.h"

struct tachieve {
  std::string msg;    // in the current language, numbers filled in; empty = no achievement
  int pre_value = 0;  // the row counts only while pre_value >= pre_need
  int pre_need = 0;
  int target = 0;
  int value = 0;  // the counted value when the table was filled
  int grade = 0;
  std::string key;  // store key handed to the launcher, empty for most rows
};

extern Table<tachieve, 1000> achieve_table;

// Achievements other rules read: the ones that open the harder play levels.
namespace achieve_id {
constexpr int people_100_very_hard = 10;
constexpr int people_150_maniac = 21;
constexpr int people_200_stoic = 171;
}  // namespace achieve_id

// Banner state: the achievement shown (0 none), its visible width in window
// pixels and the calendar time of the award.
extern int achieve_banner;
extern int achieve_banner_slide;
extern double achieve_banner_time;

// Play-level names 1..8, the same in both languages.
extern const std::array<const char*, 9> level_names;

// Fills every defined row from the game state in the current language.
void init_achieve_table();
// The daily award: at most one achievement, the lowest reached id not yet earned.
void check_achieves();
// Draws the banner of achieve_banner on the window image and ends it when it has
// slid out.
void draw_achieve_banner();
