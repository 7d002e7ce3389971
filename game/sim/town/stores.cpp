#include "game/sim/town/stores.h"

#include <algorithm>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/renderer.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stock.h"
#include "game/world/thing_steps.h"

namespace {

// Ten slots of the island file's largest amount still fit an int; a building's
// sums of its slots need no wider type, an island's do.
constexpr int slot_count = 10;
constexpr int material_slots = 5;
// A slot store counts as five slots of its capacity.
constexpr int slot_store_capacity_factor = 5;

const tbuild& kind_of(int o) { return build_table[obj[o].build]; }

bool is_house(int o) { return kind_of(o).is_house == 1; }

// The highest slot holding kind k wins; -1 when none does.
int find_slot(int o, int k) {
  int found = -1;
  for (int j = 0; j < slot_count; ++j) {
    if (obj[o].item[j] == k) found = j;
  }
  return found;
}

int lowest_free_slot(int o) {
  for (int j = 0; j < slot_count; ++j) {
    if (obj[o].item[j] == 0) return j;
  }
  return -1;
}

// Footprint cells in column order: left column first, each column top down.
template <class Visit>
void for_each_footprint_cell(int o, Visit visit) {
  const tobj& b = obj[o];
  for (int x = b.x; x < b.x + b.xw; ++x) {
    for (int y = b.y; y < b.y + b.yw; ++y) visit(map_d[x][y]);
  }
}

// A dragged road may cover a whole map of cells, each holding what the file allows.
int footprint_stock(int o) {
  int64_t sum = 0;
  for_each_footprint_cell(o, [&sum](const tcell& c) { sum += c.grow; });
  return clamp_to_int(sum);
}

int sum_slots_of(int o, int k) {
  if (k < 1) return 0;
  int sum = 0;
  for (int j = 0; j < slot_count; ++j) {
    if (obj[o].item[j] == k) sum += obj[o].item_num[j];
  }
  return sum;
}

int sum_used_slots(int o) {
  int sum = 0;
  for (int j = 0; j < slot_count; ++j) {
    if (obj[o].item[j] > 0) sum += obj[o].item_num[j];
  }
  return sum;
}

bool is_input_of(const tbuild& b, int k) { return std::find(b.use_item.begin(), b.use_item.end(), k) != b.use_item.end(); }

// A slot holding food that is not one of the building's own inputs.
bool is_food_slot(int o, int j) {
  const int k = obj[o].item[j];
  return k > 0 && item_table[k].edible != 0 && !is_input_of(kind_of(o), k);
}

// What a finished slot store keeps of one kind: offerings raise it.
int slot_limit(int o) {
  const tbuild& b = kind_of(o);
  int limit = b.capacity;
  if (b.offer_item != 0) {
    const int level = my.offering_level[obj[o].build];
    // Level 3 keeps the x4 of level 2: a manager fetching toward the x4 amount
    // would otherwise see it clamped away.
    if (level == 1) limit *= 2;
    if (level >= 2) limit *= 4;
  }
  return limit;
}

// The one kind a storage area takes; another kind is refused after the
// developer line, so no cell ever holds goods it does not show.
bool refuses_kind(int o, int k) {
  if (k == kind_of(o).store_item[0]) return false;
  if (is_dev_mode()) {
    const std::string line =
        get_obj_name(o) + "は" + get_item_name(k) + "(" + std::to_string(k) + ")がMAP ITEMではありません";
    add_message_color(line, line, "red");
  }
  return true;
}

int add_to_area(int o, int k, int n) {
  if (refuses_kind(o, k)) return -1;
  const int capacity = kind_of(o).capacity;
  int placed = 0;
  for_each_footprint_cell(o, [&](tcell& c) {
    while (placed < n && c.grow < capacity) {
      ++c.grow;
      ++placed;
    }
  });
  return placed >= n ? 0 : -1;
}

int take_from_area(int o, int k, int n) {
  if (refuses_kind(o, k)) return -1;
  int taken = 0;
  for_each_footprint_cell(o, [&](tcell& c) {
    while (taken < n && c.grow >= 1) {
      --c.grow;
      ++taken;
    }
  });
  return taken >= n ? 0 : -1;
}

int add_to_slots(int o, int k, int n) {
  tobj& b = obj[o];
  const int j = find_slot(o, k);
  if (j < 0) {
    if (is_house(o)) {
      const int free = lowest_free_slot(o);
      if (free >= 0) {
        b.item[free] = k;
        b.item_num[free] = n;
        return 0;
      }
      if (dev_view != 0) {
        add_message_color(get_obj_name(o) + " > not space for " + get_item_name(k),
                          get_obj_name(o) + "には" + get_item_name(k) + "を登録するための空きがありません", "red");
      }
      return -1;
    }
    if (dev_view != 0) {
      add_message_color(get_obj_name(o) + " > " + get_item_name(k) + " is not uesd. obj_item_add",
                        get_obj_name(o) + "には" + get_item_name(k) + "が登録されていません obj_item_add", "red");
    }
    return -1;
  }
  if (b.done == 0) {
    const int need = j < material_slots ? kind_of(o).sozai_num[static_cast<size_t>(j)] : 0;
    if (b.item_num[j] >= need) return -1;
    b.item_num[j] += n;
    return 0;
  }
  // A finished store never refuses a kind it holds: the overflow is clamped away.
  b.item_num[j] = std::min(b.item_num[j] + n, slot_limit(o));
  return 0;
}

int take_from_slots(int o, int k, int n) {
  tobj& b = obj[o];
  int j = find_slot(o, k);
  if (j < 0) {
    // Only a free slot 0 may take the kind's name: re-labelling a used one would
    // turn what it holds into the asked kind.
    if (b.item[0] != 0) return -1;
    b.item[0] = k;
    j = 0;
    if (dev_view != 0) {
      add_message_color(get_obj_name(o) + "s map item is not set to item[0],then seted / obj_item_dec",
                        get_obj_name(o) + "のmap itemがitem[0]に登録されていなかったので登録 obj_item_dec", "red");
    }
  }
  if (b.item_num[j] < n) return -1;
  b.item_num[j] -= n;
  if (is_house(o) && item_table[k].home_good >= 1 && b.item_num[j] < 1) b.item[j] = 0;
  return 0;
}

}  // namespace

