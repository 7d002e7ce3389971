#pragma once
// Island challenges: the challenge records, their accessors and failing one.
#include <string>

#include "platform/table.h"

struct tchallenge {
  std::string reward;
  std::string name;  // empty = challenge not defined
  std::string rule;
  std::string desc;
  std::string goal;  // empty = the list states the target population
  int start_culture = 0;  // culture level the island starts with, counted from 1; 0 normal
  int difficulty = 0;
  int target = 0;  // population that clears the challenge
};

extern Table<tchallenge, 100> challenge_table;

// Fills the table in the current language (start-up and a language change).
void init_challenge_table();
// Fields of a challenge; empty texts and 0 for an id that is not defined.
std::string get_challenge_name(int id);
int get_challenge_target(int id);
std::string get_challenge_reward(int id);
// The challenge being played has failed: the failure hint and state 3. Does nothing
// on an ordinary island or once this island's challenge was cleared.
void fail_challenge();
