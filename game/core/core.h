#pragma once
// Everything the core offers the subsystems.
#include "game/core/dev.h"
#include "game/core/fonts.h"
#include "game/core/gametime.h"
#include "game/core/globals.h"
#include "game/core/images.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "game/core/name_lists.h"
#include "game/core/sound.h"
#include "game/core/surfaces.h"
#include "game/core/text.h"
#include "game/core/view.h"
