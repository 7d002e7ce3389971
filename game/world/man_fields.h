#pragma once
// The islander and thing record and the two tables that hold it: what every
// subsystem reads of the people and things on the island.
#include <cstdint>
#include <string>

#include "game/core/watched_int.h"
#include "platform/table.h"

// One islander (table `man`) or one thing (table `thing`). An islander is in use
// while `name` is not empty, a thing while `tick` >= 1. Positions are map pixels
// (16 a cell), times are calendar days (now_days) measured as game time; an index
// field is 0 for none unless its comment says otherwise. Islander slots are 1..999
// (slot 0 stays blank), and so are thing slots.
//
// A thing uses only the fields marked "things" or "both"; by thing kind (`item`):
//   target    the building it belongs to: livestock its farm, the cat its Cat House,
//             the trolley its Station, the balloon its landing site, a ship or raft
//             its Port, Dock or Immigration Bureau, the UFO its Mistery Circle
//   koudou    the step of the kind's own round (cat_step, balloon_step, ufo_step,
//             hurricane_step in thing_steps.h)
//   life_obj  the cat: the Fish Storage it is walking to
//   idle_time the UFO: start of its hover over the circle
//   dir_y     trolleys: -1 along a row, 0 up, 1 down
//   decay     fire: its burning clock (faster in rain and snow); the cat restarts it
// A record's frame counter, which also says whether its slot is in use (0 free,
// 1 or more taken). A change across that line bumps slot_use_version, so the
// thing table's list of free slots can tell whether it still holds.
inline uint64_t slot_use_version = 1;

struct SlotRule {
  static constexpr bool moves(int from, int to) { return (from < 1) != (to < 1); }
  static uint64_t& version() { return slot_use_version; }
};
using SlotTick = WatchedInt<SlotRule>;

