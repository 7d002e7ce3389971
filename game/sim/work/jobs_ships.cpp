// Ship visits: the trader entertains the crew, delivers what a request asks
// for, unloads what the ship brought and sees it off; the immigration inspector
// lets the migrants of a ship in.
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/renderer.h"
#include "game/world/action_steps.h"
#include "game/sim/islanders/home.h"
#include "game/sim/work/job_steps.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/islanders/rest.h"
#include "game/sim/town/stores.h"
#include "game/world/thing_steps.h"
#include "game/world/visit_states.h"
#include "game/sim/work/work.h"
#include "game/world/work_states.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

// Where a vessel sails off to: a raft past the bottom edge, a ship past the top.
constexpr int leave_x = 1600;
constexpr int raft_leave_y = 1888;
constexpr int ship_leave_y = 16;

namespace step = ship_job_step;

constexpr int goods_slots = 5;      // slots 0..4 hold a visit's goods
constexpr int request_fuel = 10;    // fuel a completed request and a visit's end cost
constexpr int unload_fuel = 3;      // fuel per unloaded unit
constexpr int wait_seconds = 2;     // a look at the approaching ship
constexpr int migrant_patience = 299;  // game seconds a ship waits for the crystal
constexpr int item_error_rest = 1000;

bool is_dock(int o) { return obj[o].build == build_kind::dock; }

void say_preparing(int i) { add_man_log(i, "Preparing", "準備中"); }

// The vessel of the visit, when it is still the one moored at this building.
int visiting_vessel(int o) {
  const int t = obj[o].link;
  if (t < 1 || t > thing.last) return -1;
  const tman& v = thing[t];
  if (v.tick < 1 || v.target != o) return -1;
  if (v.item != item_kind::ship && v.item != item_kind::raft && v.item != item_kind::ship2) return -1;
  return t;
}

void send_vessel_off(int o, int y) {
  const int t = visiting_vessel(o);
  if (t < 0) return;
  thing[t].dest_x = leave_x;
  thing[t].dest_y = y;
}

void arrive(int i) {
  tman& p = man[i];
  const int at = workplace_arrival(i);
  if (at == 0) {
    if (p.lost >= 1) {
      add_man_log(i, "Can not go there", "そこへは行けない");
      p.koudou = step::go;
      set_man_rest(i, 10000);
    }
    return;
  }
  if (at < 0) {
    retry_workplace(i);
    return;
  }
  say_preparing(i);
  p.koudou = step::fuel;
  set_man_rest(i, 1000);
}

// The fuel check of both jobs: the test against the kind's fuel use applies only
// where the kind uses fuel, so a Dock fetches only on the low-fuel draw.
bool fuel_enough(int i) {
  tman& p = man[i];
  const tobj& o = obj[p.target];
  const int fuel_use = workplace_kind(i).fuel_use;
  const int capacity = get_home_energy_capacity(p.target);
  const int draw = random(5);
  const bool low = o.energy < static_cast<int>(capacity * 0.7) && draw == 0;
  if (!low && !(fuel_use >= 1 && o.energy <= fuel_use)) return true;
  p.work = work_state::find_fuel;
  return false;
}

// A ship on its way: wait for it.
bool await_ship(int i) {
  tman& p = man[i];
  const tobj& o = obj[p.target];
  if (o.link == 0 || o.lv != visit_state::none) return false;
  add_man_log(i, "While approaching ship. Under preparation for arrival", "船接近中。到着のための準備中");
  p.koudou = step::wait;
  p.idle_time = now_days();
  return true;
}

void complete_request(int i) {
  tman& p = man[i];
  const int b = p.target;
  home_energy_add(b, -request_fuel);
  obj[b].lv = visit_state::completed;
  play_se("tirorin.wav");
  const std::string name = get_obj_name(b);
  if (is_dock(b)) {
    add_message_ex(name + " Complete help!", name + "の助けを完了！", "yellow2", "icon_relief.bmp", 0, b);
    my.dock_reliefs = add_capped(my.dock_reliefs, 1, saved_limit::total);
  } else {
    add_message_ex(name + " Complete request!", name + "の依頼を完了！", "yellow2", "icon_port.bmp", 0, b);
    my.port_requests = add_capped(my.port_requests, 1, saved_limit::total);
  }
}

