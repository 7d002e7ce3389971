/*
 * Draws the per-frame map marks and assigns islanders to gather marks. update_gather_points walks
 * the visible cells, draws each gather mark, recounts them into gather_mark_count, and on a
 * frame-staggered schedule hands each mark to serve_mark, which checks or picks its gatherer.
 * draw_man_marks outlines the selected islander, building, ruin and thing, while draw_obj_marks
 * draws building icons and gauges, the environment overlay and satiety bars. Each building's
 * gauge_state and gauge_time slots carry eased values and visibility flags from frame to frame.
 * The one-frame gauge request in o.gauge is cleared after each drawing. env_overlay returns to 0
 * on every game-scope state reset.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/core/resets.h"
#include "game/core/surfaces.h"
#include "game/map/autotiles.h"
#include "game/map/cells.h"
#include "game/map/world_view.h"
#include "game/sim/islanders/home.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/work/tools.h"
#include "game/world/work_states.h"
#include "game/ui/ui.h"
#include "game/ui/map/world_layers.h"
#include "platform/canvas.h"
#include "platform/clock.h"

namespace {
// A mark is served when frame_no % 50 equals its running count, so marks counted 1 to 49 are each
// served once every 50 frames.
constexpr int service_period = 50;
// Game milliseconds a gauge or satiety bar stays up after its last change.
constexpr int gauge_pause_ms = 999;

constexpr Color mark_ring = 0xCC9966;
constexpr Color gauge_frame = colors::gray;
constexpr Color food_fill = 0x0066CC;
constexpr Color fuel_fill = 0x3333CC;
constexpr Color stock_fill = 0x0077AA;
constexpr Color satiety_fill = 0x9933CC;

Canvas& cg() { return surfaces.cg.canvas(); }
Canvas& bak() { return surfaces.bak.canvas(); }

// Valid slots run 1..man.last, and a slot with an empty name is treated as unused.
bool islander_in_use(int i) { return i >= 1 && i <= man.last && !man[i].name.empty(); }

struct cell_span {
  int x1, x2, y1, y2;
};
// The cells the view shows, inside the given margins of the game area.
cell_span visible_cells(int lo_x, int hi_x, int lo_y, int hi_y) {
  // Converts the view's pixel edges to cells and clamps them to the margins, inclusive; a view
  // starting left of cell 1 gives x1 = max(that cell, 1) = 1.
  return {std::max(pixel_to_cell(my.MapX), lo_x), std::min(pixel_to_cell(my.MapX + map_wx()), hi_x),
          std::max(pixel_to_cell(my.MapY), lo_y), std::min(pixel_to_cell(my.MapY + map_wy()), hi_y)};
}

struct gather_job {
  int chip2a, chip2b, job;
  const char* en;
  const char* ja;
};
// Maps an upper chip (up to two variants per row) to the gathering job and its message in both
// languages.
constexpr gather_job gather_jobs[] = {
    {upper_chip::grass, upper_chip::grass, job_id::grass_cutter, " go to get grasses", " 草を集めに行く"},
    {upper_chip::tree, upper_chip::tree2, job_id::lumber_jack, " go to get woods", " 木を集めに行く"},
    {upper_chip::rock, upper_chip::rock2, job_id::stone_mason, " go to get stones", " 石を集めに行く"},
    {upper_chip::herbs, upper_chip::herbs, job_id::herb_picker, " go to get herbs", " 薬草を集めに行く"},
    {upper_chip::mushrooms, upper_chip::mushrooms, job_id::mushroom_hunter, " go to get mushrooms",
     " キノコを集めに行く"},
};

// Checks the gatherer a mark already has, or recruits one. A mark with a gatherer never recruits
// in the same pass, and a cell that now holds a building loses its mark.
void serve_mark(int x, int y) {
  tcell& t = map_d[x][y];
  if (t.gather_man != 0) {
    const int m = t.gather_man;
    // Drops a gatherer who is gone or working another cell, so the next service recruits again.
    if (!islander_in_use(m) || man[m].work_cx != x || man[m].work_cy != y) t.gather_man = 0;
    if (t.flug >= 1) {
      add_message_color("MAP " + std::to_string(x) + "," + std::to_string(y) +
                            ":there is building.so,erase gather point.",
                        "マップ " + std::to_string(x) + "," + std::to_string(y) + ":建物があるので採集地点を消します。",
                        "pink2");
      t.gather = 0;
      t.gather_man = 0;
    }
    return;
  }
  // Tries free men first, then diggers, then carpenters; with none found the mark waits for its
  // next turn.
  int m = find_near_free_man(x, y, 1, 0, job_id::free_man);
  if (m < 1) m = find_near_free_man(x, y, 0, 1, job_id::digger);
  if (m < 1) m = find_near_free_man(x, y, 0, 1, job_id::carpenter);
  if (m < 1) return;
  // The man's old job is released before any new one; if the cell's chip matches no table row he
  // gets no new job but is still sent to gather.
  release_man_job(m);
  for (const gather_job& g : gather_jobs)
    if (t.chip2 == g.chip2a || t.chip2 == g.chip2b) {
      set_man_job(m, g.job);
      const std::string name = get_man_name(m);
      add_message_ex(name + g.en, name + g.ja, "silver", "", m, 0);
    }
  man[m].work = work_state::gather;
  man[m].work_cx = x;
  man[m].work_cy = y;
  man[m].work_r = 1;
  // Recording the gatherer routes later services of this cell to the check branch above.
  t.gather_man = m;
}

// ---- Selection marks --------------------------------------------------------------

// Corner brackets around (cx, cy) reaching rx, ry.
void brackets(Canvas& c, int cx, int cy, int rx, int ry, int len) {
  for (int i = 0; i < 4; ++i) {
    const double a = (45 + 90 * i) * M_PI / 180;
    const int px = cx + static_cast<int>(std::trunc(std::cos(a) * rx));
    const int py = cy + static_cast<int>(std::trunc(std::sin(a) * ry));
    for (int e = 0; e < 2; ++e) {
      const double b = (180 + 90 * i + 90 * e) * M_PI / 180;
      c.move_to(px, py);
      c.line_to(px + static_cast<int>(std::trunc(std::cos(b) * len)),
                py + static_cast<int>(std::trunc(std::sin(b) * len)));
    }
  }
}

void diamond(Canvas& c, int cx, int cy, int d) {
  c.move_to(cx + d, cy);
  c.line_to(cx, cy + d);
  c.line_to(cx - d, cy);
  c.line_to(cx, cy - d);
  c.line_to(cx + d, cy);
}

// A clear brush leaves only the pen outline.
void hollow_ellipse(Canvas& c, int cx, int cy, int rx, int ry) {
  c.brush.clear = true;
  c.ellipse(cx - rx, cy - ry, cx + rx, cy + ry);
}

// Four dots circle the islander, turning one degree per frame unless the view is being
// drag-scrolled. With zoom 20, M = 16, giving 17 px across and trunc(17 * 0.65) = 11 px down.
void selected_islander() {
  if (!islander_in_use(sel_man)) return;
  const tman& m = man[sel_man];
  const int z = my.zoom, mw = masu_w();
  Canvas& b = bak();
  const int M = static_cast<int>(z * 0.8);
  for (int i = 0; i < 4; ++i) {
    const double a = (drag_scroll != 0 ? 90 * i : 90 * i - frame_no) * M_PI / 180;
    const int dx = static_cast<int>(std::trunc(std::cos(a) * (M + 1)));
    const int dy = static_cast<int>(std::trunc(std::sin(a) * static_cast<int>((M + 1) * 0.65)));
    b.pen = Pen{0xCC9900, 1, true};
    b.brush = Brush{shift_color(0xCC9900, 30), false};
    b.ellipse(m.draw_x + dx - 2, m.draw_y + dy - 2, m.draw_x + dx + 2, m.draw_y + dy + 2);
  }
  const int w = get_wave_offset(2, 10, 1);
  Canvas& c = cg();
  // The head icon bobs with the wave offset and cycles six frames, one step per three game frames.
  c.draw(m.draw_x - 8, m.draw_y - z - w - 12, get_sprite("anime_cry.bmp", (frame_no / 3) % 6, 0, 6, 1.0));
  if (m.target > 0 && m.target <= obj.last && !obj[m.target].name.empty())
    c.draw(canvas_x(obj[m.target].cx) - 14, canvas_y(obj[m.target].cy) - z / 2 - w - 6,
           get_image("leaf_work.bmp", 1));
  if (m.house > 0 && m.house <= obj.last && !obj[m.house].name.empty())
    c.draw(canvas_x(obj[m.house].cx) - 14, canvas_y(obj[m.house].cy) - z / 2 - w - 6,
           get_image("leaf_home.bmp", 1));
  // The work-area circle, work_r cells across, shows only for free men that have a work state.
  if (m.work > work_state::none && m.job == job_id::free_man) {
    b.pen = Pen{0x336633, 1, true};
    hollow_ellipse(b, cell_canvas_x(m.work_cx), cell_canvas_y(m.work_cy), mw * m.work_r, mw * m.work_r);
  }
  // Shown only while the islander is headed elsewhere: four 20-degree arcs around the destination,
  // spinning three degrees per frame.
  if (m.dest_x != m.x || m.dest_y != m.y) {
    const int cx = canvas_x(m.dest_x), cy = canvas_y(m.dest_y + 2) + static_cast<int>(z * 0.25);
    const int B = z / 3;
    const int rx = B + 1, ry = static_cast<int>((B + 1) * 0.7);
    b.pen = Pen{0x0099CC, 2, true};
    for (int i = 0; i < 4; ++i) {
      const int e = drag_scroll != 0 ? 90 * i : 90 * i - 3 * frame_no;
      const double a0 = e * M_PI / 180, a1 = (e + 20) * M_PI / 180;
      b.move_to(cx + static_cast<int>(std::cos(a0) * rx), cy + static_cast<int>(std::sin(a0) * ry));
      b.line_to(cx + static_cast<int>(std::cos(a1) * rx), cy + static_cast<int>(std::sin(a1) * ry));
    }
  }
  if (islander_in_use(m.spouse)) {
    const tman& s = man[m.spouse];
    c.draw(s.draw_x - 8, s.draw_y - z - w - 12, get_image("marry.bmp", 1));
  }
}

// An unfinished building (done 0) rings its members in one colour whatever its category;
// categories not listed fall back to the bracket colour.
Color member_ring(const tobj& o, int category, Color bracket) {
  if (o.done == 0) return 0x447799;
  switch (category) {
    case build_category::home_or_storage: return 0x444499;
    case build_category::ground_work: return 0x449955;
    case build_category::gathering_centre: return 0xAA6633;
    case build_category::workshop:
    case build_category::animal_farm: return 0xDD6666;
    default: return bracket;
  }
}

void selected_building() {
  if (sel_obj < 1 || sel_obj > obj.last || obj[sel_obj].name.empty()) return;
  const tobj& o = obj[sel_obj];
  const tbuild& k = build_table[o.build];
  const int z = my.zoom, m = masu_w();
  // Later tests override earlier ones, so a crop building is green even if it is also a house.
  Color colour = 0xCC6600;
  if (k.category == build_category::ground_work) colour = 0x777777;
  if (k.is_house != 0) colour = 0x0066CC;
  if (k.crop > 0) colour = 0x00CC00;
  Canvas& b = bak();
  b.pen = Pen{colour, 2, true};
  const int v = get_wave_offset(3, 3, 1), E = static_cast<int>(z * 0.8), L = static_cast<int>(z * 0.25);
  // Brackets grow with the footprint (0.8 zoom per cell) and pulse by the wave offset v.
  brackets(b, canvas_x(o.cx), canvas_y(o.cy), v + E * o.xw, v + E * o.yw, L + 1);
  b.pen = Pen{member_ring(o, k.category, colour), 1, true};
  for (int i = 0; i <= o.member.last; ++i) {
    const int w = o.member[i];
    if (islander_in_use(w)) hollow_ellipse(b, man[w].draw_x, man[w].draw_y, man[w].size, man[w].size);
  }
  // Monuments, public buildings and the ark convert factory show their radius as a diamond, every
  // other building as a circle.
  if (k.radius > 0) {
    if (k.category == build_category::monument || k.category == build_category::public_building ||
        o.build == build_kind::ark_convert_factory) {
      b.pen = Pen{0x775599, 1, true};
      diamond(b, canvas_x(o.cx), canvas_y(o.cy), m * k.radius);
    } else {
      b.pen = Pen{0x997755, 1, true};
      hollow_ellipse(b, canvas_x(o.cx), canvas_y(o.cy), m * k.radius, m * k.radius);
    }
  }
}

void selected_ruin_and_thing() {
  const int z = my.zoom, m = masu_w();
  const int v = get_wave_offset(3, 3, 1), E = static_cast<int>(z * 0.8), L = static_cast<int>(z * 0.25);
  Canvas& b = bak();
  // Ruins store a footprint, so the centre comes from footprint_centre rather than a stored
  // centre.
  if (sel_ruin >= 1 && sel_ruin <= ruin_table.last) {
    const truin& r = ruin_table[sel_ruin];
    const int cx = canvas_x(footprint_centre(r.x, r.xw)), cy = canvas_y(footprint_centre(r.y, r.yw));
    b.pen = Pen{0xCC6600, 2, true};
    brackets(b, cx, cy, v + E * r.xw, v + E * r.yw, L + 1);
    if (r.radius > 0) {
      b.pen = Pen{0x775599, 1, true};
      diamond(b, cx, cy, m * r.radius);
    }
  }
  // In dev mode, outlines every placed ruin (yellow) and treasure (aqua) from its cell rectangle.
  if (is_dev_mode() && dev_view > 0) {
    b.brush.clear = true;
    b.pen = Pen{colors::yellow, 1, true};
    for (int i = 1; i <= ruin_table.last; ++i) {
      const truin& r = ruin_table[i];
      if (r.placed == 1)
        b.rectangle(canvas_x(cell_px * r.x), canvas_y(cell_px * r.y), canvas_x(cell_px * (r.x + r.xw)),
                    canvas_y(cell_px * (r.y + r.yw)));
    }
    b.pen = Pen{colors::aqua, 1, true};
    for (int i = 1; i <= treasure_table.last; ++i) {
      const truin& r = treasure_table[i];
      if (r.placed == 1)
        b.rectangle(canvas_x(cell_px * r.x), canvas_y(cell_px * r.y), canvas_x(cell_px * r.x + cell_px),
                    canvas_y(cell_px * r.y + cell_px));
    }
  }
  // A thing is marked only while its tick is at least 1.
  if (sel_thing >= 1 && sel_thing <= thing.last && thing[sel_thing].tick >= 1) {
    const tman& t = thing[sel_thing];
    b.pen = Pen{0x66CC00, 2, true};
    brackets(b, canvas_x(t.x), canvas_y(t.y), v + E, v + E, L + 1);
  }
}

// ---- Building gauges ----------------------------------------------------------------

// A shown amount eases toward its value once per drawn frame.
void ease(int& shown, int value) {
  // Closes one eighth of the gap plus one per frame and never overshoots, since d / 8 + 1 <= d;
  // from 0 toward 100 it shows 13, then 24.
  const int d = value - shown;
  if (d > 0) shown += d / 8 + 1;
  if (d < 0) shown -= -d / 8 + 1;
  if (shown < 0) shown = 0;
}

// A 6 by 20 px frame ending 9 px above cy, with the fill rising from cy - 8; ratio 0.5 gives h =
// 10, filling cy - 18 to cy - 8.
void gauge(Canvas& c, int x, int cy, double ratio, Color fill) {
  c.pen = Pen{gauge_frame, 1, true};
  c.brush = Brush{colors::black, false};
  c.round_rect(x, cy - 29, x + 6, cy - 9, 6, 6);
  const int h = static_cast<int>(ratio * 20);
  c.pen = Pen{shift_color(fill, 30), 1, true};
  c.brush = Brush{fill, false};
  c.round_rect(x + 1, cy - 8 - h, x + 5, cy - 8, 2, 2);
}

// A visible flag clears one game second after the last change it shows.
void expire(tobj& o, int flag, int time) {
  if (o.gauge_state[flag] > 0 && get_game_msec_since(o.gauge_time[time]) > gauge_pause_ms) o.gauge_state[flag] = 0;
}

// A stock gauge at place x: follows `amount`, shown while it moves or is asked for.
void stock_gauge(Canvas& c, tobj& o, int x, int cy, int on, int shown, int time, int amount, int capacity,
                 bool asked) {
  // Change is measured against the eased shown value, so the timer restarts every frame until
  // easing catches up, and the gauge hides one second after that.
  if (amount != o.gauge_state[shown]) {
    o.gauge_state[on] = 1;
    o.gauge_time[time] = now_days();
  }
  expire(o, on, time);
  // Callers pass a capacity of at least 1.
  if (o.gauge_state[on] > 0 || asked) gauge(c, x, cy, static_cast<double>(o.gauge_state[shown]) / capacity, stock_fill);
  ease(o.gauge_state[shown], amount);
}

// Ten-point bands of the building's environment value, with a last band from 95.
Color env_bar_colour(int env) {
  if (env < 10) return colors::black;
  if (env < 20) return 0xAA0077;
  if (env < 30) return 0xAA4411;
  if (env < 40) return 0x995522;
  if (env < 50) return 0x776633;
  if (env < 60) return 0x448844;
  if (env < 70) return 0x228877;
  if (env < 80) return 0x009999;
  if (env < 90) return 0x11BBCC;
  if (env < 95) return 0x22CCDD;
  return 0x44EEFF;
}

void building_marks(int i) {
  tobj& o = obj[i];
  const tbuild& k = build_table[o.build];
  Canvas& c = cg();
  const int cx = canvas_x(o.cx), cy = canvas_y(o.cy);
  const int A = cx - 6, B = cx, C = cx + 6;
  if (o.full > 0) c.draw(canvas_x((o.x + o.xw) * cell_px - 5), canvas_y(o.y * cell_px - 1), get_image("full.bmp", 1));
  if (o.lock == 1 || o.lock == 2)
    c.draw(canvas_x((o.x + o.xw) * cell_px - 5), canvas_y(o.y * cell_px + 4),
           get_image(o.lock == 1 ? "lock0.bmp" : "lock.bmp", 1));

  // Capacity is floored at 1 so an empty-capacity home cannot divide by zero.
  if (o.gauge_state[food_gauge_on] > 0 || o.gauge == gauge_asked::food) {
    expire(o, food_gauge_on, food_gauge_time);
    gauge(c, A, cy, static_cast<double>(o.gauge_state[food_shown]) / std::max(get_home_food_capacity(i), 1), food_fill);
    ease(o.gauge_state[food_shown], o.food);
  }
  if (o.gauge_state[fuel_gauge_on] > 0 || o.gauge == gauge_asked::fuel) {
    expire(o, fuel_gauge_on, fuel_gauge_time);
    const int cap = std::max(get_home_energy_capacity(i), 1);
    gauge(c, B, cy, static_cast<double>(o.gauge_state[fuel_shown]) / cap, fuel_fill);
    ease(o.gauge_state[fuel_shown], o.energy);
    // The shown fuel is capped at capacity so the bar cannot outgrow its frame.
    o.gauge_state[fuel_shown] = std::min(o.gauge_state[fuel_shown], cap);
  }
  // The environment gauge is shown only on request and only while env_overlay is 0.
  if (o.gauge == gauge_asked::env && env_overlay == 0) gauge(c, C, cy, o.env * 0.01, env_bar_colour(o.env));
  if (o.done >= 1) {
    const int cap = std::max(k.capacity, 1);
    const bool asked = o.gauge == gauge_asked::stock;
    // Stored-item gauges show for buildings that use no items, or on request.
    const bool plain = k.use_item[0] == 0 || asked;
    if (k.store_item[0] > 0 && plain)
      stock_gauge(c, o, A, cy, gauge1_on, gauge1_shown, gauge1_time, o.item_num[0], cap, asked);
    if (k.store_item[1] > 0 && plain)
      stock_gauge(c, o, B, cy, gauge2_on, gauge2_shown, gauge2_time, o.item_num[2], cap, asked);
    if (k.store_item[2] > 0 && plain)
      stock_gauge(c, o, C, cy, gauge3_on, gauge3_shown, gauge3_time, o.item_num[6], cap, asked);
    if (k.offer_item > 0) {
      // Offered items reuse the third gauge's place and state, so with a third stored item both
      // feed the same slot.
      stock_gauge(c, o, C, cy, gauge3_on, gauge3_shown, gauge3_time, o.item_num[1], cap, asked);
      if (o.link == 1 && count_obj_workers(i) == 0)
        c.draw(canvas_x((o.x + o.xw) * cell_px - 5), canvas_y(o.y * cell_px - 1), get_image("icon_worker_non.bmp", 1));
    }
    // Ports and docks measure item_num[1] against item_num[3] (floored at 1) rather than the table
    // capacity.
    if (o.build == build_kind::port || o.build == build_kind::dock)
      stock_gauge(c, o, C, cy, gauge3_on, gauge3_shown, gauge3_time, o.item_num[1], std::max(o.item_num[3], 1),
                  asked);
  }
  // The request lasts one frame, so whatever asks for a gauge must set it again each frame.
  o.gauge = gauge_asked::none;
}

// Finer bands than env_pen's neighbour, around the neutral 50, with 0 in its own colour.
Color env_pen(int v) {
  if (v == 0) return 0x0000CC;
  if (v < 10) return 0x6600AA;
  if (v < 20) return 0xAA0099;
  if (v < 30) return 0xBB2233;
  if (v < 35) return 0xAA4411;
  if (v < 40) return 0x885522;
  if (v < 45) return 0x776633;
  if (v < 50) return 0x557733;
  if (v < 55) return 0x448844;
  if (v < 60) return 0x33906A;
  if (v < 65) return 0x2C9489;
  if (v < 70) return 0x229999;
  if (v < 80) return 0x11BBCC;
  if (v < 90) return 0x44DDE0;
  return 0xAAFFFF;
}

void environment_overlay() {
  if (env_overlay != 1) return;
  const int m = masu_w();
  // Smaller cells: one rectangle per 2 x 2 or 3 x 3 block.
  const int step = m >= 16 ? 1 : (m >= 8 ? 2 : 3);
  // Margins 1..197 by 1..116 bound the cells read, including the block's extra cells.
  const cell_span v = visible_cells(1, 197, 1, 116);
  Canvas& c = cg();
  c.brush.clear = true;
  for (int x = v.x1; x <= v.x2; ++x)
    for (int y = v.y1; y <= v.y2; ++y) {
      // Only a block's top-left cell draws, with the integer average of its step x step cells.
      if (x % step != 0 || y % step != 0) continue;
      int value = 0;
      for (int i = 0; i < step; ++i)
        for (int j = 0; j < step; ++j) value += map_d[x + i][y + j].env;
      value /= step * step;
      // An average of exactly 50 is left undrawn.
      if (value == 50) continue;
      c.pen = Pen{env_pen(value), 1, true};
      // Single cells are inset by 1 px, blocks by 3 px, so neighbouring outlines don't touch.
      const int inset = step == 1 ? 1 : 3, far = cell_px * step - inset;
      c.rectangle(canvas_x(cell_px * x + inset), canvas_y(cell_px * y + inset), canvas_x(cell_px * x + far),
                  canvas_y(cell_px * y + far));
    }
}

void satiety_gauges() {
  Canvas& c = cg();
  for (int i = 1; i <= man.last; ++i) {
    tman& m = man[i];
    // Bars show for islanders who ate recently, or for everyone while dev_speed is positive.
    if (m.name.empty() || (m.ate <= 0 && dev_speed <= 0)) continue;
    // The ate flag clears one second after the meal, but the bar is still drawn this frame.
    if (m.ate > 0 && get_game_msec_since(m.eat_time) > gauge_pause_ms) m.ate = 0;
    c.pen = Pen{gauge_frame, 1, true};
    c.brush = Brush{colors::black, false};
    c.rectangle(m.draw_x - 3, m.draw_y - m.size - 20, m.draw_x + 3, m.draw_y - m.size);
    // The stomach value scales to 20 px, with 50 filling 10 px.
    const int h = static_cast<int>(m.stomach * 0.01 * 20);
    c.brush = Brush{satiety_fill, false};
    c.fill_rect({m.draw_x - 2, m.draw_y - m.size - h, m.draw_x + 2, m.draw_y - m.size});
  }
}
}  // namespace

void update_gather_points() {
  // While the game hasn't started or a message box or hint is open, marks are neither drawn nor
  // served, and the count keeps its last value.
  if (my.game_state <= 1 || msgbox_state > 0 || hint_open > 0) return;
  const cell_span v = visible_cells(2, 197, 2, 116);
  // Recounted from zero each frame, so only visible marks count toward the limit.
  gather_mark_count = 0;
  Canvas& c = cg();
  for (int x = v.x1; x <= v.x2; ++x)
    for (int y = v.y1; y <= v.y2; ++y) {
      tcell& t = map_d[x][y];
      if (t.gather != 1) continue;
      gather_mark_count += 1;
      c.draw(canvas_x(cell_px * x + 11), canvas_y(cell_px * y + 11),
             get_image(t.gather_man != 0 ? "batu2.bmp" : "batu.bmp", 1));
      // Hovering a mark rings its gatherer.
      const bool over = canvas_x(cell_px * x) <= mouse_x && mouse_x < canvas_x(cell_px * x + cell_px) &&
                        canvas_y(cell_px * y) <= mouse_y && mouse_y < canvas_y(cell_px * y + cell_px);
      if (over && islander_in_use(t.gather_man)) {
        const tman& m = man[t.gather_man];
        c.pen = Pen{mark_ring, 1, true};
        hollow_ellipse(c, m.draw_x, m.draw_y, m.size, m.size);
      }
      // The running count staggers services so at most one mark is served per frame.
      if (frame_no % service_period == gather_mark_count) serve_mark(x, y);
    }
}

void draw_man_marks() {
  // With the map box shown, lays out 47 road autotile pictures (indices 1..47) in an 8-column grid
  // at 64 px spacing.
  if (surfaces.map_box.visible) {
    Canvas& c = cg();
    for (int i = 0; i < 47; ++i) {
      const int x = 100 + 64 * (i % 8), y = 100 + 64 * (i / 8);
      c.stretch_draw({x, y, x + 32, y + 32}, auto_road_pic[i + 1]);
    }
  }
  selected_islander();
  selected_building();
  selected_ruin_and_thing();
}

void draw_obj_marks() {
  for (int i = 1; i <= obj.last; ++i)
    if (!obj[i].name.empty()) building_marks(i);
  environment_overlay();
  satiety_gauges();
}

// At 1 the environment overlay draws, and any nonzero value hides the per-building environment
// gauge.
int env_overlay = 0;

namespace {
void reset_env_overlay() { env_overlay = 0; }
// Registered during static initialisation so every game-scope reset turns the overlay off.
[[maybe_unused]] const bool env_overlay_registered = register_state_reset(StateScope::game, reset_env_overlay);
}  // namespace
