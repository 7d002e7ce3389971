#pragma once
// Island challenges: the challenge records.
#include <string>

#include "platform/table.h"

struct tchallenge {
  std::string reward;
  std::string name;  // empty = challenge not defined
  std::string rule;
  std::string desc;
  std::string goal;
  int start_culture = 0;  // culture level the island starts with, counted from 1; 0 normal
  int difficulty = 0;
  int target = 0;
};

extern Table<tchallenge, 100> challenge_table;
