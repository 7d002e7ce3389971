/*
 * Nearest-candidate searches used by islander behaviour. They run linear scans over the thing
 * table, the building table or a square of map cells, filter them with a predicate, and keep a
 * distance limit that shrinks to each accepted candidate, so a later candidate at an equal
 * distance replaces an earlier one. Things count as loose when ticked, not carried and not
 * animals; buildings count when named and done. Two searches draw random buildings instead of
 * scanning. The searches answer -1, or a CellPoint with negative x, when nothing fits.
 */
#include "game/sim/islanders/searches.h"

#include <algorithm>
#include <array>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/map/cells.h"
#include "game/map/passability.h"
#include "game/sim/town/growth.h"
#include "game/sim/islanders/home.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stores.h"
#include "platform/random.h"

namespace {

// How far a garbage heap may lie from a store that takes it.
constexpr int garbage_store_reach = 400;
// Pixel reach for pick_near_facility_obj.
constexpr int facility_sight = 176;
// Random draws that pick_near_facility_obj makes before giving up.
constexpr int facility_draws = 995;
// Random draws that pick_random_product_obj makes before giving up.
constexpr int product_draws = 3999;
// Buildings whose footprint counts as a water point.
constexpr std::array<int, 9> water_source_kinds = {
    build_kind::fountain,       build_kind::well,           build_kind::fire_hydrant,
    build_kind::fire_hydrant_2, build_kind::fire_hydrant_3, build_kind::fire_reservoir,
    build_kind::hot_spring,     build_kind::hot_spring_2,   build_kind::hydroelectric_station};

const tbuild& kind_of(int o) { return build_table[obj[o].build]; }

bool in_use(int o) { return !obj[o].name.empty(); }
bool finished(int o) { return in_use(o) && obj[o].done > 0; }

// A thing lies loose when it has a tick, no carrier and no animal class.
bool thing_on_ground(const tman& t) { return t.tick >= 1 && t.carrier <= 0 && t.animal == animal_class::none; }

// The shared rule: at most as far as the best so far, which then shrinks.
struct Nearest {
  explicit Nearest(int r) : limit(r) {}
  int limit;
  int best = -1;
  // Ties pass too, so among equal distances the last one scanned wins. With r 100, distances 80,
  // 80 and 90 keep the second candidate, and the limit becomes 80.
  bool take(int d, int candidate) {
    if (d > limit) return false;
    limit = d;
    best = candidate;
    return true;
  }
};

struct NearestCell {
  explicit NearestCell(int r) : limit(r) {}
  int limit;
  CellPoint best;
  CellPoint runner_up;
  // runner_up is the best that was replaced, which is not always the second nearest: a cell at 7
  // seen after the best at 5 is dropped while a runner-up at 10 stays.
  void take(int d, int x, int y) {
    if (d > limit) return;
    limit = d;
    runner_up = best;
    best = {x, y};
  }
};

// Cells of the square of radius r around (cx, cy), within x and y bounds.
template <class Visit>
void for_each_cell_in_square(int cx, int cy, int r, int x_lo, int x_hi, int y_lo, int y_hi, Visit visit) {
  // Bounds are inclusive, and x runs in the outer loop.
  const int x1 = std::max(cx - r, x_lo), x2 = std::min(cx + r, x_hi);
  const int y1 = std::max(cy - r, y_lo), y2 = std::min(cy + r, y_hi);
  for (int x = x1; x <= x2; ++x) {
    for (int y = y1; y <= y2; ++y) visit(x, y);
  }
}

template <class Fits>
int nearest_thing(int x, int y, int r, Fits fits) {
  Nearest n{r};
  // Scans from slot 0 by pixel distance and answers -1 when nothing fits within r.
  for (int t = 0; t <= thing.last; ++t) {
    const tman& th = thing[t];
    if (!fits(th)) continue;
    n.take(get_distance(x, y, th.x, th.y), t);
  }
  return n.best;
}

template <class Fits>
int count_things(int x, int y, int r, Fits fits) {
  int count = 0;
  for (int t = 0; t <= thing.last; ++t) {
    const tman& th = thing[t];
    if (fits(th) && get_distance(x, y, th.x, th.y) <= r) ++count;
  }
  return count;
}

// Nearest building by centre distance among those fits() accepts.
template <class Fits>
int nearest_obj(int x, int y, int r, Fits fits) {
  Nearest n{r};
  for (int o = 1; o <= obj.last; ++o) {
    if (!fits(o)) continue;
    n.take(get_distance(x, y, obj[o].cx, obj[o].cy), o);
  }
  return n.best;
}

bool is_loose_kind(const tman& t, int k) { return thing_on_ground(t) && t.item == k; }
bool is_loose_fruit(const tman& t) { return thing_on_ground(t) && item_table[t.item].fruit == 1; }

bool is_house_obj(int o) { return finished(o) && kind_of(o).is_house > 0; }

bool keeps_kind(const tbuild& b, int k) { return std::find(b.store_item.begin(), b.store_item.end(), k) != b.store_item.end(); }

bool is_water_source(int o) {
  return finished(o) &&
         std::find(water_source_kinds.begin(), water_source_kinds.end(), obj[o].build) != water_source_kinds.end();
}

// Houses with someone living in them, from one sweep over the islanders.
class InhabitedHouses {
 public:
  // Residents are counted once when the object is built, so each search sweeps the islanders once
  // rather than once per house.
  InhabitedHouses() { count_obj_heads(heads_); }
  bool inhabited(int o) const { return is_house_obj(o) && residents(o) >= 1; }
  int residents(int o) const { return heads_.residents[static_cast<size_t>(o)]; }

