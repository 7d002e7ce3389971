// The shared harness itself: the world it resets to, the placing calls, the
// frames it runs and the pictures it writes, and that it leaves nothing behind.
#include "tests/support/harness.h"

#include <fstream>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/chip_attr.h"
#include "game/map/chips.h"
#include "game/shell/form.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/ui/ui.h"
#include "platform/files.h"
#include "platform/image_io.h"
#include "platform/random.h"

namespace {

using Harness = GameTest;

// Checks what the fixture leaves before a test: the catalogues are filled, the map is bare land
// out to one cell past every edge, every islander slot is free, nothing is selected, and the
// generator draws from the test seed.
TEST_F(Harness, AFreshWorld) {
  EXPECT_GT(kind_named("Well"), 0);
  EXPECT_GT(item_named("Wood"), 0);
  EXPECT_FALSE(job_table[job_id::carpenter].name.empty());
  EXPECT_FALSE(ruin_table[1].name.empty());
  // The corners of the map and the cells diagonally beyond them read as land with nothing built,
  // so code may index one cell past any edge.
  for (auto [x, y] : {std::pair{0, 0}, {199, 119}, {-1, -1}, {200, 120}}) {
    EXPECT_EQ(map_d[x][y].chip, ground_chip::land) << x << "," << y;
    EXPECT_EQ(map_d[x][y].flug, 0);
  }
  // Two cells out, the map reads as sea.
  EXPECT_EQ(map_d[-2][5].chip, ground_chip::sea) << "beyond the first margin ring the map stays blank";
  EXPECT_EQ(chip_attr[0].tuuka, 1);
  EXPECT_EQ(chip2_attr[9].tuuka, 1);
  EXPECT_EQ(chip_attr[1].tuuka, 0);
  EXPECT_TRUE(man[999].name.empty());
  EXPECT_EQ(sel_man, -1);
  EXPECT_EQ(menu_no, menu_id::none);
  EXPECT_EQ(my.lang, 0);
  // Each entry of the harness's name list joins an English and a Japanese name with a comma.
  EXPECT_EQ(name_list[7], "M7,男7");
  // A generator seeded with default_test_seed gives the same first draw as the game's own, so a
  // test's draws can be worked out in advance.
  Random fresh;
  fresh.seed(default_test_seed);
  EXPECT_EQ(random(1000), fresh.random(1000));
  // Scripted values are handed out in order by the next draws, whatever bound each draw asks for.
  script_draws({4, 2});
  EXPECT_EQ(random(10), 4);
  EXPECT_EQ(random(10), 2);
}

// place_building gives slots from 1 upward and marks the kind's footprint in the map's flug with
// the slot, while every cell in the ring around it stays 0.
TEST_F(Harness, BuildingsTakeTheirCatalogueFootprint) {
  const int house = kind_named("BRICK HOUSE");
  ASSERT_GT(house, 0);
  const tbuild& b = build_table[house];
  ASSERT_GT(b.xw * b.yw, 1);
  const int i = place_building(house, 30, 40);
  EXPECT_EQ(i, 1);
  const tobj& o = obj[i];
  EXPECT_EQ(o.name, b.base_name + " 1");
  EXPECT_EQ(o.done, 1);
  EXPECT_EQ(o.stage, 3);
  EXPECT_EQ(o.xw, b.xw);
  // Cells are 16 pixels wide, so cx is the middle of the footprint: a kind 2 cells wide at x 30
  // gives 480 + 16 = 496.
  EXPECT_EQ(o.cx, 30 * 16 + b.xw * 8);
  for (int x = 29; x <= 30 + b.xw; ++x)
    for (int y = 39; y <= 40 + b.yw; ++y) {
      const bool inside = x >= 30 && x < 30 + b.xw && y >= 40 && y < 40 + b.yw;
      EXPECT_EQ(map_d[x][y].flug, inside ? i : 0) << x << "," << y;
    }

  const int site = place_building(house, 60, 40, {.finished = false});
  EXPECT_EQ(site, 2);
  EXPECT_EQ(obj[site].done, 0);
  EXPECT_EQ(obj[site].stage, 0);

  // Width, height and solid given here are written into the catalogue entry itself, and the
  // building takes slot 9.
  const int big = place_building(build_kind::cottage, 10, 10, {.slot = 9, .xw = 3, .yw = 2, .solid = 1});
  EXPECT_EQ(big, 9);
  EXPECT_EQ(build_table[build_kind::cottage].xw, 3);
  EXPECT_EQ(build_table[build_kind::cottage].solid, 1);
  // (12, 11) is the far corner of a 3 by 2 footprint at (10, 10).
  EXPECT_EQ(map_d[12][11].flug, 9);

  // An unknown kind name throws rather than placing slot 0, and index -1 of the catalogue still
  // reads as an empty entry.
  EXPECT_THROW(place_building(kind_named("No such kind"), 1, 1), std::invalid_argument);
  EXPECT_TRUE(build_table[-1].name.empty());
}

// place_man takes islander slots from 999 downward and names the islander from the harness list by
// sex and slot unless a name is given. Each islander is added to its home's member list in the
// order placed.
TEST_F(Harness, IslandersStandAtCellCentres) {
  const int home = place_building(kind_named("BRICK HOUSE"), 20, 20);
  const int work = place_building(kind_named("Well"), 25, 20);
  const int a = place_man(22, 23, {.age = 31, .sex = 1, .job = job_id::stone_mason, .home = home, .work = work});
  EXPECT_EQ(a, 999);
  const tman& m = man[a];
  EXPECT_EQ(m.name, "F999");
  EXPECT_EQ(m.name_j, "女999");
  EXPECT_EQ(m.x, cell_centre(22));
  EXPECT_EQ(m.dest_y, cell_centre(23));
  EXPECT_EQ(m.age, 31);
  EXPECT_EQ(m.job, job_id::stone_mason);
  EXPECT_EQ(m.house, home);
  EXPECT_EQ(m.target, work);
  EXPECT_EQ(obj[home].member[0], a);
  const int b = place_man(22, 24, {.home = home, .name = "Ann"});
  EXPECT_EQ(b, 998);
  EXPECT_EQ(man[b].name, "Ann");
  EXPECT_EQ(obj[home].member[1], b);

  const int wood = item_named("Wood");
  // Things take slots from 1 upward, with tick 1 marking the thing as present.
  const int t = place_thing(wood, 5, 6);
  EXPECT_EQ(t, 1);
  EXPECT_EQ(thing[t].tick, 1);
  EXPECT_EQ(thing[t].item, wood);
  EXPECT_EQ(thing[t].x, cell_centre(5));
  EXPECT_EQ(thing[t].name, "Wood");
}

// load_ascii_map lays each legend character on the cell at its column and row from the given
// origin. Rows may differ in length, a space sets chip 0, and the cell left of the drawing keeps
// what reset_map laid.
TEST_F(Harness, AsciiMapsByTheLegend) {
  reset_map('~');
  load_ascii_map({"#T.", "f =", "bBsF", "o~p"}, 10, 20);
  struct Case {
    int x, y, chip, chip2;
  } cases[] = {{10, 20, 1, 29}, {11, 20, 1, 9},  {12, 20, 1, 0},  {10, 21, 6, 0}, {11, 21, 0, 0},
               {12, 21, 3, 0},  {10, 22, 7, 0},  {11, 22, 8, 0},  {12, 22, 12, 0}, {13, 22, 4, 0},
               {10, 23, 1, 10}, {11, 23, 0, 0},  {12, 23, 29, 0}, {9, 20, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(map_d[c.x][c.y].chip, c.chip) << c.x << "," << c.y;
    EXPECT_EQ(map_d[c.x][c.y].chip2, c.chip2) << c.x << "," << c.y;
  }
  // A character outside the legend throws.
  EXPECT_THROW(load_ascii_map({"x"}), std::invalid_argument);
}

// TearDown must undo everything a test can change: the temporary folder and base folder, every
// table and catalogue edit, scripted draws, the message log, the canvases, the host and the clock.
TEST_F(Harness, TearDownLeavesNothingBehind) {
  const fs::path folder = dir;
  start_window(Pictures::plain);
  place_building(kind_named("Well"), 3, 3);
  place_man(4, 4);
  place_thing(item_named("Wood"), 5, 5);
  sel_man = 999;
  menu_no = menu_id::main_menu;
  my.year = 12;
  build_table[build_kind::iron_storage_area].xw = 9;
  script_draws({1, 2, 3});
  add_message("left over", "");
  set_atomic_write_failure_for_tests(1);

  TearDown();
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_NE(base_dir(), folder);
  EXPECT_TRUE(obj[1].name.empty());
  EXPECT_TRUE(man[999].name.empty());
  EXPECT_EQ(thing[1].tick, 0);
  EXPECT_EQ(map_d[3][3].flug, 0);
  EXPECT_EQ(sel_man, -1);
  EXPECT_EQ(menu_no, menu_id::none);
  EXPECT_EQ(my.year, 0);
  EXPECT_NE(build_table[build_kind::iron_storage_area].xw, 9);
  EXPECT_FALSE(rng().scripted());
  EXPECT_TRUE(msg_log[0].text.empty());
  EXPECT_TRUE(Form1.cg0.empty());
  EXPECT_EQ(Form1.host(), nullptr);
  EXPECT_NE(&game_clock(), &clock);
  // The fixture runs TearDown again after the test, so there has to be a world for it to tear
  // down.
  SetUp();  // for the fixture's own TearDown
}

// messages() keeps every line ever added, while the on-screen log keeps 41, so the oldest line
// falls out of the log but not out of messages().
TEST_F(Harness, MessagesKeepEveryLogLineInOrder) {
  // More lines than the log holds, one long enough to wrap, one in both languages.
  for (int k = 0; k < 45; ++k) add_message("line " + std::to_string(k), "");
  const std::string long_line(300, 'w');
  add_message_color(long_line, "", "green");
  my.lang = 1;
  // With my.lang set to 1, the Japanese text is what is recorded.
  add_message("English", "日本語");
  ASSERT_EQ(messages().size(), 47u);
  EXPECT_EQ(messages()[0], "line 0");
  EXPECT_EQ(messages()[44], "line 44");
  EXPECT_EQ(messages()[45], long_line);
  EXPECT_EQ(messages()[46], "日本語");
  EXPECT_EQ(log_texts().size(), 41u);
  EXPECT_FALSE(log_has("line 0"));
}

using Island = IslandTest;

// An island with buildings and islanders, some frames, and what the player sees.
TEST_F(Island, FramesRunOnTheClockAndThePictureShowsTheIsland) {
  // The drawing is placed so that the well at (100, 60) and the ground at (103, 61) both fall on
  // land.
  load_ascii_map({"~~~~~~~~~~", "~........~", "~..T.....~", "~........~", "~~~~~~~~~~"}, 95, 58);
  const int well = place_building(kind_named("Well"), 100, 60);
  place_man(98, 60);
  show_island(100, 60);

  const int frame = frame_no;
  const double start = clock.now_days();
  run_frames(30);
  EXPECT_EQ(frame_no, frame + 30);
  // Each frame moves the clock about 33.3 ms, so 30 frames come to about a second, within 35 ms.
  EXPECT_NEAR((clock.now_days() - start) * 86400000.0, 30 * 33.3333, 35.0);

  // The map shows the well's picture, not bare ground, and the view shows the map there.
  const int wx = cell_centre(obj[well].x), wy = cell_centre(obj[well].y);
  EXPECT_NE(map_image().pixel(wx, wy), map_image().pixel(cell_centre(103), cell_centre(61)));
  // A map pixel is carried into the 800 by 480 view by its offset from the camera, scaled by the
  // width and height of the map the view shows.
  const int px = (wx - my.cam_x) * 800 / map_wx();
  const int py = (wy - my.cam_y) * 480 / map_wy();
  EXPECT_EQ(Form1.cg.pixel(px, py), map_image().pixel(wx, wy));

  const fs::path out = write_world_picture("harness/island.png");
  ASSERT_FALSE(out.empty());
  std::ifstream in(out, std::ios::binary);
  char signature[8] = {};
  in.read(signature, 8);
  // The second to fourth bytes of a PNG file read "PNG".
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  const fs::path bmp = write_world_picture("harness/back_buffer.bmp", View::back_buffer);
  Bitmap back;
  ASSERT_TRUE(load_bmp(bmp, back));
  // The back buffer written as BMP holds the same pixel the window's canvas shows.
  EXPECT_EQ(back.pixel(px, py), Form1.cg.pixel(px, py));
}

}  // namespace
