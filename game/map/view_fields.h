#pragma once
// Camera, zoom and game-state fields of the player record (not saved).

struct tmy_view {
  int game_state = 0;
};
