#pragma once
// Everything the game shell offers the other subsystems.
#include "game/shell/dev.h"
#include "game/shell/fonts.h"
#include "game/shell/form.h"
#include "game/shell/gametime.h"
#include "game/shell/globals.h"
#include "game/shell/images.h"
#include "game/shell/messages.h"
#include "game/shell/my.h"
#include "game/shell/profile.h"
#include "game/shell/screen.h"
#include "game/shell/sound.h"
#include "game/shell/text.h"
