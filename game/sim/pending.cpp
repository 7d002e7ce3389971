// Routines other parts of the game call whose own work is not built yet.
