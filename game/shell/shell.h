#pragma once
// The window on top of the game: the core services plus the window itself.
#include "game/core/core.h"
#include "game/shell/form.h"
#include "game/shell/profile.h"
#include "game/shell/screen.h"
