/*
 * Applies the map tools one cell at a time: it adds islanders, lays building and ground cells, and
 * runs the destroy tool, which marks plants for gathering, refunds finished buildings, removes
 * whole bridges and wears bare ground down. place_kind_at creates the object record over the
 * kind's footprint, then calls apply_tool_at on each cell of it that lies in the game area.
 * place_finished_obj and place_selected_kind wrap that call and redraw a ring one cell wider than
 * the footprint. The gather mark counters are file-level state: a game-scope reset zeroes them,
 * and toggle_gather_mark reads them.
 */
#include "game/sim/work/tools.h"

#include <algorithm>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/core/requests.h"
#include "game/core/resets.h"
#include "game/effects/spawn.h"
#include "game/map/autotiles.h"
#include "game/map/cells.h"
#include "game/map/renderer.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stores.h"
#include "game/core/map_tools.h"
#include "game/core/menu_ids.h"
#include "game/core/menu_ids.h"
#include "platform/random.h"

// toggle_gather_mark checks these counters against their limits, and each new mark raises
// gather_mark_count by one.
int gather_area = 0;
int gather_mark_count = 0;

namespace {
void reset_gather_marks() { gather_area = gather_mark_count = 0; }
// The registration runs during static initialisation; the bool exists only so the call is made.
[[maybe_unused]] const bool registered = register_state_reset(StateScope::game, reset_gather_marks);

// Gather marks stop here: rectangles of this many cells, and this many marks.
constexpr int gather_area_limit = 50;
constexpr int gather_mark_limit = 20;

// Redraws the cells of a rectangle that lie in the game area.
void redraw_ring(int x1, int y1, int x2, int y2) {
  // Both bounds are inclusive. Callers pass x-1 to x+xw, so a 2x2 kind at (10,10) redraws cells
  // 9..12 by 9..12, its footprint plus a one-cell border.
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y)
      if (in_game_area(x, y)) redraw_cell(x, y);
}

// Placing any of these categories also redraws the ring of cells around the footprint.
bool lays_ground(int category) {
  return category == build_category::ground_work || category == build_category::animal_farm ||
         category == build_category::fruit_tree;
}

void add_islander(int x, int y) {
  // Lineage is 0..3 and age is 0..19; creative mode shifts age to 10..29.
  const int lineage = random(4);
  int age = random(20);
  if (creative_mode >= 1) age += 10;
  add_man(x, y, age, lineage);
}

// Buildings that stand on a cell: the cell names building o, unless it already
// belongs to another building in use.
void place_building_cell(int o, int x, int y) {
  if (!is_obj_in_use(o)) return;
  tcell& c = map_d[x][y];
  // A cell that already belongs to another building in use keeps its owner. A cell that names an
  // unused record is taken over.
  if (c.flug != 0 && c.flug != o && is_obj_in_use(c.flug)) return;
  const tbuild& b = build_table[obj[o].build];
  // A chip of 0 leaves the existing ground image as it is.
  if (b.chip >= 1) c.chip = b.chip;
  c.flug = o;
  c.chip2 = 0;
  redraw_cell(x, y);
}

void place_ground_cell(int kind, int o, int x, int y) {
  if (!is_obj_in_use(o)) return;
  tcell& c = map_d[x][y];
  // Ground is never laid on a cell that names any object, whether or not that object is in use.
  if (c.flug != 0) return;
  const tbuild& selected = build_table[kind];
  // Laying a ground-work kind over ground that already shows its chip is skipped, so re-laying a
  // field on a field changes nothing.
  if (selected.ground_work == 1 && c.chip == selected.chip) return;
  const tbuild& b = build_table[obj[o].build];
  // Farms and trees use their own chip when they have one. Flower beds get the shore flower chip
  // on shore cells. Other ground work uses its chip only when own_chip is 1, and otherwise uses
  // the generic site chip.
  if (b.ground_work != 1) {
    if (b.chip >= 1) c.chip = b.chip;
  } else if (obj[o].build == build_kind::flower_bed) {
    c.chip = is_shore_chip(x, y) == 1 ? ground_chip::flower_shore : b.chip;
  } else {
    c.chip = b.own_chip == 1 ? b.chip : ground_chip::site;
  }
  c.flug = o;
  c.grow = 0;
  c.chip2 = 0;
}

// ---- destroy tool ----

