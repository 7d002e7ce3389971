/*
 * Draws the column of map-tool icons at the right edge of the window and acts on clicks on them.
 * Each frame draw_side_toolbar lists the icons and skips those whose condition is unmet, so the
 * rest close up. It stacks the shown icons downward from canvas y 110 and picks each picture
 * variant from hover and active state. A latched click over an icon toggles destroy mode, closes
 * the icon's active menu or opens its menu. mouse_on_toolbar is cleared on each call and set only
 * while the mouse is over a drawn icon.
 */
#include <cmath>
#include <initializer_list>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/core/surfaces.h"
#include "game/ui/map/build_lists.h"
#include "game/core/map_tools.h"
#include "game/ui/menus/menu.h"
#include "game/ui/menus/refresh.h"
#include "platform/canvas.h"

namespace {
// Base icon side; metrics scales it to 22, 27 or 36 window pixels by screen mode.
constexpr int icon_px = 18;

// Picture variants of the icons.
constexpr int variant_normal = 1;
constexpr int variant_chosen = 2;
constexpr int variant_highlight = 15;

// One icon row. A false shown drops the icon without leaving a gap, since rows are counted over
// shown icons only.
struct toolbar_icon {
  const char* picture;
  bool shown;
  int menu;                         // opened by a click, menu_id::none for the destroy tool
  std::initializer_list<int> active;  // open menus that make the icon active
};

// The destroy icon is active while the destroy kind is selected. The option icon is active while
// option_open is 1, as its active list is empty. Any other icon is active when menu_no is in its
// list, so the field icon also lights while the storage-area or farm-field list is open.
bool is_active(const toolbar_icon& t) {
  if (t.menu == menu_id::none) return sel_build == destroy_kind;
  if (t.menu == menu_id::option) return option_open == 1;
  for (int id : t.active)
    if (menu_no == id) return true;
  return false;
}

// Icon side and mouse in window pixels by screen mode.
struct toolbar_metrics {
  int side, mx, my;
};
toolbar_metrics metrics() {
  switch (my.screen_mode) {
    case 0:
      return {static_cast<int>(icon_px * 1.25), mouse_x, mouse_y};
    case 2:
      return {static_cast<int>(icon_px * 1.5), static_cast<int>(mouse_x * 1.5), static_cast<int>(mouse_y * 1.5)};
    default:
      return {icon_px * 2, mouse_x * window_w / canvas_w, mouse_y * window_h / canvas_h};
  }
}

// Closing the people menu also drops the picked islander and clears menu entries
// 0..menu_entry_last. Closing evolution or option clears option_open.
void close_from_icon(int menu) {
  play_se("click_c4.wav");
  if (menu == menu_id::people) {
    option_open = 0;
    sel_man = -1;
    clear_menu_entries(0, menu_entry_last);
  }
  if (menu == menu_id::evolution || menu == menu_id::option) option_open = 0;
  close_menu();
}

void open_from_icon(int menu) {
  init_build_item_tables();
  clear_selection();
  play_se("click_c3.wav");
  if (menu == menu_id::use_item) item_pick = 0;
  if (menu == menu_id::option) {
    opened_from_option = 0;
    option_open = 1;
  }
  open_menu(menu);
}

// A click while destroy is already chosen only clears the selection instead of entering destroy
// mode again.
void click_destroy_icon(bool chosen) {
  if (chosen) {
    clear_selection();
    play_se("click_c4.wav");
    return;
  }
  play_se("kon.wav");
  init_build_item_tables();
  clear_selection();
  enter_destroy_mode();
}
}  // namespace

void draw_side_toolbar() {
  mouse_on_toolbar = 0;
  if (my.game_state < 2 || hint_open >= 1 || msgbox_state >= 1) return;
  if (periodic_refresh_due(frame_no)) refresh_tables_and_menus();
  if (my.ui_icon_style != 1) return;

  const toolbar_metrics t = metrics();
  const int s = t.side;
  const int left = window_w - s - canvas_to_window_x(7);
  const int top = canvas_to_window_y(110);
  const bool destroy_chosen = sel_build == destroy_kind;
  const toolbar_icon icons[] = {
      {"icon_field2.bmp", true, menu_id::field, {menu_id::field, menu_id::storage_area, menu_id::farm_field_list}},
      {"icon_house2.bmp", menu_count_house >= 1, menu_id::house,
       {menu_id::house, menu_id::farm_storage, menu_id::ranch_storage}},
      {"icon_center2.bmp", menu_count_center >= 1, menu_id::center, {menu_id::center}},
      {"icon_factory2.bmp", menu_count_factory >= 1, menu_id::factory, {menu_id::factory}},
      {"icon_public2.bmp", menu_count_public >= 1, menu_id::public_list, {menu_id::public_list}},
      {"icon_event2.bmp", menu_count_event >= 1, menu_id::event_list, {menu_id::event_list}},
      {"icon_dest2.bmp", true, menu_id::none, {}},
      {"icon_item2.bmp", held_item_kinds >= 1, menu_id::use_item, {menu_id::use_item}},
      {"icon_people2.bmp", my.build_count[build_kind::city_hall] > 0, menu_id::people, {menu_id::people}},
      {"icon_star2.bmp", my.build_count[build_kind::road] > 0 || my.culture_level > 0 || my.year > 9,
       menu_id::evolution, {menu_id::evolution}},
      {"icon_option2.bmp", true, menu_id::option, {}},
  };

  Canvas& c = surfaces.cg0.canvas();
  int row = 0;
  for (const toolbar_icon& icon : icons) {
    if (!icon.shown) continue;
    const int y = top + row * s;
    ++row;
    const bool hovered = left <= t.mx && t.mx < left + s && y <= t.my && t.my < y + s;
    const bool active = is_active(icon);
    int variant = hovered || active ? variant_highlight : variant_normal;
    if (icon.menu == menu_id::none && destroy_chosen) variant = variant_chosen;
    const int shift = hovered ? 1 : 0;
    if (hovered) mouse_on_toolbar = 1;
    c.stretch_draw({left + shift, y + shift, left + shift + s, y + shift + s}, get_image(icon.picture, variant));
    if (!hovered || click_latch != 1) continue;
    click_latch = 0;
    Z = 2;
    if (icon.menu == menu_id::none)
      click_destroy_icon(destroy_chosen);
    else if (active)
      close_from_icon(icon.menu);
    else
      open_from_icon(icon.menu);
  }
}

void enter_destroy_mode() {
  if (msgbox_state > 0 || hint_open > 0) {
    play_se("no.wav");
    return;
  }
  clear_selection();
  rect_mode = build_table[destroy_kind].area_drag > 0 ? 1 : 0;
  close_menu();
  select_build_kind(destroy_kind, map_tool::destroy);
}
