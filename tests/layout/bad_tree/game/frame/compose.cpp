#include "game/ui/ui.h"