bool is_storage_area(int o) {
  const tbuild& b = kind_of(o);
  return obj[o].done >= 1 && b.category == build_category::ground_work && b.crop == 0;
}

int obj_item_add(int o, int k, int n) {
  const int result = is_storage_area(o) ? add_to_area(o, k, n) : add_to_slots(o, k, n);
  redraw_obj_cells(o);
  return result;
}

int obj_item_dec(int o, int k, int n) {
  const int result = is_storage_area(o) ? take_from_area(o, k, n) : take_from_slots(o, k, n);
  redraw_obj_cells(o);
  return result;
}

int obj_slot_dec(int o, int j, int n) {
  if (o < 1 || o > obj.last || j < 0 || j >= slot_count) return -1;
  tobj& b = obj[o];
  if (b.item[j] < 1 || b.item_num[j] < n) return -1;
  b.item_num[j] -= n;
  redraw_obj_cells(o);
  return 0;
}

int get_obj_store_limit(int o) { return slot_limit(o); }

int get_obj_item_stock(int o, int k) {
  const int j = find_slot(o, k);
  if (j >= 0) return obj[o].item_num[j];
  return is_house(o) ? 0 : -1;
}

int get_obj_capacity(int o) {
  const tbuild& b = kind_of(o);
  if (b.category == build_category::ground_work) return b.capacity * obj[o].xw * obj[o].yw;
  return b.capacity * slot_store_capacity_factor;
}

int get_obj_stock_total(int o) {
  if (obj[o].done == 0) return 0;
  if (kind_of(o).category == build_category::ground_work) return footprint_stock(o);
  return sum_used_slots(o);
}

int get_obj_stock_total_unfinished(int o) {
  if (obj[o].done >= 1) return 0;
  if (kind_of(o).category == build_category::ground_work) return footprint_stock(o);
  return sum_used_slots(o);
}

int get_obj_product1_stock(int o) {
  if (kind_of(o).category == build_category::ground_work) return footprint_stock(o);
  return sum_slots_of(o, kind_of(o).store_item[0]);
}

int get_obj_product2_stock(int o) {
  if (kind_of(o).category == build_category::ground_work) return 0;
  return sum_slots_of(o, kind_of(o).store_item[1]);
}

int get_obj_product3_stock(int o) {
  if (kind_of(o).category == build_category::ground_work) return 0;
  return sum_slots_of(o, kind_of(o).store_item[2]);
}

int get_obj_product_stock(int o, int n) {
  if (n == 0) return get_obj_product1_stock(o);
  if (n == 1) return get_obj_product2_stock(o);
  return get_obj_product3_stock(o);
}

int get_obj_food_stock(int o) {
  int sum = 0;
  for (int j = 0; j < slot_count; ++j) {
    if (is_food_slot(o, j)) sum += obj[o].item_num[j];
  }
  return sum;
}

int get_obj_food_capacity(int o) {
  int sum = 0;
  for (int j = 0; j < slot_count; ++j) {
    if (is_food_slot(o, j)) sum += kind_of(o).capacity;
  }
  return sum;
}

int count_item_in_objs(int k) {
  int64_t total = 0;
  for (int o = 1; o <= obj.last; ++o) {
    const tobj& b = obj[o];
    if (b.name.empty() || b.done < 1) continue;
    const tbuild& kind = kind_of(o);
    if (kind.category == build_category::ground_work) {
      if (kind.store_item[0] == k) total += get_obj_stock_total(o);
      continue;
    }
    if (kind.is_house == 1 || kind.category == build_category::monument || is_input_of(kind, k)) continue;
    total += sum_slots_of(o, k);
  }
  return clamp_to_int(total);
}

int carry_from_store(int m, int b, int k) {
  if (m < 1 || m > man.last || b < 1 || b > obj.last) return -1;
  const int t = add_thing(k, man[m].x, man[m].y);
  if (t < 1) return -1;
  if (obj_item_dec(b, k, 1) != 0) {
    remove_thing(t);
    return -1;
  }
  drop_man_thing(m);
  thing[t].carrier = m;
  man[m].carry = t;
  return t;
}
