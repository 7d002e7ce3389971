/*
 * Each constant equals the id of a row in kJobs in jobs_ruins.cpp, which init_job_style_tables
 * writes to job_table at that same id. For example, carpenter 1 is the Carpenter row and
 * fruit_hunter 50 is the Fruit Hunter row. Only jobs that rules refer to by name get a constant,
 * so ids such as 19 to 21 and 24 have none here.
 */
#pragma once
// Job ids of the job catalogue that the simulation's rules name.

namespace job_id {
constexpr int free_man = 0;
constexpr int carpenter = 1;
constexpr int lumber_jack = 2;
constexpr int digger = 3;
constexpr int stone_mason = 4;
constexpr int herb_picker = 5;
constexpr int mushroom_hunter = 6;
constexpr int carrier = 7;
constexpr int grass_cutter = 8;
constexpr int farmer = 9;
constexpr int afforester = 10;
constexpr int chopper = 11;
constexpr int hunter = 12;
constexpr int grass_crafter = 13;
constexpr int baker = 14;
constexpr int diary_farmer = 15;
constexpr int seamstress = 16;
constexpr int fisher = 17;
constexpr int clay_miner = 18;
constexpr int iron_miner = 22;
constexpr int gather = 23;
constexpr int astronomer = 26;
constexpr int driller = 28;
constexpr int balloon_mechanic = 29;
constexpr int trader = 30;
constexpr int offering_manager = 31;
constexpr int seismologist = 34;
constexpr int silver_miner = 36;
constexpr int station_worker = 41;
constexpr int ark_maker = 42;
constexpr int immigration_inspector = 48;
constexpr int power_staff = 49;
constexpr int fruit_hunter = 50;
}  // namespace job_id
