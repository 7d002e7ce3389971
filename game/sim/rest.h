#pragma once
// Illness and rest of islanders.

// Pauses every activity of islander m for ms game milliseconds.
void set_man_rest(int m, int ms);
