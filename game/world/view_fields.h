#pragma once
// Camera, zoom and game-state fields of the player record (not saved; the island
// file keeps only the camera target x, y).

struct tmy_view {
  int game_state = 0;       // 0 title, 1 new-island preview, 2 playing
  int zoom = 16;            // current cell size in canvas pixels, eased toward zoom_target
  int zoom_target = 16;     // cell size asked for, 4..128
  int x = 1600, y = 960;    // camera target: map pixel at the centre of the view
  int MapX = 0, MapY = 0;   // target top-left map pixel of the view
  int cam_x = 0, cam_y = 0; // current top-left map pixel, eased toward MapX, MapY
  int cam_prev_x = 0, cam_prev_y = 0;  // camera the islander loop saw last frame
  int cam_moved = 0;                    // 1 when the camera moved since then
  int small_map_ready = 0;  // the reduced map image matches the map image and zoom
};
