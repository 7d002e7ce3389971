#pragma once
// The one pseudo-random generator of the game. Same arithmetic as the original
// runtime's linear congruential generator, so a seed reproduces a sequence.
#include <cstdint>
#include <deque>

class Random {
 public:
  void seed(uint32_t s) { state_ = s; }
  uint32_t state() const { return state_; }
  // Seeds from the wall clock (start-up).
  void randomize();

  // 0..n-1; 0 when n <= 0 (the generator still advances for n > 0 only).
  int random(int n);
  // [0, 1)
  double random_real();

  // Test mode: the next draws of random(n) come from this list (each clamped to
  // 0..n-1); random_real() takes value / 1000. When the list runs out the
  // generator continues normally.
  void script(std::deque<int> draws) { scripted_ = std::move(draws); }
  bool scripted() const { return !scripted_.empty(); }
  // Counts every draw, for tests that check the order of draws.
  uint64_t draws() const { return draws_; }

 private:
  void step() { state_ = state_ * 0x08088405u + 1u; }
  uint32_t state_ = 0;
  std::deque<int> scripted_;
  uint64_t draws_ = 0;
};

// The program's one generator.
Random& rng();
// Short form used throughout the game code: random(n) in 0..n-1, 0 for n <= 0.
inline int random(int n) { return rng().random(n); }

// random(a) - random(b), drawn in that order. Written as one expression the two
// draws would come in whatever order the compiler picks, and a seeded run would
// not give the same island everywhere.
inline int random_difference(int a, int b) {
  const int first = random(a);
  const int second = random(b);
  return first - second;
}