struct tman {
  std::string emote;              // picture over the head, empty = none; cleared 1 game s after emote_time
  Table<std::string, 11, 0> log;  // history; 1 newest .. 10 oldest, 0 and 11 unused; no reader yet
  double fx = 0.0;                // both: exact position while walking (0 = not set yet); x is its truncation
  double fy = 0.0;
  int tool_life = 0;     // uses left of the equipped Tool (item 41), 0 none
  int se_wait = 0;       // frames until the next work sound may play
  int draw_dy = 0;       // half the drawn sprite height last frame: a carried thing is drawn above it
  int ill = 0;           // days of illness left, 0 healthy
  int intel = 0;         // INT level 0..99; the school raises it, rests shorten with it
  int build_pose = 0;    // 1 while standing at a construction step drawing the building animation
  int life_span = 0;     // lifespan in years, recomputed before each death-by-age check
  int ring = 0;          // 1 = draw a highlight ring once (status bar hover); the loop clears it
  int lost = 0;          // both: 1 = the route search found no way; the goal is given up
  int route_fail = 0;    // route failures, reset 60 game s after the last
  int boots_life = 0;    // uses left of the equipped Boots (item 29), 0 none
  int coat_life = 0;     // uses left of the equipped WoolCoat (item 15), 0 none
  int dead = 0;          // 1 = dead with the body kept on the map; living loops skip the slot
  int decay = 0;         // things: age in slow ticks while not carried (a loose item goes at 420)
  int near = 0;          // arrival distance in pixels (|dx| + |dy| <= near); set to 2 each step
  int dir_x = 0;         // both: facing 0 right, 1 left (mirrored sprite)
  int birth_day = 0;     // birthday: day of the season 1.., 0 not drawn yet
  int birth_season = 0;  // birthday: season 1..4, 0 not drawn yet
  int spouse = 0;        // islander slot of the spouse, 0 unmarried; always mutual
  int pregnant = 0;      // 60 at conception, down a day to 48 = due; 47 after birth, down to 0
  int back_x = 0;        // pixel to return to after a construction trip
  int back_y = 0;
  int house = 0;      // home building, 0 homeless; that building's `member` holds him too
  int stomach = 0;    // satiety 0..100 (100 at creation); 0 starves
  int work_item = 0;  // item kind he gathers, fetches or delivers, 0 none
  int age = 0;        // years; under 12 a child
  int sex = 0;        // 0 male, 1 female
  int life_obj = 0;   // both: building the home action goes to (food store, bunker, hospital, garbage), 0 none
  int wait_s = 0;     // wait in game seconds from wait_time; the behaviour step idles meanwhile
  int wait_ms = 0;    // both: wait in game ms from wait_time (set_man_rest), 0 none
  int work = 0;       // generic work state (work_state, work_states.h); 0 none
  int work_n = 0;     // counter inside the current work or home state
  int work_cx = 0;    // work area centre, cells (gather orders and centres)
  int work_cy = 0;
  int work_r = 0;          // work area radius, cells
  int profile = 0;         // line 0..999 of the character texts; no reader yet (islander panel)
  int life_bonus = 0;      // years added to the lifespan by items; nothing writes it yet (item use)
  int dir_y = 0;           // both: islanders 0 none, 1 down (front), 2 up (back); trolleys see above
  int flag_bonus = 0;      // 1 = an Island Flag stands within reach of the home (hunger rule)
  int monument_bonus = 0;  // (offering level + 1) x birth monuments near the home (hunger rule)
  int favourite = 0;       // 1 = marked by the player (star over the head)
  int away = 0;            // 0 present, 1 drawn to a UFO, 2 taken away
  int children = 0;        // children born to her
  int pass_wait = 0;       // both: frames he may walk through fields and trees (after route failures)
  int kind = 0;            // lineage 0..4, a sprite colour digit; 3 lives longer, 4 is female
  int order = 0;           // 0 none; >= 1 working a player's gather order (counts "Get ALL" cycles)
  int pose = 0;            // work animation: 0 none, 1 gather, 2 work, 3 fish, 4 dance, 5 axe
  int route_stuck = 0;     // both: stuck counter of the route follower
  int carry = 0;           // carried thing; 0 or -1 none; that thing's `carrier` points back
  int carrier = 0;         // things: the islander carrying it; 0 or -1 on the ground
  int speed = 0;           // walking trait -2..2: pace and hunger
  int ate = 0;             // 1 after satiety rose; the map overlay shows it and clears it
  int path_ok = 0;         // both: 0 = build a new path, >= 1 a path to path_goal exists
  int path_goal_x = 0;     // both: destination the path was built for
  int path_goal_y = 0;
  int draw_x = 0;  // both: drawn canvas position, eased toward the real one
  int draw_y = 0;
  int step_x = 0;  // both: next waypoint, pixels (cell centre)
  int step_y = 0;
  int home = 0;          // home-life state (home_state, home_states.h), 0 idle
  int koudou = 0;        // step of the current action (action_steps.h), 0 first; things see above
  int main = 0;          // forced action (forced_action): 0 none, 1 drawn to a UFO, 10 fire fighting
  int target = 0;        // workplace, construction site or school, 0 none; things see above
  int job = 0;           // job (job_table index), 0 Free Man
  SlotTick tick;         // both: frame counter from 1, wraps at 9999 (islanders to 1, things to 2); things 0 = free
  double last_fx = 0.0;  // both: fx of the previous step (did it move?)
  double last_fy = 0.0;
  Table<int, 199, 0> path_x;  // both: waypoint cells, next first (islanders use 0..99)
  Table<int, 199, 0> path_y;
  double meal_time = 0.0;        // start of the last restaurant meal ("Eat it here")
  double route_fail_time = 0.0;  // last route failure
  double emote_time = 0.0;       // when `emote` was set
  double eat_time = 0.0;         // when satiety last rose
  double home_time = 0.0;        // last home check (going home, housing search)
  double wait_time = 0.0;        // both: start of the current wait (wait_s, wait_ms)
  double hunger_time = 0.0;      // last hunger tick; a kept body: time of death
  double path_time = 0.0;        // both: last path rebuild because he stood still
  double idle_time = 0.0;        // timer of idle behaviour, fire fighting and work pauses; things see above
  Table<int, 99, 0> skill_exp;   // experience per skill (job index)
  Table<int, 99, 0> skill_lv;    // level per skill 0..99
  std::string sprite;            // things: picture file (the item's pic at creation)
  std::string name;              // romanized name; things: the item's name at creation
  std::string name_j;            // Japanese name
  int uid = 0;                   // looked up by find_man_by_id; nothing assigns it, so always 0
  int reserve = 0;               // 100 at creation, kept in the island file; nothing reads it
  int size = 0;                  // both: sprite size in pixels (islanders: zoom / 2; things: the item's)
  int item = 0;                  // things: item kind
  int x = 0;                     // both: position
  int y = 0;
  int alt = 0;     // things: drawn height of a balloon, UFO or hurricane above its shadow
  int work_x = 0;  // cell being worked or delivered to
  int work_y = 0;
  int dest_x = 0;  // both: destination
  int dest_y = 0;
  int anime = 0;         // both: animation frame (islanders 0..5)
  int animal = 0;        // things: 1 wild, 2 livestock, 0 otherwise (the cat too)
  int target_thing = 0;  // thing he goes to (livestock animal), 0 none
};

// man[-1] is man_blank, thing[-1] is thing_blank.
extern Table<tman, 999> man;
extern Table<tman, 999> thing;
