/*
 * Caches, for one town evaluation, the head counts of every building, the free adults it may hire,
 * and the map cells of working power sources. FreeMen and PowerSupply build their lists on first
 * use and drop them on released or changed. PassHeads is instead patched in place by moved after
 * each hire. PowerSupply reads worker counts through the PassHeads it holds, so hires made during
 * the pass change which thermal plants count.
 */
#include "game/sim/town/town_pass.h"

#include <algorithm>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/map/cells.h"
#include "game/map/queries.h"
#include "game/sim/islanders/man.h"

namespace {

constexpr int adult_age = 12;
constexpr int free_man_reach = 40;  // cells, as find_near_free_man measures

// The power kinds in source order, with the floor each gives.
constexpr std::array<int, 3> power_kinds = {build_kind::windmill, build_kind::hydroelectric_station,
                                            build_kind::thermal_power_plant};
constexpr std::array<int, 3> power_floor = {25, 20, 30};
constexpr int no_source = -1;

// The cells the near-counts look at.
constexpr int scan_first_x = 1, scan_last_x = 198;
constexpr int scan_first_y = 1, scan_last_y = 118;

bool in_slots(int b) { return b >= 1 && b <= obj.last; }

// Indexes a per-building count array by slot; callers check in_slots first.
int& at(std::array<int, decltype(obj)::last + 1>& counts, int b) { return counts[static_cast<size_t>(b)]; }

// The islanders find_near_free_man(x, y, 0, 0, 0) accepts.
bool is_free_adult(int m) {
  const tman& p = man[m];
  return !p.name.empty() && p.dead == 0 && p.away == 0 && p.job == 0 && p.age >= adult_age && p.target == 0;
}

// Which power source building b is for its neighbours' fuel, as
// count_build_near_obj and count_build_near_obj_ex count it.
int power_source_of(int b, const PassHeads& heads) {
  const tobj& o = obj[b];
  if (o.done < 1) return no_source;
  switch (o.build) {
    case build_kind::windmill:
      return 0;
    case build_kind::hydroelectric_station:
      return is_obj_by_sea(b) == 1 ? 1 : no_source;
    case build_kind::thermal_power_plant:
      // A thermal plant counts only while linked and staffed by the pass counts, so a hire there
      // needs changed() before it takes effect.
      return o.link >= 1 && heads.workers(b) >= 1 ? 2 : no_source;
    default:
      return no_source;
  }
}

}  // namespace

void PassHeads::recount() { count_obj_heads(heads_); }

int PassHeads::workers(int b) const { return in_slots(b) ? heads_.workers[static_cast<size_t>(b)] : 0; }

int PassHeads::residents(int b) const { return in_slots(b) ? heads_.residents[static_cast<size_t>(b)] : 0; }

void PassHeads::moved(int m, int old_target, int old_house) {
  const tman& p = man[m];
  if (p.name.empty()) return;
  // Only a changed workplace or home moves a count: one down at the old slot, one up at the new.
  if (p.target != old_target) {
    if (in_slots(old_target)) --at(heads_.workers, old_target);
    if (in_slots(p.target)) ++at(heads_.workers, p.target);
  }
  if (p.house != old_house) {
    if (in_slots(old_house)) --at(heads_.residents, old_house);
    if (in_slots(p.house)) ++at(heads_.residents, p.house);
  }
}

void FreeMen::list() {
  list_.clear();
  // Listed from the highest slot down: with the strict comparison in find, the highest slot wins
  // among equally near islanders.
  for (int m = man.last; m >= 0; --m) {
    if (is_free_adult(m)) list_.push_back(m);
  }
  listed_ = true;
}

int FreeMen::find(int x, int y, int not_living_in) {
  if (!listed_) list();
  // An islander exactly 40 cells away is not taken.
  int best_d = free_man_reach;
  int found = -1;
  for (const int m : list_) {
    // A not_living_in of 0 turns the home filter off.
    if (not_living_in != 0 && man[m].house == not_living_in) continue;
    const int d = get_distance(x, y, pixel_to_cell(man[m].x), pixel_to_cell(man[m].y));
    if (d < best_d) {
      best_d = d;
      found = m;
    }
  }
  return found;
}

void FreeMen::hired(int m) {
  // Before the first find there is no list to edit; an islander still free after a failed hire
  // stays listed.
  if (!listed_ || is_free_adult(m)) return;
  list_.erase(std::remove(list_.begin(), list_.end(), m), list_.end());
}

void PowerSupply::list() {
  cells_.clear();
  std::array<int, decltype(obj)::last + 1> source;
  source.fill(no_source);
  bool any = false;
  for (int b = 1; b <= obj.last; ++b) {
    const int s = power_source_of(b, heads_);
    source[static_cast<size_t>(b)] = s;
    any = any || s != no_source;
  }
  // With no running source the map scan is skipped, and every floor is then 0.
  if (any) {
    for (int x = scan_first_x; x <= scan_last_x; ++x) {
      for (int y = scan_first_y; y <= scan_last_y; ++y) {
        const int b = map_d[x][y].flug;
        if (!in_slots(b) || source[static_cast<size_t>(b)] == no_source) continue;
        cells_.push_back({source[static_cast<size_t>(b)], x, y});
      }
    }
  }
  listed_ = true;
}

int PowerSupply::floor_for(int b) {
  if (!listed_) list();
  if (cells_.empty()) return 0;
  // The footprint the near-counts measure from is the kind's, not the record's.
  const tobj& o = obj[b];
  const tbuild& kind = build_table[o.build];
  const int x0 = o.x, x1 = o.x + kind.xw - 1;
  const int y0 = o.y, y1 = o.y + kind.yw - 1;
  if (x1 < x0 || y1 < y0) return 0;
  std::array<bool, power_kinds.size()> reached{};
  for (const SourceCell& c : cells_) {
    const size_t s = static_cast<size_t>(c.source);
    // One reached cell per kind is enough, so two Windmills in reach still give 25.
    if (reached[s]) continue;
    // Distance from the cell to the nearest footprint cell: dx is 0 when the cell's column lies
    // within x0..x1, and a footprint at x 10..11 with a cell at x 14 gives 3.
    const int dx = std::max({0, x0 - c.x, c.x - x1});
    const int dy = std::max({0, y0 - c.y, c.y - y1});
    if (dx + dy <= build_table[power_kinds[s]].radius) reached[s] = true;
  }
  int f = 0;
  for (size_t s = 0; s < power_kinds.size(); ++s) {
    // Kinds add up: a Windmill and a thermal plant in reach give 25 + 30 = 55.
    if (reached[s]) f += power_floor[s];
  }
  return f;
}
