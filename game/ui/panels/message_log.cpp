/*
 * Draws the message log on cg0 as lines stacked upward from a bottom row. The log_line_count rows
 * are limited by msg_log.last. Each line's colour comes from its code through log_line_colour,
 * where animated codes cycle by frame_no and row index. It is then shifted by the line's remaining
 * life, which also slides new lines in from the right. When hovering is allowed, clicking a line
 * that names an islander or a building clears the map tools and opens that entry's menu.
 */
#include "game/ui/panels/message_log.h"

#include <algorithm>

#include "game/core/core.h"
#include "game/core/surfaces.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/core/map_tools.h"
#include "game/ui/menus/menu.h"
#include "game/core/ui_scale.h"
#include "platform/canvas.h"

namespace {
// The blinking colours: a phase from the frame and the line's position, and the
// colours of phases 0, (2, 8), (3, 7), (4, 6), 5 and the rest.
struct blink {
  Color p0, p28, p37, p46, p5, other;
};
// Phases 1 and 9 and any out-of-range phase give the colour in `other`; phase 7, for example,
// gives p37.
Color by_phase(const blink& b, int phase) {
  switch (phase) {
    case 0:
      return b.p0;
    case 2:
    case 8:
      return b.p28;
    case 3:
    case 7:
      return b.p37;
    case 4:
    case 6:
      return b.p46;
    case 5:
      return b.p5;
    default:
      return b.other;
  }
}

// pink2 blinks over 8 phases: 0, (2, 6), (3, 5), 4 and the rest.
Color pink2(int phase) {
  switch (phase) {
    case 0:
      return 0xDDCCFF;
    case 2:
    case 6:
      return 0xBBAAEE;
    case 3:
    case 5:
      return 0xAA99DD;
    case 4:
      return 0x9988CC;
    default:
      return 0xCCBBFF;
  }
}

// The colour is indexed by (k + frame_no) % 12, so neighbouring rows are one step apart and the
// colours move one step each frame.
constexpr Color rainbow[12] = {0x0000FF, 0x0099FF, 0x00FFFF, 0x00FF99, 0x00FF00, 0x99FF00,
                               0xFFFF00, 0xFF9900, 0xFF0000, 0xFF0099, 0xFF00FF, 0x9900FF};

constexpr Color silver_line = 0xCCCCCC;

// Colour codes whose lines are drawn smaller.
int small_size(int code) {
  switch (code) {
    case 324:
      return get_font_size(8);
    case 325:
    case 332:
      return get_font_size(10);
    default:
      return 0;
  }
}

// Index 0 and entries with an empty name are not in use, so a line with man 0 selects no islander.
bool islander_in_use(int i) { return i >= 1 && i <= man.last && !man[i].name.empty(); }
bool building_in_use(int i) { return i >= 1 && i <= obj.last && !obj[i].name.empty(); }

// Every selection and tool mode is cleared first. When both indices are valid, both menus are
// opened, with the building menu last.
void select_from_line(const tmoji_efe& line) {
  close_menu();
  sel_man = sel_obj = sel_build = sel_ruin = -1;
  tool_mode = map_tool::apply_kind;
  tool_active = rect_mode = item_pick = pick_man_mode = opened_from_option = 0;
  if (islander_in_use(line.man)) {
    sel_man = line.man;
    open_menu(menu_id::islander);
  }
  if (building_in_use(line.obj)) {
    sel_obj = line.obj;
    focus_obj_on = 1;
    open_obj_menu(line.obj);
  }
}

// Base line count and nominal font sizes (by tmy.log_font_size) per screen mode.
struct log_layout {
  int base;
  int sizes[4];
};
log_layout layout() {
  switch (my.screen_mode) {
    case 0:
      return {3, {9, 10, 7, 8}};
    case 2:
      return {4, {9, 10, 7, 8}};
    case 1:
    case 3:
      return {5, {7, 8, 5, 6}};
    default:
      // Modes 4 to 99 get five lines; negative modes and modes above 99 get three.
      if (my.screen_mode >= 3 && my.screen_mode <= 99) return {5, {7, 8, 5, 6}};
      return {3, {9, 10, 7, 8}};
  }
}
}  // namespace

