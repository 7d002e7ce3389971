#pragma once
// The islanders' life cycle: the daily steps the island clock runs.

void check_birthdays();      // hour 1: ageing on the birthday
void check_deaths_by_age();  // hour 8: deaths at the end of the lifespan
void marry_men();            // hour 12
void make_pregnancies();     // hour 20
void give_births();          // at the change of day
