#pragma once
// Autotiles: sea, land, road and rail cells take one of 47 variants of their
// family, chosen by which of the eight neighbours belong to the same family.
#include <array>

#include "platform/bitmap.h"

using AutoPool = std::array<Bitmap, 50>;  // variant v is entry v (1..47)

extern AutoPool auto_road_pic, auto_hill_pic, auto_sea_pic, auto_road2_pic, auto_road3_pic, auto_rail_pic;

// Neighbour bits of a mask: edges and corners of cell (x, y).
enum auto_neighbour : int {
  nb_U = 1,    // (x, y - 1)
  nb_D = 2,    // (x, y + 1)
  nb_L = 4,    // (x - 1, y)
  nb_R = 8,    // (x + 1, y)
  nb_UL = 16,  // (x - 1, y - 1)
  nb_UR = 32,  // (x + 1, y - 1)
  nb_DL = 64,  // (x - 1, y + 1)
  nb_DR = 128, // (x + 1, y + 1)
};

// The variant 1..47 for a mask of matching neighbours. A corner counts only when
// both edges beside it match.
int auto_variant(int mask);

// Creates the six pools as white 16 x 16 pictures (start-up).
void init_auto_pools();
// Builds the 47 variants of one family from its 32 x 48 sheet.
void build_auto_variants(const Bitmap& sheet, AutoPool& pool);
// Rebuilds all six pools from the sheets in the bitmap pool.
void make_auto_chips();
// Draws the ground of cell (x, y) into the map image.
void draw_auto_chip(int chip, int x, int y);

// Terrain predicates, 1 or 0. is_sea_chip first limits (x, y) to the game area;
// the others read the margin as it is (blank: no family).
int is_sea_chip(int x, int y);
int is_land_chip(int x, int y);
int is_road_chip(int x, int y);
int is_rail_chip(int x, int y);
int is_shore_chip(int x, int y);
// The menus and the cursor know the same test as is_hill_chip.
inline int is_hill_chip(int x, int y) { return is_shore_chip(x, y); }
