#include "game/map/cells.h"
#include "game/catalogues/kinds.h"
