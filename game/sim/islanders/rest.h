#pragma once
// Illness and rest of islanders.

// May make islander i ill: base chance b in 1000 (plus his living conditions),
// or caught from islander `source` (0 = none).
void roll_illness(int i, int b, int source);
// Pauses every activity of islander i for ms game milliseconds.
void set_man_rest(int i, int ms);
