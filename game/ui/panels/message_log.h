#pragma once
// The message log as the player sees it in the lower left of the window
// (draw_messages, game/ui/ui.h).
#include "platform/color.h"

// The colour of a log line with colour code `code` at position k (0 newest) in
// this frame; blinking codes step with the frame number.
Color log_line_colour(int code, int k);
// How many of the newest lines the log shows with the current settings.
int log_line_count();
