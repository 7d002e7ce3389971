#pragma once
// Calendar fields of the player record that only the island clock keeps (not saved).

struct tmy_events {
  double clock_time = 0.0;  // calendar time (days) of the last hour step
};
