#include "game/world/census.h"
