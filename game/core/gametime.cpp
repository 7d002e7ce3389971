/*
 * Turns the wall-clock gap between a stored calendar stamp, counted in days, and now into game
 * seconds or milliseconds scaled by the speed factor. It also supplies a frame-driven wave offset
 * and a direction angle. elapsed_since does the checking and splitting that both time functions
 * share. They then weight its parts and multiply by game_time_factor, where developer speed takes
 * precedence over game_speed.
 */
#include "game/core/gametime.h"

#include <cmath>
#include <numbers>

#include "game/core/globals.h"
#include "platform/clock.h"

namespace {
struct Elapsed {
  long long days, hours, minutes, seconds, msec;
};

// Splits now - stamp into whole days and the time of day; false for a stamp that
// is not a usable calendar time.
bool elapsed_since(double stamp, Elapsed& e) {
  double d = now_days() - stamp;
  // A gap that is NaN, infinite or beyond ten million days is refused, which keeps the later
  // conversions to long long in range.
  if (!std::isfinite(d) || std::fabs(d) > 1e7) return false;
  double whole = std::trunc(d);
  e.days = static_cast<long long>(whole);
  // Days are clamped to 0..7, so a future stamp counts no whole days and anything older than a
  // week counts as seven.
  if (e.days < 0) e.days = 0;
  if (e.days > 7) e.days = 7;
  long long ms = std::llround(std::fabs(d - whole) * 86400000.0);
  // Rounding can reach a full day, for example from 0.9999999999 of a day. Capping one millisecond
  // short keeps hours within 0..23.
  if (ms >= 86400000) ms = 86400000 - 1;
  e.hours = ms / 3600000;
  e.minutes = ms / 60000 % 60;
  e.seconds = ms / 1000 % 60;
  e.msec = ms % 1000;
  return true;
}
}  // namespace

long long game_time_factor() {
  // dev_speed 2 gives 640000 and dev_speed 1 gives 64. Otherwise game_speed 0..3 gives 1, 2, 4 or
  // 8 through the shift, with out-of-range speeds clamped to the ends.
  if (dev_speed >= 2) return 64LL * 10000;
  if (dev_speed >= 1) return 64;
  if (game_speed <= 0) return 1;
  if (game_speed >= 3) return 8;
  return 1LL << game_speed;
}

long long get_game_sec_since(double stamp) {
  Elapsed e;
  if (!elapsed_since(stamp, e)) return -1;
  long long t = e.seconds + 60 * e.minutes + 3600 * e.hours + 86400 * e.days;
  return t * game_time_factor();
}

long long get_game_msec_since(double stamp) {
  Elapsed e;
  if (!elapsed_since(stamp, e)) return -1;
  long long t = e.msec + 1000 * e.seconds + 60000 * e.minutes;
  return t * game_time_factor();
}

int get_wave_offset(int amplitude, int step, int phase) {
  if (step < 1) step = 1;
  if (step > 360) step = 360;
  // With step 30, phase 0 and frame_no 14 there are 360/30 = 12 positions. 14 mod 12 = 2 gives an
  // angle of 60 degrees, so an amplitude of 10 yields trunc(8.66) = 8.
  int angle = step * ((phase + frame_no) % (360 / step));
  return static_cast<int>(std::trunc(amplitude * std::sin(angle * std::numbers::pi / 180.0)));
}

double get_direction_angle(int x1, int y1, int x2, int y2) {
  // Coinciding points answer 45. The axis cases return exact angles and keep a zero dx out of the
  // division below.
  if (x1 == x2 && y1 == y2) return 45;
  if (x1 == x2) return y2 < y1 ? 270 : 90;
  if (y1 == y2) return x2 < x1 ? 180 : 0;
  double dx = x2 - x1, dy = y2 - y1;
  // atan gives a reference angle of 0..90 degrees, and the sign checks below move it into its
  // quadrant. For example, dx = -1 and dy = 1 gives 180 - 45 = 135.
  double g = std::fabs(std::atan(dy / dx)) * 180.0 / std::numbers::pi;
  if (dx < 0 && dy > 0) return 180 - g;
  if (dx > 0 && dy < 0) return 360 - g;
  if (dx < 0 && dy < 0) return 180 + g;
  return g;
}
