#pragma once
// Wild animals on the island.

// Keeps the island's deer population topped up.
void spawn_wild_animals();
