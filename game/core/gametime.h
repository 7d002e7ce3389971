#pragma once
// Play time: wall-clock time since a stamp, scaled by the game speed.

// Game seconds since stamp (days since 1899-12-30); -1 on a bad stamp.
long long get_game_sec_since(double stamp);
// Game milliseconds since stamp, counting only minutes, seconds and milliseconds
// of the difference (restarts every real hour); -1 on a bad stamp.
long long get_game_msec_since(double stamp);
// Factor of the game speed and the developer speed-up.
long long game_time_factor();
// Trunc(a * sin(step * ((phase + frame_no) mod (360 div step)) degrees)).
int get_wave_offset(int amplitude, int step, int phase);
// Degrees, 0 right, 90 down, 180 left, 270 up.
double get_direction_angle(int x1, int y1, int x2, int y2);
