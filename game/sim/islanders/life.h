#pragma once
// The life cycle: the daily steps the island clock runs, lifespans and death.

void marry_men();           // hour 12
void make_pregnancies();    // hour 20
void give_births();         // change of day
void check_birthdays();     // hour 1
void check_deaths_by_age(); // hour 8
// Recomputes islander i's lifespan (tman.life_span).
void calc_lifespan(int i);
// Islander i dies: his thing, home, job and spouse are let go; his body stays
// or goes by the bodies setting.
void kill_man(int i);
