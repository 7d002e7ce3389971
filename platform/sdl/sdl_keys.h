#pragma once
// SDL keyboard and window-geometry helpers of the SDL host, apart so tests can
// reach them.
#include <SDL.h>

#include "platform/host.h"

// Virtual-key code of a physical key (by position, so '[' and ']' work on any
// layout); 0 for keys the game never looks at.
int vk_from_scancode(SDL_Scancode sc);
unsigned mods_from_sdl(Uint16 sdl_mods);

// Where the window image lands in the client area: scaled (nearest) as large as
// fits with its proportions kept, centred; 1:1 when the sizes match.
struct ImagePlacement {
  int x = 0, y = 0, w = 0, h = 0;
};
ImagePlacement place_image(Size client, Size image);
// Window pixel -> window-image pixel under that placement (may lie outside the image).
void window_to_image(const ImagePlacement& p, Size image, int wx, int wy, int& ix, int& iy);