 private:
  ObjHeadCounts heads_;
};

}  // namespace

// Only the four side neighbours count, not the diagonals.
bool has_open_side(int x, int y) {
  return map_tuuka(x - 1, y) == 0 || map_tuuka(x + 1, y) == 0 || map_tuuka(x, y - 1) == 0 ||
         map_tuuka(x, y + 1) == 0;
}

int find_near_thing_of_kind(int k, int x, int y, int r) {
  return nearest_thing(x, y, r, [k](const tman& t) { return is_loose_kind(t, k); });
}

int count_near_things_of_kind(int k, int x, int y, int r) {
  return count_things(x, y, r, [k](const tman& t) { return is_loose_kind(t, k); });
}

int count_near_food_things(int x, int y, int r) { return count_things(x, y, r, is_loose_fruit); }

int find_near_food_thing(int x, int y, int r) {
  // Unlike the other searches, this one returns the last loose fruit within r in slot order, not
  // the nearest.
  int found = -1;
  for (int t = 0; t <= thing.last; ++t) {
    const tman& th = thing[t];
    if (is_loose_fruit(th) && get_distance(x, y, th.x, th.y) <= r) found = t;
  }
  return found;
}

int find_near_pickup_thing(int i, int x, int y, int r) {
  return nearest_thing(x, y, r, [i](const tman& t) {
    if (!thing_on_ground(t) || t.item == item_kind::trolley || item_table[t.item].move_kind != move_kind::ordinary)
      return false;
    if (t.item != item_kind::garbage) return true;
    return find_store_with_room(i, item_kind::garbage, t.x, t.y, garbage_store_reach).obj >= 0;
  });
}

int find_near_free_thing(int x, int y, int limit) {
  // Only what an islander can carry: no animals, vehicles, fires or trolleys.
  int best = -1;
  // Starts at slot 1 and keeps only strictly nearer things, so ties keep the lower slot and a
  // thing exactly at the limit is not found. No tick is checked here.
  int best_d = limit;
  for (int t = 1; t <= thing.last; ++t) {
    const tman& th = thing[t];
    if (th.name.empty() || th.carrier >= 1 || th.animal != animal_class::none || th.item == item_kind::trolley)
      continue;
    if (item_table[th.item].move_kind != move_kind::ordinary) continue;
    const int d = get_distance(x, y, th.x, th.y);
    if (d < best_d) {
      best_d = d;
      best = t;
    }
  }
  return best;
}

