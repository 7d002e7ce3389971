// Balloons: a landing site's transport drifting to its destination, delivering or
// dropping its cargo.
#include <cstdlib>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/map/renderer.h"
#include "game/sim/islanders/home.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stores.h"
#include "game/world/thing_steps.h"

namespace {
constexpr int first_cargo_slot = 3;  // the landing site's store slots 3..5 hold the cargo
constexpr int last_cargo_slot = 5;
constexpr int arrival_px = 8;

// The landing site still runs this balloon's transport; otherwise the slot may hold
// another building, and the balloon leaves it alone.
bool owns_balloon(int site, int i) {
  return is_obj_in_use(site) && obj[site].build == build_kind::balloon_site && obj[site].extra == i;
}

void empty_cargo(tobj& site) {
  for (int s = first_cargo_slot; s <= last_cargo_slot; ++s) {
    site.item[s] = 0;
    site.item_num[s] = 0;
  }
}

// Every piece of the cargo onto the ground near the balloon, stopping when no
// thing can be made.
void drop_cargo(const tman& t, tobj& site) {
  bool room = true;
  for (int s = first_cargo_slot; s <= last_cargo_slot; ++s)
    for (int p = 0; p < site.item_num[s] && site.item[s] != 0 && room; ++p)
      room = drop_item_near(site.item[s], t.x, t.y, 16, 16) >= 0;
  empty_cargo(site);
}

void end_transport(int site_index) {
  tobj& site = obj[site_index];
  site.link = 0;
  site.lv = 0;
  empty_cargo(site);
  redraw_obj_cells(site_index);
}

// Piece by piece into the destination; what it has no room for falls near the balloon.
void deliver(const tman& t, tobj& site, int d) {
  const tbuild& k = build_table[obj[d].build];
  const bool area = is_storage_area(d);
  bool room = true;
  for (int s = first_cargo_slot; s <= last_cargo_slot; ++s) {
    const int kind = site.item[s];
    if (kind == 0 || (area && s != first_cargo_slot)) continue;
    for (int p = 0; p < site.item_num[s]; ++p) {
      const bool fits = area || get_obj_item_stock(d, kind) < k.capacity;
      if (fits && obj_item_add(d, kind, 1) == 0) continue;
      if (room) room = drop_item_near(kind, t.x, t.y, 16, 16) >= 0;
    }
  }
}

}  // namespace

bool balloon_moves_now(int i) {
  const tman& t = thing[i];
  if (t.tick % 5 != 0) return false;
  const int site = t.target;
  const bool running = is_obj_in_use(site) && obj[site].energy > 0 && count_obj_workers(site) >= 1;
  return running || t.tick % 10 == 0;
}

int balloon_dip_building(int i) {
  const int site = thing[i].target;
  return owns_balloon(site, i) ? obj[site].link : 0;
}

void balloon_slow(int i) {
  tman& t = thing[i];
  const int site_index = t.target;
  if (!owns_balloon(site_index, i)) {
    remove_thing(i);
    return;
  }
  tobj& site = obj[site_index];
  if (site.done < 1 || site.lv <= 0 || site.link <= 0) t.koudou = balloon_step::abandoned;
  home_energy_add(site_index, -1);
  if (t.koudou == balloon_step::in_flight && distance_to_dest(t) <= arrival_px) {
    const int d = site.lv;
    if (!is_obj_in_use(d) || obj[d].done < 1 || build_table[obj[d].build].store_item[0] != site.item[first_cargo_slot]) {
      t.koudou = balloon_step::abandoned;
    } else {
      deliver(t, site, d);
      play_se("bell_cycle.wav");
      const std::string name = get_obj_name(d);
      add_message_ex("Balloon > carried to " + name, "気球 > " + name + "へ運搬を完了!", "silver", "icon_balloon.bmp", 0,
                     d);
      end_transport(site_index);
      redraw_obj_cells(d);
      remove_thing(i);
      return;
    }
  }
  if (t.koudou == balloon_step::abandoned) {
    drop_cargo(t, site);
    end_transport(site_index);
    remove_thing(i);
  }
}
