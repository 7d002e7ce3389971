// Trolleys: a Station's car that runs the rails, loads goods from stores near its
// Station and unloads them into stores elsewhere along the line.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/map/autotiles.h"
#include "game/map/cells.h"
#include "game/map/queries.h"
#include "game/sim/islanders/home.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stores.h"
#include "game/world/thing_steps.h"
#include "platform/random.h"

namespace {
constexpr double trolley_px_per_s = 45.0;
// The per-slot load cap used when the Station's lv is 0; load_from then stores 6 in lv.
constexpr int default_load = 6;
// Waits are in milliseconds and start from thing_now().
constexpr int load_wait_ms = 3000;
constexpr int unload_wait_ms = 1500;
constexpr int cargo_slots = 3;  // the Station's store slots 0..2

// Headings, in the order a trolley tries them at a junction.
enum Heading { left, up, right, down };
// Indexed by Heading.
constexpr std::array<int, 4> step_dx{-1, 0, 1, 0};
constexpr std::array<int, 4> step_dy{0, -1, 0, 1};
// Turns left into right and up into down by adding 2 modulo 4.
Heading opposite(Heading h) { return static_cast<Heading>((h + 2) % 4); }

// Reads the dir fields as face_waypoint sets them: dir_y 0 is up and 1 is down; otherwise dir_x 1
// is left and 0 is right.
Heading heading_of(const tman& t) {
  if (t.dir_y == 0) return up;
  if (t.dir_y == 1) return down;
  return t.dir_x == 1 ? left : right;
}

bool owns_trolley(int s, int i) {
  return is_obj_in_use(s) && obj[s].build == build_kind::station && obj[s].link == i;
}

int cargo_total(const tobj& s) { return s.item_num[0] + s.item_num[1] + s.item_num[2]; }

// Switches between the loaded and empty picture while keeping its orientation.
void set_picture(tman& t, bool loaded) {
  if (loaded) {
    if (t.sprite == "torokko.bmp") t.sprite = "torokkoa.bmp";
    if (t.sprite == "torokko2.bmp") t.sprite = "torokko2a.bmp";
  } else {
    if (t.sprite == "torokkoa.bmp") t.sprite = "torokko.bmp";
    if (t.sprite == "torokko2a.bmp") t.sprite = "torokko2.bmp";
  }
}

// Every piece of cargo goes onto the ground near the trolley.
void drop_cargo(const tman& t, tobj& s) {
  // After one failed add_thing no more drops are tried, but every slot is still cleared, so the
  // remaining cargo is gone.
  bool room = true;
  for (int c = 0; c < cargo_slots; ++c) {
    for (int p = 0; p < s.item_num[c] && s.item[c] != 0 && room; ++p)
      room = drop_item_near(s.item[c], t.x, t.y, 8, 8) >= 0;
    s.item[c] = 0;
    s.item_num[c] = 0;
  }
}

void play_put_sound(int item, const char* sound, const tman& t) {
  const std::string& se = item_table[item].se1;
  if (!se.empty()) play_se_at_pitch(se, t.x, t.y);
  play_se_at_pitch(sound, t.x, t.y);
}

void start_wait(tman& t, int ms) {
  t.wait_ms = ms;
  t.wait_time = thing_now();
}

// Only finished buildings whose catalogue lists a first store item and whose category is ground
// work, home or storage, or workshop count as stores.
bool is_store(int b) {
  if (b < 1 || obj[b].name.empty() || obj[b].done < 1) return false;
  const tbuild& k = build_table[obj[b].build];
  return k.store_item[0] >= 1 &&
         (k.category == build_category::ground_work || k.category == build_category::home_or_storage ||
          k.category == build_category::workshop);
}

// What the store really gave or took: storage areas are counted before and after.
int take_from(int b, int k, int n) {
  if (is_storage_area(b)) {
    const int before = get_obj_product1_stock(b);
    obj_item_dec(b, k, n);
    return std::max(0, before - get_obj_product1_stock(b));
  }
  // For other buildings, a return of 0 from obj_item_dec is taken as the full n moved, and
  // anything else as none.
  return obj_item_dec(b, k, n) == 0 ? n : 0;
}

int put_into(int b, int k, int n) {
  if (is_storage_area(b)) {
    const int before = get_obj_stock_total(b);
    obj_item_add(b, k, n);
    return std::clamp(get_obj_stock_total(b) - before, 0, n);
  }
  return obj_item_add(b, k, n) == 0 ? n : 0;
}

// Fills slots 3 down to 1, each with up to lv items from that slot's stock. The sound and the wait
// come only when slot 0 (p == 1) receives goods.
void load_from(tman& t, tobj& s, int b) {
  if (s.lv == 0) s.lv = default_load;
  const tbuild& k = build_table[obj[b].build];
  for (int p = 3; p >= 1; --p) {
    const int stock = get_obj_product_stock(b, p - 1);
    if (stock < 1) continue;
    const int kind = k.store_item[p - 1];
    const int got = take_from(b, kind, std::min(stock, s.lv));
    if (got < 1) continue;
    s.item[p - 1] = kind;
    s.item_num[p - 1] = got;
    if (p == 1) {
      play_put_sound(kind, "hako3.wav", t);
      start_wait(t, load_wait_ms);
    }
  }
}

// A slot unloads only into a building whose store item in the same slot matches. Room in a
// ground-work building's slot 0 is the building's capacity minus its total stock; elsewhere it is
// the catalogue capacity minus that item's stock. With capacity 20, stock 17 and 6 carried, 3 move
// and 3 stay.
void unload_into(tman& t, tobj& s, int b) {
  const tbuild& k = build_table[obj[b].build];
  int last_moved = -1;
  for (int c = 0; c < cargo_slots; ++c) {
    const int kind = s.item[c];
    if (kind == 0 || kind != k.store_item[c] || s.item_num[c] < 1) continue;
    int room = 0;
    if (c == 0 && k.category == build_category::ground_work)
      room = get_obj_capacity(b) - get_obj_stock_total(b);
    else
      room = k.capacity - get_obj_item_stock(b, kind);
    const int a = std::min(s.item_num[c], std::max(room, 0));
    const int moved = a >= 1 ? put_into(b, kind, a) : 0;
    s.item_num[c] -= moved;
    if (s.item_num[c] <= 0) {
      s.item_num[c] = 0;
      s.item[c] = 0;
    }
    last_moved = moved;
  }
  // Only the last slot that passed the checks decides whether the sound and wait happen.
  if (last_moved >= 1) {
    play_put_sound(build_table[build_kind::station].store_item[0], "hako4.wav", t);
    start_wait(t, unload_wait_ms);
  }
}

// At a rail cell: loads at stores within the Station's reach, unloads elsewhere.
void serve_stops(tman& t, int s_index) {
  tobj& s = obj[s_index];
  const int cx = pixel_to_cell(t.x), cy = pixel_to_cell(t.y);
  const int reach = build_table[s.build].radius;
  for (int d = left; d <= down; ++d) {
    const int b = map_d[keep_cell(cx + step_dx[d])][keep_cell(cy + step_dy[d])].flug;
    if (!is_store(b)) continue;
    if (is_obj_near_obj(s_index, b, reach) != -1) {
      if (cargo_total(s) == 0) load_from(t, s, b);
    } else {
      unload_into(t, s, b);
    }
  }
}

// The next rail cell: straight on, else left, up, right, down (never back), else
// back. False when no rail cell touches the trolley's cell.
bool choose_next_cell(tman& t) {
  const int cx = pixel_to_cell(t.x), cy = pixel_to_cell(t.y);
  auto rail = [&](int d) { return is_rail_chip(keep_cell(cx + step_dx[d]), keep_cell(cy + step_dy[d])) == 1; };
  const Heading h = heading_of(t);
  int choice = -1;
  if (rail(h)) {
    choice = h;
  } else {
    for (int d = left; d <= down && choice < 0; ++d)
      if (d != opposite(h) && rail(d)) choice = d;
    // Reversing is the last resort, so a dead end sends the trolley back along the rail.
    if (choice < 0 && rail(opposite(h))) choice = opposite(h);
  }
  if (choice < 0) return false;
  // The waypoint is the centre of the chosen neighbouring cell.
  t.step_x = cell_centre(cx + step_dx[choice]);
  t.step_y = cell_centre(cy + step_dy[choice]);
  return true;
}

void face_waypoint(tman& t) {
  // dir_y -1 marks horizontal travel; vertical travel overrides it and sets dir_x too, which is
  // what heading_of reads back.
  t.dir_y = -1;
  if (t.step_x > t.fx) t.dir_x = 0;
  if (t.step_x < t.fx) t.dir_x = 1;
  if (t.step_y > t.fy) {
    t.dir_x = 1;
    t.dir_y = 1;
  }
  if (t.step_y < t.fy) {
    t.dir_x = 0;
    t.dir_y = 0;
  }
}

}  // namespace

