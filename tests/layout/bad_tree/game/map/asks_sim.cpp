#include "game/world/man_fields.h"
#include "game/effects/spawn.h"
#include "game/sim/work/jobs.h"
#include "game/fram/compose.h"
