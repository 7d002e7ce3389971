#pragma once
// Carrying one unit between buildings: what the carrier's tours, workers
// fetching for their workplace and builders share.
#include <string>

struct tman;

// Building b stands and islander i is beside it.
bool at_building(int i, int b);
// He stands exactly on his destination (a cell's corner, not just near it).
bool exactly_at_dest(const tman& p);
// The item kind he carries, 0 for nothing.
int carried_kind(const tman& p);
// Islander i now carries thing t.
void carry_thing(int i, int t);
// What he carries has been handed over: it ceases to exist.
void consume_carried(tman& p);
// Kind k is kept in storage-area cells rather than in store buildings.
bool in_area_stores(int k);
// The mark over his head of the kind he could not find.
void show_missing(int i, int k);

// Islander i on a storage-area cell of kind k: one unit made and put in his
// hands, the cell one lower; the thing, or -1 (the cell untouched) when none
// could be made.
int take_from_area_cell(int i, int k);

// A trip is over: he rests, steps aside and goes on with work state next.
void end_trip(int i, int rest_ms, int next);

// A line of the log in English and Japanese.
struct LogLine {
  const char* en;
  const char* ja;
};

// Sends islander i to bunker s (his life_obj); the Japanese line opens with
// ja_opening.
void head_for_bunker(int i, int s, const std::string& ja_opening);

// Sends islander i to the bunker with stock nearest to where he stands, in work
// state next; false, with `none` logged, when there is none.
bool head_for_near_bunker(int i, int next, const LogLine& none);

// What the fuel fetchers say at a bunker, and whether they look at its kind.
struct BunkerVisit {
  bool checks_kind;  // a building that keeps no fuel is passed over
  LogLine gone;
  LogLine empty;
};
enum class AtBunker { gone, not_a_bunker, empty, failed, taken };
// Islander i, arrived at bunker s: one unit of the fuel it keeps is made and
// put in his hands (taken), or the reason is logged (not_a_bunker says nothing).
// The thing is made before the unit leaves the store, so nothing is lost.
AtBunker take_bunker_fuel(int i, int s, const BunkerVisit& visit);

// Food or fuel brought to a building, and what the bringer says.
struct Handover {
  bool food;     // into its food; otherwise into its fuel
  bool trains;   // a delivery is a step in his job's skill
  LogLine lost;  // the building is gone: he drops the unit
  LogLine full;  // no room: he drops the unit
  LogLine done;
};
enum class Handed { lost, empty_handed, full, done, starved };
// Islander i, arrived at building b, hands over the unit he carries. Empty
// hands say nothing; starved: the skill step cost him his life, leave him alone.
Handed hand_over(int i, int b, const Handover& how);

// Islander i, on a fuel trip, once near his destination: the fuel goes into
// building b (how) and the trip is over (work state done). True when the
// delivery cost him his life: leave him alone.
bool deliver_fuel_trip(int i, int b, const Handover& how, int done);
