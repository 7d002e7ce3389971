/*
 * Opens the right-click menu of a placed object, repairing the object first. Map cells under its
 * footprint that have no live owner are claimed for it and redrawn, and a fixed-size building gets
 * its width, height and centre reset from the build table, with each repair reported in developer
 * mode. A menu number is then chosen from the building's kind, the object is selected and the menu
 * opened; the result is 1 when a menu opened, 0 when none applies.
 */
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/renderer.h"
#include "game/sim/obj.h"
#include "game/ui/ui.h"

int open_obj_menu(int i) {
  // Index 0, indexes above obj.last and slots whose name is empty count as no object, so nothing
  // is repaired or opened.
  if (i < 1 || i > obj.last || obj[i].name.empty()) return 0;
  tobj& o = obj[i];
  const tbuild& b = build_table[o.build];
  bool fixed = false;
  // The footprint runs b.xw by b.yw cells from the object's corner: with xw 2 and yw 3 at (10,4),
  // x goes 10..11 and y goes 4..6, which is six cells. Cells outside the game area are skipped.
  for (int x = o.x; x < o.x + b.xw; ++x) {
    for (int y = o.y; y < o.y + b.yw; ++y) {
      if (!in_game_area(x, y)) continue;
      int& flug = map_d[x][y].flug;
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
  // Area-dragged builds keep the size they were dragged to, so only builds with area_drag 0 are
  // forced back to the table size.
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
  int menu = 0;
  // The first match wins, so build 263 takes its own menu whatever its category, and facility_menu
  // counts only for categories not tested before it.
  if (o.build == 263)
    menu = 75;
  else if (b.category == 3)
    menu = 47;
  else if (b.category == 2 || b.category == 8)
    menu = 49;
  else if (b.category == 1)
    menu = 48;
  else if (b.category == 5)
    menu = 53;
  else if (b.category == 7)
    menu = 55;
  else if (b.category == 6)
    menu = 54;
  else if (b.facility_menu >= 1)
    menu = 47;
  else if (b.category == 13 || b.category == 14)
    menu = 48;
  // The placement sound has already played even when no menu applies and 0 is returned.
  if (menu == 0) return 0;
  sel_obj = i;
  open_menu(menu);
  // Hint 8 follows only a category 1 house whose done value is at least 1, and only after its menu
  // has opened.
  if (menu == 48 && b.category == 1 && b.is_house == 1 && o.done >= 1) show_hint(8);
  return 1;
}
