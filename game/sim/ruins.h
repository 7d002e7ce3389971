#pragma once
// Ruins and treasure chests on the island.

// Places every defined ruin that is not placed yet.
void place_ruins();
// Places every treasure chest that is not placed yet.
void place_treasures();
