// Routines other parts of the game call whose own work is not built yet.
#include "game/effects/effects.h"

// Not built yet: the effect pool.
void update_effects() {}
