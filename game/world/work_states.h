#pragma once
// The generic work states of an islander (tman.work), and the states of
// gathering and hauling the work chain dispatches to.

// Each trip family keeps its own range: inputs 10..19, household goods 20..29,
// workplace fuel 30..39, home fuel 40..49.
namespace work_state {
constexpr int none = 0;  // the workplace steps on tman.koudou, or idling
constexpr int gather = 1;  // a gather order or a gathering centre: choose what to gather
constexpr int to_gather_cell = 2;
constexpr int gathering = 3;
constexpr int find_loose_thing = 4;  // look for a loose thing of the work item
constexpr int to_loose_thing = 5;
constexpr int find_store = 6;  // carrying it: find a store with room
constexpr int to_store = 7;    // walking to the store, then deliver
constexpr int nothing_to_gather = 45;
constexpr int find_input = 10;  // look for a missing input of the workplace
constexpr int to_input_area = 11;
constexpr int to_input_source = 12;  // a store building or a water point
constexpr int input_to_workplace = 13;
constexpr int input_trip_done = 19;
constexpr int find_goods = 20;  // a household good and a house short of it
constexpr int to_goods_workshop = 21;
constexpr int goods_to_house = 22;
constexpr int goods_trip_done = 29;
constexpr int find_fuel = 30;  // fuel for the workplace
constexpr int to_bunker = 31;
constexpr int fuel_to_workplace = 32;
constexpr int fuel_trip_done = 39;
constexpr int find_cold_house = 40;  // a house short of fuel and a bunker for it
constexpr int to_bunker_for_house = 41;
constexpr int fuel_to_house = 42;
constexpr int house_fuel_trip_done = 49;
constexpr int to_sight = 60;  // sightseeing, without a workplace
constexpr int at_sight = 61;
constexpr int watching_sight = 62;
constexpr int give_up_trip = 99;
constexpr int back_to_workplace = 100;
}  // namespace work_state

// Each state routine runs one transition of islander i and answers true when
// the step ends there.

// Gathering.
bool gather_choose(int i);
bool gather_walk(int i);
bool gather_work(int i);
bool gather_nothing_found(int i);
// What working cell (x, y) gives islander i's job: the cell changes and the
// things are left around him.
void gather_yield(int i, int x, int y);

// Hauling, and the way back to the workplace after a failed trip.
bool haul_look(int i);
bool haul_walk(int i);
bool haul_find_store(int i);
bool haul_deliver(int i);
bool back_to_work_start(int i);
bool back_to_work_walk(int i);

// Under a "Get ALL" order the next gathering job; leaving the Stone Mason ends
// the order once it has run last_cycle cycles.
void rotate_gather_job(int i, int last_cycle);
// A skill gain costs satiety and may starve him: the state must stop then.
bool gone_after_work(int i);
