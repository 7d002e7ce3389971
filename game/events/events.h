#pragma once
// Calendar, events and goals: what the shell calls.

void init_challenge_table();
void init_achieve_table();
// Draws the banner of achieve_banner on the window image and clears it when gone.
void draw_achieve_banner();
extern int achieve_banner;  // achievement whose banner is showing, 0 none
