/*
 * Runs the map cursor each frame: it turns the mouse into cell and world coordinates, draws the
 * active tool's previews and commits its effect. update_map_cursor is the entry point. It clears
 * place_blocked and runs the tool-specific step (spreading an item, balloon picks or a gather
 * order). If the tool is still active, it then runs the footprint preview, the drag preview and
 * the drag commit in that order, so commit_rect sees the refusal state the previews set.
 * placement_allowed holds the per-kind rules, with bridges and shore buildings checked separately.
 * A destroy drag that would hit something is kept in destroy_x1..y2 until the confirm menu
 * answers.
 */
#include "game/ui/map/map_cursor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/core/resets.h"
#include "game/core/surfaces.h"
#include "game/effects/spawn.h"
#include "game/map/autotiles.h"
#include "game/map/cells.h"
#include "game/map/chip_attr.h"
#include "game/map/queries.h"
#include "game/map/renderer.h"
#include "game/map/routes.h"
#include "game/map/world_view.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/work/tools.h"
#include "game/sim/town/transport.h"
#include "game/world/work_states.h"
#include "game/ui/map/build_lists.h"
#include "game/core/map_tools.h"
#include "game/ui/menus/menu.h"
#include "game/ui/map/world_layers.h"
#include "platform/canvas.h"
#include "platform/random.h"

// The destroy rectangle awaiting confirmation, as inclusive cell bounds. pending_destroy_outline
// draws it while the confirm menu is open.
int destroy_x1 = 0, destroy_x2 = 0, destroy_y1 = 0, destroy_y2 = 0;

