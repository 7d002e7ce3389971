/*
 * Defines the one shared CallWatch; its callbacks start empty.
 */
#include "game/core/watch.h"

CallWatch call_watch;
