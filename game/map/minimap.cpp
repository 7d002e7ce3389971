/*
 * Draws the mini-map each frame: a 90 x 90 window of the one-eighth island image, centred on the
 * camera target, is copied into a pooled bitmap and drawn at minimap_left(), 13, topped by a
 * pulsing view marker at its centre and a dot per named islander. With the jump option a latched
 * click inside it moves my.x, my.y, and mouse_on_minimap tells the rest of the frame the mouse is
 * over it.
 */
#include "game/map/minimap.h"

#include <algorithm>

#include "game/core/surfaces.h"
#include "game/core/gametime.h"
#include "game/core/globals.h"
#include "game/core/images.h"
#include "game/core/my.h"
#include "game/world/man_fields.h"
#include "game/core/menu_ids.h"
#include "platform/canvas.h"

int get_minimap_width() { return 90; }
int get_minimap_height() { return 90; }

// Icon style 1 keeps 28 pixels to the right edge, any other style 3; on a 640-wide canvas the map
// starts at 522 or 547.
int minimap_left() { return my.ui_icon_style == 1 ? canvas_w - 90 - 28 : canvas_w - 90 - 3; }

void draw_minimap() {
  // Cleared first, so a frame in which the map is hidden never reports the mouse over it.
  mouse_on_minimap = 0;
  if (menu_no > menu_id::none || hint_open >= 1 || surfaces.name_box.visible || my.game_state == 0) return;

  Canvas& cg = surfaces.cg.canvas();
  const int L = minimap_left();
  cg.pen = Pen{colors::gray, 1, true};
  cg.brush.clear = true;
  cg.rectangle(L, 13, L + 90, 13 + 90);
  cg.brush.clear = false;

  const int cx = my.x / 8, cy = my.y / 8;
  Bitmap& mini = surfaces.bmp_pool[pool_slot::mini_map];
  if (mini.width() != 90 || mini.height() != 90) mini.resize(90, 90);
  Canvas& mc = mini.canvas();
  mc.pen = Pen{colors::black, 1, true};
  mc.brush = Brush{rgb(17, 17, 17), false};
  mc.rectangle(0, 0, 90, 90);
  mc.copy_mode = CopyMode::Copy;
  // Clipped at the one-eighth island's edges, so the fill shows beyond them.
  const Bitmap& eighth = surfaces.bmp_pool[pool_slot::eighth_map];
  // Source window's top-left, 45 cells before the centre; x0..x1 and y0..y1 are the part of the 90
  // x 90 target that lies over the image.
  int sx = cx - 45, sy = cy - 45;
  int x0 = std::max(0, -sx), y0 = std::max(0, -sy);
  int x1 = std::min(90, eighth.width() - sx), y1 = std::min(90, eighth.height() - sy);
  if (x1 > x0 && y1 > y0) mc.copy_rect({x0, y0, x1, y1}, eighth, {sx + x0, sy + y0, sx + x1, sy + y1});
  mc.brush.clear = true;
  mc.rectangle(0, 0, 90, 90);
  mc.brush.clear = false;
  mini.set_transparent_auto();
  cg.draw(L, 13, mini);

  const int wave = get_wave_offset(30, 10, 1);
  Color marker = shift_color(rgb(0, 153, 204), wave);
  cg.brush = Brush{marker, false};
  cg.pen = Pen{shift_color(marker, -70), 1, true};
  cg.ellipse(L + 43, 56, L + 47, 60);

  if (my.minimap_jump == 1 && L < mouse_x && mouse_x < L + 90 && 13 < mouse_y && mouse_y < 103) {
    Color dot = shift_color(rgb(204, 204, 0), wave);
    cg.brush = Brush{dot, false};
    cg.pen = Pen{shift_color(dot, -30), 1, true};
    cg.ellipse(mouse_x - 2, mouse_y - 2, mouse_x + 2, mouse_y + 2);
    mouse_on_minimap = 1;
    if (click_latch == 1) {
      click_latch = 0;
      // The click's offset from the map centre, in eighth cells, is added to the centre and scaled
      // back by 8: with cx 100, a click 10 right of centre gives my.x 880.
      my.x = (mouse_x + cx - (L + 45)) * 8;
      my.y = (mouse_y + cy - 45 - 13) * 8;
    }
  }

  cg.pen = Pen{colors::gray, 1, true};
  cg.brush = Brush{shift_color(colors::gray, 50), false};
  for (int i = 0; i <= man.last; ++i) {
    const tman& m = man[i];
    if (m.name.empty()) continue;
    int dx = (m.x - my.x) / 8, dy = (m.y - my.y) / 8;
    if (-45 < dx && dx < 45 && -45 < dy && dy < 45)
      cg.ellipse(L + 45 + dx - 1, 58 + dy - 1, L + 45 + dx + 1, 58 + dy + 1);
  }
}
