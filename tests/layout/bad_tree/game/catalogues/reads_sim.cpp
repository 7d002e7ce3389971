#include "game/sim/census.h"
