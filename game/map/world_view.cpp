/*
 * Draws the map image into the back buffer `cg` for the current camera and zoom, and moves the
 * camera a step toward its target each frame. Three position pairs of the player record work
 * together: `my.x`/`my.y` is the wanted view centre in map pixels, `MapX`/`MapY` is the top-left
 * corner derived from it, and `cam_x`/`cam_y` is the corner actually drawn, which eases toward
 * `MapX`/`MapY`. `blit_map` reads only `cam_x`/`cam_y`, while the on-screen tests use
 * `MapX`/`MapY`. The glow overlay `bak` is ORed over the map, and cell-to-canvas conversion and
 * visibility queries for islanders and things round it out.
 */
#include "game/map/world_view.h"

#include <algorithm>
#include <cmath>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/globals.h"
#include "game/core/my.h"
#include "game/core/sound.h"
#include "game/core/surfaces.h"
#include "game/map/cells.h"
#include "game/map/chips.h"
#include "game/map/minimap.h"
#include "game/map/obj_anime.h"
#include "game/core/surfaces.h"
#include "game/core/globals.h"
#include "game/core/my.h"
#include "game/core/resets.h"
#include "game/core/sound.h"
#include "game/world/man_fields.h"
#include "game/world/obj_fields.h"
#include "game/world/records.h"
#include "platform/canvas.h"

constinit WorldViewState world_view;

namespace {
void reset_world_view() { world_view = WorldViewState{}; }
// Registered for the game scope, so every game-scope reset puts the drag and redraw fields back to
// the start values of `WorldViewState`.
[[maybe_unused]] const bool registered = register_state_reset(StateScope::game, reset_world_view);
}  // namespace

namespace {
constexpr Color sea_colour = rgb(0, 79, 152);
}  // namespace

void blit_map() {
  Bitmap& cg = surfaces.cg;
  Canvas& c = cg.canvas();
  c.brush = Brush{sea_colour, false};
  c.fill_rect({0, 0, canvas_w, canvas_h});
  c.copy_mode = CopyMode::Copy;
  const Rect screen{0, 0, canvas_w, canvas_h};
  const int wx = map_wx(), wy = map_wy();
  Bitmap& world = map_image();
  // While the zoom is still moving, or at 16 or more canvas pixels per cell, the camera rectangle
  // of the full map image is scaled straight onto the canvas. A moving zoom also marks the
  // shrunken copy stale, so it is rebuilt once the zoom settles below 1:1.
  if (my.zoom != my.zoom_target || masu_w() >= 16) {
    if (my.zoom != my.zoom_target) my.small_map_ready = 0;
    c.copy_rect(screen, world, {my.cam_x, my.cam_y, my.cam_x + wx, my.cam_y + wy});
    return;
  }
  // Below 1:1 the shrunken copy saves shrinking the whole map every frame.
  const int m = masu_w();
  Bitmap& reduced = surfaces.bmp_pool[pool_slot::reduced_map];
  // The whole map image is scaled into a bitmap of 200 by 120 cells at `m` pixels each. This
  // happens only when the copy is stale, so later frames at the same zoom reuse it.
  if (my.small_map_ready == 0) {
    reduced.resize(m * 200, m * 120);
    reduced.fill(colors::black);
    reduced.canvas().copy_mode = CopyMode::Copy;
    reduced.canvas().copy_rect({0, 0, m * 200, m * 120}, world, {0, 0, world.width(), world.height()});
    my.small_map_ready = 1;
  }
  // `t` is the number of map-image pixels per shrunken pixel, for example 2 at `m` = 8 and 4 at
  // `m` = 4. The camera corner and the view size are divided by `t` to address the same area in
  // the shrunken copy.
  const int t = std::max(1, 16 / m);
  const int sx = my.cam_x / t, sy = my.cam_y / t;
  c.copy_rect(screen, reduced, {sx, sy, sx + wx / t, sy + wy / t});
}

namespace {

// The later checks win. A selected object overrides a selected thing, which overrides a selected
// islander. Islanders and things are followed only while no tool is armed, and objects only while
// a hint is open or the object focus is on.
void follow_selection() {
  if (sel_man >= 1 && tool_active == 0) {
    my.x = man[sel_man].x;
    my.y = man[sel_man].y;
  }
  if (sel_thing >= 1 && tool_active == 0) {
    my.x = thing[sel_thing].x;
    my.y = thing[sel_thing].y;
  }
  if (sel_obj >= 1 && (hint_open >= 1 || focus_obj_on == 1)) {
    my.x = obj[sel_obj].cx;
    my.y = obj[sel_obj].cy;
    // Above a centre read at the edge of what a file keeps, the view stays inside it.
    if (msgbox_state >= 1) my.y = keep_px_y(my.y - 50);
  }
}

void set_view_target() {
  // Turns the wanted centre into the view's top-left corner. For example, `my.x` = 1000 with a
  // view 640 wide gives `MapX` = 680. `trunc` rounds toward zero.
  my.MapX = static_cast<int>(std::trunc(my.x - map_wx() * 0.5));
  my.MapY = static_cast<int>(std::trunc(my.y - map_wy() * 0.5));
}

// Each call closes half the gap plus one, so the value never overshoots. From 0 toward 10 it goes
// 0, 6, 9, 10.
int ease_axis(int cam, int target) {
  if (cam < target) cam += (target - cam) / 2 + 1;
  if (cam > target) cam -= (cam - target) / 2 + 1;
  return cam;
}

// A square of side `size` centred on (x, y) counts as visible when it overlaps the target view
// rectangle, with touching edges included. It is tested against `MapX`/`MapY`, not the eased
// camera.
bool square_meets_view(int x, int y, int size) {
  return x + size / 2 >= my.MapX && my.MapX + map_wx() >= x - size / 2 && y + size / 2 >= my.MapY &&
         my.MapY + map_wy() >= y - size / 2;
}
}  // namespace