void step_trolley(int i) {
  tman& t = thing[i];
  const int s_index = t.target;
  const bool owned = owns_trolley(s_index, i);
  // Once the wait is over the trolley can move this frame; while it waits it keeps its place, but
  // its picture still follows the load.
  if (t.wait_ms != 0 && wait_over(t)) t.wait_ms = 0;
  const bool loaded = owned && cargo_total(obj[s_index]) >= 1;
  set_picture(t, loaded);
  if (t.wait_ms != 0) return;

  // Seeding the waypoint at the start position makes the first move frame choose a rail cell at
  // once.
  if (t.fx == 0.0 && t.fy == 0.0) {
    t.fx = t.x;
    t.fy = t.y;
    t.step_x = t.x;
    t.step_y = t.y;
  }
  // A horizontal move picks the torokko picture and a vertical move the torokko2 picture, each in
  // its loaded or empty form.
  if (t.last_fx != t.fx) t.sprite = loaded ? "torokkoa.bmp" : "torokko.bmp";
  if (t.last_fy != t.fy) t.sprite = loaded ? "torokko2a.bmp" : "torokko2.bmp";
  face_waypoint(t);
  t.last_fx = t.fx;
  t.last_fy = t.fy;

  double v = trolley_px_per_s * speed_factor();
  // The trolley stops if it is not owned, its Station's energy is below fuel_use, the Station has
  // no workers, or the game is paused. Stopping pins the waypoint to the current position.
  if (!owned || obj[s_index].energy < build_table[obj[s_index].build].fuel_use || count_obj_workers(s_index) == 0 ||
      paused != 0)
    v = 0;
  if (v > 0) {
    const double step = v * thing_frame.dt;
    if (t.step_x != t.fx) t.fx = approach(t.fx, t.step_x, step);
    if (t.step_y != t.fy) t.fy = approach(t.fy, t.step_y, step);
    t.x = static_cast<int>(std::trunc(t.fx));
    t.y = static_cast<int>(std::trunc(t.fy));
  } else {
    t.step_x = t.x;
    t.step_y = t.y;
  }

  if (v > 0 && t.x == t.step_x && t.y == t.step_y) {
    if (!choose_next_cell(t)) {
      // No rail left: the cargo goes down before the Station lets go of it.
      drop_cargo(t, obj[s_index]);
      // Clearing the link and name makes the check below remove the thing in this same frame.
      obj[s_index].link = 0;
      t.name.clear();
    } else {
      serve_stops(t, s_index);
    }
  }

  const bool on_rail = is_rail_chip(cell_under(t.x), cell_under(t.y)) == 1;
  if (!on_rail || !owns_trolley(s_index, i) || t.name.empty()) {
    if (owns_trolley(s_index, i)) drop_cargo(t, obj[s_index]);
    remove_thing(i);
    return;
  }

  // Only a moving trolley within half a screen of the camera on both axes feeds the shared rail
  // sound.
  const bool moving = t.wait_ms == 0 && (t.x != t.step_x || t.y != t.step_y);
  const int dx = std::abs(t.x - my.x), dy = std::abs(t.y - my.y);
  if (moving && dx <= map_wx() / 2 && dy <= map_wy() / 2) {
    thing_frame.rail_heard = true;
    thing_frame.rail_nearest = std::min(thing_frame.rail_nearest, dx + dy);
  }
}

void trolley_slow(int i) {
  const tman& t = thing[i];
  // Draws 1 energy from the Station every fourth slow tick.
  if (t.decay % 4 == 0 && owns_trolley(t.target, i)) home_energy_add(t.target, -1);
}

// Lists the non-empty slots as "namexcount", joined by " / ". It is empty when the trolley is not
// owned or carries nothing.
std::string trolley_cargo_label(int i) {
  const tman& t = thing[i];
  if (!owns_trolley(t.target, i)) return "";
  const tobj& s = obj[t.target];
  if (cargo_total(s) < 1) return "";
  std::string label;
  for (int c = 0; c < cargo_slots; ++c) {
    if (s.item[c] == 0) continue;
    if (!label.empty()) label += " / ";
    label += get_item_name(s.item[c]) + "x" + std::to_string(s.item_num[c]);
  }
  return label;
}
