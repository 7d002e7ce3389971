#include "game/core/my.h"

tmy my;
