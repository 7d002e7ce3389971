// The information panels as the player sees them on the window image: which slot
// each panel takes, what the lines say, where the people stand, and the few
// writes the panels make.
#include <gtest/gtest.h>

#include <string>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/core/surfaces.h"
#include "game/map/cells.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/ui/menus/menu.h"
#include "game/ui/ui.h"
#include "platform/canvas.h"
#include "tests/support/harness.h"
#include "tests/support/picture.h"
#include "tests/support/picture_text.h"

using test_support::picture_has_text;
using test_support::rect_of;

namespace {
constexpr Color hovered = rgb(153, 153, 153);
constexpr Color selected = rgb(204, 204, 204);

class InfoPanel : public IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    show_island(100, 60, 32);
    menu_hover = 0;
    hover_man = -1;
  }
  // The panels alone on a black window image, the mouse over cell (x, y).
  void draw_over(int x, int y) {
    my.xn = x;
    my.yn = y;
    Canvas& c = surfaces.cg0.canvas();
    c.brush.clear = false;
    c.brush.color = colors::black;
    c.fill_rect({0, 0, surfaces.cg0.width(), surfaces.cg0.height()});
    draw_info_panel();
  }
  void keep_picture(const std::string& name) { write_picture_file("island_menus/" + name + ".png", surfaces.cg0); }
  // Text in the panels' font (screen mode 0: panel units are window pixels).
  static bool shows(const std::string& text, int x, int y, Color colour, int w = 300, int h = 16) {
    FontSpec f;
    f.face = ui_font_face();
    f.size_pt = get_font_size(8);
    f.bold = true;
    f.color = colour;
    return picture_has_text(surfaces.cg0, rect_of(x - 1, y - 1, w, h), f, text, colors::black);
  }
  std::string name_of(int m) { return "M" + std::to_string(m); }
};

TEST_F(InfoPanel, PanelsTakeTheirSlotsByWhatIsSelected) {
  const int house = place_building(kind_named("SMALL HOUSE"), 100, 60);
  const int m = place_man(100, 60, {.age = 30, .home = house});
  const std::string house_name = obj[house].name;

  // Hovered islander standing on a building, nothing selected: islander below.
  hover_man = m;
  draw_over(100, 60);
  keep_picture("hovered_on_house");
  EXPECT_TRUE(shows(name_of(m), 5, 106, hovered));
  EXPECT_TRUE(shows(house_name, 19, 6, hovered));

  // The islander selected: he is on top, the hovered building below.
  sel_man = m;
  hover_man = -1;
  draw_over(100, 60);
  EXPECT_TRUE(shows(name_of(m), 5, 6, selected));
  EXPECT_TRUE(shows(house_name, 19, 106, hovered));

  // The building selected: it is on top, the hovered islander below.
  sel_man = -1;
  sel_obj = house;
  hover_man = m;
  draw_over(100, 60);
  keep_picture("selected_house");
  EXPECT_TRUE(shows(house_name, 19, 6, selected));
  EXPECT_TRUE(shows(name_of(m), 5, 106, hovered));

  // While a menu entry is hovered only the selected ones show.
  menu_hover = 1400;
  draw_over(100, 60);
  EXPECT_TRUE(shows(house_name, 19, 6, selected));
  EXPECT_FALSE(shows(name_of(m), 5, 106, hovered));
}

TEST_F(InfoPanel, AgeLineAndIntelligence) {
  struct row {
    int age, intel;
    const char* line;
  };
  for (const row r : {row{8, 1, "Age 8 Int:1"}, row{8, 0, "Age 8"}, row{30, 14, "Age 30"}, row{30, 15, "Age 30 Int:15"}}) {
    SCOPED_TRACE(r.line);
    const int m = place_man(90, 50, {.age = r.age});
    man[m].intel = r.intel;
    hover_man = m;
    draw_over(90, 40);
    EXPECT_TRUE(shows(r.line, 95, 6, hovered, 150));
    EXPECT_FALSE(shows(std::string(r.line) + " Int", 95, 6, hovered, 150));
    man.clear(m);
  }
}

