#pragma once
// What the answers of the message window do.

// Newcomers an accepted request brings: how many, their ages (base + random
// 0..spread - 1), whether they are of one other race, and the Ark it costs.
struct newcomer_rule {
  int count = 0;
  int age_base = 0;
  int age_spread = 1;
  bool other_race = false;
  int ark = 0;
};
newcomer_rule newcomers_for_event(int id);
// Pays and brings the newcomers of an accepted request (nothing for other ids).
void bring_newcomers(int id);
