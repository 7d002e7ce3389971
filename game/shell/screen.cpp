/*
 * Turns a screen mode into window, canvas and client sizes and applies them. screen_geometry works
 * only from the mode and the desktop size. set_screen_mode feeds it my.screen_mode, stores the
 * sizes in the global window and canvas values and recreates the form's bitmaps. It rescales the
 * name-entry widgets from their 800×480 layout, resizes the host window, and reloads the title
 * picture and the open menu for the new size.
 */
#include "game/shell/screen.h"

#include <cmath>

#include "game/core/fonts.h"
#include "game/core/globals.h"
#include "game/core/my.h"
#include "game/shell/form.h"
#include "game/core/menu_ids.h"
#include "game/ui/ui.h"

ScreenGeometry screen_geometry(int mode, int desktop_w, int desktop_h) {
  // The starting values are an 800×480 window and canvas, client width 800, image at x 0 and a
  // bordered window; mode 0 and unknown modes keep them.
  ScreenGeometry g{800, 480, 800, 480, 800, 0, false};
  switch (mode) {
    // Modes 1 and 2 enlarge only the window; the 800×480 canvas is shown at 2× and 1.5×.
    case 1:
      g.window_w = 1600, g.window_h = 960;
      break;
    case 2:
      g.window_w = 1200, g.window_h = 720;
      break;
    case 3:
      // A 1920×1080 desktop gives a 1920×1080 borderless window over a 960×540 canvas.
      g.window_w = desktop_w, g.window_h = desktop_h;
      g.canvas_w = desktop_w / 2, g.canvas_h = desktop_h / 2;
      g.borderless = true;
      break;
    case 4:
      // The factor is the decimal just below 5/3, so a 1080 pixel screen gets
      // 1799, not 1800.
      g.window_w = static_cast<int>(std::trunc(desktop_h * 1.6666666666666665));
      g.window_h = desktop_h;
      g.borderless = true;
      break;
    default:
      break;
  }
  g.client_w = g.window_w;
  if (mode == 4) {
    // The client area covers the whole desktop and the image is centred: 1920×1080 gives a
    // 1799-pixel image at image_x = 960 - 899 = 61.
    g.client_w = desktop_w;
    g.image_x = desktop_w / 2 - g.window_w / 2;
  }
  return g;
}

int first_run_screen_mode(int desktop_w, int desktop_h) {
  int mode = 3;
  // For example, 1366×768 gets mode 2 (too narrow for 1600) and 1024×768 gets mode 0.
  if (desktop_w < 1600 || desktop_h < 960) mode = 2;
  if (desktop_w < 1200 || desktop_h < 720) mode = 0;
  return mode;
}

namespace {
// Positions are given on the 800×480 layout. Horizontal values scale by window_w/800 and vertical
// values and the font by window_h/480, each truncated; in mode 1 (1600×960) top 361 becomes 722
// and font 11 becomes 22.
void scale_widget(Widget& w, int left, int top, int width, int height, int font) {
  w.left = static_cast<int>(std::trunc(left * (window_w / 800.0)));
  w.top = static_cast<int>(std::trunc(top * (window_h / 480.0)));
  w.width = static_cast<int>(std::trunc(width * (window_w / 800.0)));
  w.height = static_cast<int>(std::trunc(height * (window_h / 480.0)));
  w.font_size = static_cast<int>(std::trunc(font * (window_h / 480.0)));
}
}  // namespace

void set_screen_mode() {
  // Without a host the desktop counts as 800×480, so mode 3 gives an 800×480 window over a 400×240
  // canvas.
  Size desk{800, 480};
  if (Form1.host()) desk = Form1.host()->desktop_size();
  ScreenGeometry g = screen_geometry(my.screen_mode, desk.w, desk.h);
  window_w = g.window_w, window_h = g.window_h;
  canvas_w = g.canvas_w, canvas_h = g.canvas_h;

  // New bitmaps replace the old ones and their contents; cg, bak and bak2 take the canvas size and
  // cg0 the window size.
  Form1.cg = Bitmap(canvas_w, canvas_h);
  Form1.bak = Bitmap(canvas_w, canvas_h);
  Form1.bak2 = Bitmap(canvas_w, canvas_h);
  Form1.cg0 = Bitmap(window_w, window_h);
  setup_fonts();
  Form1.cg0.fill(colors::black);
  Form1.bak2.fill(colors::black);

  scale_widget(Form1.name_box, 0, 361, 800, 119, 11);
  // The width is set to the exact window width rather than the truncated scaled value.
  Form1.name_box.width = window_w;
  scale_widget(Form1.name_l, 8, 12, 469, 53, 40);
  scale_widget(Form1.name_prompt, 8, 72, 450, 27, 20);
  scale_widget(Form1.name_island_label, 484, 40, 70, 27, 20);
  scale_widget(Form1.name_b, 648, 68, 145, 45, 11);
  // The person-name box has the island-name box's layout.
  scale_widget(Form1.name_box2, 0, 361, 800, 119, 11);
  Form1.name_box2.width = window_w;
  scale_widget(Form1.user_name_l, 8, 12, 469, 53, 40);

  // In mode 4 the window spans the desktop width while the height stays window_h.
  if (Form1.host()) Form1.host()->set_window({g.client_w, window_h}, Form1.caption, g.borderless);

  // Scenes -2 and -1 show the title picture; scene 0 with game_state 0 shows the menu background.
  if (scene == -2 || scene == -1)
    load_title_image("title.jpg");
  else if (scene == 0 && my.game_state == 0)
    // The Books keep their own background.
    load_title_image(menu_no == menu_id::books || menu_no == menu_id::books_page ? "book_haikei.jpg" : "title0.jpg");

  // Reopening the current menu rebuilds its layout for the new size.
  if (menu_no != menu_id::none) open_menu(menu_no);
  if (msgbox_state == 2) msgbox_state = 1;
}
