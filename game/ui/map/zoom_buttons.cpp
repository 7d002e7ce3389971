/*
 * Draws the zoom-in and zoom-out buttons and the event notice button at the right edge of the
 * canvas, and acts on them. A button acts on a pending click over it (MOUSE_ON 1, which it
 * consumes) or on its key at 1. It moves that key to 2 so a held key zooms only once. next_zoom
 * gives the new my.zoom_target. The notice button shows only while an event waits and no menu,
 * tool, dialog or hint is up.
 */
#include "game/ui/map/zoom_buttons.h"

#include <algorithm>
#include <string>

#include "game/core/core.h"
#include "game/core/surfaces.h"
#include "game/effects/spawn.h"
#include "game/events/requests.h"
#include "game/ui/menus/event_window.h"
#include "game/map/minimap.h"
#include "game/ui/menus/menu.h"
#include "game/ui/panels/status_bar.h"
#include "platform/canvas.h"

namespace {
constexpr int button_h = 28;
constexpr int notice_side = 24;
constexpr Color pressed = 0x553333;

// The list style hides the buttons behind most menus (they still work).
bool buttons_hidden() {
  // Only the list style (0) with a menu open hides the buttons, and five menus keep them visible
  // even then.
  if (my.ui_icon_style != 0 || menu_no == menu_id::none) return false;
  switch (menu_no) {
    case menu_id::islander:
    case menu_id::worker_facility:
    case menu_id::storage:
    case menu_id::factory:
    case menu_id::production:
      return false;
    default:
      return true;
  }
}

// One button: drawn unless hidden; acts on a waiting click over it or a fresh key press.
void zoom_button(int top, const char* sign, int& key, bool in) {
  const int left = canvas_w - 23;
  // The button spans x from canvas_w-23 to canvas_w-7, 16 pixels wide, which the text centring
  // below relies on.
  const bool over = left <= mouse_x && mouse_x <= canvas_w - 7 && top <= mouse_y && mouse_y < top + button_h;
  Canvas& c = surfaces.cg.canvas();
  c.font.face = ui_font_face();
  c.font.size_pt = get_font_size(20);
  c.font.color = colors::gray;
  c.pen.width = 1;
  Color fill = colors::black;
  if (over || key == 1) {
    fill = pressed;
    mouse_on_zoom = 1;
  }
  if (!buttons_hidden()) {
    c.brush = Brush{fill, false};
    c.pen.color = fill;
    c.rectangle(left, top, canvas_w - 7, top + button_h);
    c.brush.clear = true;
    c.text_out(left + (16 - c.text_width(sign)) / 2, top + (button_h - c.text_height(sign)) / 2, sign);
  }
  // Reached even when the button is hidden, so hidden buttons still zoom.
  if (!((over && MOUSE_ON == 1) || key == 1)) return;
  MOUSE_ON = 0;
  if (key == 1) key = 2;
  my.zoom_target = next_zoom(my.zoom_target, in);
}

void notice_button() {
  if (event_pending <= 0 || msgbox_state > 0 || hint_open > 0 || tool_active > 0 || menu_no != menu_id::none) return;
  const int left = canvas_w - notice_side, top = notice_button_y;
  const bool over = left <= mouse_x && mouse_x <= canvas_w && top <= mouse_y && mouse_y < top + notice_side;
  const std::string picture = event_icon.empty() ? "info.bmp" : event_icon;
  Canvas& c = surfaces.cg.canvas();
  if (over)
    c.draw(left + 1, top + 1, get_image(picture, 15));
  else
    c.draw(left, top, get_image(picture, 1));
  if (over && MOUSE_ON == 1) {
    MOUSE_ON = 0;
    my.info_seen = 1;
    play_se("pop.wav");
    open_event(event_pending);
  }
  // A ray effect fires every 80 frames. The mark below blinks for 21 of every 40 frames until the
  // notice is opened.
  if (frame_no % 80 == 0) add_screen_effect(left + 10, top + 10, effect::notice_rays, "");
  if (my.info_seen == 0 && frame_no % 40 <= 20) c.draw(left - 20, top - 20, get_image("icon_sirusi.bmp", 1));
}
}  // namespace

// A target of 0 counts as 4. Zooming in doubles below 32, adds 16 from 32 up and caps at 128.
// Zooming out halves below 48, otherwise subtracts 16, and floors at 4, so 64 goes 48, 32, 16, 8,
// 4.
int next_zoom(int target, bool in) {
  if (target == 0) target = 4;
  if (in) return std::min(target < 32 ? 2 * target : target + 16, 128);
  return std::max(target < 48 ? target / 2 : target - 16, 4);
}

int zoom_in_button_top() { return my.ui_icon_style == 1 ? get_minimap_height() - 46 : 107; }
int zoom_out_button_top() { return my.ui_icon_style == 1 ? get_minimap_height() - 15 : 138; }

void draw_zoom_buttons() {
  mouse_on_zoom = 0;
  if (hint_open > 0 || msgbox_state > 0 || my.game_state == 0) return;
  zoom_button(zoom_in_button_top(), "+", zoom_in_key, true);
  zoom_button(zoom_out_button_top(), "-", zoom_out_key, false);
  notice_button();
}
