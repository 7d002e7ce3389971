#pragma once
// The effect kinds the game spawns, one name each. The numbers select the pool's
// drawing routine; every caller of add_effect / add_screen_effect passes one of
// these.

namespace effect {
// Ark popups (canvas, at the Ark counter) and the ember burst of fires.
constexpr int ark_loss = 16;
constexpr int ark_gain = 18;
constexpr int embers = 147;

// Smoke and dust puffs (back buffer).
constexpr int smoke = 254;        // rising smoke
constexpr int smoke_ring = 260;   // twelve smoke puffs on a flat ring; text: radius
constexpr int fire_glow = 354;
constexpr int dust = 355;         // a cell placed, cleared or destroyed
constexpr int work_dust = 358;    // a tree felled, clay dug, fruit picked
constexpr int rock_dust = 359;    // a rock broken, ore mined, a blast
constexpr int douse_plume = 369;  // a fire being put out
constexpr int crash_cloud = 377;
constexpr int crash_dust = 379;
constexpr int debris = 389;       // hurricane debris

// Sparkle bursts (glow overlay).
constexpr int splash_sparks = 693;
constexpr int pull_sparks = 743;   // text: colour set
constexpr int trail_sparks = 744;  // text: colour set ("2" the meteorite's trail)
constexpr int beam_strokes = 745;  // text: colour "1".."4"
constexpr int gold_fountain = 796;
constexpr int light_pillars = 797;
constexpr int item_sparkles = 817;  // canvas (colour set, 0); text: the islander followed
constexpr int treasure_swirl = 900;

// Streaks, rays and rings (glow overlays).
constexpr int unlock_rays = 315;       // canvas, on the window glow overlay
constexpr int unreachable_mark = 316;  // a destination an islander cannot reach
constexpr int search_mark = 317;       // developer view; text: the label
constexpr int notice_rays = 350;       // canvas
constexpr int shock_ring = 380;
constexpr int crash_ring = 381;
constexpr int ripple = 521;
constexpr int level_rays = 798;
constexpr int convert_rays = 819;
constexpr int rising_flames = 902;
constexpr int starburst = 903;

// Screen shake, hopping letters and the rising picture (back buffer).
constexpr int hopping_letters = 351;  // text: the word
constexpr int screen_shake = 497;     // text: strength
constexpr int rising_picture = 901;   // text: picture file

// Meteorites: they fall, then change the island where they strike.
constexpr int meteorite_fire = 732;    // the fire-challenge disaster: sets the cell on fire
constexpr int meteorite_crater = 733;  // the Astronomer's: leaves a crater
}  // namespace effect
