// Routines other parts of the game call whose own work is not built yet.
#include "game/effects/effects.h"

// Not built yet: the effect pool.
void update_effects() {}

#include "game/core/watch.h"
#include "game/effects/spawn.h"

// Not built yet: effects on the map.
void add_effect(int x, int y, int kind, const std::string& text) {
  if (call_watch.effect) call_watch.effect(x, y, kind, text);
}
// Not built yet: effects on the canvas.
void add_screen_effect(int x, int y, int kind, const std::string& text) {
  if (call_watch.screen_effect) call_watch.screen_effect(x, y, kind, text);
}
