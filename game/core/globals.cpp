#include "game/core/globals.h"

// Constant-initialised, so the start values hold before any other start-up code runs.
constinit ShellGlobals shell_globals;

void reset_shell_globals() { shell_globals = ShellGlobals{}; }

void clear_selection() {
  sel_thing = sel_man = sel_obj = sel_build = sel_ruin = -1;
  item_pick = tool_active = tool_mode = rect_on = rect_mode = pick_man_mode = 0;
  option_open = opened_from_option = 0;
}