bool markable_plant(int chip2) {
  // Only these upper chips can take a gather mark; any other chip2 ignores the tool.
  switch (chip2) {
    case upper_chip::grass:
    case upper_chip::tree:
    case upper_chip::tree2:
    case upper_chip::rock:
    case upper_chip::rock2:
    case upper_chip::herbs:
    case upper_chip::mushrooms:
      return true;
    default:
      return false;
  }
}

void toggle_gather_mark(int x, int y) {
  tcell& c = map_d[x][y];
  // Using the tool on a marked cell removes the mark. If the assigned islander is still working
  // this cell, he stops where he stands and is released from the job.
  if (c.gather >= 1) {
    const int m = c.gather_man;
    c.gather = 0;
    c.gather_man = 0;
    if (m >= 1 && m <= man.last && man[m].work_cx == x && man[m].work_cy == y) {
      man[m].dest_x = man[m].x;
      man[m].dest_y = man[m].y;
      release_man_job(m);
    }
    return;
  }
  // A new mark needs both counters under their limits of 50 and 20.
  if (gather_area < gather_area_limit && gather_mark_count < gather_mark_limit && markable_plant(c.chip2)) {
    c.gather = 1;
    c.gather_man = 0;
    gather_mark_count += 1;
  }
}

void clear_found_ruin(int x, int y) {
  const int r = map_d[x][y].ruin;
  // Only ruins with found equal to 1 are cleared. Afterwards found becomes 2 and the position is
  // zeroed, so a second pass does nothing.
  if (r < 1 || r > ruin_table.last || ruin_table[r].found != 1) return;
  truin& ru = ruin_table[r];
  for (int rx = ru.x; rx < ru.x + ru.xw; ++rx)
    for (int ry = ru.y; ry < ru.y + ru.yw; ++ry) {
      // Only cells inside the rectangle that still name this ruin are cleared.
      if (!in_game_area(rx, ry) || map_d[rx][ry].ruin != r) continue;
      map_d[rx][ry].ruin = 0;
      redraw_cell(rx, ry);
    }
  ru.x = 0;
  ru.y = 0;
  ru.found = 2;
}

// Pieces dropped from a destroyed building; false once no thing could be made, and
// the rest of the refund is then lost with the building.
struct Refund {
  bool open = true;
  // After the first failed drop, every later drop through the same Refund is skipped.
  void drop(int k, int x, int y) {
    if (open && drop_item_near(k, x, y, 16, 3) < 0) open = false;
  }
};

bool is_input(const tbuild& b, int k) { return std::find(b.use_item.begin(), b.use_item.end(), k) != b.use_item.end(); }

void refund_store(int o, Refund& refund) {
  const tobj& ob = obj[o];
  const tbuild& b = build_table[ob.build];
  // Only slots 0..9 are refunded, and items the kind uses as inputs stay behind. Each unit leaves
  // the store before it is dropped. A failed decrement ends that slot.
  for (int s = 0; s <= 9 && refund.open; ++s) {
    const int k = ob.item[s];
    const int n = ob.item_num[s];
    if (k == 0 || n < 1 || is_input(b, k)) continue;
    for (int p = 0; p < n && refund.open; ++p) {
      if (obj_item_dec(o, k, 1) != 0) break;
      refund.drop(k, ob.cx, ob.cy);
    }
  }
}

// Play levels up to 3 return the full amount. Level 4 returns one if any was needed. Higher levels
// return one only when two or more were needed, so 3 at level 5 gives 1.
int materials_back(int amount) {
  if (my.play_level <= 3) return amount;
  if (my.play_level == 4) return amount >= 1 ? 1 : 0;
  return amount >= 2 ? 1 : 0;
}

int farm_refund(int lv) {
  // Level 1 returns 30 Ark, level 2 returns 80, and level 3 or above returns 150.
  if (lv >= 3) return 150;
  return lv == 2 ? 80 : 30;
}

