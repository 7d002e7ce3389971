#pragma once
// A value that decides where walkers may go: a cell's chips, ruin and building, a
// building's kind, whether a ruin was found, the rows that say what blocks. Every
// change bumps passability_version, so an answer worked out from the map can tell
// whether it still holds. Reads are plain ints.
#include <cstdint>

inline uint64_t passability_version = 1;

class PassField {
 public:
  constexpr PassField() : v_(0) {}
  constexpr explicit PassField(int v) : v_(v) {}
  constexpr PassField(const PassField&) = default;
  PassField& operator=(const PassField& o) { return set(o.v_); }
  PassField& operator=(int v) { return set(v); }
  constexpr operator int() const { return v_; }  // NOLINT
  PassField& operator+=(int d) { return set(v_ + d); }
  PassField& operator-=(int d) { return set(v_ - d); }
  PassField& operator++() { return set(v_ + 1); }
  PassField& operator--() { return set(v_ - 1); }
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
  PassField& set(int v) {
    if (v != v_) {
      v_ = v;
      ++passability_version;
    }
    return *this;
  }
  int v_;
};
