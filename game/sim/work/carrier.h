#pragma once
// The carrier's tours and deliveries of goods and fuel to homes.

// A carrier's tour while his work state is 0; 1 when the step ends.
int step_carrier_tour(int i);
// Work states 20-22, 29 (household goods) and 40-42, 49 (home fuel) of
// islander i; 1 when the step ends.
int step_home_delivery_work(int i);
