#pragma once
// The shared test harness: the world, the game fixture and pictures for people.
// See tests/support/README.md.
#include "tests/support/folder.h"
#include "tests/support/game_test.h"
#include "tests/support/picture.h"
#include "tests/support/picture_text.h"
#include "tests/support/world.h"
