#pragma once
// The whole-map image: every cell at 16 pixels, redrawn only where it changed.
#include <string>

#include "game/world/obj_fields.h"

// What the pictures follow of the simulation's rules: a building's look (its
// stock, construction points, grow time and heads; `heads` null counts them now)
// and picture name, and a crop's grow time. The simulation sets them at start-up
// (game/sim/picture_rules.cpp); until then buildings are not drawn and crops show
// their first stage.
struct PictureRules {
  ObjLook (*obj_look)(int i, const ObjHeadCounts* heads) = nullptr;
  std::string (*obj_picture)(int i, int x, int y, const ObjLook& look) = nullptr;
  int (*crop_grow_time)(int x, int y) = nullptr;
};
extern PictureRules picture_rules;

// Redraws every cell, the one-eighth copy, and marks the reduced view copy stale.
void redraw_map();
// Redraws cell (x, y) (limited to the game area) from its building or ruin,
// ground, upper chip, crop stage and flowers.
void redraw_cell(int x, int y);
// Redraws every cell of building i's footprint.
void redraw_obj_cells(int i);

// Upper chip actually drawn for chip u in a season (1 spring .. 4 winter).
int seasonal_chip2(int u, int season);
// Picture of a crop kind k with growth g out of grow time t.
std::string crop_stage_picture(int k, int t, int g);
// Picture of a flower bed cell (ground chip 4) in a season.
std::string flower_picture(int x, int y, int season);
