#pragma once
// Calls whose outcome lands where a test cannot read it back (a picture in the
// effect pool, a fire's roll of the dice, a log line long scrolled away) report
// themselves here before they act, so the test harness can record them. Empty in
// play.
#include <functional>
#include <string>

struct CallWatch {
  std::function<void(int x, int y, int kind, const std::string& text)> effect;         // add_effect
  std::function<void(int x, int y, int kind, const std::string& text)> screen_effect;  // add_screen_effect
  std::function<void(int obj, int odds)> fire_roll;                                    // roll_fire
  std::function<void(const std::string& text)> message;  // add_message_ex: the line in the player's language
};

extern CallWatch call_watch;
