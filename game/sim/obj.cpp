/*
 * Defines the building table, with room for 1999 tobj records.
 */
#include "game/sim/obj.h"

Table<tobj, 1999> obj;
