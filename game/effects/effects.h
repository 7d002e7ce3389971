#pragma once
// The pool of transient visual effects.

// Ages, moves and draws the live effects on the back buffer.
void update_effects();
