#include "game/map/cells.h"
#include "game/map/island_fields.h"
