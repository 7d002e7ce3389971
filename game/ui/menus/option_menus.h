#pragma once
// What the OPTION menu, its pages, the manual and the achievement list keep
// between openings (options_from_title is declared in ui.h).
#include <string>

// What opens a web page: open_url unless a test puts another in.
using page_opener = bool (*)(const std::string& url);

struct OptionGlobals {
  int manual_topic = 0;             // help group (1..7) the manual page lists
  page_opener open_page = nullptr;  // nullptr: open_url
};
extern OptionGlobals option_globals;
inline int& manual_topic = option_globals.manual_topic;

// Every value above and options_from_title at its start.
void reset_option_globals();

// The store's leaderboard page: the setting WRENDLE_LEADERBOARD_URL, empty unless set.
std::string leaderboard_url();
// Opens the leaderboard page in the browser; false when the address is empty or
// not a web address, or the browser could not be started.
bool open_leaderboard();
