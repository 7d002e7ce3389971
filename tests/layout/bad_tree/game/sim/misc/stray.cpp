#include "game/core/my.h"
