#pragma once
// What every subsystem reads of the records beyond their fields: names in the
// player's language, an islander's history and emote, heads naming a building.
#include <string>

#include "game/world/man_fields.h"
#include "game/world/obj_fields.h"

std::string get_man_name(int m);
std::string get_obj_name(int i);
std::string get_item_name(int k);
std::string get_job_name(int j);
// The name of a building kind in the current language.
std::string get_build_name(int kind);
void add_man_log(int m, const std::string& en, const std::string& jp);
void set_man_emote(int m, const std::string& picture);

// The cells building i covers: its own size when its kind is laid by dragging,
// else its kind's size, which the load gives every other building.
struct Footprint {
  int x = 0, y = 0, xw = 0, yw = 0;
  bool holds(int cx, int cy) const { return cx >= x && cx < x + xw && cy >= y && cy < y + yw; }
};
Footprint footprint_of(const tobj& o);

// Named islanders whose `field` is building i (0 counts none).
int count_named_with(int i, int tman::*field);
int count_obj_workers(int i);
void count_obj_heads(ObjHeadCounts& out);
