#pragma once
// The two files handed to the outside launcher: dat2/point.dat (the store keys of
// the earned achievements) and dat2/ach.dat (three score values).
#include <string_view>

#include "game/world/launcher_marks.h"

// Rewrites both files and clears the dirty flags. On a failed write the old files
// and the flags stay (the next try retries) and one red line is logged until a
// write succeeds again. Returns true when both were written.
bool write_launcher_files();

// point.dat or ach.dat: the names the two files have in dat2/.
bool is_launcher_file_name(std::string_view name);