void refund_finished(int o) {
  const tobj& ob = obj[o];
  const tbuild& b = build_table[ob.build];
  Refund refund;
  if (b.category == build_category::ground_work) {
    // Only storage areas keep goods in their cells; a field's cells hold growth.
    if (!is_storage_area(o) || b.store_item[0] < 1) return;
    // In a storage area, each cell's grow counts stored units. Each unit is taken off the count
    // and then dropped at the cell centre.
    for (int x = ob.x; x < ob.x + ob.xw; ++x)
      for (int y = ob.y; y < ob.y + ob.yw; ++y) {
        if (!in_game_area(x, y)) continue;
        tcell& c = map_d[x][y];
        while (c.grow >= 1 && refund.open) {
          c.grow -= 1;
          refund.drop(b.store_item[0], cell_centre(x), cell_centre(y));
        }
      }
    return;
  }
  // Houses keep their store. Other kinds refund their store first, and because the Refund is
  // shared, a failed drop there also cancels the material refund.
  if (b.is_house != 1) refund_store(o, refund);
  for (int k = 0; k <= 4; ++k) {
    if (b.sozai[k] < 1) continue;
    const int n = materials_back(b.sozai_num[k]);
    for (int p = 0; p < n; ++p) refund.drop(b.sozai[k], ob.cx, ob.cy);
  }
  // A farm at level 0 gives no Ark.
  if (b.category == build_category::animal_farm && ob.lv >= 1) {
    const int ark = farm_refund(ob.lv);
    const std::string name = get_obj_name(o);
    add_message_color("Destoryed " + name + " : Returned Ark for production Lv > " + std::to_string(ark) + " Ark",
                      name + "を破壊 : 生産Lv分のArkを回収 > " + std::to_string(ark) + " Ark", "blue2");
    add_ark(pick_lang("Returned Ark", "生産Lv分を回収"), ark);
  }
}

// Cell (x, y) back to blank ground of `chip`, keeping its ruin.
void clear_to(int x, int y, int chip) {
  tcell& c = map_d[x][y];
  // The ruin survives the reset of the cell to a blank tcell.
  const int ruin = c.ruin;
  c = tcell{};
  c.chip = chip;
  c.ruin = ruin;
}

// A bridge cell goes with its building, if one stands there.
void remove_bridge_cell(int x, int y) {
  const int b = map_d[x][y].flug;
  if (is_obj_in_use(b) && is_cell_in_obj(b, x, y, x, y) == 1) remove_obj(b);
  clear_to(x, y, ground_chip::sea);
}

// The whole bridge run through (x, y): along the row for chip 7, the column for 8.
void remove_bridge_run(int x, int y) {
  const int chip = map_d[x][y].chip;
  const bool row = chip == ground_chip::bridge_row;
  remove_bridge_cell(x, y);
  // The loop walks outward both ways from the cell and stops at the first cell with a different
  // chip, or at 2 and 198 along a row, or 2 and 118 down a column.
  const int lo = 2, hi = row ? 198 : 118;
  for (int dir : {-1, 1}) {
    for (int p = (row ? x : y) + dir; p >= lo && p <= hi; p += dir) {
      const int cx = row ? p : x, cy = row ? y : p;
      if (map_d[cx][cy].chip != chip) break;
      remove_bridge_cell(cx, cy);
      redraw_cell(cx, cy);
    }
  }
}

bool is_bridge_chip(int chip) { return chip == ground_chip::bridge_row || chip == ground_chip::bridge_column; }

// Records whose footprint still covers the worked cell go with it; their people
// leave and their other cells stop naming them first, so no later building on
// those cells adopts them.
void drop_covering_records(int x, int y) {
  // A cheap bounding-box test comes before is_cell_in_obj.
  for (int j = 1; j <= obj.last; ++j) {
    const tobj& o = obj[j];
    if (o.name.empty() || o.xw <= 0 || o.yw <= 0) continue;
    if (x < o.x || x >= o.x + o.xw || y < o.y || y >= o.y + o.yw) continue;
    if (is_cell_in_obj(j, x, y, x, y) != 1) continue;
    release_obj_people(j);
    // The scan is clamped to the map. Cells stop naming the record before obj.clear removes it.
    for (int cx = std::max(o.x, 0); cx < o.x + o.xw && cx < map_cols; ++cx)
      for (int cy = std::max(o.y, 0); cy < o.y + o.yw && cy < map_rows; ++cy)
        if (map_d[cx][cy].flug == j) map_d[cx][cy].flug = 0;
    obj.clear(j);
  }
}

