/*
 * Defines the islander and thing tables; both hold tman records.
 */
#include "game/sim/man.h"

Table<tman, 999> man;
Table<tman, 999> thing;
