#include "game/sim/town/mends.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/core/requests.h"
#include "game/map/cells.h"
#include "game/map/renderer.h"
#include "game/sim/islanders/home.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stores.h"
#include "game/sim/work/jobs.h"
#include "game/world/man_fields.h"
#include "game/world/obj_fields.h"
#include "game/world/records.h"
#include "game/world/thing_steps.h"

namespace {

bool named(int m) { return m >= 1 && m <= man.last && !man[m].name.empty(); }
bool thing_in_use(int t) { return t >= 1 && t <= thing.last && thing[t].tick >= 1; }
// Carried things and carriers use 0 or -1 for none.
bool none(int v) { return v == 0 || v == -1; }
// The place of building o naming islander m, or -1.
int place_of(const tobj& o, int m) {
  for (int k = 0; k <= o.member.last; ++k)
    if (o.member[k] == m) return k;
  return -1;
}

struct Mended {
  int kindless = 0;  // buildings and things of no kind, removed
  int ties = 0;      // ties to a slot not in use, or running one way, cleared
  int dead = 0;      // dead islanders who still had a home or workplace
  int amounts = 0;   // amounts brought inside what their holder keeps
  bool cells = false;
  int total() const { return kindless + ties + dead + amounts; }
};

void remove_kindless(Mended& m) {
  for (int b = 1; b <= obj.last; ++b) {
    const tobj& o = obj[b];
    if (o.name.empty() || (o.build >= 1 && !build_table[o.build].base_name.empty())) continue;
    // Its cells are let go with the other ties to slots not in use.
    obj.clear(b);
    ++m.kindless;
  }
  for (int t = 1; t <= thing.last; ++t) {
    const tman& s = thing[t];
    if (s.tick < 1 || (s.item >= 1 && s.item <= item_table.last && !item_table[s.item].name.empty())) continue;
    remove_thing(t);
    ++m.kindless;
  }
}

// As dying leaves them: nothing carried, no home, no workplace, no spouse.
void let_the_dead_go(Mended& m) {
  for (int i = 1; i <= man.last; ++i) {
    tman& p = man[i];
    if (p.name.empty() || p.dead < 1 || (none(p.carry) && p.house == 0 && p.target == 0)) continue;
    drop_man_thing(i);
    if (is_obj_in_use(p.house)) {
      for (int k = 0; k <= 9; ++k)
        if (obj[p.house].member[k] == i) obj[p.house].member[k] = 0;
    }
    p.house = 0;
    if (p.target != 0) release_man_job(i);
    ++m.dead;
  }
}

// Only a half with no other half is cleared, so the order of the records does
// not matter: a tie that runs both ways is never touched.
void clear_loose_ties(Mended& m) {
  auto clear = [&m](int& field, int none_value = 0) {
    field = none_value;
    ++m.ties;
  };
  // One place an islander: a second would outlive the tie it stood for.
  for (int b = 1; b <= obj.last; ++b) {
    tobj& o = obj[b];
    if (o.name.empty()) continue;
    for (int k = 1; k <= o.member.last; ++k)
      if (o.member[k] != 0 && std::find(&o.member[0], &o.member[0] + k, o.member[k]) != &o.member[0] + k)
        clear(o.member[k]);
  }
  for (int i = 1; i <= man.last; ++i) {
    tman& p = man[i];
    if (p.name.empty()) continue;
    if (p.house != 0 && !is_obj_in_use(p.house)) clear(p.house);
    if (p.house != 0 && place_of(obj[p.house], i) < 0) clear(p.house);
    if (p.target != 0 && !is_obj_in_use(p.target)) {
      release_man_job(i);
      ++m.ties;
    } else if (p.target != 0 && p.target == p.house) {
      // Home and workplace share his one place: letting him go clears it, so
      // he is given it back as a resident.
      const int place = place_of(obj[p.house], i);
      release_man_job(i);
      obj[p.house].member[place] = i;
      ++m.ties;
    }
    if (p.spouse != 0 && (p.spouse == i || !named(p.spouse) || man[p.spouse].spouse != i)) clear(p.spouse);
    if (!none(p.carry) && (!thing_in_use(p.carry) || thing[p.carry].carrier != i)) clear(p.carry, -1);
  }
  for (int t = 1; t <= thing.last; ++t) {
    tman& s = thing[t];
    if (s.tick < 1) continue;
    if (!none(s.carrier) && (!named(s.carrier) || man[s.carrier].carry != t)) clear(s.carrier, -1);
    if (s.target != 0 && !is_obj_in_use(s.target)) clear(s.target);
  }
  for (int b = 1; b <= obj.last; ++b) {
    tobj& o = obj[b];
    if (o.name.empty()) continue;
    for (int k = 0; k <= o.member.last; ++k) {
      const int w = o.member[k];
      if (w != 0 && (!named(w) || (man[w].house != b && man[w].target != b))) clear(o.member[k]);
    }
    if (link_names_a_thing(o.build) && o.link != 0 && !thing_in_use(o.link)) clear(o.link);
    if (o.build == build_kind::balloon_site) {
      if (o.link != 0 && !is_obj_in_use(o.link)) clear(o.link);
      if (o.lv != 0 && !is_obj_in_use(o.lv)) clear(o.lv);
      if (o.extra != 0 && !thing_in_use(o.extra)) clear(o.extra);
    }
  }
  for (int x = 0; x < map_cols; ++x)
    for (int y = 0; y < map_rows; ++y) {
      const int b = map_d[x][y].flug;
      if (b == 0 || (is_obj_in_use(b) && footprint_of(obj[b]).holds(x, y))) continue;
      map_d[x][y].flug = 0;
      m.cells = true;
      ++m.ties;
    }
}

void keep_within(int& v, int lo, int hi, Mended& m) {
  const int kept = std::clamp(v, lo, std::max(lo, hi));
  if (kept == v) return;
  v = kept;
  ++m.amounts;
}

void keep_amounts(Mended& m) {
  for (int i = 1; i <= man.last; ++i)
    if (!man[i].name.empty()) keep_within(man[i].stomach, 0, 100, m);
  for (int b = 1; b <= obj.last; ++b) {
    tobj& o = obj[b];
    if (o.name.empty()) continue;
    const tbuild& kind = build_table[o.build];
    const int most = saved_limit::amount;
    keep_within(o.food, 0, kind.is_house == 1 && o.done >= 1 ? get_home_food_capacity(b) : most, m);
    keep_within(o.energy, 0, kind.is_house == 1 && o.done >= 1 ? get_home_energy_capacity(b) : most, m);
    keep_within(o.garbage, 0, most, m);
    // A chest keeps what was dug up, whatever its size.
    if (o.build == build_kind::treasure_chest) continue;
    if (kind.category == build_category::ground_work) {
      if (!is_storage_area(b)) continue;
      for (int x = keep_cell(o.x); x <= keep_cell(o.x + o.xw - 1); ++x)
        for (int y = keep_cell(o.y); y <= keep_cell(o.y + o.yw - 1); ++y)
          if (map_d[x][y].flug == b) keep_within(map_d[x][y].grow, 0, kind.capacity, m);
      continue;
    }
    // A Port, Dock or offering monument keeps an asked amount in slot 3, not goods.
    const bool asks_in_slot3 = o.build == build_kind::port || o.build == build_kind::dock ||
                               o.build == build_kind::immigration_bureau || kind.offer_item != 0;
    const int limit = get_obj_store_limit(b);
    for (int j = 0; j <= o.item.last; ++j) {
      if (o.item[j] == 0) continue;
      int hi = most;
      if (j == 3 && asks_in_slot3)
        hi = most;
      else if (o.done == 0)
        hi = j < 5 ? kind.sozai_num[static_cast<size_t>(j)] : most;
      else
        hi = limit;
      keep_within(o.item_num[j], 0, hi, m);
    }
  }
}

std::string mended_line(const Mended& m, bool japanese) {
  struct Part {
    int n;
    const char* one;
    const char* many;
    const char* ja;
  };
  const Part parts[] = {
      {m.kindless, "building or thing of no kind removed", "buildings or things of no kind removed",
       "件の種類のない建物・アイテムを削除"},
      {m.dead, "dead islander left his home and work", "dead islanders left their home and work",
       "人の亡くなった島民を家と職場から外す"},
      {m.ties, "broken tie cleared", "broken ties cleared", "件の壊れたつながりを解除"},
      {m.amounts, "amount brought within its limit", "amounts brought within their limits", "件の量を上限内に修正"},
  };
  std::string line;
  for (const Part& p : parts) {
    if (p.n < 1) continue;
    if (!line.empty()) line += japanese ? "、" : ", ";
    line += std::to_string(p.n) + (japanese ? "" : " ") + (japanese ? p.ja : p.n == 1 ? p.one : p.many);
  }
  return line;
}

int answer_mend(const Request&) { return mend_loaded_island(); }
[[maybe_unused]] const bool answers = answer_requests(request_kind::mend_loaded_island, answer_mend);

}  // namespace

int mend_loaded_island() {
  Mended m;
  remove_kindless(m);
  let_the_dead_go(m);
  clear_loose_ties(m);
  keep_amounts(m);
  if (m.total() == 0) return 0;
  if (m.cells) redraw_map();
  add_message_color("Island mended on loading: " + mended_line(m, false),
                    "島の読み込み時に修復しました: " + mended_line(m, true), "yellow");
  return m.total();
}
