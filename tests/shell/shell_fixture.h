#pragma once
// The window tests on the shared harness: a fresh world and window over a
// temporary game folder holding the plain start-up pictures; the window is not
// started yet.
#include <string>
#include <vector>

#include "game/shell/shell.h"
#include "platform/files.h"
#include "platform/image_io.h"
#include "platform/random.h"
#include "tests/support/harness.h"

class ShellTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    write_start_pictures();
  }

  // The profile file's lines with every value at its new-profile default.
  std::vector<std::string> default_profile_lines() {
    tmy saved = my;
    my = tmy{};
    my.se_volume = -1000;
    auto lines = profile_to_lines();
    my = saved;
    return lines;
  }
};
