#pragma once
// Runs a piece of a test in a forked child under a wall-clock and a memory limit,
// for faults that would hang the test or eat the machine's memory. The parent
// watches the child and kills it when it passes either limit.
#include <functional>

struct ChildOutcome {
  enum Kind { exited, too_slow, too_big, crashed } kind = crashed;
  int code = -1;  // the body's result when it exited
};

// body runs in the child and its result (0..255) becomes the exit code. The child
// may grow by at most grow_kb kilobytes of resident memory over what the test
// process held when it was forked.
ChildOutcome run_in_child(const std::function<int()>& body, double seconds, long grow_kb);

// The exit code a child uses to say it could not set itself up (a test skips).
constexpr int child_cannot_run = 77;
