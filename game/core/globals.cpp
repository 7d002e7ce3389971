#include "game/core/globals.h"

// Constant-initialised, so the start values hold before any other start-up code runs.
constinit ShellGlobals shell_globals;

void reset_shell_globals() { shell_globals = ShellGlobals{}; }
