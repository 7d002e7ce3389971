#pragma once
// Islanders and things: the routines that create islanders and things and name
// them (the record and its tables are in game/world/man_fields.h).
#include <string>

#include "game/world/man_fields.h"
#include "game/world/records.h"
#include "platform/table.h"

// A name pair of a new islander: romanized, Japanese.
struct t2string {
  std::string s1;
  std::string s2;
};


// Islanders.
int add_man(int x, int y, int age, int kind);  // cell x, y; slot 1..999 or -1
t2string pick_man_name(int sex);
void nudge_man_dest(int m);
int find_man_by_id(int key);

// Things.
int add_thing(int k, int x, int y);  // map pixel; slot 1..999 or -1
// add_thing finds its slot in one pass over the table (the same slot as the plain
// scans); tests turn it off to compare.
extern bool thing_fast_slots;
void scatter_thing(int i, int x, int y);
void drop_man_thing(int m);
void play_item_se(int k, int x, int y);
// Drops a loose thing of kind k near (x, y): random(spread) - random(spread) on
// each axis. The thing, or -1 when none could be made.
int drop_item_near(int k, int x, int y, int spread_x, int spread_y);
