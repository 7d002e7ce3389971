#pragma once
// Ruins and treasure chests on the island.

// Places every defined ruin that is not placed yet.
void place_ruins();
// Places every treasure chest that is not placed yet.
void place_treasures();
// Islander i worked cell (x, y): a buried ruin there may be found.
void dig_ruin(int i, int x, int y);
// Islander i worked cell (x, y): a buried chest there may be found.
void dig_treasure(int i, int x, int y);
