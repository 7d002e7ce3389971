#include "game/core/globals.h"

#include "game/core/resets.h"

// Constant-initialised, so the start values hold before any other start-up code runs.
constinit ShellGlobals shell_globals;

void reset_shell_globals() { shell_globals = ShellGlobals{}; }

void clear_selection() {
  sel_thing = sel_man = sel_obj = sel_build = sel_ruin = -1;
  item_pick = tool_active = tool_mode = rect_on = rect_mode = pick_man_mode = 0;
  option_open = opened_from_option = 0;
}

namespace {

// A new island starts at normal speed with none of the last one's islanders,
// buildings or ruins picked and no map tool armed.
void reset_island_selection() {
  const ShellGlobals start;
  game_speed = start.game_speed;
  sel_man = start.sel_man;
  hover_man = start.hover_man;
  sel_ruin = start.sel_ruin;
  sel_obj = start.sel_obj;
  tool_mode = start.tool_mode;
  tool_active = start.tool_active;
  rect_mode = start.rect_mode;
  rect_on = start.rect_on;
  pick_man_mode = start.pick_man_mode;
}

[[maybe_unused]] const bool registered = register_state_reset(StateScope::island, reset_island_selection) &&
                                         register_state_reset(StateScope::game, reset_shell_globals);

}  // namespace
