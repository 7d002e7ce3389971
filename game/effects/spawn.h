#pragma once
// Starting a visual effect.
#include <string>

#include "game/effects/effect_kinds.h"

// An effect of the kind (effect_kinds.h) at map pixel (x, y); reported to
// call_watch.effect (game/core/watch.h) first.
void add_effect(int x, int y, int kind, const std::string& text);
// An effect of the kind at canvas pixel (x, y).
void add_screen_effect(int x, int y, int kind, const std::string& text);
