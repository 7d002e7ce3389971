#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/fonts.h"
#include "game/core/globals.h"
#include "game/core/images.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "game/core/resets.h"
#include "game/core/sound.h"
#include "game/core/surfaces.h"
#include "game/core/text.h"
#include "game/core/view.h"
#include "game/effects/spawn.h"
#include "game/core/hint_topics.h"
#include "game/map/world_view.h"
#include "game/sim/islanders/man.h"
#include "game/ui/menus/books.h"
#include "game/ui/menus/menu.h"
#include "game/ui/menus/title_menus.h"
#include "game/core/ui_scale.h"
#include "platform/canvas.h"

namespace {
constexpr Color kFrame = rgb_hex(0x999999);
constexpr Color kDimmed = rgb_hex(0x444444);
constexpr Color kHoverFill = rgb_hex(0x333355);
constexpr Color kCaption = rgb_hex(0x999999);
constexpr Color kPresets[10] = {kCaption,          rgb_hex(0x0099FF), rgb_hex(0x6688BB), rgb_hex(0x667788),
                                rgb_hex(0xBB9999), rgb_hex(0x993333), rgb_hex(0x8899AA), rgb_hex(0xCCCC66),
                                rgb_hex(0x555555), rgb_hex(0x998866)};
constexpr Color kStates[7] = {0, 0, rgb_hex(0x993333), rgb_hex(0x334444), rgb_hex(0x9999CC), rgb_hex(0x777777),
                              rgb_hex(0xAABBCC)};
constexpr Color kPercent = rgb_hex(0x0099CC);
constexpr Color kPercentMoving = rgb_hex(0x33CCFF);
constexpr Color kNeedText = rgb_hex(0x999999);

// The building kinds whose icon picture is a sheet of cells (road-like ground).
constexpr int kSheetKindFirst = build_kind::road, kSheetKindLast = build_kind::rail_road;
// The menus whose list pictures are drawn as they are.
bool draws_pictures_as_is(int id) {
  return id == menu_id::creative_items || id == menu_id::achievements || id == menu_id::people ||
         id == menu_id::use_item;
}

// Menus whose new entries are brightened by their building kind: the build
// lists, except EVENT and PUBLIC. Those two have always brightened an entry by
// its clicks, as the other menus do, and saved islands' click counts say so.
bool brightens_by_kind(int id) {
  return is_build_list_menu(id) && id != menu_id::event_list && id != menu_id::public_list;
}

// Side of one map cell's picture in a build-list button.
int cell_icon_size() {
  switch (my.screen_mode) {
    case 0:
      return 16;
    case 2:
      return 24;
    default:
      return 32;
  }
}


void set_font(Canvas& c, int size, bool bold, Color color) {
  c.font.face = ui_font_face();
  c.font.size_pt = size;
  c.font.bold = bold;
  c.font.color = color;
}

// Text with a clear background.
void text_at(Canvas& c, int x, int y, const std::string& s) {
  const bool was_clear = c.brush.clear;
  c.brush.clear = true;
  c.text_out(x, y, s);
  c.brush.clear = was_clear;
}

// The caption font size after fitting: shrinks one step at a time (to 2 at least)
// while the caption is too wide or too high for its button. Cached, since the
// same captions are fitted every frame.
struct fitted {
  int size, width, height;
};
std::unordered_map<std::string, fitted> fit_cache;

fitted fit_caption(const std::string& caption, const std::string& face, int size, int room_w, int room_h) {
  std::string key = caption;
  key += '\x1f';
  key += face;
  key += '\x1f';
  key += std::to_string(size) + ',' + std::to_string(room_w) + ',' + std::to_string(room_h);
  if (auto it = fit_cache.find(key); it != fit_cache.end()) return it->second;
  FontSpec f;
  f.face = face;
  f.bold = true;
  f.size_pt = size;
  TextMetrics m = measure_text(f, caption);
  while ((m.width >= room_w || m.height >= room_h) && f.size_pt >= 3) {
    f.size_pt -= 1;
    m = measure_text(f, caption);
  }
  if (fit_cache.size() > 4096) fit_cache.clear();
  const fitted r{f.size_pt, m.width, m.height};
  fit_cache.emplace(std::move(key), r);
  return r;
}

// Measured with the fonts of the window that is gone.
void forget_fitted_captions() { fit_cache.clear(); }
[[maybe_unused]] const bool registered = register_state_reset(StateScope::game, forget_fitted_captions);

// The top-left w x h of a picture, keeping its see-through colour.
Bitmap cut(const Bitmap& src, int w, int h) {
  Bitmap part(w, h);
  part.canvas().copy_rect({0, 0, w, h}, src, {0, 0, w, h});
  // The cut-out's own corner may not be the see-through colour: fix the source's.
  if (src.transparent) part.set_transparent_fixed(src.transparent_color());
  return part;
}

// Moves a shown value one step toward its target: a tenth of the gap plus one.
// Both lie within the profile's +-1e9 (or between), so their difference fits an int.
void ease_toward(int& shown, int target) {
  const int step = std::abs(target - shown) / 10 + 1;
  if (shown < target)
    shown += step;
  else if (shown > target)
    shown -= step;
}

// The caption colour of an entry before the later rules of the frame.
Color caption_color(int k, const tmenu& e) {
  Color col = kCaption;
  const bool plain = e.state == 0 && e.head == 0 && e.no_dim == 0 && e.is_back == 0;
  if (brightens_by_kind(menu_no) && e.cmd != menu_cmd::back) {
    const int kind = e.arg;
    const tbuild& b = build_table[kind];
    const bool unlocked_unbuilt = b.price >= 1 && my.build_open[kind] >= 1 && my.build_count[kind] == 0;
    const bool newly_open = b.price == 0 && b.need_build >= 1 && e.state == 0 && my.build_count[kind] == 0;
    if (unlocked_unbuilt || newly_open)
      col = shift_color(col, 50);
    else if (my.build_seen[kind] <= 1 && plain)
      col = shift_color(col, 35);
  } else if (my.menu_click_count[k] == 0 && plain) {
    col = shift_color(col, 35);
  }
  if (e.color >= 1 && e.color <= 9) col = kPresets[e.color];
  return col;
}

// A caption marked with ">" (a Back or a current choice) but not a "a > b" text.
bool is_marker_caption(const std::string& c) {
  return c.find('>') != std::string::npos && c.find(" > ") == std::string::npos && c.find('<') == std::string::npos;
}

// The picture at the left edge of a right-aligned entry.
void draw_left_picture(Canvas& c, const tmenu& e, const Bitmap& icon, int x, int y, int h) {
  const int kind = e.arg;
  const tbuild& b = build_table[kind];
  const int S = cell_icon_size();
  const Rect cell_box{x + 3, y + h / 2 - S / 2, x + 3 + S, y + h / 2 - S / 2 + S};
  if (draws_pictures_as_is(menu_no)) {
    c.draw(x + 3, y + h / 2 - icon.height() / 2, icon);
    return;
  }
  if (kind >= kSheetKindFirst && kind <= kSheetKindLast) {
    // A sheet of ground pieces: its first piece stands for the kind.
    c.stretch_draw(cell_box, cut(get_image(e.icon, 1), 16, 16));
    return;
  }
  if (b.yw <= 1 || b.category == build_category::ground_work || e.unlock_price >= 1) {
    c.draw(x + 3, y + h / 2 - icon.height() / 2, icon);
    return;
  }
  // A building of several cells: its footprint shrunk into one cell.
  c.stretch_draw(cell_box, cut(icon, b.xw * S, b.yw * S));
}

// The materials and description of a building kind beside its hovered entry.
void draw_need_panel(Canvas& c, const tmenu& e) {
  const int kind = e.arg;
  const tbuild& b = build_table[kind];
  const int W = window_w;
  const int O = e.w + (my.ui_icon_style == 1 ? 200 : 180);
  auto s2 = scale_ui_by_2;
  set_font(c, scale_ui_by_175(8), true, kNeedText);
  const std::vector<std::string>& lines = wrapped_cached(b.desc, c.font, s2(150));
  const int n = static_cast<int>(lines.size());
  const int A = n < 4 ? 100 : 100 + 14 * (n - 3);
  c.pen.color = kFrame;
  c.brush.clear = false;
  c.brush.color = colors::black;
  c.round_rect(W - s2(O + 5), s2(25), W - s2(O) + s2(160), s2(A + 30), 7, 7);
  text_at(c, W - s2(O), s2(30), "Need:");
  bool any = false;
  for (int s = 0; s <= 4; ++s) {
    const int item = b.sozai[s];
    if (item == 0) continue;
    any = true;
    // Each material keeps its slot's row, so an empty slot leaves a gap.
    const std::string& pic = item_table[item].pic;
    if (!pic.empty()) c.draw(W - s2(O - 10), s2(14 * s + 42), get_image(pic, 1));
    text_at(c, W - s2(O - 27), s2(14 * s + 44), get_item_name(item));
    text_at(c, W - s2(O - 90), s2(14 * s + 44), std::to_string(b.sozai_num[s]));
  }
  if (!any) text_at(c, W - s2(O - 10), s2(44), "non need");
  for (int l = 0; l < n; ++l) text_at(c, W - s2(O - 5), s2(A + 25 - 10 * n + 10 * l), lines[l]);
}

// Right-aligned small text at the entry's right edge, centred plus 2.
void draw_right_label(Canvas& c, int x, int y, int w, int h, int margin, const std::string& s) {
  const int tw = c.text_width(s);
  const int th = c.text_height(s);
  text_at(c, x + w - tw - margin, y + (h - th) / 2 + 2, s);
}

void draw_entry(Canvas& c, int k, int mx, int my_) {
  tmenu& e = menu_table[k];
  const int w = menu_scaled(e.w);
  const int h = menu_scaled(e.h);

  const int dx = std::abs(e.to_x - e.x) / 4 + 1;
  if (e.x < e.to_x) e.x += dx;
  if (e.x > e.to_x) e.x -= dx;
  const int dy = std::abs(e.to_y - e.y) / 4 + 1;
  if (e.y < e.to_y) e.y += dy;
  if (e.y > e.to_y) e.y -= dy;

  if (e.state >= 1 || e.head >= 1) e.enabled = 0;

  c.pen.width = 1;
  c.pen.visible = true;
  c.pen.color = hint_open >= 1 ? kDimmed : kFrame;
  c.brush.clear = false;
  c.brush.color = colors::black;
  if (mx >= e.x && mx < e.x + w && my_ >= e.y && my_ < e.y + h - 1 && hint_open == 0 && e.head == 0) {
    menu_hover = k;
    // The hovered button stands out to the left.
    e.x = e.to_x - 10;
    c.brush.color = kHoverFill;
  }
  Color heading_text = 0;
  if (e.head == 1) {
    c.brush.color = c.pen.color;
    heading_text = rgb_hex(0x003366);
    e.font_size = 10;
  } else if (e.head == 2) {
    c.brush.color = rgb_hex(0x557788);
    heading_text = rgb_hex(0x002266);
    e.font_size = 8;
  }
  const int x = e.x, y = e.y;
  c.round_rect(x, y, x + w, y + h, 10, 10);

  int size = scale_ui_by_175(e.font_size >= 1 ? e.font_size : 12);
  Color col = caption_color(k, e);
  if (is_marker_caption(e.caption) && e.color == 0) {
    col = rgb_hex(0x555566);
    if (e.font_size == 0) size = scale_ui_by_175(10);
  }
  if (e.enabled == 0) col = kDimmed;
  if (e.state >= 2 && e.state <= 6) col = kStates[e.state];
  if (e.head >= 1) col = heading_text;
  set_font(c, size, true, col);
  if (menu_no == menu_id::people && e.cmd == 1) {
    const tman& p = man[e.arg];
    const std::string age = "Age " + std::to_string(p.age);
    text_at(c, x + static_cast<int>(std::trunc(0.8 * w)), y + (h - c.text_height(age)) / 2, age);
    const tjob& job = job_table[p.job];
    const std::string job_name = pick_lang(job.name, job.name_jp);
    text_at(c, x + static_cast<int>(std::trunc(0.5 * w)), y + (h - c.text_height(job_name)) / 2, job_name);
    col = p.sex == 0 ? rgb_hex(0x6699CC) : rgb_hex(0xCC6699);
  }
  if (hint_open >= 1) col = kDimmed;
  c.font.color = col;

  const int V = e.price_text.empty() ? 0 : scale_ui_by_175(50);
  const Bitmap* icon = e.icon.empty() ? nullptr : &get_image(e.icon, window_picture_variant());
  const int iw = icon ? icon->width() : 0;
  const fitted f = fit_caption(e.caption, c.font.face, size, w - V - iw - 10, h - 2);
  c.font.size_pt = f.size;
  const int tw = f.width, th = f.height;

  switch (e.align) {
    case 1:
      text_at(c, x + w - tw - V - 8, y + (h - th) / 2, e.caption);
      if (icon) draw_left_picture(c, e, *icon, x, y, h);
      break;
    case 2:
      if (icon) {
        c.draw(x + scale_ui_by_2(3), y + h / 2 - icon->height() / 2, *icon);
        text_at(c, x + scale_ui_by_2(3) + iw + 8, y + (h - th) / 2, e.caption);
      } else {
        text_at(c, x + 8, y + (h - th) / 2, e.caption);
      }
      break;
    default:
      if (icon) {
        text_at(c, x + (w - tw) / 2 + iw / 2 - iw / 4, y + (h - th) / 2, e.caption);
        c.draw(x + (w - tw) / 2 - iw / 2 - iw / 4, y + (h - th) / 2, *icon);
      } else {
        text_at(c, x + (w - tw) / 2, y + (h - th) / 2, e.caption);
      }
      break;
  }

  if (!e.sub.empty()) {
    if (menu_no == menu_id::challenges) {
      set_font(c, scale_ui_by_175(7), true, rgb_hex(0x9999AA));
      const std::string s = e.sub + " > " +
                            pick_lang("target population:" + std::to_string(e.value) + " people",
                                      "目標人口:" + std::to_string(e.value) + "人");
      text_at(c, x + w - c.text_width(s) - 5, y + h / 4 + scale_ui_by_2(2) - c.text_height(s) / 2, s);
    } else {
      set_font(c, scale_ui_by_175(8), true, shift_color(col, -50));
      text_at(c, x + (w - c.text_width(e.sub)) / 2, y + h - c.text_height(e.sub) - 1, e.sub);
    }
  }

  const bool book_page_entry = menu_no == menu_id::books && e.cmd >= 1 && e.cmd <= 10;
  const bool book_total_entry = menu_no == menu_id::title && e.cmd == title_cmd::books;
  if (book_page_entry || book_total_entry) {
    int& shown = book_page_entry ? my.book_rate_shown[e.cmd] : my.book_total_shown;
    const int target = book_page_entry ? my.book_rate[e.cmd] : my.book_total;
    const bool moving = shown != target && frame_no % 2 == 0;
    set_font(c, scale_ui_by_175(8), false, moving ? kPercentMoving : kPercent);
    if (book_page_entry ? target >= 1 : shown >= 1)
      draw_right_label(c, x, y, w, h, 5, std::to_string(shown) + "%");
    ease_toward(shown, target);
  }

  if (!e.value_text.empty()) {
    if (menu_no == menu_id::challenges) {
      set_font(c, scale_ui_by_175(7), true, rgb_hex(0xAAAA99));
      text_at(c, x + w - c.text_width(e.value_text) - 5, y + (h / 4) * 3 - c.text_height(e.value_text) / 2,
              e.value_text);
    } else {
      set_font(c, scale_ui_by_175(8), false, kPercent);
      draw_right_label(c, x, y, w, h, 5, e.value_text);
    }
  }

  if (!e.price_text.empty() && menu_no != menu_id::challenges) {
    Color pc = colors::yellow;
    if (e.price > 0) pc = my.ark < e.price ? rgb_hex(0x886644) : rgb_hex(0x00CCCC);
    if (e.unlock_price > 0) pc = my.ark < e.unlock_price ? rgb_hex(0x884444) : rgb_hex(0x3399FF);
    if (menu_no == menu_id::recipes) pc = my.ark < e.unlock_price ? rgb_hex(0x886644) : rgb_hex(0x00CCCC);
    set_font(c, scale_ui_by_175(8), true, pc);
    draw_right_label(c, x, y, w, h, scale_ui_by_2(4), e.price_text);
  }

  if (menu_hover == k && !e.help.empty()) {
    set_font(c, scale_ui_by_175(8), true, rgb_hex(0xCCCCCC));
    text_at(c, window_w - scale_ui_by_2(20) - c.text_width(e.help), scale_ui_by_2(12), e.help);
  }

  if (menu_hover == k && e.cmd == 1 && (is_build_list_menu(menu_no))) draw_need_panel(c, e);
}

// A page button's picture; true when a press lies on it (edges included).
bool page_button(Canvas& c, const char* file, int x, int y, const std::string& label, Color label_color,
                 int label_dx) {
  const Bitmap& pic = get_image(file, small_picture_variant());
  c.draw(x, y, pic);
  if (!label.empty()) {
    set_font(c, scale_ui_by_2(get_font_size(8)), false, label_color);
    text_at(c, x + (pic.width() - c.text_width(label)) / 2 + label_dx,
            y + (pic.height() - c.text_height(label)) / 2, label);
  }
  if (MOUSE_ON < 1) return false;
  const int px = canvas_to_window_x(mouse_x), py = canvas_to_window_y(mouse_y);
  return px >= x && px <= x + pic.width() && py >= y && py <= y + pic.height();
}

// Turns the page of a paged list or of the Books; the press is taken.
void turn_page(int delta) {
  MOUSE_ON = 0;
  click_latch = 0;
  if (Z == 1) Z = 2;
  if (book_page < 1) {
    menu_page += delta;
    open_menu(menu_no);
  } else {
    book_page_index += delta;
    book_redraw = 1;
  }
  play_se("paper3.wav");
}

// The page buttons of paged lists; true when one was pressed this frame.
bool draw_page_buttons(Canvas& c) {
  if (menu_prev_page_on == 0 && menu_next_page_on == 0) return false;
  const int r = my.ui_icon_style == 1 ? canvas_to_window_x(20) : 0;
  const int W = window_w;
  const int number = (book_page >= 1 ? book_page_index : menu_page) + 1;
  page_button(c, "page.bmp", W - scale_ui_by_2(115) - r, scale_by_window_width(403), std::to_string(number),
              rgb_hex(0x333333), 2);
  const int y = scale_by_window_width(400);
  if (menu_prev_page_on == 1 &&
      page_button(c, "page0.bmp", W - scale_ui_by_2(180) - r, y, pick_lang("Befre", "前"), colors::black, 0)) {
    turn_page(-1);
    return true;
  }
  if (menu_next_page_on == 1 &&
      page_button(c, "page1.bmp", W - scale_ui_by_2(70) - r, y, pick_lang("Next", "次"), colors::black, 0)) {
    turn_page(1);
    return true;
  }
  return false;
}

// Takes the press: the layers drawn later and the map tools must not act on it.
void take_click() {
  MOUSE_ON = 0;
  click_latch = 0;
  if (Z == 1) Z = 2;
}

// A click on a price-locked entry: pays and unlocks, or refuses.
void unlock_entry(int k) {
  tmenu& e = menu_table[k];
  take_click();
  if (my.ark < e.unlock_price) {
    // The click stops here: running the command would place a locked kind for free.
    add_message_color("Ark is not enough for unlock", "アークが足りないのでアンロックできません", "pink2");
    return;
  }
  add_screen_effect(window_to_canvas_x(e.x + e.w / 2), window_to_canvas_y(e.y + e.h / 2), effect::unlock_rays, "");
  play_se("lvup2.wav");
  play_se("keyopen.wav");
  play_se("door_open2.wav");
  my.ark -= e.unlock_price;
  my.build_open[e.arg] = 1;
  hint_arg1 = k;
  show_hint(hint_topic::unlocked);
  open_menu(menu_no);
}
}  // namespace

