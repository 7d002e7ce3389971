#pragma once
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
