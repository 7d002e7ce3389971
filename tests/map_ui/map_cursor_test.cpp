// The map cursor: the cell under the mouse, the placement rules, rectangles,
// the destroy tool, gather orders, spreading seeds and edge scrolling.
#include "game/ui/map/map_cursor.h"

#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/world_view.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/work/tools.h"
#include "game/world/work_states.h"
#include "game/ui/map/build_lists.h"
#include "game/core/map_tools.h"
#include "game/ui/menus/menu.h"
#include "game/ui/map/world_layers.h"
#include "tests/support/harness.h"

namespace {

// Every test starts with the view settled on cell (100, 60) by show_island.
class MapCursor : public IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    show_island(100, 60, 16);
  }
  // The mouse over the centre of cell (x, y) of the settled view.
  static void point_at(int x, int y) {
    mouse_x = cell_canvas_x(x);
    mouse_y = cell_canvas_y(y);
  }
  // Sets the kind, the tool mode and the active flag. As choosing from a list does, it turns
  // rectangle mode on only for kinds whose area_drag is at least 1.
  static void arm(int kind, int mode) {
    sel_build = kind;
    tool_mode = mode;
    tool_active = 1;
    rect_mode = build_table[kind].area_drag >= 1 ? 1 : 0;
  }
  // A rectangle dragged from cell a to cell b and released; the next frame takes it.
  static void drag(int ax, int ay, int bx, int by) {
    rect_on = 2;
    rect_x = ax;
    rect_y = ay;
    point_at(bx, by);
    update_map_cursor();
  }
  // Counts the building slots from 1 to obj.last that have a name; a slot with an empty name is
  // free.
  static int buildings() {
    int n = 0;
    for (int i = 1; i <= obj.last; ++i) n += obj[i].name.empty() ? 0 : 1;
    return n;
  }
};
}  // namespace

// The cell is the map pixel over 16: mouse (32, 48) with the map at (1600, 960) gives pixel (1632,
// 1008), cell (102, 63). A map scrolled past the top left clamps to cell (0, 0). Past the bottom
// right, xn and yn clamp to (200, 120) and xt and yt to (3200, 1920).
TEST_F(MapCursor, TheCursorCellStaysOnTheMapBeyondItsEdges) {
  struct row {
    int map_x, map_y, mouse_x, mouse_y;
    int xn, yn, xt, yt;
  };
  for (const row r : {row{-400, -300, 0, 0, 0, 0, 0, 0}, row{3600, 2200, 799, 479, 200, 120, 3200, 1920},
                      row{1600, 960, 32, 48, 102, 63, 1632, 1008}}) {
    my.MapX = my.cam_x = r.map_x;
    my.MapY = my.cam_y = r.map_y;
    mouse_x = r.mouse_x;
    mouse_y = r.mouse_y;
    update_map_cursor();
    EXPECT_EQ(my.xn, r.xn);
    EXPECT_EQ(my.yn, r.yn);
    EXPECT_EQ(my.xt, r.xt);
    EXPECT_EQ(my.yt, r.yt);
  }
}

// The map is all sea with land only at the cells drawn. A bridge beside the border land at column
// 1 or 199 is refused. A horizontal bridge needs land east of it, as at (100, 60), and a vertical
// one needs land south, as at (60, 20). Open sea with no land next to it is refused.
TEST_F(MapCursor, BridgesNeedSeaAnAnchorAndRoomFromTheBorder) {
  reset_map('~');
  for (int y : {30, 40}) {
    draw_cell(1, y, '.');
    draw_cell(199, y, '.');
  }
  draw_cell(101, 60, '.');  // land east of (100, 60)
  draw_cell(60, 21, '.');   // land south of (60, 20)
  struct row {
    int kind, x, y;
    bool allowed;
  };
  for (const row r :
       {row{build_kind::bridge, 2, 30, false}, row{build_kind::bridge, 198, 40, false},
        row{build_kind::bridge, 100, 60, true}, row{build_kind::bridge, 120, 60, false},
        row{build_kind::bridge_vertical, 100, 60, false}, row{build_kind::bridge_vertical, 60, 20, true}}) {
    SCOPED_TRACE(std::to_string(r.kind) + " at " + std::to_string(r.x) + "," + std::to_string(r.y));
    EXPECT_EQ(placement_allowed(r.kind, r.x, r.y), r.allowed);
  }
}

