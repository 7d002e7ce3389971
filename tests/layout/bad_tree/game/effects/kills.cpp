#include "game/map/cells.h"
#include "game/sim/things/life.h"
