#pragma once
// The world the work tests build on: the harness's island in memory with the
// stand-in pictures and the canvases, so stores and workers can redraw their
// buildings as they do in play.
#include "game/core/sound.h"
#include "tests/support/harness.h"

class WorkTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_stand_ins();
    make_canvases();
    se_last.clear();
  }
};
