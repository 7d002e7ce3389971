#pragma once
// Pictures and sprite frames from cg/, cached by name and variant.
#include <array>
#include <stdexcept>
#include <string>

#include "platform/bitmap.h"
#include "platform/color.h"

// A picture that could not be loaded. Raised on the first request; the window's
// frame loop and input handlers catch it and log it.
struct PictureLoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ImageCache {
  std::array<Bitmap, 201> bmp;
  std::array<std::string, 201> key;
};
struct SpriteCache {
  std::array<Bitmap, 1001> bmp;
  std::array<std::string, 1001> key;
};
extern ImageCache image_cache;
extern SpriteCache sprite_cache;
extern int icon_cg_n;   // ring slot last filled, 0..199
extern int anime_Cg_n;  // ring slot last filled, 0..1000
// Empties both caches and their ring counters.
void reset_image_caches();

// The picture "cg/" + name in the given variant (see images.cpp for the variants).
// The bitmap belongs to the cache: draw from it at once.
Bitmap& get_image(const std::string& name, int variant);
// One frame of a horizontal strip "cg/" + name, mirrored (mirror = 1) and scaled.
Bitmap& get_sprite(const std::string& name, int frame, int mirror, int frames, double scale);

// Brightens or darkens a colour, spilling what one channel cannot take onto all.
Color shift_color(Color c, int delta);
