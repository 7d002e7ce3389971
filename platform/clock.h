#pragma once
// Wall clock as the game sees it: calendar time as days since 1899-12-30 (the way
// the game stores time stamps), a monotonic millisecond counter, and sleeping.
// Injectable, so tests control time.
#include <cstdint>

class Clock {
 public:
  virtual ~Clock() = default;
  // Local calendar time, days since 1899-12-30 00:00, fraction = time of day.
  virtual double now_days() = 0;
  // Monotonic milliseconds.
  virtual uint64_t ms() = 0;
  virtual void sleep_ms(int ms) = 0;
};

class SystemClock : public Clock {
 public:
  double now_days() override;
  uint64_t ms() override;
  void sleep_ms(int ms) override;
};

// A clock that moves only when told; sleep advances it.
class FixedClock : public Clock {
 public:
  explicit FixedClock(double days = 46000.0, uint64_t ms = 0) : days_(days), ms_(ms) {}
  double now_days() override { return days_; }
  uint64_t ms() override { return ms_; }
  void sleep_ms(int ms) override { advance_ms(ms); }
  void advance_ms(int64_t ms) {
    ms_ += static_cast<uint64_t>(ms);
    days_ += static_cast<double>(ms) / 86400000.0;
  }
  void set_days(double d) { days_ = d; }

 private:
  double days_;
  uint64_t ms_;
};

// The clock the game reads; the system clock unless a test installs another.
Clock& game_clock();
void set_game_clock(Clock* c);  // nullptr restores the system clock

// Convenience: calendar time now (days since 1899-12-30).
inline double now_days() { return game_clock().now_days(); }

// Calendar helpers on day counts.
struct DateTimeParts {
  int year, month, day, hour, minute, second, msec;
};
DateTimeParts decode_days(double days);
double encode_days(const DateTimeParts& p);
