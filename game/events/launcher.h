#pragma once
// The two files handed to the outside launcher: dat2/point.dat (the store keys of
// the earned achievements) and dat2/ach.dat (three score values).

// Something the launcher shows has changed since the last write: an achievement
// was earned, or the best population rose (the islander loop sets this one).
struct LauncherState {
  int dirty = 0;
  int dirty_record = 0;
  int write_failed = 0;  // 1 after a failed write was logged, until a write succeeds
};
extern LauncherState launcher_state;

inline int& launcher_dirty = launcher_state.dirty;
inline int& launcher_dirty_record = launcher_state.dirty_record;
inline int& launcher_write_failed = launcher_state.write_failed;

// Rewrites both files and clears the dirty flags. On a failed write the old files
// and the flags stay (the next try retries) and one red line is logged until a
// write succeeds again. Returns true when both were written.
bool write_launcher_files();