// Takes the column offset from the camera's cell times `m`, adds half a cell to reach the centre,
// and subtracts the camera's offset inside its cell (`cam_x % cell_px`) scaled from map pixels to
// `m`.
int cell_canvas_x(int cx) {
  const int m = masu_w();
  return m * (cx - pixel_to_cell(my.cam_x)) + m / 2 - m * (my.cam_x % cell_px) / cell_px;
}
int cell_canvas_y(int cy) {
  const int m = masu_w();
  return m * (cy - pixel_to_cell(my.cam_y)) + m / 2 - m * (my.cam_y % cell_px) / cell_px;
}

// Keeps the wanted centre at least a third of a view width or height from each edge of the
// `world_w` by `world_h` map.
void clamp_camera_target() {
  if (my.x < map_wx() / 3) my.x = map_wx() / 3;
  if (my.y < map_wy() / 3) my.y = map_wy() / 3;
  if (my.x > world_w - map_wx() / 3) my.x = world_w - map_wx() / 3;
  if (my.y > world_h - map_wy() / 3) my.y = world_h - map_wy() / 3;
}

void ease_camera_and_zoom() {
  if (my.zoom != my.zoom_target) {
    // `r` divides the remaining zoom gap, so a small target zoom changes slowly (`r` = 16) and a
    // large one quickly (`r` = 2). For example, from 8 toward 32 the divisor is 4: 8 becomes 8 +
    // 24/4 + 1 = 15. During a zoom the camera jumps to the target and the selection is not
    // followed, so the easing below does nothing.
    int r = my.zoom_target < 16 ? 16 : (my.zoom_target < 32 ? 5 : (my.zoom_target < 64 ? 4 : 2));
    if (my.zoom < my.zoom_target) my.zoom += (my.zoom_target - my.zoom) / r + 1;
    if (my.zoom > my.zoom_target) my.zoom -= (my.zoom - my.zoom_target) / r + 1;
    set_view_target();
    my.cam_x = my.MapX;
    my.cam_y = my.MapY;
  } else {
    follow_selection();
    set_view_target();
  }
  my.cam_x = ease_axis(my.cam_x, my.MapX);
  my.cam_y = ease_axis(my.cam_y, my.MapY);
}

// `bak` is ORed over the whole canvas, then the caller's copy mode is put back.
void combine_overlay() {
  Canvas& c = surfaces.cg.canvas();
  CopyMode keep = c.copy_mode;
  c.copy_mode = CopyMode::Or;
  c.copy_rect({0, 0, canvas_w, canvas_h}, surfaces.bak, {0, 0, canvas_w, canvas_h});
  c.copy_mode = keep;
}

int is_man_on_screen(int i) {
  const tman& m = man[i];
  // An islander with no name, or one whose `away` is 2, is never on screen.
  if (get_man_name(i).empty() || m.away == 2) return -1;
  return square_meets_view(m.x, m.y, m.size) ? 1 : -1;
}

int is_thing_on_screen(int i) {
  const tman& t = thing[i];
  if (t.name.empty() || !square_meets_view(t.x, t.y, t.size)) return -1;
  if (item_table[t.item].move_kind == move_kind::vessel) {
    int ground = map_d[cell_under(t.x)][cell_under(t.y)].chip;
    if (ground == ground_chip::bridge_row || ground == ground_chip::bridge_column)
      return -1;  // a boat under a bridge is hidden
  }
  return 1;
}

// Only the thing's centre is tested, strictly inside the target view rectangle, with neither its
// size nor its name considered. Things are scanned from index 1 through `thing.last`.
int is_thing_kind_on_screen(int k) {
  for (int i = 1; i <= thing.last; ++i) {
    const tman& t = thing[i];
    if (t.item == k && my.MapX < t.x && t.x < my.MapX + map_wx() && my.MapY < t.y && t.y < my.MapY + map_wy())
      return 1;
  }
  return -1;
}

// A thing counts as live when its `tick` is 1 or more.
int has_thing_of_kind(int k) {
  for (int i = 1; i <= thing.last; ++i)
    if (thing[i].tick >= 1 && thing[i].item == k) return 1;
  return -1;
}
