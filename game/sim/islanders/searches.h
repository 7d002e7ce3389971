#pragma once
// Searches the work and home steps choose their targets with. Nearest-searches
// take a candidate when it is at most as far as the best so far, so the nearest
// wins and, among equally near ones, the last in scan order (things and
// buildings by index, cells by x, then y). -1 (or (-1, -1)) when none.
#include "game/map/queries.h"

// Things. Positions and radii in map pixels unless noted.
int find_near_thing_of_kind(int k, int x, int y, int r);
int count_near_things_of_kind(int k, int x, int y, int r);
int count_near_food_things(int x, int y, int r);
// The last loose tree fruit within the radius (not the nearest).
int find_near_food_thing(int x, int y, int r);
// A loose thing islander i may carry off (garbage only when it has a store).
int find_near_pickup_thing(int i, int x, int y, int r);
// The nearest loose thing of any carriable kind strictly within the limit; the
// first of equally near ones.
int find_near_free_thing(int x, int y, int limit);
// The last thing of kind k bound to building b.
int find_thing_by_kind_and_obj(int b, int k);
// The nearest wild animal within r cells of cell (cx, cy).
int find_near_thing_class1(int cx, int cy, int r);

// Buildings.
int find_near_store_for_item(int k, int x, int y, int r);
int find_near_home_with_room(int k, int x, int y, int r);
int find_near_home_short_of_food(int x, int y, int percent, int r);
int find_near_home_short_of_energy(int x, int y, int r);
// `except`: a home not to take (the one he works at).
int find_near_home_with_vacancy(int x, int y, int r, int except = 0);
// Finished building of `kind` within r cells of cell (cx, cy), measured between centres.
int find_near_obj_of_build(int kind, int cx, int cy, int r);
// A random finished event building or monument within sight of islander i.
int pick_near_facility_obj(int i);

// Cells (radii in cells).
CellPoint find_near_stocked_area_cell(int k, int cx, int cy, int r);
CellPoint find_near_water_cell(int i, int r);
CellPoint find_near_ground_cell(int a, int b, int r, int cx, int cy);
// The nearest cell bearing upper chip a (or b); the runner-up one time in three.
CellPoint find_near_upper_chip_cell(int a, int b, int r, int cx, int cy);
// The field cell a farmer tends next (mode 2 skips cells waiting for a visit).
CellPoint find_field_cell_to_tend(int mode, int cx, int cy, int r);
// One of the four neighbours of cell (x, y) can be walked on.
bool has_open_side(int x, int y);

// Where a carried thing of kind k goes: the approach point (map pixels) and the
// store, all -1 when no store within r pixels of (x, y) has room.
struct StoreRoom {
  int x = -1;
  int y = -1;
  int obj = -1;
};
StoreRoom find_store_with_room(int i, int k, int x, int y, int r);
// Islander i sets out for it: the approach point his destination, its cell his
// work cell, the store his life_obj.
void head_for_store_room(int i, const StoreRoom& s);

// A household good a workshop within r pixels of (x, y) holds, and the workshop.
struct ProductPick {
  int kind = -1;
  int obj = -1;
};
ProductPick pick_random_product_obj(int x, int y, int r);
