/*
 * Opens the context menu for a clicked building. Before choosing the menu, it repairs the map
 * cells under the building's footprint that name no live object and, for buildings of fixed size,
 * the footprint size and centre taken from the catalogue. A chain of checks on the kind and
 * category then picks the menu. The building is recorded in sel_obj before the menu opens, and the
 * function returns 1 only when a menu was opened.
 */
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/core/hint_topics.h"
#include "game/map/cells.h"
#include "game/map/renderer.h"
#include "game/sim/town/obj.h"
#include "game/core/menu_ids.h"
#include "game/ui/ui.h"

int open_obj_menu(int i) {
  // An index out of range or an empty name means there is no object here, so no menu opens.
  if (i < 1 || i > obj.last || obj[i].name.empty()) return 0;
  tobj& o = obj[i];
  const tbuild& b = build_table[o.build];
  bool fixed = false;
  for (int x = o.x; x < o.x + b.xw; ++x) {
    for (int y = o.y; y < o.y + b.yw; ++y) {
      if (!in_game_area(x, y)) continue;
      PassField& flug = map_d[x][y].flug;
      // Only cells that are free or already ours: never take a neighbour's cell.
      if (flug == i || (flug != 0 && flug <= obj.last && !obj[flug].name.empty())) continue;
      flug = i;
      fixed = true;
      if (is_dev_mode())
        add_message_color("map_d[" + std::to_string(x) + "," + std::to_string(y) + "].flug is not obj " +
                              std::to_string(i) + " > " + o.name + " fixed",
                          "", "red");
    }
  }
  if (fixed) redraw_obj_cells(i);
  // area_drag 0 marks a fixed-size building, whose width and height must equal the catalogue's;
  // the centre is recomputed along with them.
  if (b.area_drag == 0) {
    if (o.xw != b.xw) {
      o.xw = b.xw;
      o.cx = footprint_centre(o.x, o.xw);
      if (is_dev_mode())
        add_message_color("obj " + std::to_string(i) + " xw not build xw > " + o.name + "fixed", "", "red");
    }
    if (o.yw != b.yw) {
      o.yw = b.yw;
      o.cy = footprint_centre(o.y, o.yw);
      if (is_dev_mode())
        add_message_color("obj " + std::to_string(i) + " yw not build yw > " + o.name + "fiyed", "", "red");
    }
  }

  play_se("d-set.wav");
  int menu = menu_id::none;
  // The order of checks decides the menu: a treasure chest goes first, and facility_menu is looked
  // at only when no earlier category matches.
  if (o.build == build_kind::treasure_chest)
    menu = menu_id::treasure;
  else if (b.category == build_category::gathering_centre)
    menu = menu_id::worker_facility;
  else if (b.category == build_category::ground_work || b.category == build_category::fruit_tree)
    menu = menu_id::farm_field;
  else if (b.category == build_category::home_or_storage)
    menu = menu_id::storage;
  else if (b.category == build_category::workshop)
    menu = menu_id::production;
  else if (b.category == build_category::animal_farm)
    menu = menu_id::ranch;
  else if (b.category == build_category::category6)
    menu = menu_id::category6_facility;
  else if (b.facility_menu >= 1)
    menu = menu_id::worker_facility;
  else if (b.category == build_category::monument || b.category == build_category::public_building)
    menu = menu_id::storage;
  if (menu == menu_id::none) return 0;
  sel_obj = i;
  open_menu(menu);
  // The residents hint appears only for houses that are finished.
  if (menu == menu_id::storage && b.category == build_category::home_or_storage && b.is_house == 1 && o.done >= 1)
    show_hint(hint_topic::house_residents);
  return 1;
}