void work_ground(int x, int y) {
  tcell& c = map_d[x][y];
  const int ruin = c.ruin;
  switch (c.chip) {
    case ground_chip::flower_shore:
      clear_to(x, y, ground_chip::sand);
      break;
    case ground_chip::sand:
      clear_to(x, y, ground_chip::land);
      break;
    case ground_chip::bridge_row:
    case ground_chip::bridge_column:
      remove_bridge_run(x, y);
      break;
    default:
      clear_to(x, y, build_table[build_kind::destroy_area].chip);
      break;
  }
  map_d[x][y].ruin = ruin;
  drop_covering_records(x, y);
}

void destroy_at(int x, int y) {
  clear_found_ruin(x, y);
  tcell& c = map_d[x][y];
  // A cell with an upper chip, unless it is a field, only toggles a gather mark and is not
  // destroyed.
  if (c.chip2 != 0 && c.chip != ground_chip::field) {
    toggle_gather_mark(x, y);
    return;
  }
  const int b = c.flug;
  // Sea and shore cells are left alone unless the building there is irrigation.
  if (obj[b].build != build_kind::irrigation &&
      (c.chip == ground_chip::sea || c.chip == ground_chip::shore_dug || c.chip == ground_chip::shore))
    return;
  play_se("destroy.wav");
  if (is_obj_in_use(b)) {
    // The refund must run while the record still exists, so it comes before remove_obj.
    if (obj[b].done >= 1) refund_finished(b);
    // A bridge goes as a whole run, whatever building stands on this cell of it.
    if (is_bridge_chip(c.chip))
      remove_bridge_run(x, y);
    else
      remove_obj(b);
    return;
  }
  // With no building on the cell, the ground wears down one step: flower shore becomes sand, sand
  // becomes land, and anything else becomes the destroy-area chip.
  work_ground(x, y);
}

}  // namespace

void apply_tool_at(int kind, int o, int x, int y) {
  if (!in_game_area(x, y)) return;
  const tbuild& b = build_table[kind];
  // Every kind except tools raises dust on each cell it touches.
  if (b.category != build_category::tool) add_effect(cell_centre(x), cell_centre(y), effect::dust, "");
  switch (b.category) {
    case build_category::islander:
      add_islander(x, y);
      break;
    case build_category::home_or_storage:
    case build_category::gathering_centre:
    case build_category::workshop:
    case build_category::monument:
    case build_category::public_building:
      place_building_cell(o, x, y);
      break;
    case build_category::ground_work:
    case build_category::animal_farm:
    case build_category::fruit_tree:
      place_ground_cell(kind, o, x, y);
      break;
    case build_category::tool:
      if (kind == build_kind::destroy_area) destroy_at(x, y);
      break;
    default:
      break;
  }
}

int place_kind_at(int kind, int x, int y) {
  const tbuild& b = build_table[kind];
  // The footprint is inclusive. A negative result is returned as it is, and no cell is touched.
  const int o = add_obj(kind, x, y, x + b.xw - 1, y + b.yw - 1);
  if (o < 0) return o;
  for (int cx = x; cx < x + b.xw; ++cx)
    for (int cy = y; cy < y + b.yw; ++cy)
      if (in_game_area(cx, cy)) apply_tool_at(kind, o, cx, cy);
  return o;
}

void place_finished_obj(int kind, int x, int y) {
  const int o = place_kind_at(kind, x, y);
  if (o < 0) return;
  obj[o].stage = 3;
  const tbuild& b = build_table[kind];
  if (lays_ground(b.category)) redraw_ring(x - 1, y - 1, x + b.xw, y + b.yw);
}

void place_selected_kind(int x, int y) {
  const int kind = sel_build;
  const tbuild& b = build_table[kind];
  if (place_kind_at(kind, x, y) < 0) return;
  if (tool_mode == map_tool::place_event) {
    // When an event kind is placed for the first time, its count goes from 0 to -1. The tool then
    // falls back to apply_kind and the menu closes, reopening the event list in creative mode.
    if (my.build_count[kind] == 0) my.build_count[kind] = -1;
    tool_active = 0;
    tool_mode = map_tool::apply_kind;
    ask_close_menu();
    if (creative_mode >= 1) ask_open_menu(menu_id::event_list);
  }
  // Docks and immigration bureaus also redraw their border ring.
  if (lays_ground(b.category) || kind == build_kind::dock || kind == build_kind::immigration_bureau)
    redraw_ring(x - 1, y - 1, x + b.xw, y + b.yw);
}
