/*
 * Defines the single global record my that the rest of the game reads and writes.
 */
#include "game/shell/my.h"

tmy my;
