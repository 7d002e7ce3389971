#pragma once
// Employment, skills and the job chain. An islander works at building b exactly
// when his `target` is b and one of b's `member` places holds him.
#include <string>

// Puts islander m into building b's lowest free worker place and gives him the
// place's job; a finished workplace may move an adult to a nearer home.
void add_obj_worker(int b, int m);
// The worker in building i's highest place leaves and becomes a Free Man; his
// index, or -1 when i has no worker.
int remove_obj_worker(int i);
// Islander m loses his job and workplace.
void release_man_job(int m);
// Changes islander i's job id (ends what the old job was doing).
void set_man_job(int i, int j);
// One step of experience in skill s; every step makes him hungrier.
void add_man_skill_exp(int i, int s, int n);
// The nearest islander within 40 cells of cell (x, y) that fits: adults (and,
// with allow_children 1, children without a workplace), with (employed 1) or
// without (0) a workplace, of the given job; -1 when none.
int find_near_free_man(int x, int y, int allow_children, int employed, int job);
// The islander the hire command takes for building i, or -1.
int find_worker_for_obj(int i);
// Fills construction site i's free places with builders of the nearest sites.
void pull_workers_to_construction(int i);

// The job chain of the behaviour step: the branch of islander i's job runs one
// turn. 1 = the step ends, 0 = it goes on to the carrier and the work states.
int step_job_chain(int i);

// Shared steps of the job branches.
// The start of every branch: 1 run the branch, 0 go on (a work state holds him),
// -1 the step ends.
int job_preamble(int i);
// Step 0: head for the workplace.
void job_go_to_workplace(int i);
// What step 0 starts with: his work cleared, what he carries dropped.
void clear_work(int i);
// Step 1: 0 still walking, -1 arrived but not at the workplace (back to step 0
// after a rest), 1 at the workplace.
int job_at_workplace(int i);
// The workplace's first input: 1 enough there, 0 he goes fetching it (the line
// starts with opening_en in English).
int job_input_check(int i, const std::string& opening_en);
// The workplace's fuel, with factor f of the capacity and a draw of d: 1 enough,
// 0 he goes fetching fuel.
int job_fuel_check(int i, double f, int d);

// The job branches, one per family of jobs; each returns 1 when the step ends and
// 0 when it passes on.
int step_fisher_hunter(int i);
int step_field_site_job(int i);
int step_fuel_keeper(int i);
int step_ship_visit_job(int i);
int step_offering_ark_job(int i);
int step_livestock_farmer(int i);
int step_farmer_fruit_hunter(int i);
int step_production_job(int i);
