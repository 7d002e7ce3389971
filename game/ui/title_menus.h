#pragma once
// Helpers of the title menus.

// Achievement ids 0..299 earned, and those defined (at least 1).
int count_achieved();
int count_achievements_defined();
// Asks whether to delete the island picked in the island list, deletes it on Yes
// and shows the list again.
void delete_picked_island();
