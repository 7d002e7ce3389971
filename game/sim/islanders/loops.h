#pragma once
// The per-frame simulation loops the world view runs.

void update_men();     // islander loop: behaviour, movement, drawing, census
void update_things();  // thing loop: items, animals, vehicles, disasters
// Forgets when the thing loop last ran, so its next frame moves nothing (a new world).
void reset_thing_loop();
void evaluate_town();  // town evaluation: staffing, hiring, island totals
