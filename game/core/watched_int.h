#pragma once
// An int field whose changes a version counter keeps track of, so an answer worked
// out from many such fields can tell whether it still holds. Rule::moves(old, new)
// says which changes count and Rule::version() is the counter. Reads are plain
// ints; every write (assignment, a record or table copied over it, +=, ++) is seen.
#include <cstdint>

template <class Rule>
class WatchedInt {
 public:
  constexpr WatchedInt() = default;
  constexpr explicit WatchedInt(int v) : v_(v) {}
  constexpr WatchedInt(const WatchedInt&) = default;
  WatchedInt& operator=(const WatchedInt& o) { return set(o.v_); }
  WatchedInt& operator=(int v) { return set(v); }
  constexpr operator int() const { return v_; }  // NOLINT: stands in for an int
  WatchedInt& operator+=(int d) { return set(v_ + d); }
  WatchedInt& operator-=(int d) { return set(v_ - d); }
  WatchedInt& operator++() { return set(v_ + 1); }
  WatchedInt& operator--() { return set(v_ - 1); }
  int operator++(int) {
    const int old = v_;
    set(v_ + 1);
    return old;
  }
  int operator--(int) {
    const int old = v_;
    set(v_ - 1);
    return old;
  }

 private:
  WatchedInt& set(int v) {
    if (Rule::moves(v_, v)) ++Rule::version();
    v_ = v;
    return *this;
  }
  int v_ = 0;
};
