/*
 * Draws developer overlays onto the cg canvas: a block of cursor, camera and drag state, the
 * route-search cost of each visible cell, census lines, an fps label and a row of animated sprite
 * previews. draw_debug_info runs only in scene 0 under dev mode. The view lines and route grid
 * need dev_view 1, and the census lines need dev_speed or dev_view of at least 1. draw_editor_info
 * shows fps under its own dev check, and it draws the previews whenever the map box is visible,
 * without any dev check.
 */
#include <cstdio>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/core/surfaces.h"
#include "game/map/cells.h"
#include "game/map/routes.h"
#include "game/map/world_view.h"
#include "game/world/census.h"
#include "game/ui/menus/menu.h"
#include "game/ui/map/world_layers.h"
#include "platform/canvas.h"

namespace {
constexpr Color debug_text = rgb(153, 153, 153);
constexpr Color census_text = rgb(128, 128, 128);
// Route costs the search marks specially: the start, and cells the back-trace took.
constexpr int route_start = 0;
constexpr int route_taken = 999;

std::string n(int v) { return std::to_string(v); }

void view_lines(Canvas& c) {
  const int m = masu_w();
  const int xn = my.xn, yn = my.yn;
  // ruin and flug read as 0 when the cursor cell lies outside the game area, so no out-of-range
  // cell is read.
  const int ruin = in_game_area(xn, yn) ? map_d[xn][yn].ruin : 0;
  const int flug = in_game_area(xn, yn) ? map_d[xn][yn].flug : 0;
  const int px = canvas_x(my.cam_x + mouse_x), py = canvas_y(my.cam_y + mouse_y);
  const std::string lines[] = {
      "my.x:" + n(my.x) + " my.y:" + n(my.y) + " / masu_w:" + n(m) + " map_wx:" + n(map_wx()) + "," + n(map_wy()),
      "MapX:" + n(my.MapX) + " MapY:" + n(my.MapY) + " / mapx16:" + n(my.MapX / 16) + " mapy16:" + n(my.MapY / 16) +
          " / Drug:" + n(Drug) + " Z:" + n(Z) + " Group:" + n(menu_no),
      "my.xn = " + n(xn) + " my.yn = " + n(yn) + "my.x= " + n(my.x) + " my.y= " + n(my.y) + " MOUSE_ON=" + n(MOUSE_ON),
      "my.xt = " + n(my.xt) + " my.yt = " + n(my.yt) + " ruin[" + n(xn) + "," + n(yn) + "]=" + n(ruin) +
          " anime_Cg_n:" + n(anime_Cg_n) + " icon_cg_n:" + n(icon_cg_n),
      "rect_on = " + n(rect_on) + " rect_x = " + n(rect_x) + " rect_y =  " + n(rect_y) + " npc_visible:" +
          n(npc_visible) + " man_visible:" + n(man_visible) + " map_d[x,y].obj=" + n(flug),
      "mouse_x = " + n(mouse_x) + "," + n(mouse_y) + " / mouse_x0 = " + n(mouse_x0) + "," + n(mouse_y0) +
          " / mouse_x / 16 = " + n(mouse_x / 16) + "," + n(mouse_y / 16) + " / mouse_x/w " + n(mouse_x / m) +
          " mouse_y/w " + n(mouse_y / m),
      "canvas_x(mouse_x) = " + n(px) + "(" + n(px / m) + ")," + n(py) + "(" + n(py / m) +
          ") / canvas_x(mouse_x0) = " + n(canvas_x(my.cam_x + mouse_x0)) + "," + n(canvas_y(my.cam_y + mouse_y0)) +
          " mouse_drug_start_x=" + n(mouse_drug_start_x) + "," + n(mouse_drug_start_y),
  };
  c.brush = Brush{colors::black, false};
  c.font.color = debug_text;
  int y = 0;
  for (const std::string& line : lines) {
    c.text_out(120, y, line);
    // The lines start at x 120 on the top edge and are 8 px apart.
    y += 8;
  }
}

void route_grid(Canvas& c) {
  c.brush.clear = true;
  const int wx = map_wx(), wy = map_wy();
  for (int x = 0; x <= map_cols; ++x)
    for (int y = 0; y <= map_rows; ++y) {
      const int cost = route_cost_at(x, y);
      // Cells with a cost of -1 are skipped, so only cells the route search gave a cost are
      // labelled.
      if (cost == -1) continue;
      const int px = x * cell_px, py = y * cell_px;
      // Only cells whose whole square lies inside the visible map window are labelled; a partly
      // visible edge cell is left out.
      if (px < my.MapX || my.MapX + wx < px + cell_px || py < my.MapY || my.MapY + wy < py + cell_px) continue;
      std::string text = n(cost);
      c.font.color = colors::white;
      if (cost == route_start) {
        text = "S";
        c.font.color = colors::blue;
      } else if (cost == route_taken) {
        text = "*";
        c.font.color = colors::yellow;
      }
      c.text_out(cell_canvas_x(x), cell_canvas_y(y), text);
    }
}

void census_lines(Canvas& c) {
  char rate[32];
  // Divides by 1 when there are no women, so the rate shows birthrate itself instead of dividing
  // by zero. Example: birthrate 3 with women 0 gives 3.00.
  std::snprintf(rate, sizeof rate, "%.2f", static_cast<double>(birthrate) / (women > 0 ? women : 1));
  c.font.color = census_text;
  c.brush = Brush{colors::black, false};
  const bool ja = my.lang == 1;
  c.text_out(320, 80,
             ja ? "女性人数 > " + n(women) + "人 (16歳以上 " + n(women_16) + " 人 / 47歳以下 " + n(women_young) + "人)"
                : "Woman " + n(women) + " people (Over16 " + n(women_16) + " people)");
  c.text_out(320, 90,
             ja ? "既婚女性 > " + n(wives) + "人 / 理論的妊娠可能女性 " + n(fertile_women) + "人"
                : "Married woman " + n(wives) + " people");
  c.text_out(320, 100,
             ja ? "妊娠中の女性 > " + n(mothers_due) + "人 / 出生率 > " + rate + "%"
                : "Number of pregnant people " + n(mothers_due) + " people / birthrate " + rate + "%");
}
}  // namespace