namespace {
constexpr Color destroy_outline = 0x99FF99;
constexpr Color radius_diamond = 0x775599;
constexpr Color origin_outline = 0x339999;
constexpr Color chosen_origin = 0x0099FF;
constexpr Color destination_outline = 0x007777;
constexpr Color destination_hovered = 0x993399;
constexpr Color prompt_colour = colors::lime;

// The width in pixels of the band at each canvas edge where edge_scroll moves the view.
constexpr int edge_band = 32;

Canvas& cg() { return surfaces.cg.canvas(); }
Canvas& bak() { return surfaces.bak.canvas(); }

bool is_sea(int x, int y) { return map_d[x][y].chip == ground_chip::sea; }

// Seeds take on bare ground or where only herbs, mushrooms or grass grow.
bool seeds_take(int chip2) {
  return chip2 == upper_chip::none || chip2 == upper_chip::herbs || chip2 == upper_chip::mushrooms || chip2 == upper_chip::grass;
}

// Cells 2..198 x 2..118: the tools leave the rim of the game area alone.
bool inside_rim(int x, int y) { return x >= 2 && x <= map_cols - 2 && y >= 2 && y <= map_rows - 2; }

// The index must be in range, named and not dead, so a stale sel_man fails.
bool islander_in_use(int i) { return i >= 1 && i <= man.last && !man[i].name.empty() && man[i].dead == 0; }
bool building_in_use(int i) { return i >= 1 && i <= obj.last && !obj[i].name.empty(); }

// Only ruins already found block the tools; an unfound ruin does not.
bool found_ruin_on(int x, int y) {
  const int r = map_d[x][y].ruin;
  return r != 0 && ruin_table[r].found != 0;
}

// A footprint outline between cell corners.
void outline_cells(Canvas& c, int x, int y, int xw, int yw) {
  // Cell canvas positions are centres, so half a cell is subtracted to reach corners. xw and yw
  // count cells, so a 1x1 box spans exactly one cell.
  const int m = masu_w();
  c.brush.clear = true;
  c.rectangle(cell_canvas_x(x) - m / 2, cell_canvas_y(y) - m / 2, cell_canvas_x(x + xw) - m / 2,
              cell_canvas_y(y + yw) - m / 2);
}

void outline_obj(Canvas& c, int i) { outline_cells(c, obj[i].x, obj[i].y, obj[i].xw, obj[i].yw); }

void diamond(Canvas& c, int cx, int cy, int d) {
  c.move_to(cx + d, cy);
  c.line_to(cx, cy + d);
  c.line_to(cx - d, cy);
  c.line_to(cx, cy - d);
  c.line_to(cx + d, cy);
}

void circle(Canvas& c, int cx, int cy, int r) {
  c.brush.clear = true;
  c.ellipse(cx - r, cy - r, cx + r, cy + r);
}

void prompt_line(Canvas& c, const std::string& text) {
  c.font.face = ui_font_face();
  c.font.size_pt = get_font_size(8);
  c.font.bold = false;
  c.font.color = prompt_colour;
  c.brush.clear = true;
  c.text_out(400 - c.text_width(text) / 2, 50, text);
}

// A rectangle of cells normalised and clipped to the game area.
struct cell_rect {
  int left, top, right, bottom;
};
// Runs from the drag anchor rect_x,rect_y to the cursor cell, and either end may be the top-left.
cell_rect drag_rect() {
  cell_rect r{std::min(rect_x, my.xn), std::min(rect_y, my.yn), std::max(rect_x, my.xn), std::max(rect_y, my.yn)};
  r.left = std::clamp(r.left, 0, map_cols - 1);
  r.right = std::clamp(r.right, 0, map_cols - 1);
  r.top = std::clamp(r.top, 0, map_rows - 1);
  r.bottom = std::clamp(r.bottom, 0, map_rows - 1);
  return r;
}

// Refused if any building overlaps the rectangle or any cell in it holds an obstacle for the kind.
bool rect_refused(int kind, const cell_rect& r) {
  return find_obj_at_rect(r.left, r.top, r.right, r.bottom) != -1 ||
         count_build_obstacles(kind, r.left, r.top, r.right, r.bottom) != 0;
}

// The buildings and bridge runs a destroy rectangle would take.
void outline_destroy_targets(Canvas& c, const cell_rect& r) {
  c.pen.color = destroy_outline;
  // Outlines every named building that touches the rectangle, then highlights the bridge runs
  // through its cells.
  for (int i = 1; i <= obj.last; ++i)
    if (!obj[i].name.empty() && is_cell_in_obj(i, r.left, r.top, r.right, r.bottom) == 1) outline_obj(c, i);
  for (int x = r.left; x <= r.right; ++x)
    for (int y = r.top; y <= r.bottom; ++y) {
      if (map_d[x][y].chip == ground_chip::bridge_row) draw_row_highlight(x, y);
      if (map_d[x][y].chip == ground_chip::bridge_column) draw_column_highlight(x, y);
    }
}

// ---- Open water, cached --------------------------------------------------------

// is_area_open floods the whole map; its answer only changes with the water, so
// it is kept per cell until the ground chips change.
struct open_water_cache {
  uint64_t stamp = 0;
  bool valid = false;
  // Indexed x * map_rows + y, one entry per cell.
  std::array<int8_t, map_cols * map_rows> answer{};  // 0 unknown, 1 open, -1 enclosed
} water_cache;

// Folds every ground chip into one value by xor and multiply, so changing a chip gives a new stamp
// and empties the cache.
uint64_t ground_stamp() {
  uint64_t h = 1469598103934665603ull;
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) h = (h ^ static_cast<uint64_t>(map_d[x][y].chip)) * 1099511628211ull;
  return h;
}

// The stamp reads the whole map, so a placement check takes it once, not per cell.
void check_water_cache() {
  const uint64_t stamp = ground_stamp();
  if (water_cache.valid && water_cache.stamp == stamp) return;
  // Every answer returns to 0, so each cell asks is_area_open again on its next query.
  water_cache.answer.fill(0);
  water_cache.stamp = stamp;
  water_cache.valid = true;
}

// After check_water_cache in the same placement check.
bool open_water_at(int x, int y) {
  // Cells outside the game area bypass the cache and are computed on every call.
  if (!in_game_area(x, y)) return is_area_open(x, y) == 1;
  int8_t& a = water_cache.answer[x * map_rows + y];
  if (a == 0) a = is_area_open(x, y) == 1 ? 1 : -1;
  return a == 1;
}

// ---- Placement rules ------------------------------------------------------------

bool bridge_anchor(int x, int y, int chip) {
  // A bridge end may rest on a bridge chip of the same direction, on a hill or on land.
  return map_d[x][y].chip == chip || is_hill_chip(x, y) == 1 || is_land_chip(x, y) == 1;
}

