// Effects started by the game in real frames, as the player sees them on the
// back buffer; the pictures land in test_pictures/effects/.
#include <algorithm>

#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/effects/effects.h"
#include "game/effects/pool.h"
#include "game/effects/spawn.h"
#include "game/map/cells.h"
#include "game/shell/form.h"
#include "game/sim/things/fire.h"
#include "game/sim/town/obj.h"
#include "game/sim/work/tools.h"
#include "game/ui/panels/status_bar.h"
#include "tests/support/harness.h"

namespace {

using InPlay = IslandTest;

// Pixels of the rectangle that differ between two pictures of one size.
int changed_in(const Bitmap& a, const Bitmap& b, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = std::max(y1, 0); y < std::min(y2, a.height()); ++y)
    for (int x = std::max(x1, 0); x < std::min(x2, a.width()); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}
// The same over the whole picture but the mini-map in its top right corner,
// whose view frame blinks.
int changed_but_minimap(const Bitmap& a, const Bitmap& b) {
  constexpr int minimap_left = 700, minimap_bottom = 110;
  return changed_in(a, b, 0, 0, minimap_left, canvas_h) +
         changed_in(a, b, minimap_left, minimap_bottom, canvas_w, canvas_h);
}

TEST_F(InPlay, AnArkGainRisesFromTheArkCounter) {
  show_island(100, 60, 32);
  run_frames(3);
  const Bitmap before = Form1.cg;
  add_ark("Tax", 5);
  run_frames(2);
  write_world_picture("effects/ark_gain.png", View::back_buffer);
  ASSERT_EQ(screen_effects().size(), 1u);
  EXPECT_EQ(screen_effects()[0].kind, effect::ark_gain);
  EXPECT_EQ(screen_effects()[0].text, "Tax > +5");
  EXPECT_TRUE(heard("kira3.wav"));
  // The popup glows over the picture just left of the counter and above it.
  const int near = changed_in(before, Form1.cg, ark_icon_x - 100, ark_icon_y - 20, ark_icon_x, ark_icon_y + 5);
  EXPECT_GT(near, 30);
  EXPECT_EQ(near, changed_but_minimap(before, Form1.cg));
}

TEST_F(InPlay, APlacedBuildingRaisesDust) {
  show_island(100, 60, 64);
  paused = 1;
  run_frames(2);
  const int kind = kind_named("Well");
  const int b = add_obj(kind, 100, 60, 100, 60);
  ASSERT_GE(b, 1);
  apply_tool_at(kind, b, 100, 60);
  EXPECT_EQ(effect_kinds(), std::vector<int>{effect::dust});
  run_frames(6);
  write_world_picture("effects/dust.png", View::back_buffer);
  const Bitmap dusty = Form1.cg;
  clear_effects();
  run_frames(1);
  // Only the dust differs, around the cell.
  const int cx = canvas_x(cell_centre(100)), cy = canvas_y(cell_centre(60));
  const int near = changed_in(dusty, Form1.cg, cx - 100, cy - 100, cx + 100, cy + 100);
  EXPECT_GT(near, 50);
  EXPECT_EQ(near, changed_but_minimap(dusty, Form1.cg));
}

TEST_F(InPlay, PicturesOfFireSparklesAndAMeteorite) {
  const int house = place_building(kind_named("BRICK HOUSE"), 98, 58);
  const int well = place_building(kind_named("Well"), 104, 60);
  show_island(101, 60, 48);
  run_frames(2);
  start_fire(obj[house].x, obj[house].y);
  add_effect(obj[well].cx, obj[well].cy, effect::gold_fountain, "1");
  add_effect(obj[well].cx, obj[well].cy, effect::light_pillars, "1");
  add_effect(obj[well].cx, obj[well].cy, effect::level_rays, "2");
  add_effect(cell_centre(101), cell_centre(63), effect::hopping_letters, "COMPLETED!");
  add_effect(cell_centre(97), cell_centre(63), effect::unreachable_mark, "");
  run_frames(12);
  write_world_picture("effects/fire_and_sparkles.png", View::back_buffer);
  EXPECT_GE(my.fires, 1);

  clear_effects();
  add_effect(cell_centre(102), cell_centre(62), effect::meteorite_crater, "");
  run_frames(85);
  write_world_picture("effects/meteorite_falling.png", View::back_buffer);
  run_frames(16);
  write_world_picture("effects/meteorite_impact.png", View::back_buffer);
  EXPECT_EQ(map_d[102][62].chip, ground_chip::burnt);
  EXPECT_TRUE(heard("misail.wav"));
}

}  // namespace
