/*
 * Sets up a balloon transport from two clicks on the map. balloon_origin checks that the clicked
 * cell lies within the landing site's radius, stores the first building there that holds goods in
 * the site's link, and switches the tool to the destination click. balloon_destination picks a
 * finished building of the same kind that has room and stores it in lv. It then creates a balloon
 * thing at the origin, moves the origin's goods into the site's item slots and sends the balloon.
 * keeps_goods and has_room also serve the previews.
 */
#include "game/sim/town/transport.h"

#include <cmath>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/globals.h"
#include "game/core/messages.h"
#include "game/core/sound.h"
#include "game/map/cells.h"
#include "game/map/renderer.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stores.h"
#include "game/world/thing_steps.h"
#include "game/core/map_tools.h"

namespace {
// A building covers a cell when it has a name and the cell lies within its footprint, x to x+xw-1
// and y to y+yw-1.
bool obj_covers(int i, int x, int y) {
  const tobj& o = obj[i];
  return !o.name.empty() && x >= o.x && x < o.x + o.xw && y >= o.y && y < o.y + o.yw;
}

// Only storage grounds are asked, whose footprint the load puts back to its
// catalogue size: their cells' amounts fit an int.
int ground_stock(int i) {
  const tobj& o = obj[i];
  int sum = 0;
  for (int x = o.x; x < o.x + o.xw; ++x)
    for (int y = o.y; y < o.y + o.yw; ++y)
      if (in_game_area(x, y)) sum += map_d[x][y].grow;
  return sum;
}

// A kind with no first store item keeps nothing. Ground-work storage counts what its cells hold.
// Other kinds need any listed item kind (k > 0) in stock.
bool keeps_goods(int i) {
  const tbuild& b = build_table[obj[i].build];
  if (b.store_item[0] <= 0) return false;
  if (b.category == build_category::ground_work) return ground_stock(i) > 0;
  for (int k : b.store_item)
    if (k > 0 && get_obj_item_stock(i, k) > 0) return true;
  return false;
}

// Room means one cell or one listed kind below the catalogue capacity, not room for a whole load.
bool has_room(int i) {
  const tobj& o = obj[i];
  const tbuild& b = build_table[o.build];
  if (b.category == build_category::ground_work) {
    for (int x = o.x; x < o.x + o.xw; ++x)
      for (int y = o.y; y < o.y + o.yw; ++y)
        if (in_game_area(x, y) && map_d[x][y].grow < b.capacity) return true;
    return false;
  }
  for (int k : b.store_item)
    if (k > 0 && get_obj_item_stock(i, k) < b.capacity) return true;
  return false;
}

}  // namespace

bool balloon_can_send(int i) { return keeps_goods(i); }
bool balloon_can_receive(int i) { return has_room(i); }

void balloon_origin(int site, int x, int y) {
  const tobj& s = obj[site];
  const double dx = cell_centre(x) - s.cx, dy = cell_centre(y) - s.cy;
  // Pixel distance from the site's centre to the clicked cell's centre. Beyond the radius (cells
  // times cell_px) the click is refused and the tool stays in origin mode.
  if (std::sqrt(dx * dx + dy * dy) > build_table[s.build].radius * cell_px) {
    play_se("no.wav");
    return;
  }
  int found = -1;
  for (int i = 1; i <= obj.last && found < 0; ++i)
    if (obj_covers(i, x, y) && keeps_goods(i)) found = i;
  if (found < 0) {
    play_se("no.wav");
    return;
  }
  obj[site].link = found;
  play_se("target.wav");
  add_message_color("Origin Target > " + obj[found].name + " , Where would you like to carry the materials there?",
                    "発送元:" + obj[found].name_j + "を指定。そこの資材をどこの置き場・倉庫へ運びますか?", "blue3");
  play_se("push.wav");
  tool_mode = map_tool::balloon_destination;
}

void balloon_destination(int site, int x, int y) {
  const int origin = obj[site].link;
  int found = -1;
  for (int i = 1; i <= obj.last && found < 0; ++i) {
    if (!obj_covers(i, x, y) || obj[i].done < 1 || i == origin) continue;
    // Only a finished building of the origin's own catalogue kind can receive, and never the
    // origin itself.
    if (obj[i].build != obj[origin].build) continue;
    if (has_room(i)) found = i;
  }
  // A miss returns before the tool is reset, so the player can click another destination.
  if (found < 0) {
    play_se("no.wav");
    return;
  }
  obj[site].lv = found;
  play_se("target.wav");
  add_message_color("Address Target > " + obj[found].name + " , I will start shipping now",
                    "発送先:" + obj[found].name_j + "を指定。", "blue3");

  tobj& o = obj[origin];
  const int balloon = add_thing(item_kind::balloon, o.cx, o.cy);
  if (balloon < 0) {
    add_message("Failed balloon", "気球生成失敗");
    obj[site].link = 0;
    obj[site].lv = 0;
  } else {
    obj[site].extra = balloon;
    const tbuild& ob = build_table[o.build];
    bool empty = true;
    if (ob.category == build_category::ground_work) {
      empty = ground_stock(origin) < 1;
    } else {
      for (int k : ob.store_item)
        if (k > 0 && get_obj_item_stock(origin, k) >= 1) empty = false;
    }
    if (empty || o.done < 1 || o.name.empty()) {
      add_message("....Suspended because there are no items in " + o.name, o.name_j + "にアイテムがないので中断");
    } else {
      // Cargo fills slots 3, 4 and 5 of the site. The slot > 5 test caps a load at three kinds,
      // each taken whole.
      int slot = 3;
      auto load = [&](int kind, int amount) {
        obj[site].item[slot] = kind;
        obj[site].item_num[slot] = amount;
        ++slot;
        add_message_ex("Start carry " + item_table[kind].name + "(" + std::to_string(amount) + ")",
                       item_table[kind].name_jp + "を" + std::to_string(amount) + "個積み込み、運搬開始",
                       "aqua", "icon_balloon.bmp", 0, site);
      };
      if (ob.category == build_category::ground_work) {
        // Ground storage is emptied cell by cell and its total is loaded as one entry of its first
        // store item, e.g. cells holding 4 and 6 load 10.
        int sum = ground_stock(origin);
        for (int cx = o.x; cx < o.x + o.xw; ++cx)
          for (int cy = o.y; cy < o.y + o.yw; ++cy)
            if (in_game_area(cx, cy)) map_d[cx][cy].grow = 0;
        load(ob.store_item[0], sum);
      } else {
        for (int k : ob.store_item) {
          if (k <= 0 || slot > 5) continue;
          int n = get_obj_item_stock(origin, k);
          // A kind is loaded only when obj_item_dec returns 0 for removing its whole stock.
          if (n >= 1 && obj_item_dec(origin, k, n) == 0) load(k, n);
        }
      }
      redraw_obj_cells(origin);
      tman& t = thing[balloon];
      t.dest_x = obj[found].cx;
      t.dest_y = obj[found].cy;
      t.koudou = balloon_step::in_flight;
      t.target = site;
      redraw_obj_cells(site);
    }
  }
  // Reached after a balloon was made or failed: the tool returns to apply_kind and the selection
  // is cleared.
  tool_active = 0;
  tool_mode = map_tool::apply_kind;
  sel_obj = -1;
  play_se("push_ok.wav");
}

