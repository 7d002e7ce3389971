#include "game/events/challenges.h"

Table<tchallenge, 100> challenge_table;