Color log_line_colour(int code, int k) {
  // Phase b runs half a cycle from a, so codes using b blink opposite to codes using a. At
  // frame_no 13 and k 2: a = 5, b = 0, c = 3 and d = 7.
  const int a = (k + frame_no) % 10;
  const int b = (k + frame_no + 5) % 10;
  const int c = (k + frame_no) % 12;
  const int d = (k + frame_no) % 8;
  switch (code) {
    case 301: return 0x66CC66;
    case 302: return 0x00E8FF;
    case 303: return 0xCC6666;
    case 304: return by_phase({0xB55AFF, 0x9B37FF, 0x8A15FF, 0x7900FB, 0x6600E3, 0xA54AFF}, a);
    case 305: return by_phase({0xFF3C9D, 0xF7007B, 0xD90268, 0xBF0058, 0xA81F42, 0xFF178B}, a);
    case 306: return by_phase({0xF8EC7E, 0xF5E44E, 0xF3E034, 0xF1DC1F, 0xE8D20F, 0xF7E864}, a);
    case 307: return by_phase({0x4646FF, 0x0606FF, 0x0000D9, 0x0000C4, 0x0000B5, 0x2626FF}, a);
    case 308: return 0x88DDDD;
    case 309: return by_phase({0x4699FF, 0x2677DD, 0x1066BB, 0x0060B0, 0x0059A9, 0x3688EE}, a);
    case 310: return pink2(d);
    case 312: return rainbow[c];
    case 313: return 0x777777;
    case 314: return 0x66BBCC;
    case 315: return 0x000099;
    case 316: return silver_line;
    case 317: return 0xBBBBCC;
    case 318: return by_phase({0x6688EE, 0x5979C9, 0x5070C0, 0x4969B9, 0x4060B0, 0x6080E0}, a);
    case 319: return 0xBBAACC;
    case 320: return by_phase({0xFF99EE, 0xDD77BB, 0xBB66B0, 0xB060A9, 0xA959A0, 0xEE88DD}, b);
    case 321: return 0xEEAA66;
    case 322: return by_phase({0x88DDDD, 0x88BBAA, 0x88AA77, 0x999955, 0xDDDD88, 0x77CCCC}, a);
    case 323: return 0xFFCC99;
    case 324: return 0x505050;
    case 325: return 0x555555;
    case 326: return 0x6699CC;
    case 327: return 0x009900;
    case 328: return by_phase({0xDDCC88, 0xBBAA66, 0xAA9955, 0x998855, 0x887755, 0xCCBB77}, a);
    case 329: return by_phase({0x99DD88, 0x77BB66, 0x66AA55, 0x559955, 0x558855, 0x88CC77}, a);
    case 330: return by_phase({0xFFAAFF, 0xDD88DD, 0xCC77CC, 0xBB77BB, 0xAA77AA, 0xEE99EE}, a);
    case 332: return 0x559999;
    case 333: return by_phase({0x99FFFF, 0x00FFFF, 0x00CCCC, 0x009999, 0x006666, 0x44FFFF}, b);
    case 334: return 0xCC9999;
    case 335: return 0xF7AA77;
    case 336: return 0xFF9999;
    case 337: return 0x778888;
    case 338: return 0xBB99FF;
    case 339: return 0x99CCCC;
    case 340: return 0xAAAA66;
    case 341: return 0x66AA66;
    case 342: return 0x6688AA;
    case 343: return 0xAA7777;
    case 344: return 0x995555;
    case 345: return 0x999977;
    case 346: return by_phase({0x999955, 0xAAAA66, 0xB0B070, 0xBABB79, 0xC0C080, 0xA0A060}, b);
    case 347: return 0x9966FF;
    case 348: return 0x5555CC;
    case 349: return 0xCC9900;
    case 350: return 0xFFFFFF;
    default: return silver_line;  // a colour name outside the table
  }
}

// Base 4 with dev_view on and log_long 1 gives 4 + 5 + 3 + 1 = 13, and draw_messages then shows
// rows 0 to 12.
int log_line_count() {
  int n = layout().base;
  if (dev_view >= 1) n += 5;
  if (my.log_long == 1) n += 3;
  return n + 1;
}

void draw_messages() {
  if (scene < 0) return;
  Canvas& c = surfaces.cg0.canvas();
  c.brush.color = colors::black;
  c.pen.color = colors::gray;
  const log_layout l = layout();
  // A log_font_size outside 0 to 3 keeps the canvas's current size.
  const int log_size = my.log_font_size >= 0 && my.log_font_size <= 3
                           ? scale_ui_by_175(get_font_size(l.sizes[my.log_font_size]))
                           : c.font.size_pt;
  c.font.face = ui_font_face();
  const bool japanese = my.lang == 1;
  // Japanese text is always bold; otherwise the text is bold unless log_font_thin is 1.
  c.font.bold = japanese || my.log_font_thin != 1;
  // Hovering is off while a tool is active, the talk window is open or a message box is up.
  const bool can_hover = tool_active == 0 && hint_open == 0 && msgbox_state == 0;
  const int wx = canvas_to_window_x(mouse_x), wy = canvas_to_window_y(mouse_y);
  // The bottom row is in 480-high canvas units and sits higher while name_box is visible.
  const int bottom = surfaces.name_box.visible ? 350 : 469;
  const int icon_variant = small_picture_variant();

  // The loop bound is inclusive, so n + 1 rows are visited.
  const int n = std::min(log_line_count() - 1, msg_log.last);
  for (int k = 0; k <= n; ++k) {
    tmoji_efe& line = msg_log[k];
    // An empty line still keeps its row, because y depends on k.
    if (line.text.empty()) continue;
    // life counts down by one per drawn frame and stops at 0. The colour shift is 4*life - 5*k,
    // and x starts 2 + life canvas units in. A new line with life 10 therefore starts further
    // right and settles as life runs out.
    if (line.life >= 1) line.life -= 1;
    c.brush.clear = true;
    const int small = small_size(line.color);
    c.font.size_pt = small != 0 ? small : log_size;
    int h = c.text_height(line.text);
    if (!japanese && c.font.bold) h -= 1;
    if (japanese) h += 1;
    if (my.screen_mode == 1 || my.screen_mode >= 3) h += 1;
    Color colour = shift_color(log_line_colour(line.color, k), 4 * line.life - 5 * k);
    // Row 0 is the lowest, and each later row sits one line height higher.
    const int y = canvas480_to_window_y(bottom) - (k + 1) * h + canvas480_to_window_y(5);
    int x = canvas_to_window_x(2 + line.life);
    const bool names = line.man != 0 || line.obj != 0;
    // Only a right bound is tested for x, namely the text width plus 16 for an icon; rows are
    // half-open in y.
    if (can_hover && names && wx <= c.text_width(line.text) + 16 && y <= wy && wy < y + h) {
      colour = shift_color(colour, 30);
      x += 5;
      if (click_latch == 1) {
        click_latch = 0;
        Z = 2;
        select_from_line(line);
      }
    }
    c.font.color = colour;
    if (!line.icon.empty()) {
      c.draw(x, y, get_image(line.icon, icon_variant));
      // The icon takes 16 px and the text follows it.
      x += 16;
    }
    c.text_out(x, y, line.text);
  }
}
