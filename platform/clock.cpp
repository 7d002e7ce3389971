/*
 * Converts between calendar dates and day counts since 1899-12-30, where the integer part is the
 * date and the fraction is the time of day. It also supplies the system clock behind the
 * injectable Clock interface. decode_days and encode_days use two date routines counted from
 * 1970-01-01 and then shift by the epoch offset.
 */
#include "platform/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

namespace {
// 1970-01-01 is day 25569 after 1899-12-30.
constexpr double kUnixEpochDays = 25569.0;

// Days from civil date (proleptic Gregorian), relative to 1970-01-01.
int64_t days_from_civil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day falls last. For example, 1970-01-01 gives y
  // 1969, era 4, yoe 369, doy 306 and doe 135080, and 4*146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civil_from_days(int64_t z, int& y, int& m, int& d) {
  // This reverses days_from_civil: shifting to a day 0 of 0000-03-01 lets the 146097-day, 400-year
  // cycle give era and year of era; January and February then belong to the next year.
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

SystemClock& system_clock_instance() {
  static SystemClock c;
  return c;
}
// Not owned, so a clock passed to set_game_clock must outlive its installation.
Clock* g_clock = nullptr;
}  // namespace

double SystemClock::now_days() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm lt{};
  localtime_r(&t, &lt);
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  DateTimeParts p{lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec,
                  static_cast<int>(ms)};
  return encode_days(p);
}

uint64_t SystemClock::ms() {
  using namespace std::chrono;
  // This uses steady_clock, so the count never goes back when the wall clock is changed.
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SystemClock::sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

Clock& game_clock() { return g_clock ? *g_clock : system_clock_instance(); }
void set_game_clock(Clock* c) { g_clock = c; }

DateTimeParts decode_days(double days) {
  double whole = std::floor(days);
  int64_t day_index = static_cast<int64_t>(whole) - static_cast<int64_t>(kUnixEpochDays);
  DateTimeParts p{};
  civil_from_days(day_index, p.year, p.month, p.day);
  // For example, 25569.5 is day 0 (1970-01-01) with 43200000 ms, so 12:00:00.000. A fraction just
  // under 1 can round up to a whole day; it is clamped to 23:59:59.999 rather than rolling into
  // the next date.
  int64_t msec = std::llround((days - whole) * 86400000.0);
  if (msec >= 86400000) msec = 86399999;
  p.hour = static_cast<int>(msec / 3600000);
  p.minute = static_cast<int>(msec / 60000 % 60);
  p.second = static_cast<int>(msec / 1000 % 60);
  p.msec = static_cast<int>(msec % 1000);
  return p;
}

double encode_days(const DateTimeParts& p) {
  // Fields are not checked, so hour 25 adds more than a whole day and lands at 01:00 on the
  // following date.
  double d = static_cast<double>(days_from_civil(p.year, static_cast<unsigned>(p.month),
                                                 static_cast<unsigned>(p.day))) +
             kUnixEpochDays;
  return d + (p.hour * 3600000.0 + p.minute * 60000.0 + p.second * 1000.0 + p.msec) / 86400000.0;
}
