// The information panels in the top-left corner of the island view: the
// islander, the building, a dug-up ruin and a fruit tree under the mouse or
// selected. They read the records and draw; the only writes are the ones the
// panels own: a selection whose record has gone is dropped, an islander taken
// by the UFO is deselected, and a Station without a load size gets 6.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/core/name_lists.h"
#include "game/core/surfaces.h"
#include "game/events/achievements.h"
#include "game/map/cells.h"
#include "game/map/crop_at.h"
#include "game/map/queries.h"
#include "game/world/census.h"
#include "game/sim/town/growth.h"
#include "game/sim/islanders/home.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stores.h"
#include "game/world/work_states.h"
#include "game/sim/work/build_points.h"
#include "game/ui/menus/facility_menus.h"
#include "game/core/map_tools.h"
#include "game/ui/menus/menu.h"
#include "game/ui/ui.h"
#include "game/core/ui_scale.h"
#include "platform/canvas.h"
#include "platform/font.h"

namespace {
// Panel units (scaled by scale_ui_by_175): left margin, width, height, line step.
constexpr int X = 5, W = 250, H = 90, L = 10;
// Panel tops in panel units. The box spans y-5 to y+H+5, so a panel at 6 covers 1..101 and one at
// 106 covers 101..201, and the two stacked boxes just meet.
constexpr int top_slot = 6, lower_slot = 106;

// Hovered panels are drawn dimmer than selected ones; level_marks tells the two apart by comparing
// against selected_text.
constexpr Color hovered_text = rgb(153, 153, 153);
constexpr Color selected_text = rgb(204, 204, 204);
constexpr Color border = rgb(128, 128, 128);
constexpr Color spouse_label = rgb(170, 153, 153);
// Below this age the panel shows any nonzero Int and the profile line; from this age on, Int shows
// only at 15 or more.
constexpr int school_age = 12;
constexpr int pregnancy_shown = 48;  // hours of pregnancy after which it shows
// Written into a Station's lv by kind_lines when that field is 0.
constexpr int station_default_load = 6;
// The request after which houses show their garbage.
constexpr int garbage_event = 113;

// Turns panel units into window pixels; every text() and text_right() coordinate goes through it,
// but draw_picture() takes pixels directly.
int u(int v) { return scale_ui_by_175(v); }
// Every panel draws on the canvas of surfaces.cg0.
Canvas& win() { return surfaces.cg0.canvas(); }
std::string num(int n) { return std::to_string(n); }

// Picture sizes: A for kinds and items in the text lines, B for small marks.
bool man_in_use(int m) { return m >= 1 && m <= man.last && !man[m].name.empty(); }

// ---- Text with cached measures ---------------------------------------------------

// The size a history line shrinks to, one point at a time, to fit the panel.
std::unordered_map<std::string, int> fit_cache;
// Looks up a font size in a cache keyed by the text, face, start size and width. On a miss it
// shrinks the size one point at a time until the text fits or reaches 1 point. For example, a line
// too wide at 10pt but fitting at 9pt returns 9, and the next frame with the same text and width
// gets 9 back without measuring.
int fitted_size(const std::string& text, FontSpec f, int width) {
  std::string key = text;
  // The 0x1F separator keeps the text apart from the font fields, so two different texts cannot
  // produce the same key.
  key += '\x1f';
  key += f.face + ',' + num(f.size_pt) + ',' + num(width);
  if (auto it = fit_cache.find(key); it != fit_cache.end()) return it->second;
  while (f.size_pt > 1 && text_width(f, text) > width) f.size_pt -= 1;
  // The cache is emptied all at once when it passes 1024 entries rather than evicting single keys,
  // which keeps its size bounded.
  if (fit_cache.size() > 1024) fit_cache.clear();
  fit_cache.emplace(std::move(key), f.size_pt);
  return f.size_pt;
}

// Resets face, size, weight and colour together. Callers that change only the size or colour
// afterwards rely on this reset to undo them.
void set_font(int size, Color colour, bool bold = true) {
  Canvas& c = win();
  c.font.face = ui_font_face();
  c.font.size_pt = size;
  c.font.bold = bold;
  c.font.color = colour;
  // A clear brush lets text draw over the black panel box without painting its own background.
  c.brush.clear = true;
}
// The normal panel text size: the 8pt base passed through get_font_size and scaled like the panel
// units.
int panel_font() { return u(get_font_size(8)); }
// A smaller variant of the same base size, scaled by scale_ui_by_14 instead of scale_ui_by_175.
int small_font() { return scale_ui_by_14(get_font_size(8)); }

// Text at panel units (x, y).
void text(int x, int y, const std::string& s) {
  // Empty strings are skipped so that optional parts cost nothing.
  if (!s.empty()) win().text_out(u(x), u(y), s);
}
// Text whose right end is at panel unit x; returns its left edge in window pixels.
int text_right(int x, int y, const std::string& s) {
  // The width is measured in the canvas's current font, so the caller must set the font before
  // calling. The left edge is returned even for an empty string, which is not drawn.
  Canvas& c = win();
  const int left = u(x) - c.text_width(s);
  if (!s.empty()) c.text_out(left, u(y), s);
  return left;
}

// A null result for an empty picture name lets callers skip drawing without checking the name
// themselves.
const Bitmap* picture(const std::string& name, int variant) {
  if (name.empty()) return nullptr;
  return &get_image(name, variant);
}
// Takes window pixels, unlike text(), so callers pass u() values or pixel offsets of their own.
void draw_picture(int wx, int wy, const std::string& name, int variant) {
  if (const Bitmap* b = picture(name, variant)) win().draw(wx, wy, *b);
}
// An item's picture at panel units (x, y).
void item_picture(int x, int y, int item) {
  // Item numbers outside 1..item_table.last, including 0 for an empty slot, draw nothing.
  if (item >= 1 && item <= item_table.last) draw_picture(u(x), u(y), item_table[item].pic, large_picture_variant());
}
// A kind's picture: as it is for a kind one cell wide, else shrunk into the box.
void kind_picture(const std::string& name, int cells_wide, int variant, int x1, int y1, int x2, int y2) {
  // With no picture name nothing is drawn. A one-cell kind keeps its natural size at (x1, y1); a
  // wider kind is squeezed into the box, so a three-cell building still fits the same small icon
  // space.
  const Bitmap* b = picture(name, variant);
  if (b == nullptr) return;
  if (cells_wide <= 1)
    win().draw(u(x1), u(y1), *b);
  else
    win().stretch_draw({u(x1), u(y1), u(x2), u(y2)}, *b);
}

// Draws the black rounded box behind a panel, from x 0 to X+W+5 (260 units) and from y-5 to y+H+5.
void panel_box(int y) {
  Canvas& c = win();
  c.pen.color = border;
  c.pen.width = 1;
  c.pen.visible = true;
  // The brush is made opaque only to fill the box, then cleared again at the end so the following
  // text stays transparent.
  c.brush.clear = false;
  c.brush.color = colors::black;
  c.round_rect(0, u(y - 5), u(X + W + 5), u(y + H + 5), u(5), u(5));
  c.brush.clear = true;
}

// ---- The islander panel ----------------------------------------------------------

// A name over an islander's head on the map, one cell above the figure.
void name_label(int m, Color colour) {
  // The label is horizontally centred on the figure, and its font comes from scale_ui_offset
  // rather than panel_font. It leaves that font on the canvas, which man_panel replaces with
  // set_font afterwards.
  const tman& p = man[m];
  Canvas& c = win();
  set_font(scale_ui_offset(get_font_size(8)), colour);
  const std::string name = get_man_name(m);
  // Subtracting half the name's width centres the name on the figure's window x.
  const int x = canvas_to_window_x(canvas_x(p.x)) - c.text_width(name) / 2;
  const int y = canvas_to_window_y(canvas_y(p.y + 2) - my.zoom);
  c.text_out(x, y, name);
}

// A target building in use gives "doing Build" while its done count is 0, and the building's name
// once it is nonzero. Without a target, only the five gathering jobs at work state gather or later
// give an activity; other jobs give an empty string. A speed of ±1 or ±2 then appends a marker,
// and other speeds append nothing. For example, a lumberjack gathering at speed -1 gives "doing
// Cut Tree Mov- Stm+".
std::string work_text(const tman& p) {
  std::string s;
  if (is_obj_in_use(p.target)) {
    s = obj[p.target].done == 0 ? pick_lang("doing Build", "建設中") : get_obj_name(p.target);
  } else if (p.work >= work_state::gather) {
    switch (p.job) {
      case job_id::lumber_jack:
        s = pick_lang("doing Cut Tree", "木を伐採中");
        break;
      case job_id::stone_mason:
        s = pick_lang("doing Break Stone", "石を採掘中");
        break;
      case job_id::herb_picker:
        s = pick_lang("doing Pick herb", "薬草を採集中");
        break;
      case job_id::mushroom_hunter:
        s = pick_lang("doing Hunt Mashroom", "キノコ狩り中");
        break;
      case job_id::grass_cutter:
        s = pick_lang("doing Cut Grass", "草刈り中");
        break;
      default:
        break;
    }
  }
  switch (p.speed) {
    case 1:
      s += pick_lang(" Mov+", " 移動+");
      break;
    case 2:
      s += pick_lang(" Mov++", " 移動++");
      break;
    case -1:
      s += pick_lang(" Mov- Stm+", " 移動- 腹持ち+");
      break;
    case -2:
      s += pick_lang(" Mov-- Stm++", " 移動-- 腹持ち++");
      break;
    default:
      break;
  }
  return s;
}

void satiety_hearts(const tman& p, int Y) {
  // Each 10 points of stomach fill one heart, capped at ten; for example, stomach 47 gives 4 full
  // and 6 empty hearts.
  const int full = std::clamp(p.stomach / 10, 0, 10);
  int variant = 1, step = 12, raise_full = 5, raise_empty = 5;
  // Screen mode 0 uses picture variant 6 with hearts 6 pixels apart raised 3. Mode 2 spaces them
  // 11 pixels apart and lifts full hearts 6. Any other mode uses 12 pixels and a lift of 5.
  if (my.screen_mode == 0) {
    variant = 6;
    step = 6;
    raise_full = raise_empty = 3;
  } else if (my.screen_mode == 2) {
    step = 11;
    raise_full = 6;
  }
  for (int n = 0; n < 10; ++n) {
    const bool is_full = n < full;
    // The step is in window pixels, added after u(5), so heart spacing does not follow the panel
    // scale.
    draw_picture(u(5) + n * step, u(Y + 15) - (is_full ? raise_full : raise_empty), is_full ? "heart.bmp" : "heart0.bmp",
                 variant);
  }
}

// Draws in a fixed order: head labels on the map, box, top line, right-hand marks, hearts, child
// profile, home, equipment, work, job, history and developer figures. The spouse's label is drawn
// only for a selected islander.
void man_panel(int m, int Y, bool selected) {
  const tman& p = man[m];
  const Color colour = selected ? selected_text : hovered_text;
  // Names over the heads on the map.
  const bool has_spouse = man_in_use(p.spouse);
  // The spouse's label goes down first, so the islander's own label is drawn over it where they
  // overlap.
  if (selected && has_spouse) name_label(p.spouse, spouse_label);
  name_label(m, colour);

  panel_box(Y);
  Canvas& c = win();
  set_font(panel_font(), colour);
  text(X, Y, get_man_name(m));
  text(75, Y, p.sex == 0 ? "<M>" : "<F>");
  std::string age = pick_lang("Age ", "年齢 ") + num(p.age);
  // Life span is shown only for the selected islander.
  if (selected) age += "/" + num(p.life_span);
  // For example, a 10-year-old with Int 3 shows it, while a 30-year-old with Int 14 does not.
  if ((p.age < school_age && p.intel >= 1) || p.intel >= 15) age += pick_lang(" Int:", " 知力:") + num(p.intel);
  text(95, Y, age);

  // The right end of the top line: spouse, pregnancy, illness.
  int used = 0;
  if (has_spouse) {
    const std::string spouse = get_man_name(p.spouse);
    // The spouse's name is right-aligned at W, and the marriage mark is placed its width to the
    // left of u(238).
    used = c.text_width(spouse);
    text_right(W, Y, spouse);
    draw_picture(u(238) - used, u(Y), "marry.bmp", small_picture_variant());
  }
  // The pregnancy mark and then the illness mark are placed at u(220) minus the space used so far,
  // and each adds its own width so the next one moves further left.
  if (p.pregnant >= pregnancy_shown) {
    const Bitmap& b = get_image("ninsin.bmp", small_picture_variant());
    c.draw(u(220) - used, u(Y), b);
    used += b.width();
  }
  if (p.ill >= 1) {
    const Bitmap& b = get_image("icon_ill.bmp", large_picture_variant());
    c.draw(u(220) - used, u(Y), b);
    used += b.width();
  }

  satiety_hearts(p, Y);

  if (p.age < school_age) {
    // The profile is clamped into 0..999 before indexing the name lists, so a negative or very
    // large value picks an end entry.
    const size_t k = static_cast<size_t>(std::clamp(p.profile, 0, 999));
    const std::string line = "(" + pick_lang("Attribute: " + profile_e_list[k], "個性: " + profile_list[k]) + ")";
    // The profile line uses a smaller 6pt base and greyer colours; the panel font is restored
    // right after.
    set_font(u(get_font_size(6)), selected ? rgb(136, 136, 136) : rgb(119, 119, 119));
    text_right(W, Y + 41, line);
    set_font(panel_font(), colour);
  }

  // Home.
  if (is_obj_in_use(p.house)) {
    const tbuild& hb = build_table[obj[p.house].build];
    // The home building's icon is squeezed into the box from X to 14, left of the home's name.
    kind_picture(hb.pic[4], hb.xw, small_picture_variant(), X, Y + 20, 14, Y + 29);
    text(17, Y + 20, get_obj_name(p.house));
  } else {
    text(17, Y + 20, pick_lang("homeless", "家なし"));
  }
  // Equipment, from the right.
  struct kit {
    const char* pic;
    int life;
  };
  // Slots run from the right: coat at 225, boots at 195 and tool at 165. A piece with life below 1
  // is skipped and leaves its place empty instead of moving the others.
  const kit kits[] = {{"manto_bouken.bmp", p.coat_life}, {"kutu.bmp", p.boots_life}, {"tool.bmp", p.tool_life}};
  for (size_t n = 0; n < std::size(kits); ++n) {
    if (kits[n].life < 1) continue;
    const int x = 225 - 30 * static_cast<int>(n);
    draw_picture(u(x), u(Y + 20), kits[n].pic, large_picture_variant());
    text(x + 16, Y + 20, num(kits[n].life));
  }
  // The bonus figures appear only in developer view.
  if (dev_view != 0) {
    if (p.monument_bonus >= 1) text(135, Y + 20, " 腹SAVE:" + num(p.monument_bonus));
    if (p.flag_bonus >= 1) text(95, Y + 20, " 腹BOOST:" + num(p.flag_bonus));
  }

  // Work and job.
  if (is_obj_in_use(p.target)) {
    const tbuild& wb = build_table[obj[p.target].build];
    kind_picture(wb.pic[4], wb.xw, large_picture_variant(), X, Y + 31, 14, Y + 40);
  }
  text(17, Y + 30, work_text(p));
  // The job is clamped into 0..skill_lv.last so that both the level lookup and the job name stay
  // in range.
  const int job = std::clamp(p.job, 0, p.skill_lv.last);
  text(X, Y + 40, get_job_name(job) + " Lv:" + num(p.skill_lv[job]));

  // History, newest at the bottom, each line shrunk to fit.
  for (int n = 1; n <= 3; ++n) {
    const std::string& line = p.log[n];
    if (line.empty()) continue;
    FontSpec f = c.font;
    f.size_pt = panel_font();
    c.font.size_pt = fitted_size(line, f, u(W));
    c.font.color = shift_color(colour, -20 * (n - 1));
    text(X, Y + 80 - 11 * (n - 1), line);
  }
  // Restores the size and colour that the history loop changed.
  set_font(panel_font(), colour);

  // Developer coordinates are drawn from x 255, at the right edge of the panel box and beyond it.
  if (dev_view != 0) {
    text(255, Y + 60, "  xy " + num(p.x) + "," + num(p.y));
    text(255, Y + 70, " xyn " + num(p.dest_x) + "," + num(p.dest_y));
    text(255, Y + 80, "xyn0 " + num(p.step_x) + "," + num(p.step_y));
    text(255, Y + 100, "xn1 " + num(p.draw_x) + "," + num(p.draw_y));
    text(255, Y + 110,
         "koudou:" + num(p.koudou) + " cuttree:" + num(p.work) + " home:" + num(p.home));
  }
}

// ---- The building panel ------------------------------------------------------------

struct building_view {
  // Index of the building record in obj.
  int i = 0;
  // Top of the panel in panel units, either top_slot or lower_slot.
  int Y = 0;
  Color colour = hovered_text;
  bool mouse_on_it = false;  // the cell under the mouse belongs to it
  // Filled by obj_panel after drawing the title; offering_lines starts its level marks just past
  // it.
  int title_end = 0;         // right end of the title, window pixels
};

// Progress of the cell under the mouse when that cell belongs to the building, otherwise of the
// building's origin cell (o.x, o.y).
int mouse_cell_grow(const building_view& v) {
  const tobj& o = obj[v.i];
  if (v.mouse_on_it) return map_d[my.xn][my.yn].grow;
  return map_d[o.x][o.y].grow;
}

// Workers and residents of building i, from one sweep over the islanders.
struct heads {
  int workers = 0, residents = 0;
};
// Counts named islanders targeting building i as workers and those housed in it as residents. One
// islander can count as both.
heads count_heads(int i) {
  heads h;
  for (int m = 1; m <= man.last; ++m) {
    const tman& p = man[m];
    if (p.name.empty()) continue;
    if (p.target == i) ++h.workers;
    if (p.house == i) ++h.residents;
  }
  return h;
}

// For non-ground buildings it lists each of the five material slots with the amount delivered,
// then overall progress. A ground work under the mouse shows the hovered cell's progress and the
// whole site's total. A ground work without materials that is not under the mouse shows only the
// total; one with materials that is not under the mouse shows neither. The worker line always
// follows.
void construction_lines(const building_view& v, const heads& h) {
  const tobj& o = obj[v.i];
  const tbuild& b = build_table[o.build];
  const int Y = v.Y;
  const bool ground = b.category == build_category::ground_work;
  const bool materials = b.sozai[0] > 0 || b.sozai[1] > 0 || b.sozai[2] > 0 || b.sozai[3] > 0 || b.sozai[4] > 0;
  const std::string building = pick_lang("building", "建設中") + ".. > ";
  // Total points for the site: cells times build_step. For example, a 3×2 field with step 10 needs
  // 60.
  const int size_points = o.xw * o.yw * b.build_step;
  auto material_row = [&](int j, int amount) {
    // Rows sit at Y+30 plus 10 per slot index, so an empty slot leaves a gap rather than moving
    // the later rows up.
    const int row = Y + 30 + 10 * j;
    item_picture(15, row - 2, b.sozai[static_cast<size_t>(j)]);
    text(31, row, get_item_name(b.sozai[static_cast<size_t>(j)]));
    const int need = b.sozai_num[static_cast<size_t>(j)];
    text(95, row, num(amount) + " / " + num(need));
    // "x" marks a material still short of its need.
    text(135, row, amount >= need ? pick_lang("done!", "完了!") : "x");
  };
  if (!ground) {
    text(10, Y + 18, pick_lang("Need material", "必要素材"));
    for (int j = 0; j < 5; ++j)
      if (b.sozai[static_cast<size_t>(j)] > 0) material_row(j, o.item_num[j]);
    text(15, Y + 70, building + num(get_obj_build_done(v.i)) + " / " + num(get_obj_build_need(v.i)));
  } else if (v.mouse_on_it) {
    const int grow = map_d[my.xn][my.yn].grow;
    if (materials) {
      text(X, Y + 18, pick_lang("Need material", "必要素材"));
      // The hovered cell's progress is capped at the need; for example, grow 7 with need 5 shows
      // "5 / 5 done!".
      material_row(0, std::min(grow, b.sozai_num[0]));
    }
    text(15, Y + 70,
         building + num(grow) + " / " + num(b.build_step) + pick_lang(" (all ", " (全体 ") +
             num(get_obj_stock_total_unfinished(v.i)) + " / " + num(size_points) + ")");
  } else if (!materials) {
    text(15, Y + 70,
         building + pick_lang("(all ", "(全体 ") + num(get_obj_stock_total_unfinished(v.i)) + " / " +
             num(size_points) + ")");
  }
  text(15, Y + 80,
       pick_lang("Build Worker", "建設労働者") + " " + num(h.workers) + " / " + num(get_obj_worker_max(v.i)));
}

// The people of a building in three rows, each column filling from the bottom up.
void people_grid(const building_view& v) {
  const tobj& o = obj[v.i];
  const tbuild& b = build_table[o.build];
  const int Y = v.Y;
  // Slot n goes to column n/3 (W/3 units apart) and to row n%3 counted upward from Y+80. So 0, 1
  // and 2 fill the first column bottom to top, and 3 starts the next column at the bottom.
  auto at = [&](int n, const std::string& s) { text(15 + (n / 3) * (W / 3), Y + 80 - 10 * (n % 3), s); };
  set_font(small_font(), v.colour);
  // Houses and ground works place each member by slot index, so an empty slot leaves a gap. Other
  // buildings pack the names together and may pad the rest with placeholders.
  const bool by_slot = b.is_house == 1 || b.category == build_category::ground_work;
  if (by_slot) {
    for (int n = 0; n <= o.member.last; ++n)
      if (man_in_use(o.member[n])) at(n, get_man_name(o.member[n]));
  } else {
    int n = 0;
    for (int s = 0; s <= o.member.last; ++s)
      if (man_in_use(o.member[s])) at(n++, get_man_name(o.member[s]));
    // For these kinds, vacant places up to the worker maximum are shown as "Worker : ------".
    if (b.category == build_category::gathering_centre || b.category == build_category::workshop ||
        b.facility_menu >= 1 || b.crop != 0) {
      const int places = get_obj_worker_max(v.i);
      while (n < places) at(n++, pick_lang("Worker : ------", "労働者 : ------"));
    }
  }
  set_font(panel_font(), v.colour);
}

// The level marks of fields and farms, and what they brought in.
void level_marks(const building_view& v) {
  const tobj& o = obj[v.i];
  const tbuild& b = build_table[o.build];
  const int Y = v.Y;
  // Selection is inferred from the colour chosen by draw_info_panel.
  const bool selected = v.colour == selected_text;
  const bool field = b.category == build_category::ground_work && b.crop != 0;
  const bool farm = b.category == build_category::animal_farm;
  if ((field || farm) && o.lv >= 1) {
    const char* big = field ? "icon_wakaba_big.bmp" : "icon_katiku_big.bmp";
    const char* small = field ? "icon_wakaba0.bmp" : "icon_katiku0.bmp";
    // The marks are raised 4 pixels above the title line in screen mode 2 and 1 pixel otherwise.
    const int top = u(Y) - (my.screen_mode == 2 ? 4 : 1);
    int x = u(255);
    for (int n = 2; n >= 0; --n) {
      const Bitmap& pic = get_image(n < o.lv ? big : small, 1);
      x -= pic.width();
      win().draw(x, top, pic);
    }
    const int lv = std::min(o.lv, 3);
    set_font(small_font(), field ? (selected ? rgb(153, 187, 153) : rgb(102, 136, 102))
                                 : (selected ? rgb(187, 170, 153) : rgb(136, 119, 102)));
    if (field)
      text_right(W + 5, Y + 11, pick_lang("<Lv" + num(o.lv) + " : Yield+" + num(10 * lv) + "%>",
                                          "<Lv" + num(o.lv) + " : 収穫+" + num(10 * lv) + "%>"));
    else
      text_right(W + 5, Y + 11, pick_lang("<Lv" + num(o.lv) + " : Product+" + num(20 * lv) + "%>",
                                          "<Lv" + num(o.lv) + " : 生産+" + num(20 * lv) + "%>"));
    set_font(panel_font(), v.colour);
  }
  // o.link is shown as the running total for fields, farms, fishers and hunters. For other kinds
  // the same field holds other things, such as the origin building in kind_lines or the offering
  // state.
  const std::string total = num(o.link) + ")";
  if (field) text(31, Y + 20, pick_lang("(Total harvest: ", "(合計収穫: ") + total);
  if (farm) text(15, Y + 40, pick_lang("(Total harvest: ", "(合計収穫: ") + total);
  if (o.build == build_kind::fisher_center || o.build == build_kind::fisher_center_ex)
    text(15, Y + 50, pick_lang("(Total got fishes: ", "(合計漁獲: ") + total);
  if (o.build == build_kind::hunter_center || o.build == build_kind::hunter_center_ex)
    text(15, Y + 50, pick_lang("(Total hunting: ", "(合計狩猟: ") + total);
}

// Formats with two decimals; the 32-byte buffer is ample for the values passed here.
std::string two_decimals(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// Figures some monuments show below their description.
void monument_statistics(int kind, int y) {
  // Builds the lines for the four kinds listed and draws them one L apart; any other kind returns
  // before drawing anything. The Mistery Circle line appears only once someone is missing.
  std::vector<std::string> lines;
  const auto people = [](int n) { return num(n) + pick_lang(" people", " 人"); };
  switch (kind) {
    case build_kind::mistery_circle:
      if (my.missing_people >= 1)
        lines.push_back(pick_lang("Total number of missing ", "行方不明者の合計 ") + people(my.missing_people));
      break;
    case build_kind::island_flag:
      lines.push_back(pick_lang("Total number of born babies ", "生まれた赤ちゃんの合計 ") + people(my.births));
      lines.push_back(pick_lang("Total number of deaths ", "亡くなった人の合計 ") + people(my.deaths));
      lines.push_back(pick_lang("Highest population record ", "最高人口記録 ") + people(my.top_population));
      break;
    case build_kind::womens_hall:
      lines.push_back(pick_lang("Woman ", "女性 ") + people(women) + pick_lang(" (Over16 ", " (16歳以上 ") +
                      people(women_16) + ")");
      lines.push_back(pick_lang("Married woman ", "既婚女性 ") + people(wives));
      lines.push_back(pick_lang("Number of pregnant people ", "妊婦の数 ") + people(mothers_due) +
                      pick_lang(" / birthrate ", " / 出生率 ") +
                      two_decimals(static_cast<double>(birthrate) / std::max(women, 1)) + "%");
      break;
    case build_kind::funeral_hall:
      lines.push_back(pick_lang("Total number of deaths ", "亡くなった人の合計 ") + people(my.deaths));
      lines.push_back(pick_lang("Accident death ", "事故死 ") + people(my.accident_deaths) +
                      pick_lang(" / Starvation ", " / 餓死 ") + people(my.hunger_deaths));
      lines.push_back(pick_lang("Disease death ", "病死 ") + people(my.illness_deaths) +
                      pick_lang(" / Meteo death > ", " / 隕石死 > ") + people(my.meteor_deaths) +
                      pick_lang(" / Bom death > ", " / 爆死 > ") + people(my.bomb_deaths));
      break;
    default:
      return;
  }
  for (const std::string& s : lines) {
    text(25, y, s);
    y += L;
  }
}

// The lines of a Port or a Dock about its request.
void request_lines(const building_view& v, int& y) {
  // Moves up 10 units first. The request row shows item[1] as delivered item_num[1] over needed
  // item_num[3]. The reward row appears when item[0] or item[2] is set. Its label switches to
  // "acquired" once item_num[0] + item_num[2] reaches 1, and its counts come from item_num[0] and
  // item_num[2] at lv 4, otherwise from item_num[4] and item_num[5].
  const tobj& o = obj[v.i];
  const bool dock = o.build == build_kind::dock;
  y -= 10;
  if (o.item[1] > 0) {
    text(15, y, dock ? pick_lang("Relief Material: ", "救援の品: ") : pick_lang("Request Material: ", "依頼の品: "));
    item_picture(94, y - 2, o.item[1]);
    text(112, y, num(o.item_num[1]) + " / " + num(o.item_num[3]));
    y += 12;
  }
  y += 3;
  if (o.item[0] <= 0 && o.item[2] <= 0) return;
  const bool got = o.item_num[0] + o.item_num[2] >= 1;
  text(15, y, got ? pick_lang("Reword acquired: ", "受け取った報酬: ") : pick_lang("Reword: ", "報酬: "));
  const bool received = o.lv == 4;
  if (o.item[0] > 0) {
    item_picture(94, y - 2, o.item[0]);
    std::string s = "x" + num(received ? o.item_num[0] : o.item_num[4]);
    if (dock) s += pick_lang(" / Ark +2", " / アーク +2");
    text(112, y, s);
  }
  if (o.item[2] > 0) {
    item_picture(134, y - 2, o.item[2]);
    text(152, y, "x" + num(received ? o.item_num[2] : o.item_num[5]));
  }
  y += L;
}

void kind_lines(const building_view& v, int& y) {
  // Takes the record as non-const because a Station's load size may be written. Each case moves y,
  // shared with the later sections, by its own amount.
  tobj& o = obj[v.i];
  switch (o.build) {
    case build_kind::ark_convert_factory: {
      y += 2 * L;
      Canvas& c = win();
      const int saved = c.font.size_pt;
      // This line uses 1.4 times the 10pt base without u() scaling; the previous size is put back
      // after it.
      c.font.size_pt = static_cast<int>(std::trunc(get_font_size(10) * 1.4));
      draw_picture(u(15), u(y - 2), "food.bmp", large_picture_variant());
      text(35, y,
           pick_lang("Required food value : ", "必要な食料値 : ") + num(o.food) + " / " + num(get_home_food_capacity(v.i)));
      c.font.size_pt = saved;
      y += 16;
      c.font.color = shift_color(v.colour, -50);
      text(15, y, pick_lang("(Total product: ", "(合計変換Ark: ") + num(o.link) + pick_lang(" Ark)", ")"));
      c.font.color = v.colour;
      y += L;
      break;
    }
    case build_kind::immigration_bureau:
      y += 2 * L + 16;
      win().font.color = shift_color(v.colour, -50);
      text(15, y, pick_lang("(Total immigrant: " + num(o.extra) + " " + " people)", "(合計移住者: " + num(o.extra) + " 人)"));
      win().font.color = v.colour;
      y += L;
      break;
    case build_kind::station: {
      // For a Station, lv doubles as the load size; a zero is replaced before display, so the
      // panel and later reads see 6.
      if (o.lv == 0) o.lv = station_default_load;
      text(15, y, pick_lang("Maximum transport quantity : ", "最大運搬量 : ") + num(o.lv));
      y += L;
      std::string load;
      // Loaded slots 0..2 are joined with " / ", for example "Wood x4 / Stone x2"; with none
      // loaded, the line is skipped.
      for (int s = 0; s <= 2; ++s) {
        if (o.item[s] <= 0) continue;
        if (!load.empty()) load += " / ";
        load += get_item_name(o.item[s]) + "x" + num(o.item_num[s]);
      }
      if (!load.empty()) {
        text(15, y, pick_lang("in transit : ", "運搬中 : ") + load);
        y += L;
      }
      break;
    }
    case build_kind::balloon_site: {
      // A balloon line appears only while slot 3 holds an item. o.extra names the balloon in thing
      // when it is in range and its tick is at least 1. link and lv name the origin and
      // destination buildings, and slots 3..5 list the cargo.
      if (o.item[3] <= 0) break;
      const int balloon = o.extra;
      const std::string balloon_name =
          balloon >= 1 && balloon <= thing.last && thing[balloon].tick >= 1 ? thing[balloon].name : "";
      text(15, y, pick_lang("in transit", "運搬中:" + balloon_name));
      y += L;
      const std::string from = is_obj_in_use(o.link) ? get_obj_name(o.link) : "";
      const std::string to = is_obj_in_use(o.lv) ? get_obj_name(o.lv) : "";
      for (int s = 3; s <= 5; ++s) {
        if (o.item[s] <= 0) continue;
        text(15, y, get_item_name(o.item[s]) + "x" + num(o.item_num[s]) + " : " + from + " > " + to);
        y += L;
      }
      break;
    }
    case build_kind::thermal_power_plant:
      text(15, y, pick_lang("Burning: ", "燃焼: ") + num(o.link));
      y += L;
      break;
    case build_kind::hydroelectric_station:
      // The line depends on is_obj_by_sea returning exactly 1.
      y += 4 * L;
      text(15, y, is_obj_by_sea(v.i) == 1 ? pick_lang("Running ", "稼働中 ")
                                           : pick_lang("Stopped because it is not adjacent to the water",
                                                       "水に接していないので停止中"));
      y += L;
      break;
    case build_kind::port:
    case build_kind::dock:
      request_lines(v, y);
      break;
    case build_kind::treasure_chest:
      // Moves up 8 units and lists the chest's item[0] with its count; description_lines omits the
      // description for a chest in this state.
      y -= 8;
      if (o.item[0] > 0) {
        text(15, y, pick_lang("Contents: ", "中身: "));
        item_picture(94, y - 2, o.item[0]);
        text(112, y, num(o.item_num[0]));
        y += L;
      }
      break;
    default:
      break;
  }
}

void offering_lines(const building_view& v, int& y) {
  // Only kinds with an offering item show this block. The level comes from my.offering_level for
  // the kind, clamped to 0..3, and lights that many of the three marks after the title.
  const tobj& o = obj[v.i];
  const tbuild& b = build_table[o.build];
  if (b.offer_item == 0) return;
  const int level = std::clamp(my.offering_level[o.build], 0, 3);
  // Three marks right of the title: the cleared levels lit.
  const int variant = my.screen_mode == 0 ? 6 : 1;
  int x = v.title_end + u(3);
  for (int n = 0; n < 3; ++n) {
    const Bitmap& mark = get_image(n < level ? "icon_osonae1.bmp" : "icon_osonae2.bmp", variant);
    win().draw(x, u(v.Y), mark);
    x += mark.width() + 1;
  }
  // "Stopped" is the default text and is replaced only for exactly running or cleared. Any other
  // state at or above running, or any state below it once offerings were given, shows "stopped".
  if (o.link >= offering_state::running || o.item_num[1] > 0) {
    std::string status = pick_lang("(During offering stop..)", "(お供え中断中..)");
    if (o.link == offering_state::running) status = pick_lang("(In offering)", "(お供え中)");
    if (o.link == offering_state::cleared) status = pick_lang("(Cleared offering)", "(お供え達成)");
    text(15, y, status);
    text(105, y, pick_lang("Offerings: ", "お供え物: "));
    item_picture(164, y - 2, o.item[1]);
    text(182, y, num(o.item_num[1]) + " / " + num(o.item_num[3]));
  } else {
    text(15, y, pick_lang("<you can give offerings>", "<お供え物ができます>"));
  }
  y += L;
  // The level's effect is right-aligned on the title line; Lv2 adds a range bonus only for kinds
  // with a radius.
  if (level == 1) {
    text_right(W + 5, v.Y, pick_lang("<Offerings Lv1 : Effect+1>", "<お供え物Lv1 : 効果+1>"));
  } else if (level == 2) {
    const bool range = b.radius > 0;
    text_right(W + 5, v.Y,
               pick_lang(std::string("<Offerings Lv2 : Effect+1") + (range ? ",Range+1" : "") + ">",
                         std::string("<お供え物Lv2 : 効果+1") + (range ? ",範囲+1" : "") + ">"));
  } else if (level == 3) {
    text_right(W + 5, v.Y, pick_lang("<Offerings LvMax : Effect+2,Range+2>", "<お供え物LvMax : 効果+2,範囲+2>"));
  }
}

void house_lines(const building_view& v, int& y) {
  const tobj& o = obj[v.i];
  const int Y = v.Y;
  // Stars appear once culture_level reaches 1. Environment over 10 lights that many stars out of
  // ten; for example, env 73 lights 7. Each mode's start offset is nine steps (117 = 9×13, 54 =
  // 9×6, 99 = 9×11), so the tenth star always starts at u(245).
  if (my.culture_level >= 1) {
    int variant = 1, step = 13, from = u(245) - 117;
    if (my.screen_mode == 0) {
      variant = 6;
      step = 6;
      from = u(245) - 54;
    } else if (my.screen_mode == 2) {
      step = 11;
      from = u(245) - 99;
    }
    const int lit = std::clamp(o.env / 10, 0, 10);
    for (int n = 0; n < 10; ++n) draw_picture(from + n * step, u(Y) + 1, n < lit ? "star.bmp" : "star0.bmp", variant);
    if (dev_view != 0) text_right(W, Y + 10, num(o.env));
  }
  draw_picture(u(15), u(y - 2), "food.bmp", large_picture_variant());
  text(32, y, num(o.food) + " / " + num(get_home_food_capacity(v.i)));
  draw_picture(u(95), u(y - 2), "wood_oki2.bmp", large_picture_variant());
  text(112, y, num(o.energy) + " / " + num(get_home_energy_capacity(v.i)));
  // Garbage is shown only after the request event has happened.
  if (my.event_state[garbage_event] >= 1) {
    draw_picture(u(175), u(y - 2), "icon_gomi.bmp", large_picture_variant());
    text(192, y, num(o.garbage) + " / " + num(get_home_garbage_capacity(v.i)));
  }
  y += 12;
  int n = 0;
  // Valid, named items sit five to a row, 40 units apart, each with the building's stock of it.
  for (int s = 0; s <= o.item.last; ++s) {
    const int k = o.item[s];
    if (k < 1 || k > item_table.last || item_table[k].name.empty()) continue;
    const int x = 15 + 40 * (n % 5);
    const int row = y + L * (n / 5);
    item_picture(x, row - 2, k);
    text(x + 20, row, num(get_obj_item_stock(v.i, k)));
    ++n;
  }
  // Rounds up to whole rows; for example, 7 items take 2 rows and 0 items take none.
  y += L * ((n + 4) / 5);
}

void product_lines(const building_view& v, int& y) {
  const tobj& o = obj[v.i];
  const tbuild& b = build_table[o.build];
  // Product n reads its count from item_num slot 0, 2 or 6.
  constexpr int slot_of[3] = {0, 2, 6};
  for (int n = 0; n < 3; ++n) {
    const int k = b.store_item[static_cast<size_t>(n)];
    if (k <= 0) continue;
    // The first product is followed by 12 units and the third is preceded by 12. With all three,
    // each sits 12 units below the previous one; with only the first and third, they are 24 apart.
    if (n == 2) y += 12;
    item_picture(15, y - 2, k);
    text(30, y, get_item_name(k));
    text(100, y, num(o.item_num[slot_of[n]]) + " / " + num(b.capacity));
    // A workshop's total output is shown after its first product in a smaller, dimmer font, and
    // the font is then restored whole.
    if (n == 0 && b.category == build_category::workshop) {
      Canvas& c = win();
      const FontSpec saved = c.font;
      c.font.size_pt = small_font();
      c.font.color = shift_color(v.colour, -50);
      text(155, y, pick_lang("(Total product: ", "(合計生産: ") + num(o.link) + ")");
      c.font = saved;
    }
    if (n == 0) y += 12;
  }
}

void ground_work_lines(const building_view& v, int& y, bool& people) {
  const tobj& o = obj[v.i];
  const tbuild& b = build_table[o.build];
  // A ground work without a crop hides the people grid and shows its store item. The hovered
  // cell's progress is added when the mouse is on it, and a total for the whole site follows.
  if (b.crop == 0) {
    people = false;
    const int k = b.store_item[0];
    item_picture(15, y - 2, k);
    text(31, y, get_item_name(k));
    if (v.mouse_on_it) text(95, y, num(map_d[my.xn][my.yn].grow) + " / " + num(b.capacity));
    y += L;
    text(15, y, pick_lang("total", "合計"));
    text(95, y, num(get_obj_stock_total(v.i)) + " / " + num(get_obj_capacity(v.i)));
    y += L;
    return;
  }
  y += 12;
  item_picture(15, y - 2, b.crop);
  // Growth is read from the hovered cell or the origin cell, as chosen in mouse_cell_grow, and
  // compared with the building's work time.
  text(31, y,
       get_item_name(b.crop) + pick_lang(" Grows ", " 成長 ") + num(mouse_cell_grow(v)) + " / " +
           num(get_obj_work_time(v.i)) + "pt");
  y += L;
  // A second crop only shows its picture and takes one more line.
  if (b.crop2 > 0) {
    item_picture(15, y - 2, b.crop2);
    y += L;
  }
}

void input_lines(const building_view& v, int& y) {
  const tobj& o = obj[v.i];
  const tbuild& b = build_table[o.build];
  // The first row pairs use_item[0] and use_item[1] with counts in item_num[1] and item_num[3].
  // The second row pairs use_item[2] and use_item[3] with item_num[4] and item_num[5]. A row with
  // neither item set takes no space.
  if (b.use_item[0] > 0 || b.use_item[1] > 0) {
    if (b.use_item[0] > 0) {
      text(15, y, pick_lang("Need Material: ", "必要材料: "));
      item_picture(94, y - 2, b.use_item[0]);
      text(112, y, num(o.item_num[1]) + " / " + num(b.use_num[0]));
    }
    if (b.use_item[1] > 0) {
      item_picture(170, y - 2, b.use_item[1]);
      text(188, y, num(o.item_num[3]) + " / " + num(b.use_num[1]));
    }
    y += L;
  }
  if (b.use_item[2] > 0 || b.use_item[3] > 0) {
    if (b.use_item[2] > 0) {
      item_picture(94, y - 2, b.use_item[2]);
      text(112, y, num(o.item_num[4]) + " / " + num(b.use_num[2]));
    }
    if (b.use_item[3] > 0) {
      item_picture(170, y - 2, b.use_item[3]);
      text(188, y, num(o.item_num[5]) + " / " + num(b.use_num[3]));
    }
    y += L;
  }
}

void description_lines(const building_view& v, int& y) {
  const tobj& o = obj[v.i];
  const tbuild& b = build_table[o.build];
  Canvas& c = win();
  const FontSpec saved = c.font;
  c.font.size_pt = small_font();
  // The description is wrapped to W-15 in the small font and left out for a chest that holds
  // something.
  if (!(o.build == build_kind::treasure_chest && o.item[0] > 0)) {
    for (const std::string& line : wrapped_cached(b.desc, c.font, u(W - 15))) {
      text(15, y, line);
      y += L;
    }
  }
  // The statistics start two lines below the description. y is not advanced past them, so nothing
  // that follows is pushed down by them.
  y += 2 * L;
  monument_statistics(o.build, y);
  c.font = saved;
}

// Sections are drawn in a fixed order, all sharing the running y. An unfinished stage shows only
// the construction lines, and a finished stage with done below 1 shows only the title.
void obj_panel(building_view v) {
  const tobj& o = obj[v.i];
  const tbuild& b = build_table[o.build];
  const int Y = v.Y;
  panel_box(Y);
  set_font(panel_font(), v.colour);
  Canvas& c = win();

  std::string title = get_obj_name(v.i);
  // A ground work under the mouse adds the hovered cell's coordinates to the title.
  if (b.category == build_category::ground_work && v.mouse_on_it)
    title += " (" + num(my.xn) + "," + num(my.yn) + ")";
  if (o.build == build_kind::island_flag)
    title += std::string("  <") + level_names[static_cast<size_t>(std::clamp(my.play_level, 0, 8))] + ">";
  kind_picture(b.pic[4], b.xw, large_picture_variant(), 3, Y - 2, 17, Y + 12);
  text(19, Y, title);
  // Recorded in window pixels for the offering marks; v is a copy, so only this call's sections
  // see the value.
  v.title_end = u(19) + c.text_width(title);

  const heads h = count_heads(v.i);
  if (o.stage < 3) {
    construction_lines(v, h);
    return;
  }
  if (o.done < 1) return;

  // Sections start two lines under the title; a Port's fuel line sits 3 units higher.
  int y = Y + 2 * L;
  if (b.fuel_use >= 1) {
    if (o.build == build_kind::port) y -= 3;
    text(15, y, pick_lang("Need Fuel: ", "必要燃料: "));
    draw_picture(u(94), u(y - 2), "wood_oki2.bmp", large_picture_variant());
    text(112, y, num(o.energy) + " / " + num(get_home_energy_capacity(v.i)));
    y += L;
  }
  input_lines(v, y);
  // Cleared only by ground works without a crop, which show stores instead of people.
  bool people = true;
  if (b.category == build_category::ground_work) {
    ground_work_lines(v, y, people);
  } else {
    if (b.is_house == 1) house_lines(v, y);
    y += 12;
    product_lines(v, y);
    if ((b.category == build_category::monument || b.category == build_category::public_building) &&
        b.facility_menu < 1)
      description_lines(v, y);
    kind_lines(v, y);
    offering_lines(v, y);
  }
  // Level marks and totals are drawn last for every finished building.
  if (people) people_grid(v);
  level_marks(v);
}

// ---- Ruins and fruit trees ---------------------------------------------------------------

void ruin_panel(int r, int Y, Color colour) {
  // The description's line count sets where the effect line goes: two lines below the title, then
  // the wrapped text, then two more lines.
  const truin& ru = ruin_table[r];
  panel_box(Y);
  set_font(panel_font(), colour);
  kind_picture(ru.pic, ru.xw, large_picture_variant(), 3, Y - 2, 17, Y + 12);
  text(19, Y, pick_lang("<Remain> ", "<遺跡> ") + ru.name);
  Canvas& c = win();
  c.font.size_pt = small_font();
  int y = Y + 2 * L;
  const std::vector<std::string>& lines = wrapped_cached(ru.desc, c.font, u(W - 15));
  for (const std::string& line : lines) {
    text(15, y, line);
    y += L;
  }
  c.font.size_pt = panel_font();
  y = Y + L * (2 + static_cast<int>(lines.size()) + 2);
  // Effect 0 gives 3 environment points per cell, so a 2×3 ruin shows +18. Effects 1 and 2 show
  // the ruin's power; other effects show no line.
  switch (ru.effect) {
    case 0:
      text(19, y, pick_lang("Environmental impact", "環境影響度") + " +" + num(ru.xw * ru.yw * 3));
      break;
    case 1:
      text(19, y, pick_lang("Fertility", "肥沃度") + " +" + num(ru.power));
      break;
    case 2:
      text(19, y, pick_lang("Fish catcht", "漁獲量") + " +" + num(ru.power));
      break;
    default:
      break;
  }
}

// Always drawn in the hovered colour, showing the hovered cell's growth against get_crop_grow_time
// for that cell.
void fruit_tree_panel(int kind, int Y) {
  const tbuild& b = build_table[kind];
  panel_box(Y);
  set_font(panel_font(), hovered_text);
  kind_picture(b.pic[4], b.xw, large_picture_variant(), 3, Y - 2, 17, Y + 12);
  text(19, Y, pick_lang("<Fruit tree> " + b.name, "<果樹> " + b.name_jp));
  text(19, Y + 2 * L,
       pick_lang("Grow:", "成長:") + " " + num(map_d[my.xn][my.yn].grow) + " / " +
           num(get_crop_grow_time(my.xn, my.yn)) + "pt.");
}
}  // namespace

void draw_info_panel() {
  // Nothing is drawn before a game has started.
  if (my.game_state == 0) return;
  // A selection whose record has gone is dropped; one taken by the UFO hides everything.
  if (sel_obj >= 1 && !is_obj_in_use(sel_obj)) sel_obj = -1;
  if (sel_man >= 1 && !man_in_use(sel_man)) sel_man = -1;
  if (sel_man >= 1 && man[sel_man].away >= 1) {
    sel_man = -1;
    return;
  }
  Canvas& c = win();
  // Pen, brush and font are saved here and put back at the end, so the panels' changes do not leak
  // into other drawing on cg0.
  const Pen saved_pen = c.pen;
  const Brush saved_brush = c.brush;
  const FontSpec saved_font = c.font;

  const bool menu_hovered = menu_hover > 0;
  const bool man_selected = sel_man >= 1;
  const bool obj_selected = sel_obj >= 1;
  const bool on_map = in_game_area(my.xn, my.yn);
  // The building on the cursor's cell, or -1 when the cursor is off the map or the cell holds no
  // building in use.
  const int cell_obj = on_map && is_obj_in_use(map_d[my.xn][my.yn].flug) ? map_d[my.xn][my.yn].flug : -1;

  // A selected islander always shows. A hovered one shows only while no menu item is hovered.
  int shown_man = man_selected ? sel_man : (menu_hovered ? -1 : hover_man);
  if (!man_in_use(shown_man)) shown_man = -1;

  int shown_obj = menu_hovered ? -1 : cell_obj;
  const bool choosing_route = tool_mode == map_tool::balloon_origin || tool_mode == map_tool::balloon_destination;
  // A selected building replaces the hovered one, except while a balloon route is being chosen, so
  // the cells being picked show instead.
  if (obj_selected && !choosing_route) shown_obj = sel_obj;

  // For example, with only an islander selected and the cursor on a building, the islander goes to
  // the top slot and the building to the lower one.
  const int other_y = man_selected ? lower_slot : top_slot;
  if (shown_man >= 1) {
    // With nothing selected, a hovered islander over a building moves down so the building can
    // take the top.
    const bool lower = obj_selected || (!man_selected && !obj_selected && cell_obj >= 1);
    man_panel(shown_man, lower ? lower_slot : top_slot, man_selected);
  }
  if (shown_obj >= 1) {
    building_view v;
    v.i = shown_obj;
    v.Y = other_y;
    // Only the selected building gets the brighter colour; a hovered one keeps the dim colour.
    v.colour = shown_obj == sel_obj ? selected_text : hovered_text;
    v.mouse_on_it = shown_obj == cell_obj;
    obj_panel(v);
  } else if (!menu_hovered) {
    const int cell_ruin = on_map ? map_d[my.xn][my.yn].ruin : 0;
    int ruin = -1;
    // A hovered ruin counts only once found; a selected ruin in range takes its place.
    if (cell_ruin >= 1 && cell_ruin <= ruin_table.last && ruin_table[cell_ruin].found != 0) ruin = cell_ruin;
    if (sel_ruin >= 1 && sel_ruin <= ruin_table.last) ruin = sel_ruin;
    if (ruin >= 1) {
      ruin_panel(ruin, other_y, ruin == sel_ruin ? selected_text : hovered_text);
    } else if (on_map && map_d[my.xn][my.yn].chip == ground_chip::field && map_d[my.xn][my.yn].flug == 0) {
      const int kind = get_crop_build_at(my.xn, my.yn);
      if (kind >= 1 && kind <= build_table.last) fruit_tree_panel(kind, other_y);
    }
  }
  c.pen = saved_pen;
  c.brush = saved_brush;
  c.font = saved_font;
}
