#pragma once
// A loaded island may hold what play never makes: a file edited by hand, handed
// on or kept from an older version. The load mends it the way play keeps it.

// After a load and its other repairs (the catalogues refreshed, so capacities are
// the island's own):
// - a building or thing of no kind is removed;
// - a tie to a slot not in use (a home, workplace, spouse, carried thing or
//   carrier, a thing's building, a building's member or linked thing, a cell's
//   building) is cleared, and so is each half of a tie that runs one way;
// - a building lists an islander once: a repeated place is cleared;
// - an islander working at the home he lives in is let go as the game lets a
//   worker go, and keeps his place as a resident;
// - a cell naming a building whose footprint does not hold it is cleared;
// - a dead islander leaves his home and workplace, as dying does;
// - an amount is brought inside what its holder keeps (satiety 0..100, a home's
//   food and fuel, a store's slots, a storage area's cells, no negative stock).
// Logs one line naming what was mended; nothing at all for a sound island.
// Returns the number of mends.
int mend_loaded_island();
