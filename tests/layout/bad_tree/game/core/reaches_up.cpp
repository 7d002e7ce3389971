#include "game/map/cells.h"
#include "game/world/island_fields.h"