TEST_F(InfoPanel, PeopleStandInColumnsFromTheBottomUp) {
  // Ten workers, packed: the tenth opens a fourth column right of the panel.
  const int center = place_building(kind_named("Lumber Jack Center"), 90, 50);
  build_table[obj[center].build].worker_max = 10;
  for (int n = 0; n < 10; ++n)
    obj[center].member[n] = place_man(91, 51, {.age = 30, .job = job_id::lumber_jack, .work = center});
  sel_obj = center;
  draw_over(60, 30);
  keep_picture("ten_workers");
  EXPECT_TRUE(shows(name_of(obj[center].member[9]), 15 + 3 * 83, 6 + 80, selected));
  EXPECT_TRUE(shows(name_of(obj[center].member[0]), 15, 6 + 80, selected));
  EXPECT_TRUE(shows(name_of(obj[center].member[2]), 15, 6 + 60, selected));

  // A house keeps its residents by place: place 3 alone stands at the bottom of column 2.
  const int house = place_building(kind_named("SMALL HOUSE"), 95, 50);
  const int r = place_man(96, 51, {.age = 30});
  obj[house].member[3] = r;
  man[r].house = house;
  sel_obj = house;
  draw_over(60, 30);
  EXPECT_TRUE(shows(name_of(r), 15 + 83, 6 + 80, selected));
}

TEST_F(InfoPanel, AnEmptyMaterialSlotLeavesItsRowBlank) {
  const int kind = kind_named("Well");
  tbuild& b = build_table[kind];
  b.sozai = {1, 0, 2, 0, 0};
  b.sozai_num = {2, 0, 3, 0, 0};
  const int site = place_building(kind, 90, 50, {.finished = false});
  obj[site].item_num[0] = 2;
  sel_obj = site;
  draw_over(60, 30);
  keep_picture("site_materials");
  EXPECT_TRUE(shows("Need material", 10, 6 + 18, selected));
  EXPECT_TRUE(shows("Wood", 31, 6 + 30, selected, 60));
  EXPECT_TRUE(shows("done!", 135, 6 + 30, selected, 60));
  EXPECT_TRUE(shows("Stone", 31, 6 + 50, selected, 60)) << "material 3 keeps its own row";
  EXPECT_FALSE(shows("Stone", 31, 6 + 40, selected, 60, 10));
  EXPECT_TRUE(shows("Build Worker 0 / " + std::to_string(b.worker_max), 15, 6 + 80, selected));
}

TEST_F(InfoPanel, TheStationGetsItsDefaultLoad) {
  const int st = place_building(build_kind::station, 90, 50);
  obj[st].lv = 0;
  draw_over(90, 50);
  keep_picture("station");
  EXPECT_EQ(obj[st].lv, 6);
  EXPECT_TRUE(shows("Maximum transport quantity : 6", 15, 6, hovered, 250, 80));
}

TEST_F(InfoPanel, SelectionsThatAreGoneAreDropped) {
  const int m = place_man(90, 50, {.age = 30});
  sel_man = m;
  man[m].away = 1;  // drawn to the UFO
  const int well = place_building(kind_named("Well"), 90, 52);
  sel_obj = well;
  draw_over(90, 52);
  EXPECT_EQ(sel_man, -1);
  EXPECT_FALSE(shows(obj[well].name, 19, 6, selected)) << "nothing at all this frame";

  obj.clear(well);
  draw_over(60, 30);
  EXPECT_EQ(sel_obj, -1);
}

TEST_F(InfoPanel, FruitTreesAndRuins) {
  draw_cell(80, 40, 'f');
  map_d[80][40].chip2 = 0;
  draw_over(80, 40);
  EXPECT_FALSE(shows("<Fruit tree>", 19, 6, hovered, 120)) << "nothing grows there";

  truin& r = place_ruin(1, 70, 40, {.xw = 2, .yw = 2, .effect = 1, .power = 5, .mark_cells = true});
  draw_over(70, 40);
  keep_picture("ruin");
  EXPECT_TRUE(shows("<Remain> " + r.name, 19, 6, hovered));
}
}  // namespace
