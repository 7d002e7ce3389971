#pragma once
// One-time hint windows: show_hint (game/ui/ui.h) fills the talk window with a
// topic's lines, once per island.
#include <string>
#include <vector>

#include "game/core/hint_topics.h"
#include "game/ui/panels/message_box.h"

// The lines of a topic as the hint window would show them now (names filled in
// from hint_arg1, hint_arg2 and the game state); empty for a topic without text.
std::vector<talk_line> hint_lines(int topic);
// True for the topics that have lines.
bool hint_topic_defined(int topic);
