#pragma once
// Trunc(a x p / 100) in exact integers: the rules' decimal factors (x 0.9, x 1.15)
// must not lose a unit to binary fractions (20 x 1.15 is 22.999... in doubles).
constexpr int percent_of(long long a, int p) { return static_cast<int>(a * p / 100); }
