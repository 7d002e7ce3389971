// Islanders as the player sees them: a small village in real frames, drawn as
// sprites close up and as squares from afar.
#include "game/shell/form.h"
#include "tests/sim_life/life_fixture.h"

namespace {

// The village sits at map offset (88, 56); four SMALL HOUSEs stand at x 92, 96, 100 and 104 on row
// 58, and twelve islanders share them in turn.
class Village : public IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    my.play_level = 5;
    my.year = 20;
    load_ascii_map({"..........................",
                    "..====================....",
                    "..=..................=....",
                    "..=...TT.......TT....=....",
                    "..=..................=....",
                    "..====================....",
                    ".........................."},
                   88, 56);
    for (int k = 0; k < 4; ++k) homes[k] = place_building(kind_named("SMALL HOUSE"), 92 + 4 * k, 58);
    for (int k = 0; k < 12; ++k) {
      // Men stand at x 90 + (2k mod 20), so k 10 and 11 wrap back to x 90 and 92; rows alternate
      // between 60 and 61, and ages run from 6 to 61.
      const int m = place_man(90 + 2 * k % 20, 60 + k % 2, {.age = 6 + 5 * k, .sex = k % 2, .home = homes[k % 4]});
      man[m].stomach = 70;
      man[m].dest_x = cell_centre(92 + (7 * k) % 16);
      man[m].dest_y = cell_centre(57 + k % 5);
    }
  }
  int homes[4] = {};
};

TEST_F(Village, CloseUpIslandersAreSpritesAndFromAfarSquares) {
  show_island(100, 59, 32);
  run_frames(45);
  write_world_picture("sim_life/village_zoom32.png", View::back_buffer);
  EXPECT_EQ(man_visible, 12);
  bool sprite = false;
  // A sprite cache key holding "human_anime" shows that at zoom 32 at least one islander was drawn
  // as a sprite.
  for (int k = 0; k <= 1000; ++k)
    if (sprite_cache.key[k].find("human_anime") != std::string::npos) sprite = true;
  EXPECT_TRUE(sprite);

  look_at(100, 59, 8);
  run_frames(30);
  write_world_picture("sim_life/village_zoom8.png", View::back_buffer);
  // At zoom 8 every pixel of the cg surface equal to rgb(128, 128, 128) is counted, and twelve
  // islanders must leave at least twelve.
  int grey = 0;
  for (int y = 0; y < surfaces.cg.height(); ++y)
    for (int x = 0; x < surfaces.cg.width(); ++x)
      if (surfaces.cg.pixel(x, y) == rgb(128, 128, 128)) ++grey;
  EXPECT_GE(grey, 12) << "one grey centre per islander";
}

}  // namespace