// Columns 0 to 9 are sea on every row, and a 3 x 3 lake sits at columns 100 to 102, rows 50 to 52.
// A port is allowed on the first land column by the sea, but not by the lake or inland. The
// hydroelectric station takes the lake. A house may go anywhere on land except over the house
// already placed.
TEST_F(MapCursor, PortsNeedOpenSeaTheHydroStationAnyWater) {
  // Open sea along the west edge, a closed lake in the middle of the land.
  std::vector<std::string> rows(map_rows, std::string(map_cols, '.'));
  for (auto& row : rows) row.replace(0, 10, 10, '~');
  for (int y = 50; y <= 52; ++y) rows[y].replace(100, 3, 3, '~');
  load_ascii_map(rows);
  const int house = place_building(kind_named("BRICK HOUSE"), 130, 60);
  struct row {
    int kind, x, y;
    bool allowed;
  };
  for (const row r :
       {row{build_kind::port, 10, 40, true}, row{build_kind::port, 103, 50, false},
        row{build_kind::port, 60, 60, false}, row{build_kind::hydroelectric_station, 103, 50, true},
        row{build_kind::hydroelectric_station, 60, 60, false}, row{kind_named("BRICK HOUSE"), 60, 60, true},
        row{kind_named("BRICK HOUSE"), obj[house].x, obj[house].y, false}}) {
    SCOPED_TRACE(std::to_string(r.kind) + " at " + std::to_string(r.x) + "," + std::to_string(r.y));
    EXPECT_EQ(placement_allowed(r.kind, r.x, r.y), r.allowed);
  }
  // The answer is cached; filling the lake's outlet to the sea changes it.
  for (int x = 10; x < 100; ++x) draw_cell(x, 51, '~');
  // Water on row 51 from column 10 to 99 links the lake to the sea, so a port beside the lake is
  // now allowed.
  EXPECT_TRUE(placement_allowed(build_kind::port, 103, 50));
}

// place_blocked describes only the latest frame. The balloon origin tool over open ground clears a
// stale 1. The house tool over a house placed there sets it again.
TEST_F(MapCursor, TheRefusalDescribesTheCurrentFrame) {
  place_blocked = 1;  // left by a footprint refused earlier
  const int site = place_building(kind_named("Balloon landing site"), 90, 55);
  sel_obj = site;
  arm(0, map_tool::balloon_origin);
  point_at(100, 60);
  update_map_cursor();
  EXPECT_EQ(place_blocked, 0);

  arm(kind_named("BRICK HOUSE"), map_tool::place_house);
  place_building(kind_named("BRICK HOUSE"), 100, 60);
  update_map_cursor();
  EXPECT_EQ(place_blocked, 1);
}

// The first drag runs backwards from (105, 62) to (102, 60). It is normalised to top left (102,
// 60), 4 x 3 cells, the same size as the forward drag from (110, 70) to (113, 72). After each,
// rect_on is back to 0.
TEST_F(MapCursor, ARectangleGivesOneBuildingDraggedEitherWay) {
  arm(build_kind::road, map_tool::place_field);
  drag(105, 62, 102, 60);
  drag(110, 70, 113, 72);
  ASSERT_EQ(buildings(), 2);
  const tobj& a = obj[1];
  const tobj& b = obj[2];
  EXPECT_EQ(a.x, 102);
  EXPECT_EQ(a.y, 60);
  EXPECT_EQ(a.xw, 4);
  EXPECT_EQ(a.yw, 3);
  EXPECT_EQ(b.x, 110);
  EXPECT_EQ(b.y, 70);
  EXPECT_EQ(b.xw, a.xw);
  EXPECT_EQ(b.yw, a.yw);
  EXPECT_EQ(rect_on, 0);

  // Over a building: refused with a sound, nothing placed.
  forget_sounds();
  // This rectangle overlaps road a from (102, 60), so the whole placement is refused.
  drag(100, 59, 104, 61);
  EXPECT_EQ(buildings(), 2);
  EXPECT_TRUE(heard("no.wav"));
}