// The last named thing whose target is building b and whose item is k, or -1 when there is none.
int find_thing_by_kind_and_obj(int b, int k) {
  int found = -1;
  for (int t = 0; t <= thing.last; ++t) {
    const tman& th = thing[t];
    if (!th.name.empty() && th.target == b && th.item == k) found = t;
  }
  return found;
}

int find_near_thing_class1(int cx, int cy, int r) {
  Nearest n{r};
  for (int t = 0; t <= thing.last; ++t) {
    const tman& th = thing[t];
    if (th.name.empty() || item_table[th.item].animal_kind != animal_class::wild) continue;
    // Distances are in cells, so cx, cy and r are cells too; only wild animals count.
    n.take(get_distance(cx, cy, pixel_to_cell(th.x), pixel_to_cell(th.y)), t);
  }
  return n.best;
}

int find_near_store_for_item(int k, int x, int y, int r) {
  // Water comes only from a finished well, whatever its stock. Other kinds need a finished store
  // that is not ground work, a lock below 2, the kind in its store list and stock above 0.
  if (k == item_kind::water)
    return nearest_obj(x, y, r, [](int o) { return finished(o) && obj[o].build == build_kind::well; });
  return nearest_obj(x, y, r, [k](int o) {
    if (!finished(o)) return false;
    const tbuild& b = kind_of(o);
    return b.category != build_category::ground_work && obj[o].lock < 2 && keeps_kind(b, k) &&
           get_obj_item_stock(o, k) > 0;
  });
}

int find_near_home_with_room(int k, int x, int y, int r) {
  const InhabitedHouses homes;
  return nearest_obj(x, y, r, [&homes, k](int o) {
    if (!homes.inhabited(o)) return false;
    // Room means the current stock plus one unit's value fits the capacity; a negative stock
    // counts as 0.
    const int stock = std::max(0, get_obj_item_stock(o, k));
    return stock + item_table[k].value <= kind_of(o).capacity;
  });
}

int find_near_home_short_of_food(int x, int y, int percent, int r) {
  const InhabitedHouses homes;
  return nearest_obj(x, y, r, [&homes, percent](int o) {
    // percent is a share of the food capacity: capacity 200 and percent 30 accept food below 60.
    return homes.inhabited(o) && obj[o].food < get_home_food_capacity(o) * percent / 100;
  });
}

int find_near_home_short_of_energy(int x, int y, int r) {
  const InhabitedHouses homes;
  return nearest_obj(x, y, r, [&homes](int o) {
    return homes.inhabited(o) && obj[o].energy < get_home_energy_capacity(o) / 2;
  });
}

int find_near_home_with_vacancy(int x, int y, int r, int except) {
  const InhabitedHouses homes;
  return nearest_obj(x, y, r, [&homes, except](int o) {
    // Accepts any finished house other than except, inhabited or empty, with fewer residents than
    // its kind allows.
    return o != except && is_house_obj(o) && homes.residents(o) < kind_of(o).residents;
  });
}

int find_near_obj_of_build(int kind, int cx, int cy, int r) {
  // The cell arguments are converted to pixels, the centre with cell_centre and the radius as r ×
  // cell_px.
  return nearest_obj(cell_centre(cx), cell_centre(cy), r * cell_px,
                     [kind](int o) { return finished(o) && obj[o].build == kind; });
}

// Returns the first finished monument within 176 pixels among up to 995 random draws, so a near
// monument can be missed and -1 does not prove there is none.
int pick_near_facility_obj(int i) {
  const tman& p = man[i];
  for (int n = 0; n < facility_draws; ++n) {
    const int o = random(obj.last);
    if (!finished(o) || kind_of(o).category != build_category::monument) continue;
    if (get_distance(p.x, p.y, obj[o].cx, obj[o].cy) <= facility_sight) return o;
  }
  return -1;
}

