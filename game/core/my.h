#pragma once
// The player record `my`: the profile part (saved in dat2/my.dat), the island part
// (saved in the island file), and the view and cursor part (not saved). Each part
// is declared by the subsystem that owns it; field names must stay unique across
// the parts.
#include "game/world/island_fields.h"
#include "game/world/view_fields.h"
#include "game/core/profile_fields.h"
#include "game/world/ui_fields.h"
#include "game/world/events_fields.h"

struct tmy : tmy_profile, tmy_island, tmy_view, tmy_ui, tmy_events {};

extern tmy my;
