#include "game/sim/man.h"
