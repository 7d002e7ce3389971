// Chip pictures (tint, cut, tree looks, partial reloads) and the chip attribute
// file with its editor.
#include "game/map/chips.h"

#include <gtest/gtest.h>

#include "game/catalogues/kinds.h"
#include "game/core/globals.h"
#include "game/core/images.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "game/map/autotiles.h"
#include "game/map/cells.h"
#include "game/map/chip_attr.h"
#include "game/map/chip_editor.h"
#include "game/map/world_view.h"
#include "game/shell/form.h"
#include "platform/files.h"
#include "platform/image_io.h"
#include "tests/map_view/fixture.h"

namespace {
using mapfix::ground_colour;
using mapfix::upper_colour;

// Wraps one colour in a 1 by 1 bitmap, so the bitmap tint can be checked colour by colour.
Color tinted(Color c) {
  Bitmap b(1, 1, c);
  return tint_chip_bitmap(b).pixel(0, 0);
}

class Chips : public mapfix::MapWorld {};

TEST_F(Chips, TintDarkensAndShiftsTowardBlue) {
  struct Case {
    Color in, out;
  };
  // Channels are tinted independently: in (255, 0, 128) green stays 0. The darkening clamps at 0
  // instead of wrapping. (18, 12, 1) is the brightest of these to turn fully black, and one step
  // up in each channel, (19, 13, 2), gives (1, 1, 1).
  const Case cases[] = {
      {rgb(255, 255, 255), rgb(201, 206, 216)}, {rgb(0, 0, 0), rgb(0, 0, 0)},
      {rgb(10, 10, 10), rgb(0, 0, 8)},          {rgb(100, 100, 100), rgb(70, 75, 85)},
      {rgb(18, 12, 1), rgb(0, 0, 0)},           {rgb(19, 13, 2), rgb(1, 1, 1)},
      {rgb(255, 0, 128), rgb(201, 0, 108)},
  };
  for (const Case& c : cases) EXPECT_EQ(tinted(c.in), c.out) << std::hex << c.in;
}

TEST_F(Chips, ReloadTintsCutsAndSwapsTreeLooks) {
  // load_chip_sets reads my.tree_variant when it runs, so each change of variant below is followed
  // by a reload.
  my.tree_variant = 0;
  load_chip_sets(0);
  for (int k : {0, 1, 42, 99}) {
    EXPECT_EQ(chip_pic[k].pixel(3, 3), tinted(ground_colour(k))) << k;
    EXPECT_FALSE(chip_pic[k].transparent);
    EXPECT_EQ(chip2_pic[k].pixel(7, 7), tinted(upper_colour(k))) << k;
    EXPECT_TRUE(chip2_pic[k].transparent);
    // The tint also runs over the key pixels, so the transparent colour is the tinted key, not the
    // raw one.
    EXPECT_EQ(chip2_pic[k].transparent_color(), tinted(mapfix::key));
  }
  for (int k : {7, 8, 9}) EXPECT_EQ(chip2_pic[k].pixel(7, 7), tinted(upper_colour(k)));

  // Tree look 1: tree2a, tree2b, tree2 untinted in chips 7, 8, 9.
  my.tree_variant = 1;
  load_chip_sets(0);
  EXPECT_EQ(chip2_pic[7].pixel(7, 7), rgb(200, 10, 0));
  EXPECT_EQ(chip2_pic[8].pixel(7, 7), rgb(200, 20, 0));
  EXPECT_EQ(chip2_pic[9].pixel(7, 7), rgb(200, 0, 0));
  EXPECT_TRUE(chip2_pic[9].transparent);
  EXPECT_EQ(chip2_pic[10].pixel(7, 7), tinted(upper_colour(10)));
  my.tree_variant = 2;
  load_chip_sets(0);
  EXPECT_EQ(chip2_pic[7].pixel(7, 7), rgb(200, 40, 0));
  EXPECT_EQ(chip2_pic[8].pixel(7, 7), rgb(200, 50, 0));
  EXPECT_EQ(chip2_pic[9].pixel(7, 7), rgb(200, 30, 0));
}

TEST_F(Chips, MissingSheetEndsTheGroupAndTheRestIsTintedAgain) {
  load_chip_sets(0);
  // These are taken after one load, so they are already tinted once.
  Color sea_once = chip_sheet(24).pixel(5, 5);
  Color hill_once = chip_sheet(23).pixel(5, 5);
  std::filesystem::remove(game_path("cg/auto_sea.bmp"));
  load_chip_sets(0);
  // Sheets are reloaded in order up to the missing file. Sheet 23 comes before the gap and is
  // fresh. Sheet 24 and the later sheet 29 keep the pixels they already had and pass through the
  // tint a second time.
  EXPECT_EQ(chip_sheet(23).pixel(5, 5), hill_once);           // reloaded, tinted once
  EXPECT_EQ(chip_sheet(24).pixel(5, 5), tinted(sea_once));    // kept and tinted again
  EXPECT_EQ(chip_sheet(29).pixel(5, 5), tinted(tinted(mapfix::sheet_pixel(5, 5, 205))));
  // A missing tree picture keeps the chip cut from the strip.
  std::filesystem::remove(game_path("cg/tree2b.bmp"));
  my.tree_variant = 1;
  // With tree2b gone, chip 7 still gets its own picture. Chip 9 falls back to the strip along with
  // chip 8, so the first missing tree picture ends the swap for the chips after it.
  load_chip_sets(0);
  EXPECT_EQ(chip2_pic[7].pixel(7, 7), rgb(200, 10, 0));
  EXPECT_EQ(chip2_pic[8].pixel(7, 7), tinted(upper_colour(8)));
  EXPECT_EQ(chip2_pic[9].pixel(7, 7), tinted(upper_colour(9)));
}

TEST_F(Chips, MissingUpperStripIsAnError) {
  std::filesystem::remove(game_path("cg/chip2.bmp"));
  EXPECT_THROW(load_chip_sets(0), PictureLoadError);
  // The ground layer is cut before the upper strip is read, so the throw leaves the ground
  // pictures in place.
  EXPECT_EQ(chip_pic[3].pixel(3, 3), tinted(ground_colour(3)));  // the ground layer was still cut
}

// The file: 600 lines, written and read back identically; anything else refused.
class ChipDat : public mapfix::MapWorld {
 protected:
  void fill_pattern() {
    for (int k = 0; k < 100; ++k) {
      // Each field gets its own period (passability 0..2, flags 0..1), so a swapped field or a
      // shifted chip in the file would change the tables.
      chip_attr[k] = {PassField{k % 3}, k % 2, (k / 2) % 2};
      chip2_attr[k] = {PassField{(k + 1) % 3}, (k / 3) % 2, (k + 1) % 2};
    }
  }
  static bool same_tables(const Table<tchip, 99, 0>& a, const Table<tchip, 99, 0>& b) {
    for (int k = 0; k < 100; ++k)
      if (a[k].tuuka != b[k].tuuka || a[k].kabe != b[k].kabe || a[k].kusa != b[k].kusa) return false;
    return true;
  }
};

TEST_F(ChipDat, SaveAndLoadGiveTheSameTables) {
  fill_pattern();
  auto g = chip_attr;
  auto u = chip2_attr;
  ASSERT_TRUE(save_chip_dat());
  auto lines = read_lines(game_path("dat/chip.dat"));
  ASSERT_TRUE(lines);
  // The 600 lines match 100 chips times two layers times three fields, one value on each line.
  ASSERT_EQ(lines->size(), 600u);
  EXPECT_EQ((*lines)[0], "0");      // tuuka of ground chip 0
  EXPECT_EQ((*lines)[101], "2");    // tuuka of upper chip 1
  EXPECT_EQ((*lines)[202], "1");    // kabe of ground chip 1
  EXPECT_EQ((*lines)[403], "0");    // kusa of upper chip 1
  // Resetting both tables first proves that the values compared afterwards came from the file.
  chip_attr.reset_all();
  chip2_attr.reset_all();
  ASSERT_TRUE(load_chip_dat());
  EXPECT_TRUE(same_tables(chip_attr, g));
  EXPECT_TRUE(same_tables(chip2_attr, u));
}

TEST_F(ChipDat, ShortOrDamagedFilesAreRefusedWithALogLine) {
  fill_pattern();
  ASSERT_TRUE(save_chip_dat());
  const auto good = *read_lines(game_path("dat/chip.dat"));
  auto g = chip_attr;
  auto u = chip2_attr;
  struct Case {
    const char* what;
    std::vector<std::string> lines;
  };
  // The cases cover a wrong length (200, 0 or 601 lines), a word, and values outside the written
  // ranges (3 for passability, -1 or 2 for a flag).
  std::vector<Case> cases;
  cases.push_back({"200 lines", std::vector<std::string>(good.begin(), good.begin() + 200)});
  cases.push_back({"empty", {}});
  auto extra = good;
  extra.push_back("0");
  cases.push_back({"601 lines", extra});
  auto word = good;
  word[350] = "wall";
  cases.push_back({"not a number", word});
  auto big = good;
  big[5] = "3";
  cases.push_back({"passability out of range", big});
  auto neg = good;
  neg[450] = "-1";
  cases.push_back({"flag out of range", neg});
  auto flag2 = good;
  flag2[599] = "2";
  cases.push_back({"flag 2", flag2});
  for (const Case& c : cases) {
    ASSERT_TRUE(write_lines_atomic(game_path("dat/chip.dat"), c.lines));
    // Clearing the log makes msg_log[0] the line that this load wrote.
    clear_messages();
    EXPECT_FALSE(load_chip_dat()) << c.what;
    // A refused file changes neither table, even when the damage lies after many valid lines.
    EXPECT_TRUE(same_tables(chip_attr, g)) << c.what;
    EXPECT_TRUE(same_tables(chip2_attr, u)) << c.what;
    EXPECT_NE(msg_log[0].text.find("chip.dat"), std::string::npos) << c.what;
    EXPECT_EQ(msg_log[0].color, message_color_code("red")) << c.what;
  }
  std::filesystem::remove(game_path("dat/chip.dat"));
  EXPECT_FALSE(load_chip_dat());
  EXPECT_TRUE(same_tables(chip_attr, g));
}

class ChipEditor : public mapfix::MapWorld {
 protected:
  void SetUp() override {
    MapWorld::SetUp();
    load_chip_sets(0);
    make_auto_chips();
    // Chip 0 is given passability 1 and every other chip 0. Saving this makes the file on disk
    // match the tables that the editor starts from.
    for (int k = 0; k < 100; ++k) chip_attr[k] = {PassField{k == 0 ? 1 : 0}, 0, 0};
    ASSERT_TRUE(save_chip_dat());
  }
};

TEST_F(ChipEditor, PalettesSelectAndButtonsFollowTheChip) {
  open_chip_editor();
  EXPECT_TRUE(Form1.map_box.visible);
  EXPECT_EQ(sel_layer, 0);
  EXPECT_EQ(sel_chip, 0);
  // The buttons shown pressed follow the chip's value plus one: passability 1 gives 2 here, and 0
  // gives 1 for chip 31 below.
  EXPECT_EQ(tuuka_down, 2);

  // The _b palettes continue at chip 29: row 40 / 16 = 2 gives 29 + 2 = 31. In the same way, 11 *
  // 16 + 3 gives 40 further down.
  chip_box_bMouseDown(40);
  EXPECT_EQ(sel_layer, 0);
  EXPECT_EQ(sel_chip, 31);
  EXPECT_EQ(tuuka_down, 1);
  // The preview at (10, 10) matches the chip's (5, 5), as a doubled picture would.
  EXPECT_EQ(sel_chip_cg.pixel(10, 10), chip_pic[31].pixel(5, 5));

  chip_box2MouseDown(463);
  EXPECT_EQ(sel_layer, 1);
  EXPECT_EQ(sel_chip, 28);

  // A value the buttons do not offer leaves the passability group as it was.
  chip2_attr[40] = {PassField{5}, 1, 0};
  tuuka_down = 3;
  chip_box2_bMouseDown(11 * 16 + 3);
  EXPECT_EQ(sel_chip, 40);
  EXPECT_EQ(tuuka_down, 3);
  EXPECT_EQ(kabe_down, 2);
  EXPECT_EQ(kusa_down, 1);

  // These buttons change only the selected layer, so ground chip 40 keeps kusa 0. Button2Click
  // stores the attributes and Button14Click reads them back over the cleared entry.
  tuuka_b1Click();
  kusa_b2Click();
  EXPECT_EQ(chip2_attr[40].tuuka, 0);
  EXPECT_EQ(chip2_attr[40].kusa, 1);
  EXPECT_EQ(chip_attr[40].kusa, 0);
  Button2Click();
  chip2_attr[40] = {};
  Button14Click();
  EXPECT_EQ(chip2_attr[40].tuuka, 0);
  EXPECT_EQ(chip2_attr[40].kabe, 1);
  EXPECT_EQ(chip2_attr[40].kusa, 1);

  int before = rect_mode;
  Button15Click();
  // This expects rect_mode to be 0 or 1, toggled by the button.
  EXPECT_EQ(rect_mode, 1 - before);
}

TEST_F(ChipEditor, FillsAskFirstAndUseTheNumberWhicheverLayer) {
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) map_d[x][y].chip = ground_chip::land;
  open_chip_editor();
  // An upper chip is selected, but Button5 fills the ground layer with the number 6, which is
  // ground_chip::field. When the question is answered no, the map is left as it was.
  chip_box2MouseDown(16 * 6);  // upper chip 6
  host.queue_answer(false);
  Button5Click();
  EXPECT_EQ(map_d[10][10].chip, ground_chip::land);
  host.queue_answer(true);
  Button5Click();
  EXPECT_EQ(map_d[0][0].chip, ground_chip::field);
  EXPECT_EQ(map_d[199][119].chip, ground_chip::field);
  // Only the game area is filled, so margin column 200 stays blank.
  EXPECT_EQ(map_d[200][119].chip, ground_chip::sea);
  EXPECT_EQ(map_d[10][10].chip2, 0);
  EXPECT_EQ(book_redraw, 1);
  book_redraw = 0;
  chip_boxMouseDown(16 * 3);
  host.queue_answer(true);
  // Button9 puts ground number 3 into the upper layer. Unlike the ground fill, it does not set
  // book_redraw.
  Button9Click();
  EXPECT_EQ(map_d[10][10].chip2, upper_chip::mushrooms);
  EXPECT_EQ(map_d[10][10].chip, ground_chip::field);
  EXPECT_EQ(book_redraw, 0);
}