// With every slot named, the road cannot be stored: the log notes the full table and the cell at
// (102, 60) stays unflagged.
TEST_F(MapCursor, AFullBuildingTableStopsTheRectangle) {
  for (int i = 1; i <= obj.last; ++i) obj[i].name = "taken";
  arm(build_kind::road, map_tool::place_field);
  drag(102, 60, 103, 60);
  EXPECT_TRUE(log_has("obj building is full!"));
  EXPECT_EQ(map_d[102][60].flug, 0);
}

// A single-cell rectangle on a tree toggles its gather mark without asking. A wider drag only
// measures its area, (x2 - x1) * (y2 - y1): from (100, 60) to (103, 62) that is 3 * 2 = 6. Once
// the rectangle holds a road it asks for confirmation, drops the tool and keeps the bounds
// normalised even when dragged backwards.
TEST_F(MapCursor, DestroyClickTogglesATreeMarkARectangleWithARoadAsks) {
  enter_destroy_mode();
  ASSERT_EQ(sel_build, destroy_kind);
  ASSERT_EQ(rect_mode, 1);
  draw_cell(100, 60, 'T');
  // A single click on a tree marks it for gathering, a second click unmarks it;
  // neither asks, and the tool stays armed.
  drag(100, 60, 100, 60);
  EXPECT_EQ(menu_no, menu_id::none);
  EXPECT_EQ(destroy_drag_area, 0);
  EXPECT_EQ(tool_active, 1);
  EXPECT_EQ(map_d[100][60].gather, 1);
  EXPECT_NE(map_d[100][60].chip2, 0);
  drag(100, 60, 100, 60);
  EXPECT_EQ(map_d[100][60].gather, 0);
  EXPECT_EQ(menu_no, menu_id::none);
  EXPECT_EQ(tool_active, 1);

  drag(100, 60, 103, 62);
  EXPECT_EQ(destroy_drag_area, 6);

  draw_cell(102, 61, '=');
  drag(103, 62, 100, 60);
  EXPECT_EQ(menu_no, menu_id::destroy_confirm);
  EXPECT_EQ(tool_active, 0);
  EXPECT_EQ(destroy_x1, 100);
  EXPECT_EQ(destroy_x2, 103);
  EXPECT_EQ(destroy_y1, 60);
  EXPECT_EQ(destroy_y2, 62);
}

// With the map at its far corner and the mouse at the bottom right, xn reaches 200. The rectangle
// is clipped to cells 199 and 119, so the area is 4 * 4 = 16.
TEST_F(MapCursor, RectanglesAreClippedToTheGameArea) {
  enter_destroy_mode();
  my.MapX = my.cam_x = 3200 - 400;
  my.MapY = my.cam_y = 1920 - 240;
  rect_on = 2;
  rect_x = 195;
  rect_y = 115;
  mouse_x = 799;
  mouse_y = 479;
  update_map_cursor();
  EXPECT_EQ(my.xn, 200);
  EXPECT_EQ(destroy_drag_area, (199 - 195) * (119 - 115));
}

// Each gather tool gives the selected islander its job number, the gather state, the clicked cell
// and a radius of 2. It logs the order under his name, then clears the selection and the tool.
TEST_F(MapCursor, GatherOrdersGiveTheSelectedIslanderAJobAndACell) {
  struct row {
    int mode, job;
    const char* log;
  };
  for (const row r : {row{map_tool::gather_wood, 2, " < get wood order"}, row{map_tool::gather_stone, 4, " < get stone order"},
                      row{map_tool::gather_herbs, 5, " < get herb order"},
                      row{map_tool::gather_mushrooms, 6, " < get mushroom order"},
                      row{map_tool::gather_grass, 8, " < get grass order"}}) {
    SCOPED_TRACE(r.log);
    const int m = place_man(95, 60, {.name = "Ann"});
    sel_man = m;
    arm(0, r.mode);
    point_at(104, 63);
    MOUSE_ON = 1;
    update_map_cursor();
    EXPECT_EQ(man[m].job, r.job);
    EXPECT_EQ(man[m].work, work_state::gather);
    EXPECT_EQ(man[m].work_cx, 104);
    EXPECT_EQ(man[m].work_cy, 63);
    EXPECT_EQ(man[m].work_r, 2);
    EXPECT_TRUE(log_has(std::string("Ann") + r.log));
    EXPECT_EQ(sel_man, -1);
    EXPECT_EQ(tool_active, 0);
    // man[-1] is the blank record here, so copying it frees the slot before the next row places a
    // new islander.
    man[m] = man[-1];
  }
}

