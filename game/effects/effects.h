#pragma once
// The pool of transient visual effects: 100 slots that live a number of frames
// each, counted in frames (neither game speed nor pause changes their pace).

// One frame of every live effect: ages it, moves it and draws it on the back
// buffer or a glow overlay. The meteorites change the island where they strike.
void update_effects();
// Frees every slot and puts the cursor back to slot 0 (a new island, a test).
void clear_effects();
