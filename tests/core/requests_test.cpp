// The request list a lower layer asks a higher one through: answered at once
// when an answer is registered, else kept (a fixed list) for the frame's drain.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/requests.h"
#include "game/core/resets.h"

namespace {

std::vector<Request> seen;
int record(const Request& r) {
  seen.push_back(r);
  return r.a * 10;
}

// Borrows one kind's answer for the test and gives it back afterwards.
class Requests : public ::testing::Test {
 protected:
  static constexpr request_kind kind = request_kind::unreachable_mark;
  void SetUp() override {
    kept = registered_answer(kind);
    answer_requests(kind, nullptr);
    reset_game_state();
    seen.clear();
  }
  void TearDown() override {
    answer_requests(kind, kept);
    reset_game_state();
  }
  RequestAnswer kept = nullptr;
};

TEST_F(Requests, AnAnsweredRequestRunsAtOnceAndReturnsItsResult) {
  answer_requests(kind, record);
  EXPECT_EQ(ask({kind, 4, 5}), 40);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].b, 5);
  EXPECT_EQ(waiting_requests(), 0);
}

TEST_F(Requests, AnUnansweredRequestWaitsForTheDrainInTheOrderAsked) {
  EXPECT_EQ(ask({kind, 1}), 0);
  EXPECT_EQ(ask({kind, 2}), 0);
  drain_requests();  // still nobody to answer: both keep waiting
  EXPECT_EQ(waiting_requests(), 2);
  EXPECT_TRUE(seen.empty());

  answer_requests(kind, record);
  drain_requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].a, 1);
  EXPECT_EQ(seen[1].a, 2);
  EXPECT_EQ(waiting_requests(), 0);
}

TEST_F(Requests, AFullListDropsTheNewestAndAResetEmptiesIt) {
  for (int i = 1; i <= 40; ++i) ask({kind, i});
  EXPECT_EQ(waiting_requests(), 32);
  answer_requests(kind, record);
  drain_requests();
  ASSERT_EQ(seen.size(), 32u);
  EXPECT_EQ(seen.back().a, 32);

  answer_requests(kind, nullptr);
  ask({kind, 99});
  reset_game_state();
  EXPECT_EQ(waiting_requests(), 0);
}

// Every kind a lower layer asks has its answer registered in the program.
TEST(RequestAnswers, EveryKindIsAnswered) {
  for (int k = 0; k < static_cast<int>(request_kind::count); ++k)
    EXPECT_NE(registered_answer(static_cast<request_kind>(k)), nullptr) << "kind " << k;
}

}  // namespace
