/*
 * Holds the shared generator and its draws: a filled script queue answers first, otherwise the
 * state advances and is scaled to the requested range.
 */
#include "platform/random.h"

#include <chrono>

Random& rng() {
  static Random r;
  return r;
}

void Random::randomize() {
  auto t = std::chrono::system_clock::now().time_since_epoch();
  seed(static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(t).count()));
}

int Random::random(int n) {
  ++draws_;
  if (!scripted_.empty()) {
    int v = scripted_.front();
    scripted_.pop_front();
    if (n <= 0) return 0;
    if (v < 0) v = 0;
    if (v > n - 1) v = n - 1;
    return v;
  }
  if (n <= 0) return 0;
  step();
  // The top 32 bits of state × n spread the state over 0..n-1; e.g. state 2^31 with n 6 gives 3.
  return static_cast<int>((static_cast<uint64_t>(state_) * static_cast<uint32_t>(n)) >> 32);
}

double Random::random_real() {
  ++draws_;
  if (!scripted_.empty()) {
    int v = scripted_.front();
    scripted_.pop_front();
    double r = v / 1000.0;
    return r < 0 ? 0 : (r >= 1 ? 0.999999 : r);
  }
  step();
  return state_ * (1.0 / 4294967296.0);
}
