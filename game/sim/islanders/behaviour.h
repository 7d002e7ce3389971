#pragma once
// The decision step of one islander, run by the islander loop every frame.

void step_man_behaviour(int i);
// Home life of an islander with a home: 1 when the step ends here, 0 when the
// job chain runs next.
int step_home_life(int i);