bool bridge_allowed(int kind, int x, int y) {
  // Bridges stand only on sea cells at least three cells in from every edge.
  if (!is_sea(x, y) || x < 3 || x > 197 || y < 3 || y > 117) return false;
  // A horizontal bridge needs an anchor at its left or right and sea above and below; the vertical
  // kind swaps the axes.
  if (kind == build_kind::bridge)
    return (bridge_anchor(x - 1, y, ground_chip::bridge_row) || bridge_anchor(x + 1, y, ground_chip::bridge_row)) &&
           is_sea(x, y - 1) && is_sea(x, y + 1);
  return (bridge_anchor(x, y - 1, ground_chip::bridge_column) || bridge_anchor(x, y + 1, ground_chip::bridge_column)) &&
         is_sea(x - 1, y) && is_sea(x + 1, y);
}

// Ports and the hydro station stand on clear land beside the sea; the port kinds
// also need that sea to reach the open ocean.
bool shore_allowed(int kind, int x, int y) {
  const tbuild& b = build_table[kind];
  // A zero footprint counts as one cell.
  const int xw = std::max(b.xw, 1), yw = std::max(b.yw, 1);
  const bool needs_open = kind != build_kind::hydroelectric_station;
  bool sea_beside = false;
  bool cache_checked = false;
  for (int i = x; i < x + xw; ++i)
    for (int j = y; j < y + yw; ++j) {
      const tcell& t = map_d[i][j];
      // Any footprint cell on sea, under a building, on a field, on a found ruin or with a chip2
      // whose tuuka is set refuses the whole placement.
      if (t.chip == ground_chip::sea || t.flug != 0 || t.chip == ground_chip::field || found_ruin_on(i, j) ||
          chip2_attr[t.chip2].tuuka != 0)
        return false;
      // Once a neighbour has qualified, later cells are only checked for clearance.
      if (sea_beside) continue;
      constexpr int dx[] = {1, -1, 0, 0};
      constexpr int dy[] = {0, 0, 1, -1};
      for (int d = 0; d < 4 && !sea_beside; ++d) {
        const int nx = i + dx[d], ny = j + dy[d];
        if (!is_sea(nx, ny)) continue;
        // Deferred until a sea neighbour appears, so footprints far from the sea never hash the
        // map.
        if (needs_open && !cache_checked) {
          check_water_cache();
          cache_checked = true;
        }
        // The hydro station accepts any sea cell beside it, while the port kinds need is_area_open
        // to report that cell as open.
        sea_beside = !needs_open || open_water_at(nx, ny);
      }
    }
  return sea_beside;
}
}  // namespace

// Only marks the cache invalid; the next check_water_cache empties it even if the stamp is
// unchanged.
void forget_open_water_cache() { water_cache.valid = false; }

namespace {
// On a new game the pending destroy rectangle is cleared and the water answers are dropped.
void reset_map_cursor() {
  destroy_x1 = destroy_x2 = destroy_y1 = destroy_y2 = 0;
  forget_open_water_cache();
}
[[maybe_unused]] const bool registered = register_state_reset(StateScope::game, reset_map_cursor);
}  // namespace

bool placement_allowed(int kind, int x, int y) {
  if (kind == build_kind::bridge || kind == build_kind::bridge_vertical) return bridge_allowed(kind, x, y);
  if (kind == build_kind::port || kind == build_kind::dock || kind == build_kind::immigration_bureau ||
      kind == build_kind::hydroelectric_station)
    return shore_allowed(kind, x, y);
  const tbuild& b = build_table[kind];
  // Example: a 2x3 kind at 10,20 checks cells 10..11 by 20..22.
  const int x2 = x + std::max(b.xw, 1) - 1, y2 = y + std::max(b.yw, 1) - 1;
  return find_obj_at_rect(x, y, x2, y2) == -1 && count_build_obstacles(kind, x, y, x2, y2) == 0;
}

