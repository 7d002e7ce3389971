#pragma once
#include <string>

#include "game/core/globals.h"  // ark_icon_x, ark_icon_y
#include "platform/color.h"
// The status bar (draw_status_bar, game/ui/ui.h): the counters panel, the top
// strip and what it publishes for the other layers.

// Canvas y of the event notice button; it moves up with the tall panel.
extern int notice_button_y;
// The Ark and adult counts as displayed, and their flash counters (-30..30).
extern int shown_ark, ark_flash;
extern int shown_adults, adults_flash;

// Writes ark_icon_x, ark_icon_y and notice_button_y for the current panel height.
void publish_status_positions();

// The top strip's calendar line ("07:00 / Spr12,y3 / Elm island") and its island label.
std::string calendar_line();
std::string island_label();
// The food urgency notice: 0 none, 1 light, 2 middle, 3 heavy.
int food_urgency();
// The colour of the homes' food total by how far it feeds the adults.
Color home_food_colour();