TEST_F(ChipEditor, PanelShowsThePalettesAndRoutesClicks) {
  open_chip_editor();
  Bitmap panel(map_box_w, map_box_h);
  draw_map_box(panel.canvas(), 0, 0);
  // Ground chip 3 in the first palette column, upper chip 30 in the last.
  EXPECT_EQ(panel.pixel(4 + 8, 8 + 3 * 16 + 8), chip_box.pixel(8, 3 * 16 + 8));
  EXPECT_EQ(panel.pixel(62 + 8, 8 + 1 * 16 + 8), chip_box2_b.pixel(8, 16 + 8));
  struct Click {
    int x, y, layer, chip;
  };
  // Each click is a palette column origin (x 4, 22, 44 or 62) plus the local position used in the
  // direct palette tests, shifted 8 down. 44 + 15 checks the last pixel of its column.
  const Click clicks[] = {{4, 8, 0, 0}, {22 + 3, 8 + 40, 0, 31}, {44 + 15, 8 + 463, 1, 28}, {62, 8 + 16, 1, 30}};
  for (const Click& c : clicks) {
    EXPECT_TRUE(map_box_mouse_down(c.x, c.y));
    EXPECT_EQ(sel_layer, c.layer) << c.x << "," << c.y;
    EXPECT_EQ(sel_chip, c.chip) << c.x << "," << c.y;
  }
  // The wall button of the selected upper chip 30.
  EXPECT_TRUE(map_box_mouse_down(150, 105));
  EXPECT_EQ(chip2_attr[30].kabe, 1);
  close_chip_editor();
  // Once the editor is closed, the panel no longer takes the click.
  EXPECT_FALSE(map_box_mouse_down(150, 105));
}

}  // namespace
