#pragma once
// Visitors from outside the island: the UFO and the hurricane. These start them;
// the thing loop flies them.

// A UFO for the highest Mistery Circle, unless one is already on its way.
void send_ufo();
// A hurricane heading for a wooden house or a food storage, with its weather.
void start_hurricane();
// A finished building of a kind hurricanes wreck, drawn at random; -1 when none.
int pick_hurricane_target();
