#pragma once
// Calendar, events and goals: what the shell calls.
#include "game/events/achievements.h"
#include "game/events/challenges.h"
