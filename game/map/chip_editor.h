#pragma once
// The developer's chip editor (panel map_box): two chip palettes, the attribute
// buttons of the selected chip, saving dat/chip.dat and filling the map.
#include "platform/bitmap.h"

class Canvas;

// The panel's state with its start values.
struct ChipEditorState {
  int sel_chip = 0;   // selected chip number
  int sel_layer = 0;  // 0 ground chips, 1 upper chips
  // Panel pictures: palettes of chips 0..28 and 29..57 of each layer, and the
  // selected chip enlarged.
  Bitmap chip_box, chip_box_b, chip_box2, chip_box2_b, sel_chip_cg;
  // Button groups; the value is the button that is down (tuuka 1..3, kabe and kusa 1..2).
  int tuuka_down = 1, kabe_down = 1, kusa_down = 1;
};

extern ChipEditorState chip_editor;

inline int& sel_chip = chip_editor.sel_chip;
inline int& sel_layer = chip_editor.sel_layer;
inline Bitmap& chip_box = chip_editor.chip_box;
inline Bitmap& chip_box_b = chip_editor.chip_box_b;
inline Bitmap& chip_box2 = chip_editor.chip_box2;
inline Bitmap& chip_box2_b = chip_editor.chip_box2_b;
inline Bitmap& sel_chip_cg = chip_editor.sel_chip_cg;
inline int& tuuka_down = chip_editor.tuuka_down;
inline int& kabe_down = chip_editor.kabe_down;
inline int& kusa_down = chip_editor.kusa_down;

// The parts of the "CHIP CONFIG" command this panel relies on: autotiles rebuilt,
// attributes read, the panel shown with its palettes, ground chip 0 selected.
void open_chip_editor();
void close_chip_editor();

void Button14Click();  // CHIP LOAD
void Button2Click();   // CHIP SAVE
void chip_boxMouseDown(int y);
void chip_box_bMouseDown(int y);
void chip_box2MouseDown(int y);
void chip_box2_bMouseDown(int y);
void tuuka_b1Click();
void tuuka_b2Click();
void tuuka_b3Click();
void kabe_b1Click();
void kabe_b2Click();
void kusa_b1Click();
void kusa_b2Click();
void Button5Click();   // fill the ground chips (after a confirmation)
void Button9Click();   // fill the upper chips (after a confirmation)
void Button15Click();  // toggle rect_mode

// Panel layout in panel pixels, for drawing and clicks.
constexpr int map_box_w = 220;
constexpr int map_box_h = 480;
// Paints the panel with its top-left at (left, top).
void draw_map_box(Canvas& c, int left, int top);
// A left press at panel pixel (x, y); true when a control took it.
bool map_box_mouse_down(int x, int y);
