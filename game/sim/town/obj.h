#pragma once
// Buildings: the per-building queries (the record and its table are in
// game/world/obj_fields.h).
#include <array>
#include <string>

#include "game/world/obj_fields.h"
#include "game/world/records.h"
#include "platform/table.h"

int add_obj(int kind, int x1, int y1, int x2, int y2);  // slot 1..1999 or -1
void remove_obj(int i);
// Takes every worker and resident out of building i (the first step of remove_obj).
void release_obj_people(int i);
// Takes every worker out of building i, one remove_obj_worker at a time.
void release_obj_workers(int i);
int get_obj_build_param(int i);
int get_obj_worker_max(int i);
int is_cell_in_obj(int i, int x1, int y1, int x2, int y2);  // 1 or -1
int find_obj_at_rect(int x1, int y1, int x2, int y2);       // slot or -1
std::string get_obj_image_name(int i, int x, int y);
// What a building's pictures read besides its cells (ObjLook, game/world/obj_fields.h).
ObjLook get_obj_look(int i);
// The same with the head counts taken from one sweep over the islanders.
ObjLook get_obj_look(int i, const ObjHeadCounts& heads);
std::string get_obj_image_name(int i, int x, int y, const ObjLook& look);
std::string get_auto_employed_tag(int m);
void add_ark(const std::string& text, int n);