namespace {
void highlight_run(int x, int y, int chip, int dx, int dy) {
  Canvas& c = bak();
  c.pen.color = get_blink_green();
  c.pen.width = 1;
  // Nothing is drawn unless the start cell itself has the run's chip.
  if (map_d[x][y].chip != chip) return;
  outline_cells(c, x, y, 1, 1);
  // Walks both ways from the start until the chip changes or the rim is reached.
  for (int s = -1; s <= 1; s += 2) {
    int i = x + s * dx, j = y + s * dy;
    while (inside_rim(i, j) && map_d[i][j].chip == chip) {
      outline_cells(c, i, j, 1, 1);
      i += s * dx;
      j += s * dy;
    }
  }
}
}  // namespace

void draw_row_highlight(int x, int y) { highlight_run(x, y, ground_chip::bridge_row, 1, 0); }
void draw_column_highlight(int x, int y) { highlight_run(x, y, ground_chip::bridge_column, 0, 1); }

namespace {
// ---- The per-frame steps ----------------------------------------------------------

void locate_cursor() {
  const int m = masu_w();
  // Adds the scroll's part-cell offset, scaled to the on-screen cell width m, to the mouse,
  // divides by m and adds the scroll's whole cells. With MapX a multiple of cell_px this is
  // mouse_x / m plus the first visible column.
  my.xn = (m * (my.MapX % cell_px) / cell_px + mouse_x) / m + pixel_to_cell(my.MapX);
  my.yn = (m * (my.MapY % cell_px) / cell_px + mouse_y) / m + pixel_to_cell(my.MapY);
  // xt and yt are world pixels: the mouse scaled from screen to world size, plus the camera.
  my.xt = static_cast<int>(std::trunc(static_cast<double>(cell_px) / m * mouse_x)) + my.cam_x;
  my.yt = static_cast<int>(std::trunc(static_cast<double>(cell_px) / m * mouse_y)) + my.cam_y;
  // Clamped to map_cols and map_rows inclusive, and to the world size for pixels.
  my.xn = std::clamp(my.xn, 0, map_cols);
  my.yn = std::clamp(my.yn, 0, map_rows);
  my.xt = std::clamp(my.xt, 0, world_w);
  my.yt = std::clamp(my.yt, 0, world_h);
}

void item_target_ring() {
  const bool confirming = menu_no == menu_id::use_confirm;
  if (pick_man_mode <= 0 && !confirming) return;
  Canvas& c = bak();
  c.pen.width = 1;
  // Green once an islander is hovered or selected, red while none is.
  c.pen.color = (hover_man > 0 || sel_man > 0) ? get_blink_green() : get_blink_red();
  // While confirming, the ring follows the selected islander, drawn slightly above its position.
  if (confirming && islander_in_use(sel_man))
    circle(c, canvas_x(man[sel_man].x), canvas_y(man[sel_man].y - 4), 24);
  else
    circle(c, mouse_x, mouse_y, 12);
  if (pick_man_mode > 0)
    prompt_line(c, pick_lang("Who do you use? Please specify the people you want to use",
                             "誰に使いますか? 使いたい人を指定して下さい"));
}

void bridge_hint() {
  if (tool_active > 0 && (sel_build == build_kind::bridge || sel_build == build_kind::bridge_vertical))
    prompt_line(cg(), pick_lang("[ T ] Key > You can change the direction", "[ T ]キー > 向きを変えられます"));
}

void end_tool() {
  tool_active = 0;
  tool_mode = map_tool::apply_kind;
}

// Seeds and other map items spread over a diamond of cells.
void spread_item() {
  Canvas& c = bak();
  c.brush.clear = true;
  c.pen.width = 2;
  c.pen.color = get_blink_green();
  bool commit = false;
  // A click is consumed here. The same loop that highlights the diamond then writes the cells.
  if (MOUSE_ON >= 1) {
    MOUSE_ON = 0;
    add_effect(cell_centre(my.xn), cell_centre(my.yn), effect::ripple, "");
    commit = true;
  }
  const titem& item = item_table[item_pick];
  const int r = item.effect_val;
  for (int i = my.xn - r; i <= my.xn + r; ++i)
    for (int j = my.yn - r; j <= my.yn + r; ++j) {
      // Keeps cells whose Manhattan distance is below r. With effect_val 3 that is distance up to
      // 2, which is 13 cells.
      if (std::abs(i - my.xn) + std::abs(j - my.yn) > r - 1) continue;
      if (!inside_rim(i, j)) continue;
      tcell& t = map_d[i][j];
      if (t.flug != 0 || found_ruin_on(i, j)) continue;
      // Only land whose upper chip is bare, herbs, mushrooms or grass takes the item's value as
      // its new chip2.
      if (!seeds_take(t.chip2) || t.chip != ground_chip::land) continue;
      c.rectangle(canvas_x(cell_px * i), canvas_y(cell_px * j), canvas_x(cell_px * i + cell_px),
                  canvas_y(cell_px * j + cell_px));
      if (!commit) continue;
      t.chip2 = item.value;
      redraw_cell(i, j);
      add_effect(cell_centre(i), cell_centre(j), effect::dust, "");
      add_effect(cell_centre(i), cell_centre(j), effect::rising_flames, "");
      // Each changed cell adds its own screen shake.
      add_screen_effect(0, 0, effect::screen_shake, "2");
    }
  if (!commit) return;
  // One item is spent per click, whether or not any cell in the diamond qualified.
  my.item_held[item_pick] -= 1;
  play_se("bom3.wav");
  play_se("happy.wav");
  tool_active = 0;
  item_pick = 0;
  // Returns to the item menu while any item kind is still held.
  if (count_held_item_kinds() >= 1)
    open_menu(menu_id::use_item);
  else
    close_menu();
}

void balloon_picks() {
  // A selected building that no longer exists cancels the tool with a refusal sound.
  if (!building_in_use(sel_obj)) {
    play_se("no.wav");
    end_tool();
    return;
  }
  const tobj& site = obj[sel_obj];
  Canvas& c = bak();
  c.brush.clear = true;
  c.pen.width = 2;
  c.pen.color = get_blink_red();
  bool marked = false;
  if (tool_mode == map_tool::balloon_origin) {
    // Origin step: only the cursor within the site's radius, in world pixels, counts. A building
    // there qualifies if its kind stores an item and balloon_can_send agrees.
    const int reach = cell_px * build_table[site.build].radius;
    if (get_distance(cell_px * my.xn, cell_px * my.yn, site.cx, site.cy) < reach)
      for (int i = 1; i <= obj.last; ++i) {
        if (obj[i].name.empty() || is_cell_in_obj(i, my.xn, my.yn, my.xn, my.yn) != 1) continue;
        if (build_table[obj[i].build].store_item[0] < 1 || !balloon_can_send(i)) continue;
        c.pen.color = origin_outline;
        outline_obj(c, i);
        marked = true;
      }
  } else {
    // Destination step: the origin comes from the site's link, and other finished buildings of the
    // origin's kind are offered.
    const int origin = site.link;
    if (building_in_use(origin)) {
      c.pen.color = chosen_origin;
      outline_obj(c, origin);
      marked = true;
      const Color pulse = shift_color(destination_outline, get_wave_offset(50, 10, 0));
      for (int i = 1; i <= obj.last; ++i) {
        tobj& o = obj[i];
        if (i == origin || o.name.empty() || o.done < 1 || o.build != obj[origin].build || !balloon_can_receive(i))
          continue;
        c.pen.color = pulse;
        outline_obj(c, i);
        // Destinations that are not ground work switch their gauge to stock while they are
        // offered.
        if (build_table[o.build].category != build_category::ground_work) o.gauge = gauge_asked::stock;
      }
      c.pen.color = get_blink_red();
      // A second pass picks out the destination under the cursor in its own colour.
      for (int i = 1; i <= obj.last; ++i) {
        const tobj& o = obj[i];
        if (i == origin || o.name.empty() || o.done < 1 || o.build != obj[origin].build) continue;
        if (is_cell_in_obj(i, my.xn, my.yn, my.xn, my.yn) != 1 || !balloon_can_receive(i)) continue;
        c.pen.color = destination_hovered;
        outline_obj(c, i);
      }
    }
  }
  // With nothing marked, only the cursor cell is outlined, in red.
  if (!marked) {
    c.pen.color = get_blink_red();
    outline_cells(c, my.xn, my.yn, 1, 1);
  }
}

struct gather_order {
  int mode, job;
  const char* en;
  const char* ja;
};
constexpr gather_order gather_orders[] = {
    {map_tool::gather_wood, job_id::lumber_jack, " < get wood order", " < 木材を集める命令"},
    {map_tool::gather_stone, job_id::stone_mason, " < get stone order", " < 石を集める命令"},
    {map_tool::gather_herbs, job_id::herb_picker, " < get herb order", " < 薬草を集める命令"},
    {map_tool::gather_mushrooms, job_id::mushroom_hunter, " < get mushroom order", " < キノコを集める命令"},
    {map_tool::gather_grass, job_id::grass_cutter, " < get grass order", " < 草を集める命令"},
};
// gather_all picks one of these five jobs at random for each order.
constexpr int gather_all_jobs[] = {job_id::lumber_jack, job_id::stone_mason, job_id::herb_picker,
                                   job_id::mushroom_hunter, job_id::grass_cutter};

void gather_order_at_cursor() {
  Canvas& c = bak();
  c.pen.width = 1;
  c.pen.color = get_blink_green();
  circle(c, canvas_x(my.xt), canvas_y(my.yt), 2 * masu_w());
  // Only an exact MOUSE_ON of 1 places the order.
  if (MOUSE_ON != 1) return;
  MOUSE_ON = 0;
  if (!islander_in_use(sel_man)) {
    // The islander died or left while the order was pending.
    play_se("no.wav");
    end_tool();
    return;
  }
  play_se("target.wav");
  const int m = sel_man;
  // The islander's current job is released before the new one is set.
  release_man_job(m);
  // The gather-all message is the default; a specific tool replaces it from gather_orders.
  std::string en = " < get all order", ja = " < 全部集める命令";
  if (tool_mode == map_tool::gather_all) {
    const int pick = random(5);
    set_man_job(m, gather_all_jobs[pick]);
    // Only gather_all sets order to 1.
    man[m].order = 1;
  } else {
    for (const gather_order& g : gather_orders)
      if (g.mode == tool_mode) {
        set_man_job(m, g.job);
        en = g.en;
        ja = g.ja;
      }
  }
  const std::string name = get_man_name(m);
  add_message_ex(name + en, name + ja, "silver", "", m, 0);
  // The work centre is the cursor cell, with a radius of 2.
  man[m].work = work_state::gather;
  man[m].work_cx = my.xn;
  man[m].work_cy = my.yn;
  man[m].work_r = 2;
  // -1 clears the selection once the order is given.
  sel_man = -1;
  end_tool();
  close_menu();
}

bool shows_cursor_box(int mode) {
  // Modes 0..4 by number, plus the tools listed, draw the cursor box.
  return (mode >= 0 && mode <= 4) || mode == map_tool::place_factory || mode == map_tool::bury ||
         mode == map_tool::place_event || mode == map_tool::place_public || mode == map_tool::put_item;
}

void footprint_preview() {
  const int m = masu_w();
  const int kind = sel_build;
  // The kind is clamped for the table read so that a kind of 0 or a stale value still reads a row.
  const tbuild& b = build_table[std::clamp(kind, 0, build_table.last)];
  Canvas& c = cg();
  // Event and public kinds and the ark-convert factory show their radius as a diamond centred on
  // the footprint.
  if ((tool_mode == map_tool::place_event || tool_mode == map_tool::place_public ||
       kind == build_kind::ark_convert_factory) &&
      b.radius > 0) {
    c.pen.width = 1;
    c.pen.color = radius_diamond;
    diamond(c, canvas_x(footprint_centre(pixel_to_cell(my.xt), b.xw)),
            canvas_y(footprint_centre(pixel_to_cell(my.yt), b.yw)), m * b.radius);
  }
  if (tool_mode == map_tool::place_center) {
    c.pen.width = 1;
    c.pen.color = get_blink_green();
    circle(c, canvas_x(my.xt), canvas_y(my.yt), m * b.radius);
  }
  // No box is drawn while a drag rectangle is active.
  if (!shows_cursor_box(tool_mode) || rect_on != 0) return;
  c.pen.width = 2;
  c.pen.color = get_blink_green();
  c.brush.clear = true;
  const int a = cell_canvas_x(my.xn) - m / 2, bb = cell_canvas_y(my.yn) - m / 2;
  int w = m, h = m;
  // Kinds placed one at a time get a full footprint box and the full placement rule. Dragged
  // kinds, apply_kind and put_item check obstacles at the cursor cell only, and the destroy tool
  // is never blocked here.
  if (tool_mode != map_tool::apply_kind && tool_mode != map_tool::put_item && b.area_drag < 1) {
    w = m * b.xw;
    h = m * b.yw;
    if (kind == build_kind::bridge || kind == build_kind::bridge_vertical)
      c.stretch_draw({a, bb, a + w, bb + h}, get_image(b.pic[4], 1));
    place_blocked = placement_allowed(kind, my.xn, my.yn) ? 0 : 1;
  } else if (tool_mode != map_tool::destroy && count_build_obstacles(kind, my.xn, my.yn, my.xn, my.yn) != 0) {
    place_blocked = 1;
  }
  if (place_blocked == 1) c.pen.color = get_blink_red();
  // Kind 0 draws no box.
  if (kind > 0) c.rectangle(a, bb, a + w, bb + h);
  if (kind == destroy_kind) {
    const cell_rect here{my.xn, my.yn, my.xn, my.yn};
    c.pen.width = 2;
    outline_destroy_targets(c, here);
  }
}

void drag_preview() {
  // Runs only while rect_mode is 1 and a drag is in progress (rect_on 1).
  if (rect_mode != 1 || rect_on != 1) return;
  const int m = masu_w();
  const cell_rect r = drag_rect();
  Canvas& c = cg();
  c.pen.width = 1;
  c.pen.color = get_blink_green();
  c.brush.clear = true;
  // The destroy tool is never refused; it outlines what it would take instead.
  if (sel_build == destroy_kind) {
    place_blocked = 0;
  } else {
    place_blocked = rect_refused(sel_build, r) ? 1 : 0;
    if (place_blocked == 1) c.pen.color = get_blink_red();
  }
  c.rectangle(cell_canvas_x(r.left) - m / 2, cell_canvas_y(r.top) - m / 2, cell_canvas_x(r.right) + m / 2,
              cell_canvas_y(r.bottom) + m / 2);
  if (sel_build == destroy_kind) outline_destroy_targets(c, r);
}

void redraw_around(const cell_rect& r) {
  // Also redraws a one-cell border around the rectangle, clipped to the game area.
  for (int x = r.left - 1; x <= r.right + 1; ++x)
    for (int y = r.top - 1; y <= r.bottom + 1; ++y)
      if (in_game_area(x, y)) redraw_cell(x, y);
}

// A cell may count more than once (a building on a road cell counts 2), but commit_rect only tests
// for zero.
int count_destroy_targets(const cell_rect& r) {
  int n = 0;
  for (int x = r.left; x <= r.right; ++x)
    for (int y = r.top; y <= r.bottom; ++y) {
      const tcell& t = map_d[x][y];
      if (t.flug != 0) n += 1;
      if (found_ruin_on(x, y)) n += 1;
      if (is_road_chip(x, y) == 1) n += 1;
      if (t.chip == ground_chip::flower_bed || t.chip == ground_chip::flower_shore || t.chip == ground_chip::rail ||
          t.chip == ground_chip::field || t.chip == ground_chip::bridge_row || t.chip == ground_chip::bridge_column)
        n += 1;
    }
  return n;
}

void commit_rect() {
  // A rect_on of 2 marks a finished drag; both paths below reset it to 0.
  if (rect_on != 2) return;
  const cell_rect r = drag_rect();
  const int kind = sel_build;
  MOUSE_ON = 0;
  // A refused rectangle cancels the drag with a sound and leaves the tool armed.
  if (kind != destroy_kind && rect_refused(kind, r)) {
    place_blocked = 1;
    rect_on = 0;
    play_se("no.wav");
    return;
  }
  rect_on = 0;
  if (kind == destroy_kind) {
    // A destroy rectangle with nothing to remove is applied at once. Otherwise its bounds are
    // kept, the tool is disarmed and the confirm menu opens.
    if (count_destroy_targets(r) == 0) {
      apply_tool_to_rect(destroy_kind, r.left, r.top, r.right, r.bottom);
      return;
    }
    destroy_x1 = r.left;
    destroy_x2 = r.right;
    destroy_y1 = r.top;
    destroy_y2 = r.bottom;
    tool_active = 0;
    open_menu(menu_id::destroy_confirm);
    return;
  }
  // One building spans the whole rectangle, and each cell is then applied with that building's
  // index.
  const int o = add_obj(kind, r.left, r.top, r.right, r.bottom);
  if (o < 0) return;  // the building table is full: add_obj has said so
  for (int x = r.left; x <= r.right; ++x)
    for (int y = r.top; y <= r.bottom; ++y) apply_tool_at(kind, o, x, y);
  // Field, farm and tree kinds also redraw the border around the rectangle.
  const int category = build_table[kind].category;
  if (category == build_category::ground_work || category == build_category::animal_farm ||
      category == build_category::fruit_tree)
    redraw_around(r);
}

void pending_destroy_outline() {
  if (menu_no != menu_id::destroy_confirm) return;
  Canvas& c = cg();
  const int m = masu_w();
  c.brush.clear = true;
  c.pen.width = 1;
  c.pen.color = destroy_outline;
  c.rectangle(cell_canvas_x(destroy_x1) - m / 2, cell_canvas_y(destroy_y1) - m / 2,
              cell_canvas_x(destroy_x2) + m / 2, cell_canvas_y(destroy_y2) + m / 2);
  outline_destroy_targets(c, {destroy_x1, destroy_y1, destroy_x2, destroy_y2});
}

void edge_scroll() {
  // Scrolls only with an armed tool, the mouse off the UI and menus, and outside creative mode.
  if (tool_active < 1 || mouse_on_ui != 0 || menu_hover > 0 || creative_mode != 0) return;
  // Speed grows with depth into the band: mouse_x 2 moves (32 - 2) / 10 = 3 per frame, while
  // mouse_x 25 moves 0.
  if (mouse_x < edge_band) my.x -= (edge_band - mouse_x) / 10;
  if (mouse_x > canvas_w - edge_band) my.x += (mouse_x - (canvas_w - edge_band)) / 10;
  if (mouse_y < edge_band) my.y -= (edge_band - mouse_y) / 10;
  if (mouse_y > canvas_h - edge_band) my.y += (mouse_y - (canvas_h - edge_band)) / 10;
}
}  // namespace