void deliver_request(int i) {
  tman& p = man[i];
  const tobj& o = obj[p.target];
  p.work_item = o.item[1];
  // Only the whole amount asked, in the building at once, completes it.
  if (get_obj_item_stock(p.target, o.item[1]) < o.item_num[3]) {
    fetch_for_workplace(i, o.item[1], "I'm looking for ");
    return;
  }
  complete_request(i);
}

// The slot whose goods come off the ship next: 0, then 2; -1 when none are left.
int unload_slot(const tobj& o) {
  if (o.item[0] >= 1 && o.item_num[0] >= 1) return 0;
  if (o.item[2] >= 1 && o.item_num[2] >= 1) return 2;
  return -1;
}

// One unit per trip, out of the slot being unloaded: another slot may hold the
// same kind (what a request delivered).
bool unload_one(int i) {
  tman& p = man[i];
  const int b = p.target;
  const int slot = unload_slot(obj[b]);
  if (slot < 0) return false;
  const int k = obj[b].item[slot];
  const int t = add_thing(k, p.x, p.y);
  if (t < 1) {
    add_man_log(i, "ITEM CREATE ERROR", "ITEM CREATE ERROR");
    set_man_rest(i, item_error_rest);
    return true;
  }
  if (obj_slot_dec(b, slot, 1) != 0) {
    remove_thing(t);
    return true;
  }
  home_energy_add(b, -unload_fuel);
  drop_man_thing(i);
  p.carry = t;
  thing[t].carrier = i;
  p.work_item = k;
  p.work = work_state::find_store;
  redraw_obj_cells(b);
  return true;
}

void trader_visit_end(int i) {
  tman& p = man[i];
  const int b = p.target;
  tobj& o = obj[b];
  if (o.lv == visit_state::broken) {
    send_vessel_off(b, is_dock(b) ? raft_leave_y : ship_leave_y);
    add_man_log(i, "The deal is broken .... Farewell to the ship", "取引は決裂だ....船よさらば");
    o.lv = visit_state::ending;
  }
  if (o.lv == visit_state::ending) {
    home_energy_add(b, -request_fuel);
    for (int j = 0; j < goods_slots; ++j) o.item_num[j] = 0;
    for (int j = 0; j <= 2; ++j) o.item[j] = 0;
    o.lv = visit_state::leaving;
    redraw_obj_cells(b);
  }
  if (o.lv == visit_state::leaving) {
    if (o.link < 1) {
      o.lv = visit_state::none;
    } else if (is_dock(b)) {
      add_man_log(i, "watching the raft go beyond the wavesn", "筏が、波の向こうへと去るのを眺めている");
    } else {
      add_man_log(i, "I'm watching the ship leaving the sea disappear to the other side of the horizon",
                  "沖へと去る船が、水平線の向こうへ消えるのを眺めている");
    }
  }
  if (workplace_kind(i).fuel_use < 1) {
    add_man_log(i, "waiting for the next adventurer to stop by", "次の冒険者が立ち寄るまで待機");
  } else {
    add_man_log(i, "Wait until the fuel runs out next time", "次に燃料がなくなるまで待機");
  }
  p.koudou = step::go;
  set_man_rest(i, 5000);
}

void trader_visit(int i) {
  tman& p = man[i];
  if (await_ship(i)) return;
  tobj& o = obj[p.target];
  switch (o.lv) {
    case visit_state::moored:
      if (is_dock(p.target)) {
        add_man_log(i, "I am entertaining the adventurer who arrived.", "到着した筏の冒険者をおもてなし中");
      } else {
        add_man_log(i, "I am entertaining the seafarers who arrived", "到着した船の船員達をおもてなし中");
      }
      p.koudou = step::wait;
      p.idle_time = now_days();
      return;
    case visit_state::suspended:
      add_man_log(i, "Transaction suspension", "取引中断");
      o.lv = visit_state::broken;
      break;
    case visit_state::request:
      deliver_request(i);
      return;
    case visit_state::unload:
      if (unload_one(i)) return;
      o.lv = visit_state::ending;
      break;
    default:
      break;
  }
  trader_visit_end(i);
}