CellPoint find_near_stocked_area_cell(int k, int cx, int cy, int r) {
  NearestCell n{r};
  for_each_cell_in_square(cx, cy, r, 0, map_cols - 1, 0, map_rows - 1, [&](int x, int y) {
    const tcell& c = map_d[x][y];
    const int o = c.flug;
    // Ground-work cells with grow above 0, a lock below 2, and a building whose first store item
    // is k; distance is in cells.
    if (c.grow <= 0 || o < 1 || !finished(o) || obj[o].lock >= 2) return;
    const tbuild& b = kind_of(o);
    if (b.category != build_category::ground_work || b.store_item[0] != k) return;
    n.take(get_distance(cx, cy, x, y), x, y);
  });
  return n.best;
}

CellPoint find_near_water_cell(int i, int r) {
  const int cx = pixel_to_cell(man[i].x), cy = pixel_to_cell(man[i].y);
  NearestCell n{r};
  // Sea cells, or any cell of a finished water-source building, around the islander's own cell,
  // keeping one cell away from the map edge.
  for_each_cell_in_square(cx, cy, r, 1, map_cols - 2, 1, map_rows - 2, [&](int x, int y) {
    const tcell& c = map_d[x][y];
    if (c.chip != ground_chip::sea && !(c.flug >= 1 && is_water_source(c.flug))) return;
    n.take(get_distance(cx, cy, x, y), x, y);
  });
  return n.best;
}

CellPoint find_near_ground_cell(int a, int b, int r, int cx, int cy) {
  NearestCell n{r};
  for_each_cell_in_square(cx, cy, r, 1, map_cols - 1, 1, map_rows - 1, [&](int x, int y) {
    const tcell& c = map_d[x][y];
    // A b of 0 means only chip a matches; the cell must have no building, no upper chip, and an
    // open side.
    if (c.chip != a && (b == 0 || c.chip != b)) return;
    if (c.flug != 0 || c.chip2 != 0 || !has_open_side(x, y)) return;
    n.take(get_distance(cx, cy, x, y), x, y);
  });
  return n.best;
}

CellPoint find_near_upper_chip_cell(int a, int b, int r, int cx, int cy) {
  NearestCell n{r};
  // Matches by upper chip alone, so a building may stand on the cell.
  for_each_cell_in_square(cx, cy, r, 0, map_cols - 1, 0, map_rows - 1, [&](int x, int y) {
    const int u = map_d[x][y].chip2;
    if (u != a && (b == 0 || u != b)) return;
    if (!has_open_side(x, y)) return;
    n.take(get_distance(cx, cy, x, y), x, y);
  });
  if (n.best.x < 0) return n.best;
  // Now and then the runner-up, so two gatherers do not always pick one cell.
  const int pick = random(3);
  if (pick == 0 && n.runner_up.x >= 0) return n.runner_up;
  return n.best;
}

// Field cells without a building. ratio is growth over grow time, so grow 30 of 40 gives 0.75, and
// past half-grown a random(4) of 0 flips it to the remaining share, 0.25. A ripe cell (ratio 1 or
// more) within r is taken and ends the choice. Otherwise the lowest ratio within h wins, and h
// shrinks to that distance.
CellPoint find_field_cell_to_tend(int mode, int cx, int cy, int r) {
  CellPoint found;
  double best_ratio = 999.0;
  bool ripe = false;
  int h = r;
  for (int x = cx - r; x <= cx + r; ++x) {
    const int y1 = cy - h, y2 = cy + h;
    for (int y = y1; y <= y2; ++y) {
      if (x < 1 || x > map_cols - 1 || y < 1 || y > map_rows - 1) continue;
      const tcell& c = map_d[x][y];
      if (c.chip != ground_chip::field || c.flug != 0) continue;
      const int t_grow = get_crop_grow_time(x, y);
      // In mode 2 a cell whose grow is odd and not yet full is skipped.
      if (mode == 2 && c.grow % 2 == 1 && c.grow < t_grow) continue;
      const int d = get_distance(cx, cy, x, y);
      const int t = std::max(1, t_grow);
      double ratio = static_cast<double>(c.grow) / t;
      const int turn = random(4);
      if (c.grow > t / 2 && turn == 0) ratio = static_cast<double>(t - c.grow) / t;
      if (ripe || !has_open_side(x, y)) continue;
      if ((ratio >= 1.0 && d <= r) || (d <= h && ratio <= best_ratio)) {
        found = {x, y};
        best_ratio = ratio;
        h = d;
        if (ratio >= 1.0) ripe = true;
      }
    }
  }
  return found;
}

