#pragma once
// The build categories and the build lists: which building kinds the island may
// order now, and the counts the side toolbar shows its icons by.

#include "game/catalogues/kinds.h"

// Open kinds per category as the last build of the lists counted them.
extern int menu_count_house;    // category 1, any kind number
extern int menu_count_center;   // category 3, open and within reach of the Ark
extern int menu_count_factory;  // category 5
extern int menu_count_public;   // category 14, available and within reach
extern int menu_count_event;    // entries of the EVENT list

// The building kind the destroy tool stands for ("Destroy Area").
constexpr int destroy_kind = build_kind::destroy_area;

// A kind may be listed now: named, not kept out of the menus, its prerequisite
// built, the population reached (unless `population` is any_population) and its
// event accepted.
constexpr int any_population = -1;
bool build_kind_open(int kind, int population);
// Arms placement of `kind` with map tool `mode`; a never-built kind's count
// becomes -1 so the lists stop brightening it.
void select_build_kind(int kind, int mode);