// Migrants become islanders at the inspector's cell; only those the island
// had room for are counted.
void let_migrants_in(int i) {
  tman& p = man[i];
  const int b = p.target;
  const tbuild& k = workplace_kind(i);
  add_man_log(i, "Processing for migrants.", "移住者に対し、手続き中");
  home_energy_add(b, -k.fuel_use);
  obj_item_dec(b, k.use_item[0], k.use_num[0]);
  obj[b].lv = visit_state::ending;
  play_se_at_pitch("immi.wav", p.x, p.y);
  const int arriving = random(3) + 1;
  const int cx = pixel_to_cell(p.x), cy = pixel_to_cell(p.y);
  int entered = 0;
  for (int n = 0; n < arriving; ++n) {
    const int age = random(60) + 10;
    const int lineage = random(3);
    if (add_man(cx, cy, age, lineage) >= 1) ++entered;
  }
  if (entered < 1) return;
  const std::string name = get_obj_name(b);
  add_message_ex(name + " > " + std::to_string(entered) + " immigrants entered the island.",
                 name + " > " + std::to_string(entered) + "人の移住者が入島しました", "silver", "icon_immi.bmp", 0, b);
  my.immigrants = add_capped(my.immigrants, entered, saved_limit::total);
  obj[b].extra = add_capped(obj[b].extra, entered, saved_limit::total);
}

void process_migrants(int i) {
  tman& p = man[i];
  const tbuild& k = workplace_kind(i);
  p.work_item = k.use_item[0];
  if (get_obj_item_stock(p.target, p.work_item) >= k.use_num[0]) {
    let_migrants_in(i);
    return;
  }
  if (get_game_sec_since(p.idle_time) > migrant_patience) {
    add_man_log(i, "The ship could not wait any longer and went home.", "船はこれ以上待てずに帰っていった");
    obj[p.target].lv = visit_state::ending;
    return;
  }
  fetch_for_workplace(i, p.work_item, "I'm looking for ");
}

void inspector_visit(int i) {
  tman& p = man[i];
  if (await_ship(i)) return;
  const int b = p.target;
  tobj& o = obj[b];
  if (o.lv == visit_state::moored) {
    p.idle_time = now_days();
    o.lv = visit_state::suspended;
  }
  if (o.lv == visit_state::suspended) {
    process_migrants(i);
    return;
  }
  if (o.lv == visit_state::ending) {
    home_energy_add(b, -workplace_kind(i).fuel_use);
    send_vessel_off(b, raft_leave_y);
    o.lv = visit_state::leaving;
  }
  if (o.lv == visit_state::leaving) {
    if (o.link < 1) {
      o.lv = visit_state::none;
    } else {
      add_man_log(i, "I'm watching the ship leaving the sea disappear to the other side of the horizon",
                  "沖へと去る船が、水平線の向こうへ消えるのを眺めている");
    }
  }
  add_man_log(i, "waiting for the next ship", "次の船が立ち寄るまで待機");
  p.koudou = step::go;
  set_man_rest(i, 5000);
}

void visit_turn(int i) {
  tman& p = man[i];
  const bool trader = p.job == job_id::trader;
  switch (p.koudou) {
    case step::go:
      job_go_to_workplace(i);
      break;
    case step::arrive:
      arrive(i);
      break;
    case step::fuel:
      if (!fuel_enough(i)) break;
      p.koudou = step::visit;
      [[fallthrough]];
    case step::visit:
      if (trader) {
        trader_visit(i);
      } else {
        inspector_visit(i);
      }
      break;
    case step::wait:
      p.pose = 2;
      if (get_game_sec_since(p.idle_time) > wait_seconds) p.koudou = step::arrive;
      break;
    default:
      break;
  }
}

}  // namespace

int step_ship_visit_job(int i) {
  const int b = man[i].target;
  // Goods left over without a visit are unloaded all the same.
  if (man[i].job == job_id::trader && b >= 1 && !obj[b].name.empty()) {
    tobj& o = obj[b];
    if ((o.item_num[0] > 0 || o.item_num[2] > 0) && o.lv == visit_state::none) o.lv = visit_state::unload;
  }
  int answer = 1;
  if (!branch_runs(i, answer)) return answer;
  visit_turn(i);
  return 1;
}