StoreRoom find_store_with_room(int i, int k, int x, int y, int r) {
  const titem& it = item_table[k];
  const int b1 = it.store_build, b2 = it.store_build2;
  const auto store_kind = [b1, b2](int o) {
    const int kind = obj[o].build;
    return (b1 != 0 && kind == b1) || (b2 != 0 && kind == b2);
  };
  const int cx = pixel_to_cell(x), cy = pixel_to_cell(y);
  StoreRoom room;
  // For ground-work stores, every footprint cell below capacity is a candidate, and the nearest
  // cell's centre is returned. store is set only when a cell is accepted, so it is the nearest
  // cell's building.
  if (build_table[b1].category == build_category::ground_work) {
    NearestCell n{pixel_to_cell(r)};
    int store = -1;
    for (int o = 1; o <= obj.last; ++o) {
      if (!finished(o) || !store_kind(o)) continue;
      const tobj& s = obj[o];
      const int capacity = kind_of(o).capacity;
      for (int fx = s.x; fx < s.x + s.xw; ++fx) {
        for (int fy = s.y; fy < s.y + s.yw; ++fy) {
          if (map_d[fx][fy].grow >= capacity) continue;
          const int d = get_distance(cx, cy, fx, fy);
          if (d > n.limit) continue;
          n.take(d, fx, fy);
          store = o;
        }
      }
    }
    if (store < 0) return room;
    return {cell_centre(n.best.x), cell_centre(n.best.y), store};
  }
  // For other stores, r in cells is compared with each building's x and y, and find_near_obj_cell
  // then picks a cell near the winner.
  Nearest n{pixel_to_cell(r)};
  for (int o = 1; o <= obj.last; ++o) {
    if (!finished(o) || !store_kind(o)) continue;
    // A store without a slot for the kind answers -1 and counts as having room.
    if (get_obj_item_stock(o, k) >= kind_of(o).capacity) continue;
    n.take(get_distance(cx, cy, obj[o].x, obj[o].y), o);
  }
  if (n.best < 0) return room;
  const CellPoint p = find_near_obj_cell(i, n.best);
  return {p.x, p.y, n.best};
}

// Writes the room as given, with no check on s.obj.
void head_for_store_room(int i, const StoreRoom& s) {
  tman& p = man[i];
  p.dest_x = s.x;
  p.dest_y = s.y;
  p.work_x = pixel_to_cell(s.x);
  p.work_y = pixel_to_cell(s.y);
  p.life_obj = s.obj;
}

// Up to 3999 random draws. The first named building found that is not a house or ground work,
// lists a home good, lies within r and has stock picks a product: any of three when all three are
// stocked, one of the first two when both are, otherwise whichever of the first two is stocked.
ProductPick pick_random_product_obj(int x, int y, int r) {
  for (int n = 0; n < product_draws; ++n) {
    const int o = random(obj.last);
    if (!in_use(o)) continue;
    const tbuild& b = kind_of(o);
    if (b.category == build_category::ground_work || b.is_house == 1 || b.store_item[0] == 0) continue;
    const bool home_goods = std::any_of(b.store_item.begin(), b.store_item.end(),
                                        [](int k) { return item_table[k].home_good >= 1; });
    if (!home_goods || get_distance(x, y, obj[o].cx, obj[o].cy) > r) continue;
    const auto available = [&b, o](size_t j) { return get_obj_item_stock(o, b.store_item[j]) >= 1; };
    const bool p1 = available(0), p2 = available(1), p3 = available(2);
    int product = -1;
    if (p1 && p2 && p3) {
      product = random(3);
    } else if (p1 && p2) {
      product = random(2);
    } else if (p2 && !p1) {
      product = 1;
    } else if (p1) {
      product = 0;
    }
    // A lone third product is never offered.
    if (product >= 0) return {b.store_item[static_cast<size_t>(product)], o};
  }
  return {};
}
