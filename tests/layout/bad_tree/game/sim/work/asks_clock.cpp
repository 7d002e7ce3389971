#include "game/map/routes.h"
#include "game/sim/town/obj.h"
#include "game/events/world_clock.h"
