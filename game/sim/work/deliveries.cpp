/*
 * Helpers for carrying one unit at a time: fetching fuel from a bunker, handing food or fuel into
 * a building, and taking units from storage-area cells. A carried unit is a thing whose carrier is
 * the islander and whose index sits in his carry field; consume_carried and the drop paths end
 * that link. take_bunker_fuel and hand_over report an outcome enum so that callers can pick the
 * next work state, and deliver_fuel_trip chains hand_over to set that state.
 */
#include "game/sim/work/deliveries.h"

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/queries.h"
#include "game/map/renderer.h"
#include "game/sim/islanders/home.h"
#include "game/sim/work/job_steps.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/islanders/rest.h"
#include "game/sim/town/stores.h"
#include "game/sim/work/work.h"
#include "game/world/thing_steps.h"

namespace {

void say(int i, const LogLine& line) { add_man_log(i, line.en, line.ja); }

// Strict less-than, so a building filled exactly to capacity takes nothing more. Only the current
// level is compared, not the level plus the unit's value.
bool has_room(int b, bool food) {
  return food ? obj[b].food < get_home_food_capacity(b) : obj[b].energy < get_home_energy_capacity(b);
}

}  // namespace

bool at_building(int i, int b) { return is_obj_in_use(b) && is_man_near_obj(i, b) == 1; }

bool exactly_at_dest(const tman& p) { return p.x == p.dest_x && p.y == p.dest_y; }

// Only carry >= 1 counts as carrying, so both 0 and -1 mean empty hands.
int carried_kind(const tman& p) { return p.carry >= 1 ? thing[p.carry].item : 0; }

void carry_thing(int i, int t) {
  thing[t].carrier = i;
  man[i].carry = t;
}

// The thing is removed only when one is held, but carry ends at -1 either way.
void consume_carried(tman& p) {
  if (p.carry >= 1) remove_thing(p.carry);
  p.carry = -1;
}

bool in_area_stores(int k) { return build_table[item_table[k].store_build].category == build_category::ground_work; }

void show_missing(int i, int k) { set_man_emote(i, "mark_" + item_table[k].name + ".bmp"); }

// The thing is made before the cell's grow count drops, so a failed add_thing leaves the cell as
// it was. cell_under maps his pixel position to the cell he stands on.
int take_from_area_cell(int i, int k) {
  const tman& p = man[i];
  const int t = add_thing(k, p.x, p.y);
  if (t < 1) return -1;
  const int x = cell_under(p.x), y = cell_under(p.y);
  map_d[x][y].grow -= 1;
  redraw_cell(x, y);
  carry_thing(i, t);
  return t;
}

void end_trip(int i, int rest_ms, int next) {
  set_man_rest(i, rest_ms);
  nudge_man_dest(i);
  man[i].work = next;
}

void head_for_bunker(int i, int s, const std::string& ja_opening) {
  approach_obj(i, s);
  man[i].life_obj = s;
  add_man_log(i, "Move to a nearby stock bunker", ja_opening + "近くの在庫のある燃料庫(" + get_obj_name(s) + ")へ");
}

bool head_for_near_bunker(int i, int next, const LogLine& none) {
  tman& p = man[i];
  // The search starts from his own cell. His work state changes only when a bunker is found;
  // otherwise it stays as it was.
  const int s = find_near_service_obj(pixel_to_cell(p.x), pixel_to_cell(p.y));
  if (s < 0) {
    say(i, none);
    return false;
  }
  p.work = next;
  head_for_bunker(i, s, "");
  return true;
}

AtBunker take_bunker_fuel(int i, int s, const BunkerVisit& visit) {
  if (!at_building(i, s)) {
    say(i, visit.gone);
    return AtBunker::gone;
  }
  const tbuild& kind = build_table[obj[s].build];
  // The kind check runs before the stock check, so a building that keeps no fuel returns without
  // any log line.
  if (visit.checks_kind && kind.fuel_store == 0) return AtBunker::not_a_bunker;
  if (get_obj_product1_stock(s) < 1) {
    say(i, visit.empty);
    return AtBunker::empty;
  }
  if (carry_from_store(i, s, kind.store_item[0]) < 1) {
    add_man_log(i, "ITEM generation failure", "ITEM生成失敗");
    return AtBunker::failed;
  }
  return AtBunker::taken;
}

Handed hand_over(int i, int b, const Handover& how) {
  tman& p = man[i];
  if (!at_building(i, b)) {
    drop_man_thing(i);
    say(i, how.lost);
    return Handed::lost;
  }
  // Arriving with empty hands at a standing building is neither logged nor counted as a delivery.
  if (p.carry < 1) return Handed::empty_handed;
  if (!has_room(b, how.food)) {
    say(i, how.full);
    drop_man_thing(i);
    return Handed::full;
  }
  const int k = carried_kind(p);
  if (how.food) {
    home_food_add(b, get_food_value(k));
  } else {
    home_energy_add(b, item_table[k].value);
  }
  consume_carried(p);
  // The skill step comes only after the unit is consumed, so a starved islander's delivery has
  // still landed but he is not logged as done.
  if (how.trains && starved_by_work(i, 1)) return Handed::starved;
  say(i, how.done);
  return Handed::done;
}

bool deliver_fuel_trip(int i, int b, const Handover& how, int done) {
  // Returns false while he is still walking and after any ordinary outcome, including lost, full
  // and empty-handed, all of which move him to done. It returns true only when he starved, and
  // then his work state is left untouched.
  if (!is_man_near_dest(i)) return false;
  if (hand_over(i, b, how) == Handed::starved) return true;
  man[i].work = done;
  return false;
}