void draw_menu() {
  if (menu_no == menu_id::none) return;
  Canvas& c = surfaces.cg0.canvas();
  const Pen saved_pen = c.pen;
  const Brush saved_brush = c.brush;
  const FontSpec saved_font = c.font;
  menu_hover = 0;
  const int mx = mouse_window_x(), my_ = mouse_window_y();
  for (int k = 0; k < menu_entry_last; ++k)
    if (menu_table[k].visible == 1) draw_entry(c, k, mx, my_);
  const bool paged = draw_page_buttons(c);
  c.pen = saved_pen;
  c.brush = saved_brush;
  c.font = saved_font;
  if (paged) return;

  // A Z press while a hint is opening belongs to the hint, not to the menu.
  const bool z_press = Z == 1 && hint_open == 0;
  if (MOUSE_ON != 1 && !z_press) return;
  if (z_press) {
    if (menu_hover == 0) menu_hover = menu_first_entry;
    Z = 2;
  }
  const int k = menu_hover;
  if (k < 1) return;
  tmenu& e = menu_table[k];
  if (e.unlock_price >= 1) {
    unlock_entry(k);
    return;
  }
  if (e.enabled != 1) return;
  my.menu_click_count[k] = add_capped(my.menu_click_count[k], 1, saved_limit::total);
  if (e.seen_build >= 1) my.build_seen[e.seen_build] = 2;
  // The button jumps left and eases back.
  e.x -= 30;
  run_menu_command(k);
  MOUSE_ON = 0;
  click_latch = 0;
}