void draw_debug_info() {
  // Nothing is drawn outside scene 0 or without dev mode, so the font settings below stay
  // untouched then.
  if (scene != 0 || !is_dev_mode()) return;
  Canvas& c = surfaces.cg.canvas();
  c.font.face = ui_font_face();
  c.font.size_pt = get_font_size(8);
  c.font.bold = false;
  if (dev_view == 1) {
    view_lines(c);
    route_grid(c);
  }
  if (dev_speed >= 1 || dev_view >= 1) census_lines(c);
}

void draw_editor_info() {
  Canvas& c = surfaces.cg.canvas();
  if (my.game_state == 0 && dev_view >= 1 && is_dev_mode()) {
    c.font.face = ui_font_face();
    c.font.size_pt = get_font_size(8);
    c.font.color = colors::silver;
    c.brush.clear = true;
    const std::string text = "(" + fps_text + ")";
    // Right-aligned on the top row by measuring the text first.
    c.text_out(canvas_w - c.text_width(text), 0, text);
  }
  if (!surfaces.map_box.visible) return;
  c.brush = Brush{colors::white, false};
  c.pen = Pen{colors::white, 1, true};
  // The box under the previews is filled white with a white pen.
  c.rectangle(0, 0, 500, 100);
  struct preview {
    const char* sheet;
    int frames;
  };
  constexpr preview previews[] = {
      {"deer_anime.bmp", 4},         {"1human_anime_child_f.bmp", 6},      {"human_anime_front.bmp", 6},
      {"hiyoko_anime.bmp", 4},       {"human_anime_child_dance.bmp", 6},   {"human_anime_child_front_f.bmp", 6},
      {"chicken_anime.bmp", 4},      {"human_anime_front_f.bmp", 6},       {"1human_anime_child.bmp", 6},
      {"cow_anime.bmp", 4},
  };
  int x = 40;
  for (const preview& p : previews) {
    // (frame_no / 4) % frames advances one frame every four ticks at scale 2. Example: frame_no 26
    // on a 6-frame sheet gives frame 0.
    c.draw(x, 10, get_sprite(p.sheet, (frame_no / 4) % p.frames, 0, p.frames, 2.0));
    x += 30;
  }
}
