#pragma once
// Buildings: the building record, its table and the per-building queries.
#include <array>
#include <string>

#include "platform/table.h"

// Sub-fields of tobj.gauge_state, in their order.
enum gauge_state_field {
  gauge1_on,
  gauge1_shown,
  gauge3_on,
  gauge3_shown,
  gauge2_on,
  gauge2_shown,
  food_gauge_on,
  food_shown,
  fuel_shown,
  fuel_gauge_on,
};
// Sub-fields of tobj.gauge_time, in their order.
enum gauge_time_field {
  gauge1_time,
  gauge3_time,
  gauge2_time,
  food_gauge_time,
  fuel_gauge_time,
};

// One placed building; in use while `name` is not empty.
struct tobj {
  std::string name;
  std::string name_j;
  int anime = 0;
  int lock = 0;  // 0 open, 1 half, 2 full
  int env = 0;
  int full = 0;
  int gauge = 0;
  int cx = 0;  // centre, map pixels
  int cy = 0;
  int created = 0;
  int x = 0;  // top-left cell
  int y = 0;
  int xw = 0;
  int yw = 0;
  int extra = 0;
  int lv = 0;
  int link = 0;
  int build = 0;  // building kind
  int stage = 0;  // 0..2, 3 finished
  int build_exp = 0;
  Table<int, 9, 0> member;  // residents or workers, 0 free
  Table<int, 9, 0> item;
  Table<int, 9, 0> item_num;
  int garbage = 0;
  int energy = 0;
  int food = 0;
  int done = 0;  // 0 under construction
  int keep_workers = 0;
  int auto_employ = 0;  // 0..3
  Table<int, 9, 0> gauge_state;
  Table<double, 4, 0> gauge_time;
};

// obj[-1] is obj_blank.
extern Table<tobj, 1999> obj;

// Slot b holds a building (slots start at 1; a cleared slot has no name).
inline bool is_obj_in_use(int b) { return b >= 1 && b <= obj.last && !obj[b].name.empty(); }

int add_obj(int kind, int x1, int y1, int x2, int y2);  // slot 1..1999 or -1
void remove_obj(int i);
// Takes every worker and resident out of building i (the first step of remove_obj).
void release_obj_people(int i);
// Takes every worker out of building i, one remove_obj_worker at a time.
void release_obj_workers(int i);
int get_obj_build_param(int i);
int get_obj_worker_max(int i);
int count_obj_workers(int i);
// Workers and residents of every building from one sweep over the islanders,
// counted as count_obj_workers counts them (named islanders naming the building).
struct ObjHeadCounts {
  std::array<int, decltype(obj)::last + 1> workers{};
  std::array<int, decltype(obj)::last + 1> residents{};
};
void count_obj_heads(ObjHeadCounts& out);
int is_cell_in_obj(int i, int x1, int y1, int x2, int y2);  // 1 or -1
int find_obj_at_rect(int x1, int y1, int x2, int y2);       // slot or -1
std::string get_obj_image_name(int i, int x, int y);
// What a building's pictures read besides its cells, worked out once for all its
// cells in a redraw; only the figures its kind and state look at are filled.
struct ObjLook {
  int product_stock = 0;  // workshops: the first kind they keep
  int input_stock = 0;    // animal farms: the first input
  int build_done = 0;     // under construction: points done and needed
  int build_need = 0;
  int work_time = 0;  // finished crop ground
  int by_sea = 0;     // hydroelectric station: 1 when its footprint touches the sea
  int workers = 0;
  int residents = 0;
};
ObjLook get_obj_look(int i);
// The same with the head counts taken from one sweep over the islanders.
ObjLook get_obj_look(int i, const ObjHeadCounts& heads);
std::string get_obj_image_name(int i, int x, int y, const ObjLook& look);
std::string get_auto_employed_tag(int m);
void add_ark(const std::string& text, int n);
