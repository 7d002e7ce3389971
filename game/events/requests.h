#pragma once
// The people's request waiting to be opened.
#include <string>

extern int event_pending;       // request id, 0 none
extern std::string event_icon;  // its icon picture