void update_map_cursor() {
  // Nothing runs, not even the cursor cell update, while game_state is 0.
  if (my.game_state == 0) return;
  locate_cursor();
  Canvas& c = cg();
  c.pen.width = 1;
  // A plain green while drag-scrolling, otherwise the blinking green, shifted by 50 in both cases.
  const Color green = shift_color(drag_scroll != 0 ? colors::green : get_blink_green(), 50);
  c.pen.color = green;
  c.brush.color = green;

  item_target_ring();
  bridge_hint();

  // Tools pause while a hint is open or the mouse is over the UI.
  if (tool_active > 0 && hint_open == 0 && mouse_on_ui == 0) {
    // The refusal describes this frame: only the footprint and drag rules set it.
    place_blocked = 0;
    switch (tool_mode) {
      case map_tool::spread_item:
        spread_item();
        break;
      case map_tool::balloon_origin:
      case map_tool::balloon_destination:
        balloon_picks();
        break;
      case map_tool::gather_wood:
      case map_tool::gather_stone:
      case map_tool::gather_herbs:
      case map_tool::gather_mushrooms:
      case map_tool::gather_grass:
      case map_tool::gather_all:
        gather_order_at_cursor();
        break;
      default:
        break;
    }
    // Checked again because spread_item, balloon_picks or a gather order may end the tool this
    // frame.
    if (tool_active > 0) {
      footprint_preview();
      drag_preview();
      commit_rect();
    }
  }
  // Drawn every frame, whether or not a tool is armed, while the confirm menu stays open.
  pending_destroy_outline();
  edge_scroll();
}

void apply_tool_to_rect(int kind, int x1, int y1, int x2, int y2) {
  destroy_drag_area = (x2 - x1) * (y2 - y1);
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) apply_tool_at(kind, -1, x, y);
  redraw_around({x1, y1, x2, y2});
}
