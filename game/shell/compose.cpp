// The world part of a frame: it runs the islander and thing loops, the effects,
// the town evaluation and the clock, and draws the layers of every folder below,
// so it sits above them all.
#include "game/shell/compose.h"

#include <algorithm>

#include "game/core/globals.h"
#include "game/core/my.h"
#include "game/core/requests.h"
#include "game/core/sound.h"
#include "game/core/surfaces.h"
#include "game/core/view.h"
#include "game/effects/effects.h"
#include "game/events/world_clock.h"
#include "game/map/minimap.h"
#include "game/map/obj_anime.h"
#include "game/map/world_view.h"
#include "game/sim/islanders/loops.h"
#include "game/ui/ui.h"
#include "game/ui/map/world_layers.h"
#include "platform/canvas.h"

// The mouse is clamped to the canvas before any layer reads it. `bak` is painted black every
// frame, so the OR in `combine_overlay` adds only what this frame's layers drew.
void compose_world_view() {
  mouse_x = std::clamp(mouse_x, 0, canvas_w);
  mouse_y = std::clamp(mouse_y, 0, canvas_h);
  {
    Canvas& b = surfaces.bak.canvas();
    b.brush = Brush{colors::black, false};
    b.pen = Pen{colors::black, 1, true};
    b.rectangle(0, 0, canvas_w, canvas_h);
  }
  // `bak2` is cleared once per request, one pixel past each edge, and the flag is dropped.
  if (bak2_on >= 1) {
    Canvas& b2 = surfaces.bak2.canvas();
    b2.brush = Brush{colors::black, false};
    b2.pen = Pen{colors::black, 1, true};
    b2.rectangle(-1, -1, canvas_w + 1, canvas_h + 1);
    bak2_on = 0;
  }
  if (book_redraw == 1) draw_book();
  if (my.game_state >= 1) {
    draw_obj_animations();
    blit_map();
  }
  // While the left button stays down, the target follows the mouse travel scaled by 16/m. For
  // example, at `m` = 8 a mouse moved 10 pixels left of its start moves the target 20 map pixels
  // right of `drag_x0`. A released button ends the drag.
  if (drag_scroll == 1) {
    if (Drug == 0) {
      drag_scroll = 0;
    } else {
      const int m = masu_w();
      my.x = ((mouse_drug_start_x - mouse_x) * 16 + drag_x0 * m) / m;
      my.y = ((mouse_drug_start_y - mouse_y) * 16 + drag_y0 * m) / m;
    }
  }
  // The target is clamped before the islander and thing loops and the camera easing read it.
  clamp_camera_target();
  update_map_cursor();
  update_men();
  update_things();
  drain_requests();
  ease_camera_and_zoom();
  update_effects();
  evaluate_town();
  draw_weather();
  update_gather_points();
  draw_man_marks();
  combine_overlay();
  draw_obj_marks();
  draw_minimap();
  draw_zoom_buttons();
  draw_debug_info();
  draw_editor_info();
  tick_world_clock();
  // A left press that no layer or tool consumed starts a drag for the next frame, from the current
  // target.
  if (MOUSE_ON == 1 && tool_active == 0) {
    MOUSE_ON = 0;
    drag_scroll = 1;
    drag_x0 = my.x;
    drag_y0 = my.y;
  }
  update_loop_se_fades();
}

