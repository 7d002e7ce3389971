#pragma once
// A child process killed at a chosen moment, for tests of what survives a crash.
#include <chrono>
#include <functional>

// Forks a child that runs `work` (which should not return; the child ends when
// it does), kills it with SIGKILL after `delay` and reaps it. True when the
// child died of the kill; false when it ended by itself first or no child
// could be made. The child never returns into the test.
bool kill_while_running(const std::function<void()>& work, std::chrono::microseconds delay);
