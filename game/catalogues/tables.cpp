#include "game/catalogues/catalogues.h"

Table<tbuild, 399> build_table;
Table<titem, 999> item_table;
Table<tjob, 99> job_table;
Table<tstyle, 99> style_table;
Table<truin, 100> ruin_table;
Table<truin, 100> treasure_table;

int tables_refreshing = 0;
int held_item_kinds = 0;
