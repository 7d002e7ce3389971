/*
 * Runs the chip attribute editor panel, whose state lives in the global chip_editor and is reached
 * through the header's reference aliases. Opening the panel rebuilds autotiles, reads the
 * attribute tables, cuts each layer's strip into two palette columns and selects ground chip 0.
 * map_box_mouse_down sends a press either to a palette column, which selects a chip and sets each
 * button group from that chip's stored attributes, or to a button's click function. draw_map_box
 * paints from the same state and the same buttons table, so drawing and hit testing share one
 * layout.
 */
#include "game/map/chip_editor.h"

#include <string>

#include "game/map/autotiles.h"
#include "game/map/cells.h"
#include "game/map/chip_attr.h"
#include "game/map/chips.h"
#include "game/map/renderer.h"
#include "game/map/world_view.h"
#include "game/core/question.h"
#include "game/core/resets.h"
#include "game/core/surfaces.h"
#include "game/core/globals.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "platform/image_io.h"

ChipEditorState chip_editor;

namespace {
void reset_chip_editor() { chip_editor = ChipEditorState{}; }
[[maybe_unused]] const bool registered = register_state_reset(StateScope::game, reset_chip_editor);

// Palette columns, the enlarged chip and the buttons inside the panel.
struct Button {
  int x, y, w, h;
  const char* text;
  void (*click)();
};
constexpr int palette_top = 8;
// The columns come in the order ground 0..28, ground 29..57, upper 0..28, upper 29..57. The same
// index order is used by the palettes array when drawing, by palette_click when hit testing and by
// the formula sel_layer * 2 + (sel_chip >= 29).
constexpr int palette_x[4] = {4, 22, 44, 62};  // chip_box, chip_box_b, chip_box2, chip_box2_b
// No two rectangles overlap and all end by x 212, inside the 220-pixel panel, so the first-match
// hit test finds at most one button.
const Button buttons[] = {
    {88, 76, 40, 18, "通過", tuuka_b1Click},   {130, 76, 40, 18, "不通過", tuuka_b2Click},
    {172, 76, 40, 18, "弾専用", tuuka_b3Click}, {88, 100, 50, 18, "OFF", kabe_b1Click},
    {140, 100, 50, 18, "壁", kabe_b2Click},     {88, 124, 50, 18, "OFF", kusa_b1Click},
    {140, 124, 50, 18, "草", kusa_b2Click},     {88, 160, 100, 20, "クリア", Button5Click},
    {88, 184, 100, 20, "クリア2", Button9Click}, {88, 216, 100, 20, "CHIP SAVE", Button2Click},
    {88, 248, 30, 20, "□", Button15Click},
};

Table<tchip, 99, 0>& selected_table() { return sel_layer == 0 ? chip_attr : chip2_attr; }

// Splits a 16 x 928 strip at row 464, which is 29 chips of 16 rows: the top column shows chips
// 0..28 and the bottom column shows chips 29..57.
void load_palette(const char* file, Bitmap& top, Bitmap& bottom) {
  Bitmap strip;
  top = Bitmap(16, 464, colors::black);
  bottom = Bitmap(16, 464, colors::black);
  // Both halves are already black here, so an unreadable file leaves two black columns instead of
  // the previous palettes.
  if (!load_bmp(game_path(file), strip)) return;
  top.canvas().copy_rect({0, 0, 16, 464}, strip, {0, 0, 16, 464});
  bottom.canvas().copy_rect({0, 0, 16, 464}, strip, {0, 464, 16, 928});
}

void select_chip(int layer, int chip) {
  sel_layer = layer;
  sel_chip = chip;
  if (sel_chip_cg.width() != 64) sel_chip_cg = Bitmap(64, 64, colors::black);
  const Bitmap& pic = layer == 0 ? chip_pic[chip] : chip2_pic[chip];
  sel_chip_cg.canvas().copy_mode = CopyMode::Copy;
  sel_chip_cg.canvas().copy_rect({0, 0, 32, 32}, pic, {0, 0, 16, 16});
  const tchip& a = selected_table()[chip];
  // A stored tuuka of 1 gives tuuka_down 2, which draws the button at x 130 down.
  if (a.tuuka >= 0 && a.tuuka <= 2) tuuka_down = a.tuuka + 1;  // other values leave the group alone
  // Any non-zero kabe or kusa shows the second button down, although the buttons themselves only
  // write 0 or 1.
  kabe_down = a.kabe != 0 ? 2 : 1;
  kusa_down = a.kusa != 0 ? 2 : 1;
}

bool confirmed() { return ask_yes_no("", "OK"); }

// The member pointer lets one loop fill either layer of every cell with sel_chip; the other layer
// and sel_layer are left as they are.
void fill_map(PassField tcell::*field) {
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) map_d[x][y].*field = sel_chip;
}
}  // namespace

void open_chip_editor() {
  make_auto_chips();
  load_chip_dat();
  Button14Click();
  surfaces.map_box.visible = true;
  load_palette("cg\\chip.bmp", chip_box, chip_box_b);
  load_palette("cg\\chip2.bmp", chip_box2, chip_box2_b);
  // Selection comes after the tables are read, so the button groups show ground chip 0's stored
  // attributes.
  chip_boxMouseDown(0);
}

