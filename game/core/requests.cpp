/*
 * Routes requests by kind to registered function pointers: ask calls the answer at once or parks
 * the request in a 32-entry list that drain_requests replays once an answer exists. The game reset
 * empties only the waiting list; registered answers stay.
 */
#include "game/core/requests.h"

#include <array>
#include <cstddef>

#include "game/core/resets.h"

namespace {

constexpr int kinds = static_cast<int>(request_kind::count);
constinit std::array<RequestAnswer, kinds> answers{};

constexpr int most_waiting = 32;
constinit std::array<Request, most_waiting> waiting{};
constinit int waiting_count = 0;

RequestAnswer answer_of(request_kind kind) {
  const int k = static_cast<int>(kind);
  // Out-of-range kinds, count itself included, read as having no answer.
  return k >= 0 && k < kinds ? answers[static_cast<std::size_t>(k)] : nullptr;
}

}  // namespace

bool answer_requests(request_kind kind, RequestAnswer answer) {
  const int k = static_cast<int>(kind);
  if (k < 0 || k >= kinds) return false;
  answers[static_cast<std::size_t>(k)] = answer;
  return true;
}

RequestAnswer registered_answer(request_kind kind) { return answer_of(kind); }

int ask(const Request& r) {
  if (RequestAnswer answer = answer_of(r.kind)) return answer(r);
  // With the list full the request is dropped, and the asker gets 0 either way.
  if (waiting_count < most_waiting) waiting[static_cast<std::size_t>(waiting_count++)] = r;
  return 0;
}

void drain_requests() {
  int kept = 0;
  // Compacts in place: answered requests leave, the rest keep their order at the front; the
  // answers' results are discarded.
  for (int i = 0; i < waiting_count; ++i) {
    const Request r = waiting[static_cast<std::size_t>(i)];
    if (RequestAnswer answer = answer_of(r.kind))
      answer(r);
    else
      waiting[static_cast<std::size_t>(kept++)] = r;
  }
  waiting_count = kept;
}

int waiting_requests() { return waiting_count; }

namespace {
void reset_waiting() { waiting_count = 0; }
[[maybe_unused]] const bool registered = register_state_reset(StateScope::game, reset_waiting);
}  // namespace
