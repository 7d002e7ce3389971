#pragma once
// The building record and its table: what every subsystem reads of the
// buildings on the island.
#include <array>
#include <string>

#include "game/core/pass_field.h"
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

// One placed building, slots 1..1999 (slot 0 stays blank); in use while `name` is
// not empty. A building index of 0 means none everywhere it is stored.
//
// `lv`, `link` and `extra` mean what the building's kind makes of them; 0 = none
// or idle for every kind, and a kind not listed leaves them 0:
//   lv    crop fields, animal farms: production level (0..3), doubling a harvest at
//           lv x 10 % (fields) or lv x 20 % (farms); the facility menu that raises it
//           is not built yet; the destroy tool refunds a farm's level in Ark
//         Port, Dock, Immigration Bureau: visit state (visit_state, visit_states.h)
//         Station: trolley load per product 1..6 (0 reads as 6 at the first load)
//         Balloon landing site: destination building of the transport
//         Mistery Circle: the islander the UFO follows
//   link  Port, Dock, Immigration Bureau: the visiting ship or raft (thing)
//         Mistery Circle, Cat House, Station: its UFO, cat or trolley (thing)
//         Balloon landing site: origin building of the transport
//         monuments with an offer item: offering 1 running, 2 asked amount complete
//         thermal power plant: burning ticks left (< 60); it runs while >= 1
//         workshops, crop fields, animal farms: units made; Fisher and Hunter
//           centres: fish caught, deer shot; Ark convert factory: Ark converted
//   extra Balloon landing site: the balloon (thing) of the transport
//         Immigration Bureau: immigrants let in, in total
struct tobj {
  std::string name;    // kind's English name, a blank and the slot (category 13: the name alone)
  std::string name_j;  // Japanese name followed by the slot, no blank (category 13: the name alone)
  int anime = 0;       // frame of the animated building picture
  int lock = 0;        // storage lock: 0 open, 1 half, 2 full; only the island file writes it yet
  int env = 0;         // environment 0..100, the mean of its cells (town evaluation)
  int full = 0;        // 1 = a food store holds a stored kind at capacity (town evaluation)
  int gauge = 0;       // gauge asked for this frame (gauge_asked, game/ui/map/world_layers.h); 0 after drawing
  int cx = 0;          // centre, map pixels
  int cy = 0;
  int created = 0;  // 1 from creation on, kept in the island file; nothing reads it
  int x = 0;        // top-left cell
  int y = 0;
  int xw = 0;  // footprint in cells
  int yw = 0;
  int extra = 0;            // per kind, see above
  int lv = 0;               // per kind, see above
  int link = 0;             // per kind, see above
  PassField build;          // building kind (build_table index)
  int stage = 0;            // construction stage 0..2, 3 finished
  int build_exp = 0;        // construction points inside the current stage
  Table<int, 9, 0> member;  // residents (homes) or workers, 0 free
  // Store slots, kind and amount (0 = free; storage areas keep their stock in their
  // cells). Under construction 0..4 hold the materials; a producer keeps product 1,
  // 2, 3 in 0, 2, 6 and inputs 1..4 in 1, 3, 4, 5; a Port or Dock a visit's goods in
  // 0..4 (unloaded from 0 and 2, the asked kind in 1 and its amount in item_num[3]);
  // a Balloon landing site its cargo in 3..5; a Station its trolley's cargo in 0..2;
  // an offering monument the offered kind in 1 and the amount asked in item_num[3].
  Table<int, 9, 0> item;
  Table<int, 9, 0> item_num;
  int garbage = 0;       // a home's garbage
  int energy = 0;        // a home's fuel, or a producer's energy
  int food = 0;          // a home's food; Ark convert factory: food points toward one Ark
  int done = 0;          // 0 under construction, >= 1 finished
  int keep_workers = 0;  // gathering centre: 1 workers stay when all is taken; nothing reads it yet
  int auto_employ = 0;   // 0 off, 1..3 workers the town evaluation keeps hired; only the island file writes it yet
  Table<int, 9, 0> gauge_state;    // overlay gauges, by gauge_state_field
  Table<double, 4, 0> gauge_time;  // gauge times (calendar days), by gauge_time_field
};

// obj[-1] is obj_blank.
extern Table<tobj, 1999> obj;

// Slot b holds a building (slots start at 1; a cleared slot has no name).
inline bool is_obj_in_use(int b) { return b >= 1 && b <= obj.last && !obj[b].name.empty(); }
// The kinds whose `link` names a thing: the visiting ship or raft, the UFO, cat or trolley.
bool link_names_a_thing(int kind);

// Workers and residents of every building from one sweep over the islanders,
// counted as count_obj_workers counts them (named islanders naming the building).
struct ObjHeadCounts {
  std::array<int, decltype(obj)::last + 1> workers{};
  std::array<int, decltype(obj)::last + 1> residents{};
};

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