void close_chip_editor() { surfaces.map_box.visible = false; }

void Button14Click() { load_chip_dat(); }
void Button2Click() { save_chip_dat(); }

// y is measured from the palette top, so y / 16 is the row, and the b columns add 29. For example,
// y 40 in chip_box2_b selects upper chip 31.
void chip_boxMouseDown(int y) { select_chip(0, y / 16); }
void chip_box_bMouseDown(int y) { select_chip(0, y / 16 + 29); }
void chip_box2MouseDown(int y) { select_chip(1, y / 16); }
void chip_box2_bMouseDown(int y) { select_chip(1, y / 16 + 29); }

void tuuka_b1Click() { selected_table()[sel_chip].tuuka = 0, tuuka_down = 1; }
void tuuka_b2Click() { selected_table()[sel_chip].tuuka = 1, tuuka_down = 2; }
void tuuka_b3Click() { selected_table()[sel_chip].tuuka = 2, tuuka_down = 3; }
void kabe_b1Click() { selected_table()[sel_chip].kabe = 0, kabe_down = 1; }
void kabe_b2Click() { selected_table()[sel_chip].kabe = 1, kabe_down = 2; }
void kusa_b1Click() { selected_table()[sel_chip].kusa = 0, kusa_down = 1; }
void kusa_b2Click() { selected_table()[sel_chip].kusa = 1, kusa_down = 2; }

void Button5Click() {
  if (!confirmed()) return;
  // Fills the ground with the selected number whichever palette it came from.
  fill_map(&tcell::chip);
  book_redraw = 1;
  redraw_map();
}

void Button9Click() {
  if (!confirmed()) return;
  fill_map(&tcell::chip2);
  redraw_map();
}

void Button15Click() { rect_mode = 1 - rect_mode; }

void draw_map_box(Canvas& c, int left, int top) {
  c.pen = Pen{colors::gray, 1, true};
  c.brush = Brush{rgb(48, 48, 48), false};
  c.rectangle(left, top, left + map_box_w, top + map_box_h);
  const Bitmap* palettes[4] = {&chip_box, &chip_box_b, &chip_box2, &chip_box2_b};
  for (int i = 0; i < 4; ++i) {
    CopyMode keep = c.copy_mode;
    c.copy_mode = CopyMode::Copy;
    c.copy_rect({left + palette_x[i], top + palette_top, left + palette_x[i] + 16, top + palette_top + 464},
                *palettes[i], {0, 0, 16, 464});
    c.copy_mode = keep;
  }
  // The selected chip's place in its palette.
  int column = sel_layer * 2 + (sel_chip >= 29 ? 1 : 0);
  int row = sel_chip % 29;
  c.brush = Brush{colors::yellow, false};
  c.frame_rect({left + palette_x[column] - 1, top + palette_top + row * 16 - 1, left + palette_x[column] + 17,
                top + palette_top + row * 16 + 17});
  c.draw(left + 88, top + 8, sel_chip_cg);
  c.font.size_pt = 8;
  c.font.face = kFaceJapanese;
  for (const Button& b : buttons) {
    // Each toggle button's state is found by matching its click function against its group's
    // value, so a new toggle button needs a clause here.
    bool down = (b.click == tuuka_b1Click && tuuka_down == 1) || (b.click == tuuka_b2Click && tuuka_down == 2) ||
                (b.click == tuuka_b3Click && tuuka_down == 3) || (b.click == kabe_b1Click && kabe_down == 1) ||
                (b.click == kabe_b2Click && kabe_down == 2) || (b.click == kusa_b1Click && kusa_down == 1) ||
                (b.click == kusa_b2Click && kusa_down == 2) || (b.click == Button15Click && rect_mode == 1);
    c.pen = Pen{colors::black, 1, true};
    c.brush = Brush{down ? colors::gray : colors::silver, false};
    c.rectangle(left + b.x, top + b.y, left + b.x + b.w, top + b.y + b.h);
    c.brush.clear = true;
    c.font.color = colors::black;
    c.text_out(left + b.x + 3, top + b.y + 3, b.text);
    c.brush.clear = false;
  }
}

bool map_box_mouse_down(int x, int y) {
  if (!surfaces.map_box.visible) return false;
  void (*palette_click[4])(int) = {chip_boxMouseDown, chip_box_bMouseDown, chip_box2MouseDown, chip_box2_bMouseDown};
  for (int i = 0; i < 4; ++i)
    if (x >= palette_x[i] && x < palette_x[i] + 16 && y >= palette_top && y < palette_top + 464) {
      palette_click[i](y - palette_top);
      return true;
    }
  for (const Button& b : buttons)
    if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h) {
      b.click();
      return true;
    }
  // Any press inside the panel rectangle counts as taken, even where no control lies.
  return x >= 0 && y >= 0 && x < map_box_w && y < map_box_h;
}
