/*
 * Tests Table indexing at and past its ends, and Random's seeded, empty-range and scripted draws.
 */
#include <gtest/gtest.h>

#include "platform/random.h"
#include "platform/table.h"

namespace {
struct Rec {
  int a = 0;
  int b = 0;
};
}  // namespace

TEST(Table, BlankRecordAndOutOfRange) {
  // Indices 0 through 9 hold records, ten in all; writes past either end must not reach them.
  Table<Rec, 9> t;
  t[-1].a = 0;
  t[0].a = 5;
  t[9].a = 7;
  EXPECT_EQ(t[0].a, 5);
  EXPECT_EQ(t[9].a, 7);
  // Writes outside the range never reach real records, and reads see a blank.
  t[10].a = 99;
  t[-2].b = 42;
  EXPECT_EQ(t[10].a, 0);
  EXPECT_EQ(t[-2].b, 0);
  EXPECT_EQ(t[9].a, 7);
  EXPECT_EQ(t[-1].a, 0);
  t.clear(9);
  EXPECT_EQ(t[9].a, 0);
}

TEST(Random, SeededDrawsAndEmptyRanges) {
  Random r;
  r.seed(0);
  // The first draws from seed 0.
  EXPECT_EQ(r.random(100), 0);  // state 1 -> 1*100 >> 32 = 0
  // A range of zero or below gives 0.
  EXPECT_EQ(r.random(0), 0);
  EXPECT_EQ(r.random(-5), 0);
  for (int i = 0; i < 1000; ++i) {
    int v = r.random(7);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 7);
    double d = r.random_real();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
  }
  Random a, b;
  a.seed(1234);
  b.seed(1234);
  // Equal seeds must give equal sequences.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(a.random(1000), b.random(1000));
}

TEST(Random, ScriptedDrawsAreClamped) {
  Random r;
  r.script({3, 50, -2});
  EXPECT_EQ(r.random(10), 3);
  // 50 lies past the range and becomes 9, the top of 0..9; -2 becomes 0.
  EXPECT_EQ(r.random(10), 9);
  EXPECT_EQ(r.random(10), 0);
  // After three draws the script is used up.
  EXPECT_FALSE(r.scripted());
}
