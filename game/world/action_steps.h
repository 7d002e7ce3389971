#pragma once
// The steps of an islander's current action (tman.koudou): the way to his
// workplace and his job there, construction, school, the carrier's tours and
// the two forced actions. Each family counts its own steps, so one number means
// different steps in different families (25 is a look round for a herder and a
// fruit hunter, the fuel check of a workshop); the family is told by his job,
// his workplace or tman.main. Every family starts at 0, the value a cleared
// record holds.

// The way to the workplace, shared by every job branch and construction.
namespace job_step {
constexpr int go = 0;      // drop what he carries, head for the workplace
constexpr int arrive = 1;  // walking there; at it the family's own steps begin
}  // namespace job_step

// At a workplace or building site (the steps every job passes on to).
namespace construction_step {
constexpr int go = job_step::go;
constexpr int arrive = job_step::arrive;
constexpr int at_work = 2;    // at the workplace: gather, farm, school or a site's materials
constexpr int at_cell = 3;    // walking to a ground-work cell
constexpr int to_area = 4;    // walking to a storage-area cell for a material
constexpr int carrying = 5;   // bringing the material to the site
constexpr int build = 10;     // materials all there: start building
constexpr int building = 11;  // building; drawn with the building pose
constexpr int to_store = 41;  // walking to a store building for a material
constexpr int give_up = 99;   // the trip failed: drop it and rest
}  // namespace construction_step

// A child at the school he walked to.
namespace school_step {
constexpr int lesson = 50;
constexpr int lesson_end = 51;
}  // namespace school_step

// Production jobs (workshops, shops, factories).
namespace production_step {
constexpr int go = job_step::go;
constexpr int arrive = job_step::arrive;
constexpr int start = 2;
constexpr int produce = 3;
constexpr int fuel = 25;  // the fuel check before producing
}  // namespace production_step

// Balloon mechanic, station worker, power station staff.
namespace fuel_keeper_step {
constexpr int go = job_step::go;
constexpr int arrive = job_step::arrive;
constexpr int check = 2;
constexpr int wait = 3;
}  // namespace fuel_keeper_step

// Astronomer, driller, seismologist.
namespace field_site_step {
constexpr int go = job_step::go;
constexpr int arrive = job_step::arrive;
constexpr int choose_site = 2;
constexpr int walk_to_site = 3;
constexpr int start = 4;
constexpr int work = 5;
constexpr int wait_fall = 6;
constexpr int run_away = 7;
constexpr int shelter = 8;
constexpr int analyse = 9;
}  // namespace field_site_step

// Afforester.
namespace tree_step {
constexpr int go = job_step::go;
constexpr int arrive = job_step::arrive;
constexpr int choose_site = 2;
constexpr int walk_to_site = 3;
constexpr int plant = 4;
constexpr int observe = 5;
constexpr int leave = 98;
}  // namespace tree_step

namespace fisher_step {
constexpr int go = job_step::go;
constexpr int arrive = job_step::arrive;
constexpr int check = 2;
constexpr int find_water = 3;
constexpr int walk_to_water = 4;
constexpr int fishing = 5;
constexpr int haul = 6;
constexpr int back_from_haul = 7;
}  // namespace fisher_step

namespace hunter_step {
constexpr int go = job_step::go;
constexpr int arrive = job_step::arrive;
constexpr int look = 2;
constexpr int hunt = 3;
constexpr int haul_leather = 4;
constexpr int back_from_leather = 5;
constexpr int haul_meat = 7;
constexpr int back_from_meat = 8;
constexpr int lure = 10;
}  // namespace hunter_step

// Offering manager and Ark maker.
namespace offering_step {
constexpr int go = job_step::go;
constexpr int arrive = job_step::arrive;
constexpr int work = 2;
constexpr int to_store = 3;
constexpr int back_with_food = 4;
}  // namespace offering_step

// Livestock farmer.
namespace livestock_step {
constexpr int go = job_step::go;
constexpr int arrive = job_step::arrive;
constexpr int feed = 2;
constexpr int haul_crop = 3;
constexpr int find_animal = 4;
constexpr int walk_to_animal = 5;
constexpr int care = 6;
constexpr int yield = 7;
constexpr int look_around = 25;
constexpr int haul_crop2 = 35;
}  // namespace livestock_step

// Trader and immigration inspector.
namespace ship_job_step {
constexpr int go = job_step::go;
constexpr int arrive = job_step::arrive;
constexpr int fuel = 2;
constexpr int visit = 3;
constexpr int wait = 4;
}  // namespace ship_job_step

namespace farmer_step {
constexpr int go = job_step::go;
constexpr int next_square = 1;
constexpr int walk_to_square = 2;
constexpr int tend = 3;
constexpr int haul = 4;
constexpr int after_haul = 5;  // left to the workplace steps
}  // namespace farmer_step

namespace fruit_step {
constexpr int go = job_step::go;
constexpr int arrive = job_step::arrive;
constexpr int after_harvest = 3;
constexpr int find_tree = 4;
constexpr int walk_to_tree = 5;
constexpr int care = 6;
constexpr int pick = 7;
constexpr int look_around = 25;
}  // namespace fruit_step

// The carrier's food and fuel tours (his pickup and goods tours are work states).
namespace carrier_tour {
constexpr int choose = 0;
constexpr int to_food_store = 1;
constexpr int food_to_home = 2;
constexpr int to_bunker = 5;
constexpr int fuel_to_home = 6;
}  // namespace carrier_tour

// The forced actions (tman.main): while one runs, koudou counts its steps.
namespace forced_action {
constexpr int none = 0;
constexpr int drawn_to_ufo = 1;
constexpr int fire_fighting = 10;
}  // namespace forced_action

// Forced action: fighting a fire.
namespace fire_fighting_step {
constexpr int to_fire = 0;
constexpr int at_fire = 1;  // every failing step falls back here
constexpr int find_water = 2;
constexpr int to_water = 3;
constexpr int water_to_fire = 4;
}  // namespace fire_fighting_step

// Forced action: drawn to a UFO.
namespace drawn_step {
constexpr int drawn = 0;     // follows the UFO
constexpr int aboard = 1;    // taken away
constexpr int released = 2;  // set down at the circle, walking off
}  // namespace drawn_step
