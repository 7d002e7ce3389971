#pragma once
// Wild deer on the island.

// Tops the number of deer up to four.
void spawn_wild_animals();
// Tries to release a deer near cell (cx, cy): the tries it took (>= 1); -1 with ten
// or more deer on the island; -2 when no place was found; -3 when none was found
// and islanders other than hunters live on the island.
int spawn_wild_animal_near(int cx, int cy);
