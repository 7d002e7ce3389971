#pragma once
// The island generator and the two tables that depend on the new-island settings.

// Generates a new island in place from my.island_size (the caller cleared the map),
// redraws it and asks in the message log whether it will do.
void make_island();
// Scatters mountains near the island's edge on plain land (margin m).
void make_edge_mountains(int m);
// Plain land next to the sea becomes shore.
void mark_coast_cells();
// Edge margin of my.island_size: 48, 38, 29, 20, 11, 3 for -3..2, else 0.
int get_map_size_value();
// Culture population base of my.play_level: 68 .. 50 for 1..8, else 60.
int get_culture_pop_base();
