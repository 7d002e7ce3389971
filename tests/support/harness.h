#pragma once
// The shared test harness: the world, the game fixture and pictures for people,
// and the game's names for building kinds, items, chips and jobs.
// See tests/support/README.md.
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "tests/support/folder.h"
#include "tests/support/game_test.h"
#include "tests/support/picture.h"
#include "tests/support/picture_text.h"
#include "tests/support/world.h"
