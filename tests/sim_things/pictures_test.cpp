// What the player sees of things in the real frame: deer, a trolley, a fire and a
// hurricane over a small island, written out as pictures for a developer.
#include "game/catalogues/kinds.h"
#include "game/map/renderer.h"
#include "game/world/census.h"
#include "game/sim/things/fire.h"
#include "tests/sim_things/things_fixture.h"

namespace {

using ThingPictures = IslandTest;

// A rail, a staffed station and a trolley with 3 wood are placed, along with four deer on
// alternating rows. A big house is set burning, and a hurricane is sent 200 units east with
// hurricanes switched on. Frames are then rendered and saved at zoom 32 twice, 40 frames apart,
// and after that at zoom 16 and zoom 8.
TEST_F(ThingPictures, DeerATrolleyAFireAndAHurricane) {
  for (int x = 92; x <= 108; ++x) map_d[x][58].chip = ground_chip::rail;
  const int station = place_building(build_kind::station, 95, 56);
  obj[station].energy = 200;
  place_man(90, 55, {.work = station});
  const int trolley = place_thing(item_kind::trolley, 96, 58);
  thing[trolley].target = station;
  obj[station].link = trolley;
  obj[station].item[0] = item_kind::wood;
  obj[station].item_num[0] = 3;
  for (int k = 0; k < 4; ++k) place_thing(item_kind::deer, 104 + k, 62 + k % 2);
  const int house = place_building(kind_named("BIG HOUSE"), 98, 63);
  // The house's cells are painted before the fire is started on them.
  redraw_obj_cells(house);
  start_fire(98, 63);
  const int storm = place_thing(item_kind::hurricane, 92, 64);
  thing[storm].dest_x = thing[storm].x + 200;
  thing[storm].dest_y = thing[storm].y;
  my.hurricane_on = 1;
  show_island(100, 60, 32);
  run_frames(20);
  write_world_picture("things/zoom32_a.png", View::back_buffer);
  run_frames(40);
  write_world_picture("things/zoom32_b.png", View::back_buffer);
  // After 60 frames at least 7 things are counted as visible, and the trolley has left the cell
  // centre where it was placed.
  EXPECT_GE(npc_visible, 7);
  EXPECT_NE(thing[trolley].x, cell_centre(96));
  look_at(100, 60, 16);
  run_frames(5);
  write_world_picture("things/zoom16.png", View::back_buffer);
  look_at(100, 60, 8);
  run_frames(5);
  write_world_picture("things/zoom8.png", View::back_buffer);
}

}  // namespace
