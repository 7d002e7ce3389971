#pragma once
// Homes and their residents.

// The resident in home h's highest used place loses his home.
void evict_last_resident(int h);
// Islanders whose home is building h (0 for building 0).
int count_obj_residents(int h);
