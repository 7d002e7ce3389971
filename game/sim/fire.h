#pragma once
// Fire on the island.

// One fire check for building i with odds of about one in n.
void roll_fire(int i, int n);
