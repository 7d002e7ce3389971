#pragma once
// One-time hint windows: show_hint (game/ui/ui.h) fills the talk window with a
// topic's lines, once per island.
#include <string>
#include <vector>

#include "game/events/hint_topics.h"
#include "game/ui/message_box.h"

// Hint topics the menus and windows name (the calendar names its own).
namespace hint_topic {
constexpr int welcome = 1;
constexpr int first_marriage = 2;
constexpr int first_pregnancy = 3;
constexpr int first_birth = 4;
constexpr int house_residents = 8;
constexpr int unlocked = 13;
constexpr int developer_island = 37;
constexpr int level_maniac_unlocked = 44;
constexpr int item_obtained = 98;
constexpr int building_completed = 99;
constexpr int last = 99;
}  // namespace hint_topic

// The lines of a topic as the hint window would show them now (names filled in
// from hint_arg1, hint_arg2 and the game state); empty for a topic without text.
std::vector<talk_line> hint_lines(int topic);
// True for the topics that have lines.
bool hint_topic_defined(int topic);