TEST_F(MapCursor, AGatherOrderWithoutALivingSelectedIslanderIsRefused) {
  const int dead = place_man(95, 60);
  man[dead].dead = 1;
  for (int selected : {-1, 0, dead}) {
    SCOPED_TRACE(selected);
    forget_sounds();
    se_last.clear();
    sel_man = selected;
    arm(0, map_tool::gather_all);
    point_at(104, 63);
    MOUSE_ON = 1;
    update_map_cursor();
    EXPECT_TRUE(heard("no.wav"));
    EXPECT_EQ(tool_active, 0);
    EXPECT_EQ(man[-1].work_cx, 0);
    EXPECT_EQ(man[-1].job, 0);
  }
}

// The seeds plant the cells within radius - 1 steps of the centre, 2r² - 2r + 1 of them (r = 3: 1
// + 4 + 8 = 13). The rock at the centre is skipped, hence one less. Each use spends one seed. The
// item menu comes back only while one or more is left.
TEST_F(MapCursor, SeedsPlantADiamondAndTheItemMenuFollowsWhatIsLeft) {
  const int seeds = item_named("Tree seeds");
  ASSERT_GE(seeds, 1);
  const int radius = item_table[seeds].effect_val;
  for (int held : {2, 1}) {
    SCOPED_TRACE(held);
    reset_map('.');
    draw_cell(100, 60, '#');  // a rock is not planted over
    my.item_held[seeds] = held;
    item_pick = seeds;
    arm(0, map_tool::spread_item);
    point_at(100, 60);
    MOUSE_ON = 2;
    update_map_cursor();
    int planted = 0;
    for (int x = 90; x <= 110; ++x)
      for (int y = 50; y <= 70; ++y) planted += map_d[x][y].chip2 == item_table[seeds].value ? 1 : 0;
    // The count covers only the 21 x 21 block around (100, 60), so this check assumes a radius of
    // at most 11.
    const int diamond = 2 * radius * radius - 2 * radius + 1;
    EXPECT_EQ(planted, diamond - 1);
    EXPECT_EQ(my.item_held[seeds], held - 1);
    EXPECT_EQ(tool_active, 0);
    EXPECT_EQ(item_pick, 0);
    EXPECT_EQ(menu_no, held - 1 >= 1 ? menu_id::use_item : 0);
  }
}

// The scroll speed falls with distance from the window edge: 3 at the edge, 2 at 9 pixels in, none
// at 23. Edges on both axes are checked.
TEST_F(MapCursor, EdgeScrollingIsFastestAtTheEdge) {
  arm(kind_named("BRICK HOUSE"), map_tool::place_house);
  struct row {
    int mouse_x, mouse_y, dx, dy;
  };
  for (const row r : {row{0, 240, -3, 0}, row{9, 240, -2, 0}, row{23, 240, 0, 0}, row{800, 240, 3, 0},
                      row{400, 0, 0, -3}, row{400, 480, 0, 3}}) {
    my.x = 1600;
    my.y = 960;
    mouse_x = r.mouse_x;
    mouse_y = r.mouse_y;
    update_map_cursor();
    EXPECT_EQ(my.x - 1600, r.dx) << r.mouse_x << "," << r.mouse_y;
    EXPECT_EQ(my.y - 960, r.dy) << r.mouse_x << "," << r.mouse_y;
  }
}
